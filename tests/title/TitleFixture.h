#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/HttpHost.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Ui.h"
#include "tests/support/TcpProxy.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCertificates.h"
#include "title/TitleManager.h"

// One served bundle: its name, the version listed for it, and its bytes as the build packs them.
struct ServedBundle {
  std::string name;
  int32_t version = 1;
};

// The Title scene in a headless engine with a UI, against a devserver and its HTTP host in-process on
// 127.0.0.1 (free ports). The built-in resources are the shipped settings pointed at those ports; the
// bundle host serves a folder the test fills. Steps are bounded in real time.
class TitleFixture : public ::testing::Test {
 protected:
  static constexpr int32_t kClientVersionCode = 1;

  TitleFixture();
  ~TitleFixture() override;

  // Builds the served folder: the named bundles (commonui and gamescene hold what the title opens;
  // any other name is a bundle of `padding` bytes of noise) and the version list with their hashes.
  void ServeBundles(const std::vector<ServedBundle>& bundles, size_t padding = 4096);
  std::string ServedList() const;
  // A bundle that opens, in the local folder, that no served bundle equals.
  void WriteLocalCopy(const std::string& name);
  bool IsLocalCopy(const std::string& name) const;
  const std::filesystem::path& Served() const { return served_; }
  const std::filesystem::path& Local() const { return local_; }

  // Starts the devserver (with `versionCode` as the oldest accepted) and loads the Title scene.
  void StartTitle(int32_t versionCode = kClientVersionCode, bool serverUp = true);
  void StopServer();
  // A fresh devserver (no sessions, no accounts) on the port of the one stopped.
  void RestartServer();

  // One frame of the server and the client.
  void Frame();
  // Frames until `done` holds (checked before each frame); false after `limit` of real time.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10));
  bool RunUntilState(TitleStateEnum state, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Taps the object at that path the way a player does and lets the tap arrive.
  void Tap(const std::string& path);
  void TypeInto(const std::string& path, const std::string& text);

  TitleManager* Manager() const;
  bool IsActive(const std::string& path) const;
  std::string TextAt(const std::string& path) const;

  DevServer& Server() { return *server_; }

  // Set before StartTitle: the title reaches the server through a relay that tests can make misbehave.
  bool throughProxy_ = false;
  int64_t maxBundleBytes_ = 0;  // 0: the shipped setting
  // Set before StartTitle: the game link runs over TLS with a throwaway authority, which the client
  // trusts unless clientCaFile_ names another.
  bool overTls_ = false;
  // Set before StartTitle: the client's recovery window, when not the shipped 30 s.
  std::optional<std::chrono::milliseconds> recoveryWindow_;
  // Set before StartTitle: changes the built-in resources after the fixture has written them.
  std::function<void(const std::filesystem::path& resources)> editResources_;
  std::string clientCaFile_;
  std::unique_ptr<TestCertificates> certificates_;
  std::unique_ptr<TcpProxy> proxy_;

  TempFolder root_{"title"};
  std::filesystem::path served_;
  std::filesystem::path local_;
  std::filesystem::path resources_;
  std::vector<ServedBundle> servedBundles_;
  DevServerSettings settings_;
  std::unique_ptr<DevServer> server_;
  std::unique_ptr<HttpHost> http_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::ui::UiSystem> ui_;
};
