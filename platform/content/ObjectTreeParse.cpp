// Reading object trees from content and checking them against the registries (see ObjectTree.h).

#include <cmath>
#include <limits>
#include <map>

#include "platform/content/ObjectTree.h"

namespace platform {
namespace {

using nlohmann::json;

// Reads a JSON object tree into index-based specs in two passes over shared state. The first walks
// the objects depth first, appends objects and components to spec_, enters their ids in ids_ and
// sets fields and events aside in pending_. The second reads what was set aside, when ids and
// component lists are complete, so a reference may point forward in the file. The first error ends
// the parse and carries its place in the source. An id maps to an index in the object or the
// component list, and isObject tells which.
struct IdTarget {
  bool isObject = true;
  std::size_t index = 0;
  std::string pointer;
};

// A component's fields and events, read once every id of the file is known.
struct PendingComponent {
  // An index rather than a pointer, because spec_.components still grows during the first pass and
  // may move its elements.
  std::size_t index = 0;
  // Points into the source document, which source_ keeps alive. Null means the component has no
  // such key, and ReadMembers skips that part.
  const json* fields = nullptr;
  const json* events = nullptr;
};

// Says whether a value of one kind may be passed where another is wanted. The only widening is
// Int32 to Float: an argument of 2 suits a Float operation, but 2.5 does not suit an Int32 one.
// The value itself is not converted here.
bool Fits(ArgKind given, ArgKind wanted) {
  return given == wanted || (wanted == ArgKind::Float && given == ArgKind::Int32);
}

// Walks up the base chain and compares addresses, not names, so it relies on both sides using the
// same TypeInfo object for a type. The type counts as deriving from itself, and a null type gives
// false.
bool IsOrDerives(const TypeInfo* type, const TypeInfo& wanted) {
  for (; type != nullptr; type = type->Base()) {
    if (type == &wanted) return true;
  }
  return false;
}

class TreeParser {
 public:
  TreeParser(std::shared_ptr<const JsonSource> source, const TreeParseContext& context)
      : source_(std::move(source)), context_(context) {
    // Reads the member, since the parameter has already been moved from. The spec shares the
    // source because the builder needs it to turn pointers into places for its own errors.
    spec_.source = source_;
  }

  // Good for one call only, as spec_ is moved out on success. An empty list of roots is accepted
  // and gives an empty tree.
  Loaded<ObjectTreeSpec> Parse(const std::string& pointer, bool listOfRoots) {
    const json* at = Find(pointer);
    if (at == nullptr) return Fail(pointer, listOfRoots ? "missing list of objects" : "missing object");
    Status status = Status::Ok();
    if (listOfRoots) {
      if (!at->is_array()) return Fail(pointer, "expected a list of objects");
      for (std::size_t i = 0; i < at->size() && status; ++i) {
        status = ReadObject((*at)[i], JsonSource::Child(pointer, i), std::nullopt);
      }
    } else {
      status = ReadObject(*at, pointer, std::nullopt);
    }
    // Starts only after the whole tree has been walked. A component of the first root may refer to
    // an id that the last root defines, and that id is in ids_ by now.
    for (std::size_t i = 0; i < pending_.size() && status; ++i) status = ReadMembers(pending_[i]);
    if (!status) return Loaded<ObjectTreeSpec>::Error(status);
    return Loaded<ObjectTreeSpec>::Ok(std::move(spec_));
  }

 private:
  const json* Find(const std::string& pointer) const {
    const json& root = source_->Root();
    const json::json_pointer path(pointer);
    // at() throws on a path that does not exist, so contains() is asked first and a missing path
    // becomes null, which Parse reports as an ordinary error.
    return root.contains(path) ? &root.at(path) : nullptr;
  }

  Status Error(const std::string& pointer, const std::string& message) const {
    return Status::Error(source_->Where(pointer) + ": " + message);
  }
  Loaded<ObjectTreeSpec> Fail(const std::string& pointer, const std::string& message) const {
    return Loaded<ObjectTreeSpec>::Error(Error(pointer, message));
  }

  // Rejects keys outside the list, so that a misspelt "childs" is reported instead of its content
  // being silently left out. The later readers can therefore treat a key they do not find as truly
  // absent.
  Status CheckKeys(const json& object, const std::string& pointer,
                   std::initializer_list<std::string_view> allowed, std::string_view what) const {
    for (const auto& [key, value] : object.items()) {
      bool known = false;
      for (std::string_view name : allowed) known = known || key == name;
      if (!known)
        return Error(JsonSource::Child(pointer, key), "unknown key '" + key + "' in " + std::string(what));
    }
    return Status::Ok();
  }

