#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class Button;
class InputField;
class Text;
}  // namespace platform::ui

// The status line under the title.
class TitleMessageController : public platform::Component {
 public:
  void SetMessage(int32_t index);  // title text row `index`, then shown

  platform::Weak<platform::ui::Text> _messageText;
};

// The retry/quit box: retry runs the caller's action and closes the box, quit ends the application.
class TitleMessageBoxController : public platform::Component {
 public:
  void OnMessageBox(int32_t index, std::function<void()> action);

  platform::Weak<platform::ui::Text> _contentsText;
  platform::Weak<platform::ui::Button> _retryButton;
  platform::Weak<platform::ui::Button> _quitButton;
};

// On the nickname panel: brings up the text cursor when the panel first shows.
class NickNameController : public platform::Component {
 public:
  platform::Weak<platform::ui::InputField> _nickNameInputField;

 protected:
  void OnEnable() override;

 private:
  bool _activated = false;
};

// On the terms panel: the two documents the player agrees to.
class PolicyAcceptanceController : public platform::Component {
 public:
  void OnPrivacyPolicy();
  void OnTermsOfUse();

 protected:
  void Awake() override;

 private:
  std::string _privacyURL;
  std::string _termsURL;
};

// On the sign-in buttons: the web-account button stays hidden on the title.
class TitleLoginSelectController : public platform::Component {
 public:
  platform::Weak<platform::GameObject> _velkoLogin;

 protected:
  void Awake() override;
};
