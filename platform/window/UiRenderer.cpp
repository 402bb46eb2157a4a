/*
 * Walks the object trees of the enabled root canvases and turns their graphics into quads for the
 * batch. Visit narrows the clip at each mask, draws the object's own components, then goes down to
 * its children, so later quads lie over earlier ones. Images and raw images get their texture from
 * the cache, while texts come from the text renderer as one atlas block each. Positions have y
 * upwards, so pictures stored top row first need their v coordinate flipped.
 */
#include "platform/window/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::window {
namespace {

// With a clip from 0 to 100, a mask at x 80 and 50 wide leaves 80 to 100. Rectangles that do not
// meet give a minimum above the maximum, which Empty catches.
ClipRect Intersect(const ClipRect& clip, const ui::Rect& rect) {
  return {std::max(clip.minX, rect.x), std::max(clip.minY, rect.y), std::min(clip.maxX, rect.x + rect.width),
          std::min(clip.maxY, rect.y + rect.height)};
}

bool Empty(const ClipRect& clip) {
  return clip.minX >= clip.maxX || clip.minY >= clip.maxY;
}

// Drops z and keeps the corner order, which must match that of the uvs in DrawRect: bottom left,
// top left, top right, bottom right.
std::array<glm::vec2, 4> Corners(const ui::RectTransform& rect) {
  const std::array<glm::vec3, 4> world = rect.WorldCorners();
  return {glm::vec2(world[0]), glm::vec2(world[1]), glm::vec2(world[2]), glm::vec2(world[3])};
}

}  // namespace

UiRenderer::UiRenderer(QuadBatch& batch, TextureCache& textures, TextAtlas& atlas, TextRenderer& text)
    : batch_(batch), textures_(textures), atlas_(atlas), text_(text) {}

void UiRenderer::Draw(int screenWidth, int screenHeight) {
  batch_.Begin(screenWidth, screenHeight);
  for (ui::Canvas* canvas : ui::Canvas::Enabled()) {
    // Nested canvases are skipped here, since Visit reaches them through their root; otherwise
    // they would draw twice.
    if (canvas->IsRootCanvas()) Visit(canvas->GetGameObject(), ClipRect{});
  }
  batch_.Flush();
}

// The clip is passed by value, so a mask narrows it for its own subtree and not for siblings.
void UiRenderer::Visit(GameObject& object, ClipRect clip) {
  if (!object.ActiveSelf() || object.IsDestroyRequested()) return;
  if (const auto* rect = object.GetComponent<ui::RectTransform>()) {
    const auto* mask = object.GetComponent<ui::RectMask2D>();
    if (mask != nullptr && mask->IsActiveAndEnabled()) {
      // Narrowed before the components draw, so a mask clips graphics on its own object as well.
      clip = Intersect(clip, rect->WorldRect());
      // Nothing below can show, as clips only shrink on the way down.
      if (Empty(clip)) return;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      const Component* component = object.GetComponentAt(i);
      if (component == nullptr || !component->IsActiveAndEnabled()) continue;
      if (const auto* image = dynamic_cast<const ui::Image*>(component)) {
        DrawImage(*image, clip);
      } else if (const auto* raw = dynamic_cast<const ui::RawImage*>(component)) {
        DrawRawImage(*raw, clip);
      } else if (const auto* text = dynamic_cast<const ui::Text*>(component)) {
        DrawText(*text, clip);
      }
    }
  }
  // Reached without a RectTransform too: such an object draws nothing itself, but its children
  // may.
  const Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    Visit(transform.GetChild(i)->GetGameObject(), clip);
}

void UiRenderer::DrawRect(const GameObject& object, const TextureView& view, const Color& color,
                          const ClipRect& clip) {
  const auto* rect = object.GetComponent<ui::RectTransform>();
  if (rect == nullptr || color.a <= 0.0f) return;
  if (view.id == 0) {
    // All four corners sample the atlas's white patch, so the colour alone shows and the quad can
    // share a batch with texts.
    const glm::vec2 white = atlas_.WhiteUv();
    batch_.Add(atlas_.Texture(), Corners(*rect), {white, white, white, white}, color, clip);
  } else if (view.bottomUp) {
    // The first row is the bottom, so v grows with y; in the branch below it runs the other way.
    batch_.Add(view.id, Corners(*rect), {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)},
               color, clip);
  } else {
    batch_.Add(view.id, Corners(*rect), {glm::vec2(0, 1), glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1)},
               color, clip);
  }
}

void UiRenderer::DrawImage(const ui::Image& image, const ClipRect& clip) {
  const TextureView view = textures_.View(image.Sprite());
  // A view with an id also means that the sprite is not null, which DrawSliced relies on.
  if (view.id != 0 && image.IsSliced()) {
    DrawSliced(image, view, clip);
  } else {
    DrawRect(image.GetGameObject(), view, image.GetColor(), clip);
  }
}