  // An id is optional, and nothing is entered without one. The index is that of the entry the
  // caller is about to append, so the caller must push exactly that entry next.
  Status AddId(const json& object, const std::string& pointer, bool isObject, std::size_t index) {
    if (!object.contains("id")) return Status::Ok();
    const std::string at = JsonSource::Child(pointer, "id");
    if (!object["id"].is_string() || object["id"].get<std::string>().empty())
      return Error(at, "an id is a non-empty text");
    const std::string id = object["id"].get<std::string>();
    // emplace leaves an existing entry alone, so on a duplicate the iterator leads to the first
    // use, whose line goes into the message. Objects and components share the map: an object and a
    // component cannot both be called "title".
    auto [it, added] = ids_.emplace(id, IdTarget{isObject, index, at});
    if (!added)
      return Error(at, "id '" + id + "' is already used at line " +
                           std::to_string(source_->LineOf(it->second.pointer)));
    return Status::Ok();
  }

  // Fills in only what the content gives. Absent keys leave the ObjectSpec defaults: position
  // zero, no rotation and scale 1.
  Status ReadPlacement(const json& object, const std::string& pointer, ObjectSpec& spec) const {
    FieldValue value;
    if (object.contains("position")) {
      Status status =
          JsonToElementValue(object["position"], detail::MakeFieldType(FieldKind::Vec3), nullptr, value);
      if (!status) return Error(JsonSource::Child(pointer, "position"), "position: " + status.Error());
      spec.position = *value.Get<glm::vec3>();
    }
    if (object.contains("rotation")) {
      Status status =
          JsonToElementValue(object["rotation"], detail::MakeFieldType(FieldKind::Quat), nullptr, value);
      if (!status) return Error(JsonSource::Child(pointer, "rotation"), "rotation: " + status.Error());
      spec.rotation = *value.Get<glm::quat>();
    }
    if (object.contains("scale")) {
      const json& scale = object["scale"];
      if (!scale.is_number() || !std::isfinite(scale.get<double>())) {
        return Error(JsonSource::Child(pointer, "scale"), "scale is a number");
      }
      spec.scale = static_cast<float>(scale.get<double>());
    }
    return Status::Ok();
  }

  // Appends the object, then its components, then its children by recursion. A root with children
  // A and B, where A has a child C, yields the order root 0, A 1, C 2, B 3. A parent's index is
  // thus smaller than its children's, which the builder depends on.
  Status ReadObject(const json& object, const std::string& pointer, std::optional<std::size_t> parent) {
    if (!object.is_object()) return Error(pointer, "expected an object");
    Status status = CheckKeys(
        object, pointer, {"name", "id", "active", "position", "rotation", "scale", "components", "children"},
        "an object");
    if (!status) return status;
    ObjectSpec spec;
    spec.parent = parent;
    spec.pointer = pointer;
    spec.name = "GameObject";
    if (object.contains("name")) {
      if (!object["name"].is_string()) return Error(JsonSource::Child(pointer, "name"), "name is a text");
      spec.name = object["name"].get<std::string>();
    }
    if (object.contains("active")) {
      if (!object["active"].is_boolean())
        return Error(JsonSource::Child(pointer, "active"), "active is a bool");
      spec.active = object["active"].get<bool>();
    }
    status = ReadPlacement(object, pointer, spec);
    if (!status) return status;
    // Taken before the push, so it is the position the object will get. The code below works with
    // this index because the recursion grows the vector and could invalidate a reference to the
    // element.
    const std::size_t index = spec_.objects.size();
    status = AddId(object, pointer, true, index);
    if (!status) return status;
    spec_.objects.push_back(std::move(spec));
    // Only an object without a parent is a root. The test is on the optional itself, so a parent
    // with index 0 still counts as a parent.
    if (!parent) spec_.roots.push_back(index);

    if (object.contains("components")) {
      const json& components = object["components"];
      const std::string at = JsonSource::Child(pointer, "components");
      if (!components.is_array()) return Error(at, "components is a list");
      for (std::size_t i = 0; i < components.size(); ++i) {
        status = ReadComponent(components[i], JsonSource::Child(at, i), index);
        if (!status) return status;
      }
    }
    if (object.contains("children")) {
      const json& children = object["children"];
      const std::string at = JsonSource::Child(pointer, "children");
      if (!children.is_array()) return Error(at, "children is a list");
      for (std::size_t i = 0; i < children.size(); ++i) {
        status = ReadObject(children[i], JsonSource::Child(at, i), index);
        if (!status) return status;
      }
    }
    return Status::Ok();
  }

