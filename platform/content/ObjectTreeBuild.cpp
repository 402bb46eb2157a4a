// Building detached objects from a parsed tree: objects, then components, then fields and events, so
// that every reference inside the tree finds its target.

#include "platform/content/ObjectTree.h"
#include "platform/engine/Transform.h"

namespace platform {
namespace {

// Turns a parsed tree into detached objects in passes that must keep their order: objects,
// components, fields with event calls, and last the inactive flags. The spec names objects and
// components by index, and the first two passes append one built entry per spec entry, so the same
// index finds the built one. Build() stops at the first failure and returns its error, and the
// partly built roots are then destroyed with the builder. A builder serves one call, because
// Build() moves its result out.
class TreeBuilder {
 public:
  TreeBuilder(const ObjectTreeSpec& spec, const ContentBindings& bindings)
      : spec_(spec), bindings_(bindings) {}

  Loaded<BuiltTree> Build() {
    MakeObjects();
    Status status = MakeComponents();
    for (std::size_t i = 0; i < spec_.components.size() && status; ++i) status = Wire(spec_.components[i], i);
    if (!status) return Loaded<BuiltTree>::Error(status);
    // Last, so that nothing below an inactive object was ever active.
    for (std::size_t i = 0; i < spec_.objects.size(); ++i) {
      if (!spec_.objects[i].active) built_.objects[i]->SetActive(false);
    }
    return Loaded<BuiltTree>::Ok(std::move(built_));
  }

 private:
  Status Error(const std::string& pointer, const std::string& message) const {
    return Status::Error(spec_.source->Where(pointer) + ": " + message);
  }

  // Needs the spec to list parents before children. With Page at index 0 and Title having parent
  // 0, the lookup of built_.objects[0] works because Page was pushed one round earlier.
  // built_.roots owns the roots, while built_.objects holds plain pointers to roots and children
  // alike.
  void MakeObjects() {
    built_.objects.reserve(spec_.objects.size());
    for (const ObjectSpec& object : spec_.objects) {
      GameObject* made = nullptr;
      if (object.parent) {
        made = built_.objects[*object.parent]->CreateChild(object.name);
      } else {
        built_.roots.push_back(std::make_unique<GameObject>(object.name));
        made = built_.roots.back().get();
      }
      Transform& transform = made->GetTransform();
      transform.SetLocalPosition(object.position);
      transform.SetLocalRotation(object.rotation);
      transform.SetLocalScale(object.scale);
      built_.objects.push_back(made);
    }
  }

  Status MakeComponents() {
    built_.components.reserve(spec_.components.size());
    for (const ComponentSpec& component : spec_.components) {
      Component* made = built_.objects[component.object]->AddComponent(component.type->Create());
      if (made == nullptr) return Error(component.pointer, "cannot create a " + component.type->Name());
      if (!component.enabled) made->SetEnabled(false);
      built_.components.push_back(made);
    }
    return Status::Ok();
  }

  // Replaces the spec's indexes with pointers into the built tree. A null reference arrives as
  // Plain with a default FieldValue and passes through unchanged.
  Loaded<FieldValue> Resolve(const ValueSpec& value, const FieldType& type) const {
    using Result = Loaded<FieldValue>;
    switch (value.kind) {
      case ValueSpec::Kind::Plain:
        return Result::Ok(value.plain);
      case ValueSpec::Kind::Object:
        return Result::Ok(FieldValue(built_.objects[value.index]));
      case ValueSpec::Kind::Component:
        return Result::Ok(FieldValue(built_.components[value.index]));
      case ValueSpec::Kind::FirstComponentOn: {
        const GameObject& object = *built_.objects[value.index];
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
          Component* candidate = object.GetComponentAt(i);
          // The parser only proved that the object exists. Whether it has a component of the
          // field's type is decided here, on the real instances, and the first match wins.
          if (type.accepts != nullptr && type.accepts(*candidate)) return Result::Ok(FieldValue(candidate));
        }
        return Result::Error("object '" + object.Name() + "' has no " + type.targetName);
      }
      case ValueSpec::Kind::List: {
        FieldValue::List items;
        items.reserve(value.items.size());
        for (std::size_t i = 0; i < value.items.size(); ++i) {
          // Items resolve against the list's own type. A failure gets its position in front, so a
          // bad third item reads "[2]: object ...".
          Result item = Resolve(value.items[i], type);
          if (!item) return Result::Error("[" + std::to_string(i) + "]: " + item.Error());
          items.push_back(std::move(*item));
        }
        return Result::Ok(FieldValue(std::move(items)));
      }
    }
    return Result::Error("unknown value");
  }

  // Runs once every component exists, so a field of the first component can point at the last one.
  Status Wire(const ComponentSpec& component, std::size_t index) const {
    Component& made = *built_.components[index];
    for (const FieldSpec& field : component.fields) {
      Loaded<FieldValue> value = Resolve(field.value, field.field->Type());
      if (!value) return Error(field.pointer, "field '" + field.field->Name() + "': " + value.Error());
      Status status = field.field->Set(made, *value);
      if (!status) return Error(field.pointer, status.Error());
    }
    for (const EventSpec& event : component.events) {
      for (const EventCallSpec& call : event.calls) {
        if (!bindings_.bindEvent)
          return Error(call.pointer, "UI events are not available: no widget types are registered");
        Status status = bindings_.bindEvent(
            made, event.name,
            EventCall{built_.objects[call.target], call.component, call.operation, call.argument});
        if (!status) return Error(call.pointer, "event '" + event.name + "': " + status.Error());
      }
    }
    return Status::Ok();
  }

  const ObjectTreeSpec& spec_;
  const ContentBindings& bindings_;
  BuiltTree built_;
};

}  // namespace

Loaded<BuiltTree> BuildObjectTree(const ObjectTreeSpec& spec, const ContentBindings& bindings) {
  return TreeBuilder(spec, bindings).Build();
}

}  // namespace platform
