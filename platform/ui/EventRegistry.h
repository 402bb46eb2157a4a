#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Status.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

// The events of the widget types, by name, for content that wires them ("onClick" of a Button, with
// object, component, operation and argument). Kept beside the engine's type registry, which knows
// fields and operations but not events; lookups walk the registered bases like fields do.
struct EventInfo {
  std::string name;
  // The kind of the value the event carries (None for a click).
  ArgKind value = ArgKind::None;
  std::function<UiEventBase*(Component&)> access;
};

template <typename A>
constexpr ArgKind EventValueKind() {
  if constexpr (std::is_same_v<A, bool>) {
    return ArgKind::Bool;
  } else if constexpr (std::is_same_v<A, std::int32_t>) {
    return ArgKind::Int32;
  } else if constexpr (std::is_same_v<A, float>) {
    return ArgKind::Float;
  } else {
    static_assert(std::is_same_v<A, std::string>, "a UI event carries a bool, int32, float or string");
    return ArgKind::String;
  }
}

class EventRegistry {
 public:
  // Registers an event member of a widget type (the type must be registered with the engine too).
  template <typename T, typename... Args>
  void Register(std::string name, UiEvent<Args...> T::*member) {
    ArgKind value = ArgKind::None;
    if constexpr (sizeof...(Args) == 1) value = EventValueKind<std::remove_cvref_t<Args>...>();
    Add(typeid(T), EventInfo{std::move(name), value, [member](Component& component) -> UiEventBase* {
                               T* widget = dynamic_cast<T*>(&component);
                               return widget == nullptr ? nullptr : &(widget->*member);
                             }});
  }

  // The event of that name on the type or one of its bases (types from the engine's registry).
  const EventInfo* Find(const TypeInfo& type, std::string_view name) const;
  // Every event of the type, bases first.
  std::vector<const EventInfo*> AllEvents(const TypeInfo& type) const;

  // Checks a call against the registry: the event exists on the widget's type, the target exists and has
  // a component of the named type (or any that registered the operation), the operation is registered,
  // and the argument fits it (given, or the event's own value, or none).
  Status Validate(const Component& widget, std::string_view event, const PersistentCall& call) const;
  // Validates, then adds the call to the widget's event.
  Status Wire(Component& widget, std::string_view event, PersistentCall call) const;

 private:
  struct Entry {
    std::type_index type;
    EventInfo info;
  };
  void Add(std::type_index type, EventInfo info);
  const EventInfo* FindOwn(std::type_index type, std::string_view name) const;

  std::vector<Entry> entries_;
};

// The application's event registry (filled by RegisterUiTypes).
EventRegistry& UiEvents();

}  // namespace platform::ui
