/*
 * Runs the calls wired in content for a UI event. InvokePersistent passes the stored calls one by
 * one to Call, which looks up the target object and dispatches through the type registry: as a
 * message to the whole object when no component type is named, otherwise on one matching
 * component. A call that cannot be resolved or returns an error logs a warning, and the calls
 * after it still run.
 */
#include "platform/ui/UiEvent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"

namespace platform::ui {
namespace {

// An argument wired in the call wins over the event's value. Otherwise the value goes only to an
// operation that takes one: a slider's 0.5 becomes kNone for an operation without an argument. The
// result refers to a parameter or the static, so it must not outlive them.
const MethodArg& ArgumentFor(const PersistentCall& call, const MethodInfo* method, const MethodArg& value) {
  static const MethodArg kNone;
  if (!std::holds_alternative<std::monostate>(call.argument)) return call.argument;
  return method != nullptr && method->Arg() != ArgKind::None ? value : kNone;
}

void Call(const PersistentCall& call, const MethodArg& value) {
  GameObject* target = call.target.Get();
  if (target == nullptr) {
    LogWarning("UI event: the target of {} is gone", call.operation);
    return;
  }
  const TypeRegistry& registry = Types();
  if (call.component.empty()) {
    // Every component that registered the operation; they agree on its argument or SendMessage says so.
    const MethodInfo* method = nullptr;
    // The first component found with the operation decides whether the event's value is passed.
    for (std::size_t i = 0; i < target->ComponentCount() && method == nullptr; ++i) {
      const TypeInfo* info = registry.FindFor(*target->GetComponentAt(i));
      if (info != nullptr) method = info->FindMethod(call.operation);
    }
    Status status = registry.SendMessage(*target, call.operation, ArgumentFor(call, method, value));
    if (!status) LogWarning("UI event on '{}': {}", target->Name(), status.Error());
    return;
  }
  const TypeInfo* info = registry.Find(call.component);
  if (info == nullptr) {
    LogWarning("UI event on '{}': no component type {}", target->Name(), call.component);
    return;
  }
  for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
    Component* component = target->GetComponentAt(i);
    if (component == nullptr || !info->IsInstance(*component)) continue;
    const MethodInfo* method = info->FindMethod(call.operation);
    Status status = registry.Invoke(*component, call.operation, ArgumentFor(call, method, value));
    if (!status) LogWarning("UI event on '{}': {}", target->Name(), status.Error());
    // Later components of the same type are not called, even when this one failed.
    return;
  }
  LogWarning("UI event: '{}' has no {}", target->Name(), call.component);
}

}  // namespace

void UiEventBase::RemapPersistentCalls(const CloneMap& map) {
  for (PersistentCall& call : persistent_) call.target = map.Map(call.target);
}

void UiEventBase::InvokePersistent(const MethodArg& value) const {
  if (persistent_.empty()) return;
  // A call may rewire this event (or destroy its widget); walk a copy.
  const std::vector<PersistentCall> calls = persistent_;
  for (const PersistentCall& call : calls) Call(call, value);
}

}  // namespace platform::ui
