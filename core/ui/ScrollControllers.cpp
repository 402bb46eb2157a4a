/*
 * Turns the shared scroll-list logic into positions on one axis. The base class supplies the
 * content, its length and the centre of an entry; these overrides write them to x for the sideways
 * list and to y for the vertical one, and carry the content's other coordinate over unchanged. The
 * signs differ because advancing a list moves its content left or up. Without a content, the calls
 * that move or size it do nothing and the distance reads 0.
 */
#include "core/ui/ScrollControllers.h"

#include "platform/ui/RectTransform.h"

using platform::ui::Axis;
using platform::ui::RectTransform;

void HorizontalScrollController::SetScrollActive(bool enable) {
  SetHorizontal(enable);
}

void HorizontalScrollController::InitContentPosition() {
  if (RectTransform* content = Content()) content->SetAnchoredPosition({0.0f, content->AnchoredPosition().y});
}

void HorizontalScrollController::SetContentSize() {
  if (RectTransform* content = Content())
    content->SetSizeWithCurrentAnchors(Axis::Horizontal, ContentLength());
}

float HorizontalScrollController::GetDimension() const {
  const RectTransform* content = Content();
  return content == nullptr ? 0.0f : -content->AnchoredPosition().x;
}

void HorizontalScrollController::PlaceLine(AScrollObject& line, int32_t entry) const {
  line.SetPositionX(EntryCentre(entry));
}

void HorizontalScrollController::ScrollToEnd() {
  if (RectTransform* content = Content()) {
    // A view 300 wide over a content 1000 wide gives x = -700, which GetDimension reads back as
    // 700.
    content->SetAnchoredPosition({ViewRect().Width() - content->Width(), content->AnchoredPosition().y});
  }
}

void VerticalScrollController::SetScrollActive(bool enable) {
  SetVertical(enable);
}

void VerticalScrollController::InitContentPosition() {
  if (RectTransform* content = Content()) content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
}

void VerticalScrollController::SetContentSize() {
  if (RectTransform* content = Content()) content->SetSizeWithCurrentAnchors(Axis::Vertical, ContentLength());
}

float VerticalScrollController::GetDimension() const {
  const RectTransform* content = Content();
  return content == nullptr ? 0.0f : content->AnchoredPosition().y;
}

void VerticalScrollController::PlaceLine(AScrollObject& line, int32_t entry) const {
  // Positive y points up, so an entry centred 50 below the top edge sits at y = -50.
  line.SetPositionY(-EntryCentre(entry));
}

void VerticalScrollController::ScrollToEnd() {
  if (RectTransform* content = Content()) {
    content->SetAnchoredPosition({content->AnchoredPosition().x, content->Height() - ViewRect().Height()});
  }
}
