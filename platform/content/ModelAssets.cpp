/*
 * Builds materials and animator controllers from parsed JSON data assets. LoadModelAsset reads the
 * type and hands the "fields" object to the loader for that type, which checks and reads it
 * through a MemberReader and lets the factories in ContentBindings make the asset. A pointer to
 * the current value travels along with the JSON, so that errors in the content can name its line.
 * Within a loader a Status is carried from step to step: the first failure skips the remaining
 * reads and is what the caller gets.
 */
#include "platform/content/ModelAssets.h"

#include <initializer_list>

#include "platform/engine/FieldTraits.h"

namespace platform {
namespace {

using nlohmann::json;
using Result = Loaded<std::shared_ptr<Asset>>;

// Reads the members of content objects, each error at the line of the value it is about.
class MemberReader {
 public:
  // Keeps a reference, so the source must outlive the reader.
  explicit MemberReader(const JsonSource& source) : source_(source) {}

  Status Error(const std::string& pointer, const std::string& message) const {
    return Status::Error(source_.Where(pointer) + ": " + message);
  }

  // An object with none but the allowed keys.
  Status CheckObject(const json& value, const std::string& pointer, std::string_view what,
                     std::initializer_list<std::string_view> allowed) const {
    // Has to succeed before the other members are used on the same value, since they look up keys
    // in it without testing that it is an object.
    if (!value.is_object()) return Error(pointer, std::string(what) + " must be an object");
    for (const auto& [key, member] : value.items()) {
      bool known = false;
      for (std::string_view name : allowed) known = known || key == name;
      // Refusing unknown keys turns a misspelt optional member, such as "colour" for "color", into
      // an error at that key instead of a silently kept default.
      if (!known)
        return Error(JsonSource::Child(pointer, key), "unknown key '" + key + "' of " + std::string(what));
    }
    return Status::Ok();
  }

  // A member read as a field of type T would be; absent leaves `out` unless required.
  template <typename T>
  Status Read(const json& object, const std::string& pointer, std::string_view key, bool required, T& out,
              const AssetLookup& assets = {}) const {
    const std::string at = JsonSource::Child(pointer, key);
    if (!object.contains(key)) {
      // A missing member has no place of its own, so the error points at the object that lacks it.
      // An explicit null counts as present and goes on to the conversion.
      return required ? Error(pointer, "'" + std::string(key) + "' is missing") : Status::Ok();
    }
    FieldValue value;
    // Two steps: the JSON becomes a FieldValue of the type that FieldTraits gives for T, then Set
    // stores it in `out`. Either may fail, and both errors get the member's position and name
    // below.
    Status status =
        JsonToElementValue(object[std::string(key)], detail::FieldTraits<T>::Type(), assets, value);
    if (status) status = detail::FieldTraits<T>::Set(out, value);
    return status ? status : Error(at, "'" + std::string(key) + "': " + status.Error());
  }

  // A list member: absent is empty.
  Status List(const json& object, const std::string& pointer, std::string_view key, const json*& out) const {
    // Static because `out` still points at it after the return. Otherwise `out` points into the
    // source's tree and is valid as long as that is; callers never own the list.
    static const json kEmpty = json::array();
    out = &kEmpty;
    if (!object.contains(key)) return Status::Ok();
    out = &object[std::string(key)];
    // On this error `out` already points at the value that is not a list, so callers must test the
    // status before using it.
    return out->is_array()
               ? Status::Ok()
               : Error(JsonSource::Child(pointer, key), "'" + std::string(key) + "' must be a list");
  }

