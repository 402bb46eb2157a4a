#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"

namespace platform {

class Component;
class GameObject;

// A value on its way into (or out of) a registered field, as content gives it: whole numbers as int64,
// other numbers as double, references as plain pointers (null: no reference), lists as lists.
struct FieldValue {
  using List = std::vector<FieldValue>;
  using Variant =
      std::variant<std::monostate, std::int64_t, double, bool, std::string, glm::vec2, glm::vec3, glm::vec4,
                   glm::quat, Color, GameObject*, Component*, std::shared_ptr<Asset>, List>;

  FieldValue() = default;
  FieldValue(std::nullptr_t) {}
  template <typename I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) FieldValue(I number)
      : value(static_cast<std::int64_t>(number)) {}
  template <typename E>
  requires(std::is_enum_v<E>) FieldValue(E enumerator) : value(static_cast<std::int64_t>(enumerator)) {}
  template <typename F>
  requires(std::is_floating_point_v<F>) FieldValue(F number) : value(static_cast<double>(number)) {}
  FieldValue(bool flag) : value(flag) {}
  FieldValue(std::string text) : value(std::move(text)) {}
  FieldValue(const char* text) : value(std::string(text)) {}
  FieldValue(std::string_view text) : value(std::string(text)) {}
  FieldValue(const glm::vec2& v) : value(v) {}
  FieldValue(const glm::vec3& v) : value(v) {}
  FieldValue(const glm::vec4& v) : value(v) {}
  FieldValue(const glm::quat& q) : value(q) {}
  FieldValue(const Color& c) : value(c) {}
  FieldValue(GameObject* object) : value(object) {}
  template <typename C>
  requires(std::is_base_of_v<Component, C>) FieldValue(C* component)
      : value(static_cast<Component*>(component)) {}
  template <typename A>
  requires(std::is_base_of_v<Asset, A>) FieldValue(std::shared_ptr<A> asset)
      : value(std::shared_ptr<Asset>(std::move(asset))) {}
  FieldValue(List list) : value(std::move(list)) {}

  template <typename T>
  const T* Get() const {
    return std::get_if<T>(&value);
  }
  bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
  // "int", "number", "text", "object reference", ... for messages.
  std::string_view KindName() const;

  Variant value;
};

// The argument of a call by name: none, or one int32, float, string or bool.
using MethodArg = std::variant<std::monostate, std::int32_t, float, std::string, bool>;

}  // namespace platform
