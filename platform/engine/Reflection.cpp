/*
 * Looks up component types by name or by C++ type, and sets their fields and calls their
 * operations through type-erased accessors. Registration goes through Emplace, which hands out one
 * TypeInfo per name and type pair; the builder then fills it. Later calls go from registry to
 * TypeInfo to FieldInfo or MethodInfo, walking up the base chain where the type itself has no
 * match. Data mistakes travel back as a Status that gains context at several levels on the way up,
 * while registration mistakes throw.
 */
#include "platform/engine/Reflection.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"

namespace platform {

// The case numbers are positions in the MethodArg variant, so reordering its alternatives means
// changing this switch too. The empty alternative, index 0, falls to the default.
ArgKind KindOf(const MethodArg& arg) {
  switch (arg.index()) {
    case 1:
      return ArgKind::Int32;
    case 2:
      return ArgKind::Float;
    case 3:
      return ArgKind::String;
    case 4:
      return ArgKind::Bool;
    default:
      return ArgKind::None;
  }
}

std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int32:
      return "int32";
    case FieldKind::Int64:
      return "int64";
    case FieldKind::Float:
      return "float";
    case FieldKind::Double:
      return "double";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::String:
      return "text";
    case FieldKind::Enum:
      return "enumeration value";
    case FieldKind::Vec2:
      return "vec2";
    case FieldKind::Vec3:
      return "vec3";
    case FieldKind::Vec4:
      return "vec4";
    case FieldKind::Quat:
      return "rotation";
    case FieldKind::Color:
      return "colour";
    case FieldKind::GameObjectRef:
      return "object reference";
    case FieldKind::ComponentRef:
      return "component reference";
    case FieldKind::AssetRef:
      return "asset reference";
  }
  // Reached only when the value is none of the enumerators, for example after a bad cast.
  return "?";
}

// Names what the value holds, which is coarser than FieldKind: a value has one whole-number and
// one floating alternative, whatever the width of the field. The cases follow the order of the
// variant's alternatives.
std::string_view FieldValue::KindName() const {
  switch (value.index()) {
    case 0:
      return "nothing";
    case 1:
      return "whole number";
    case 2:
      return "number";
    case 3:
      return "bool";
    case 4:
      return "text";
    case 5:
      return "vec2";
    case 6:
      return "vec3";
    case 7:
      return "vec4";
    case 8:
      return "rotation";
    case 9:
      return "colour";
    case 10:
      return "object reference";
    case 11:
      return "component reference";
    case 12:
      return "asset reference";
    case 13:
      return "list";
  }
  return "?";
}

std::string_view ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int32:
      return "an int32";
    case ArgKind::Float:
      return "a float";
    case ArgKind::String:
      return "a string";
    case ArgKind::Bool:
      return "a bool";
  }
  return "?";
}

namespace detail {

Status WrongKind(const FieldValue& value, std::string_view expected) {
  return Status::Error("expected " + std::string(expected) + ", got " + std::string(value.KindName()));
}

// Both bounds are inclusive and out is written only on success. With bounds 0 and 255, 300 yields
// "300 is out of range [0, 255]". A floating value is refused even when it is integral, such as
// 3.0.
Status ReadInteger(const FieldValue& value, std::int64_t min, std::int64_t max, std::int64_t& out) {
  const std::int64_t* number = value.Get<std::int64_t>();
  if (number == nullptr) return WrongKind(value, "a whole number");
  if (*number < min || *number > max) {
    return Status::Error(std::to_string(*number) + " is out of range [" + std::to_string(min) + ", " +
                         std::to_string(max) + "]");
  }
  out = *number;
  return Status::Ok();
}

Status ReadNumber(const FieldValue& value, double& out) {
  if (const double* number = value.Get<double>()) {
    out = *number;
    return Status::Ok();
  }
  // Whole numbers are accepted too, so content may write 2 for 2.0. Beyond 2^53 the conversion can
  // round.
  if (const std::int64_t* whole = value.Get<std::int64_t>()) {
    out = static_cast<double>(*whole);
    return Status::Ok();
  }
  return WrongKind(value, "a number");
}

}  // namespace detail

// Adds the field's name to a failure, giving for instance "field speed: expected a number, got
// text".
Status FieldInfo::Set(Component& target, const FieldValue& value) const {
  Status status = access_->Set(target, value);
  if (status) return status;
  return Status::Error("field " + name_ + ": " + status.Error());
}

Status MethodInfo::Invoke(Component& target, const MethodArg& arg) const {
  const ArgKind given = KindOf(arg);
  // Widening goes one way: an int32 of 3 reaches a float operation as 3.0f, but a float is refused
  // by an int32 operation. This check must precede the invoker, because ArgAs reads the variant
  // with std::get, which throws on a mismatched kind.
  const bool fits = given == arg_ || (arg_ == ArgKind::Float && given == ArgKind::Int32);
  if (!fits) {
    return Status::Error("operation " + name_ + " takes " + std::string(ArgKindName(arg_)) + ", not " +
                         std::string(ArgKindName(given)));
  }
  if (!invoker_(target, arg))
    return Status::Error("operation " + name_ + " called on a component of another type");
  return Status::Ok();
}

