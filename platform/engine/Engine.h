#pragma once

// The engine core: scenes of GameObjects with components, the frame loop that steps them, clocks,
// routines, the main-thread queue and deferred destruction. Read this comment first.
//
// FRAME ORDER (Engine::Step and friends; one frame):
//   1. Clocks advance (frame count, scaled and unscaled time).
//   2. The main-thread queue is drained (work posted by other threads).
//   3. FramePhase::FrameStart hooks (input is processed here).
//   4. Physics steps owed to the physics clock, 0.02 s each by default; per step: FixedUpdate, then
//      FramePhase::PhysicsStep hooks (triggers). None while the time scale is 0.
//   5. Start, for components that went live since the last Start pass (also those made during it).
//   6. Update.
//   7. Routines whose wait is over are resumed.
//   8. LateUpdate.
//   9. FramePhase::FrameEnd hooks (drawing, audio).
//  10. Deferred work, in request order: destruction, scene loads and unloads; then each asynchronous
//      scene load advances one stage; then a requested quit.
// Steps 4-8 reach only live components that have had their Start; in each pass components are
// visited in the order they went live. A component that goes live during a pass waits for the next.
//
// CALLBACK ORDER (one component):
//   Awake       once, when its object first can run: active in hierarchy in a loaded scene. Runs even
//               when the component is disabled. Under an inactive parent it waits for activation.
//   OnEnable    each time it goes live (enabled, object can run); right after Awake the first time.
//   Start       once, before its first FixedUpdate/Update, at step 5 of the frame after it went live
//               (or of the same frame, if it went live before step 5).
//   FixedUpdate / Update / LateUpdate   while live.
//   OnDisable   each time it stops being live (disabled, object deactivated, or being destroyed);
//               its routines stop here.
//   OnDestroy   once, when destroyed, if Awake ran.
//   OnApplicationQuit   on live components when the application quits, before everything is
//               destroyed (with OnDisable and OnDestroy; the scenes' objects first, the surviving
//               ones last); IsQuitting() is true from then on.
// Across objects, activation (Instantiate, SetActive(true), reparenting under an active parent, a scene
// load) runs Awake and OnEnable per component, objects parent first, components in order, before the
// call returns. Deactivation and destruction run OnDisable (then OnDestroy) parent first.
//
// DEFERRAL: Destroy, LoadScene, UnloadScene and Quit requested during a frame, or from inside a
// callback (even one that Instantiate or SetActive ran outside any frame), take effect at step 10 of
// the current or next frame, so that every pointer a call returns stays valid until then. Called from
// plain code outside any frame they take effect at once. Components already live on an object that is
// to be destroyed still get the rest of the frame's steps, but nothing more wakes or goes live on it;
// Weak handles and AliveToken expire when destruction happens.
//
// One Engine exists at a time (Engine::Current()); the free functions at the end use it. Main thread
// only, except MainThreadQueue::Post. See also: Math.h (conventions of space: y up, +z forward),
// Routine.h (waits), Reflection.h (registering components, calling operations by name), Scene.h
// (scene builders and sources, asynchronous loads).

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Status.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Weak.h"

namespace platform {

namespace detail {
class Lifecycle;
class RoutineScheduler;
}  // namespace detail

enum class FramePhase { FrameStart, PhysicsStep, FrameEnd };
using HookId = std::uint64_t;

class Engine {
 public:
  // The name of the scene that holds the objects marked to survive scene loads.
  static constexpr std::string_view kPersistentSceneName = "DontDestroyOnLoad";

  // Starts with one empty, active scene named "". Throws std::logic_error if another engine exists.
  Engine();
  // Quits (OnApplicationQuit, then every object destroyed with its callbacks) if not done yet.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that exists; throws std::logic_error when there is none.
  static Engine& Current();
  static Engine* TryCurrent();

  // --- Frames -------------------------------------------------------------------------------------
  // One frame of `seconds` of (unscaled) manual time. Refused inside a frame or after quitting.
  void Step(double seconds);
  void StepFrames(std::int64_t frames, double secondsPerFrame);
  // One frame of the real time since the previous call (the first call counts as one 60 Hz frame),
  // capped at MaxRealDeltaTime so that a stall does not owe a burst of physics steps.
  void StepRealTime();
  static constexpr double kMaxRealDeltaTime = 1.0 / 3.0;

