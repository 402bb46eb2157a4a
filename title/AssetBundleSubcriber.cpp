/*
 * Paints the progress of the bundle download from shared data that it observes while enabled.
 * Awake looks the data up, OnEnable resets the widgets and then registers this object, and
 * OnDisable clears the observer. The refresh callbacks carry no values and read them from the
 * data, so the data has to be updated before it notifies.
 */
#include "title/AssetBundleSubcriber.h"

#include <string>

#include "core/data/AccountInterfaces.h"
#include "core/data/GameDataManager.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Ui.h"

namespace {

// A label that is unset or already destroyed is skipped, so a partly wired panel still works.
void SetText(const platform::Weak<platform::ui::Text>& text, std::string value) {
  if (platform::ui::Text* label = text.Get()) label->SetText(std::move(value));
}

void SetSlider(const platform::Weak<platform::ui::Slider>& slider, float value) {
  if (platform::ui::Slider* bar = slider.Get()) bar->SetValue(value);
}

}  // namespace

void AssetBundleSubcriber::Awake() {
  if (GameDataManager* data = GameDataManager::Instance()) _assetBundleData = &data->_iAssetBundleData();
}

void AssetBundleSubcriber::OnEnable() {
  if (_assetBundleData == nullptr) return;
  SetText(_wholeCountText, std::to_string(_assetBundleData->WholeFileCount()));
  SetSlider(_wholeSlider, 0.0f);
  SetText(_wholeRateText, "0%");
  SetText(_fileNameText, "");
  SetText(_currentCountText, "0");
  SetSlider(_currentSlider, 0.0f);
  SetText(_currentRateText, "0%");
  _assetBundleData->SetObserver(this);
}

void AssetBundleSubcriber::OnDisable() {
  if (_assetBundleData != nullptr) _assetBundleData->ClearObserver();
}

void AssetBundleSubcriber::RefreshCurrentFile() {
  const int32_t whole = _assetBundleData->WholeFileCount();
  // The guard avoids a division by zero before the file count is known. With 3 of 4 files the bar
  // stands at 0.75.
  const float ratio =
      whole > 0 ? static_cast<float>(_assetBundleData->CurrentFileCount()) / static_cast<float>(whole) : 0.0f;
  SetSlider(_wholeSlider, ratio);
  SetText(_wholeRateText, platform::FormatPercent(ratio, 0));
  SetText(_fileNameText, _assetBundleData->CurrentFileName());
  SetText(_currentCountText, std::to_string(_assetBundleData->CurrentFileCount()));
  // A new file starts, so its own bar falls back to zero until the first value arrives.
  SetSlider(_currentSlider, 0.0f);
  SetText(_currentRateText, "0%");
}

void AssetBundleSubcriber::RefreshCurrentValue() {
  const float value = _assetBundleData->CurrentValue();
  SetSlider(_currentSlider, value);
  SetText(_currentRateText, platform::FormatPercent(value, 0));
}
