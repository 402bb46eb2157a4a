#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/AssetTextSource.h"
#include "core/tables/LocalizationData.h"
#include "core/util/DontDestorySingleton.h"

namespace platform {
class Preferences;
enum class SystemLanguage;
namespace ui {
class Font;
}
}  // namespace platform

using LabelFont = std::shared_ptr<platform::ui::Font>;
// Hands out a font asset of the bundle "localization" by name; null when there is none.
using FontSource = std::function<LabelFont(std::string_view assetName)>;

// The six text tables; a row is looked up by its 1-based position.
enum class LocalizationTable : size_t { Error, Message, UIText, Guide, VelkoError, Title };

// The text tables and the current language. Rows count from 1 by position in the table, whatever
// their own number, and give the text of the current language's column; a row outside the table
// gives an empty text, and an error code without a text gives the generic error text.
//
// The label operations take any label with SetText(std::string) and SetFont(LabelFont), such as the
// UI toolkit's Text. The font rule: in Vietnamese a label takes the Vietnamese font, when there is
// one; otherwise it keeps its own. Main thread only.
class LocalizationManager : public DontDestorySingleton<LocalizationManager> {
 public:
  static constexpr std::string_view kLanguageKey = "Language";
  static constexpr std::string_view kTitleAsset = "TitleLocalization";
  static constexpr std::string_view kVietnameseFontAsset = "utm-cafeta";

  // The application's: shared preferences, the device's language, built-in title texts.
  LocalizationManager();
  // Loads the title texts through `builtIn` (the built-in resources when it is empty) and settles the
  // language: a stored choice of English, Vietnamese or Thai stands; anything else is detected again
  // from `systemLanguage` and stored.
  LocalizationManager(platform::Preferences& preferences, platform::SystemLanguage systemLanguage,
                      const AssetTextSource& builtIn);

  // Where the application's title texts come from; unset, the built-in resources.
  static void SetBuiltInSource(AssetTextSource source) { builtInSource_ = std::move(source); }

  eLanguage Language() const { return _language; }
  // Sets the language and stores it under "Language" at once.
  void SetLanguage(eLanguage value);

  static constexpr std::string_view kBundleName = "localization";

  // (Re)loads the five text tables and the Vietnamese font of the bundle "localization" through
  // AssetBundleLoader. A table whose asset is missing, malformed or of another class keeps what it held
  // (empty before the first load) and is named in the report; without a font asset labels keep theirs.
  TableLoadReport LoadLocalizationAsset();
  // The same from asset texts and a font source.
  TableLoadReport LoadLocalizationAsset(const AssetTextSource& texts, const FontSource& fonts = {});
  void ClearLocalizationAsset();  // the five bundle tables; the title table stays
  // How the built-in title table loaded.
  const TableLoadReport& TitleLoadReport() const { return _titleLoadReport; }

  // Row `index` of `table` in the current language; empty outside the table.
  const std::string& Text(LocalizationTable table, int32_t index) const;
  size_t RowCount(LocalizationTable table) const { return List(table).size(); }
  std::string GetMessageLocalization(int32_t index) const { return Text(LocalizationTable::Message, index); }
  // The error table's row `errorCode`; for a code without a text, the generic error text.
  std::string ErrorText(int32_t errorCode) const;
  // The web account error table's row `error`; for one without a text, the generic error text.
  std::string VelkoErrorText(int32_t error) const;

  // The font labels take now: the Vietnamese font in Vietnamese, when loaded; null otherwise.
  const LabelFont* FontForLabels() const;

  template <typename Label>
  void ChangeFont(Label& text) const {
    if (const LabelFont* font = FontForLabels()) text.SetFont(*font);
  }
  template <typename Label>
  void GetErrorLocalization(Label& text, int32_t errorCode) const {
    ChangeFont(text);
    text.SetText(ErrorText(errorCode));
  }
  template <typename Label>
  void GetMessageLocalization(Label& text, int32_t index) const {
    ChangeFont(text);
    text.SetText(Text(LocalizationTable::Message, index));
  }
  template <typename Label>
  void GetUITextLocalization(Label& text, int32_t index) const {
    ChangeFont(text);
    text.SetText(Text(LocalizationTable::UIText, index));
  }
  template <typename Label>
  void GetGuideLocalization(Label& text, int32_t index) const {
    ChangeFont(text);
    text.SetText(Text(LocalizationTable::Guide, index));
  }
  template <typename Label>
  void GetVelkoErrorLocalization(Label& text, int32_t error) const {
    ChangeFont(text);
    text.SetText(VelkoErrorText(error));
  }
  // The title texts never change the label's font.
  template <typename Label>
  void GetTitleLocalization(Label& text, int32_t index) const {
    text.SetText(Text(LocalizationTable::Title, index));
  }

  // Empties every table, the title table too, then the base's quit handling.
  void OnApplicationQuit() override;

 private:
  const std::vector<LocalizationData>& List(LocalizationTable table) const {
    return _tables[static_cast<size_t>(table)];
  }
  std::string GenericErrorText(int32_t code) const;
  template <typename Load>
  TableLoadReport LoadBundleTables(const Load& load);

  static inline AssetTextSource builtInSource_;

  platform::Preferences& _preferences;
  eLanguage _language = eLanguage::English;
  // Indexed by LocalizationTable: error, message, UI text, guide, web account error, title.
  std::array<std::vector<LocalizationData>, 6> _tables;
  LabelFont _vietnameseFont;
  TableLoadReport _titleLoadReport;
};
