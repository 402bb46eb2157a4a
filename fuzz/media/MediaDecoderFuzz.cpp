// The picture and sound decoders and the font check on untrusted files: the first byte picks which. A decoded
// result must be as large as it says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/content/Media.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  platform::Bytes file(data + 1, data + size);
  if (data[0] % 3 == 2) {
    (void)platform::CheckFont(file);
  } else if (data[0] % 3 == 0) {
    auto image = platform::DecodePng(file);
    if (image &&
        image->rgba.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
      std::abort();
  } else {
    (void)platform::DecodeSound(std::move(file));
  }
  return 0;
}
