#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// A table row or cell that does not have the expected shape. The message names the place.
class TableFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Readers for one row of text cells, as the authored tables hold them. Each throws TableFormatError
// naming the cell (from 1) when it is missing or does not parse.
class TableCells {
 public:
  explicit TableCells(std::span<const std::string> cells) : cells_(cells) {}

  size_t Count() const { return cells_.size(); }
  const std::string& Text(size_t position) const;
  int32_t Int32(size_t position) const;
  int64_t Int64(size_t position) const;
  float Float(size_t position) const;
  glm::vec4 HtmlColor(size_t position) const;  // "#RRGGBB", "#RRGGBBAA", a colour name, ...

  [[noreturn]] void Fail(size_t position, std::string_view expected) const;

 private:
  std::span<const std::string> cells_;
};
