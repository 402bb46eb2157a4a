#pragma once

#include "core/data/TitleSubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class IAssetBundleData;
namespace platform::ui {
class Slider;
class Text;
}  // namespace platform::ui

// The download panel: overall and per-file progress of the bundle download.
// "Subcriber" is kept on purpose: the Title scene (content/builtin/Title.scene.json) names the component so.
class AssetBundleSubcriber : public platform::Component, public IAssetBundleSubscriber {
 public:
  void RefreshCurrentFile() override;
  void RefreshCurrentValue() override;

  // The widgets are held weakly: the panel does not own them and checks each one before use.
  platform::Weak<platform::ui::Slider> _wholeSlider;
  platform::Weak<platform::ui::Text> _wholeRateText;
  platform::Weak<platform::ui::Text> _wholeCountText;
  platform::Weak<platform::ui::Text> _currentCountText;
  platform::Weak<platform::ui::Text> _fileNameText;
  platform::Weak<platform::ui::Slider> _currentSlider;
  platform::Weak<platform::ui::Text> _currentRateText;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Borrowed, not owned. It stays null when Awake finds no GameDataManager, and OnEnable then
  // neither resets nor registers.
  IAssetBundleData* _assetBundleData = nullptr;
};
