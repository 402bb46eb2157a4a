// PNG pictures (stb_image) and the sanity check of font files.

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/content/Media.h"

namespace platform {
namespace {

// Most significant byte first: 00 00 01 2C gives 300. Neither this nor ReadU16BE checks the range,
// so callers must first prove that the bytes exist.
std::uint32_t ReadU32BE(const Bytes& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

std::uint16_t ReadU16BE(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

// Checks the directory of the font that starts at `at`: a 12-byte header, then one 16-byte record
// per table. The contents of the tables are not read.
Status CheckTableDirectory(const Bytes& file, std::size_t at) {
  // The order matters: the sizes are unsigned, so with `at` beyond the end the subtraction would
  // wrap to a huge number and pass.
  if (at > file.size() || file.size() - at < 12) return Status::Error("font file is truncated");
  const std::uint32_t version = ReadU32BE(file, at);
  const bool known =
      version == 0x00010000u || version == 0x4F54544Fu /* OTTO */ || version == 0x74727565u /* true */;
  if (!known) return Status::Error("not a TrueType or OpenType font");
  const std::size_t tables = ReadU16BE(file, at + 4);
  if (tables == 0) return Status::Error("font has no tables");
  // Must precede the loop, which reads whole records. A 60-byte file with `at` 0 has room for 48 /
  // 16 = 3 records, so a count of 4 is refused.
  if ((file.size() - at - 12) / 16 < tables) return Status::Error("font table directory is truncated");
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = at + 12 + i * 16;
    // Offsets count from the start of the file, also for a font inside a collection, so `at` is
    // not added. In 64 bits the sum of two 32-bit values cannot wrap.
    const std::uint64_t offset = ReadU32BE(file, record + 8);
    const std::uint64_t length = ReadU32BE(file, record + 12);
    if (offset + length > file.size()) return Status::Error("font table lies outside the file");
  }
  return Status::Ok();
}

// Walks the chunks after the signature up to IEND: each must lie inside the file, and the first must be
// a whole IHDR, whose sides it returns. The decoder then never sizes a buffer from a length it has not
// seen fit inside the file.
Status WalkPngChunks(const Bytes& file, std::uint32_t& width, std::uint32_t& height) {
  constexpr std::size_t kChunkFrame = 12;  // length, type, CRC
  std::size_t at = 8;
  bool first = true;
  while (at < file.size()) {
    if (file.size() - at < kChunkFrame) return Status::Error("PNG chunk is truncated");
    const std::uint32_t length = ReadU32BE(file, at);
    // The check above leaves at least 12 bytes, so this cannot go below zero. With 25 bytes left a
    // length of 13 fits and 14 is refused.
    if (length > file.size() - at - kChunkFrame) return Status::Error("PNG chunk is longer than the file");
    const std::uint8_t* type = file.data() + at + 4;
    if (first) {
      // The length of 13 guarantees that the eight bytes of width and height, which follow the
      // length and type, lie inside the file.
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
        return Status::Error("PNG does not start with IHDR");
      width = ReadU32BE(file, at + 8);
      height = ReadU32BE(file, at + 12);
      first = false;
    }
    if (std::memcmp(type, "IEND", 4) == 0) return Status::Ok();
    at += kChunkFrame + length;
  }
  // A file that ends exactly after a chunk passes without IEND; one with nothing after the
  // signature fails.
  return first ? Status::Error("PNG has no chunks") : Status::Ok();
}

}  // namespace

Loaded<DecodedImage> DecodePng(const Bytes& file) {
  using Result = Loaded<DecodedImage>;
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0) {
    return Result::Error("not a PNG file");
  }
  // stb_image takes the length as an int; this bound keeps the cast below exact.
  if (file.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return Result::Error("PNG too large");
  std::uint32_t declaredWidth = 0;
  std::uint32_t declaredHeight = 0;
  if (Status walk = WalkPngChunks(file, declaredWidth, declaredHeight); !walk) return Result::Error(walk);
  // Limits the area before any pixel is decoded: 4096 x 1024 is exactly 16 MiB and passes, while
  // 4096 x 4096 would need 64 MiB and fails although each side is allowed.
  if (std::uint64_t{declaredWidth} * declaredHeight * 4 > kMaxDecodedImageBytes) {
    return Result::Error("PNG of " + std::to_string(declaredWidth) + "x" + std::to_string(declaredHeight) +
                         " pixels decodes beyond " + std::to_string(kMaxDecodedImageBytes >> 20) + " MiB");
  }
  const int length = static_cast<int>(file.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_memory(file.data(), length, &width, &height, &channels) == 0) {
    return Result::Error(std::string("unreadable PNG: ") + stbi_failure_reason());
  }
  if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
    return Result::Error("PNG of " + std::to_string(width) + "x" + std::to_string(height) +
                         " pixels is outside 1.." + std::to_string(kMaxTextureSide) + " on a side");
  }
  // The last argument asks for four channels whatever the file holds, which the size computed
  // below relies on; `channels` still reports the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(file.data(), length, &width, &height, &channels, 4);
  if (pixels == nullptr) return Result::Error(std::string("unreadable PNG: ") + stbi_failure_reason());
  DecodedImage image;
  image.width = width;
  image.height = height;
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  image.rgba.assign(pixels, pixels + size);
  stbi_image_free(pixels);
  return Result::Ok(std::move(image));
}

Status CheckFont(const Bytes& file) {
  if (file.size() >= 12 && ReadU32BE(file, 0) == 0x74746366u /* ttcf */) {
    const std::size_t fonts = ReadU32BE(file, 8);
    // After the 12-byte header each font has a 4-byte offset: a 20-byte file has room for two, so
    // a count of 3 is refused.
    if (fonts == 0 || (file.size() - 12) / 4 < fonts) return Status::Error("font collection is truncated");
    for (std::size_t i = 0; i < fonts; ++i) {
      Status status = CheckTableDirectory(file, ReadU32BE(file, 12 + i * 4));
      if (!status) return status;
    }
    return Status::Ok();
  }
  return CheckTableDirectory(file, 0);
}

}  // namespace platform
