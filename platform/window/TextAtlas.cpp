/*
 * Packs pictures into one square texture, shelf by shelf, and hands back where each landed. Init
 * needs a current GL context and comes before Insert and Clear. Clear rewinds the shelf position
 * that Insert advances, so regions handed out earlier may be overwritten and their holder must
 * drop them.
 */
#include "platform/window/TextAtlas.h"

#include <array>
#include <vector>

namespace platform::window {

TextAtlas::~TextAtlas() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void TextAtlas::Init() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Transparent white, so that the filtered edges of glyphs keep the text's colour.
  const std::vector<std::uint8_t> clear(static_cast<std::size_t>(kSize) * kSize * 4, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Clear();
}

void TextAtlas::Clear() {
  std::array<std::uint8_t, std::size_t{kWhiteSize} * kWhiteSize * 4> white{};
  white.fill(255);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteSize, kWhiteSize, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  // The middle of the patch, 2 texels in, gives 2 / 2048 (about 0.00098); linear filtering there
  // blends white texels only.
  const float centre = static_cast<float>(kWhiteSize) * 0.5f / static_cast<float>(kSize);
  whiteUv_ = {centre, centre};
  shelfX_ = kWhiteSize + kPadding;
  shelfY_ = 0;
  shelfHeight_ = kWhiteSize;
}

std::optional<AtlasRegion> TextAtlas::Insert(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || width > kSize || height > kSize) return std::nullopt;
  // With shelfX_ at 2040 a 20-wide picture would end at 2060, past 2048, so it opens a new shelf
  // below the tallest picture of this one.
  if (shelfX_ + width > kSize) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // A picture too tall for the rest is refused without using up space, so a lower one may still
  // fit.
  if (shelfY_ + height > kSize) return std::nullopt;
  AtlasRegion region{shelfX_, shelfY_, width, height, {}, {}};
  shelfX_ += width + kPadding;
  if (height > shelfHeight_) shelfHeight_ = height;

  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const auto size = static_cast<float>(kSize);
  region.uvMin = {static_cast<float>(region.x) / size, static_cast<float>(region.y) / size};
  region.uvMax = {static_cast<float>(region.x + width) / size, static_cast<float>(region.y + height) / size};
  return region;
}

}  // namespace platform::window