  // Checks the type and records the component, but leaves fields and events for the second pass.
  // The spec keeps a plain pointer to the TypeInfo, which must therefore outlive it.
  Status ReadComponent(const json& component, const std::string& pointer, std::size_t object) {
    if (!component.is_object()) return Error(pointer, "expected a component object");
    Status status =
        CheckKeys(component, pointer, {"type", "id", "enabled", "fields", "events"}, "a component");
    if (!status) return status;
    const std::string typeAt = JsonSource::Child(pointer, "type");
    if (!component.contains("type") || !component["type"].is_string())
      return Error(pointer, "a component needs a type");
    const std::string typeName = component["type"].get<std::string>();
    const TypeInfo* type = context_.types.Find(typeName);
    if (type == nullptr) return Error(typeAt, "unknown component type '" + typeName + "'");
    // A type can be registered and still not be creatable. Refusing it here gives an error at the
    // "type" key, before the builder calls Create().
    if (!type->CanCreate())
      return Error(typeAt, "component type '" + typeName + "' cannot be created from content");
    ComponentSpec spec;
    spec.type = type;
    spec.object = object;
    spec.pointer = pointer;
    if (component.contains("enabled")) {
      if (!component["enabled"].is_boolean())
        return Error(JsonSource::Child(pointer, "enabled"), "enabled is a bool");
      spec.enabled = component["enabled"].get<bool>();
    }
    const std::size_t index = spec_.components.size();
    status = AddId(component, pointer, false, index);
    if (!status) return status;
    spec_.components.push_back(std::move(spec));
    PendingComponent pending;
    pending.index = index;
    if (component.contains("fields")) pending.fields = &component["fields"];
    if (component.contains("events")) pending.events = &component["events"];
    // Queued even when both pointers are null, in which case ReadMembers does nothing for it.
    pending_.push_back(pending);
    return Status::Ok();
  }

  Status ReadMembers(const PendingComponent& pending) {
    // Holding a reference is fine in this pass, because no more components are added to the
    // vector.
    ComponentSpec& component = spec_.components[pending.index];
    if (pending.fields != nullptr) {
      const std::string at = JsonSource::Child(component.pointer, "fields");
      if (!pending.fields->is_object()) return Error(at, "fields is an object");
      for (const auto& [key, value] : pending.fields->items()) {
        const std::string fieldAt = JsonSource::Child(at, key);
        // Names are resolved to FieldInfo now, so the builder can set fields without looking them
        // up again.
        const FieldInfo* field = component.type->FindField(key);
        if (field == nullptr)
          return Error(fieldAt, "unknown field '" + key + "' of " + component.type->Name());
        Loaded<ValueSpec> converted = Convert(value, field->Type());
        if (!converted) return Error(fieldAt, "field '" + key + "': " + converted.Error());
        component.fields.push_back(FieldSpec{field, std::move(*converted), fieldAt});
      }
    }
    if (pending.events != nullptr) {
      const std::string at = JsonSource::Child(component.pointer, "events");
      if (!pending.events->is_object()) return Error(at, "events is an object");
      for (const auto& [key, value] : pending.events->items()) {
        Status status = ReadEvent(component, key, value, JsonSource::Child(at, key));
        if (!status) return status;
      }
    }
    return Status::Ok();
  }

  // Plain values are converted completely here, lists included. References become indexes, because
  // the objects they mean do not exist until the tree is built.
  Loaded<ValueSpec> Convert(const json& value, const FieldType& type) const {
    using Result = Loaded<ValueSpec>;
    const bool isReference = type.kind == FieldKind::GameObjectRef || type.kind == FieldKind::ComponentRef;
    if (!isReference) {
      ValueSpec spec;
      Status status = JsonToFieldValue(value, type, context_.assets, spec.plain);
      if (!status) return Result::Error(status);
      return Result::Ok(std::move(spec));
    }
    if (!type.isList) return Reference(value, type);
    // A list field must be given an array, so null is refused for the list as a whole, although a
    // single item may be null.
    if (!value.is_array()) return Result::Error("expected a list of references");
    ValueSpec list;
    list.kind = ValueSpec::Kind::List;
    for (std::size_t i = 0; i < value.size(); ++i) {
      Result item = Reference(value[i], type);
      if (!item) return Result::Error("[" + std::to_string(i) + "]: " + item.Error());
      list.items.push_back(std::move(*item));
    }
    return Result::Ok(std::move(list));
  }

