// Engine: making, copying, finding and destroying objects.

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"

namespace platform {
namespace {

using ObjectList = std::vector<std::unique_ptr<GameObject>>;

// Takes object out of list and frees it on return; does nothing when the list does not hold it.
// The reference dangles afterwards, so a caller reads what it still needs from the object first,
// as DestroyNow does with the parent.
void EraseFrom(ObjectList& list, const GameObject& object) {
  auto it =
      std::find_if(list.begin(), list.end(), [&object](const auto& held) { return held.get() == &object; });
  if (it == list.end()) return;
  // Freed after leaving the list, so that nothing sees a half-removed entry.
  std::unique_ptr<GameObject> held = std::move(*it);
  list.erase(it);
}

}  // namespace

// Goes through the same placement as a copy, so it returns null, and the new object is freed, when
// there is no scene to put it in.
GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  return Instantiate(std::make_unique<GameObject>(std::move(name)), parent);
}

// The copy is finished while still detached, so a component that fails to clone leaves no trace in
// the scene. Only exceptions derived from std::exception become a null result; others reach the
// caller.
GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
  std::unique_ptr<GameObject> copy;
  try {
    copy = CloneTree(original);
  } catch (const std::exception& e) {
    LogError("cannot instantiate '{}': {}", original.Name(), e.what());
    return nullptr;
  }
  return Instantiate(std::move(copy), parent);
}

GameObject* Engine::Instantiate(std::unique_ptr<GameObject> built, Transform* parent) {
  GameObject* parentObject = parent == nullptr ? nullptr : &parent->GetGameObject();
  // The parent's scene wins over the active one: a child placed under a surviving object lands in
  // the persistent scene even while another scene is active.
  Scene* scene = parentObject == nullptr ? active_ : parentObject->GetScene();
  if (scene == nullptr) {
    if (parentObject == nullptr) {
      LogError("cannot place an object: no scene is loaded");
    } else {
      LogError("cannot place an object under '{}', which is not in a scene", parentObject->Name());
    }
    return nullptr;
  }
  return Place(std::move(built), *scene, parentObject);
}

GameObject* Engine::Place(std::unique_ptr<GameObject> root, Scene& scene, GameObject* parent) {
  if (root == nullptr) {
    LogError("cannot place a null object");
    return nullptr;
  }
  // Taken before the move, as root is empty once a list owns the object.
  GameObject* object = root.get();
  if (parent != nullptr) {
    // Only roots are given scene_; a child gets its parent link alone. DontDestroyOnLoad relies on
    // this when it moves a whole tree by changing one pointer.
    object->parent_ = parent;
    parent->children_.push_back(std::move(root));
  } else {
    object->scene_ = &scene;
    scene.roots_.push_back(std::move(root));
  }
  GameObject::HierarchyChanged();
  // Awake and OnEnable run below. If one of them destroys the new object, the busy scope defers
  // that, so the pointer returned here is still valid.
  BusyScope busy(*this);
  lifecycle_->NotifyChildrenChanged(parent);
  // Under an inactive parent, or in a scene whose loaded_ is not yet set, the object stays asleep;
  // ActivateScene later wakes the roots of such a scene.
  if (detail::Lifecycle::CanRun(*object)) lifecycle_->Activated(*object);
  return object;
}

namespace {

// Links an original to its copy, parents before children, so that the component passes can walk
// both trees without recursing again.
struct ClonedPair {
  const GameObject* original;
  GameObject* copy;
};

}  // namespace

