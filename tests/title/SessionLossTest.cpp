// The session ends while the title waits for a reply: the error shows once and retry connects again.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "online/client/NetworkManager.h"
#include "platform/engine/Log.h"
#include "platform/storage/Preferences.h"
#include "tests/title/TitleFixture.h"

namespace {

const std::vector<ServedBundle> kTitleBundles = {{"commonui", 1}, {"gamescene", 1}};

class TitleSessionLossTest : public TitleFixture {
 protected:
  TitleSessionLossTest() {
    platform::SetLogSink([this](platform::LogLevel, std::string_view line) {
      const std::lock_guard<std::mutex> lock(logMutex_);
      log_.emplace_back(line);
    });
  }
  ~TitleSessionLossTest() override { platform::SetLogSink({}); }

  // A saved guest whose mail request the server never answers.
  void StartAtAnUnansweredMailRequest() {
    ServeBundles(kTitleBundles);
    platform::Preferences::Shared().SetString("id", "lost-rider");
    StartTitle();
    Server().SeedAccount("lost-rider", PlatformType::Guest, "Lost", 5000, 10, true);
    ReplyRule unanswered;
    unanswered.drop = true;
    unanswered.remaining = 1;
    Server().Script().Set("RequestGetMails", unanswered);
    ASSERT_TRUE(RunUntilState(TitleStateEnum::GameServerMailState));
  }

  // The error box once and the connect box, with the machine standing still; then retry carries on.
  void ExpectErrorOnceThenRetryReachesTheTouchScreen(const std::function<void()>& beforeRetry) {
    ASSERT_TRUE(RunUntil([&] { return IsActive("Canvas/TitleMessageBox"); }))
        << "stuck in state " << static_cast<int>(Manager()->CurrentState());
    EXPECT_EQ(TextAt("Canvas/TitleMessageBox/Panel/Message"), "Cannot connect to the server.");
    ASSERT_TRUE(IsActive("Canvas/ErrorBoxRoot/ErrorMsgBox"));
    EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::EndTitleState);
    EXPECT_TRUE(LogHas("left the server")) << "the leave is logged";
    Tap("Canvas/ErrorBoxRoot/ErrorMsgBox/Panel/Ok");
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(IsActive("Canvas/ErrorBoxRoot/ErrorMsgBox")) << "the error is not shown again";

    beforeRetry();
    Tap("Canvas/TitleMessageBox/Panel/Retry");
    EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::GameServerConnectState);
    ASSERT_TRUE(RunUntilState(TitleStateEnum::TouchScreenState))
        << "stopped in state " << static_cast<int>(Manager()->CurrentState());
  }

  bool LogHas(std::string_view text) {
    const std::lock_guard<std::mutex> lock(logMutex_);
    for (const std::string& line : log_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::mutex logMutex_;
  std::vector<std::string> log_;
};

TEST_F(TitleSessionLossTest, AServerRestartedDuringARequestEndsItAndRetryConnectsToTheNewOne) {
  StartAtAnUnansweredMailRequest();
  StopServer();
  // The client notices the loss, tries to resume against nothing, then meets a server that no longer
  // knows the session.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
  while (std::chrono::steady_clock::now() < until) Frame();
  RestartServer();
  ExpectErrorOnceThenRetryReachesTheTouchScreen(
      [&] { Server().SeedAccount("lost-rider", PlatformType::Guest, "Lost", 5000, 10, true); });
}

TEST_F(TitleSessionLossTest, ACorruptedStreamEndsTheRequestAndRetryConnectsAgain) {
  throughProxy_ = true;
  StartAtAnUnansweredMailRequest();
  proxy_->CorruptNextServerFrame();  // the next keep-alive at the latest
  ASSERT_TRUE(RunUntil([&] { return proxy_->Corrupted(); }));
  ExpectErrorOnceThenRetryReachesTheTouchScreen([] {});
  EXPECT_TRUE(LogHas("protocol violation")) << "the reason is logged";
}

TEST_F(TitleSessionLossTest, ACutWhoseReconnectsAreRefusedEndsWhenTheRecoveryWindowCloses) {
  throughProxy_ = true;
  recoveryWindow_ = std::chrono::seconds(2);
  StartAtAnUnansweredMailRequest();
  proxy_->SetRefusing(true);
  const auto cut = std::chrono::steady_clock::now();
  proxy_->CutAll();
  // The client's recovery window has to run out; nothing shows before that.
  ASSERT_TRUE(RunUntil([&] { return IsActive("Canvas/TitleMessageBox"); }, std::chrono::seconds(20)));
  EXPECT_GE(std::chrono::steady_clock::now() - cut, *recoveryWindow_);
  EXPECT_TRUE(LogHas("recovering")) << "the loss itself is logged as it happens";
  EXPECT_TRUE(LogHas("connection recovery failed"));
  ExpectErrorOnceThenRetryReachesTheTouchScreen([&] { proxy_->SetRefusing(false); });
}

}  // namespace
