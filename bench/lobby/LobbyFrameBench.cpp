// One frame of the Lobby scene with the mail page open over a box of 100 mails and the stadiums
// counting down, beside an empty engine frame in the same run: numbers to track, not timed tests.
// The lobby is the game's own, signed in on the devserver in process; the frame is the fixture's whole
// frame, the devserver's pump included, timed back to back and paced at 60 Hz (see FramePacing.h).

#include <benchmark/benchmark.h>

#include "bench/FramePacing.h"
#include "core/data/GameDataManager.h"
#include "platform/engine/Engine.h"
#include "tests/support/SceneFixture.h"

namespace {

constexpr int kFrames = 3000;
constexpr int kPacedFrames = 300;  // 5 s

// The scene fixture outside a test run.
class Lobby final : public SceneFixture {
 public:
  void TestBody() override {}

  // The lobby on its mail page with `mails` mails more than a new account has; false on a failure.
  bool OpenMailPage(int mails) {
    StartIn("Lobby");
    if (HasFatalFailure() || ActiveSceneName() != "Lobby") return false;
    Server().MoveStadium(1, State::BETTING);
    for (int i = 0; i < mails; ++i) Server().AddMail(UserNo(), "Mail", "Contents", Reward{10, 1, 1});
    Tap("Canvas/Topbar/Tabs/MailTab");
    GameDataManager& data = *GameDataManager::Instance();
    if (!RunUntil([&] { return data.MailListCount() == mails + 1; })) return false;
    return RunUntil([&] { return !IsActive("Canvas/IndicatorRoot/Indicator"); });
  }
  void WholeFrame() {
    Server().Pump();
    Engine().Step(bench::kFrameSeconds);
  }
};

void BM_EmptyEngineFrame(benchmark::State& state) {
  platform::Engine engine;
  engine.Step(bench::kFrameSeconds);
  bench::BackToBack(state, [&] { engine.Step(bench::kFrameSeconds); });
}
BENCHMARK(BM_EmptyEngineFrame)->Iterations(kFrames);

template <typename Run>
void LobbyFrame(benchmark::State& state, Run run) {
  Lobby lobby;
  if (!lobby.OpenMailPage(100)) {
    state.SkipWithError("the lobby did not open its mail page");
    return;
  }
  run(state, [&] { lobby.WholeFrame(); });
}

void BM_LobbyFrameWithTheMailPageAnd100Mails(benchmark::State& state) {
  LobbyFrame(state, [](benchmark::State& s, auto frame) { bench::BackToBack(s, frame); });
}
BENCHMARK(BM_LobbyFrameWithTheMailPageAnd100Mails)->Iterations(kFrames);

void BM_LobbyFrameWithTheMailPageAnd100MailsPaced(benchmark::State& state) {
  LobbyFrame(state, [](benchmark::State& s, auto frame) { bench::Paced(s, frame); });
}
BENCHMARK(BM_LobbyFrameWithTheMailPageAnd100MailsPaced)->Iterations(kPacedFrames)->UseManualTime();

}  // namespace
