/*
 * Lays out children in one pass that starts in Relayout. Setters, enabling and changes to children
 * or to the own rectangle all lead there; it fits the object first if a fitter is active, then
 * hands the children to the derived class's PlaceChildren. The row and column groups share one
 * implementation that indexes vectors by axis. Positions are worked out as offsets right and down
 * from the upper left corner, and PlaceChild turns them into pivot positions.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Transform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {

// Clears the flag however the layout ends.
class LayingOut {
 public:
  explicit LayingOut(bool& flag) : flag_(flag) { flag_ = true; }
  ~LayingOut() { flag_ = false; }
  // The destructor of a copy would clear the flag while the layout is still running.
  LayingOut(const LayingOut&) = delete;
  LayingOut& operator=(const LayingOut&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void LayoutGroup::SetPadding(const RectOffset& padding) {
  paddingLeft_ = padding.left;
  paddingRight_ = padding.right;
  paddingTop_ = padding.top;
  paddingBottom_ = padding.bottom;
  Relayout();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  childAlignment_ = alignment;
  Relayout();
}

RectTransform& LayoutGroup::GetRectTransform() const {
  return RectTransform::Of(GetGameObject());
}

void LayoutGroup::Relayout() {
  // Nested calls are dropped, not queued. Settings changed while the group is disabled take effect
  // when OnEnable calls this again.
  if (layingOut_ || !IsActiveAndEnabled()) return;
  // Placing a child or fitting the own size reports back here; one pass does it all.
  LayingOut guard(layingOut_);
  GetRectTransform();
  auto* fitter = GetGameObject().GetComponent<ContentSizeFitter>();
  // Fitting comes before placing because PlaceChildren reads the own rectangle, and the alignment
  // must use the fitted size.
  if (fitter != nullptr && fitter->IsActiveAndEnabled()) fitter->Fit(PreferredSize());
  PlaceChildren(Children());
}

// The span views children_, a buffer refilled on each call, so a later call makes an earlier span
// unusable. PlaceChildren therefore must not call Children or PreferredSize while it walks its
// span; the layingOut_ flag keeps nested layouts from doing so.
std::span<RectTransform* const> LayoutGroup::Children() const {
  children_.clear();
  const Transform& transform = GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    GameObject& child = transform.GetChild(i)->GetGameObject();
    if (!child.ActiveSelf() || child.IsDestroyRequested()) continue;
    if (auto* rect = child.GetComponent<RectTransform>()) children_.push_back(rect);
  }
  return children_;
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float down, const glm::vec2& size) {
  // The placement is that of the pivot, with y pointing up, hence the minus sign. A child of 100
  // by 40 with its pivot in the middle, placed at x 10 and down 20, gets (10 + 50, -(20 + 20)) =
  // (60, -40).
  const glm::vec2 pivot = child.Pivot();
  child.SetPlacement({0.0f, 1.0f}, {0.0f, 1.0f}, {x + pivot.x * size.x, -(down + (1.0f - pivot.y) * size.y)},
                     size);
}

void LayoutGroup::Register(TypeRegistry& registry) {
  registry.Register<LayoutGroup>("LayoutGroup")
      .Field("paddingLeft", &LayoutGroup::paddingLeft_)
      .Field("paddingRight", &LayoutGroup::paddingRight_)
      .Field("paddingTop", &LayoutGroup::paddingTop_)
      .Field("paddingBottom", &LayoutGroup::paddingBottom_)
      .Field("childAlignment", &LayoutGroup::childAlignment_)
      .Method("Relayout", &LayoutGroup::Relayout);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
  spacing_ = spacing;
  Relayout();
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  // The axis value serves as a vector index, 0 for x and 1 for y, and the cross axis is the other
  // one.
  const auto main = static_cast<glm::length_t>(axis_);
  const glm::length_t cross = 1 - main;
  glm::vec2 size(0.0f);
  const std::span<RectTransform* const> children = Children();
  for (const RectTransform* child : children) {
    const glm::vec2 childSize = child->GetRect().Size();
    // Sizes add up along the axis, while the largest counts across it. A row of 50 by 20 and 30 by
    // 40 with spacing 10 wants 90 by 40 before padding.
    size[main] += childSize[main];
    size[cross] = std::max(size[cross], childSize[cross]);
  }
  // With no children, the unsigned size() - 1 would wrap round to a huge number of gaps.
  if (!children.empty()) size[main] += spacing_ * static_cast<float>(children.size() - 1);
  const RectOffset padding = Padding();
  return size + glm::vec2(static_cast<float>(padding.left + padding.right),
                          static_cast<float>(padding.top + padding.bottom));
}

void HorizontalOrVerticalLayoutGroup::PlaceChildren(std::span<RectTransform* const> children) {
  const RectOffset padding = Padding();
  const glm::vec2 start(static_cast<float>(padding.left), static_cast<float>(padding.top));
  const glm::vec2 inner =
      GetRectTransform().GetRect().Size() - glm::vec2(static_cast<float>(padding.left + padding.right),
                                                      static_cast<float>(padding.top + padding.bottom));
  // The fraction shares out the free space: 200 inside, 150 taken and a fraction of 0.5 start the
  // row 25 past the padding. With 250 taken it starts 25 before it.
  const glm::vec2 align = AnchorFraction(ChildAlignment());
  const auto main = static_cast<glm::length_t>(axis_);
  const glm::length_t cross = 1 - main;

  float total = 0.0f;
  for (const RectTransform* child : children) total += child->GetRect().Size()[main];
  if (!children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);

  // Offsets are measured from the upper left: right along x, down along y.
  float along = start[main] + (inner[main] - total) * align[main];
  for (RectTransform* child : children) {
    const glm::vec2 size = child->GetRect().Size();
    glm::vec2 at(0.0f);
    at[main] = along;
    // Across the axis each child is aligned by its own size, so children of different heights in a
    // row can have different offsets.
    at[cross] = start[cross] + (inner[cross] - size[cross]) * align[cross];
    PlaceChild(*child, at.x, at.y, size);
    along += size[main] + spacing_;
  }
}

// axis_ is not registered, since the constructors of the derived groups fix it.
void HorizontalOrVerticalLayoutGroup::Register(TypeRegistry& registry) {
  registry.Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
      .Base<LayoutGroup>()
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing_);
}

void HorizontalLayoutGroup::Register(TypeRegistry& registry) {
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Register(TypeRegistry& registry) {
  registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace platform::ui