TypeInfo::TypeInfo(const TypeRegistry& registry, std::string name, std::type_index type,
                   bool (*isInstance)(const Component&))
    : registry_(registry), name_(std::move(name)), type_(type), isInstance_(isInstance) {}

// typeid(void) marks a type without a base. The base is kept as a type index and looked up on each
// call, not cached as a pointer.
const TypeInfo* TypeInfo::Base() const {
  return base_ == std::type_index(typeid(void)) ? nullptr : registry_.Find(base_);
}

// The pointers lead into the fields_ vectors of this type and its bases, so registering another
// field, or the type again, can invalidate them. A name used by both base and derived type is
// listed twice.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> fields;
  if (const TypeInfo* base = Base()) fields = base->AllFields();
  for (const FieldInfo& field : fields_) fields.push_back(&field);
  return fields;
}

std::vector<const MethodInfo*> TypeInfo::AllMethods() const {
  std::vector<const MethodInfo*> methods;
  if (const TypeInfo* base = Base()) methods = base->AllMethods();
  for (const MethodInfo& method : methods_) methods.push_back(&method);
  return methods;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
    for (const FieldInfo& field : type->fields_) {
      if (field.Name() == name) return &field;
    }
  }
  return nullptr;
}

// The nearest type wins, so a derived operation hides a base one of the same name. Only the name
// is compared: a differing argument kind does not make the search go on to the base.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
    for (const MethodInfo& method : type->methods_) {
      if (method.Name() == name) return &method;
    }
  }
  return nullptr;
}

TypeInfo& TypeRegistry::Emplace(std::string name, const std::type_info& type,
                                bool (*isInstance)(const Component&)) {
  if (name.empty()) throw std::logic_error("a registered type needs a name");
  const TypeInfo* byName = Find(name);
  const TypeInfo* byType = Find(std::type_index(type));
  // Equal pointers mean either both null, a new type, or the same entry, a repeat registration. If
  // "Door" already names one type, registering a second type as "Door" finds an entry by name but
  // none by type, and throws.
  if (byName != byType) {
    throw std::logic_error("cannot register " + DemangledName(type) + " as " + name +
                           ": the name or the type is already registered differently");
  }
  for (auto& info : types_) {
    if (info.get() != byName) continue;
    // Registered again: start afresh, keeping the TypeInfo itself where it is.
    info->fields_.clear();
    info->methods_.clear();
    info->base_ = typeid(void);
    // Register sets the factory again after this returns, if the type can be default constructed.
    info->factory_ = nullptr;
    return *info;
  }
  // Each TypeInfo is held by pointer so its address survives growth of the vector; builders and
  // callers keep references to it.
  types_.push_back(std::make_unique<TypeInfo>(*this, std::move(name), type, isInstance));
  return *types_.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (const auto& info : types_) {
    if (info->Name() == name) return info.get();
  }
  return nullptr;
}

// Matches the exact type only, so a component of an unregistered subclass is not found through its
// registered base.
const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  for (const auto& info : types_) {
    if (info->Type() == type) return info.get();
  }
  return nullptr;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
  const TypeInfo* info = Find(name);
  return info == nullptr ? nullptr : info->Create();
}

Status TypeRegistry::Invoke(Component& component, std::string_view operation, const MethodArg& arg) const {
  const TypeInfo* info = FindFor(component);
  if (info == nullptr) {
    return Status::Error("cannot call " + std::string(operation) + ": component type " +
                         DemangledName(typeid(component)) + " is not registered");
  }
  const MethodInfo* method = info->FindMethod(operation);
  if (method == nullptr) {
    return Status::Error(info->Name() + " has no registered operation " + std::string(operation));
  }
  return method->Invoke(component, arg);
}

Status TypeRegistry::SendMessage(GameObject& object, std::string_view operation, const MethodArg& arg) const {
  bool called = false;
  // Index by index: the operation may add components to the object.
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.GetComponentAt(i);
    const TypeInfo* info = FindFor(*component);
    const MethodInfo* method = info == nullptr ? nullptr : info->FindMethod(operation);
    if (method == nullptr) continue;
    Status status = method->Invoke(*component, arg);
    // The first failure ends the loop; components earlier in the order have already run the
    // operation and are not undone.
    if (!status) return Status::Error("'" + object.Name() + "': " + status.Error());
    called = true;
  }
  if (!called) {
    return Status::Error("no component of '" + object.Name() + "' has a registered operation " +
                         std::string(operation));
  }
  return Status::Ok();
}

TypeRegistry& Types() {
  // Built on the first call, so registrations made during static initialisation in other source
  // files find it ready.
  static TypeRegistry registry;
  return registry;
}

Status SendMessage(GameObject& object, std::string_view operation, const MethodArg& arg) {
  return Types().SendMessage(object, operation, arg);
}

}  // namespace platform
