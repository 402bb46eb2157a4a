#pragma once

#include <string>

namespace protogen {

// The C++ spelling of a table type ("List<short>" -> "std::vector<int16_t>"); throws on an unknown name.
std::string CppType(const std::string& tableType);

// Primitives travel by value, everything else by const reference.
bool IsPassedByValue(const std::string& tableType);

}  // namespace protogen
