/*
 * Steps through the pages by hiding the one at _index, moving the index and showing the new one.
 */
#include "core/ui/GuideController.h"

#include "core/ui/UiEffectSound.h"
#include "platform/engine/GameObject.h"

void GuideController::OnEnable() {
  _index = 0;
  // Sets every page, because closing the guide leaves the last viewed page active.
  for (int32_t page = 0; page < PageCount(); ++page) ShowPage(page, page == 0);
}

void GuideController::OnNext() {
  if (PageCount() == 0) return;
  ShowPage(_index, false);
  _index = _index + 1 < PageCount() ? _index + 1 : 0;
  ShowPage(_index, true);
}

void GuideController::OnPrevious() {
  if (PageCount() == 0) return;
  ShowPage(_index, false);
  // With 3 pages, page 0 steps back to page 2.
  _index = _index < 1 ? PageCount() - 1 : _index - 1;
  ShowPage(_index, true);
}

void GuideController::OnClose() {
  UiEffectSound::Play(UiEffect::Click);
  GetGameObject().SetActive(false);
}

void GuideController::ShowPage(int32_t page, bool show) const {
  if (platform::GameObject* object = _explanations[static_cast<size_t>(page)].Get()) object->SetActive(show);
}
