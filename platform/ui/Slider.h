#pragma once

#include "platform/engine/Weak.h"
#include "platform/ui/InputHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class RectTransform;

// A value between minValue and maxValue (0 and 1 as made), set by code or by pressing and dragging
// along the slider from left to right. The fill rectangle's right anchor and the handle's anchors
// follow the value. Its value-changed event fires on every real change.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  Slider() = default;

  float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  // The value is clamped into the new range (with its event when it moves).
  void SetRange(float minValue, float maxValue);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  // Where the value lies in the range, 0 to 1.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized) { SetValue(Lerp(minValue_, maxValue_, normalized)); }

  RectTransform* FillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);

  UiEvent<float>& OnValueChanged() { return onValueChanged_; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData&) override {}
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData&) override {}

  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CloneMap& map) override;

  static void Register(TypeRegistry& registry);

 protected:
  void Awake() override;

 private:
  void Set(float value, bool notify);
  float Constrained(float value) const;
  void FollowPointer(const glm::vec2& position);
  void ShowValue();

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  Weak<RectTransform> fillRect_;
  Weak<RectTransform> handleRect_;
  UiEvent<float> onValueChanged_;
};

}  // namespace platform::ui
