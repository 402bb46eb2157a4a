/*
 * Checks a slider's range, its change events, the fill it drives and its response to the pointer.
 * Values set by code act at once, while pointer presses wait for Frame().
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/ui/UiFixture.h"

namespace ui_test {
namespace {

using UiSliderTest = UiTest;

TEST_F(UiSliderTest, ValueStaysInRangeFiresOnChangeAndDrivesTheFill) {
  Slider* slider = Make<Slider>(canvasObject, "Rate", {0, 0}, {200, 20});
  GameObject* fill = Box(&slider->GetGameObject(), "Fill", {0, 0}, {0, 0});
  // Both x anchors start at the left edge and the size is zero, so the fill's width comes from its
  // right anchor alone.
  RectTransform::Of(*fill).SetAnchors({0, 0}, {0, 1});
  slider->SetFillRect(&RectTransform::Of(*fill));
  std::vector<float> values;
  slider->OnValueChanged().AddListener([&values](float value) { values.push_back(value); });

  slider->SetValue(0.456f);
  // The repeat fires nothing, and 7 is clamped to 1. Two events therefore come from four calls,
  // the last being silent.
  slider->SetValue(0.456f);
  slider->SetValue(7.0f);
  slider->SetValueWithoutNotify(0.25f);
  EXPECT_EQ(values, (std::vector<float>{0.456f, 1.0f}));
  EXPECT_FLOAT_EQ(RectTransform::Of(*fill).AnchorMax().x, 0.25f);
  // A quarter of the slider's 200 units.
  EXPECT_FLOAT_EQ(RectTransform::Of(*fill).Width(), 50.0f);

  // Pressing three quarters along the slider (which spans x 540 to 740).
  ASSERT_TRUE(UiInput::ClickAt({690, 360}));
  Frame();
  EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
  slider->SetInteractable(false);
  // This point would give 0.1 if the slider still took input.
  ASSERT_TRUE(UiInput::ClickAt({560, 360}));
  Frame();
  EXPECT_FLOAT_EQ(slider->Value(), 0.75f) << "a display-only slider ignores the pointer";
}

}  // namespace
}  // namespace ui_test
