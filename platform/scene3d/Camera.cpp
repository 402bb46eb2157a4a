/*
 * Projects world points into the view and onto the screen, and keeps a list of enabled cameras
 * from which Main picks. A point goes through WorldToCameraMatrix, then ProjectionMatrix, then the
 * division by w in WorldToViewportPoint, and WorldToScreenPoint scales the result to pixels.
 * Registered fields can be filled without passing through the setters, so FieldOfView and
 * ProjectionMatrix check their values again when they are read.
 */
#include "platform/scene3d/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/RenderTexture.h"
#include "platform/ui/Screen.h"

namespace platform {
namespace {

// Live cameras in the order they went live, so that Main needs no search of the scenes.
std::vector<Camera*>& LiveCameras() {
  // Built on first use, so it is ready whatever the order of static initialisation.
  static std::vector<Camera*> cameras;
  return cameras;
}

// Points this close to the camera plane are projected as if just in front of (or behind) it.
constexpr float kMinDepth = 1e-6f;

}  // namespace

Camera* Camera::Main() {
  for (Camera* camera : LiveCameras()) {
    if (camera->isMainCamera_) return camera;
  }
  return nullptr;
}

float Camera::FieldOfView() const {
  // Content may wire any number; the projection needs a real angle.
  return std::isfinite(fieldOfView_) ? std::clamp(fieldOfView_, 1.0f, 179.0f) : kDefaultFieldOfView;
}

void Camera::SetFieldOfView(float degrees) {
  // A NaN or infinity leaves the old angle in place; clamping could not bring a NaN into range.
  if (std::isfinite(degrees)) fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

bool Camera::SetClipPlanes(float nearPlane, float farPlane) {
  // Written as a negated condition so that a NaN in either plane, which fails these comparisons,
  // is refused too.
  if (!(nearPlane > 0.0f && farPlane > nearPlane && std::isfinite(farPlane))) {
    LogWarning("camera '{}': clip planes {}..{} refused", HasGameObject() ? Name() : "", nearPlane, farPlane);
    return false;
  }
  nearClipPlane_ = nearPlane;
  farClipPlane_ = farPlane;
  return true;
}

std::int32_t Camera::PixelWidth() const {
  return targetTexture_ ? targetTexture_->Width() : ui::Screen::Width();
}
std::int32_t Camera::PixelHeight() const {
  return targetTexture_ ? targetTexture_->Height() : ui::Screen::Height();
}

float Camera::Aspect() const {
  return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

glm::vec3 Camera::Forward() const {
  return GetTransform().Forward();
}

glm::mat4 Camera::WorldToCameraMatrix() const {
  const Transform& transform = GetTransform();
  // Undoes the placement in reverse: the move first, then the turn, whose inverse is the conjugate
  // for a unit quaternion. Scale is left out, so scaling the object does not distort the view.
  const glm::mat4 toLocal = glm::mat4_cast(glm::conjugate(transform.Rotation())) *
                            glm::translate(glm::mat4(1.0f), -transform.Position());
  // Our forward is +z; view space looks down -z.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * toLocal;
}

glm::mat4 Camera::ProjectionMatrix() const {
  float nearPlane = nearClipPlane_;
  float farPlane = farClipPlane_;
  // Both planes fall back together, since one default beside one wired value could still be out of
  // order, such as near 0.3 with far 0.1.
  if (!(nearPlane > 0.0f && farPlane > nearPlane && std::isfinite(farPlane))) {
    nearPlane = kDefaultNearClipPlane;
    farPlane = kDefaultFarClipPlane;
  }
  return glm::perspective(glm::radians(FieldOfView()), Aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 view = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
  const float depth = -view.z;
  glm::vec4 clip = ProjectionMatrix() * view;
  // clip.w equals the depth; keep the division finite for points on the camera plane.
  if (std::abs(clip.w) < kMinDepth) clip.w = std::signbit(clip.w) ? -kMinDepth : kMinDepth;
  const float x = clip.x / clip.w;
  const float y = clip.y / clip.w;
  // The range -1..1 becomes 0..1: a point 10 units straight ahead has x = y = 0 and comes out as
  // (0.5, 0.5, 10).
  return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, depth};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 viewport = WorldToViewportPoint(world);
  return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
          viewport.z};
}

void Camera::OnEnable() {
  LiveCameras().push_back(this);
}

void Camera::OnDisable() {
  // Has to undo OnEnable, because the list holds bare pointers that Main dereferences.
  std::erase(LiveCameras(), this);
}

void Camera::Register(TypeRegistry& registry) {
  registry.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView_)
      .Field("nearClipPlane", &Camera::nearClipPlane_)
      .Field("farClipPlane", &Camera::farClipPlane_)
      .Field("targetTexture", &Camera::targetTexture_)
      .Field("isMainCamera", &Camera::isMainCamera_)
      .Field("clearFlags", &Camera::clearFlags_)
      .Field("backgroundColor", &Camera::backgroundColor_);
}

}  // namespace platform
