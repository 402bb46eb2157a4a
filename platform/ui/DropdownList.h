#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/ui/InputHandlers.h"

namespace platform {
class TypeRegistry;
}

namespace platform::ui {

class Dropdown;

// The parts of an open dropdown list, made by Dropdown. The backdrop closes the list when clicked.
class DropdownList final : public Component, public IPointerClickHandler {
 public:
  DropdownList() = default;

  Dropdown* Owner() const { return owner_.Get(); }
  void SetOwner(Dropdown* owner) { owner_ = owner; }

  void OnPointerClick(const PointerEventData& event) override;

  static void Register(TypeRegistry& registry);

 private:
  Weak<Dropdown> owner_;
};

// One option of an open list: a click chooses it.
class DropdownItem final : public Component, public IPointerClickHandler {
 public:
  DropdownItem() = default;

  void Set(Dropdown* owner, std::int32_t index) {
    owner_ = owner;
    index_ = index;
  }
  std::int32_t Index() const { return index_; }

  void OnPointerClick(const PointerEventData& event) override;

  static void Register(TypeRegistry& registry);

 private:
  Weak<Dropdown> owner_;
  std::int32_t index_ = 0;
};

}  // namespace platform::ui
