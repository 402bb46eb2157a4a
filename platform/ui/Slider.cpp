/*
 * Turns pointer positions and assigned numbers into a constrained value and shows it through the
 * anchors of the fill and handle. Changes by code and by pointer meet in Set, which stores, shows
 * and then notifies. The pointer path alone asks whether the widget is interactable, so code can
 * still move a slider the player cannot.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/EventRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  SetValue(value_);
  // Set returns early when the value stays the same, but its place in the range may have moved:
  // 0.5 in 0 to 1 shows at 0.5, in 0 to 2 at 0.25.
  ShowValue();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  SetValue(value_);
}

float Slider::NormalizedValue() const {
  return InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  ShowValue();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  ShowValue();
}

void Slider::OnPointerDown(const PointerEventData& event) {
  FollowPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
  FollowPointer(event.position);
}

float Slider::Constrained(float value) const {
  // The limits may be given in reverse, while std::clamp requires low not to exceed high.
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  // NaN and both infinities become the low limit.
  float constrained = std::isfinite(value) ? std::clamp(value, low, high) : low;
  if (wholeNumbers_) constrained = std::round(constrained);
  return constrained;
}

void Slider::Set(float value, bool notify) {
  const float constrained = Constrained(value);
  // Ends repeated drags on the same value without an event.
  if (constrained == value_) return;
  value_ = constrained;
  ShowValue();
  // Comes last, so listeners find the new value stored and shown.
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::FollowPointer(const glm::vec2& position) {
  if (!IsInteractable()) return;
  const RectTransform& area = GetRectTransform();
  const Rect rect = area.GetRect();
  if (rect.width <= 0.0f) return;
  const float local = area.WorldToLocal(position).x;
  // With a width of 200 and a pivot of 0.5, rect.x is -100; a pointer at local 50 gives 0.75.
  SetNormalizedValue(Clamp01((local - rect.x) / rect.width));
}

void Slider::ShowValue() {
  const float normalized = NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    // Only the horizontal anchors follow the value; the vertical ones are passed back unchanged.
    fill->SetAnchors({0.0f, fill->AnchorMin().y}, {normalized, fill->AnchorMax().y});
  }
  if (RectTransform* handle = handleRect_.Get()) {
    handle->SetAnchors({normalized, handle->AnchorMin().y}, {normalized, handle->AnchorMax().y});
  }
}

void Slider::Awake() {
  Selectable::Awake();
  // Registered fields are bound to the members and bypass Set, so the value is constrained here,
  // without an event.
  value_ = Constrained(value_);
  ShowValue();
}

std::unique_ptr<Component> Slider::Clone() const {
  std::unique_ptr<Component> copy = Component::Clone();
  // Component::Clone returns the base type, so the copy is cast back to reach its event.
  dynamic_cast<Slider&>(*copy).onValueChanged_.CopyPersistentCalls(onValueChanged_);
  return copy;
}

void Slider::RemapReferences(const CloneMap& map) {
  Component::RemapReferences(map);
  onValueChanged_.RemapPersistentCalls(map);
}

void Slider::Register(TypeRegistry& registry) {
  registry.Register<Slider>("Slider")
      .Base<Selectable>()
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("value", &Slider::value_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_)
      .Method("SetValue", &Slider::SetValue)
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  UiEvents().Register("onValueChanged", &Slider::onValueChanged_);
}

}  // namespace platform::ui
