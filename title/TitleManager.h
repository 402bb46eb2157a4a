#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "title/ATitleState.h"
#include "title/ITitleInfo.h"
#include "title/ITitleManager.h"

class ErrorBoxController;
class TitleMessageBoxController;
class TitleMessageController;
namespace platform {
class GameObject;
}
namespace platform::ui {
class InputField;
class Text;
}  // namespace platform::ui

// The title scene's manager: runs the machine of title states (one object per state, made once), owns
// the title's panels, status line and boxes, and takes the title's buttons.
class TitleManager : public platform::Component, public ITitleManager {
 public:
  TitleManager();
  ~TitleManager() override;

  void ChangeState(TitleStateEnum state) override;
  void SetActiveLoginButtons(bool isEnable) override;
  void SetActiveTerms(bool isEnable) override;
  void SetActiveNickName(bool isEnable) override;
  void SetActiveAssetBundle(bool isEnable) override;
  void SetActiveTouchScreen(bool isEnable) override;
  void SetMessage(int32_t index, bool enable) override;
  void SetLoginPopup() override;
  void SetRegisterPopup() override;
  void SetMessageBox(int32_t index, Action action) override;
  void SetErrorMessage(ErrorCode errorCode) override;
  void SetVelkoErrorMessage(int32_t error) override;

  // Buttons wired in the scene.
  void OnFacebookLogin();
  void OnGoogleLogin();
  void OnGuestLogin();
  void OnVelkoLogin();
  void OnAgreeTerms();
  void OnDisagreeTerms();
  void OnNickName();
  void OnGoToLobby();

  // The current state's value, or EndTitleState when the machine stands still.
  TitleStateEnum CurrentState() const { return _currentState; }
  const ITitleInfo& Info() const { return _titleInfo; }

  // Wired in the scene.
  platform::Weak<platform::GameObject> _loginButtonGrid;
  platform::Weak<platform::GameObject> _termsObject;
  platform::Weak<platform::GameObject> _nickNameObject;
  platform::Weak<platform::ui::InputField> _nickNameText;
  platform::Weak<platform::GameObject> _AssetBundleObject;
  platform::Weak<platform::GameObject> _titleMessageObject;
  platform::Weak<platform::GameObject> _touchScreenObject;
  platform::Weak<TitleMessageBoxController> _titleMessageBoxCtrl;
  platform::Weak<platform::GameObject> _errorBoxRoot;
  platform::Weak<platform::ui::Text> _versionText;
  platform::Weak<platform::GameObject> _loginRoot;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ChooseLogin(eLoginPlatform platform);
  ErrorBoxController* ErrorBox();
  // Shows the form, making it from bundle "commonui" on first use.
  void ShowForm(platform::Weak<platform::GameObject>& form, std::string_view assetName);

  ATitleState* _titleState = nullptr;
  TitleStateEnum _currentState = TitleStateEnum::EndTitleState;
  std::vector<std::unique_ptr<ATitleState>> _titleStateList;
  TitleInfo _titleInfo;
  platform::Weak<TitleMessageController> _titleMessageCtrl;
  platform::Weak<ErrorBoxController> _errorBoxCtrl;
  platform::Weak<platform::GameObject> _loginPopup;
  platform::Weak<platform::GameObject> _loginRegisterPopup;
};
