#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Texture.h"

namespace platform {
class TypeRegistry;
}

namespace platform::ui {

class RectTransform;

// Something drawn in its object's rectangle. It is drawn while the component is enabled and the object
// active; with raycastTarget it also catches the pointer, so that what lies beneath gets nothing.
class Graphic : public Component {
 public:
  platform::Color GetColor() const { return color_; }
  void SetColor(const platform::Color& color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  RectTransform& GetRectTransform() const;

  static void Register(TypeRegistry& registry);

 protected:
  Graphic() = default;
  void Awake() override;

 private:
  platform::Color color_ = kColorWhite;
  bool raycastTarget_ = true;
};

// A picture (or a plain coloured rectangle without one). A border (left, bottom, right, top, in the
// picture's pixels) slices it in nine: the corners keep their size, the edges stretch along one axis
// and the middle along both, so one rounded panel or button picture fits any rectangle.
class Image final : public Graphic {
 public:
  Image() = default;

  const std::shared_ptr<Texture>& Sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Texture> sprite) { sprite_ = std::move(sprite); }
  const glm::vec4& Border() const { return border_; }
  void SetBorder(const glm::vec4& border) { border_ = border; }
  bool IsSliced() const { return border_ != glm::vec4(0.0f); }

  static void Register(TypeRegistry& registry);

 private:
  std::shared_ptr<Texture> sprite_;
  glm::vec4 border_{0.0f};
};

// A texture shown as it is, a render texture included.
class RawImage final : public Graphic {
 public:
  RawImage() = default;

  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

  static void Register(TypeRegistry& registry);

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace platform::ui
