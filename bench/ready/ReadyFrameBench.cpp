// Frame time of the paddock scene, headless: the walking horse, the betting countdown and the odds
// board open over the paddock, beside an empty engine's frame in the same run. The scene is entered the
// way the scene tests enter it (the devserver in process); the frame is the fixture's whole frame, the
// devserver's pump included, timed back to back and paced at 60 Hz (see FramePacing.h).

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/FramePacing.h"
#include "platform/engine/Engine.h"
#include "tests/support/SceneFixture.h"

namespace {

// The scene fixture outside a test: its set-up steps report through GoogleTest's assertions, which
// record a failure here instead of stopping a test, so each step is checked afterwards.
class Paddock final : public SceneFixture {
 public:
  bool Enter() {
    StartServer();
    if (!server_ || !engine_) return false;
    SignIn();
    EnterStadium(1);
    if (ActiveSceneName() != "Stadium_01") return false;
    Tap("Canvas/SlideButton/OddsButton");
    RunFor(2.0);
    return IsActive("Canvas/BettingStatusPage");
  }
  void WholeFrame() {
    server_->Pump();
    engine_->Step(bench::kFrameSeconds);
  }

 private:
  void TestBody() override {}
};

void EmptyEngineFrame(benchmark::State& state) {
  platform::Engine engine;
  bench::BackToBack(state, [&] { engine.Step(bench::kFrameSeconds); });
}
BENCHMARK(EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

template <typename Run>
void PaddockFrame(benchmark::State& state, Run run) {
  auto paddock = std::make_unique<Paddock>();
  if (!paddock->Enter()) {
    state.SkipWithError("the paddock scene did not open");
    return;
  }
  run(state, [&] { paddock->WholeFrame(); });
}

void PaddockFrameWithOddsBoard(benchmark::State& state) {
  PaddockFrame(state, [](benchmark::State& s, auto frame) { bench::BackToBack(s, frame); });
}
BENCHMARK(PaddockFrameWithOddsBoard)->Unit(benchmark::kMicrosecond);

void PaddockFrameWithOddsBoardPaced(benchmark::State& state) {
  PaddockFrame(state, [](benchmark::State& s, auto frame) { bench::Paced(s, frame); });
}
// 5 s of frames: well inside the stadium's betting time.
BENCHMARK(PaddockFrameWithOddsBoardPaced)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
