#include "core/tables/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include "core/data/GameEnums.h"
#include "core/tables/JsonFields.h"
#include "platform/services/AppServices.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TextFiles.h"

namespace {

struct BundleTable {
  LocalizationTable table;
  const char* assetName;
  const char* listField;
};

constexpr BundleTable kBundleTables[] = {
    {LocalizationTable::Error, "ErrorLocalization", "ErrorLocalizationList"},
    {LocalizationTable::Message, "MessageLocalization", "MessageLocalizationList"},
    {LocalizationTable::UIText, "UITextLocalization", "UITextLocalizationList"},
    {LocalizationTable::Guide, "GuideLocalization", "GuideLocalizationList"},
    {LocalizationTable::VelkoError, "VelkoErrorLocalization", "VelkoErrorLocalizationList"},
};

std::optional<std::vector<LocalizationData>> LoadTextTable(const AssetTextSource& source,
                                                           std::string_view assetName, const char* listField,
                                                           TableLoadReport& report) {
  return table_json::LoadAssetWith(source, assetName, report, [listField](const nlohmann::json& json) {
    return ReadTextTable(json, listField);
  });
}

std::optional<std::string> ReadDataFolderAsset(std::string_view assetName) {
  return platform::ReadTextFile(platform::DataFolder() / (std::string(assetName) + ".json"));
}

eLanguage LanguageOfDevice(platform::SystemLanguage systemLanguage) {
  switch (systemLanguage) {
    case platform::SystemLanguage::Vietnamese:
      return eLanguage::Vietnamese;
    case platform::SystemLanguage::Thai:
      return eLanguage::Thai;
    default:
      return eLanguage::English;
  }
}

bool IsOfferedLanguage(int32_t value) {
  return value >= static_cast<int32_t>(eLanguage::English) && value <= static_cast<int32_t>(eLanguage::Thai);
}

}  // namespace

LocalizationManager::LocalizationManager()
    : LocalizationManager(platform::Preferences::Shared(), platform::AppServices().SystemLanguage(),
                          builtInSource_ ? builtInSource_ : AssetTextSource(ReadDataFolderAsset)) {}

LocalizationManager::LocalizationManager(platform::Preferences& preferences,
                                         platform::SystemLanguage systemLanguage,
                                         const AssetTextSource& builtIn)
    : _preferences(preferences) {
  if (auto rows = LoadTextTable(builtIn, kTitleAsset, "TitleLocalizationList", _titleLoadReport)) {
    _tables[static_cast<size_t>(LocalizationTable::Title)] = std::move(*rows);
  }
  // Korean is never offered, so a stored Korean (or any value the game never writes) is chosen again.
  const int32_t stored = _preferences.GetInt(kLanguageKey, 0);
  if (IsOfferedLanguage(stored)) {
    _language = static_cast<eLanguage>(stored);
  } else {
    SetLanguage(LanguageOfDevice(systemLanguage));
  }
}

void LocalizationManager::SetLanguage(eLanguage value) {
  _language = value;
  _preferences.SetInt(kLanguageKey, static_cast<int32_t>(value));
}

TableLoadReport LocalizationManager::LoadLocalizationAsset(const AssetTextSource& texts,
                                                           const FontSource& fonts) {
  // A table that fails keeps what it held, so a bad reload loses nothing.
  TableLoadReport report;
  for (const BundleTable& bundleTable : kBundleTables) {
    if (auto rows = LoadTextTable(texts, bundleTable.assetName, bundleTable.listField, report)) {
      _tables[static_cast<size_t>(bundleTable.table)] = std::move(*rows);
    }
  }
  _vietnameseFont = fonts ? fonts(kVietnameseFontAsset) : nullptr;
  return report;
}

void LocalizationManager::ClearLocalizationAsset() {
  for (const BundleTable& bundleTable : kBundleTables)
    _tables[static_cast<size_t>(bundleTable.table)].clear();
}

const std::string& LocalizationManager::Text(LocalizationTable table, int32_t index) const {
  static const std::string kNone;
  const std::vector<LocalizationData>& rows = List(table);
  if (index < 1 || static_cast<size_t>(index) > rows.size()) return kNone;
  const std::vector<std::string>& texts = rows[static_cast<size_t>(index - 1)].Languages();
  const auto column = static_cast<size_t>(_language);
  return column < texts.size() ? texts[column] : kNone;
}

std::string LocalizationManager::ErrorText(int32_t errorCode) const {
  const std::string& text = Text(LocalizationTable::Error, errorCode);
  return text.empty() ? GenericErrorText(errorCode) : text;
}

std::string LocalizationManager::VelkoErrorText(int32_t error) const {
  const std::string& text = Text(LocalizationTable::VelkoError, error);
  return text.empty() ? GenericErrorText(error) : text;
}

std::string LocalizationManager::GenericErrorText(int32_t code) const {
  const std::string& text = Text(LocalizationTable::Error, static_cast<int32_t>(ErrorCode::UNKNOWN_ERR));
  return text.empty() ? "Error " + std::to_string(code) : text;
}

const LabelFont* LocalizationManager::FontForLabels() const {
  if (_language != eLanguage::Vietnamese || _vietnameseFont == nullptr) return nullptr;
  return &_vietnameseFont;
}

void LocalizationManager::OnApplicationQuit() {
  ClearLocalizationAsset();
  _tables[static_cast<size_t>(LocalizationTable::Title)].clear();
  DontDestorySingleton<LocalizationManager>::OnApplicationQuit();
}
