#pragma once

// The reflection registry: each component type registers its name, its wired fields and its callable
// operations, so that content can build and wire objects by name and events can call operations by
// name:
//
//   platform::Types().Register<LobbyManager>("LobbyManager")
//       .Field("_goldText", &LobbyManager::_goldText)
//       .Method("OnMainPage", &LobbyManager::OnMainPage)
//       .Method("OnShopPage", &LobbyManager::OnShopPage);  // one int32/float/string/bool/enum argument
//
// A type may name a registered base (.Base<Selectable>()) whose fields and operations it then shares.
// Registration mistakes (a name or type registered twice differently, a duplicate field, an
// unregistered base) throw std::logic_error; mistakes in the data set or called throw nothing and come
// back as a Status.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldTraits.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/Status.h"

namespace platform {

class GameObject;
class TypeRegistry;

// One registered field: its name, what it holds and type-erased access to it.
class FieldInfo {
 public:
  const std::string& Name() const { return name_; }
  const FieldType& Type() const { return type_; }
  bool IsReference() const {
    return type_.kind == FieldKind::GameObjectRef || type_.kind == FieldKind::ComponentRef;
  }

  // Fails, changing nothing, when the value does not fit the field (or target is not of the type).
  Status Set(Component& target, const FieldValue& value) const;
  // The value, or an empty FieldValue when target is not of the type.
  FieldValue Get(const Component& target) const { return access_->Get(target); }
  // Copies the field's value between two components of the type (for cloning).
  void Copy(const Component& from, Component& to) const { access_->Copy(from, to); }
  void Remap(Component& target, const CloneMap& map) const { access_->Remap(target, map); }

  class Access {
   public:
    virtual ~Access() = default;
    virtual Status Set(Component& target, const FieldValue& value) const = 0;
    virtual FieldValue Get(const Component& target) const = 0;
    virtual void Copy(const Component& from, Component& to) const = 0;
    virtual void Remap(Component& target, const CloneMap& map) const = 0;
  };
  FieldInfo(std::string name, FieldType type, std::unique_ptr<Access> access)
      : name_(std::move(name)), type_(std::move(type)), access_(std::move(access)) {}

 private:
  std::string name_;
  FieldType type_;
  std::unique_ptr<Access> access_;
};

enum class ArgKind { None, Int32, Float, String, Bool };
std::string_view ArgKindName(ArgKind kind);
// The kind of value an argument holds (None when empty).
ArgKind KindOf(const MethodArg& arg);

// One registered operation with no argument or one.
class MethodInfo {
 public:
  // False when the component is not of the operation's type.
  using Invoker = std::function<bool(Component&, const MethodArg&)>;
  MethodInfo(std::string name, ArgKind arg, Invoker invoker)
      : name_(std::move(name)), arg_(arg), invoker_(std::move(invoker)) {}

  const std::string& Name() const { return name_; }
  ArgKind Arg() const { return arg_; }
  // Fails, calling nothing, when the argument does not match (an int32 also serves a float).
  Status Invoke(Component& target, const MethodArg& arg) const;

 private:
  std::string name_;
  ArgKind arg_;
  Invoker invoker_;
};

class TypeInfo {
 public:
  TypeInfo(const TypeRegistry& registry, std::string name, std::type_index type,
           bool (*isInstance)(const Component&));

  const std::string& Name() const { return name_; }
  std::type_index Type() const { return type_; }
  const TypeInfo* Base() const;
  bool IsInstance(const Component& component) const { return isInstance_(component); }

  // Abstract types and types without a default constructor cannot be created by name.
  bool CanCreate() const { return static_cast<bool>(factory_); }
  std::unique_ptr<Component> Create() const { return factory_ ? factory_() : nullptr; }

