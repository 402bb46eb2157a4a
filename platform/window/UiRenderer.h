#pragma once

#include "platform/window/QuadBatch.h"
#include "platform/window/TextAtlas.h"
#include "platform/window/TextRenderer.h"
#include "platform/window/TextureCache.h"

namespace platform {
class GameObject;
}

namespace platform::ui {
class Image;
class RawImage;
class Text;
}  // namespace platform::ui

namespace platform::window {

// Draws every enabled screen canvas, lowest sorting order first, each tree in drawing order (parents
// below children, earlier siblings below later ones): images, raw images (render textures too) and
// texts, clipped by RectMask2D. Images with a border draw as nine slices. Plain rectangles and texts share
// the text atlas, so a page of them is a handful of draw calls.
class UiRenderer {
 public:
  UiRenderer(QuadBatch& batch, TextureCache& textures, TextAtlas& atlas, TextRenderer& text);

  void Draw(int screenWidth, int screenHeight);

 private:
  void Visit(GameObject& object, ClipRect clip);
  void DrawImage(const ui::Image& image, const ClipRect& clip);
  void DrawSliced(const ui::Image& image, const TextureView& view, const ClipRect& clip);
  void DrawRawImage(const ui::RawImage& image, const ClipRect& clip);
  void DrawText(const ui::Text& text, const ClipRect& clip);
  void DrawRect(const GameObject& object, const TextureView& view, const Color& color, const ClipRect& clip);

  QuadBatch& batch_;
  TextureCache& textures_;
  TextAtlas& atlas_;
  TextRenderer& text_;
};

}  // namespace platform::window