// Works in three passes: objects, components, references. Nothing wakes here, as the copy is in no
// scene. When a Clone fails, the exception unwinds through root, which frees the partial copy.
std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& original) {
  CloneMap map;
  std::vector<ClonedPair> pairs;
  // First the objects with their placement, so that every reference has somewhere to point.
  auto copyObjects = [&map, &pairs](auto& self, const GameObject& from) -> std::unique_ptr<GameObject> {
    auto copy = std::make_unique<GameObject>(from.name_);
    copy->activeSelf_ = from.activeSelf_;
    const Transform& placement = from.GetTransform();
    copy->GetTransform().SetLocalPosition(placement.LocalPosition());
    copy->GetTransform().SetLocalRotation(placement.LocalRotation());
    copy->GetTransform().SetLocalScale(placement.LocalScale());
    map.Add(from, *copy);
    // The Transform comes with the new GameObject instead of from Clone, so it is mapped by hand;
    // otherwise references to it could not be redirected to the copy.
    map.Add(*from.transform_, *copy->transform_);
    pairs.push_back({&from, copy.get()});
    for (const auto& child : from.children_) {
      // A lambda cannot name itself, so it receives itself as an argument to recurse.
      std::unique_ptr<GameObject> childCopy = self(self, *child);
      childCopy->parent_ = copy.get();
      copy->children_.push_back(std::move(childCopy));
    }
    return copy;
  };
  std::unique_ptr<GameObject> root = copyObjects(copyObjects, original);
  // Then the components, then their references.
  for (const ClonedPair& pair : pairs) {
    // Slot 0 is the Transform, whose placement was copied in the first pass, so cloning starts at
    // 1.
    for (std::size_t i = 1; i < pair.original->components_.size(); ++i) {
      const Component& from = *pair.original->components_[i];
      std::unique_ptr<Component> copy = from.Clone();
      if (copy == nullptr) throw std::logic_error(DemangledName(typeid(from)) + "::Clone returned nothing");
      copy->owner_ = pair.copy;
      map.Add(from, *copy);
      pair.copy->components_.push_back(std::move(copy));
    }
  }
  // Waits until every component is in the map. If a root's component refers to one on its child,
  // remapping right after cloning the root would look for a child component that has no copy yet.
  for (const ClonedPair& pair : pairs) {
    for (std::size_t i = 1; i < pair.copy->components_.size(); ++i)
      pair.copy->components_[i]->RemapReferences(map);
  }
  return root;
}

void Engine::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyRequested_) return;
  if (object->GetScene() == nullptr) {
    // A detached child never woke: it goes at once. A detached root belongs to its unique_ptr.
    if (object->parent_ == nullptr) {
      LogError("cannot destroy '{}': it is the root of a detached tree, owned by its std::unique_ptr",
               object->Name());
      return;
    }
    EraseFrom(object->parent_->children_, *object);
    GameObject::HierarchyChanged();
    return;
  }
  // Set before deferring, because outside a frame or callback Defer carries out the request at
  // once and the object may be gone when it returns. The flag also makes repeated calls return
  // early and hides the object from Find and FindObjectOfType.
  object->destroyRequested_ = true;
  Defer(DestroyObjectRequest{Weak<GameObject>(object)});
}

void Engine::Destroy(Component* component) {
  if (component == nullptr || component->destroyRequested_) return;
  if (component->isTransform_) {
    LogError("cannot destroy the Transform of '{}': destroy the object instead", component->Name());
    return;
  }
  GameObject* owner = component->owner_;
  if (owner == nullptr) return;
  // A component in a detached tree never woke, so it is freed here without callbacks.
  if (owner->GetScene() == nullptr) {
    auto& list = owner->components_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [component](const auto& held) { return held.get() == component; }),
               list.end());
    GameObject::HierarchyChanged();
    return;
  }
  component->destroyRequested_ = true;
  Defer(DestroyComponentRequest{Weak<Component>(component)});
}

// Runs the callbacks while the object is still in its tree, then unlinks and frees it. The flag is
// set here too because UnloadNow comes without a Destroy request; a callback that destroys the
// same object again then has no effect.
void Engine::DestroyNow(GameObject& object) {
  object.destroyRequested_ = true;
  lifecycle_->Destroying(object);
  // Read now, as the object no longer exists after EraseFrom.
  GameObject* parent = object.parent_;
  if (ObjectList* list = object.OwningList()) EraseFrom(*list, object);
  GameObject::HierarchyChanged();
  if (parent != nullptr) {
    BusyScope busy(*this);
    lifecycle_->NotifyChildrenChanged(parent);
  }
}