  // This type's own fields and operations, in registration order.
  const std::vector<FieldInfo>& OwnFields() const { return fields_; }
  const std::vector<MethodInfo>& OwnMethods() const { return methods_; }
  // With the bases', base first.
  std::vector<const FieldInfo*> AllFields() const;
  std::vector<const MethodInfo*> AllMethods() const;
  // Searched here, then in the bases.
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;

 private:
  template <typename T>
  friend class TypeBuilder;
  friend class TypeRegistry;

  const TypeRegistry& registry_;
  std::string name_;
  std::type_index type_;
  bool (*isInstance_)(const Component&);
  std::function<std::unique_ptr<Component>()> factory_;
  std::type_index base_ = typeid(void);
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
};

// Fills one TypeInfo; returned by TypeRegistry::Register.
template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <typename B>
  TypeBuilder& Base();

  template <typename C, typename F>
  TypeBuilder& Field(std::string name, F C::*member);

  template <typename C, typename R>
  TypeBuilder& Method(std::string name, R (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>, "the operation must belong to the registered type or a base");
    AddMethod(std::move(name), ArgKind::None, [method](Component& target, const MethodArg&) {
      C* object = dynamic_cast<C*>(&target);
      if (object != nullptr) (object->*method)();
      return object != nullptr;
    });
    return *this;
  }
  template <typename C, typename R, typename A>
  TypeBuilder& Method(std::string name, R (C::*method)(A));

  const TypeInfo& Info() const { return info_; }

 private:
  void AddField(FieldInfo field);
  void AddMethod(std::string name, ArgKind arg, MethodInfo::Invoker invoker);

  TypeInfo& info_;
};

class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // Registers T under name. Registering the same type under the same name again starts it afresh (its
  // fields and operations are registered anew).
  template <typename T>
  TypeBuilder<T> Register(std::string name) {  // NOLINT(performance-unnecessary-value-param): moved below
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    TypeInfo& info = Emplace(std::move(name), typeid(T), [](const Component& component) {
      return dynamic_cast<const T*>(&component) != nullptr;
    });
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info.factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    return TypeBuilder<T>(info);
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <typename T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The registration of the component's own (most derived) type.
  const TypeInfo* FindFor(const Component& component) const {
    return Find(std::type_index(typeid(component)));
  }

  // Null for an unknown name or a type that cannot be created.
  std::unique_ptr<Component> Create(std::string_view name) const;

  // Every registered type, in registration order.
  std::size_t Count() const { return types_.size(); }
  const TypeInfo& At(std::size_t index) const { return *types_.at(index); }
  auto begin() const { return types_.begin(); }
  auto end() const { return types_.end(); }

  // Calls a registered operation of the component's type (or its bases).
  Status Invoke(Component& component, std::string_view operation, const MethodArg& arg = {}) const;
  // Calls the operation on every component of the object whose type registered it. Fails when none
  // did, or when an argument does not match.
  Status SendMessage(GameObject& object, std::string_view operation, const MethodArg& arg = {}) const;

 private:
  TypeInfo& Emplace(std::string name, const std::type_info& type, bool (*isInstance)(const Component&));

  std::vector<std::unique_ptr<TypeInfo>> types_;
};

// The application's registry: the one that Instantiate, content and calls by name use.
TypeRegistry& Types();
// Types().SendMessage: call an operation by name on an object.
Status SendMessage(GameObject& object, std::string_view operation, const MethodArg& arg = {});

// --- TypeBuilder ----------------------------------------------------------------------------------

namespace detail {

template <typename T, typename C, typename F>
class MemberAccess final : public FieldInfo::Access {
 public:
  explicit MemberAccess(F C::*member) : member_(member) {}

