// One headless race frame with twelve horses, the race cameras, the race page and the minimap, beside an
// empty engine frame in the same run. The race comes from the devserver's simulation, entered through the
// scene fixture as the tests do. The frame is the fixture's whole frame: the in-process devserver's pump,
// the engine's step, then what the renderer reads of each shown model (its placement and its node
// matrices, posed by the animators). Each is timed back to back and paced at 60 Hz (see FramePacing.h).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/FramePacing.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/MeshRenderer.h"
#include "race/RaceManager.h"
#include "race/RaceStates.h"
#include "tests/support/SceneFixture.h"

namespace {

// The fixture outside a test run: its set-up steps report failures through gtest's counters only.
class RaceBenchFixture : public SceneFixture {
 public:
  void TestBody() override {}
  bool Begin() {
    settings_.entrantCount = 12;
    StartServer();
    SignIn();
    StartRace(1);
    RaceManager* manager = FindComponent<RaceManager>();
    if (manager == nullptr) return false;
    if (!RunUntil([&] { return manager->RaceStateIndex() == static_cast<int32_t>(RaceStateEnum::StartRace); },
                  std::chrono::seconds(60)))
      return false;
    RunFor(3.0);
    renderers_ = Engine().FindObjectsOfType<platform::MeshRenderer>();
    return true;
  }
  void WholeFrame() {
    Server().Pump();
    Engine().Step(bench::kFrameSeconds);
    for (platform::MeshRenderer* renderer : renderers_) {
      if (!renderer->IsActiveAndEnabled()) continue;
      const platform::Transform& transform = renderer->GetTransform();
      benchmark::DoNotOptimize(transform.Position());
      benchmark::DoNotOptimize(transform.Rotation());
      benchmark::DoNotOptimize(renderer->NodeMatrices().data());
    }
  }

 private:
  std::vector<platform::MeshRenderer*> renderers_;
};

void BM_EmptyEngineFrame(benchmark::State& state) {
  platform::Engine engine;
  engine.Step(bench::kFrameSeconds);
  bench::BackToBack(state, [&] { engine.Step(bench::kFrameSeconds); });
}
BENCHMARK(BM_EmptyEngineFrame);

template <typename Run>
void RaceFrame(benchmark::State& state, Run run) {
  RaceBenchFixture fixture;
  if (!fixture.Begin()) {
    state.SkipWithError("the race did not start");
    return;
  }
  run(state, [&] { fixture.WholeFrame(); });
}

void BM_RaceFrameWith12Horses(benchmark::State& state) {
  RaceFrame(state, [](benchmark::State& s, auto frame) { bench::BackToBack(s, frame); });
}
void BM_RaceFrameWith12HorsesPaced(benchmark::State& state) {
  RaceFrame(state, [](benchmark::State& s, auto frame) { bench::Paced(s, frame); });
}
// A race runs about a minute: 1,800 frames stay within its running, and so do 600 paced ones (10 s).
BENCHMARK(BM_RaceFrameWith12Horses)->Iterations(1800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrameWith12HorsesPaced)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
