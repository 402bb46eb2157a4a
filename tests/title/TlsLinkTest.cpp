// The game link over TLS: the title runs through against a devserver with a throwaway certificate.
#include <gtest/gtest.h>

#include <mutex>

#include "platform/engine/Log.h"
#include "platform/storage/Preferences.h"
#include "tests/title/TitleFixture.h"

namespace {

class TitleTlsTest : public TitleFixture {
 protected:
  TitleTlsTest() {
    // The sink captures this object, so the destructor has to replace it before log_ and mutex_
    // are gone; a line logged later would otherwise be written into dead members.
    platform::SetLogSink([this](platform::LogLevel, std::string_view line) {
      const std::lock_guard<std::mutex> lock(mutex_);
      log_.emplace_back(line);
    });
    ServeBundles({{"commonui", 1}, {"gamescene", 1}});
    platform::Preferences::Shared().SetString("id", "tls-rider");
  }
  ~TitleTlsTest() override { platform::SetLogSink({}); }

  // Searches the lines gathered so far for a substring, under the same lock the sink takes, so a
  // line logged from another thread cannot change log_ during the walk.
  bool LogHas(std::string_view text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& line : log_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::mutex mutex_;
  std::vector<std::string> log_;
};

TEST_F(TitleTlsTest, TheTitleRunsThroughOverTls) {
  overTls_ = true;
  StartTitle();
  Server().SeedAccount("tls-rider", PlatformType::Guest, "Secure", 5000, 10, true);
  ASSERT_TRUE(RunUntilState(TitleStateEnum::TouchScreenState))
      << "stopped in state " << static_cast<int>(Manager()->CurrentState());
  EXPECT_FALSE(LogHas("sent in the clear")) << "every request went over TLS";
}

// The control for the test above: it shows that the warning text does appear without TLS, so its
// absence there means something.
TEST_F(TitleTlsTest, WithoutTlsTheSecureRequestsGoInTheClear) {
  StartTitle();
  Server().SeedAccount("tls-rider", PlatformType::Guest, "Plain", 5000, 10, true);
  ASSERT_TRUE(RunUntilState(TitleStateEnum::TouchScreenState));
  EXPECT_TRUE(LogHas("sent in the clear")) << "the warning the TLS run must not give";
}

TEST_F(TitleTlsTest, ACertificateOfAnotherAuthorityIsRefused) {
  TestCertificates stranger;
  overTls_ = true;
  // The client gets the authority of an unrelated certificate set, so the server's certificate
  // does not verify against it and the title stops at the message box.
  clientCaFile_ = stranger.CaFile();
  StartTitle();
  ASSERT_TRUE(RunUntil([&] { return IsActive("Canvas/TitleMessageBox"); }));
  EXPECT_EQ(TextAt("Canvas/TitleMessageBox/Panel/Message"), "Cannot connect to the server.");
  EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::EndTitleState);
}

}  // namespace
