#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "online/signin/PlatformServices.h"
#include "platform/engine/Engine.h"
#include "platform/storage/AppFolders.h"
#include "tests/support/TempFolder.h"

// A headless engine over a fresh persistent-data folder, with the phone services made anew for it.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    platform::SetPersistentDataFolder(folder_.Path());
    PlatformServices::Reset();
  }
  ~EngineFixture() override {
    PlatformServices::Reset();
    platform::SetPersistentDataFolder({});
  }

  // Steps frames until `done` holds; false after `limit` of real time.
  template <typename Done>
  bool StepUntil(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine_.Step(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step(1.0 / 60.0);
  }

  TempFolder folder_{"online-signin"};
  platform::Engine engine_;
};
