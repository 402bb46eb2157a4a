/*
 * Loads the text tables, settles the current language and looks up texts by row and language. The
 * constructor loads the title table and the language; the other five tables and the Vietnamese
 * font come later through LoadLocalizationAsset, from bundles or from given texts. Both ways meet
 * in LoadBundleTables, where TakeRows checks a table before it replaces the held one. Lookups go
 * through Text, which answers a miss with an empty text, and the error lookups build their
 * fallbacks on that.
 */
#include "core/tables/LocalizationManager.h"

#include "core/data/GameEnums.h"
#include "core/tables/LocalizationAssets.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/content/BuiltinResources.h"
#include "platform/content/JsonSource.h"
#include "platform/services/AppServices.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Texture.h"

namespace {

// A text table's asset class with its list of rows.
template <typename A>
struct ListOf {
  using Asset = A;
  // The member pointer carries the asset class with it, so `take` in LoadBundleTables learns from
  // one argument both what to load and where its rows are.
  std::vector<LocalizationData> A::*field;
};
template <typename A>
ListOf(std::vector<LocalizationData> A::*) -> ListOf<A>;

template <typename Asset>
using LoadedAsset = platform::Loaded<std::shared_ptr<Asset>>;

void EnsureRecords() {
  // A function-local static is initialized once, so later calls skip the registration; the comma
  // expression just supplies a value to store.
  static const bool registered = (RegisterLocalizationRecords(platform::Records()), true);
  (void)registered;
}

// One asset text through the content layer's data-asset mapping, as a bundle would give it.
template <typename Asset>
LoadedAsset<Asset> AssetFromText(const AssetTextSource& source, std::string_view assetName) {
  // The registry must know Asset before Find below, whose result is dereferenced.
  EnsureRecords();
  std::optional<std::string> text = source ? source(assetName) : std::nullopt;
  if (!text) return LoadedAsset<Asset>::Error("missing");
  auto json = platform::JsonSource::Parse(*text, std::string(assetName));
  if (!json) return LoadedAsset<Asset>::Error(json.Error());
  const platform::RecordInfo* info = platform::Records().Find(typeid(Asset));
  // For example, {"ErrorLocalizationList": [...]} becomes {"type": "ErrorLocalizationAsset",
  // "fields": {"ErrorLocalizationList": [...]}}.
  if (!(*json)->Root().contains("type")) {
    // The fields object alone: put it into the data-asset form.
    json = platform::JsonSource::Parse("{\"type\": \"" + info->Name() + "\", \"fields\": " + *text + "\n}",
                                       std::string(assetName));
    if (!json) return LoadedAsset<Asset>::Error(json.Error());
  }
  // Text tables hold no references to other assets, so a request for one is answered with an
  // error.
  auto noAssets = [](std::string_view name) {
    return platform::Loaded<std::shared_ptr<platform::Asset>>::Error("no asset '" + std::string(name) + "'");
  };
  auto asset = platform::Records().LoadAsset(**json, std::string(assetName), noAssets);
  if (!asset) return LoadedAsset<Asset>::Error(asset.Error());
  // The text's own "type" may name another registered class; the cast then gives null and the
  // table is refused.
  std::shared_ptr<Asset> typed = std::dynamic_pointer_cast<Asset>(*asset);
  if (!typed) return LoadedAsset<Asset>::Error("not a " + info->Name());
  return LoadedAsset<Asset>::Ok(std::move(typed));
}

// The asset's rows, or nullopt with the fault in `report`. Every row needs one text per language.
template <typename Asset>
std::optional<std::vector<LocalizationData>> TakeRows(const LoadedAsset<Asset>& asset,
                                                      std::vector<LocalizationData> Asset::*list,
                                                      std::string_view assetName, TableLoadReport& report) {
  const std::string prefix = "table asset \"" + std::string(assetName) + "\": ";
  if (!asset) {
    report.errors.push_back(prefix + asset.Error());
    return std::nullopt;
  }
  const std::vector<LocalizationData>& rows = (**asset).*list;
  for (size_t k = 0; k < rows.size(); ++k) {
    // One bad row refuses the whole table, because dropping it would shift the positions by which
    // later rows are looked up. The reported number counts from 1, as lookups do.
    if (rows[k].languages.size() != kLanguageCount) {
      report.errors.push_back(prefix + "row " + std::to_string(k + 1) + ": field \"languages\": expected " +
                              std::to_string(kLanguageCount) +
                              " texts (Korean, English, Vietnamese, Thai), found " +
                              std::to_string(rows[k].languages.size()));
      return std::nullopt;
    }
  }
  return rows;
}

eLanguage LanguageOfDevice(platform::SystemLanguage systemLanguage) {
  switch (systemLanguage) {
    case platform::SystemLanguage::Vietnamese:
      return eLanguage::Vietnamese;
    case platform::SystemLanguage::Thai:
      return eLanguage::Thai;
    // A Korean device also gets English.
    default:
      return eLanguage::English;
  }
}

bool IsOfferedLanguage(int32_t value) {
  // Accepts 1 to 3; 0 (Korean) and 4 are refused.
  return value >= static_cast<int32_t>(eLanguage::English) && value <= static_cast<int32_t>(eLanguage::Thai);
}

}  // namespace

