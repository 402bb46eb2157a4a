#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Weak.h"
#include "platform/ui/InputHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class Text;

// A choice among text options. value is the chosen option's index (0 with no options); the caption
// shows its text. A click opens the list: an object "Dropdown List" laid over the whole screen canvas,
// as its last child, holding one "Item {i}" per option below the dropdown. Clicking an item chooses it
// and closes the list; clicking anywhere else on the list's backdrop only closes it. Value-changed
// fires once for each real change, by a player or by code.
//
// The items take their look from the item template, an inactive object (usually a child of the
// dropdown) copied once per item: its picture is the item's background, its child "Label" a text that
// shows the option, and its child "Mark", when there is one, is shown on the chosen option only.
// Without a template an item is dark text on a white rectangle.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  static constexpr const char* kListName = "Dropdown List";

  Dropdown() = default;

  const std::vector<std::string>& Options() const { return options_; }
  // Empties the list; the value becomes 0 without an event.
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& options);
  void AddOption(std::string option);

  std::int32_t Value() const { return value_; }
  // Clamped to the options.
  void SetValue(std::int32_t value) { Set(value, true); }
  void SetValueWithoutNotify(std::int32_t value) { Set(value, false); }

  Text* CaptionText() const { return captionText_.Get(); }
  void SetCaptionText(Text* caption);
  GameObject* ItemTemplate() const { return itemTemplate_.Get(); }
  void SetItemTemplate(GameObject* itemTemplate) { itemTemplate_ = itemTemplate; }
  void RefreshShownValue();

  // Opens the list (nothing when the dropdown is on no canvas); Hide closes it.
  void Show();
  void Hide();
  bool IsExpanded() const;
  GameObject* List() const { return list_.Get(); }

  UiEvent<std::int32_t>& OnValueChanged() { return onValueChanged_; }

  void OnPointerClick(const PointerEventData& event) override;

  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CloneMap& map) override;

  static void Register(TypeRegistry& registry);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class DropdownItem;

  void Set(std::int32_t value, bool notify);
  std::int32_t Clamped(std::int32_t value) const;
  GameObject* MakeList();
  // Item `index` of the list, made on first use.
  GameObject& ItemAt(GameObject& list, std::size_t index);
  void LayOutItems(GameObject& list);
  // An item was clicked: choose it and close.
  void Choose(std::int32_t index);

  std::vector<std::string> options_;
  std::int32_t value_ = 0;
  Weak<Text> captionText_;
  Weak<GameObject> itemTemplate_;
  UiEvent<std::int32_t> onValueChanged_;
  Weak<GameObject> list_;
};

}  // namespace platform::ui
