/*
 * Moves a list line by writing its RectTransform's anchored position. InitPosition must come
 * first: it caches the rect and records the position that SetStartPosition restores, and with no
 * live rect the setters do nothing.
 */
#include "core/ui/AScrollObject.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

void AScrollObject::InitPosition(int32_t dataIndex) {
  _dataIndex = dataIndex;
  _rectTrans = &platform::ui::RectTransform::Of(GetGameObject());
  _startPosition = _rectTrans->AnchoredPosition();
}

void AScrollObject::SetStartPosition() {
  if (platform::ui::RectTransform* rect = _rectTrans.Get()) rect->SetAnchoredPosition(_startPosition);
}

void AScrollObject::SetPositionX(float x) {
  if (platform::ui::RectTransform* rect = _rectTrans.Get()) {
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
  }
}

// Keeps x, so a vertical move leaves the line's sideways place alone.
void AScrollObject::SetPositionY(float y) {
  if (platform::ui::RectTransform* rect = _rectTrans.Get()) {
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
  }
}

void AScrollObject::SetActive(bool enable) {
  GetGameObject().SetActive(enable);
}
