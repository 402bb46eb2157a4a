// One headless race frame with twelve horses, the race cameras, the race page and the minimap, beside an
// empty engine frame in the same run. The race comes from the devserver's simulation, entered through the
// scene fixture as the tests do.

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "race/RaceManager.h"
#include "race/RaceStates.h"
#include "tests/support/SceneFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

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
    return true;
  }
  using SceneFixture::Engine;
};

void BM_EmptyEngineFrame(benchmark::State& state) {
  platform::Engine engine;
  engine.Step(kFrame);
  for (auto _ : state) engine.Step(kFrame);
}
BENCHMARK(BM_EmptyEngineFrame);

void BM_RaceFrameWith12Horses(benchmark::State& state) {
  RaceBenchFixture fixture;
  if (!fixture.Begin()) {
    state.SkipWithError("the race did not start");
    return;
  }
  for (auto _ : state) fixture.Engine().Step(kFrame);
}
// A race runs about a minute: 1,800 frames stay within its running.
BENCHMARK(BM_RaceFrameWith12Horses)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
