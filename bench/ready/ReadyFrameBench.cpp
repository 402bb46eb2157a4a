// Frame time of the paddock scene, headless: the walking horse, the betting countdown and the odds
// board open over the paddock, beside an empty engine's frame in the same run. The scene is entered the
// way the scene tests enter it (the devserver in process); the server is not pumped while timing, so
// the figure is the client's own frame.

#include <benchmark/benchmark.h>

#include <memory>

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
  void Step() { engine_->Step(1.0 / 60.0); }

 private:
  void TestBody() override {}
};

void EmptyEngineFrame(benchmark::State& state) {
  platform::Engine engine;
  for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(EmptyEngineFrame)->Unit(benchmark::kMicrosecond);

void PaddockFrameWithOddsBoard(benchmark::State& state) {
  auto paddock = std::make_unique<Paddock>();
  if (!paddock->Enter()) {
    state.SkipWithError("the paddock scene did not open");
    return;
  }
  for (auto _ : state) paddock->Step();
}
BENCHMARK(PaddockFrameWithOddsBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
