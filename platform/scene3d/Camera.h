#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class RenderTexture;
class TypeRegistry;

// What a camera draws where no mesh is: a sky (pale at the horizon, deeper blue overhead), its
// background colour, or nothing over what is there (depth only).
enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3 };

// A perspective camera looking along its object's forward (+z) with +y up. It draws into its target
// texture when it has one, otherwise onto the screen (ui::Screen), and takes its aspect ratio and pixel
// size from whichever it draws into. Screen points are in pixels with the origin at the bottom left.
class Camera : public Component {
 public:
  static constexpr float kDefaultFieldOfView = 60.0f;
  static constexpr float kDefaultNearClipPlane = 0.3f;
  static constexpr float kDefaultFarClipPlane = 1000.0f;

  // The first live camera marked as the main camera, in the order they went live; null when none is.
  static Camera* Main();

  bool IsMainCamera() const { return isMainCamera_; }
  void SetMainCamera(bool isMain) { isMainCamera_ = isMain; }

  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }

  // Vertical field of view in degrees, kept within 1..179.
  float FieldOfView() const;
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return nearClipPlane_; }
  float FarClipPlane() const { return farClipPlane_; }
  // Refused (false, logged) unless 0 < near < far.
  bool SetClipPlanes(float nearPlane, float farPlane);

  const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

  // Of the target texture, or of the screen.
  std::int32_t PixelWidth() const;
  std::int32_t PixelHeight() const;
  float Aspect() const;

  glm::vec3 Forward() const;
  // World to view space: x right, y up, looking down -z (the convention of ProjectionMatrix).
  glm::mat4 WorldToCameraMatrix() const;
  // View space to clip space, depth mapped to -1..1.
  glm::mat4 ProjectionMatrix() const;

  // x, y in pixels from the bottom left; z the depth in world units along the camera's forward, negative
  // for a point behind the camera (whose x and y are then mirrored through the centre).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The same with x and y in 0..1 across the view.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

  static void Register(TypeRegistry& registry);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = kDefaultFieldOfView;
  float nearClipPlane_ = kDefaultNearClipPlane;
  float farClipPlane_ = kDefaultFarClipPlane;
  std::shared_ptr<RenderTexture> targetTexture_;
  bool isMainCamera_ = false;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color backgroundColor_{0.18f, 0.22f, 0.28f, 1.0f};
};

}  // namespace platform