// Cuts the rectangle into a 3 by 3 grid. The border holds left, bottom, right and top widths in
// picture pixels; corners keep their size while edges and centre stretch.
void UiRenderer::DrawSliced(const ui::Image& image, const TextureView& view, const ClipRect& clip) {
  const Color color = image.GetColor();
  if (color.a <= 0.0f) return;
  const ui::Texture& texture = *image.Sprite();
  const ui::Rect area = image.GetRectTransform().WorldRect();
  // At least 1, as the uvs below divide by it.
  const auto pictureWidth = static_cast<float>(std::max(1, texture.Width()));
  const auto pictureHeight = static_cast<float>(std::max(1, texture.Height()));
  const glm::vec4 border = glm::clamp(image.Border(), glm::vec4(0.0f),
                                      glm::vec4(pictureWidth, pictureHeight, pictureWidth, pictureHeight));
  // Corners keep their picture size (times the object's scale) until the rectangle is too small to
  // hold two of them; then both shrink alike, so a small button stays rounded rather than overlapping.
  const float scale = image.GetTransform().LossyScale();
  float left = border.x * scale;
  float bottom = border.y * scale;
  float right = border.z * scale;
  float top = border.w * scale;
  // With 20 on each side and a width of 30, fit is 0.75: both sides become 15 and the middle
  // column has no width.
  if (left + right > area.width && left + right > 0.0f) {
    const float fit = area.width / (left + right);
    left *= fit;
    right *= fit;
  }
  if (bottom + top > area.height && bottom + top > 0.0f) {
    const float fit = area.height / (bottom + top);
    bottom *= fit;
    top *= fit;
  }
  const std::array<float, 4> xs{area.x, area.x + left, area.x + area.width - right, area.x + area.width};
  const std::array<float, 4> ys{area.y, area.y + bottom, area.y + area.height - top, area.y + area.height};
  // Taken from the unshrunk border, so a squeezed corner still shows its whole part of the
  // picture: a border of 16 in a picture 64 wide ends at u 0.25.
  const std::array<float, 4> us{0.0f, border.x / pictureWidth, 1.0f - border.z / pictureWidth, 1.0f};
  // Heights from the picture's bottom; an uploaded picture's first row is its top.
  std::array<float, 4> vs{0.0f, border.y / pictureHeight, 1.0f - border.w / pictureHeight, 1.0f};
  if (!view.bottomUp) {
    for (float& v : vs) v = 1.0f - v;
  }
  for (std::size_t row = 0; row < 3; ++row) {
    // Skips rows without height, such as those of a zero border or a squeezed middle.
    if (ys[row + 1] <= ys[row]) continue;
    for (std::size_t column = 0; column < 3; ++column) {
      if (xs[column + 1] <= xs[column]) continue;
      batch_.Add(view.id,
                 {glm::vec2(xs[column], ys[row]), glm::vec2(xs[column], ys[row + 1]),
                  glm::vec2(xs[column + 1], ys[row + 1]), glm::vec2(xs[column + 1], ys[row])},
                 {glm::vec2(us[column], vs[row]), glm::vec2(us[column], vs[row + 1]),
                  glm::vec2(us[column + 1], vs[row + 1]), glm::vec2(us[column + 1], vs[row])},
                 color, clip);
    }
  }
}

void UiRenderer::DrawRawImage(const ui::RawImage& image, const ClipRect& clip) {
  DrawRect(image.GetGameObject(), textures_.View(image.GetTexture()), image.GetColor(), clip);
}

void UiRenderer::DrawText(const ui::Text& text, const ClipRect& clip) {
  const Color color = text.GetColor();
  if (text.GetText().empty() || color.a <= 0.0f) return;
  const ui::RectTransform& rect = text.GetRectTransform();
  const ui::Rect area = rect.WorldRect();
  const float scale = text.GetTransform().LossyScale();
  // Glyphs are rendered at their final size rather than stretched: font size 14 at scale 1.5 asks
  // for 21 pixels.
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * scale));
  const glm::vec2 anchor = ui::AnchorFraction(text.Alignment());
  // Fractions 0, 0.5 and 1 become columns 0, 1 and 2.
  const int column = static_cast<int>(std::lround(anchor.x * 2.0f));
  // At least 1, because 0 would turn wrapping off.
  const int wrapWidth = std::max(1, static_cast<int>(std::floor(area.width)));
  const RenderedText* rendered = text_.Render(text.GetFont(), pixelSize, wrapWidth, column, text.GetText());
  // No face, a blank text or one too large for the atlas: there is nothing to draw.
  if (rendered == nullptr || rendered->region.width == 0) return;

  const auto width = static_cast<float>(rendered->width);
  const auto height = static_cast<float>(rendered->height);
  // Whole pixels, so that glyphs are sampled texel for texel.
  const float left = std::round(area.x + (area.width - width) * anchor.x);
  // The vertical fraction counts from the top. For an area from y 10 to 50, a block 20 high and a
  // fraction of 0.5, top is 40 and bottom 20, which centres it.
  const float top = std::round(area.y + area.height - (area.height - height) * anchor.y);
  const float bottom = top - height;
  const AtlasRegion& region = rendered->region;
  // The block is stored top row first, so uvMin belongs to the top left corner and uvMax to the
  // bottom right.
  batch_.Add(atlas_.Texture(),
             {glm::vec2(left, bottom), glm::vec2(left, top), glm::vec2(left + width, top),
              glm::vec2(left + width, bottom)},
             {glm::vec2(region.uvMin.x, region.uvMax.y), region.uvMin,
              glm::vec2(region.uvMax.x, region.uvMin.y), region.uvMax},
             color, clip);
}

}  // namespace platform::window
