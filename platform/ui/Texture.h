#pragma once

#include <string>
#include <utility>

#include "platform/engine/Asset.h"

namespace platform::ui {

// A picture that images show: loaded from content or rendered into (a render texture derives from it).
// The UI model needs only its size; pixels belong to whoever draws.
class Texture : public Asset {
 public:
  Texture(std::string name, int width, int height) : Asset(std::move(name)), width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_;
  int height_;
};

// A typeface that texts are drawn with.
class Font : public Asset {
 public:
  explicit Font(std::string name) : Asset(std::move(name)) {}
};

}  // namespace platform::ui
