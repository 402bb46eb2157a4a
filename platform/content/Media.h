#pragma once

#include <cstddef>

#include "platform/content/Archive.h"
#include "platform/content/Bindings.h"
#include "platform/content/Loaded.h"
#include "platform/engine/Status.h"

namespace platform {

// Decoders for the binary asset kinds. Each checks its input before trusting a length or an offset in
// it, and refuses sizes beyond what content needs.
inline constexpr int kMaxTextureSide = 4096;
// The largest decoded picture (width x height x 4 bytes): a 2048 x 2048 picture, far above any content's.
inline constexpr std::size_t kMaxDecodedImageBytes = std::size_t{16} << 20;

Loaded<DecodedImage> DecodePng(const Bytes& file);
// A TrueType or OpenType font (or collection) whose table directory lies inside the file.
Status CheckFont(const Bytes& file);
// OGG Vorbis or RIFF WAV (PCM or float).
Loaded<DecodedSound> DecodeSound(Bytes file);
// glTF 2.0 binary (.glb): the node hierarchy of the default scene with the triangles of its nodes and
// the rotation animations; without nodes, the first mesh. Nothing outside the file is read.
Loaded<DecodedMesh> DecodeGlb(const Bytes& file);

}  // namespace platform
