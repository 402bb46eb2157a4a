#pragma once

#include <string>

#include "core/data/GameDataManager.h"
#include "ready/ReadyManager.h"
#include "tests/support/SceneFixture.h"

// The paddock scene of stadium 1 entered from the lobby, with paths to its pages.
class ReadyFixture : public SceneFixture {
 public:
  static constexpr const char* kBetting = "Canvas/BettingPage";

 protected:
  void EnterReady(int16_t stadiumNo = 1, bool betting = true) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_NO_FATAL_FAILURE(EnterStadium(stadiumNo, betting));
  }
  ReadyManager* Manager() const { return FindComponent<ReadyManager>(); }
  GameDataManager& Data() const { return *GameDataManager::Instance(); }
  // Shows the betting page through its tab.
  void OpenBetting() { ASSERT_NO_FATAL_FAILURE(Tap("Canvas/ReadyTopbar/Tabs/BettingTab")); }
  static std::string Lane(const char* button, int lane) {
    return std::string(kBetting) + "/Runners/Lane" + (lane < 10 ? "0" : "") + std::to_string(lane) + "/" +
           button;
  }
};
