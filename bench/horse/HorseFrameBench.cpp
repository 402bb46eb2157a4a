// The cost of animating a race's twelve horses for one frame (both animators of each horse posing their
// models, and the node placements the renderer reads), beside an empty engine frame in the same run.
// Heap allocations per frame are counted too: the animation must make none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/CoreTypes.h"
#include "core/horse/HorseController.h"
#include "platform/content/Bundle.h"
#include "platform/content/BundleName.h"
#include "platform/content/PlatformTypes.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/Scene3d.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Atomic because any thread may allocate; relaxed increments are enough, since only the total is
// used and it orders no other memory.
std::atomic<long> gAllocations{0};
}  // namespace

// Replaces the global operator new for the whole program, so engine and library allocations made
// through it are counted too. A size of 0 asks malloc for 1 byte, because malloc(0) may return
// null and that would be taken for running out of memory.
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both forms of delete must hand it to
// free.
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_EmptyEngineFrame(benchmark::State& state) {
  platform::Engine engine;
  // One step before the count is read keeps first-frame work out of the figure.
  engine.Step(kFrame);
  const long before = gAllocations.load();
  for (auto _ : state) engine.Step(kFrame);
  // kAvgIterations divides the total by the iterations: 600 allocations over 300 frames reads 2.
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EmptyEngineFrame);

void BM_FrameWith12GallopingHorses(benchmark::State& state) {
  platform::RegisterPlatformTypes();
  RegisterCoreTypes();
  platform::Engine engine;
  auto path = platform::BundlePath(GALLOP_BUNDLE_DIR, "horse");
  // A failed path becomes a failed load, so the single check below covers both cases.
  auto bundle = path ? platform::Bundle::OpenFile(*path)
                     : platform::Loaded<std::shared_ptr<platform::Bundle>>::Error("");
  if (!bundle) {
    // SkipWithError only marks the run as failed and does not leave the function, hence the
    // return.
    state.SkipWithError("the horse bundle is not built");
    return;
  }
  std::vector<platform::MeshRenderer*> renderers;
  double joints = 0.0;
  for (int lane = 0; lane < 12; ++lane) {
    auto made = (*bundle)->Instantiate("Horse");
    if (!made) {
      state.SkipWithError("the horse template does not instantiate");
      return;
    }
    auto* horse = (*made)->GetComponent<HorseController>();
    // Lanes start 2 units apart along x: lane 3 stands at 6.
    horse->InitResult({2.0f * static_cast<float>(lane), 0.0f, 0.0f}, false, 16.0f, false, nullptr);
    horse->SetRaceColor("#6b3a1e", {0.8f, 0.1f, 0.1f, 1.0f}, 1 + lane % 4);
    for (platform::MeshRenderer* renderer : (*made)->GetComponentsInChildren<platform::MeshRenderer>()) {
      renderers.push_back(renderer);
      joints += static_cast<double>(renderer->NodeCount());
    }
  }
  engine.StepFrames(3, kFrame);  // Start, the first pose and the first placements happen here
  // Asked for once before counting, so anything the first call sets up stays out of the per-frame
  // figure.
  for (platform::MeshRenderer* renderer : renderers) renderer->NodeMatrices();
  const long before = gAllocations.load();
  for (auto _ : state) {
    engine.Step(kFrame);
    for (platform::MeshRenderer* renderer : renderers)
      benchmark::DoNotOptimize(renderer->NodeMatrices().data());
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                      benchmark::Counter::kAvgIterations);
  // The node total over all the horses' renderers, reported as it is and not divided by
  // iterations.
  state.counters["joints"] = joints;
}
BENCHMARK(BM_FrameWith12GallopingHorses);

}  // namespace
