// The frame loop, deferred work, hooks and quitting. Objects are in EngineObjects.cpp, scenes in
// EngineScenes.cpp.

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"

namespace platform {
namespace {

Engine* gCurrent = nullptr;

// Frame and physics clocks are sums of different steps; this much disagreement is rounding.
constexpr double kClockTolerance = 1e-9;
// Bounds the rounds of destroying objects that callbacks keep making while everything is torn down.
constexpr int kMaxTeardownPasses = 8;

}  // namespace

Engine::BusyScope::BusyScope(Engine& engine) : engine_(engine) {
  ++engine_.busy_;
}

Engine::BusyScope::~BusyScope() {
  --engine_.busy_;
}

Engine::Engine() {
  if (gCurrent != nullptr) throw std::logic_error("an Engine already exists");
  lifecycle_ = std::make_unique<detail::Lifecycle>(*this);
  routines_ = std::make_unique<detail::RoutineScheduler>(clock_);
  queue_ = std::make_shared<MainThreadQueue>();
  persistent_.reset(new Scene(*this, std::string(kPersistentSceneName)));
  persistent_->loaded_ = true;
  persistent_->persistent_ = true;
  Scene& first = NewScene("");
  first.loaded_ = true;
  active_ = &first;
  gCurrent = this;
}

Engine::~Engine() {
  if (!stopped_) RunQuit();
  queue_->Close();
  gCurrent = nullptr;
}

Engine& Engine::Current() {
  if (gCurrent == nullptr) throw std::logic_error("no Engine exists");
  return *gCurrent;
}

Engine* Engine::TryCurrent() {
  return gCurrent;
}

void Engine::Step(double seconds) {
  if (inFrame_ || busy_ > 0) {
    LogError("Engine::Step refused: called from inside a frame or a callback");
    return;
  }
  if (stopped_) return;
  if (!std::isfinite(seconds) || seconds < 0.0) {
    LogError("Engine::Step refused: {} is not a frame length", seconds);
    return;
  }
  RunFrame(seconds);
}

void Engine::StepFrames(std::int64_t frames, double secondsPerFrame) {
  for (std::int64_t i = 0; i < frames && !stopped_; ++i) Step(secondsPerFrame);
}

void Engine::StepRealTime() {
  const auto now = std::chrono::steady_clock::now();
  double seconds = 1.0 / 60.0;
  if (haveRealTime_) seconds = std::chrono::duration<double>(now - lastRealTime_).count();
  lastRealTime_ = now;
  haveRealTime_ = true;
  Step(std::clamp(seconds, 0.0, kMaxRealDeltaTime));
}

void Engine::RunFrame(double unscaledSeconds) {
  inFrame_ = true;
  lifecycle_->Compact();

  // 1. Clocks.
  const double scaledSeconds = unscaledSeconds * static_cast<double>(clock_.timeScale_);
  ++clock_.frameCount_;
  clock_.unscaledDeltaTime_ = static_cast<float>(unscaledSeconds);
  clock_.unscaledTime_ += unscaledSeconds;
  clock_.deltaTime_ = static_cast<float>(scaledSeconds);
  clock_.time_ += scaledSeconds;

  // 2-3. Other threads' completions, then input.
  queue_->Drain();
  RunHooks(FramePhase::FrameStart);

  // 4. Physics steps owed.
  const double step = static_cast<double>(clock_.fixedDeltaTime_);
  while (clock_.fixedTime_ + step <= clock_.time_ + kClockTolerance) {
    clock_.fixedTime_ += step;
    clock_.inFixedStep_ = true;
    lifecycle_->RunFixedUpdates();
    RunHooks(FramePhase::PhysicsStep);
    clock_.inFixedStep_ = false;
  }

  // 5-9. The frame steps.
  lifecycle_->RunStarts();
  lifecycle_->RunUpdates();
  routines_->Step();
  lifecycle_->RunLateUpdates();
  RunHooks(FramePhase::FrameEnd);

  // 10. Deferred work.
  FlushDeferred();
  AdvanceAsyncLoads();
  FlushDeferred();
  if (hooksRemoved_) {
    std::erase_if(hooks_, [](const std::unique_ptr<Hook>& hook) { return !hook->fn; });
    hooksRemoved_ = false;
  }
  lifecycle_->Compact();
  inFrame_ = false;
  if (quitRequested_) RunQuit();
}

void Engine::RunHooks(FramePhase phase) {
  // Index by index: a hook may add hooks (they are held by pointer, so the one running stays put).
  for (std::size_t i = 0; i < hooks_.size(); ++i) {
    Hook& hook = *hooks_[i];
    if (hook.phase != phase || !hook.fn) continue;
    try {
      hook.fn();
    } catch (const std::exception& e) {
      LogError("frame hook threw: {}", e.what());
    }
  }
}

HookId Engine::AddHook(FramePhase phase, std::function<void()> fn) {
  const HookId id = nextHookId_++;
  hooks_.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(fn)}));
  return id;
}