// builtInSource_ is read here, so SetBuiltInSource has an effect only before the manager is
// constructed.
LocalizationManager::LocalizationManager()
    : LocalizationManager(platform::Preferences::Shared(), platform::AppServices().SystemLanguage(),
                          builtInSource_) {}

LocalizationManager::LocalizationManager(platform::Preferences& preferences,
                                         platform::SystemLanguage systemLanguage,
                                         const AssetTextSource& builtIn)
    : _preferences(preferences) {
  // Needed here as well, since the built-in resources branch does not pass through AssetFromText.
  EnsureRecords();
  const LoadedAsset<TitleLocalizationAsset> title =
      builtIn ? AssetFromText<TitleLocalizationAsset>(builtIn, kTitleAsset)
              : platform::BuiltInResources::Load<TitleLocalizationAsset>(kTitleAsset);
  // On a fault the title table stays empty and _titleLoadReport says why.
  if (auto rows =
          TakeRows(title, &TitleLocalizationAsset::TitleLocalizationList, kTitleAsset, _titleLoadReport)) {
    _tables[static_cast<size_t>(LocalizationTable::Title)] = std::move(*rows);
  }
  // Korean is never offered, so a stored Korean (or any value the game never writes) is chosen again.
  const int32_t stored = _preferences.GetInt(kLanguageKey, 0);
  if (IsOfferedLanguage(stored)) {
    _language = static_cast<eLanguage>(stored);
  } else {
    // Going through SetLanguage stores the detected language, so a later start keeps it even if
    // the device's language has changed.
    SetLanguage(LanguageOfDevice(systemLanguage));
  }
}

void LocalizationManager::SetLanguage(eLanguage value) {
  _language = value;
  _preferences.SetInt(kLanguageKey, static_cast<int32_t>(value));
}

// `load` is a callable whose asset class is given explicitly as a template argument, which lets
// bundles and plain texts share this code. The title table is not among those taken, as the
// constructor loads it.
template <typename Load>
TableLoadReport LocalizationManager::LoadBundleTables(const Load& load) {
  // A table that fails keeps what it held, so a bad reload loses nothing.
  TableLoadReport report;
  auto take = [&](LocalizationTable table, auto list, std::string_view assetName) {
    using Asset = typename decltype(list)::Asset;
    // A fault is added to the shared report and the next table is still tried, so one report can
    // name several tables.
    if (auto rows = TakeRows(load.template operator()<Asset>(assetName), list.field, assetName, report)) {
      _tables[static_cast<size_t>(table)] = std::move(*rows);
    }
  };
  take(LocalizationTable::Error, ListOf{&ErrorLocalizationAsset::ErrorLocalizationList}, "ErrorLocalization");
  take(LocalizationTable::Message, ListOf{&MessageLocalizationAsset::MessageLocalizationList},
       "MessageLocalization");
  take(LocalizationTable::UIText, ListOf{&UITextLocalizationAsset::UITextLocalizationList},
       "UITextLocalization");
  take(LocalizationTable::Guide, ListOf{&GuideLocalizationAsset::GuideLocalizationList}, "GuideLocalization");
  take(LocalizationTable::VelkoError, ListOf{&VelkoErrorLocalizationAsset::VelkoErrorLocalizationList},
       "VelkoErrorLocalization");
  return report;
}