  bool InFrame() const { return inFrame_; }
  // False once the quit has completed: no more frames run.
  bool IsRunning() const { return !stopped_; }
  Time& Clock() { return clock_; }
  const Time& Clock() const { return clock_; }

  // --- Objects ------------------------------------------------------------------------------------
  // A new object under parent, or at the root of the active scene.
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Copies original's tree (it may be a template or a scene object) with its components
  // (Component::Clone, then RemapReferences) under parent, or at the root of the active scene, keeping
  // the original's local placement and names. Awake and OnEnable have run when it returns. Null (and
  // logged) if a component cannot be cloned.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  // Moves a detached tree in, as above, without copying (for trees built from content).
  GameObject* Instantiate(std::unique_ptr<GameObject> built, Transform* parent = nullptr);
  // The detached copy that Instantiate places; throws std::logic_error if a component cannot be cloned.
  static std::unique_ptr<GameObject> CloneTree(const GameObject& original);

  // Destroys the object with its subtree (or the component). See DEFERRAL above; repeated calls are
  // harmless. A detached child is removed at once (no callbacks ever ran on it).
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Moves a root object to the scene that survives scene loads. False (logged) for a non-root.
  bool DontDestroyOnLoad(GameObject* object);

  // The first component of type T on an object active in hierarchy in a loaded scene (enabled or
  // not), skipping objects that are to be destroyed. Scenes in load order, the surviving objects last.
  template <typename T>
  T* FindObjectOfType() {
    T* found = nullptr;
    auto visit = [&found](GameObject& object) {
      found = object.GetComponent<T>();
      return found == nullptr;
    };
    VisitRunnable(visit);
    return found;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    auto visit = [&found](GameObject& object) {
      object.AppendComponents(found);
      return true;
    };
    VisitRunnable(visit);
    return found;
  }
  // The object active in hierarchy at a path from the roots of the loaded scenes ("Canvas/Page/Ok").
  GameObject* Find(std::string_view path) const;

  // --- Scenes -------------------------------------------------------------------------------------
  // A scene built into the application. Replaces an earlier builder of the same name.
  void RegisterScene(std::string name, SceneBuilder builder);
  // Another place to find scenes by name (content bundles), asked after the built-in scenes, in order
  // of addition.
  void AddSceneSource(SceneSource source);
  bool HasScene(std::string_view name) const;

  // Single: unloads every other loaded scene (destroying its objects, except the surviving ones) and
  // makes the new scene active. Additive: adds it beside the others. See DEFERRAL. Fails for an unknown
  // scene.
  Status LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // The same over frames, polled through the operation. An unknown scene gives a failed operation that
  // is already done.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                     LoadSceneMode mode = LoadSceneMode::Additive);
  // Destroys the scene's objects and removes it. Refused for the last loaded scene and for the
  // surviving-objects scene. See DEFERRAL.
  Status UnloadScene(Scene* scene);

  // The scene new objects go to. Null only after quitting.
  Scene* ActiveScene() const { return active_; }
  Status SetActiveScene(Scene* scene);
  // Loaded scenes in load order, without the surviving-objects scene.
  std::size_t SceneCount() const;
  Scene* GetSceneAt(std::size_t index) const;
  // The first loaded scene of that name.
  Scene* GetSceneByName(std::string_view name) const;
  Scene& PersistentScene() const { return *persistent_; }

  // --- Application --------------------------------------------------------------------------------
  // Ends the application (see DEFERRAL): OnApplicationQuit, then every scene unloaded, surviving
  // objects included.
  void Quit();
  bool IsQuitting() const { return quitting_; }

  MainThreadQueue& MainThread() { return *queue_; }
  // For worker threads: stays valid after the engine is gone (posting then does nothing).
  std::shared_ptr<MainThreadQueue> MainThreadQueueHandle() const { return queue_; }

