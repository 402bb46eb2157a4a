/*
 * Records the race starts, server refreshes and error codes reported to the two scene managers, so
 * that a test can read them back from public fields. The page, popup and message box calls do
 * nothing. A test adds a fake to a game object, registers it where the client looks for its
 * observer, runs frames and then checks the fields. Nothing resets them, so counts add up over the
 * life of the object.
 */
#pragma once

#include <functional>
#include <vector>

#include "core/data/ILobbyManager.h"
#include "core/data/IReadyManager.h"
#include "platform/engine/Component.h"

// Scene managers that only note what they are asked.
class FakeReadyManager : public platform::Component, public IReadyManager {
 public:
  void OnRace() override { ++races; }
  void OnPaddockPage() override {}
  void OnBettingPage() override {}
  void OnHorseList() override {}
  void OnBettingStatus() override {}
  void OnGuide() override {}
  void OnRequestReplay() override {}
  // The callback is dropped without being run, so whatever waits for the box to close does not
  // continue.
  void OnMessageBox(int32_t, std::function<void()>) override {}
  void SetErrorMessage(ErrorCode errorCode) override { errors.push_back(errorCode); }
  void RefreshServer() override { ++serverRefreshes; }
  std::unique_ptr<platform::Component> Clone() const override { return nullptr; }

  int races = 0;
  int serverRefreshes = 0;
  std::vector<ErrorCode> errors;
};

class FakeLobbyManager : public platform::Component, public ILobbyManager {
 public:
  void OnMainPage() override {}
  void OnPayoutPage() override {}
  void OnMailPage() override {}
  void OnShopPage(ShopType) override {}
  void OnFriendPage() override {}
  void OnSetupPopup() override {}
  void OnGuide() override {}
  void OnMyDetailPopup() override {}
  void OnPortraitSelectPopup() override {}
  void OnLoginPopup() override {}
  void OnRegisterPopup() override {}
  void OnMessageBox(int32_t, std::function<void()>) override {}
  void SetErrorMessage(ErrorCode errorCode) override { errors.push_back(errorCode); }
  void SetOKMessage(int32_t) override {}
  // Kept apart from errors, so a test can tell which of the two setters was called.
  void SetVelkoErrorMessage(int32_t error) override { velkoErrors.push_back(error); }
  void RefreshServer() override { ++serverRefreshes; }
  std::unique_ptr<platform::Component> Clone() const override { return nullptr; }

  std::vector<ErrorCode> errors;
  std::vector<int32_t> velkoErrors;
  int serverRefreshes = 0;
};
