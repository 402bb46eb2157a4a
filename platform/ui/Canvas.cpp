/*
 * Fits root canvases to the screen and keeps one shared list of the enabled ones in drawing order.
 * Layout setters, enabling, a new parent and a screen size change all end in FitScreen, which
 * takes the scale from ScaleFactor and rewrites the canvas's scale and rectangle. Enabling and
 * sorting order changes go through Sort, which reorders the shared list.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace platform::ui {
namespace {

// Non-owning pointers: OnEnable adds a canvas and OnDisable removes it.
std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

void Canvas::SetReferenceResolution(const glm::vec2& resolution) {
  referenceResolution_ = resolution;
  FitScreen();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  matchWidthOrHeight_ = Clamp01(match);
  FitScreen();
}

void Canvas::SetScaleWithScreenSize(bool scale) {
  scaleWithScreenSize_ = scale;
  FitScreen();
}

void Canvas::SetSortingOrder(int order) {
  sortingOrder_ = order;
  Sort();
}

// A reference side of zero or less falls back to 1, which keeps the division and the logarithm
// defined.
float Canvas::ScaleFactor() const {
  if (!IsRootCanvas() || !scaleWithScreenSize_) return 1.0f;
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
  // Blend in log space so that a screen twice as wide and half as high scales by 1 at match 0.5.
  const float logWidth = std::log2(static_cast<float>(Screen::Width()) / referenceResolution_.x);
  // A 2560x720 screen against 1280x720 gives logs 1 and 0: scale 2 at match 0, 1 at match 1, about
  // 1.41 at 0.5.
  const float logHeight = std::log2(static_cast<float>(Screen::Height()) / referenceResolution_.y);
  return std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight_));
}

// The search starts at the parent so that the canvas does not find itself.
bool Canvas::IsRootCanvas() const {
  const Transform* parent = GetTransform().Parent();
  return parent == nullptr || parent->GetGameObject().GetComponentInParent<Canvas>() == nullptr;
}

RectTransform& Canvas::GetRectTransform() const {
  return RectTransform::Of(GetGameObject());
}

std::span<Canvas* const> Canvas::Enabled() {
  return EnabledCanvases();
}

// Climbs to the top and lets each canvas found replace the last, so the outermost one wins.
Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const GameObject* at = &object; at != nullptr;) {
    if (auto* canvas = at->GetComponent<Canvas>()) root = canvas;
    const Transform* parent = at->GetTransform().Parent();
    at = parent == nullptr ? nullptr : &parent->GetGameObject();
  }
  return root;
}

void Canvas::OnEnable() {
  EnabledCanvases().push_back(this);
  Sort();
  FitScreen();
}

void Canvas::OnDisable() {
  std::erase(EnabledCanvases(), this);
}

void Canvas::OnTransformParentChanged() {
  FitScreen();
}

void Canvas::ScreenSizeChanged() {
  for (Canvas* canvas : EnabledCanvases()) canvas->FitScreen();
}

// Setters may run before the canvas is attached to an object; there is nothing to fit then.
void Canvas::FitScreen() {
  if (!HasGameObject() || !IsRootCanvas()) return;
  const float scale = ScaleFactor();
  const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  RectTransform& rect = GetRectTransform();
  GetTransform().SetLocalScale(scale);
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetPivot({0.5f, 0.5f});
  // At 1920x1080 and scale 1.5 the size is 1280x720 units, which the local scale stretches back to
  // the full screen. The centred pivot at half the screen puts the lower left corner at the
  // origin.
  rect.SetSizeDelta(screen / scale);
  rect.SetAnchoredPosition(screen * 0.5f);
}

// Must be stable: OnEnable appends before sorting, so a new canvas lands after those of equal
// order.
void Canvas::Sort() {
  std::vector<Canvas*>& canvases = EnabledCanvases();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
}

void Canvas::Register(TypeRegistry& registry) {
  registry.Register<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution_)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_)
      .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize_)
      .Field("sortingOrder", &Canvas::sortingOrder_);
}

}  // namespace platform::ui