  // Runs fn at the given point of every frame (see FRAME ORDER). Hooks of one phase run in order of
  // addition; removing one (even from inside a hook) takes effect at once.
  HookId AddHook(FramePhase phase, std::function<void()> fn);
  void RemoveHook(HookId id);

  // Live components and running routines, for diagnostics and tests.
  std::size_t LiveComponentCount() const;
  std::size_t RoutineCount() const;

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;
  friend class Transform;
  friend class detail::Lifecycle;

  struct DestroyObjectRequest {
    Weak<GameObject> object;
  };
  struct DestroyComponentRequest {
    Weak<Component> component;
  };
  struct LoadRequest {
    std::string name;
    LoadSceneMode mode;
    SceneBuilder builder;
  };
  struct UnloadRequest {
    Weak<Scene> scene;
  };
  using Deferred = std::variant<DestroyObjectRequest, DestroyComponentRequest, LoadRequest, UnloadRequest>;

  struct Hook {
    HookId id;
    FramePhase phase;
    std::function<void()> fn;
  };

  // Marks a stretch in which callbacks may run: work they request is deferred.
  class BusyScope {
   public:
    explicit BusyScope(Engine& engine);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    Engine& engine_;
  };

  void RunFrame(double unscaledSeconds);
  void RunHooks(FramePhase phase);
  void Defer(Deferred work);
  void FlushDeferred();
  void RunDeferred(Deferred& work);
  void AdvanceAsyncLoads();
  void RunQuit();

  SceneBuilder FindBuilder(std::string_view name) const;
  Scene& NewScene(std::string name);
  Status BuildScene(Scene& scene, const SceneBuilder& builder);
  void ActivateScene(Scene& scene);
  void LoadNow(LoadRequest& request);
  void UnloadNow(Scene& scene);
  void UnloadOthers(const Scene& keep);
  void RemoveScene(const Scene& scene);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  // Moves a detached root under parent (which must be in a scene), or to scene's roots when null.
  GameObject* Place(std::unique_ptr<GameObject> root, Scene& scene, GameObject* parent);

  template <typename Visit>
  void VisitRunnable(Visit& visit) {
    for (const auto& scene : scenes_) {
      if (scene->loaded_ && !VisitRoots(*scene, visit)) return;
    }
    VisitRoots(*persistent_, visit);
  }
  template <typename Visit>
  static bool VisitRoots(Scene& scene, Visit& visit) {
    for (const auto& root : scene.roots_) {
      if (!VisitRunnableBelow(*root, visit)) return false;
    }
    return true;
  }
  template <typename Visit>
  static bool VisitRunnableBelow(GameObject& object, Visit& visit) {
    if (!object.activeSelf_ || object.destroyRequested_) return true;
    if (!visit(object)) return false;
    for (const auto& child : object.children_) {
      if (!VisitRunnableBelow(*child, visit)) return false;
    }
    return true;
  }

  Time clock_;
  std::unique_ptr<detail::Lifecycle> lifecycle_;
  std::unique_ptr<detail::RoutineScheduler> routines_;
  std::shared_ptr<MainThreadQueue> queue_;

  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  std::map<std::string, SceneBuilder, std::less<>> builtInScenes_;
  std::vector<SceneSource> sceneSources_;
  std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;

  std::vector<Deferred> deferred_;
  std::vector<std::unique_ptr<Hook>> hooks_;
  HookId nextHookId_ = 1;
  bool hooksRemoved_ = false;

  std::chrono::steady_clock::time_point lastRealTime_;
  bool haveRealTime_ = false;

  int busy_ = 0;
  bool inFrame_ = false;
  bool flushing_ = false;
  bool quitRequested_ = false;
  bool quitting_ = false;
  bool stopped_ = false;
};

// --- The current engine's services, for code that has no Engine at hand -----------------------------
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(std::unique_ptr<GameObject> built, Transform* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);
bool DontDestroyOnLoad(GameObject* object);
template <typename T>
T* FindObjectOfType() {
  return Engine::Current().FindObjectOfType<T>();
}
const Time& Clock();
// False when no engine exists.
bool IsQuitting();

}  // namespace platform
