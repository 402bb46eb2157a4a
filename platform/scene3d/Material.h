#pragma once

#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"

namespace platform {

// Surface settings shared by every renderer that uses it: changing a shared material changes them all.
// A renderer that needs its own settings works on a copy (MeshRenderer::GetMaterial).
class Material final : public Asset {
 public:
  explicit Material(std::string name, Color color = kColorWhite) : Asset(std::move(name)), color_(color) {}

  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

  // A new material with the same settings, named "<name> (Instance)".
  std::shared_ptr<Material> Copy() const {
    return std::make_shared<Material>(Name() + " (Instance)", color_);
  }

 private:
  Color color_;
};

}  // namespace platform
