// The animator playing node animations on the mesh renderers of its object and below it.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshRenderer.h"

namespace platform {
namespace {

using Type = AnimatorParameterType;

// The two clips turn the leg about different axes, so a pose also tells which clip produced it.
const glm::vec3 kAxisX{1.0f, 0.0f, 0.0f};
const glm::vec3 kAxisZ{0.0f, 0.0f, 1.0f};

// A body with one leg: "walk" swings the leg about x from 0 to 90 degrees and back over 2 s, "gallop"
// turns it about z to 60 degrees over 0.5 s and holds there until the clip's end at 1 s.
std::shared_ptr<Mesh> LeggedMesh() {
  auto mesh = std::make_shared<Mesh>("Legged");
  std::vector<glm::vec3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The body is the root, with parent -1, and draws indices 0 to 2. The leg hangs on node 0 and
  // draws indices 3 to 5, so the two ranges together use the six indices given to SetModel.
  MeshNode body{"Body", -1, {0, 1, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1.0f), 0, 3, 0};
  MeshNode leg{"Leg", 0, {0, -0.5f, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1.0f), 3, 3, 1};
  NodeClip walk{
      "walk",
      2.0f,
      {{1, false, {0.0f, 1.0f, 2.0f}, {AngleAxis(0, kAxisX), AngleAxis(90, kAxisX), AngleAxis(0, kAxisX)}}}};
  NodeClip gallop{"gallop",
                  1.0f,
                  {{1, false, {0.0f, 0.5f}, {AngleAxis(0, kAxisZ), AngleAxis(60, kAxisZ)}},
                   {0, true, {1.0f}, {glm::quat(1, 0, 0, 0)}}}};
  EXPECT_TRUE(mesh->SetModel(vertices, {0, 1, 2, 0, 2, 1}, {body, leg}, {walk, gallop}).IsOk());
  return mesh;
}

// Both transitions leave from any state, written as an empty source. Idle names a clip the mesh
// does not have, so an animator left in Idle shows the rest pose. Run plays at 0.5 times Speed,
// and Speed starts at 0, so a test must set it before the gallop moves.
std::shared_ptr<AnimatorController> Machine() {
  auto controller = std::make_shared<AnimatorController>("Legged");
  EXPECT_TRUE(controller->AddParameter({"Walk", Type::Trigger, 0.0f}).IsOk());
  EXPECT_TRUE(controller->AddParameter({"Run", Type::Trigger, 0.0f}).IsOk());
  EXPECT_TRUE(controller->AddParameter({"Speed", Type::Float, 0.0f}).IsOk());
  EXPECT_TRUE(controller->AddState({"Idle", "idle", 1.0f, ""}).IsOk());
  EXPECT_TRUE(controller->AddState({"Walk", "walk", 1.0f, ""}).IsOk());
  EXPECT_TRUE(controller->AddState({"Run", "gallop", 0.5f, "Speed"}).IsOk());
  EXPECT_TRUE(controller->AddTransition({"", "Walk", "Walk"}).IsOk());
  EXPECT_TRUE(controller->AddTransition({"", "Run", "Run"}).IsOk());
  return controller;
}

// Degrees between two rotations.
float Apart(const glm::quat& a, const glm::quat& b) {
  // The dot product of two unit quaternions is the cosine of half the angle between them: for 90
  // degrees it is about 0.707, and twice its arc cosine gives 90 again. The absolute value is
  // needed because q and -q are the same rotation. The minimum keeps rounding above 1 from making
  // acos return NaN.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Sets up three renderers on one mesh: on the animated object itself, on a child without an
// animator, and on a child with its own animator. Comparing them shows how far one animator's
// reach goes.
class AnimatorClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* horse = engine_.CreateGameObject("Horse");
    animator_ = horse->AddComponent<Animator>();
    animator_->SetController(Machine());
    body_ = horse->AddComponent<MeshRenderer>();
    body_->SetMesh(mesh_);
    child_ = horse->CreateChild("Saddle")->AddComponent<MeshRenderer>();
    child_->SetMesh(mesh_);
    GameObject* rider = horse->CreateChild("Rider");
    // This animator gets no controller, so nothing poses the rider's renderer.
    rider->AddComponent<Animator>();
    rider_ = rider->AddComponent<MeshRenderer>();
    rider_->SetMesh(mesh_);
  }

