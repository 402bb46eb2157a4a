/*
 * Each opener fills the same label from a different LocalizationManager lookup and then activates
 * the component's own object, which OnClose deactivates again.
 */
#include "core/ui/ErrorBoxController.h"

#include "core/tables/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void ErrorBoxController::OnErrorBox(ErrorCode errorCode) {
  const LocalizationManager* texts = LocalizationManager::Instance();
  platform::ui::Text* label = _contentsText.Get();
  // A missing manager or label skips only the text. The box still opens, with whatever the label
  // held, so code that waits for the player to close it works the same way.
  if (texts != nullptr && label != nullptr)
    texts->GetErrorLocalization(*label, static_cast<int32_t>(errorCode));
  Show();
}

void ErrorBoxController::OnOKBox(int32_t index) {
  const LocalizationManager* texts = LocalizationManager::Instance();
  platform::ui::Text* label = _contentsText.Get();
  if (texts != nullptr && label != nullptr) texts->GetMessageLocalization(*label, index);
  Show();
}

void ErrorBoxController::OnVelkoErrorBox(int32_t error) {
  const LocalizationManager* texts = LocalizationManager::Instance();
  platform::ui::Text* label = _contentsText.Get();
  if (texts != nullptr && label != nullptr) texts->GetVelkoErrorLocalization(*label, error);
  Show();
}

void ErrorBoxController::OnClose() {
  GetGameObject().SetActive(false);
}

void ErrorBoxController::Show() {
  GetGameObject().SetActive(true);
}
