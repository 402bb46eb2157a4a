/*
 * Translates the type names of the message table into C++ spellings. CppType tries primitives
 * first, then records, then the generics List, Dictionary and Pair, whose arguments it translates
 * by calling itself, so types nest to any depth. A name that fits none of these ends in an
 * exception, which also makes CppType the validity check for a type.
 */
#include "tools/protogen/TypeMap.h"

#include <map>
#include <stdexcept>

namespace protogen {
namespace {

const std::map<std::string, std::string>& Primitives() {
  static const std::map<std::string, std::string> primitives = {
      {"bool", "bool"},    {"sbyte", "int8_t"}, {"short", "int16_t"}, {"int", "int32_t"},
      {"long", "int64_t"}, {"float", "float"},  {"double", "double"}, {"text", "std::string"},
  };
  return primitives;
}

// The records that the marshaler reads and writes; anything else in the table is a typing error.
bool IsRecord(const std::string& name) {
  // CppType emits these names unchanged behind "::", so an entry must be spelled exactly like the
  // global C++ type.
  static const char* const records[] = {
      "User",
      "Betting",
      "StadiumState",
      "Stadium",
      "Entrant",
      "WinningProb",
      "Reward",
      "Mail",
      "Replay",
      "Frame",
      "Horse",
      "Record",
      "PayoutRatio",
      "RepalyBettingData",
      "PayOut",
      "FriendInfomation",
      "FriendDetail",
      "WinAccountMap",
      "ShowAccountMap",
      "QuinellaAccountMap",
      "ExactaAccountMap",
  };
  for (const char* record : records) {
    if (name == record) return true;
  }
  return false;
}

// Splits "K,V" at the comma that is not inside angle brackets.
std::pair<std::string, std::string> SplitPair(const std::string& inner) {
  // Depth counts open brackets: in "Pair<int,short>,text" the first comma sits at depth 1 and is
  // passed over, and the split falls at the second.
  int depth = 0;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == '<') ++depth;
    if (inner[i] == '>') --depth;
    if (inner[i] == ',' && depth == 0) return {inner.substr(0, i), inner.substr(i + 1)};
  }
  throw std::runtime_error("expected two type arguments in '" + inner + "'");
}

bool Unwrap(const std::string& type, const std::string& generic, std::string& inner) {
  const std::string open = generic + "<";
  if (type.rfind(open, 0) != 0 || type.back() != '>') return false;
  // For "List<short>" this drops the five characters of "List<" and the closing bracket, leaving
  // "short".
  inner = type.substr(open.size(), type.size() - open.size() - 1);
  return true;
}

}  // namespace

std::string CppType(const std::string& tableType) {
  if (auto it = Primitives().find(tableType); it != Primitives().end()) return it->second;
  if (IsRecord(tableType)) return "::" + tableType;
  std::string inner;
  if (Unwrap(tableType, "List", inner)) return "std::vector<" + CppType(inner) + ">";
  if (Unwrap(tableType, "Dictionary", inner)) {
    auto [key, value] = SplitPair(inner);
    return "::platform::OrderedMap<" + CppType(key) + ", " + CppType(value) + ">";
  }
  if (Unwrap(tableType, "Pair", inner)) {
    auto [first, second] = SplitPair(inner);
    return "::Pair<" + CppType(first) + ", " + CppType(second) + ">";
  }
  throw std::runtime_error("unknown type '" + tableType + "'");
}

// Text counts among the primitives but maps to std::string, so it is excepted here to avoid a
// copy. An unknown type gives false rather than an exception.
bool IsPassedByValue(const std::string& tableType) {
  return tableType != "text" && Primitives().count(tableType) != 0;
}

}  // namespace protogen