void Engine::RemoveHook(HookId id) {
  for (auto& hook : hooks_) {
    if (hook->id != id) continue;
    if (inFrame_) {
      // Another hook may be running right now; drop it at the end of the frame.
      hook->fn = nullptr;
      hooksRemoved_ = true;
    } else {
      std::erase_if(hooks_, [id](const std::unique_ptr<Hook>& h) { return h->id == id; });
    }
    return;
  }
}

void Engine::Defer(Deferred work) {
  deferred_.push_back(std::move(work));
  if (busy_ == 0 && !inFrame_) FlushDeferred();
}

void Engine::FlushDeferred() {
  if (flushing_) return;
  flushing_ = true;
  ++busy_;
  // Index by index: the work's callbacks may defer more, which runs in this same flush.
  for (std::size_t i = 0; i < deferred_.size(); ++i) {
    Deferred work = std::move(deferred_[i]);
    RunDeferred(work);
  }
  deferred_.clear();
  --busy_;
  flushing_ = false;
  if (quitRequested_ && !inFrame_ && busy_ == 0) RunQuit();
}

void Engine::RunDeferred(Deferred& work) {
  if (auto* destroy = std::get_if<DestroyObjectRequest>(&work)) {
    if (GameObject* object = destroy->object.Get()) DestroyNow(*object);
  } else if (auto* destroyComponent = std::get_if<DestroyComponentRequest>(&work)) {
    if (Component* component = destroyComponent->component.Get()) DestroyNow(*component);
  } else if (auto* load = std::get_if<LoadRequest>(&work)) {
    LoadNow(*load);
  } else if (auto* unload = std::get_if<UnloadRequest>(&work)) {
    Scene* scene = unload->scene.Get();
    if (scene != nullptr && scene->loaded_ && SceneCount() > 1) {
      UnloadNow(*scene);
    } else if (scene != nullptr) {
      LogError("unloading scene '{}' skipped: it is no longer loaded or it is the last one", scene->Name());
    }
  }
}

void Engine::Quit() {
  if (quitting_ || stopped_) return;
  if (inFrame_ || busy_ > 0) {
    quitRequested_ = true;
    return;
  }
  RunQuit();
}

void Engine::RunQuit() {
  if (quitting_) return;
  quitting_ = true;
  quitRequested_ = false;
  ++busy_;
  lifecycle_->RunApplicationQuit();
  // From here nothing new wakes: every scene counts as unloading.
  persistent_->loaded_ = false;
  for (auto& scene : scenes_) scene->loaded_ = false;
  asyncLoads_.clear();
  for (int pass = 0; pass < kMaxTeardownPasses; ++pass) {
    // The surviving objects go last: the scenes' objects may still use them while they go.
    std::vector<Scene*> all;
    for (auto& scene : scenes_) all.push_back(scene.get());
    all.push_back(persistent_.get());
    bool anyRoots = false;
    for (Scene* scene : all) {
      anyRoots = anyRoots || !scene->roots_.empty();
      UnloadNow(*scene);
    }
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
      Deferred work = std::move(deferred_[i]);
      if (!std::holds_alternative<LoadRequest>(work)) RunDeferred(work);
    }
    deferred_.clear();
    if (!anyRoots && scenes_.empty()) break;
  }
  // Whatever callbacks kept making never woke; it goes without callbacks.
  scenes_.clear();
  persistent_->roots_.clear();
  active_ = nullptr;
  --busy_;
  stopped_ = true;
}

std::size_t Engine::LiveComponentCount() const {
  return lifecycle_->LiveCount();
}

std::size_t Engine::RoutineCount() const {
  return routines_->RunningCount();
}

}  // namespace platform