  std::shared_ptr<Mesh> mesh_ = LeggedMesh();
  Engine engine_;
  Animator* animator_ = nullptr;
  MeshRenderer* body_ = nullptr;
  MeshRenderer* child_ = nullptr;
  MeshRenderer* rider_ = nullptr;
};

TEST_F(AnimatorClipTest, AStatePlaysItsClipLoopingOnEveryRendererItOwns) {
  animator_->SetTrigger("Walk");
  // The transition is taken before the clock advances, so the whole 0.5 s counts for the new clip.
  // That is half of the way from 0 to 90 degrees, hence 45.
  engine_.Step(0.5);  // enters Walk, then plays 0.5 s
  EXPECT_EQ(animator_->CurrentClip(), "walk");
  EXPECT_LT(Apart(body_->NodeRotation(1), AngleAxis(45, kAxisX)), 0.01f);
  EXPECT_LT(Apart(child_->NodeRotation(1), AngleAxis(45, kAxisX)), 0.01f);
  engine_.Step(0.5);
  EXPECT_LT(Apart(body_->NodeRotation(1), AngleAxis(90, kAxisX)), 0.01f);
  // 1.0 + 1.75 = 2.75 s, less one 2 s pass leaves 0.75 s, and 0.75 x 90 = 67.5 degrees.
  engine_.Step(1.75);  // 2.75 s: the loop's 0.75 s
  EXPECT_LT(Apart(body_->NodeRotation(1), AngleAxis(67.5f, kAxisX)), 0.01f);
  // The untracked node keeps its rest; the rider's own animator (in Idle) owns the rider's renderer.
  EXPECT_EQ(body_->NodeRotation(0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(rider_->NodeRotation(1), glm::quat(1, 0, 0, 0));

  // The leg's placement follows its parent: the body stands 1 up, the leg 0.5 below it.
  const std::vector<glm::mat4>& placed = body_->NodeMatrices();
  ASSERT_EQ(placed.size(), 2u);
  // Column 3 of a glm matrix holds the translation. The leg turns about its own origin, so its
  // swing does not change this height: 1 - 0.5 = 0.5.
  EXPECT_NEAR(placed[1][3].y, 0.5f, 1e-5f);
}

TEST_F(AnimatorClipTest, TheSpeedParameterScalesThePlaybackAndASwitchChangesTheClip) {
  animator_->SetTrigger("Walk");
  engine_.Step(0.5);
  animator_->SetTrigger("Run");
  animator_->SetFloat("Speed", 2.0f);  // rate 0.5 x 2
  // Entering Run starts the clip from 0: 0.125 s of the 0.5 s to the last key gives 60 / 4 = 15
  // degrees. Had the walk's 0.5 s been carried over, the leg would already be at 60.
  engine_.Step(0.125);
  EXPECT_EQ(animator_->CurrentClip(), "gallop");
  EXPECT_LT(Apart(body_->NodeRotation(1), AngleAxis(15, kAxisZ)), 0.01f);
  animator_->SetFloat("Speed", 4.0f);  // twice as fast: another 0.25 s of clip in 0.125 s
  // Now at rate 0.5 x 4 = 2, so the clip time goes from 0.125 to 0.375 s, three quarters of the
  // way to 60 degrees. The new speed applies from here on and does not rescale the time already
  // played.
  engine_.Step(0.125);
  EXPECT_LT(Apart(body_->NodeRotation(1), AngleAxis(45, kAxisZ)), 0.01f);
  engine_.Step(0.125);  // past the last key: held
  EXPECT_LT(Apart(body_->NodeRotation(1), AngleAxis(60, kAxisZ)), 0.01f);
  // A rate of 0 freezes the clock, so a whole second later the state time is still 0.375 + 0.25 =
  // 0.625 s.
  animator_->SetFloat("Speed", 0.0f);
  engine_.Step(1.0);
  EXPECT_LT(Apart(body_->NodeRotation(1), AngleAxis(60, kAxisZ)), 0.01f);
  EXPECT_FLOAT_EQ(animator_->StateTime(), 0.625f);
}

// The renderers are gathered once and again only when the hierarchy changes: a renderer added below
// joins, one moved out is left alone, and a renderer given another mesh plays that mesh's clip.
TEST_F(AnimatorClipTest, TheTargetsFollowTheHierarchyAndEachRenderersMesh) {
  animator_->SetTrigger("Walk");
  engine_.Step(0.5);
  GameObject* horse = &animator_->GetGameObject();
  auto* late = horse->CreateChild("Blanket")->AddComponent<MeshRenderer>();
  late->SetMesh(mesh_);
  child_->GetTransform().SetParent(nullptr);
  // Another model whose only clip is not the state's.
  auto trotting = std::make_shared<Mesh>("Trotting");
  const NodeClip trot{"trot", 1.0f, {{1, false, {0.0f}, {AngleAxis(30, kAxisZ)}}}};
  ASSERT_TRUE(trotting->SetModel(mesh_->Vertices(), mesh_->Indices(), mesh_->Nodes(), {trot}).IsOk());
  body_->SetMesh(trotting);
  engine_.Step(0.5);  // 1.0 s: the leg at 90
  EXPECT_LT(Apart(late->NodeRotation(1), AngleAxis(90, kAxisX)), 0.01f);
  EXPECT_LT(Apart(child_->NodeRotation(1), AngleAxis(45, kAxisX)), 0.01f);
  EXPECT_EQ(body_->NodeRotation(1), glm::quat(1, 0, 0, 0));

  // A renderer destroyed below is forgotten with it.
  Destroy(&late->GetGameObject());
  engine_.Step(0.5);
  body_->SetMesh(mesh_);
  engine_.Step(0.25);  // 1.75 s
  EXPECT_LT(Apart(body_->NodeRotation(1), AngleAxis(22.5f, kAxisX)), 0.01f);
}

// A scale clip poses the animator's own object (no mesh needed): 1 -> 1.5 over 0.4 s, then back to 1
// by the loop's end at 0.6 s. Disabling the animator gives the object its own scale back.
TEST(AnimatorScaleClip, ScalesItsObjectLoopingAndRestoresItWhenDisabled) {
  Engine engine;
  auto controller = std::make_shared<AnimatorController>("Pulse");
  ASSERT_TRUE(controller->AddState({"Pulse", "pulse", 1.0f, ""}).IsOk());
  ASSERT_TRUE(controller->AddScaleClip({"pulse", 0.6f, {0.0f, 0.4f}, {1.0f, 1.5f}}).IsOk());
  GameObject* halo = engine.CreateGameObject("Halo");
  // A scale other than 1 shows that the clip multiplies the object's own scale instead of
  // replacing it.
  halo->GetTransform().SetLocalScale(2.0f);
  auto* animator = halo->AddComponent<Animator>();
  animator->SetController(controller);
  // The steps end at 0.2, 0.4, 0.5 and 0.7 s. The clip gives 1.25, 1.5, 1.25 on the way back, and
  // 1.125 at 0.1 s of the second pass; each is doubled by the object's own scale of 2.
  const std::pair<double, float> steps[] = {{0.2, 2.5f}, {0.2, 3.0f}, {0.1, 2.5f}, {0.2, 2.25f}};
  for (const auto& [seconds, scale] : steps) {
    engine.Step(seconds);
    EXPECT_NEAR(halo->GetTransform().LocalScale(), scale, 1e-4f) << animator->StateTime();
  }
  // The scale is restored by the call itself, before another frame runs, and the next step must
  // leave it alone.
  animator->SetEnabled(false);
  EXPECT_FLOAT_EQ(halo->GetTransform().LocalScale(), 2.0f);
  engine.Step(0.1);
  EXPECT_FLOAT_EQ(halo->GetTransform().LocalScale(), 2.0f);
  animator->SetEnabled(true);
  engine.Step(0.1);
  // Checks only that the clip acts again, so it holds whether the clock restarts or goes on from
  // where it was.
  EXPECT_GT(halo->GetTransform().LocalScale(), 2.0f);
}

TEST(AnimatorScaleClip, RefusesClipsThatCannotLoop) {
  // Each entry breaks one rule. A key at the very end is refused because the stretch from the last
  // key back to the first would have no length.
  const std::vector<std::pair<const char*, AnimatorScaleClip>> cases = {
      {"no name", {"", 1.0f, {0.0f}, {1.0f}}},
      {"no duration", {"c", 0.0f, {0.0f}, {1.0f}}},
      {"no key", {"c", 1.0f, {}, {}}},
      {"scales and times differ", {"c", 1.0f, {0.0f, 0.5f}, {1.0f}}},
      {"first key after 0", {"c", 1.0f, {0.5f}, {1.0f}}},
      {"keys out of order", {"c", 1.0f, {0.0f, 0.5f, 0.25f}, {1.0f, 1.0f, 1.0f}}},
      {"key at the end", {"c", 1.0f, {0.0f, 1.0f}, {1.0f, 2.0f}}},
      {"scale not finite", {"c", 1.0f, {0.0f}, {std::numeric_limits<float>::infinity()}}},
  };
  for (const auto& [what, clip] : cases) {
    // A fresh controller for each case keeps the check that a refused clip leaves nothing behind
    // independent of the other cases.
    AnimatorController controller("Pulse");
    EXPECT_FALSE(controller.AddScaleClip(clip).IsOk()) << what;
    EXPECT_TRUE(controller.ScaleClips().empty()) << what;
  }
  AnimatorController controller("Pulse");
  // One key at 0 is the smallest clip accepted. Adding it again fails only because the name is
  // taken.
  ASSERT_TRUE(controller.AddScaleClip({"c", 1.0f, {0.0f}, {1.0f}}).IsOk());
  EXPECT_FALSE(controller.AddScaleClip({"c", 1.0f, {0.0f}, {1.0f}}).IsOk()) << "declared twice";
}

TEST(MeshModel, RefusesHierarchiesAndClipsThatPointOutside) {
  const std::vector<glm::vec3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const std::vector<std::uint32_t> indices{0, 1, 2};
  struct Case {
    const char* what;
    std::vector<MeshNode> nodes;
    std::vector<NodeClip> clips;
  };
  // A valid node covering all three indices. The bad nodes below are copies with one field
  // changed, so each failure has a single cause.
  const MeshNode root{"Root", -1, {}, glm::quat(1, 0, 0, 0), glm::vec3(1.0f), 0, 3, 0};
  // Placed first in its list, this node names node 1 as its parent, but a parent has to come
  // before its children.
  MeshNode forward = root;
  forward.parent = 1;
  // Six indices would still be whole triangles, but the mesh has only three, so only the range is
  // wrong.
  MeshNode pastIndices = root;
  pastIndices.indexCount = 6;
  const glm::quat q(1, 0, 0, 0);
  const std::vector<Case> cases = {
      {"no node", {}, {}},
      {"parent after the child", {forward, root}, {}},
      {"triangles past the indices", {pastIndices}, {}},
      {"track of a missing node", {root}, {{"c", 1.0f, {{4, false, {0.0f}, {q}}}}}},
      {"keys out of order", {root}, {{"c", 1.0f, {{0, false, {0.5f, 0.25f}, {q, q}}}}}},
      {"keys and times differ", {root}, {{"c", 1.0f, {{0, false, {0.5f}, {q, q}}}}}},
  };
  for (const Case& c : cases) {
    Mesh mesh("Model");
    EXPECT_FALSE(mesh.SetModel(vertices, indices, c.nodes, c.clips)) << c.what;
    // The mesh must still report the single node it has without a model. The case with two nodes
    // shows that a refused hierarchy is not stored in part.
    EXPECT_EQ(mesh.Nodes().size(), 1u) << c.what;
  }
}

}  // namespace
}  // namespace platform
