#pragma once

// Data assets: settings and tables that content gives as JSON, mapped onto registered record types.
//
//   struct StatusRow { std::int32_t index = 0; std::vector<std::string> texts; };
//   class TitleTexts : public platform::DataAsset {
//    public:
//     using DataAsset::DataAsset;
//     std::vector<StatusRow> rows;
//   };
//   platform::Records().Register<StatusRow>("StatusRow").Field("index", &StatusRow::index)
//       .Field("texts", &StatusRow::texts);
//   platform::Records().Register<TitleTexts>("TitleTexts").Field("rows", &TitleTexts::rows);
//
// In content: {"type": "TitleTexts", "fields": {"rows": [{"index": 1, "texts": ["a", "b"]}]}}.
// Fields take what component fields take (see FieldJson.h) plus nested records and lists of them;
// a field left out keeps its default, an unknown one is an error. A type that derives from DataAsset
// (constructible from its asset name) can be a whole asset; any default-constructible one can be nested.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/content/FieldJson.h"
#include "platform/content/JsonSource.h"
#include "platform/content/Loaded.h"
#include "platform/engine/Asset.h"
#include "platform/engine/FieldTraits.h"
#include "platform/engine/Status.h"
#include "platform/engine/TypeName.h"

namespace platform {

class DataAsset : public Asset {
 public:
  using Asset::Asset;
};

class RecordInfo;

struct RecordField {
  std::string name;
  // What a plain field holds; for nested records only isList counts.
  FieldType type;
  // The nested record type (a list of them when type.isList); null for plain fields.
  const RecordInfo* record = nullptr;
  std::function<Status(void* record, const FieldValue&)> set;
  std::function<void*(void* record)> nested;
  // Lists of records: resize, then reach each element.
  std::function<void(void* record, std::size_t count)> resize;
  std::function<void*(void* record, std::size_t index)> element;
};

class RecordInfo {
 public:
  RecordInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  const std::string& Name() const { return name_; }
  std::type_index Type() const { return type_; }
  const std::vector<RecordField>& Fields() const { return fields_; }
  const RecordField* FindField(std::string_view name) const;
  bool IsAssetType() const { return static_cast<bool>(createAsset_); }

 private:
  template <typename T>
  friend class RecordBuilder;
  friend class RecordRegistry;

  std::string name_;
  std::type_index type_;
  std::vector<RecordField> fields_;
  // For asset types: makes the asset and gives the record inside it.
  std::function<std::shared_ptr<Asset>(std::string name)> createAsset_;
  std::function<void*(Asset&)> recordOf_;
};

namespace detail {

template <typename F>
struct IsPlainRecordElement
    : std::bool_constant<
          std::is_same_v<F, std::int32_t> || std::is_same_v<F, std::int64_t> || std::is_same_v<F, float> ||
          std::is_same_v<F, double> || std::is_same_v<F, bool> || std::is_same_v<F, std::string> ||
          std::is_enum_v<F> || std::is_same_v<F, glm::vec2> || std::is_same_v<F, glm::vec3> ||
          std::is_same_v<F, glm::vec4> || std::is_same_v<F, glm::quat> || std::is_same_v<F, Color>> {};
template <typename A>
struct IsPlainRecordElement<std::shared_ptr<A>> : std::is_base_of<Asset, A> {};

template <typename F>
struct IsPlainRecordField : IsPlainRecordElement<F> {};
template <typename E>
struct IsPlainRecordField<std::vector<E>> : IsPlainRecordElement<E> {};

template <typename F>
struct IsRecordList : std::false_type {};
template <typename E>
struct IsRecordList<std::vector<E>>
    : std::bool_constant<!IsPlainRecordElement<E>::value && std::is_class_v<E>> {
  using Element = E;
};

}  // namespace detail

class RecordRegistry;

template <typename T>
class RecordBuilder {
 public:
  RecordBuilder(RecordRegistry& registry, RecordInfo& info) : registry_(registry), info_(info) {}

