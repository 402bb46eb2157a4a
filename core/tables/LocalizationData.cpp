#include "core/tables/LocalizationData.h"

#include <nlohmann/json.hpp>

#include "core/tables/JsonFields.h"
#include "core/tables/TableCells.h"

LocalizationData::LocalizationData(std::span<const std::string> cells) {
  const TableCells row(cells);
  index_ = row.Int32(0);
  for (size_t k = 1; k < row.Count(); ++k) languages_.push_back(UnescapeLocalizationCell(row.Text(k)));
}

std::string UnescapeLocalizationCell(std::string_view cell) {
  std::string text;
  text.reserve(cell.size());
  for (size_t k = 0; k < cell.size(); ++k) {
    if (cell[k] == '^') {
      text += ',';
    } else if (cell[k] == '\\' && k + 1 < cell.size() && cell[k + 1] == 'n') {
      text += '\n';
      ++k;
    } else {
      text += cell[k];
    }
  }
  return text;
}

void from_json(const nlohmann::json& json, LocalizationData& row) {
  table_json::Read(json, "index", row.index_);
  table_json::Read(json, "languages", row.languages_);
  if (row.languages_.size() != kLanguageCount) {
    throw TableFormatError("field \"languages\": expected " + std::to_string(kLanguageCount) +
                           " texts (Korean, English, Vietnamese, Thai), found " +
                           std::to_string(row.languages_.size()));
  }
}

std::vector<LocalizationData> ReadTextTable(const nlohmann::json& asset, const char* listField) {
  return table_json::ReadRows<LocalizationData>(asset, listField);
}
