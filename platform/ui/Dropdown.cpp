/*
 * Keeps a list of option texts and a chosen index, and shows them through a caption and a pop-up
 * list. Every edit of the options or value runs the same path: change the state, refresh the
 * caption, then lay out the items again if the list is open. The list object is made on the first
 * opening and afterwards only switched on and off, so its items are reused. Clicks on items come
 * back through Choose, which sets the value and closes the list.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DropdownList.h"
#include "platform/ui/EventRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::ui {
namespace {

// Layout runs repeatedly over the same items, so an existing component is reused rather than a
// second one added.
template <typename T>
T& Ensure(GameObject& object) {
  if (T* existing = object.GetComponent<T>()) return *existing;
  return *object.AddComponent<T>();
}

// The text of an item made without a template.
constexpr Color kPlainItemText{0.2f, 0.2f, 0.2f, 1.0f};

template <typename T>
T* ChildComponent(GameObject& parent, std::string_view child) {
  Transform* found = parent.GetTransform().Find(child);
  return found != nullptr ? found->GetGameObject().GetComponent<T>() : nullptr;
}

}  // namespace

// value_ is set directly because Set would fire the event. With no options left, LayOutItems
// merely switches off each existing item.
void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
  if (IsExpanded()) LayOutItems(*list_.Get());
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  // Needed although value_ stays the same: an empty dropdown already holds value 0, so the first
  // option added becomes the chosen one and its text must appear.
  RefreshShownValue();
  if (IsExpanded()) LayOutItems(*list_.Get());
}

void Dropdown::AddOption(std::string option) {
  options_.push_back(std::move(option));
  RefreshShownValue();
  if (IsExpanded()) LayOutItems(*list_.Get());
}

void Dropdown::SetCaptionText(Text* caption) {
  captionText_ = caption;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText_.Get();
  if (caption == nullptr) return;
  // The index can be out of range, as with value 0 and no options; the caption is then blanked
  // rather than left showing an old text.
  const bool chosen = value_ >= 0 && static_cast<std::size_t>(value_) < options_.size();
  caption->SetText(chosen ? options_[static_cast<std::size_t>(value_)] : std::string());
}

std::int32_t Dropdown::Clamped(std::int32_t value) const {
  // Without this the upper bound would be -1, below the lower one, which std::clamp does not
  // allow. With three options, 7 becomes 2 and -1 becomes 0.
  if (options_.empty()) return 0;
  return std::clamp(value, 0, static_cast<std::int32_t>(options_.size()) - 1);
}

void Dropdown::Set(std::int32_t value, bool notify) {
  const std::int32_t clamped = Clamped(value);
  // Compared after clamping, so asking for 9 when the last of three options (2) is already chosen
  // changes nothing and fires no event.
  if (clamped == value_) return;
  value_ = clamped;
  RefreshShownValue();
  if (IsExpanded()) LayOutItems(*list_.Get());
  // Fired last, so that handlers find the value, the caption and the marks already in agreement.
  if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::Show() {
  if (!IsActiveAndEnabled()) return;
  GameObject* list = list_.Get();
  if (list == nullptr) list = MakeList();
  if (list == nullptr) return;
  // Options may have changed while the list was closed, when edits skip the layout, so it is
  // redone at each opening.
  LayOutItems(*list);
  list->GetTransform().SetAsLastSibling();
  list->SetActive(true);
}

void Dropdown::Hide() {
  if (GameObject* list = list_.Get()) list->SetActive(false);
}

bool Dropdown::IsExpanded() const {
  const GameObject* list = list_.Get();
  return list != nullptr && list->ActiveSelf();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

// The event fires while the list is still open. Picking the option already chosen fires nothing
// but still closes the list.
void Dropdown::Choose(std::int32_t index) {
  SetValue(index);
  Hide();
}

GameObject* Dropdown::MakeList() {
  Canvas* canvas = Canvas::RootOf(GetGameObject());
  if (canvas == nullptr) {
    LogWarning("dropdown '{}' is on no canvas: its list cannot open", Name());
    return nullptr;
  }
  GameObject* list = canvas->GetGameObject().CreateChild(kListName);
  RectTransform& rect = RectTransform::Of(*list);
  // Anchored to opposite corners with no size delta, the backdrop stretches with the canvas.
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  // Invisible, but as a Graphic it is a raycast target by default, so it catches clicks that miss
  // the items.
  list->AddComponent<Image>()->SetColor(kColorClear);
  list->AddComponent<DropdownList>()->SetOwner(this);
  list_ = list;
  return list;
}

// Items are found by their position among the list's children, so indexes must be asked for in
// ascending order without gaps, as LayOutItems does. The template is read only when an item is
// first made; items that exist keep their look.
GameObject& Dropdown::ItemAt(GameObject& list, std::size_t index) {
  Transform& items = list.GetTransform();
  if (index < items.ChildCount()) return items.GetChild(index)->GetGameObject();
  const std::string name = "Item " + std::to_string(index);
  if (const GameObject* model = itemTemplate_.Get()) {
    if (GameObject* copy = Instantiate(*model, &items)) {
      copy->SetName(name);
      return *copy;
    }
  }
  GameObject& item = *list.CreateChild(name);
  item.AddComponent<Image>();
  GameObject& label = *item.CreateChild("Label");
  RectTransform& labelRect = RectTransform::Of(label);
  labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  labelRect.SetSizeDelta({0.0f, 0.0f});
  Text& text = *label.AddComponent<Text>();
  text.SetColor(kPlainItemText);
  // Lets clicks pass through the text to the item's own image.
  text.SetRaycastTarget(false);
  return item;
}

void Dropdown::LayOutItems(GameObject& list) {
  const RectTransform& self = GetRectTransform();
  const Rect listRect = RectTransform::Of(list).GetRect();
  // The items hang below the dropdown, as wide and as high as it is.
  const glm::vec2 below(list.GetTransform().InverseTransformPoint(self.WorldCorners()[0]));
  const glm::vec2 size = self.GetRect().Size();
  for (std::size_t i = 0; i < options_.size(); ++i) {
    GameObject& item = ItemAt(list, i);
    RectTransform& itemRect = RectTransform::Of(item);
    itemRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    itemRect.SetPivot({0.0f, 1.0f});
    itemRect.SetSizeDelta(size);
    // Anchors sit at the list's lower left corner, hence the subtraction of Min; the pivot is the
    // item's upper left. With a height of 30, item 0 starts at the dropdown's lower edge and item
    // 2 starts 60 below it.
    itemRect.SetAnchoredPosition(below - listRect.Min() - glm::vec2(0.0f, size.y * static_cast<float>(i)));
    Ensure<DropdownItem>(item).Set(this, static_cast<std::int32_t>(i));
    if (Text* label = ChildComponent<Text>(item, "Label")) label->SetText(options_[i]);
    if (Transform* mark = item.GetTransform().Find("Mark"))
      mark->GetGameObject().SetActive(static_cast<std::int32_t>(i) == value_);
    item.SetActive(true);
  }
  Transform& items = list.GetTransform();
  // Surplus items are hidden, not destroyed: going from five options to three switches off items 3
  // and 4 until they are needed again.
  for (std::size_t i = options_.size(); i < items.ChildCount(); ++i)
    items.GetChild(i)->GetGameObject().SetActive(false);
}

void Dropdown::Awake() {
  Selectable::Awake();
  // The value may come from content through the registered field, bypassing Set; it is brought
  // into range here without an event.
  value_ = Clamped(value_);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

// The list is a child of the canvas, not of the dropdown, so it has to be destroyed explicitly.
void Dropdown::OnDestroy() {
  GameObject* list = list_.Get();
  Engine* engine = Engine::TryCurrent();
  if (list != nullptr && engine != nullptr) engine->Destroy(list);
}

std::unique_ptr<Component> Dropdown::Clone() const {
  std::unique_ptr<Component> copy = Component::Clone();
  // Events are registered apart from the fields, so their persistent calls are copied here and
  // pointed at the cloned objects in RemapReferences.
  dynamic_cast<Dropdown&>(*copy).onValueChanged_.CopyPersistentCalls(onValueChanged_);
  return copy;
}

void Dropdown::RemapReferences(const CloneMap& map) {
  Component::RemapReferences(map);
  onValueChanged_.RemapPersistentCalls(map);
}

void Dropdown::Register(TypeRegistry& registry) {
  registry.Register<Dropdown>("Dropdown")
      .Base<Selectable>()
      .Field("options", &Dropdown::options_)
      .Field("value", &Dropdown::value_)
      .Field("captionText", &Dropdown::captionText_)
      .Field("itemTemplate", &Dropdown::itemTemplate_)
      .Method("SetValue", &Dropdown::SetValue)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide);
  UiEvents().Register("onValueChanged", &Dropdown::onValueChanged_);
}

}  // namespace platform::ui
