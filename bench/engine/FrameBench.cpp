// One engine frame over a scene of 1,000 active components: a number to track, not a timed test.

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace {

class Mover : public platform::Component {
 public:
  float distance = 0.0f;

 protected:
  void FixedUpdate() override { distance += 0.01f; }
  void Update() override { GetTransform().SetLocalPosition({distance, 0.0f, 0.0f}); }
};

platform::Routine Waiting(Mover& mover) {
  while (true) {
    co_await platform::WaitUntil{[&mover] { return mover.distance > 1e9f; }};
  }
}

// 100 roots with 9 children each: 1,000 components; every tenth also runs a waiting routine.
void BuildScene(platform::Engine& engine) {
  for (int root = 0; root < 100; ++root) {
    platform::GameObject* parent = engine.CreateGameObject("Root");
    Mover* mover = parent->AddComponent<Mover>();
    mover->StartCoroutine(Waiting(*mover));
    for (int child = 0; child < 9; ++child) {
      engine.CreateGameObject("Child", &parent->GetTransform())->AddComponent<Mover>();
    }
  }
}

void BM_FrameWith1000Components(benchmark::State& state) {
  platform::Engine engine;
  BuildScene(engine);
  engine.Step(1.0 / 60.0);  // every Start runs here
  for (auto _ : state) engine.Step(1.0 / 60.0);
  state.counters["components"] = static_cast<double>(engine.LiveComponentCount());
}
BENCHMARK(BM_FrameWith1000Components);

}  // namespace
