#pragma once

#include <string>
#include <string_view>

namespace platform {

// The MD5 digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view utf8);

}  // namespace platform
