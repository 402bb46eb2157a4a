/*
 * Converts between typed C++ fields and FieldValue, with the conversion picked at compile time
 * from the field's type. For one field, Type describes it, Set checks a value and stores it, Get
 * wraps the current contents, and Remap passes object and component references through a CloneMap.
 * A mismatch comes back as a Status that the caller must look at. Raw and weak references share
 * their checking code, and the vector case applies its element's traits to each entry, so a newly
 * supported element type works in lists as well.
 */
#pragma once

// How each kind of registered field is read from and written to a FieldValue. Internal to the
// reflection registry (Reflection.h); a field of any other type does not compile.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Status.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/Weak.h"

namespace platform {

// Several C++ types can share a kind: a GameObject pointer and a Weak to one are both
// GameObjectRef. A list is no kind of its own but the element's kind with FieldType::isList set.
enum class FieldKind {
  Int32,
  Int64,
  Float,
  Double,
  Bool,
  String,
  Enum,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Color,
  GameObjectRef,
  ComponentRef,
  AssetRef,
};

std::string_view FieldKindName(FieldKind kind);

// What a field holds. For enumerations and component and asset references, target names the C++ type
// (an enumeration's values are wired by number).
struct FieldType {
  FieldKind kind = FieldKind::Int32;
  // When set, the other members describe one element, not the vector.
  bool isList = false;
  // typeid(void) means no particular type, as for numbers, strings and GameObject references.
  std::type_index target = typeid(void);
  std::string targetName;
  // For component references: whether a component is of the referenced type.
  bool (*accepts)(const Component&) = nullptr;
};

namespace detail {

// Leaves isList false; the vector specialization turns it on afterwards.
inline FieldType MakeFieldType(FieldKind kind, std::type_index target = typeid(void),
                               std::string targetName = {}, bool (*accepts)(const Component&) = nullptr) {
  FieldType type;
  type.kind = kind;
  type.target = target;
  type.targetName = std::move(targetName);
  type.accepts = accepts;
  return type;
}

Status WrongKind(const FieldValue& value, std::string_view expected);
// The limits are int64, so a field type's own limits must be brought into that range before the
// call; UnderlyingMax does this for enumerations.
Status ReadInteger(const FieldValue& value, std::int64_t min, std::int64_t max, std::int64_t& out);
Status ReadNumber(const FieldValue& value, double& out);

template <typename F>
struct FieldTraits {
  // The condition depends on F, so it is evaluated only when this primary template is
  // instantiated, that is, when no specialization matches the field type.
  static_assert(sizeof(F) == 0,
                "unsupported field type: use int32_t, int64_t, float, double, bool, std::string, an enum, "
                "glm::vec2/vec3/vec4/quat, Color, GameObject*, a Component pointer or Weak, "
                "std::shared_ptr to an Asset, or a std::vector of those");
};

// Numbers, texts, vectors: copied, nothing to remap.
template <typename F>
struct PlainTraits {
  static void Remap(F&, const CloneMap&) {}
  // The FieldValue constructors widen here: an int32 or an enumerator becomes an int64, and a
  // float becomes a double.
  static FieldValue Get(const F& field) { return FieldValue(field); }
};

template <>
struct FieldTraits<std::int32_t> : PlainTraits<std::int32_t> {
  static FieldType Type() { return MakeFieldType(FieldKind::Int32); }
  static Status Set(std::int32_t& field, const FieldValue& value) {
    std::int64_t number = 0;
    // The type's own limits are passed as the allowed range, so that 3000000000, above the int32
    // maximum of 2147483647, does not get as far as the narrowing cast.
    Status status = ReadInteger(value, std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max(), number);
    // Written only on success, so a refused value leaves the field as it was.
    if (status) field = static_cast<std::int32_t>(number);
    return status;
  }
};

template <>
struct FieldTraits<std::int64_t> : PlainTraits<std::int64_t> {
  static FieldType Type() { return MakeFieldType(FieldKind::Int64); }
  static Status Set(std::int64_t& field, const FieldValue& value) {
    // No narrowing is needed at this width, so the field itself serves as the output.
    return ReadInteger(value, std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max(), field);
  }
};

template <>
struct FieldTraits<float> : PlainTraits<float> {
  static FieldType Type() { return MakeFieldType(FieldKind::Float); }
  static Status Set(float& field, const FieldValue& value) {
    double number = 0.0;
    Status status = ReadNumber(value, number);
    if (!status) return status;
    // Converting a finite double beyond the float range is undefined behaviour, so 1e39 is refused
    // (the float maximum is about 3.4e38). Infinities and NaN have float counterparts and go
    // through. Precision is not checked: 0.1 is simply rounded to the nearest float.
    if (std::isfinite(number) && std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
      return Status::Error("number out of range for a float");
    }
    field = static_cast<float>(number);
    return status;
  }
};

template <>
struct FieldTraits<double> : PlainTraits<double> {
  static FieldType Type() { return MakeFieldType(FieldKind::Double); }
  static Status Set(double& field, const FieldValue& value) { return ReadNumber(value, field); }
};

// Exactly one alternative of FieldValue.
template <typename F, FieldKind Kind>
struct ExactTraits : PlainTraits<F> {
  static FieldType Type() { return MakeFieldType(Kind); }
  static Status Set(F& field, const FieldValue& value) {
    // Looks for this very alternative and converts nothing: a bool field refuses the whole number
    // 1, and a null value is refused too. Kind only supplies the description and the name in the
    // message.
    const F* given = value.Get<F>();
    if (given == nullptr) return WrongKind(value, FieldKindName(Kind));
    field = *given;
    return Status::Ok();
  }
};

template <>
struct FieldTraits<bool> : ExactTraits<bool, FieldKind::Bool> {};
template <>
struct FieldTraits<std::string> : ExactTraits<std::string, FieldKind::String> {};
template <>
struct FieldTraits<glm::vec2> : ExactTraits<glm::vec2, FieldKind::Vec2> {};
template <>
struct FieldTraits<glm::vec3> : ExactTraits<glm::vec3, FieldKind::Vec3> {};
template <>
struct FieldTraits<glm::vec4> : ExactTraits<glm::vec4, FieldKind::Vec4> {};
template <>
struct FieldTraits<glm::quat> : ExactTraits<glm::quat, FieldKind::Quat> {};
template <>
struct FieldTraits<Color> : ExactTraits<Color, FieldKind::Color> {};

template <typename U>
constexpr std::int64_t UnderlyingMax() {
  // Casting the uint64 maximum to int64 would give -1, and the range 0 to -1 would admit nothing.
  // Such types are therefore capped at the int64 maximum; smaller ones keep their own, for example
  // 255 for uint8.
  if constexpr (std::is_unsigned_v<U> && sizeof(U) >= sizeof(std::int64_t)) {
    return std::numeric_limits<std::int64_t>::max();
  } else {
    return static_cast<std::int64_t>(std::numeric_limits<U>::max());
  }
}

template <typename E>
requires(std::is_enum_v<E>) struct FieldTraits<E> : PlainTraits<E> {
  using Underlying = std::underlying_type_t<E>;
  static FieldType Type() { return MakeFieldType(FieldKind::Enum, typeid(E), DemangledName(typeid(E))); }
  static Status Set(E& field, const FieldValue& value) {
    // Any value of the underlying type is accepted, as with a cast; the range check keeps it exact.
    std::int64_t number = 0;
    // For an enumeration over uint8 the range is 0 to 255, so 256 is refused instead of wrapping
    // round to 0. Values without a named enumerator pass.
    Status status = ReadInteger(value, static_cast<std::int64_t>(std::numeric_limits<Underlying>::min()),
                                UnderlyingMax<Underlying>(), number);
    if (status) field = static_cast<E>(static_cast<Underlying>(number));
    return status;
  }
};

// References to objects: null is allowed.
template <typename Pointer>
Status SetObject(Pointer& field, const FieldValue& value) {
  // Pointer is either a raw GameObject pointer or a Weak, so this code relies only on assignment
  // from nullptr and from a raw pointer.
  if (value.IsNull()) {
    field = nullptr;
    return Status::Ok();
  }
  // Get returns the address of the stored pointer. A null address means the value is of another
  // kind; a stored null pointer is a valid empty reference and is assigned like any other.
  GameObject* const* object = value.Get<GameObject*>();
  if (object == nullptr) return WrongKind(value, "object reference");
  field = *object;
  return Status::Ok();
}

template <>
struct FieldTraits<GameObject*> {
  static FieldType Type() { return MakeFieldType(FieldKind::GameObjectRef); }
  static Status Set(GameObject*& field, const FieldValue& value) { return SetObject(field, value); }
  // A null field gives a value holding a null GameObject pointer, for which IsNull is false. Set
  // accepts both forms of null, so the value can be written back.
  static FieldValue Get(GameObject* field) { return FieldValue(field); }
  static void Remap(GameObject*& field, const CloneMap& map) { field = map.Map(field); }
};

template <>
struct FieldTraits<Weak<GameObject>> {
  static FieldType Type() { return MakeFieldType(FieldKind::GameObjectRef); }
  static Status Set(Weak<GameObject>& field, const FieldValue& value) { return SetObject(field, value); }
  static FieldValue Get(const Weak<GameObject>& field) { return FieldValue(field.Get()); }
  static void Remap(Weak<GameObject>& field, const CloneMap& map) { field = map.Map(field); }
};

template <typename C>
struct ComponentRefTraits {
  static FieldType Type() {
    // The lambda captures nothing, so it converts to the plain function pointer in FieldType and
    // lets code that does not know C test a component. Classes derived from C are accepted.
    return MakeFieldType(
        FieldKind::ComponentRef, typeid(C), DemangledName(typeid(C)),
        [](const Component& component) { return dynamic_cast<const C*>(&component) != nullptr; });
  }
  // Shared by raw and weak component fields. out is written only when the result is Ok.
  static Status Read(const FieldValue& value, C*& out) {
    if (value.IsNull()) {
      out = nullptr;
      return Status::Ok();
    }
    Component* const* given = value.Get<Component*>();
    if (given == nullptr) return WrongKind(value, "component reference");
    // Must come before the cast: dynamic_cast of a null pointer gives null, which would look like
    // a type mismatch, and typeid on a dereferenced null pointer throws.
    if (*given == nullptr) {
      out = nullptr;
      return Status::Ok();
    }
    C* typed = dynamic_cast<C*>(*given);
    if (typed == nullptr) {
      // typeid of the dereferenced pointer gives the run-time class, so the message names the
      // actual component type and not just Component.
      return Status::Error("expected a " + DemangledName(typeid(C)) + ", got a " +
                           DemangledName(typeid(**given)));
    }
    out = typed;
    return Status::Ok();
  }
};

template <typename C>
requires(std::is_base_of_v<Component, C>) struct FieldTraits<C*> : ComponentRefTraits<C> {
  static Status Set(C*& field, const FieldValue& value) { return ComponentRefTraits<C>::Read(value, field); }
  // The value stores the pointer as a Component pointer, which is why Read has to cast back down
  // to C.
  static FieldValue Get(C* field) { return FieldValue(field); }
  static void Remap(C*& field, const CloneMap& map) { field = map.Map(field); }
};

template <typename C>
requires(std::is_base_of_v<Component, C>) struct FieldTraits<Weak<C>> : ComponentRefTraits<C> {
  static Status Set(Weak<C>& field, const FieldValue& value) {
    // Read needs a raw pointer to write to, so the weak field is assigned from a local once the
    // check has passed.
    C* component = nullptr;
    Status status = ComponentRefTraits<C>::Read(value, component);
    if (status) field = component;
    return status;
  }
  static FieldValue Get(const Weak<C>& field) { return FieldValue(field.Get()); }
  static void Remap(Weak<C>& field, const CloneMap& map) { field = map.Map(field); }
};

template <typename A>
requires(std::is_base_of_v<Asset, A>) struct FieldTraits<std::shared_ptr<A>> {
  static FieldType Type() { return MakeFieldType(FieldKind::AssetRef, typeid(A), DemangledName(typeid(A))); }
  static Status Set(std::shared_ptr<A>& field, const FieldValue& value) {
    if (value.IsNull()) {
      field.reset();
      return Status::Ok();
    }
    const std::shared_ptr<Asset>* given = value.Get<std::shared_ptr<Asset>>();
    if (given == nullptr) return WrongKind(value, "asset reference");
    // The value can hold the asset alternative with an empty pointer inside. That counts as no
    // reference, and handling it here keeps the dereference below valid.
    if (!*given) {
      field.reset();
      return Status::Ok();
    }
    // The cast pointer shares ownership with the given one, so the field keeps the asset alive
    // after the value is gone.
    std::shared_ptr<A> typed = std::dynamic_pointer_cast<A>(*given);
    if (!typed) {
      const Asset& actual = **given;
      return Status::Error("expected a " + DemangledName(typeid(A)) + " asset, got a " +
                           DemangledName(typeid(actual)) + " ('" + actual.Name() + "')");
    }
    field = std::move(typed);
    return Status::Ok();
  }
  static FieldValue Get(const std::shared_ptr<A>& field) { return FieldValue(field); }
  // Assets are left alone: after remapping, the field still shares the same asset.
  static void Remap(std::shared_ptr<A>&, const CloneMap&) {}
};

template <typename E>
struct FieldTraits<std::vector<E>> {
  using Element = FieldTraits<E>;
  static FieldType Type() {
    FieldType type = Element::Type();
    type.isList = true;
    return type;
  }
  static Status Set(std::vector<E>& field, const FieldValue& value) {
    // Unlike a reference, a list has no null form: a null value is refused, while an empty list
    // empties the vector.
    const FieldValue::List* list = value.Get<FieldValue::List>();
    if (list == nullptr) return WrongKind(value, "list");
    // Elements are gathered aside and moved in at the end, so a bad third element leaves the field
    // with all its old contents rather than the first two new ones.
    std::vector<E> parsed;
    parsed.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
      E element{};
      Status status = Element::Set(element, (*list)[i]);
      // Prefixes the position, counted from zero. Nested lists add one prefix per level, as in
      // "[1]: [0]: " for the first entry of the second inner list.
      if (!status) return Status::Error("[" + std::to_string(i) + "]: " + status.Error());
      parsed.push_back(std::move(element));
    }
    field = std::move(parsed);
    return Status::Ok();
  }
  static FieldValue Get(const std::vector<E>& field) {
    FieldValue::List list;
    list.reserve(field.size());
    for (const E& element : field) list.push_back(Element::Get(element));
    return FieldValue(std::move(list));
  }
  static void Remap(std::vector<E>& field, const CloneMap& map) {
    // Iterating a std::vector<bool> yields proxy objects, which cannot bind to E&, and flags hold
    // no references to remap anyway.
    if constexpr (!std::is_same_v<E, bool>) {
      for (E& element : field) Element::Remap(element, map);
    }
  }
};

}  // namespace detail
}  // namespace platform
