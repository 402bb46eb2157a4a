#pragma once

// A page or pop-up of "lobbyui" made under the Lobby scene's canvas, as the lobby manager makes it,
// beside a recording stand-in for the manager and the real request wrapper on one object.

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data/GameDataManager.h"
#include "core/data/ILobbyManager.h"
#include "core/util/AssetBundleLoader.h"
#include "online/client/LobbyNetworkManager.h"
#include "online/client/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "tests/support/SceneFixture.h"

// Records every box a page asks for; the other operations count their calls.
class RecordingLobbyManager : public platform::Component, public ILobbyManager {
 public:
  enum class Kind { Message, Error, OK, Velko };
  struct Box {
    Kind kind;
    int32_t value;  // message row, error code or web-account error
    std::function<void()> action;
  };

  void OnMainPage() override {}
  void OnPayoutPage() override {}
  void OnMailPage() override {}
  void OnShopPage(ShopType) override {}
  void OnFriendPage() override {}
  void OnSetupPopup() override {}
  void OnGuide() override {}
  void OnMyDetailPopup() override {}
  void OnPortraitSelectPopup() override {}
  void OnLoginPopup() override { ++loginPopups; }
  void OnRegisterPopup() override {}
  void OnMessageBox(int32_t index, std::function<void()> action) override {
    boxes.push_back({Kind::Message, index, std::move(action)});
  }
  void SetErrorMessage(ErrorCode errorCode) override {
    boxes.push_back({Kind::Error, static_cast<int32_t>(errorCode), {}});
  }
  void SetOKMessage(int32_t index) override { boxes.push_back({Kind::OK, index, {}}); }
  void SetVelkoErrorMessage(int32_t error) override { boxes.push_back({Kind::Velko, error, {}}); }
  void RefreshServer() override {}

  // The boxes as "kind value" texts, so a test compares them in one go.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const Box& box : boxes) {
      const char* kind = box.kind == Kind::Message ? "message"
                         : box.kind == Kind::Error ? "error"
                         : box.kind == Kind::OK    ? "ok"
                                                   : "velko";
      shown.push_back(std::string(kind) + " " + std::to_string(box.value));
    }
    return shown;
  }

  std::vector<Box> boxes;
  int loginPopups = 0;
};

class PopupPageTest : public SceneFixture {
 protected:
  // Enters the Lobby signed in as `nickname` and adds the manager's stand-in and the request wrapper.
  void EnterLobby(const std::string& nickname = "Rider") {
    ASSERT_NO_FATAL_FAILURE(SignIn(nickname, "guest-" + nickname));
    ASSERT_NO_FATAL_FAILURE(EnterScene("Lobby"));
    platform::GameObject* managers = Engine().CreateGameObject("LobbyTestManagers");
    lobby_ = managers->AddComponent<RecordingLobbyManager>();
    network_ = managers->AddComponent<LobbyNetworkManager>();
    Frame();
  }

  // An account on the devserver, as SignIn makes the player's, so that friends can be set up first.
  Account& Seed(const std::string& nickname) {
    return Server().SeedAccount("guest-" + nickname, PlatformType::Guest, nickname, kStartGold, kStartDia,
                                true);
  }

  // The template of the bundle made under the scene's canvas; its root's component T.
  template <typename T>
  T* Make(const std::string& templateName, const std::string& bundle = "lobbyui") {
    platform::GameObject* canvas = Find("Canvas");
    EXPECT_NE(canvas, nullptr);
    if (canvas == nullptr) return nullptr;
    auto made = AssetBundleLoader::InstantiateAssetBundle(bundle, templateName, &canvas->GetTransform());
    EXPECT_TRUE(made) << made.Error();
    if (!made) return nullptr;
    T* component = (*made)->GetComponent<T>();
    EXPECT_NE(component, nullptr) << templateName;
    return component;
  }

  // True while a request is awaited: the tap before it sent one.
  static bool Pending() { return NetworkManager::Instance()->NetworkErrorCode() == ErrorCode::None; }
  // Frames until the awaited answer has arrived and the wrapper has dealt with it.
  void AwaitAnswer() {
    ASSERT_TRUE(RunUntil([&] { return !Pending() && !network_->IsIndicatorShown(); })) << "no answer";
  }
  // Taps and expects the tap to send a request, then waits for its answer.
  void TapAndAwait(const std::string& path) {
    ASSERT_NO_FATAL_FAILURE(Tap(path));
    ASSERT_TRUE(Pending()) << path << " sent nothing";
    ASSERT_NO_FATAL_FAILURE(AwaitAnswer());
  }
  // Taps and expects nothing to be sent.
  void TapSendingNothing(const std::string& path) {
    ASSERT_NO_FATAL_FAILURE(Tap(path));
    EXPECT_FALSE(Pending()) << path << " sent a request";
  }

  static GameDataManager& Data() { return *GameDataManager::Instance(); }
  static const IUserData& User() { return GameDataManager::Instance()->IUserData_(); }

  RecordingLobbyManager* lobby_ = nullptr;
  LobbyNetworkManager* network_ = nullptr;
};
