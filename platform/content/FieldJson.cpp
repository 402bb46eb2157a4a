/*
 * Turns parsed JSON into field values, choosing the accepted JSON shape by the field's kind.
 * JsonToFieldValue handles lists and passes single values and list items to JsonToElementValue,
 * which uses the small helpers for numbers, vectors and colours and the caller's lookup for
 * assets. The output is assigned only on success, so a failed conversion leaves the caller's value
 * alone. Errors say what was expected and which kind of JSON was found; a list adds the item's
 * index in front.
 */
#include "platform/content/FieldJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/Math.h"

namespace platform {
namespace {

using nlohmann::json;

std::string JsonKind(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "a whole number";
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a text";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "an unusual value";
  }
}

Status Expected(std::string_view what, const json& value) {
  return Status::Error("expected " + std::string(what) + ", got " + JsonKind(value));
}

// Reads an array of minCount to maxCount numbers into out, which must have room for maxCount. The
// count tells the caller which form was written, such as 3 or 4 items for a rotation. On failure,
// out may already hold the leading items.
Status Numbers(const json& value, std::size_t minCount, std::size_t maxCount, std::string_view what,
               float* out, std::size_t& count) {
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return Expected(what, value);
  count = value.size();
  for (std::size_t i = 0; i < count; ++i) {
    const json& item = value[i];
    if (!item.is_number()) return Expected(what, value);
    const double number = item.get<double>();
    // Checked as a double before narrowing: 1e39 is a finite double but lies beyond the float
    // range.
    if (!std::isfinite(number) || std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
      return Status::Error("number out of range in " + std::string(what));
    }
    out[i] = static_cast<float>(number);
  }
  return Status::Ok();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two hex digits make one channel, divided by 255: "#ff8000" gives 1, 128/255 (about 0.502) and 0,
// and alpha keeps its preset 1. Nine characters give a fourth pass that overwrites alpha.
Status HtmlColour(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
    return Status::Error("colour '" + text + "' is not #rrggbb or #rrggbbaa");
  }
  float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int high = HexDigit(text[1 + i * 2]);
    const int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return Status::Error("colour '" + text + "' is not #rrggbb or #rrggbbaa");
    parts[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  out = Color{parts[0], parts[1], parts[2], parts[3]};
  return Status::Ok();
}

// The JSON parser stores 7 as unsigned and -7 as signed, and is_number_integer is true for both,
// hence the extra test. Both end up as int64; an unsigned value above the int64 maximum is
// refused, since the cast would turn it negative.
Status Integer(const json& value, FieldValue& out) {
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    out = FieldValue(value.get<std::int64_t>());
    return Status::Ok();
  }
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return Status::Error("number out of range");
    }
    out = FieldValue(static_cast<std::int64_t>(number));
    return Status::Ok();
  }
  return Expected("a whole number", value);
}

}  // namespace

std::string DescribeFieldType(const FieldType& type) {
  std::string name(FieldKindName(type.kind));
  if (!type.targetName.empty()) name += " (" + type.targetName + ")";
  return type.isList ? "a list of " + name : name;
}

