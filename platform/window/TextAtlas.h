#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>

#include "platform/engine/Math.h"

namespace platform::window {

// A region of the atlas in texels (x, y from the top left) with its texture coordinates.
struct AtlasRegion {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  glm::vec2 uvMin{0.0f};  // top left
  glm::vec2 uvMax{0.0f};  // bottom right
};

// One texture that holds every rendered text and a white patch for plain rectangles, so that a page of
// labels and panels draws with a single texture. Rows are packed in shelves; when it is full the owner
// clears it and renders the texts again.
class TextAtlas {
 public:
  static constexpr int kSize = 2048;

  TextAtlas() = default;
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  void Init();
  GLuint Texture() const { return texture_; }
  // Where plain colour is sampled.
  glm::vec2 WhiteUv() const { return whiteUv_; }

  // Copies RGBA pixels (top row first) in; nothing when there is no room left.
  std::optional<AtlasRegion> Insert(int width, int height, const std::uint8_t* rgba);
  // Forgets every text (the white patch stays).
  void Clear();

 private:
  static constexpr int kPadding = 1;
  static constexpr int kWhiteSize = 4;

  GLuint texture_ = 0;
  glm::vec2 whiteUv_{0.0f};
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace platform::window