void Engine::DestroyNow(Component& component) {
  lifecycle_->Destroying(component);
  auto& list = component.owner_->components_;
  // Searched only after the callbacks, which may have changed the list and would have invalidated
  // an earlier iterator.
  auto it = std::find_if(list.begin(), list.end(),
                         [&component](const auto& held) { return held.get() == &component; });
  if (it == list.end()) return;
  // Keeps the component alive until the function returns, when the list no longer contains it.
  std::unique_ptr<Component> held = std::move(*it);
  list.erase(it);
  GameObject::HierarchyChanged();
}

bool Engine::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return false;
  if (object->parent_ != nullptr) {
    LogWarning("'{}' does not survive scene loads: only root objects can", object->Name());
    return false;
  }
  Scene* scene = object->scene_;
  if (scene == nullptr) {
    LogWarning("'{}' does not survive scene loads: it is not in a scene", object->Name());
    return false;
  }
  if (scene == persistent_.get()) return true;
  // Measured before the move, because changing scene can make the object runnable. A builder that
  // calls this on a root of its unfinished scene has couldRun false; the persistent scene lets the
  // object run, so it wakes here. An object already running is not activated twice.
  const bool couldRun = detail::Lifecycle::CanRun(*object);
  auto it = std::find_if(scene->roots_.begin(), scene->roots_.end(),
                         [object](const auto& held) { return held.get() == object; });
  // The two lists differ, since the persistent scene returned above, so this push leaves the
  // iterator valid for the erase.
  persistent_->roots_.push_back(std::move(*it));
  scene->roots_.erase(it);
  object->scene_ = persistent_.get();
  if (!couldRun && detail::Lifecycle::CanRun(*object)) lifecycle_->Activated(*object);
  return true;
}

// Splits at the first slash: "Canvas/Page/Ok" looks for roots named "Canvas" and passes "Page/Ok"
// to the Transform. "Canvas" alone yields the root itself, and "/Page" yields null because its
// root name is empty.
GameObject* Engine::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  if (rootName.empty()) return nullptr;
  // Loaded scenes first, then the persistent one; no list is built, as scripts call this every frame.
  auto findIn = [&](const Scene& scene) -> GameObject* {
    for (const auto& root : scene.roots_) {
      if (root->Name() != rootName) continue;
      GameObject* found = root.get();
      if (slash != std::string_view::npos) {
        Transform* below = root->GetTransform().Find(path.substr(slash + 1));
        found = below == nullptr ? nullptr : &below->GetGameObject();
      }
      // A match that is inactive or about to be destroyed does not end the search; a later root of
      // the same name may still supply the result.
      if (found != nullptr && found->ActiveInHierarchy() && !found->IsDestroyRequested()) return found;
    }
    return nullptr;
  };
  for (const auto& scene : scenes_) {
    if (!scene->loaded_) continue;
    if (GameObject* found = findIn(*scene)) return found;
  }
  if (GameObject* found = findIn(*persistent_)) return found;
  return nullptr;
}

// Like the other forwarders that use Current, this throws std::logic_error when no engine exists.
GameObject* CreateGameObject(std::string name, Transform* parent) {
  return Engine::Current().CreateGameObject(std::move(name), parent);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return Engine::Current().Instantiate(original, parent);
}

GameObject* Instantiate(std::unique_ptr<GameObject> built, Transform* parent) {
  return Engine::Current().Instantiate(std::move(built), parent);
}

void Destroy(GameObject* object) {
  Engine::Current().Destroy(object);
}

void Destroy(Component* component) {
  Engine::Current().Destroy(component);
}

bool DontDestroyOnLoad(GameObject* object) {
  return Engine::Current().DontDestroyOnLoad(object);
}

const Time& Clock() {
  return Engine::Current().Clock();
}

bool IsQuitting() {
  // Uses TryCurrent so that code running after the engine is gone, such as a late destructor, can
  // ask without an exception.
  const Engine* engine = Engine::TryCurrent();
  return engine != nullptr && engine->IsQuitting();
}

}  // namespace platform
