#pragma once

#include <cstdint>
#include <functional>

#include "core/data/GameEnums.h"

// The lobby scene's manager as its pages, the request wrapper and the server state see it.
class ILobbyManager {
 public:
  virtual ~ILobbyManager() = default;
  virtual void OnMainPage() = 0;                   // top bar: show the main page
  virtual void OnPayoutPage() = 0;                 // top bar: show the payout page
  virtual void OnMailPage() = 0;                   // top bar: show the mail page
  virtual void OnShopPage(ShopType shopType) = 0;  // top bar: show the shop on that tab (None keeps it)
  virtual void OnFriendPage() = 0;                 // top bar: show the friend page
  virtual void OnSetupPopup() = 0;                 // top bar, main page: show the set-up pop-up
  virtual void OnGuide() = 0;                      // top bar: show the current page's guide
  virtual void OnMyDetailPopup() = 0;              // top bar, on its own detail: show it
  virtual void OnPortraitSelectPopup() = 0;        // top bar: show the portrait choice
  virtual void OnLoginPopup() = 0;                 // set-up pop-up: show the web-account login form
  virtual void OnRegisterPopup() = 0;              // login form: show the register form
  // The shared OK/Cancel box with message text row index; OK runs action.
  virtual void OnMessageBox(int32_t index, std::function<void()> action) = 0;
  virtual void SetErrorMessage(ErrorCode errorCode) = 0;  // the error box with that code's text
  virtual void SetOKMessage(int32_t index) = 0;           // the error box with message text row index
  virtual void SetVelkoErrorMessage(int32_t error) = 0;   // the error box with a web-account error
  // The connection state may have changed: when it is lost, offer reconnecting or quitting.
  virtual void RefreshServer() = 0;
};
