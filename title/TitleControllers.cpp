/*
 * Fills and opens the title's message line and message box, and sets up its nickname, terms and
 * sign-in panels. Text comes from the title text table by row, and the document addresses from a
 * built-in setting read in Awake, before a button can open them.
 */
#include "title/TitleControllers.h"

#include "core/tables/LocalizationManager.h"
#include "core/tables/SettingsAssets.h"
#include "core/ui/UiEffectSound.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"
#include "title/AppActions.h"
#include "title/BuiltInSetting.h"

void TitleMessageController::SetMessage(int32_t index) {
  if (platform::ui::Text* text = _messageText.Get()) {
    if (LocalizationManager* texts = LocalizationManager::Instance())
      texts->GetTitleLocalization(*text, index);
  }
  GetGameObject().SetActive(true);
}

void TitleMessageBoxController::OnMessageBox(int32_t index, std::function<void()> action) {
  if (platform::ui::Text* text = _contentsText.Get()) {
    if (LocalizationManager* texts = LocalizationManager::Instance())
      texts->GetTitleLocalization(*text, index);
  }
  // The listener keeps a weak reference, so a click does nothing to a box that is already gone.
  platform::Weak<platform::GameObject> box(&GetGameObject());
  if (platform::ui::Button* retry = _retryButton.Get()) {
    // The same box serves every message; without this, the retry of an earlier message would run
    // along with the new one.
    retry->OnClick().RemoveAllListeners();
    if (action) retry->OnClick().AddListener(std::move(action));
    retry->OnClick().AddListener([box] {
      if (platform::GameObject* object = box.Get()) object->SetActive(false);
    });
  }
  if (platform::ui::Button* quit = _quitButton.Get()) {
    quit->OnClick().RemoveAllListeners();
    quit->OnClick().AddListener([] { QuitApplication(); });
  }
  GetGameObject().SetActive(true);
}

void NickNameController::OnEnable() {
  // The flag is set only once a field was activated, so a panel without its field tries again when
  // next enabled.
  if (_activated) return;
  if (platform::ui::InputField* field = _nickNameInputField.Get()) {
    field->ActivateInputField();
    _activated = true;
  }
}

void PolicyAcceptanceController::Awake() {
  if (auto asset = LoadBuiltInSetting<SetupURLDataAsset>("SetupURLDataAsset")) {
    _privacyURL = asset->PrivacyPolicyURL;
    _termsURL = asset->TermsOfUseURL;
  }
}

void PolicyAcceptanceController::OnPrivacyPolicy() {
  OpenURL(_privacyURL);
}

void PolicyAcceptanceController::OnTermsOfUse() {
  OpenURL(_termsURL);
}

void TitleLoginSelectController::Awake() {
  if (platform::GameObject* button = _velkoLogin.Get()) button->SetActive(false);
}