Status JsonToElementValue(const json& value, const FieldType& type, const AssetLookup& assets,
                          FieldValue& out) {
  float numbers[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  std::size_t count = 0;
  switch (type.kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Enum:
      return Integer(value, out);
    case FieldKind::Float:
    case FieldKind::Double:
      // 1.5 is stored as a double, while 2 goes through Integer and is stored as an int64, so a
      // Float or Double field can receive either kind of number.
      if (value.is_number_float()) {
        out = FieldValue(value.get<double>());
        return Status::Ok();
      }
      if (value.is_number()) return Integer(value, out);
      return Expected("a number", value);
    case FieldKind::Bool:
      if (!value.is_boolean()) return Expected("a bool", value);
      out = FieldValue(value.get<bool>());
      return Status::Ok();
    case FieldKind::String:
      if (!value.is_string()) return Expected("a text", value);
      out = FieldValue(value.get<std::string>());
      return Status::Ok();
    case FieldKind::Vec2: {
      Status status = Numbers(value, 2, 2, "[x, y]", numbers, count);
      if (status) out = FieldValue(glm::vec2(numbers[0], numbers[1]));
      return status;
    }
    case FieldKind::Vec3: {
      Status status = Numbers(value, 3, 3, "[x, y, z]", numbers, count);
      if (status) out = FieldValue(glm::vec3(numbers[0], numbers[1], numbers[2]));
      return status;
    }
    case FieldKind::Vec4: {
      Status status = Numbers(value, 4, 4, "[x, y, z, w]", numbers, count);
      if (status) out = FieldValue(glm::vec4(numbers[0], numbers[1], numbers[2], numbers[3]));
      return status;
    }
    case FieldKind::Quat: {
      // The number of items picks the form: three are Euler degrees, four a quaternion.
      Status status =
          Numbers(value, 3, 4, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]", numbers, count);
      if (!status) return status;
      if (count == 3) {
        out = FieldValue(Euler(numbers[0], numbers[1], numbers[2]));
        return status;
      }
      // Content writes w last, but the glm constructor takes it first.
      const glm::quat rotation(numbers[3], numbers[0], numbers[1], numbers[2]);
      const float length = glm::length(rotation);
      // Written as a negated comparison so that NaN fails as well; a length that overflowed to
      // infinity is caught by the second test. Other quaternions are scaled to unit length: [0, 0,
      // 0, 2] becomes the identity.
      if (!(length > 1e-6f) || !std::isfinite(length)) return Status::Error("the quaternion has no length");
      out = FieldValue(rotation / length);
      return status;
    }
    case FieldKind::Color: {
      Color colour;
      if (value.is_string()) {
        Status status = HtmlColour(value.get<std::string>(), colour);
        if (status) out = FieldValue(colour);
        return status;
      }
      // Alpha for the three-number form; a fourth number overwrites it.
      numbers[3] = 1.0f;
      Status status = Numbers(value, 3, 4, "a colour \"#rrggbb\" or [r, g, b, a]", numbers, count);
      if (status) out = FieldValue(Color{numbers[0], numbers[1], numbers[2], numbers[3]});
      return status;
    }
    case FieldKind::AssetRef: {
      // Null is a valid reference to nothing and needs no lookup, so it is accepted even when the
      // caller passed none.
      if (value.is_null()) {
        out = FieldValue();
        return Status::Ok();
      }
      // Exactly one key is allowed, so an extra or misspelt key is reported instead of being
      // ignored.
      if (!value.is_object() || value.size() != 1 || !value.contains("asset") ||
          !value["asset"].is_string()) {
        return Expected("{\"asset\": name} or null", value);
      }
      // An empty function means the caller does not permit asset references; calling it would
      // throw.
      if (!assets) return Status::Error("asset references are not allowed here");
      const std::string name = value["asset"].get<std::string>();
      Loaded<std::shared_ptr<Asset>> asset = assets(name);
      if (!asset) return Status::Error(asset.Error());
      out = FieldValue(*asset);
      return Status::Ok();
    }
    case FieldKind::GameObjectRef:
    case FieldKind::ComponentRef:
      return Status::Error("object and component references are not allowed here");
  }
  // Reached only by a kind that has no case above.
  return Status::Error("unsupported field kind");
}

Status JsonToFieldValue(const json& value, const FieldType& type, const AssetLookup& assets,
                        FieldValue& out) {
  if (!type.isList) return JsonToElementValue(value, type, assets, out);
  if (!value.is_array()) return Expected("a list", value);
  FieldValue::List items;
  items.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The first bad item ends the conversion, with its zero-based position in the message: a text
    // as the third item of a bool list gives "[2]: expected a bool, got a text". An empty array
    // gives an empty list.
    FieldValue item;
    Status status = JsonToElementValue(value[i], type, assets, item);
    if (!status) return Status::Error("[" + std::to_string(i) + "]: " + status.Error());
    items.push_back(std::move(item));
  }
  out = FieldValue(std::move(items));
  return Status::Ok();
}

}  // namespace platform
