/*
 * Serves the localization tables as JSON text built in code, and sets up and tears down the state
 * the UI tests run in. The constructor feeds the text manager from TableAsset and routes effect
 * sounds into a vector; both hooks live outside the test object, so the destructor clears them.
 * The remaining helpers build object trees, set fields and click handlers through the type and
 * event registries, and copy finished templates under the canvas.
 */
#include "tests/core/ui/CoreUiFixture.h"

#include <nlohmann/json.hpp>

namespace core_ui_test {
namespace {

// English sits at position 1 of the four language slots and Vietnamese at 2; the outer two stay
// empty.
nlohmann::json Row(int index, const std::string& english, const std::string& vietnamese) {
  return {{"index", index}, {"languages", {"", english, vietnamese, ""}}};
}

// The inner pair starts with a string, so nlohmann reads it as a key and value: the result is an
// object with one list, not a nested array.
std::string Table(const char* listField, const nlohmann::json& rows) {
  return nlohmann::json{{listField, rows}}.dump();
}

}  // namespace

std::optional<std::string> TableAsset(std::string_view name) {
  nlohmann::json rows = nlohmann::json::array();
  if (name == "MessageLocalization") {
    for (int k = 1; k <= 20; ++k) {
      const std::string n = std::to_string(k);
      if (k == 11) {
        rows.push_back(Row(k, "OK", "Đồng ý"));
      } else if (k == 12) {
        rows.push_back(Row(k, "Cancel", "Hủy"));
      } else {
        rows.push_back(Row(k, "Message " + n, "Tin " + n));
      }
    }
    return Table("MessageLocalizationList", rows);
  }
  if (name == "ErrorLocalization") {
    // The rows' own numbers are deliberately off by 1000: look-ups go by position.
    for (int code = 1; code <= 307; ++code) {
      std::string english;
      if (code == 4) english = "Unknown error.";
      if (code == 101) english = "Not enough gold.";
      if (code == 305) english = "Friend not found.";
      // Code 4 lands at position 3 with index 1004 and the texts "Unknown error." and "VI Unknown
      // error."; a code without English gets no bare "VI " either.
      rows.push_back(Row(code + 1000, english, english.empty() ? "" : "VI " + english));
    }
    return Table("ErrorLocalizationList", rows);
  }
  if (name == "VelkoErrorLocalization") {
    rows.push_back(Row(1, "Wrong password.", "Sai mật khẩu."));
    rows.push_back(Row(2, "Account exists.", "Tài khoản đã tồn tại."));
    return Table("VelkoErrorLocalizationList", rows);
  }
  // These three are known tables with empty lists, unlike an unknown name, which yields nullopt.
  if (name == "UITextLocalization") return Table("UITextLocalizationList", rows);
  if (name == "GuideLocalization") return Table("GuideLocalizationList", rows);
  if (name == "TitleLocalization") return Table("TitleLocalizationList", rows);
  return std::nullopt;
}

CoreUiTest::CoreUiTest() {
  RegisterCoreUiTypes(platform::Types());
  // EXPECT rather than ASSERT, whose bare return does not compile in a constructor.
  EXPECT_TRUE(Screen::SetSize(1280, 720));
  canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();

  LocalizationManager::SetBuiltInSource(TableAsset);
  texts = LocalizationManager::Instance();
  texts->SetLanguage(eLanguage::English);
  const TableLoadReport report =
      texts->LoadLocalizationAsset(TableAsset, [this](std::string_view) { return vietnameseFont; });
  EXPECT_TRUE(report.Ok()) << (report.errors.empty() ? "" : report.errors.front());

  // The callback holds this, so it must not outlive the test object.
  UiEffectSound::SetPlayer([this](UiEffect effect) { sounds.push_back(effect); });
}

// The body runs before members are destroyed, so sounds still exists while its callback is being
// removed.
CoreUiTest::~CoreUiTest() {
  UiEffectSound::SetPlayer({});
  LocalizationManager::SetBuiltInSource({});
}

GameObject* CoreUiTest::Box(GameObject& parent, std::string name, const glm::vec2& position,
                            const glm::vec2& size) {
  GameObject* object = parent.CreateChild(std::move(name));
  RectTransform& rect = RectTransform::Of(*object);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

Text* CoreUiTest::Label(GameObject& parent, std::string name) {
  Text* text = Box(parent, std::move(name), {0, 0}, {100, 30})->AddComponent<Text>();
  text->SetRaycastTarget(false);
  return text;
}

Button* CoreUiTest::MakeButton(GameObject& parent, std::string name, const glm::vec2& position) {
  GameObject* object = Box(parent, std::move(name), position, {120, 50});
  object->AddComponent<Image>();
  return object->AddComponent<Button>();
}

// A failed ASSERT returns from this helper only; the calling test runs on with the field unset.
void CoreUiTest::Wire(platform::Component& component, std::string_view field, const FieldValue& value) {
  const platform::TypeInfo* type = platform::Types().FindFor(component);
  ASSERT_NE(type, nullptr);
  const platform::FieldInfo* info = type->FindField(field);
  ASSERT_NE(info, nullptr) << field;
  const platform::Status status = info->Set(component, value);
  ASSERT_TRUE(status) << status.Error();
}

void CoreUiTest::WireClick(Button& button, GameObject& target, std::string component, std::string operation) {
  const platform::Status status = UiEvents().Wire(
      button, "onClick", PersistentCall{&target, std::move(component), std::move(operation), {}});
  ASSERT_TRUE(status) << status.Error();
}

GameObject* CoreUiTest::Place(const GameObject& templateRoot) {
  GameObject* copy = engine.Instantiate(templateRoot, &canvas->GetTransform());
  // ASSERT cannot be used where a value is returned, so a failed copy is recorded and null still
  // reaches the caller.
  EXPECT_NE(copy, nullptr);
  return copy;
}

}  // namespace core_ui_test