 private:
  const JsonSource& source_;
};

Result LoadMaterial(const MemberReader& reader, const json& fields, const std::string& pointer,
                    std::string name, const AssetLookup& textures, const ContentBindings& bindings) {
  // Both members are optional: with empty fields the material keeps the defaults of
  // DecodedMaterial. The lookup is passed for "texture" alone, the one member that refers to
  // another asset.
  Status status = reader.CheckObject(fields, pointer, "a material", {"color", "texture"});
  DecodedMaterial material;
  if (status) status = reader.Read(fields, pointer, "color", false, material.color);
  if (status) status = reader.Read(fields, pointer, "texture", false, material.texture, textures);
  if (!status) return Result::Error(status);
  // Tested after the fields are read, so a mistake in the content is reported ahead of a missing
  // binding. Calling an empty binding would not give a usable error.
  if (!bindings.makeMaterial)
    return Result::Error("no material type is bound (RegisterPlatformTypes has not run)");
  std::shared_ptr<Asset> made = bindings.makeMaterial(std::move(name), std::move(material));
  return made ? Result::Ok(std::move(made))
              : Result::Error(reader.Error(pointer, "the material could not be made"));
}

Status AddParameter(const MemberReader& reader, AnimatorControllerBuilder& builder, const json& entry,
                    const std::string& at) {
  Status status = reader.CheckObject(entry, at, "a parameter", {"name", "type", "default"});
  ControllerParameter parameter;
  std::string type;
  if (status) status = reader.Read(entry, at, "name", true, parameter.name);
  if (status) status = reader.Read(entry, at, "type", true, type);
  if (!status) return status;
  // The spelling must match exactly; "bool" or "Float" ends here, with the error at the line of
  // "type".
  if (type != "trigger" && type != "float")
    return reader.Error(JsonSource::Child(at, "type"),
                        "a parameter is a \"trigger\" or a \"float\", not \"" + type + "\"");
  parameter.isTrigger = type == "trigger";
  // Checked by presence, not value: even "default": 0 on a trigger is refused. For a float the
  // member is optional and read below.
  if (parameter.isTrigger && entry.contains("default"))
    return reader.Error(JsonSource::Child(at, "default"), "a trigger has no default");
  status = reader.Read(entry, at, "default", false, parameter.defaultValue);
  if (!status) return status;
  status = builder.AddParameter(parameter);
  // The builder knows nothing of the file, so its message gets the position of the whole entry
  // here. AddState, AddTransition and AddScaleClip do the same.
  return status ? status : reader.Error(at, status.Error());
}

Status AddState(const MemberReader& reader, AnimatorControllerBuilder& builder, const json& entry,
                const std::string& at) {
  Status status = reader.CheckObject(entry, at, "a state", {"name", "clip", "speed", "speedParameter"});
  ControllerState state;
  if (status) status = reader.Read(entry, at, "name", true, state.name);
  // A state must give its name and clip; an absent speed or speedParameter leaves the default of
  // ControllerState, which the builder then receives.
  if (status) status = reader.Read(entry, at, "clip", true, state.clip);
  if (status) status = reader.Read(entry, at, "speed", false, state.speed);
  if (status) status = reader.Read(entry, at, "speedParameter", false, state.speedParameter);
  if (!status) return status;
  status = builder.AddState(state);
  return status ? status : reader.Error(at, status.Error());
}

Status AddTransition(const MemberReader& reader, AnimatorControllerBuilder& builder, const json& entry,
                     const std::string& at) {
  Status status = reader.CheckObject(entry, at, "a transition", {"from", "trigger", "to"});
  ControllerTransition transition;
  // The one optional member: without it `from` reaches the builder at its default, while a
  // transition without "trigger" or "to" is refused here.
  if (status) status = reader.Read(entry, at, "from", false, transition.from);
  if (status) status = reader.Read(entry, at, "trigger", true, transition.trigger);
  if (status) status = reader.Read(entry, at, "to", true, transition.to);
  if (!status) return status;
  status = builder.AddTransition(transition);
  return status ? status : reader.Error(at, status.Error());
}

// A required list of numbers.
Status Numbers(const MemberReader& reader, const json& entry, const std::string& at, std::string_view key,
               std::vector<float>& out) {
  // List() takes an absent member for an empty list, so the required case needs its own test. A
  // list that is present but empty passes.
  if (!entry.contains(key)) return reader.Error(at, "'" + std::string(key) + "' is missing");
  const json* list = nullptr;
  Status status = reader.List(entry, at, key, list);
  if (!status) return status;
  const std::string listAt = JsonSource::Child(at, key);
  for (std::size_t i = 0; i < list->size(); ++i) {
    // Integers and fractions both count as numbers. For "times": [0, 0.5, "1"] the error points at
    // element 2; the two values before it are already in `out`, so callers drop the clip on
    // failure.
    if (!(*list)[i].is_number())
      return reader.Error(JsonSource::Child(listAt, i), "'" + std::string(key) + "' holds numbers only");
    out.push_back((*list)[i].get<float>());
  }
  return Status::Ok();
}

Status AddScaleClip(const MemberReader& reader, AnimatorControllerBuilder& builder, const json& entry,
                    const std::string& at) {
  Status status = reader.CheckObject(entry, at, "a scale clip", {"name", "duration", "times", "scales"});
  ControllerScaleClip clip;
  if (status) status = reader.Read(entry, at, "name", true, clip.name);
  if (status) status = reader.Read(entry, at, "duration", true, clip.duration);
  // Times and scales are read independently and their lengths are not compared here; the builder
  // gets both lists as they stand and its status decides.
  if (status) status = Numbers(reader, entry, at, "times", clip.times);
  if (status) status = Numbers(reader, entry, at, "scales", clip.scales);
  if (!status) return status;
  status = builder.AddScaleClip(clip);
  return status ? status : reader.Error(at, status.Error());
}

Result LoadController(const MemberReader& reader, const json& fields, const std::string& pointer,
                      std::string name, const ContentBindings& bindings) {
  Status status = reader.CheckObject(fields, pointer, "an animator controller",
                                     {"parameters", "states", "transitions", "scaleClips"});
  const json* parameters = nullptr;
  const json* states = nullptr;
  const json* transitions = nullptr;
  const json* scaleClips = nullptr;
  // Each call sets its pointer even when the list is absent. If one fails, the rest stay null,
  // which is why nothing below touches them until the status has been tested.
  if (status) status = reader.List(fields, pointer, "parameters", parameters);
  if (status) status = reader.List(fields, pointer, "states", states);
  if (status) status = reader.List(fields, pointer, "transitions", transitions);
  if (status) status = reader.List(fields, pointer, "scaleClips", scaleClips);
  // The status comes first in the condition because `states` may still be null after an error. An
  // absent list and an empty one both end here.
  if (status && states->empty()) status = reader.Error(pointer, "an animator controller needs a state");
  if (!status) return Result::Error(status);
  if (!bindings.makeAnimatorController) {
    return Result::Error("no animator controller type is bound (RegisterPlatformTypes has not run)");
  }
  std::unique_ptr<AnimatorControllerBuilder> builder = bindings.makeAnimatorController(std::move(name));
  if (!builder) return Result::Error(reader.Error(pointer, "the animator controller could not be made"));

  // Parameters before states before transitions: each entry may name only what comes before it.
  using Add = Status (*)(const MemberReader&, AnimatorControllerBuilder&, const json&, const std::string&);
  // The order of the rows is the order of the calls, so it must not be rearranged. The key serves
  // for the error positions; the function reads one entry of that list.
  const std::pair<std::string_view, std::pair<const json*, Add>> lists[] = {
      {"parameters", {parameters, &AddParameter}},
      {"states", {states, &AddState}},
      {"transitions", {transitions, &AddTransition}},
      {"scaleClips", {scaleClips, &AddScaleClip}},
  };
  for (const auto& [key, list] : lists) {
    const std::string at = JsonSource::Child(pointer, key);
    for (std::size_t i = 0; i < list.first->size(); ++i) {
      // The third state gets the pointer "/fields/states/2". The first bad entry ends the load,
      // and the unique_ptr discards the half-filled builder, so no partial controller gets out.
      status = list.second(reader, *builder, (*list.first)[i], JsonSource::Child(at, i));
      if (!status) return Result::Error(status);
    }
  }
  // Called once, after every entry has been accepted; a null result becomes an error instead of an
  // empty asset.
  std::shared_ptr<Asset> made = builder->Finish();
  return made ? Result::Ok(std::move(made))
              : Result::Error(reader.Error(pointer, "the animator controller could not be made"));
}

}  // namespace

// Names the same two types that LoadModelAsset dispatches on; a type added to one has to be added
// to the other.
bool IsModelAssetType(std::string_view type) {
  return type == kMaterialType || type == kAnimatorControllerType;
}

Loaded<std::shared_ptr<Asset>> LoadModelAsset(const JsonSource& source, std::string name,
                                              const AssetLookup& textures, const ContentBindings& bindings) {
  const MemberReader reader(source);
  const json& root = source.Root();
  // The empty pointer stands for the whole document. This check must come before the lookups in
  // `root` below.
  Status status = reader.CheckObject(root, "", "a data asset", {"type", "fields"});
  std::string type;
  if (status) status = reader.Read(root, "", "type", true, type);
  if (!status) return Result::Error(status);
  // Static so that `fields` can refer to it without a copy. Missing fields are treated like {}: a
  // material loads with its defaults, a controller fails because it has no state.
  static const json kNoFields = json::object();
  const json& fields = root.contains("fields") ? root["fields"] : kNoFields;
  const std::string pointer = JsonSource::Child("", "fields");
  if (type == kMaterialType)
    return LoadMaterial(reader, fields, pointer, std::move(name), textures, bindings);
  if (type == kAnimatorControllerType)
    return LoadController(reader, fields, pointer, std::move(name), bindings);
  return Result::Error(
      reader.Error("/type", "'" + type + "' is neither a material nor an animator controller"));
}

}  // namespace platform
