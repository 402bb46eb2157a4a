/*
 * Stores widget events by type and name and checks persistent calls before they are attached.
 * Lookups climb from a type through its bases using the engine's type information. Wire relies on
 * Validate to prove that the widget's type and event exist, then reaches the event through the
 * stored accessor and adds the call. Failures come back as a Status with a message, and the event
 * is left untouched.
 */
#include "platform/ui/EventRegistry.h"

#include <variant>

namespace platform::ui {
namespace {

// An argument holding none of these four types counts as not given.
ArgKind KindOf(const MethodArg& arg) {
  if (std::holds_alternative<std::int32_t>(arg)) return ArgKind::Int32;
  if (std::holds_alternative<float>(arg)) return ArgKind::Float;
  if (std::holds_alternative<std::string>(arg)) return ArgKind::String;
  if (std::holds_alternative<bool>(arg)) return ArgKind::Bool;
  return ArgKind::None;
}

// Without an argument, the operation must take nothing or exactly the kind the event carries. A
// given argument must match, except that an int32 may feed a float. That widening does not cover
// the event's own value: an int32 event cannot drive a float operation unless the call supplies an
// argument.
Status CheckArgument(const MethodInfo& method, const EventInfo& event, const PersistentCall& call) {
  const ArgKind given = KindOf(call.argument);
  const ArgKind wanted = method.Arg();
  if (given == ArgKind::None) {
    if (wanted == ArgKind::None || wanted == event.value) return Status::Ok();
    return Status::Error(call.operation + " takes " + std::string(ArgKindName(wanted)) + ", which " +
                         event.name + " does not carry: give it an argument");
  }
  if (given == wanted || (given == ArgKind::Int32 && wanted == ArgKind::Float)) return Status::Ok();
  return Status::Error(call.operation + " takes " + std::string(ArgKindName(wanted)) + ", not " +
                       std::string(ArgKindName(given)));
}

}  // namespace

// Registering the same type and name again replaces the entry in place. A new entry may move the
// others in memory, so pointers from Find or AllEvents must not be kept across a registration.
void EventRegistry::Add(std::type_index type, EventInfo info) {
  for (Entry& entry : entries_) {
    if (entry.type == type && entry.info.name == info.name) {
      entry.info = std::move(info);
      return;
    }
  }
  entries_.push_back(Entry{type, std::move(info)});
}

const EventInfo* EventRegistry::FindOwn(std::type_index type, std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.type == type && entry.info.name == name) return &entry.info;
  }
  return nullptr;
}

// The most derived type is searched first, so its event hides one of the same name on a base.
const EventInfo* EventRegistry::Find(const TypeInfo& type, std::string_view name) const {
  for (const TypeInfo* at = &type; at != nullptr; at = at->Base()) {
    if (const EventInfo* found = FindOwn(at->Type(), name)) return found;
  }
  return nullptr;
}

std::vector<const EventInfo*> EventRegistry::AllEvents(const TypeInfo& type) const {
  std::vector<const TypeInfo*> chain;
  // Inserting at the front turns the climb into base-to-derived order; within one type, events
  // keep their registration order.
  for (const TypeInfo* at = &type; at != nullptr; at = at->Base()) chain.insert(chain.begin(), at);
  std::vector<const EventInfo*> events;
  for (const TypeInfo* at : chain) {
    for (const Entry& entry : entries_) {
      if (entry.type == at->Type()) events.push_back(&entry.info);
    }
  }
  return events;
}

Status EventRegistry::Validate(const Component& widget, std::string_view event,
                               const PersistentCall& call) const {
  const TypeRegistry& registry = Types();
  const TypeInfo* widgetType = registry.FindFor(widget);
  if (widgetType == nullptr) return Status::Error("the widget's type is not registered");
  const EventInfo* info = Find(*widgetType, event);
  if (info == nullptr) return Status::Error(widgetType->Name() + " has no event " + std::string(event));
  if (call.operation.empty()) return Status::Error("the call names no operation");

  GameObject* target = call.target.Get();
  if (target == nullptr) return Status::Error("the call names no target object");
  // With no component named, the first one that has the operation decides, even if its argument
  // does not fit; later components are not tried.
  if (call.component.empty()) {
    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
      const TypeInfo* type = registry.FindFor(*target->GetComponentAt(i));
      const MethodInfo* method = type == nullptr ? nullptr : type->FindMethod(call.operation);
      if (method != nullptr) return CheckArgument(*method, *info, call);
    }
    return Status::Error("no component of '" + target->Name() + "' has the operation " + call.operation);
  }

  // The operation is looked up on the named type before the target is searched, so an unknown
  // type, an unknown operation and an absent component each get their own message.
  const TypeInfo* type = registry.Find(call.component);
  if (type == nullptr) return Status::Error("no component type " + call.component);
  const MethodInfo* method = type->FindMethod(call.operation);
  if (method == nullptr) return Status::Error(call.component + " has no operation " + call.operation);
  bool found = false;
  for (std::size_t i = 0; i < target->ComponentCount() && !found; ++i) {
    found = type->IsInstance(*target->GetComponentAt(i));
  }
  if (!found) return Status::Error("'" + target->Name() + "' has no " + call.component);
  return CheckArgument(*method, *info, call);
}

// Validate must come first: it guarantees that neither lookup below yields null.
Status EventRegistry::Wire(Component& widget, std::string_view event, PersistentCall call) const {
  Status status = Validate(widget, event, call);
  if (!status) return status;
  const EventInfo* info = Find(*Types().FindFor(widget), event);
  info->access(widget)->AddPersistentCall(std::move(call));
  return Status::Ok();
}

// Created on first use, so it is ready whenever a type registers its events.
EventRegistry& UiEvents() {
  static EventRegistry registry;
  return registry;
}

}  // namespace platform::ui