  Status Set(Component& target, const FieldValue& value) const override {
    C* object = dynamic_cast<C*>(&target);
    if (object == nullptr) return Status::Error("component is not a " + DemangledName(typeid(T)));
    return FieldTraits<F>::Set(object->*member_, value);
  }
  FieldValue Get(const Component& target) const override {
    const C* object = dynamic_cast<const C*>(&target);
    return object == nullptr ? FieldValue() : FieldTraits<F>::Get(object->*member_);
  }
  void Copy(const Component& from, Component& to) const override {
    const C* source = dynamic_cast<const C*>(&from);
    C* destination = dynamic_cast<C*>(&to);
    if (source != nullptr && destination != nullptr) destination->*member_ = source->*member_;
  }
  void Remap(Component& target, const CloneMap& map) const override {
    if (C* object = dynamic_cast<C*>(&target)) FieldTraits<F>::Remap(object->*member_, map);
  }

 private:
  F C::*member_;
};

template <typename A>
constexpr ArgKind ArgKindOf() {
  if constexpr (std::is_same_v<A, std::int32_t> || std::is_enum_v<A>) {
    return ArgKind::Int32;
  } else if constexpr (std::is_same_v<A, float>) {
    return ArgKind::Float;
  } else if constexpr (std::is_same_v<A, std::string>) {
    return ArgKind::String;
  } else if constexpr (std::is_same_v<A, bool>) {
    return ArgKind::Bool;
  } else {
    static_assert(sizeof(A) == 0,
                  "an operation called by name takes no argument or one int32, float, string, "
                  "bool or enum");
    return ArgKind::None;
  }
}

// The argument as the operation takes it; MethodInfo::Invoke has checked its kind.
template <typename A>
A ArgAs(const MethodArg& arg) {
  if constexpr (std::is_enum_v<A>) {
    return static_cast<A>(std::get<std::int32_t>(arg));
  } else if constexpr (std::is_same_v<A, float>) {
    if (const auto* number = std::get_if<std::int32_t>(&arg)) return static_cast<float>(*number);
    return std::get<float>(arg);
  } else {
    return std::get<A>(arg);
  }
}

}  // namespace detail

template <typename T>
template <typename B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() names a base class of the type");
  if (info_.registry_.Find(std::type_index(typeid(B))) == nullptr) {
    throw std::logic_error("register the base " + DemangledName(typeid(B)) + " before " + info_.Name());
  }
  info_.base_ = typeid(B);
  return *this;
}

template <typename T>
template <typename C, typename F>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, F C::*member) {
  static_assert(std::is_base_of_v<C, T>, "the field must belong to the registered type or a base");
  static_assert(!std::is_function_v<F>, "Field takes a data member; use Method for operations");
  AddField(FieldInfo(std::move(name), detail::FieldTraits<F>::Type(),
                     std::make_unique<detail::MemberAccess<T, C, F>>(member)));
  return *this;
}

template <typename T>
template <typename C, typename R, typename A>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string name, R (C::*method)(A)) {
  static_assert(std::is_base_of_v<C, T>, "the operation must belong to the registered type or a base");
  using Arg = std::remove_cvref_t<A>;
  AddMethod(std::move(name), detail::ArgKindOf<Arg>(), [method](Component& target, const MethodArg& arg) {
    C* object = dynamic_cast<C*>(&target);
    if (object != nullptr) (object->*method)(detail::ArgAs<Arg>(arg));
    return object != nullptr;
  });
  return *this;
}

template <typename T>
void TypeBuilder<T>::AddField(FieldInfo field) {
  for (const FieldInfo& existing : info_.fields_) {
    if (existing.Name() == field.Name()) {
      throw std::logic_error("field " + field.Name() + " of " + info_.Name() + " registered twice");
    }
  }
  info_.fields_.push_back(std::move(field));
}

template <typename T>
void TypeBuilder<T>::AddMethod(std::string name, ArgKind arg, MethodInfo::Invoker invoker) {
  for (const MethodInfo& existing : info_.methods_) {
    if (existing.Name() == name) {
      throw std::logic_error("operation " + name + " of " + info_.Name() + " registered twice");
    }
  }
  info_.methods_.emplace_back(std::move(name), arg, std::move(invoker));
}

}  // namespace platform
