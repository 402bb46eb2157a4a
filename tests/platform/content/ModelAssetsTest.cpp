/*
 * Writes small bundles to a temporary folder, opens them, and checks what loading, instantiating
 * and validating materials and animator controllers give back. The fixture tests share one valid
 * bundle: a test either loads assets from it by name or makes a copy of its model, and then
 * compares what the copy's components hold with what the bundle returns. The last test needs
 * neither the fixture nor an engine. It runs a table of faulty assets, each in a bundle of its
 * own, and expects validation to give one error with the right file, line and wording.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/Bundle.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/MeshRenderer.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace content_test {
namespace {

using platform::AnimatorController;
using platform::Material;
using ::testing::HasSubstr;

// The texture is referred to by file name without extension, so "Hide" is met by the Hide.png that
// SetUp writes. The colour gives no alpha, and the tests expect 1.0 for it: "#ff0000" reads as (1,
// 0, 0, 1).
constexpr std::string_view kCoat =
    R"({"type": "Material", "fields": {"color": "#ff0000", "texture": {"asset": "Hide"}}})";

// "Run" names both a trigger and a state, and each is looked up among its own kind: the transition
// fires on the trigger and leads to the state. Clip names differ from state names, so a test that
// sees "Gallop" knows the clip was read and not the state's name.
constexpr std::string_view kMoves = R"({"type": "AnimatorController", "fields": {
  "parameters": [{"name": "Run", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 2}],
  "states": [{"name": "Idle", "clip": "Stand"}, {"name": "Run", "clip": "Gallop", "speed": 0.5, "speedParameter": "Speed"}],
  "transitions": [{"from": "Idle", "trigger": "Run", "to": "Run"}]
}})";

// Two renderers share the coat; the animator runs the moves.
constexpr std::string_view kModel = R"({"name": "Model", "children": [
  {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "Coat"}, {"asset": "Plain"}]}},
                               {"type": "Animator", "fields": {"controller": {"asset": "Moves"}}}]},
  {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "Coat"}]}}]}
]})";

// The members are destroyed in reverse order, so the bundle pointer is let go first, then the
// engine, and the folder last.
class ModelAssetTest : public ::testing::Test {
 protected:
  // The component types are registered before anything is opened, as the templates and assets
  // refer to types by name.
  void SetUp() override {
    RegisterTestTypes();
    WriteBundle(folder_ / "horse", "horse",
                {{"Coat.asset.json", Text(kCoat)},
                 {"Plain.asset.json", Text(R"({"type": "Material"})")},
                 {"Hide.png", MakePng(2, 2)},
                 {"Moves.asset.json", Text(kMoves)},
                 {"Model.template.json", Text(kModel)}});
    // A fatal assertion in SetUp makes GoogleTest skip the test body, so the tests can use bundle_
    // without a check of their own.
    auto opened = platform::Bundle::OpenFile(folder_ / "horse");
    ASSERT_TRUE(opened) << opened.Error();
    bundle_ = *opened;
  }

  // Nothing is checked on the way: the child must exist and must carry a MeshRenderer. In kModel
  // this holds for "A" and "B" alone.
  platform::MeshRenderer& Renderer(platform::GameObject& model, std::string_view child) {
    return *model.GetTransform().Find(child)->GetGameObject().GetComponent<platform::MeshRenderer>();
  }

  TempFolder folder_;
  platform::Engine engine_;
  std::shared_ptr<platform::Bundle> bundle_;
};

TEST_F(ModelAssetTest, MaterialsAndControllersLoadAsSharedAssets) {
  auto coat = bundle_->LoadAsset<Material>("Coat");
  ASSERT_TRUE(coat) << coat.Error();
  EXPECT_EQ((*coat)->GetColor(), (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  auto plain = bundle_->LoadAsset<Material>("Plain");
  ASSERT_TRUE(plain) << plain.Error();
  // Plain has no fields at all, so this pins the default colour of a material.
  EXPECT_EQ((*plain)->GetColor(), platform::kColorWhite);

  auto moves = bundle_->LoadAsset<AnimatorController>("Moves");
  ASSERT_TRUE(moves) << moves.Error();
  // The first star opens the result and the second the asset it points to, so the reference needs
  // moves to stay in scope.
  const AnimatorController& controller = **moves;
  ASSERT_EQ(controller.Parameters().size(), 2u);
  EXPECT_EQ(controller.Parameters()[0].type, platform::AnimatorParameterType::Trigger);
  EXPECT_EQ(controller.Parameters()[1].type, platform::AnimatorParameterType::Float);
  // The declared default is the integer 2, which has to arrive as a float.
  EXPECT_FLOAT_EQ(controller.Parameters()[1].defaultValue, 2.0f);
  ASSERT_EQ(controller.States().size(), 2u);
  EXPECT_EQ(controller.States()[1].clip, "Gallop");
  EXPECT_FLOAT_EQ(controller.States()[1].speed, 0.5f);
  EXPECT_EQ(controller.States()[1].speedParameter, "Speed");
  ASSERT_EQ(controller.Transitions().size(), 1u);
  EXPECT_EQ(controller.Transitions()[0].to, "Run");

  // Validate returns the errors and fills this list with what it did not check. An empty error
  // list alone would prove little, so both must be empty.
  std::vector<std::string> unchecked;
  EXPECT_THAT(bundle_->Validate(&unchecked), ::testing::IsEmpty());
  EXPECT_THAT(unchecked, ::testing::IsEmpty()) << "materials and controllers are checked, not passed over";
}

TEST_F(ModelAssetTest, ATemplateWiresTheBundlesMaterialsAndController) {
  auto made = bundle_->Instantiate("Model");
  ASSERT_TRUE(made) << made.Error();
  platform::MeshRenderer& a = Renderer(**made, "A");
  ASSERT_EQ(a.MaterialCount(), 2u);
  // These compare pointers, not colours or fields: the renderer must hold the very object the
  // bundle hands out for that name, in the order of the sharedMaterials list.
  EXPECT_EQ(a.SharedMaterial(0), *bundle_->LoadAsset<Material>("Coat"));
  EXPECT_EQ(a.SharedMaterial(1), *bundle_->LoadAsset<Material>("Plain"));
  // B lists the coat only once, and must share A's instance of it, not an equal copy.
  EXPECT_EQ(Renderer(**made, "B").SharedMaterial(), a.SharedMaterial(0));

  auto* animator = (*made)->GetTransform().Find("A")->GetGameObject().GetComponent<platform::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->Controller(), *bundle_->LoadAsset<AnimatorController>("Moves"));
  // No trigger has been set yet, so the animator must be in Idle, whose clip is "Stand". The
  // trigger is then set and one engine step taken before the clip is read again, which covers the
  // path Idle, trigger "Run", state Run, clip "Gallop".
  EXPECT_EQ(animator->CurrentClip(), "Stand");
  animator->SetTrigger("Run");
  engine_.Step(0.02);
  EXPECT_EQ(animator->CurrentClip(), "Gallop");
}

TEST_F(ModelAssetTest, ARenderersOwnCopyLeavesTheSharedMaterialAsLoaded) {
  auto made = bundle_->Instantiate("Model");
  ASSERT_TRUE(made) << made.Error();
  platform::MeshRenderer& a = Renderer(**made, "A");
  platform::MeshRenderer& b = Renderer(**made, "B");
  const platform::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
  // A and B start with the same red coat. Colouring A must give it a material of its own, so the
  // next lines read three places: A is blue, while the bundle's coat and B's colour are still red.
  a.SetColor(blue);
  EXPECT_EQ(a.GetColor(), blue);
  EXPECT_EQ((*bundle_->LoadAsset<Material>("Coat"))->GetColor(), (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(b.GetColor(), (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

// One faulty asset and the error expected for it. The message is a part of the error text, not the
// whole, and the line counts from 1 within the JSON.
struct BadModelAsset {
  const char* what;
  std::string json;
  const char* message;
  int line;
};

std::string Controller(const std::string& states, const std::string& transitions) {
  return "{\"type\": \"AnimatorController\", \"fields\": {\n\"parameters\": [{\"name\": \"Run\", \"type\": "
         "\"trigger\"}, {\"name\": \"Speed\", \"type\": \"float\"}],\n\"states\": [" +
         states + "],\n\"transitions\": [\n" + transitions + "]}}";
}

TEST(ModelAssetErrors, EachNamesTheFileAndLine) {
  RegisterTestTypes();
  const std::string idle = R"({"name": "Idle", "clip": "Idle"})";
  const std::vector<BadModelAsset> cases = {
      {"transition to an unknown state", Controller(idle, R"({"trigger": "Run", "to": "Gone"})"),
       "transition to unknown state 'Gone'", 5},
      {"transition from an unknown state",
       Controller(idle, R"({"from": "Gone", "trigger": "Run", "to": "Idle"})"),
       "transition from unknown state 'Gone'", 5},
      {"unknown trigger", Controller(idle, R"({"trigger": "Jump", "to": "Idle"})"),
       "transition on 'Jump', which is not a trigger parameter", 5},
      {"float as trigger", Controller(idle, R"({"trigger": "Speed", "to": "Idle"})"),
       "transition on 'Speed', which is not a trigger parameter", 5},
      {"unknown speed parameter",
       Controller(R"({"name": "Idle", "clip": "Idle", "speedParameter": "Pace"})", ""),
       "reads 'Pace', which is not a float parameter", 3},
      {"state without clip", Controller(R"({"name": "Idle"})", ""), "'clip' is missing", 3},
      {"no state", Controller("", ""), "needs a state", 1},
      {"state twice", Controller(idle + ", " + idle, ""), "state 'Idle' declared twice", 3},
      {"unknown key", Controller(idle, R"({"trigger": "Run", "to": "Idle", "when": 1})"),
       "unknown key 'when' of a transition", 5},
      {"bad parameter type",
       "{\"type\": \"AnimatorController\", \"fields\": {\"states\": [{\"name\": \"I\", \"clip\": \"I\"}],\n"
       "\"parameters\": [{\"name\": \"Run\", \"type\": \"bool\"}]}}",
       "a \"trigger\" or a \"float\"", 2},
      {"scale clip with a key past its end",
       "{\"type\": \"AnimatorController\", \"fields\": {\"states\": [{\"name\": \"I\", \"clip\": \"I\"}],\n"
       "\"scaleClips\": [{\"name\": \"I\", \"duration\": 0.5, \"times\": [0, 0.5], \"scales\": [1, 2]}]}}",
       "times strictly increasing and within its duration", 2},
      {"unknown scale clip key",
       "{\"type\": \"AnimatorController\", \"fields\": {\"states\": [{\"name\": \"I\", \"clip\": \"I\"}],\n"
       "\"scaleClips\": [{\"name\": \"I\", \"duration\": 0.5, \"alpha\": [1]}]}}",
       "unknown key 'alpha' of a scale clip", 2},
      {"material colour", "{\"type\": \"Material\",\n\"fields\": {\"color\": \"red\"}}", "'color'", 2},
      {"material texture of another kind",
       "{\"type\": \"Material\",\n\"fields\": {\"texture\": {\"asset\": \"Tune\"}}}", "is not a texture", 2},
      {"material texture missing",
       "{\"type\": \"Material\",\n\"fields\": {\"texture\": {\"asset\": \"Nope\"}}}", "has no asset 'Nope'",
       2},
      {"unknown material key", "{\"type\": \"Material\",\n\"fields\": {\"shine\": 1}}",
       "unknown key 'shine' of a material", 2},
  };
  for (const BadModelAsset& bad : cases) {
    // Adds the case's name to each failure in this pass, including the fatal ones that leave the
    // test.
    SCOPED_TRACE(bad.what);
    TempFolder folder;
    // Tune.wav is a valid asset of the wrong kind, needed by the case whose texture points to
    // "Tune". It must add no error itself, since exactly one is expected.
    WriteBundle(folder / "horse", "horse",
                {{"Case.asset.json", Text(bad.json)}, {"Tune.wav", MakeWav(8000, 1, 8)}});
    // Opening must succeed even with a faulty asset inside; the fault is expected from Validate.
    auto bundle = platform::Bundle::OpenFile(folder / "horse");
    ASSERT_TRUE(bundle) << bundle.Error();
    const std::vector<std::string> errors = (*bundle)->Validate();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Case.asset.json:" + std::to_string(bad.line) + ": "));
    EXPECT_THAT(errors[0], HasSubstr(bad.message));
  }
}

}  // namespace
}  // namespace content_test
