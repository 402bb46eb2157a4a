/*
 * Builds a text row from authored cells: cell 0 is the number, and the cells after it are
 * unescaped and appended in column order.
 */
#include "core/tables/LocalizationData.h"

#include "core/tables/TableCells.h"

LocalizationData::LocalizationData(std::span<const std::string> cells) {
  const TableCells row(cells);
  index = row.Int32(0);
  // The number of languages is not checked; three cells give two texts.
  for (size_t k = 1; k < row.Count(); ++k) languages.push_back(UnescapeLocalizationCell(row.Text(k)));
}

std::string UnescapeLocalizationCell(std::string_view cell) {
  std::string text;
  text.reserve(cell.size());
  for (size_t k = 0; k < cell.size(); ++k) {
    if (cell[k] == '^') {
      text += ',';
    } else if (cell[k] == '\\' && k + 1 < cell.size() && cell[k + 1] == 'n') {
      // Two characters become one, so the n is skipped; a backslash before another character, or
      // at the end, stays.
      text += '\n';
      ++k;
    } else {
      text += cell[k];
    }
  }
  return text;
}
