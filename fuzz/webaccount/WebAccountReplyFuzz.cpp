// Replies of the web account service: the first byte picks the call, the rest is the reply body.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "online/signin/VelkoRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0:
      (void)ReadVelkoRegister(text);
      break;
    case 1:
      (void)ReadVelkoLogin(text);
      break;
    default:
      (void)ReadVelkoUserInfo(text);
      break;
  }
  return 0;
}
