#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeName.h"

// Whether the application has begun to quit. Once it has, no singleton is made again: a late access
// from a destructor or a quit handler gets null instead of a fresh object that nothing would clean up.
class SingletonLifetime {
 public:
  static bool IsApplicationQuitting() { return applicationQuitting_ || platform::IsQuitting(); }
  static void MarkApplicationQuitting() { applicationQuitting_ = true; }
  static void ResetForTests() { applicationQuitting_ = false; }

  // The class name without its namespace: the name of the object that holds a singleton.
  template <typename T>
  static std::string ObjectName() {
    std::string name = platform::DemangledName(typeid(T));
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
  }

 private:
  static inline bool applicationQuitting_ = false;
};

// Base of the persistent singletons, T being the subclass itself. The instance is made on first access
// as a component of a new object named after T that survives scene loads, and lives until the
// application ends. Without a running engine (unit tests of the game state) it is a plain object.
// "Destory" is spelled so on purpose: it is the name the game's interfaces give this base; keep it.
template <typename T>
class DontDestorySingleton : public platform::Component {
 public:
  DontDestorySingleton(const DontDestorySingleton&) = delete;
  DontDestorySingleton& operator=(const DontDestorySingleton&) = delete;
  ~DontDestorySingleton() override {
    if (_instance == this) _instance = nullptr;
  }

  // The instance, made on the first access; null once the application has begun to quit.
  static T* Instance() {
    if (_instance == nullptr && !SingletonLifetime::IsApplicationQuitting()) {
      if (platform::Engine* engine = platform::Engine::TryCurrent()) {
        platform::GameObject* object = engine->CreateGameObject(SingletonLifetime::ObjectName<T>());
        engine->DontDestroyOnLoad(object);
        _instance = object->AddComponent<T>();
      } else {
        owned_ = std::make_unique<T>();
        _instance = owned_.get();
      }
    }
    return _instance;
  }

  // The instance if one was made, never making one.
  static T* Existing() { return _instance; }

  // Run when the application quits. Overrides do their own clean-up first and end by calling this.
  // With an engine, its own quitting state guards re-creation (and ends with the engine).
  void OnApplicationQuit() override {
    if (platform::Engine::TryCurrent() == nullptr) SingletonLifetime::MarkApplicationQuitting();
    _instance = nullptr;
  }

  // Destroys an instance made without an engine so that the next access makes a new one.
  static void ResetForTests() {
    _instance = nullptr;
    owned_.reset();
  }

  // A singleton is never copied into a scene.
  std::unique_ptr<platform::Component> Clone() const override { return nullptr; }

 protected:
  DontDestorySingleton() = default;

  static inline T* _instance = nullptr;

 private:
  static inline std::unique_ptr<T> owned_;
};

// The scene-bound twin: the instance is the T found in the loaded scenes, or a new object named after T
// with a T added (not kept across scene loads). A T registers itself when made and unregisters when
// destroyed.
template <typename T>
class NormalSingleton : public platform::Component {
 public:
  NormalSingleton(const NormalSingleton&) = delete;
  NormalSingleton& operator=(const NormalSingleton&) = delete;

  // The live T, made when there is none; null once the application has begun to quit.
  static T* Instance() {
    if (_instance == nullptr && !SingletonLifetime::IsApplicationQuitting()) {
      if (platform::Engine* engine = platform::Engine::TryCurrent()) {
        if (T* found = engine->FindObjectOfType<T>()) return found;
        engine->CreateGameObject(SingletonLifetime::ObjectName<T>())->template AddComponent<T>();
      } else {
        owned_ = std::make_unique<T>();
      }
    }
    return static_cast<T*>(_instance);
  }

  // Destroys an instance made by Instance() without an engine.
  static void ResetForTests() { owned_.reset(); }

  std::unique_ptr<platform::Component> Clone() const override { return nullptr; }

 protected:
  NormalSingleton() { _instance = this; }
  ~NormalSingleton() override {
    if (_instance == this) _instance = nullptr;
  }

  // Held as the base so that registering in the constructor needs no cast to the unfinished T.
  static inline NormalSingleton* _instance = nullptr;

 private:
  static inline std::unique_ptr<T> owned_;
};
