#pragma once

#include "title/ATitleState.h"

// The web-account roads: the login and register forms, and the replies of the service.

class LoginPopupState : public ATitleState {
 public:
  void StartState() override;
  void CheckEndState() override;
};

class RegisterPopupState : public ATitleState {
 public:
  void StartState() override;
  void CheckEndState() override;
};

// Waits for the reply of a login or registration that the form sent; failures go back to `_back`.
class AVelkoReplyState : public ATitleState {
 public:
  explicit AVelkoReplyState(TitleStateEnum back) : _back(back) {}
  void StartState() override;
  void CheckEndState() override;

 private:
  TitleStateEnum _back;
};

class VelkoLoginState : public AVelkoReplyState {
 public:
  VelkoLoginState() : AVelkoReplyState(TitleStateEnum::LoginPopupState) {}
};

class VelkoRegisterState : public AVelkoReplyState {
 public:
  VelkoRegisterState() : AVelkoReplyState(TitleStateEnum::RegisterPopupState) {}
};

// A flow that the state starts itself and that returns to the sign-in buttons when it fails.
class AVelkoDirectState : public ATitleState {
 public:
  void StartState() override;
  void CheckEndState() override;

 protected:
  virtual void Begin() = 0;
  virtual bool CancelShowsBox() const { return true; }
};

class VelkoGuestLoginState : public AVelkoDirectState {
 protected:
  void Begin() override;
};

class VelkoFacebookLoginState : public AVelkoDirectState {
 protected:
  void Begin() override;
  bool CancelShowsBox() const override { return false; }
};
