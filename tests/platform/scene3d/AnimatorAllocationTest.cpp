// Counts heap allocations made by frames of animated models. This file replaces the program's operator
// new, so it is a program of its own.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/Engine.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshRenderer.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Counting is off except during the measured frames, so setup and test framework allocations are
// left out. Both variables are atomic because operator new can run on several threads.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

}  // namespace

// The default array form of new forwards here, so arrays are counted too. A zero size becomes 1
// because malloc(0) may return null, while operator new must return a non-null pointer or throw.
void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so it has to go back through free.
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace platform {
namespace {

// A root and eight swinging joints under it, with one looping clip per state.
std::shared_ptr<Mesh> Model() {
  auto mesh = std::make_shared<Mesh>("Model");
  std::vector<MeshNode> nodes(9);
  nodes[0].name = "Root";
  std::vector<NodeClip> clips{{"walk", 1.0f, {}}, {"run", 0.5f, {}}};
  // Halving the index makes a tree whose parents come before their children: joint 1 hangs on node
  // 0, joints 2 and 3 on 1, joint 8 on 4.
  for (std::uint32_t i = 1; i < nodes.size(); ++i) {
    nodes[i].name = "Joint" + std::to_string(i);
    nodes[i].parent = static_cast<std::int32_t>(i) / 2;
    for (NodeClip& clip : clips) {
      // First and last keys are equal, so the loop closes without a jump. For "run" the keys lie
      // at 0, 0.25 and 0.5 s.
      clip.tracks.push_back(
          {i,
           false,
           {0.0f, clip.duration / 2, clip.duration},
           {AngleAxis(0, kVectorRight), AngleAxis(30, kVectorRight), AngleAxis(0, kVectorRight)}});
    }
  }
  EXPECT_TRUE(mesh->SetModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, nodes, clips).IsOk());
  return mesh;
}

TEST(AnimatorAllocation, TwelveAnimatedModelsPoseEachFrameWithoutAllocating) {
  auto controller = std::make_shared<AnimatorController>("Model");
  ASSERT_TRUE(controller->AddParameter({"Run", AnimatorParameterType::Trigger, 0.0f}).IsOk());
  // With the Run state's factor of 0.1, the default of 10 plays the clip at its normal rate.
  ASSERT_TRUE(controller->AddParameter({"Speed", AnimatorParameterType::Float, 10.0f}).IsOk());
  ASSERT_TRUE(controller->AddState({"Walk", "walk", 1.0f, ""}).IsOk());
  ASSERT_TRUE(controller->AddState({"Run", "run", 0.1f, "Speed"}).IsOk());
  ASSERT_TRUE(controller->AddTransition({"", "Run", "Run"}).IsOk());
  const std::shared_ptr<Mesh> mesh = Model();
  Engine engine;
  std::vector<Animator*> animators;
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 12; ++i) {
    GameObject* horse = engine.CreateGameObject("Horse");
    animators.push_back(horse->AddComponent<Animator>());
    animators.back()->SetController(controller);
    // One animator drives three renderers, its own object's and two children's, which makes 36
    // renderers sharing one mesh.
    for (GameObject* part : {horse, horse->CreateChild("Cloth"), horse->CreateChild("Rider")}) {
      renderers.push_back(part->AddComponent<MeshRenderer>());
      renderers.back()->SetMesh(mesh);
    }
  }
  engine.StepFrames(3, 1.0 / 60.0);  // Start and first-use growth happen here
  // The switch to Run happens in these frames, before counting starts, so only steady playback is
  // measured.
  for (Animator* animator : animators) animator->SetTrigger("Run");
  engine.StepFrames(3, 1.0 / 60.0);
  // Asks for the matrices once in advance, so that storage set up on a first request is not
  // counted.
  for (MeshRenderer* renderer : renderers) renderer->NodeMatrices();

  gAllocations = 0;
  gCounting = true;
  for (int frame = 0; frame < 120; ++frame) {
    // Speed runs from 10 to 16, a playback rate of 1.0 to 1.6, so the measured frames also cover
    // parameter changes.
    for (Animator* animator : animators) animator->SetFloat("Speed", 10.0f + static_cast<float>(frame % 7));
    engine.Step(1.0 / 60.0);
    for (MeshRenderer* renderer : renderers) renderer->NodeMatrices();
  }
  // Counting stops before the checks, which may allocate themselves.
  gCounting = false;

  EXPECT_EQ(gAllocations.load(), 0);
  // These two checks show that the frames really animated; a count of zero would mean little if no
  // joint had moved.
  EXPECT_EQ(animators.front()->CurrentClip(), "run");
  EXPECT_NE(renderers.front()->NodeRotation(1), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace platform
