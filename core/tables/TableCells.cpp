/*
 * Reads single cells of a text row and turns them into typed values. The typed readers fetch the
 * cell through Text, which rejects a missing position, then parse it and hand a bad value to Fail.
 * The object holds only a span, so the caller's cells must outlive it and any reference that Text
 * returns.
 */
#include "core/tables/TableCells.h"

#include <cmath>

#include "platform/text/HtmlColor.h"
#include "platform/text/NumberParse.h"

const std::string& TableCells::Text(size_t position) const {
  if (position >= cells_.size()) {
    // Positions count from 0 but messages from 1: position 4 in a row of four cells gives "cell 5:
    // missing".
    throw TableFormatError("cell " + std::to_string(position + 1) + ": missing");
  }
  return cells_[position];
}

int32_t TableCells::Int32(size_t position) const {
  const std::optional<int32_t> value = platform::ParseInt32(Text(position));
  // Fail never returns, so the value is present when it is read below.
  if (!value) Fail(position, "a 32-bit integer");
  return *value;
}

int64_t TableCells::Int64(size_t position) const {
  const std::optional<int64_t> value = platform::ParseInt64(Text(position));
  if (!value) Fail(position, "a 64-bit integer");
  return *value;
}

float TableCells::Float(size_t position) const {
  const std::optional<float> value = platform::ParseFloat(Text(position));
  // The finite check also refuses a NaN or an infinity that the parser might accept.
  if (!value || !std::isfinite(*value)) Fail(position, "a finite number");
  return *value;
}

glm::vec4 TableCells::HtmlColor(size_t position) const {
  const std::optional<platform::Rgba> color = platform::ParseHtmlColor(Text(position));
  if (!color) Fail(position, "an HTML colour");
  return {color->r, color->g, color->b, color->a};
}

void TableCells::Fail(size_t position, std::string_view expected) const {
  // Checks the range itself, so it can report a position outside the row, with empty text, instead
  // of reading past the end.
  const std::string_view cell = position < cells_.size() ? std::string_view(cells_[position]) : "";
  throw TableFormatError("cell " + std::to_string(position + 1) + " \"" + std::string(cell) +
                         "\": expected " + std::string(expected));
}
