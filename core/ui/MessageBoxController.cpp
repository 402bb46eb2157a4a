/*
 * Shows a message with two buttons whose actions are supplied anew on each call. OnMessageBox sets
 * the texts, binds both buttons and only then activates the box; a click runs its action and hides
 * the box.
 */
#include "core/ui/MessageBoxController.h"

#include <utility>

#include "core/tables/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void MessageBoxController::OnMessageBox(int32_t index, Action action) {
  // The null cancel action makes that button only close the box.
  OnMessageBox(index, kOkRow, kCancelRow, std::move(action), nullptr);
}

void MessageBoxController::OnMessageBox(int32_t contentIndex, int32_t okIndex, int32_t cancelIndex,
                                        Action okAction, Action cancelAction) {
  ShowTexts(contentIndex, okIndex, cancelIndex);
  Bind(_okButton.Get(), std::move(okAction));
  Bind(_cancelButton.Get(), std::move(cancelAction));
  GetGameObject().SetActive(true);
}

void MessageBoxController::ShowTexts(int32_t contentIndex, int32_t okIndex, int32_t cancelIndex) {
  const LocalizationManager* texts = LocalizationManager::Instance();
  // Without the manager the labels keep their old text, but the box still opens with its buttons
  // bound.
  if (texts == nullptr) return;
  if (auto* label = _contentsText.Get()) texts->GetMessageLocalization(*label, contentIndex);
  if (auto* label = _OKText.Get()) texts->GetMessageLocalization(*label, okIndex);
  if (auto* label = _CancelText.Get()) texts->GetMessageLocalization(*label, cancelIndex);
}

// Replaces the previous listener, so that a click runs the action of the latest message and not
// those of earlier ones as well.
void MessageBoxController::Bind(platform::ui::Button* button, Action action) {
  if (button == nullptr) return;
  // Only the listeners added in code go: the template's own wired calls stay.
  button->OnClick().RemoveAllListeners();
  platform::Weak<platform::GameObject> box(&GetGameObject());
  button->OnClick().AddListener([box, action = std::move(action)] {
    if (action) action();
    // The handler may have destroyed the box (a scene change); then there is nothing to hide.
    if (platform::GameObject* object = box.Get()) object->SetActive(false);
  });
}
