/*
 * Converts named fields of a JSON row into C++ values, or throws a TableFormatError. A Read
 * overload fetches its value through Field, checks the JSON type and range, and reports a mismatch
 * through Fail; ReadRows and LoadAssetWith then put the row and the asset in front of that
 * message. Single values are written after the checks pass, but a list reader empties its target
 * first and can leave it partly filled when it throws.
 */
#include "core/tables/JsonFields.h"

#include <cmath>
#include <limits>
#include <utility>

namespace table_json {
namespace {

// Gives messages such as: field "index": expected a 32-bit integer.
[[noreturn]] void Fail(const char* name, const char* expected) {
  throw TableFormatError(std::string("field \"") + name + "\": expected " + expected);
}

template <typename Int>
bool FitsInteger(const nlohmann::json& value, Int& out) {
  // Tested first because is_number_integer is also true for unsigned values, and reading a very
  // large one as int64_t would wrap.
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    // Compares by value without wrapping: 3000000000 is refused for int32_t instead of turning
    // into -1294967296.
    if (!std::in_range<Int>(number)) return false;
    out = static_cast<Int>(number);
    return true;
  }
  if (value.is_number_integer()) {
    const int64_t number = value.get<int64_t>();
    if (!std::in_range<Int>(number)) return false;
    out = static_cast<Int>(number);
    return true;
  }
  // Numbers written with a fraction or exponent end here, even 5.0, as do texts, booleans and
  // null.
  return false;
}

}  // namespace

// The reference points into `row` and lives no longer than it. A row that is not an object has no
// fields, so it too reports "missing".
const nlohmann::json& Field(const nlohmann::json& row, const char* name) {
  const auto found = row.find(name);
  if (found == row.end()) throw TableFormatError(std::string("field \"") + name + "\": missing");
  return *found;
}

void Read(const nlohmann::json& row, const char* name, int32_t& value) {
  if (!FitsInteger(Field(row, name), value)) Fail(name, "a 32-bit integer");
}

void Read(const nlohmann::json& row, const char* name, int64_t& value) {
  if (!FitsInteger(Field(row, name), value)) Fail(name, "a 64-bit integer");
}

void Read(const nlohmann::json& row, const char* name, float& value) {
  const nlohmann::json& field = Field(row, name);
  if (!field.is_number()) Fail(name, "a number");
  const double number = field.get<double>();
  // Checked as a double before narrowing, since casting an out-of-range value such as 1e39 to
  // float is undefined.
  if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    Fail(name, "a number in the range of a 32-bit float");
  }
  value = static_cast<float>(number);
}

void Read(const nlohmann::json& row, const char* name, std::string& value) {
  const nlohmann::json& field = Field(row, name);
  if (!field.is_string()) Fail(name, "a text");
  value = field.get<std::string>();
}

void Read(const nlohmann::json& row, const char* name, std::vector<int32_t>& values) {
  const nlohmann::json& field = Field(row, name);
  if (!field.is_array()) Fail(name, "a list of 32-bit integers");
  values.clear();
  values.reserve(field.size());
  for (const nlohmann::json& element : field) {
    int32_t number = 0;
    // For [1, "x"] this throws with `values` already holding 1.
    if (!FitsInteger(element, number)) Fail(name, "a list of 32-bit integers");
    values.push_back(number);
  }
}

void Read(const nlohmann::json& row, const char* name, std::vector<std::string>& values) {
  const nlohmann::json& field = Field(row, name);
  if (!field.is_array()) Fail(name, "a list of texts");
  values.clear();
  values.reserve(field.size());
  for (const nlohmann::json& element : field) {
    if (!element.is_string()) Fail(name, "a list of texts");
    values.push_back(element.get<std::string>());
  }
}

}  // namespace table_json
