#pragma once

#include <memory>

// Whether the application has begun to quit. Once it has, no singleton is made again: a late access
// from a destructor or a quit handler gets null instead of a fresh object that nothing would clean up.
class SingletonLifetime {
 public:
  static bool IsApplicationQuitting() { return applicationQuitting_; }
  static void MarkApplicationQuitting() { applicationQuitting_ = true; }
  static void ResetForTests() { applicationQuitting_ = false; }

 private:
  static inline bool applicationQuitting_ = false;
};

// Base of the persistent singletons, T being the subclass itself. The instance is made on first access
// and lives until the application ends.
template <typename T>
class DontDestorySingleton {
 public:
  DontDestorySingleton(const DontDestorySingleton&) = delete;
  DontDestorySingleton& operator=(const DontDestorySingleton&) = delete;
  virtual ~DontDestorySingleton() = default;

  // The instance, made on the first access; null once the application has begun to quit.
  static T* Instance() {
    if (_instance == nullptr && !SingletonLifetime::IsApplicationQuitting()) {
      owned_ = std::make_unique<T>();
      _instance = owned_.get();
    }
    return _instance;
  }

  // Run when the application quits. Overrides do their own clean-up first and end by calling this.
  virtual void OnApplicationQuit() {
    SingletonLifetime::MarkApplicationQuitting();
    _instance = nullptr;
  }

  // Destroys the instance so that the next access makes a new one.
  static void ResetForTests() {
    _instance = nullptr;
    owned_.reset();
  }

 protected:
  DontDestorySingleton() = default;

  static inline T* _instance = nullptr;

 private:
  static inline std::unique_ptr<T> owned_;
};

// The scene-bound twin: the instance is the T that exists now, or a new one made on access. A T
// registers itself when made and unregisters when destroyed.
template <typename T>
class NormalSingleton {
 public:
  NormalSingleton(const NormalSingleton&) = delete;
  NormalSingleton& operator=(const NormalSingleton&) = delete;

  // The live T, made when there is none; null once the application has begun to quit.
  static T* Instance() {
    if (_instance == nullptr && !SingletonLifetime::IsApplicationQuitting()) {
      owned_ = std::make_unique<T>();
    }
    return static_cast<T*>(_instance);
  }

  // Destroys an instance made by Instance().
  static void ResetForTests() { owned_.reset(); }

 protected:
  NormalSingleton() { _instance = this; }
  virtual ~NormalSingleton() {
    if (_instance == this) _instance = nullptr;
  }

  // Held as the base so that registering in the constructor needs no cast to the unfinished T.
  static inline NormalSingleton* _instance = nullptr;

 private:
  static inline std::unique_ptr<T> owned_;
};
