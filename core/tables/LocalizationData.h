#pragma once

#include <cstdint>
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
  LocalizationData(int32_t index_, std::vector<std::string> languages_)
      : index(index_), languages(std::move(languages_)) {}
  // From one row of authored cells: the number, then one cell per language in which "^" stands for a
  // comma and a backslash followed by n for a line break. Throws TableFormatError for a bad number.
  explicit LocalizationData(std::span<const std::string> cells);

  int32_t Index() const { return index; }
  const std::vector<std::string>& Languages() const { return languages; }

  int32_t index = 0;
  std::vector<std::string> languages;
};

// An authored cell's text: "^" becomes a comma and backslash-n a line break.
std::string UnescapeLocalizationCell(std::string_view cell);
