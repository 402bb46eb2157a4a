#include "platform/content/Records.h"

namespace platform {
namespace {

using nlohmann::json;

class RecordReader {
 public:
  RecordReader(const JsonSource& source, const AssetLookup& assets) : source_(source), assets_(assets) {}

  // Driven by the keys in the JSON, so a field that is not mentioned keeps the value it had. It
  // stops at the first error, with the fields before it already written.
  Status Fill(const RecordInfo& info, void* record, const json& fields, const std::string& pointer) const {
    if (!fields.is_object()) return Error(pointer, "the fields of " + info.Name() + " must be an object");
    for (const auto& [key, value] : fields.items()) {
      const std::string at = JsonSource::Child(pointer, key);
      const RecordField* field = info.FindField(key);
      if (field == nullptr) return Error(at, "unknown field '" + key + "' of " + info.Name());
      Status status = FillField(*field, record, value, at);
      if (!status) return status;
    }
    return Status::Ok();
  }

 private:
  Status FillField(const RecordField& field, void* record, const json& value, const std::string& at) const {
    if (field.record == nullptr) {
      FieldValue converted;
      Status status = JsonToFieldValue(value, field.type, assets_, converted);
      if (status) status = field.set(record, converted);
      return status ? status : Error(at, "field '" + field.name + "': " + status.Error());
    }
    if (!field.type.isList) return Fill(*field.record, field.nested(record), value, at);
    if (!value.is_array())
      return Error(at, "field '" + field.name + "' takes a list of " + field.record->Name());
    field.resize(record, value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      Status status = Fill(*field.record, field.element(record, i), value[i], JsonSource::Child(at, i));
      if (!status) return status;
    }
    return Status::Ok();
  }

  Status Error(const std::string& pointer, const std::string& message) const {
    return Status::Error(source_.Where(pointer) + ": " + message);
  }

  const JsonSource& source_;
  const AssetLookup& assets_;
};

}  // namespace

const RecordField* RecordInfo::FindField(std::string_view name) const {
  for (const RecordField& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// Returns the entry to add fields to. A new name with a new type makes an entry, and a known pair
// is reused. If name A belongs to type X, asking for A with type Y, or for B with type X, throws,
// since the two lookups disagree.
RecordInfo& RecordRegistry::Emplace(std::string name, std::type_index type) {
  if (name.empty()) throw std::logic_error("a record type needs a name");
  const RecordInfo* byName = Find(name);
  const RecordInfo* byType = Find(type);
  if (byName != byType) {
    throw std::logic_error("cannot register record " + name + ": the name or the type is already registered");
  }
  // Find returns a const pointer, so the owning entry is searched again to get a changeable one.
  // For a new record byName is null and matches nothing.
  for (auto& info : types_) {
    if (info.get() != byName) continue;
    // Emptied so that registering again does not double the fields. The entry keeps its address,
    // so pointers to it from other records stay valid.
    info->fields_.clear();
    return *info;
  }
  // Entries are held by unique_ptr, so they do not move when the list grows.
  types_.push_back(std::make_unique<RecordInfo>(std::move(name), type));
  return *types_.back();
}

const RecordInfo* RecordRegistry::Find(std::string_view name) const {
  for (const auto& info : types_) {
    if (info->Name() == name) return info.get();
  }
  return nullptr;
}

const RecordInfo* RecordRegistry::Find(std::type_index type) const {
  for (const auto& info : types_) {
    if (info->Type() == type) return info.get();
  }
  return nullptr;
}

// Checks the outer shape and the type before creating anything. "fields" may be left out, which
// gives an asset with the values it was created with.
Loaded<std::shared_ptr<Asset>> RecordRegistry::LoadAsset(const JsonSource& source, std::string assetName,
                                                         const AssetLookup& assets) const {
  using Result = Loaded<std::shared_ptr<Asset>>;
  const json& root = source.Root();
  if (!root.is_object() || !root.contains("type") || !root["type"].is_string()) {
    return Result::Error(source.Where("") + ": a data asset is {\"type\": record type, \"fields\": {...}}");
  }
  for (const auto& [key, value] : root.items()) {
    if (key != "type" && key != "fields") {
      return Result::Error(source.Where(JsonSource::Child("", key)) + ": unknown key '" + key +
                           "' in a data asset");
    }
  }
  const std::string typeName = root["type"].get<std::string>();
  const RecordInfo* info = Find(typeName);
  if (info == nullptr) {
    return Result::Error(source.Where("/type") + ": unknown record type '" + typeName + "'");
  }
  // A record can be registered just for use inside others; such a type has no way to create an
  // asset and is refused here.
  if (!info->IsAssetType()) {
    return Result::Error(source.Where("/type") + ": " + typeName +
                         " is a nested record, not a data asset type");
  }
  std::shared_ptr<Asset> asset = info->createAsset_(std::move(assetName));
  if (root.contains("fields")) {
    Status status =
        RecordReader(source, assets).Fill(*info, info->recordOf_(*asset), root["fields"], "/fields");
    if (!status) return Result::Error(status);
  }
  return Result::Ok(std::move(asset));
}

RecordRegistry& Records() {
  // Created on first use, so it can also be called while other static objects are being
  // initialised.
  static RecordRegistry registry;
  return registry;
}

}  // namespace platform