  // Resolves one reference through ids_, so it must not run before the first pass has ended. Null
  // yields the default spec, Plain with an empty FieldValue.
  Loaded<ValueSpec> Reference(const json& value, const FieldType& type) const {
    using Result = Loaded<ValueSpec>;
    ValueSpec spec;
    if (value.is_null()) return Result::Ok(std::move(spec));
    const bool wantsObject = type.kind == FieldKind::GameObjectRef;
    const char* form =
        wantsObject ? "{\"object\": id} or null" : "{\"component\": id}, {\"object\": id} or null";
    // Exactly one key is allowed. Giving both "object" and "component" is refused rather than
    // letting one of them win.
    if (!value.is_object() || value.size() != 1) return Result::Error(std::string("expected ") + form);
    const bool byObject = value.contains("object");
    if (!byObject && (wantsObject || !value.contains("component")))
      return Result::Error(std::string("expected ") + form);
    const json& idValue = byObject ? value["object"] : value["component"];
    if (!idValue.is_string()) return Result::Error("an id is a text");
    const std::string id = idValue.get<std::string>();
    auto it = ids_.find(id);
    if (it == ids_.end()) return Result::Error("no object or component with id '" + id + "' in this file");
    // The id exists but names the other sort of thing, for example {"component": "page"} where
    // "page" is an object. The message says what the id really is.
    if (it->second.isObject != byObject) {
      return Result::Error("'" + id + "' is " + (it->second.isObject ? "an object" : "a component") + " id");
    }
    spec.index = it->second.index;
    // For {"object": "close"} an object field gets Object, while a component field gets
    // FirstComponentOn, and the builder then searches that object. {"component": "title"} gives
    // Component with an index into the component list.
    spec.kind = !byObject     ? ValueSpec::Kind::Component
                : wantsObject ? ValueSpec::Kind::Object
                              : ValueSpec::Kind::FirstComponentOn;
    return Result::Ok(std::move(spec));
  }

  Status ReadEvent(ComponentSpec& component, const std::string& name, const json& value,
                   const std::string& pointer) {
    // The lookup may be left unset in the bindings, and calling an empty one would fail, so
    // content with events gets a proper error instead.
    if (!context_.bindings.findEvent)
      return Error(pointer, "UI events are not available: no widget types are registered");
    // An empty optional means the type has no such event. Otherwise it holds the kind of value the
    // event passes on, which each call is checked against.
    const std::optional<ArgKind> carried = context_.bindings.findEvent(*component.type, name);
    if (!carried) return Error(pointer, component.type->Name() + " has no event '" + name + "'");
    if (!value.is_array()) return Error(pointer, "an event takes a list of calls");
    EventSpec event;
    event.name = name;
    event.pointer = pointer;
    for (std::size_t i = 0; i < value.size(); ++i) {
      EventCallSpec call;
      Status status = ReadCall(value[i], JsonSource::Child(pointer, i), *carried, call);
      if (!status) return status;
      event.calls.push_back(std::move(call));
    }
    component.events.push_back(std::move(event));
    return Status::Ok();
  }

  // Fills out step by step and then checks it as a whole. FindOperation reads the target,
  // component and operation from out, so they must be set before it is called.
  Status ReadCall(const json& call, const std::string& pointer, ArgKind carried, EventCallSpec& out) const {
    if (!call.is_object())
      return Error(pointer, "expected a call {\"object\", \"component\", \"operation\", \"argument\"}");
    Status status =
        CheckKeys(call, pointer, {"object", "component", "operation", "argument"}, "an event call");
    if (!status) return status;
    out.pointer = pointer;
    if (!call.contains("object") || !call["object"].is_string())
      return Error(pointer, "a call needs the target object's id");
    const std::string id = call["object"].get<std::string>();
    auto it = ids_.find(id);
    if (it == ids_.end() || !it->second.isObject) {
      return Error(JsonSource::Child(pointer, "object"), "no object with id '" + id + "' in this file");
    }
    out.target = it->second.index;
    if (!call.contains("operation") || !call["operation"].is_string())
      return Error(pointer, "a call needs an operation");
    out.operation = call["operation"].get<std::string>();
    if (call.contains("component")) {
      if (!call["component"].is_string())
        return Error(JsonSource::Child(pointer, "component"), "component is a type name");
      // An empty text here has the same effect as leaving the key out, since FindOperation tests
      // for emptiness.
      out.component = call["component"].get<std::string>();
    }
    if (call.contains("argument")) {
      status = ReadArgument(call["argument"], out.argument);
      if (!status) return Error(JsonSource::Child(pointer, "argument"), status.Error());
    }
    const MethodInfo* method = nullptr;
    status = FindOperation(out, method);
    if (!status) return Error(pointer, status.Error());
    const bool given = call.contains("argument");
    const ArgKind wanted = method->Arg();
    // A written argument is judged by its own kind and the event's kind plays no part. A text
    // given to an Int32 operation fails here.
    if (given && !Fits(KindOf(out.argument), wanted)) {
      return Error(JsonSource::Child(pointer, "argument"),
                   "operation " + out.operation + " takes " + std::string(ArgKindName(wanted)) + ", not " +
                       std::string(ArgKindName(KindOf(out.argument))));
    }
    // Without a written argument the event's value has to fit. An event carrying Int32 can drive a
    // Float operation as it is, one carrying a text cannot, and an operation that takes nothing
    // goes with any event.
    if (!given && wanted != ArgKind::None && !Fits(carried, wanted)) {
      return Error(pointer, "operation " + out.operation + " takes " + std::string(ArgKindName(wanted)) +
                                " and the event carries " + std::string(ArgKindName(carried)) +
                                ": give an argument");
    }
    return Status::Ok();
  }

