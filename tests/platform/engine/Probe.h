#pragma once

// A component that writes each callback it receives to a shared journal as "<object>:<callback>",
// and can be told to do something inside any callback.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine_test {

struct Journal {
  std::vector<std::string> entries;

  // Returns what was written since the last call.
  std::vector<std::string> Take() { return std::exchange(entries, {}); }
};

class Probe : public platform::Component {
 public:
  explicit Probe(Journal* journal = nullptr) : journal_(journal) {}

  // Runs inside the named callback ("Awake", "Update", ...), after it is journaled.
  std::map<std::string, std::function<void()>> on;
  int updates = 0;
  int fixedUpdates = 0;

  std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<Probe>(*this); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    ++fixedUpdates;
    Note("FixedUpdate");
  }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

 private:
  void Note(const char* callback) {
    if (journal_ != nullptr) journal_->entries.push_back(Name() + ":" + callback);
    if (auto it = on.find(callback); it != on.end() && it->second) it->second();
  }

  Journal* journal_;
};

// Collects what is logged while it lives, instead of printing it.
class LogCapture {
 public:
  LogCapture()
      : previous_(platform::SetLogSink(
            [this](platform::LogLevel, std::string_view message) { messages.emplace_back(message); })) {}
  ~LogCapture() { platform::SetLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> messages;

 private:
  platform::LogSink previous_;
};

// A new scene object carrying a probe.
inline Probe* MakeProbe(platform::Engine& engine, const std::string& name, Journal& journal,
                        platform::Transform* parent = nullptr) {
  return engine.CreateGameObject(name, parent)->AddComponent<Probe>(&journal);
}

}  // namespace engine_test
