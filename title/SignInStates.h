#pragma once

#include "title/ATitleState.h"

// The sign-in buttons and the platform sign-in roads (guest, Google games, Facebook).

class ChooseLoginState : public ATitleState {
 public:
  void StartState() override;
  void CheckEndState() override;
};

// The three platform roads differ only in the call that starts them.
class APlatformLoginState : public ATitleState {
 public:
  void StartState() override;
  void CheckEndState() override;

 protected:
  virtual void Login() = 0;
};

class GoogleLoginState : public APlatformLoginState {
 protected:
  void Login() override;
};

class FacebookLoginState : public APlatformLoginState {
 protected:
  void Login() override;
};

class GuestLoginState : public APlatformLoginState {
 protected:
  void Login() override;
};