  // The JSON form picks the kind: 2 becomes an int32, while 2.0 becomes a float and so will not
  // fit an Int32 operation. Null, lists and objects are refused.
  static Status ReadArgument(const json& value, MethodArg& out) {
    if (value.is_boolean()) {
      out = value.get<bool>();
    } else if (value.is_string()) {
      out = value.get<std::string>();
    } else if (value.is_number_float()) {
      const double number = value.get<double>();
      // The range is checked on the double, before narrowing. 1e39 is a finite double but lies
      // above the largest float, about 3.4e38, so it is refused.
      if (!std::isfinite(number) ||
          std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return Status::Error("argument out of range for a float");
      }
      out = static_cast<float>(number);
    } else if (value.is_number_integer()) {
      // Unsigned values are compared as unsigned, because one above the int64 range could turn
      // negative in a signed read and slip past the upper limit. 3000000000 fails against
      // 2147483647, and -5 takes the signed branch and passes.
      const bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <=
                                  static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                            : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
      if (!fits) return Status::Error("argument out of range for an int32");
      out = static_cast<std::int32_t>(value.get<std::int64_t>());
    } else {
      return Status::Error("an argument is a number, text or bool");
    }
    return Status::Ok();
  }

  // The operation the call names, on a component that the target object has.
  Status FindOperation(const EventCallSpec& call, const MethodInfo*& method) const {
    const std::string& targetName = spec_.objects[call.target].name;
    if (!call.component.empty()) {
      const TypeInfo* type = context_.types.Find(call.component);
      if (type == nullptr) return Status::Error("unknown component type '" + call.component + "'");
      // Looked up on the named type, not on the component found below, so naming a base type finds
      // the operation as that base offers it.
      method = type->FindMethod(call.operation);
      if (method == nullptr)
        return Status::Error(call.component + " has no registered operation '" + call.operation + "'");
      for (const ComponentSpec& component : spec_.components) {
        // A component of a derived type satisfies a call that names its base.
        if (component.object == call.target && IsOrDerives(component.type, *type)) return Status::Ok();
      }
      return Status::Error("object '" + targetName + "' has no " + call.component + " component");
    }
    // With no component named, the first one of the target in list order that has the operation is
    // chosen, and its method decides which argument kind is wanted.
    for (const ComponentSpec& component : spec_.components) {
      if (component.object != call.target) continue;
      method = component.type->FindMethod(call.operation);
      if (method != nullptr) return Status::Ok();
    }
    return Status::Error("no component of object '" + targetName + "' has a registered operation '" +
                         call.operation + "'");
  }

  std::shared_ptr<const JsonSource> source_;
  // Held by reference, so the context must outlive the parser. ParseObjectTree uses the parser
  // only within its own call.
  const TreeParseContext& context_;
  ObjectTreeSpec spec_;
  std::map<std::string, IdTarget, std::less<>> ids_;
  std::vector<PendingComponent> pending_;
};

}  // namespace

Loaded<ObjectTreeSpec> ParseObjectTree(std::shared_ptr<const JsonSource> source, const std::string& pointer,
                                       bool listOfRoots, const TreeParseContext& context) {
  return TreeParser(std::move(source), context).Parse(pointer, listOfRoots);
}

}  // namespace platform
