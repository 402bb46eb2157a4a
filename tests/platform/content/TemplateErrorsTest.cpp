/*
 * Runs a table of faulty templates through a bundle and checks that each is refused with a message
 * naming the file and, where known, the line. Small builder functions wrap a faulty fragment in
 * otherwise valid JSON, so that a case shows little more than its mistake. For each case the test
 * writes and opens a bundle, tries to instantiate the template, then validates the bundle. One
 * engine serves all the cases, so anything a failed attempt left behind would add up and be seen
 * at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/Bundle.h"
#include "platform/engine/Engine.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// The message is matched as a part of the error, so a case can give just the telling words.
struct BadTemplate {
  const char* what;
  std::string json;
  const char* message;
  int line;  // 0: not checked
};

std::string Panel(const std::string& fields) {
  return "{\"name\": \"P\", \"id\": \"p\", \"components\": [\n{\"type\": \"TestPanel\", \"id\": \"panel\", "
         "\"fields\": {\n" +
         fields + "\n}}],\n\"children\": [{\"name\": \"Plain\", \"id\": \"plain\"}]}";
}

std::string Click(const std::string& call) {
  return "{\"name\": \"P\", \"id\": \"p\", \"components\": [{\"type\": \"TestPanel\"},\n{\"type\": "
         "\"Button\", "
         "\"events\": {\"onClick\": [\n" +
         call + "\n]}}]}";
}

// Wraps an empty object in depth levels of children, so Nested(2) gives an object in an object in
// an object. Nested(80) is well past the limit of 64 that its error names.
std::string Nested(int depth) {
  std::string json;
  for (int i = 0; i < depth; ++i) json += R"({"name": "n", "children": [)";
  json += "{}";
  for (int i = 0; i < depth; ++i) json += "]}";
  return json;
}

// Built on the first call and kept for the whole run, so the reference stays valid. Some cases
// depend on names the test gives its files: "Case" is the template itself, which makes a reference
// to it circular, and "Other" is a template where a texture is wanted. The integer 3000000000 is
// refused because a 32-bit signed integer ends at 2147483647.
const std::vector<BadTemplate>& Cases() {
  static const std::vector<BadTemplate> cases = {
      {"unknown component", "{\"name\": \"A\",\n\"components\": [{\"type\": \"Nope\"}]}",
       "unknown component type 'Nope'", 2},
      {"unknown field", Panel("\"_title\": \"x\",\n\"_nope\": 1"), "unknown field '_nope' of TestPanel", 4},
      {"wrong field type", Panel("\"_ratio\": \"fast\""), "expected a number, got a text", 3},
      {"int out of range", Panel("\"_numbers\": [1, 3000000000]"), "out of range", 3},
      {"number beyond a double", Panel("\"_ratio\": 1e400"), "number overflow parsing '1e400'", 3},
      {"number beyond a double in a list", Panel("\"_numbers\": [1,\n-1e400\n]"), "number overflow", 4},
      {"bad colour", Panel("\"_tint\": \"#12345\""), "is not #rrggbb", 3},
      {"dangling reference", Panel("\"_target\": {\"object\": \"ghost\"}"),
       "no object or component with id 'ghost'", 3},
      {"component id for an object", Panel("\"_target\": {\"component\": \"panel\"}"),
       "expected {\"object\": id}", 3},
      {"component of another type", Panel("\"_label\": {\"component\": \"panel\"}"),
       "expected a platform::ui::Text", 3},
      {"object without the component", Panel("\"_button\": {\"object\": \"plain\"}"),
       "has no platform::ui::Button", 3},
      {"missing asset", Panel("\"_picture\": {\"asset\": \"Nope\"}"), "has no asset 'Nope'", 3},
      {"asset of another type", Panel("\"_picture\": {\"asset\": \"Other\"}"),
       "expected a platform::ui::Texture asset", 3},
      {"template referring to itself", Panel("\"_prefab\": {\"asset\": \"Case\"}"),
       "'Case' refers back to itself", 3},
      {"duplicate id", "{\"name\": \"A\", \"id\": \"x\",\n\"children\": [{\"id\": \"x\"}]}",
       "id 'x' is already used at line 1", 2},
      {"unknown key", "{\"name\": \"A\",\n\"childs\": []}", "unknown key 'childs' in an object", 2},
      {"malformed JSON", "{\"name\": \"A\",\n\"children\": [}", "malformed JSON", 0},
      {"too deep", Nested(80), "nested deeper than 64", 0},
      {"unknown event", "{\"components\": [{\"type\": \"Button\",\n\"events\": {\"onPress\": []}}]}",
       "has no event 'onPress'", 2},
      {"unknown operation", Click(R"({"object": "p", "component": "TestPanel", "operation": "OnNothing"})"),
       "TestPanel has no registered operation 'OnNothing'", 3},
      {"no component has the operation", Click(R"({"object": "p", "operation": "OnNothing"})"),
       "no component of object 'P' has a registered operation 'OnNothing'", 3},
      {"target lacks the component",
       Click(R"({"object": "p", "component": "Text", "operation": "SetEnabled", "argument": true})"),
       "object 'P' has no Text component", 3},
      {"argument of another kind", Click(R"({"object": "p", "operation": "OnPressed", "argument": "seven"})"),
       "takes an int32, not a string", 3},
      {"argument missing", Click(R"({"object": "p", "operation": "OnPressed"})"), "give an argument", 3},
      {"unknown event target", Click(R"({"object": "ghost", "operation": "OnPressed", "argument": 1})"),
       "no object with id 'ghost'", 3},
  };
  return cases;
}

TEST(TemplateErrors, EachMistakeIsReportedWithFileAndLine) {
  RegisterTestTypes();
  TempFolder folder;
  platform::Engine engine;
  for (const BadTemplate& bad : Cases()) {
    // The same bundle path is written anew for each case, and the bundle opened from it is
    // released at the end of the pass.
    WriteBundle(folder / "b", "b",
                {{"Case.template.json", Text(bad.json)}, {"Other.template.json", Text("{}")}});
    auto bundle = platform::Bundle::OpenFile(folder / "b");
    ASSERT_TRUE(bundle) << bundle.Error();
    auto made = (*bundle)->Instantiate("Case");
    ASSERT_FALSE(made) << bad.what;
    EXPECT_THAT(made.Error(), HasSubstr(bad.message)) << bad.what;
    const std::string where =
        "Case.template.json" + (bad.line > 0 ? ":" + std::to_string(bad.line) + ":" : "");
    EXPECT_THAT(made.Error(), HasSubstr(where)) << bad.what;
    // Validation must find the same fault without an instance being made, and must report it once,
    // with no follow-up errors and none from Other.
    const std::vector<std::string> errors = (*bundle)->Validate();
    EXPECT_EQ(errors.size(), 1u) << bad.what;
  }
  EXPECT_EQ(engine.ActiveScene()->RootCount(), 0u) << "a failed template places nothing";
}

}  // namespace
}  // namespace content_test
