#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/HttpHost.h"
#include "platform/engine/Engine.h"
#include "platform/text/DateTime.h"
#include "platform/ui/Ui.h"
#include "tests/support/TempFolder.h"

// Any scene of the game in a headless engine with UI input, against the devserver and its bundle host
// in process on 127.0.0.1 (free ports). The built-in resources are the shipped ones pointed at those
// ports; the shipped bundles are already in the local folder, as after a finished download.
//
//   StartServer();           // settings_ may be changed before
//   SignIn("Rider");         // what the title does, without its screens: connect, logon, first data
//   EnterScene("Lobby");     // through the Loading scene, as the game does
//
// or StartTitle() to play the Title scene itself. Steps are bounded in real time.
class SceneFixture : public ::testing::Test {
 protected:
  static constexpr const char* kWebKey = "gallopdevkey";
  static constexpr int64_t kStartGold = 100000;
  static constexpr int32_t kStartDia = 100;

  SceneFixture();
  ~SceneFixture() override;

  // The devserver (from settings_, with the shipped tables and tracks unless a test set its own), the
  // bundle and web-account host, and the built-in resources; also makes the engine and the UI.
  void StartServer();
  void StopServer();
  // Loads the built-in Title scene.
  void StartTitle();
  // A guest account seeded on the devserver (terms agreed, `nickname`, kStartGold and kStartDia), then
  // the client connected and logged on with it and the title's first data received: server time,
  // stadium states, payouts, mails, friends and friend requests. Stored as the device's account, so a
  // pass through the Title logs on again with it. Fails the test on any error. The gold is startGold_.
  void SignIn(const std::string& nickname = "Rider", const std::string& id = "guest-rider");
  // Loads `scene` of bundle "gamescene" through the Loading scene and runs until it is the active scene.
  void EnterScene(const std::string& scene);
  // Enters stadium n from the lobby (made betting first unless `betting` is false): the stadium and
  // subscription requests, then the game's own hand-off through Loading to "Ready", until the
  // stadium's 3D scene is the active scene. Goes through the request path the lobby's Enter button
  // uses; fails the test on any error.
  void EnterStadium(int16_t stadiumNo, bool betting = true);
  // The race scene without the paddock: moves the stadium to RACING on the devserver, stores its
  // entrants and replay in GameDataManager as the stadium entry and the replay reply do, and enters
  // "Race" through the Loading scene. Needs SignIn first. `store`, when given, may change the replay
  // before it is stored (tests of unplayable races). `trackNo`, when given, runs the stadium's race on
  // that track instead of its own (a track no stadium races on is filmed this way).
  void StartRace(int16_t stadiumNo = 1, const std::function<void(Replay&)>& store = {}, int16_t trackNo = 0);
  // StartServer, SignIn and EnterScene.
  void StartIn(const std::string& scene, const std::string& nickname = "Rider");

  // One frame of the server and the client (1/60 s of the engine's manual clock).
  void Frame();
  // Frames until `done` holds (checked before each frame); false after `limit` of real time.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Frames for `seconds` of engine time.
  void RunFor(double seconds);
  // Taps the object at that path the way a player does and lets the tap arrive.
  void Tap(const std::string& path);
  void TypeInto(const std::string& path, const std::string& text);
  void PressBack();

  // Stops the clock that the client and the devserver read (DateTime::Now) at the current time; from
  // then on only AdvanceClock moves it. The destructor gives the clock back.
  void FreezeClock();
  void AdvanceClock(platform::TimeSpan span);
  // Freezes the clock and from then on moves it on by each Frame's 1/60 s: the devserver's stages pass
  // in engine time, as fast as the frames run, instead of in real time.
  void ClockFollowsFrames();

  platform::GameObject* Find(const std::string& path) const;
  bool IsActive(const std::string& path) const;
  std::string TextAt(const std::string& path) const;
  std::string ActiveSceneName() const;
  template <typename T>
  T* FindComponent() const {
    return engine_ ? engine_->FindObjectOfType<T>() : nullptr;
  }

  DevServer& Server() { return *server_; }
  platform::Engine& Engine() { return *engine_; }
  // The user number the devserver gave the signed-in account (0 before SignIn).
  int64_t UserNo() const { return userNo_; }

  TempFolder root_{"scene"};
  std::filesystem::path local_;
  std::filesystem::path resources_;
  DevServerSettings settings_;
  std::unique_ptr<DevServer> server_;
  std::unique_ptr<HttpHost> http_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::ui::UiSystem> ui_;
  int64_t userNo_ = 0;
  std::optional<platform::DateTime> frozenNow_;
  bool clockFollowsFrames_ = false;
  // The gold SignIn gives the account; a test may lower it first.
  int64_t startGold_ = kStartGold;
  // Where SignIn connects instead of the devserver's port when set (a relay in front of it).
  uint16_t connectPort_ = 0;
};
