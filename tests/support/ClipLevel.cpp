/*
 * Reads an encoded clip's leading tags to choose a decoder, then reduces the samples to a rate and
 * a peak. MeasureClip sends RIFF/WAVE bytes to the chunk walk in MeasureWav and OggS bytes to
 * stb_vorbis. Anything else, or a failed decode, gives the default ClipLevel.
 */
#include "tests/support/ClipLevel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Last: its short macro names would reach into the headers above.
#include <stb_vorbis.h>

namespace {

// Does no bounds check: the caller must know that four bytes exist at `at`.
std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8) |
         (std::uint32_t{bytes[at + 2]} << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

std::uint16_t U16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

bool Tag(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// Widening to int lets -32768 be negated, so that sample gives exactly 1.0, and 16384 gives 0.5.
float Peak(const std::int16_t* samples, std::size_t count) {
  int peak = 0;
  for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return static_cast<float>(peak) / 32768.0f;
}

ClipLevel MeasureWav(const std::vector<std::uint8_t>& file) {
  ClipLevel level;
  std::uint16_t format = 0;
  std::uint16_t bits = 0;
  std::uint32_t rate = 0;
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const std::uint32_t size = U32(file, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap.
    if (size > file.size() - body) return {};
    if (Tag(file, at, "fmt ") && size >= 16) {
      format = U16(file, body);
      rate = U32(file, body + 4);
      bits = U16(file, body + 14);
    } else if (Tag(file, at, "data")) {
      // A data chunk met before any "fmt " chunk still has format 0 and is refused here.
      if (format != 1 || bits != 16) return {};
      std::vector<std::int16_t> samples(size / 2);
      std::memcpy(samples.data(), file.data() + body, samples.size() * 2);  // little-endian hosts
      level.sampleRate = static_cast<int>(rate);
      level.peak = Peak(samples.data(), samples.size());
      return level;
    }
    // Chunks are padded to even length: a size of 5 moves on by 6.
    at = body + size + (size & 1u);
  }
  return {};
}

ClipLevel MeasureOgg(const std::vector<std::uint8_t>& file) {
  int channels = 0;
  int rate = 0;
  short* samples = nullptr;
  const int frames =
      stb_vorbis_decode_memory(file.data(), static_cast<int>(file.size()), &channels, &rate, &samples);
  if (frames <= 0 || samples == nullptr) return {};
  // The decoder counts frames per channel, so the interleaved buffer holds frames times channels
  // samples.
  ClipLevel level{rate, Peak(samples, static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels))};
  std::free(samples);
  return level;
}

}  // namespace

ClipLevel MeasureClip(const std::vector<std::uint8_t>& encoded) {
  if (Tag(encoded, 0, "RIFF") && Tag(encoded, 8, "WAVE")) return MeasureWav(encoded);
  if (Tag(encoded, 0, "OggS")) return MeasureOgg(encoded);
  return {};
}
