#include "platform/text/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace platform {

std::string Md5Hex(std::string_view utf8) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(utf8.data(), utf8.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
    // Only a crypto library without MD5 (a FIPS-only build) gets here; nothing sensible can follow.
    throw std::runtime_error("MD5 is not available");
  }
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * std::size_t{length});
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0x0F]);
  }
  return out;
}

}  // namespace platform
