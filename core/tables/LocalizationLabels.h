#pragma once

#include <cstdint>

#include "core/tables/LocalizationManager.h"
#include "platform/engine/Component.h"

namespace platform {
class TypeRegistry;
namespace ui {
class Text;
}
}  // namespace platform

// A label component that page layouts carry to name a text row instead of a text: when it first
// becomes active it takes the Text of its own object and shows row `_localIndex` of its table. It
// does not follow later language changes (a language change restarts the title scene).
class LocalizationLabelController : public platform::Component {
 public:
  void SetLocalizationText();

  int32_t _localIndex = 0;  // set in the layout

 protected:
  explicit LocalizationLabelController(LocalizationTable table) : table_(table) {}
  void Start() override;

  platform::ui::Text* _uiText = nullptr;

 private:
  LocalizationTable table_;
};

class UITextLocalizationController final : public LocalizationLabelController {
 public:
  UITextLocalizationController() : LocalizationLabelController(LocalizationTable::UIText) {}
};

class TitleLocalizationController final : public LocalizationLabelController {
 public:
  TitleLocalizationController() : LocalizationLabelController(LocalizationTable::Title) {}
};

class GuideLocalizationController final : public LocalizationLabelController {
 public:
  GuideLocalizationController() : LocalizationLabelController(LocalizationTable::Guide) {}
};

// Registers the three label components and their `_localIndex` field, so layouts can wire them.
void RegisterLocalizationLabels(platform::TypeRegistry& registry);
