#pragma once

#include <vector>

#include "core/tables/LocalizationData.h"
#include "platform/content/Records.h"

// The text table assets, data assets with one list of rows named after the table:
// {"type": "ErrorLocalizationAsset", "fields": {"ErrorLocalizationList": [{"index": 1, "languages":
// [korean, english, vietnamese, thai]}, ...]}}. Texts are taken as they stand.

class ErrorLocalizationAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<LocalizationData> ErrorLocalizationList;
};
class MessageLocalizationAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<LocalizationData> MessageLocalizationList;
};
class UITextLocalizationAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<LocalizationData> UITextLocalizationList;
};
class GuideLocalizationAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<LocalizationData> GuideLocalizationList;
};
class VelkoErrorLocalizationAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<LocalizationData> VelkoErrorLocalizationList;
};
class TitleLocalizationAsset : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::vector<LocalizationData> TitleLocalizationList;
};

// Registers the text row and the six asset classes. Safe to call again.
void RegisterLocalizationRecords(platform::RecordRegistry& records);
