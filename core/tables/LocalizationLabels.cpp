/*
 * Shows a table row on the label of the component's own object. Start finds the Text and calls
 * SetLocalizationText, which picks the manager's lookup by the table that the subclass handed to
 * the constructor. The registration makes the subclasses and their row number known to layouts by
 * name.
 */
#include "core/tables/LocalizationLabels.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Text.h"

void LocalizationLabelController::Start() {
  _uiText = GetGameObject().GetComponent<platform::ui::Text>();
  SetLocalizationText();
}

void LocalizationLabelController::SetLocalizationText() {
  const LocalizationManager* manager = LocalizationManager::Instance();
  // _uiText is null until Start has run, so an earlier call does nothing.
  if (manager == nullptr || _uiText == nullptr) return;
  switch (table_) {
    // Title keeps the label's own font; the other two lookups may put the Vietnamese font on it.
    case LocalizationTable::Title:
      manager->GetTitleLocalization(*_uiText, _localIndex);
      break;
    case LocalizationTable::Guide:
      manager->GetGuideLocalization(*_uiText, _localIndex);
      break;
    // UIText comes here, as would a table without a case of its own.
    default:
      manager->GetUITextLocalization(*_uiText, _localIndex);
      break;
  }
}

void RegisterLocalizationLabels(platform::TypeRegistry& registry) {
  // The field is inherited from the base, but it is registered for each concrete class.
  registry.Register<UITextLocalizationController>("UITextLocalizationController")
      .Field("_localIndex", &UITextLocalizationController::_localIndex);
  registry.Register<TitleLocalizationController>("TitleLocalizationController")
      .Field("_localIndex", &TitleLocalizationController::_localIndex);
  registry.Register<GuideLocalizationController>("GuideLocalizationController")
      .Field("_localIndex", &GuideLocalizationController::_localIndex);
}
