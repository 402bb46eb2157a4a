#pragma once

#include <cstdint>
#include <string>

class SystemString {
 public:
  SystemString() = delete;

  // The English ordinal: "1st", "2nd", "3rd", "4th", "11th", "21st", ...; 0 and negative numbers as
  // their plain decimal text.
  static std::string GetOrdinal(int32_t num);
};
