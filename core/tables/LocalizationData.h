#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

// A language, also the column of a text row. Korean is never offered nor chosen by default.
enum class eLanguage : int32_t { Korean = 0, English = 1, Vietnamese = 2, Thai = 3 };

inline constexpr size_t kLanguageCount = 4;

// One row of a text table: its own number and one text per language, in eLanguage order.
class LocalizationData {
 public:
  LocalizationData() = default;
  LocalizationData(int32_t index, std::vector<std::string> languages)
      : index_(index), languages_(std::move(languages)) {}
  // From one row of authored cells: the number, then one cell per language in which "^" stands for a
  // comma and a backslash followed by n for a line break. Throws TableFormatError for a bad number.
  explicit LocalizationData(std::span<const std::string> cells);

  int32_t Index() const { return index_; }
  const std::vector<std::string>& Languages() const { return languages_; }

 private:
  friend void from_json(const nlohmann::json& json, LocalizationData& row);

  int32_t index_ = 0;
  std::vector<std::string> languages_;
};

// An authored cell's text: "^" becomes a comma and backslash-n a line break.
std::string UnescapeLocalizationCell(std::string_view cell);

// The text table assets, one JSON text each: an object with one list field named after the table
// ("ErrorLocalizationList": [ {"index": 1, "languages": [korean, english, vietnamese, thai]}, ... ]).
// The texts are taken as they stand; a row needs exactly one text per language.
void from_json(const nlohmann::json& json, LocalizationData& row);

// The asset's rows under `listField`; throws TableFormatError naming the row and the field.
std::vector<LocalizationData> ReadTextTable(const nlohmann::json& asset, const char* listField);
