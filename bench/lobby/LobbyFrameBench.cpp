// One frame of the Lobby scene with the mail page open over a box of 100 mails and the stadiums
// counting down, beside an empty engine frame in the same run: numbers to track, not timed tests.
// The lobby is the game's own, signed in on the devserver in process; only the client's frame is timed.

#include <benchmark/benchmark.h>

#include "core/data/GameDataManager.h"
#include "platform/engine/Engine.h"
#include "tests/support/SceneFixture.h"

namespace {

constexpr int kFrames = 3000;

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
  void ClientFrame() { Engine().Step(1.0 / 60.0); }
};

void BM_EmptyEngineFrame(benchmark::State& state) {
  platform::Engine engine;
  engine.Step(1.0 / 60.0);
  for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyEngineFrame)->Iterations(kFrames);

void BM_LobbyFrameWithTheMailPageAnd100Mails(benchmark::State& state) {
  Lobby lobby;
  if (!lobby.OpenMailPage(100)) {
    state.SkipWithError("the lobby did not open its mail page");
    return;
  }
  for (auto _ : state) lobby.ClientFrame();
}
BENCHMARK(BM_LobbyFrameWithTheMailPageAnd100Mails)->Iterations(kFrames);

}  // namespace