  template <typename C, typename F>
  RecordBuilder& Field(std::string name, F C::*member);

 private:
  void Add(RecordField field) {
    if (info_.FindField(field.name) != nullptr) {
      throw std::logic_error("record field " + field.name + " of " + info_.Name() + " registered twice");
    }
    info_.fields_.push_back(std::move(field));
  }

  RecordRegistry& registry_;
  RecordInfo& info_;
};

class RecordRegistry {
 public:
  RecordRegistry() = default;
  RecordRegistry(const RecordRegistry&) = delete;
  RecordRegistry& operator=(const RecordRegistry&) = delete;

  // Registers T under name; again with the same name and type it starts afresh. Mistakes throw
  // std::logic_error.
  template <typename T>
  RecordBuilder<T> Register(std::string name) {
    static_assert(std::is_class_v<T>, "records are classes");
    RecordInfo& info = Emplace(std::move(name), typeid(T));
    if constexpr (std::is_base_of_v<DataAsset, T> && std::is_constructible_v<T, std::string>) {
      info.createAsset_ = [](std::string assetName) {
        return std::shared_ptr<Asset>(std::make_shared<T>(assetName));
      };
      info.recordOf_ = [](Asset& asset) -> void* { return dynamic_cast<T*>(&asset); };
    } else {
      static_assert(!std::is_base_of_v<Asset, T>,
                    "a data asset type derives from DataAsset and takes its name");
      static_assert(std::is_default_constructible_v<T>, "a nested record type needs a default constructor");
    }
    return RecordBuilder<T>(*this, info);
  }

  const RecordInfo* Find(std::string_view name) const;
  const RecordInfo* Find(std::type_index type) const;
  std::size_t Count() const { return types_.size(); }
  const RecordInfo& At(std::size_t index) const { return *types_.at(index); }

  // Makes the data asset that a parsed content file describes ({"type": ..., "fields": {...}}).
  // Errors name the file and line.
  Loaded<std::shared_ptr<Asset>> LoadAsset(const JsonSource& source, std::string assetName,
                                           const AssetLookup& assets) const;

 private:
  RecordInfo& Emplace(std::string name, std::type_index type);

  std::vector<std::unique_ptr<RecordInfo>> types_;
};

// The application's record types.
RecordRegistry& Records();

template <typename T>
template <typename C, typename F>
RecordBuilder<T>& RecordBuilder<T>::Field(std::string name, F C::*member) {
  static_assert(std::is_base_of_v<C, T>, "the field must belong to the record type or a base");
  RecordField field;
  field.name = std::move(name);
  if constexpr (detail::IsPlainRecordField<F>::value) {
    field.type = detail::FieldTraits<F>::Type();
    field.set = [member](void* record, const FieldValue& value) {
      return detail::FieldTraits<F>::Set(static_cast<T*>(record)->*member, value);
    };
  } else if constexpr (detail::IsRecordList<F>::value) {
    using Element = typename detail::IsRecordList<F>::Element;
    field.type.isList = true;
    field.record = registry_.Find(std::type_index(typeid(Element)));
    if (field.record == nullptr) {
      throw std::logic_error("register the record " + DemangledName(typeid(Element)) + " before " +
                             info_.Name());
    }
    field.resize = [member](void* record, std::size_t count) {
      (static_cast<T*>(record)->*member).resize(count);
    };
    field.element = [member](void* record, std::size_t index) -> void* {
      return &(static_cast<T*>(record)->*member)[index];
    };
  } else {
    static_assert(std::is_class_v<F> && std::is_default_constructible_v<F>,
                  "a record field is a plain value (see FieldJson.h), a registered record, or a list");
    field.record = registry_.Find(std::type_index(typeid(F)));
    if (field.record == nullptr) {
      throw std::logic_error("register the record " + DemangledName(typeid(F)) + " before " + info_.Name());
    }
    field.nested = [member](void* record) -> void* { return &(static_cast<T*>(record)->*member); };
  }
  Add(std::move(field));
  return *this;
}

}  // namespace platform