TableLoadReport LocalizationManager::LoadLocalizationAsset() {
  EnsureRecords();
  TableLoadReport report = LoadBundleTables([]<typename Asset>(std::string_view assetName) {
    return AssetBundleLoader::LoadAssetBundle<Asset>(kBundleName, assetName);
  });
  auto font = AssetBundleLoader::LoadAssetBundle<platform::ui::Font>(kBundleName, kVietnameseFontAsset);
  // Unlike a table, the font is not kept when loading fails: the earlier one is dropped, and the
  // report does not mention it.
  _vietnameseFont = font ? *font : nullptr;
  return report;
}

TableLoadReport LocalizationManager::LoadLocalizationAsset(const AssetTextSource& texts,
                                                           const FontSource& fonts) {
  TableLoadReport report = LoadBundleTables([&texts]<typename Asset>(std::string_view assetName) {
    return AssetFromText<Asset>(texts, assetName);
  });
  // Calling without a font source also drops a font loaded earlier.
  _vietnameseFont = fonts ? fonts(kVietnameseFontAsset) : nullptr;
  return report;
}

void LocalizationManager::ClearLocalizationAsset() {
  // The font stays loaded, as does the title table.
  for (auto table : {LocalizationTable::Error, LocalizationTable::Message, LocalizationTable::UIText,
                     LocalizationTable::Guide, LocalizationTable::VelkoError}) {
    _tables[static_cast<size_t>(table)].clear();
  }
}

// The reference points into the table, so it must not be held across a reload or clear; misses
// share one static empty text.
const std::string& LocalizationManager::Text(LocalizationTable table, int32_t index) const {
  static const std::string kNone;
  const std::vector<LocalizationData>& rows = List(table);
  // In a table of three rows, index 3 reads rows[2], while 0 and 4 give the empty text.
  if (index < 1 || static_cast<size_t>(index) > rows.size()) return kNone;
  const std::vector<std::string>& texts = rows[static_cast<size_t>(index - 1)].Languages();
  const auto column = static_cast<size_t>(_language);
  return column < texts.size() ? texts[column] : kNone;
}

std::string LocalizationManager::ErrorText(int32_t errorCode) const {
  const std::string& text = Text(LocalizationTable::Error, errorCode);
  // A row that exists but is blank in the current language falls back just like a missing row.
  return text.empty() ? GenericErrorText(errorCode) : text;
}

std::string LocalizationManager::VelkoErrorText(int32_t error) const {
  const std::string& text = Text(LocalizationTable::VelkoError, error);
  return text.empty() ? GenericErrorText(error) : text;
}

// Used for both kinds of error, so the generic text comes from the Error table either way. If that
// has none, as before the bundle tables are loaded, code 57 gives "Error 57".
std::string LocalizationManager::GenericErrorText(int32_t code) const {
  const std::string& text = Text(LocalizationTable::Error, static_cast<int32_t>(ErrorCode::UNKNOWN_ERR));
  return text.empty() ? "Error " + std::to_string(code) : text;
}

const LabelFont* LocalizationManager::FontForLabels() const {
  // Null tells ChangeFont to leave the label's font alone. It does not put an earlier font back on
  // a label that already took the Vietnamese one.
  if (_language != eLanguage::Vietnamese || _vietnameseFont == nullptr) return nullptr;
  return &_vietnameseFont;
}

void LocalizationManager::OnApplicationQuit() {
  ClearLocalizationAsset();
  // Cleared separately because ClearLocalizationAsset leaves the title table in place.
  _tables[static_cast<size_t>(LocalizationTable::Title)].clear();
  DontDestorySingleton<LocalizationManager>::OnApplicationQuit();
}
