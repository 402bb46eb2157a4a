// Audio clips: RIFF WAV read by hand (only the header matters: the clip's length), OGG Vorbis through
// stb_vorbis, which also measures it.

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/content/Media.h"

namespace platform {
namespace {

// The caller must make sure that four bytes exist at the offset. Each byte is widened before its
// shift, because a top byte of 0x80 or more shifted by 24 would not fit a signed int. Bytes 44 AC
// 00 00 give 0xAC44, which is 44100.
std::uint32_t ReadU32LE(const Bytes& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8) |
         (std::uint32_t{bytes[at + 2]} << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

std::uint16_t ReadU16LE(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The length is tested first, so a tag cut off by the end of the file counts as a mismatch and is
// not read.
bool HasTag(const Bytes& bytes, std::size_t at, const char* tag) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// Walks the chunks from offset 12, just after the WAVE tag that DecodeSound has matched, and
// returns at the first data chunk. Chunks with other tags are stepped over.
Loaded<DecodedSound> DecodeWav(Bytes file) {
  using Result = Loaded<DecodedSound>;
  std::uint16_t format = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t byteRate = 0;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= file.size()) {
    const std::uint32_t size = ReadU32LE(file, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap.
    if (size > file.size() - body) return Result::Error("WAV chunk runs past the end of the file");
    if (HasTag(file, at, "fmt ")) {
      if (size < 16) return Result::Error("WAV format chunk is too short");
      format = ReadU16LE(file, body);
      channels = ReadU16LE(file, body + 2);
      sampleRate = ReadU32LE(file, body + 4);
      byteRate = ReadU32LE(file, body + 8);
      haveFormat = true;
    } else if (HasTag(file, at, "data")) {
      if (!haveFormat) return Result::Error("WAV data comes before its format");
      // 1 PCM, 3 IEEE float, 0xFFFE extensible.
      if (format != 1 && format != 3 && format != 0xFFFE) return Result::Error("WAV is not PCM or float");
      if (channels == 0 || sampleRate == 0 || byteRate == 0)
        return Result::Error("WAV format has zero rates");
      DecodedSound sound;
      sound.channels = channels;
      sound.sampleRate =
          static_cast<int>(std::min<std::uint32_t>(sampleRate, std::numeric_limits<int>::max()));
      // With 88200 bytes of data at 176400 bytes per second the clip lasts 0.5 seconds.
      sound.lengthSeconds = static_cast<float>(static_cast<double>(size) / byteRate);
      sound.encoded = std::move(file);
      return Result::Ok(std::move(sound));
    }
    // Chunks are padded to an even length and size leaves the pad byte out: a chunk of 5 bytes
    // moves on by 8 + 5 + 1 = 14.
    at = body + size + (size & 1u);
  }
  return Result::Error("WAV has no data chunk");
}

Loaded<DecodedSound> DecodeOgg(Bytes file) {
  using Result = Loaded<DecodedSound>;
  // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
  if (file.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return Result::Error("OGG too large");
  int error = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(file.data(), static_cast<int>(file.size()), &error, nullptr);
  if (vorbis == nullptr) return Result::Error("unreadable OGG Vorbis (error " + std::to_string(error) + ")");
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  const unsigned int samples = stb_vorbis_stream_length_in_samples(vorbis);
  // The decoder reads straight from the file's buffer, so it is closed before that buffer is moved
  // into the result.
  stb_vorbis_close(vorbis);
  if (info.sample_rate == 0 || info.channels <= 0) return Result::Error("OGG Vorbis has no sample rate");
  DecodedSound sound;
  sound.channels = info.channels;
  sound.sampleRate =
      static_cast<int>(std::min<unsigned int>(info.sample_rate, std::numeric_limits<int>::max()));
  // Samples are counted per channel, so the channel count stays out of this: 96000 samples at
  // 48000 Hz are 2 seconds.
  sound.lengthSeconds = static_cast<float>(static_cast<double>(samples) / info.sample_rate);
  sound.encoded = std::move(file);
  return Result::Ok(std::move(sound));
}

}  // namespace

Loaded<DecodedSound> DecodeSound(Bytes file) {
  if (HasTag(file, 0, "RIFF") && HasTag(file, 8, "WAVE")) return DecodeWav(std::move(file));
  if (HasTag(file, 0, "OggS")) return DecodeOgg(std::move(file));
  return Loaded<DecodedSound>::Error("not an OGG or WAV file");
}

}  // namespace platform
