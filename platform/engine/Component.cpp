/*
 * Ties a component to its owner, its engine and its registered type. Enabling and coroutines go
 * through the owner to the engine's lifecycle and routine scheduler, while cloning works from the
 * reflection registry. Copying a tree takes two steps: Clone copies the fields, then
 * RemapReferences redirects those that point into the original tree.
 */
#include "platform/engine/Component.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/TypeName.h"

namespace platform {

Component::Component() : alive_(std::make_shared<char>()) {}

// A copy gets its own alive token and the enabled flag, but no owner.
Component::Component(const Component& other) : alive_(std::make_shared<char>()), enabled_(other.enabled_) {}

Component::~Component() = default;

GameObject& Component::GetGameObject() const {
  if (owner_ == nullptr) throw std::logic_error(DemangledName(typeid(*this)) + " is not on a GameObject");
  return *owner_;
}

Transform& Component::GetTransform() const {
  return GetGameObject().GetTransform();
}

const std::string& Component::Name() const {
  static const std::string kUnowned = "(no object)";
  return owner_ == nullptr ? kUnowned : owner_->Name();
}

void Component::SetEnabled(bool enabled) {
  // Setting the same value again notifies nobody, and a transform cannot be switched at all.
  if (enabled_ == enabled || isTransform_) return;
  enabled_ = enabled;
  if (owner_ == nullptr) return;
  if (Engine* engine = owner_->EngineOf()) engine->lifecycle_->EnabledChanged(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // This check comes first because the engine pointer below is dereferenced without a test.
  if (!live_) {
    LogWarning("routine not started: {} on '{}' is not active and enabled", DemangledName(typeid(*this)),
               Name());
    return {};
  }
  Engine& engine = *owner_->EngineOf();
  // The routine's first stretch runs now; what it destroys must outlive it.
  Engine::BusyScope busy(engine);
  return engine.routines_->Start(*this, std::move(routine));
}

void Component::StopAllCoroutines() {
  if (routineCount_ == 0 || owner_ == nullptr) return;
  if (Engine* engine = owner_->EngineOf()) engine->routines_->StopAll(*this);
}

std::unique_ptr<Component> Component::Clone() const {
  const TypeInfo* info = Types().FindFor(*this);
  if (info == nullptr || !info->CanCreate()) {
    throw std::logic_error(DemangledName(typeid(*this)) +
                           " cannot be cloned: register it (with a default constructor) or override Clone");
  }
  std::unique_ptr<Component> copy = info->Create();
  // Only registered fields are copied; others keep what the default constructor gave them.
  // References still point at the originals here.
  for (const FieldInfo* field : info->AllFields()) field->Copy(*this, *copy);
  // Written directly, not through SetEnabled, so no lifecycle notification is sent.
  copy->enabled_ = enabled_;
  return copy;
}

void Component::RemapReferences(const CloneMap& map) {
  const TypeInfo* info = Types().FindFor(*this);
  if (info == nullptr) return;
  for (const FieldInfo* field : info->AllFields()) {
    if (field->IsReference()) field->Remap(*this, map);
  }
}

}  // namespace platform
