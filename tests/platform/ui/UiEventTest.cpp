/*
 * Checks events that are wired as data: a PersistentCall names a target object, a component type
 * and an operation, and Wire tests it against the registries before attaching it to a widget's
 * event. Receiver stands at the far end and writes each call as text into calls, so a test can
 * compare what ran, with which value and in what order. The tests also cover listeners added from
 * code, copies of wired objects, a destroyed target, and a sweep over the UI types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"
#include "tests/platform/ui/UiFixture.h"

namespace ui_test {
namespace {

// What content wires widgets to: a component with registered operations.
class Receiver : public platform::Component {
 public:
  // The four operations differ in what they take: nothing, an int32, a string or a bool. That lets
  // the tests tell a fixed argument from the event's own value.
  void Ping() { calls.push_back("Ping"); }
  void Pick(std::int32_t value) { calls.push_back("Pick " + std::to_string(value)); }
  void Say(const std::string& text) { calls.push_back("Say " + text); }
  void Switch(bool on) { calls.push_back(on ? "Switch on" : "Switch off"); }

  // Wired calls find the operations by these strings, so the type name must match the one in
  // CallTo. The fixture's constructor calls this for each test, so the same type may be registered
  // repeatedly in one run.
  static void Register() {
    platform::Types()
        .Register<Receiver>("UiTestReceiver")
        .Method("Ping", &Receiver::Ping)
        .Method("Pick", &Receiver::Pick)
        .Method("Say", &Receiver::Say)
        .Method("Switch", &Receiver::Switch);
  }

  std::vector<std::string> calls;
};

// With the argument left out, the operation receives the event's own value, if it takes one.
PersistentCall CallTo(GameObject* target, std::string operation, platform::MethodArg argument = {}) {
  return PersistentCall{target, "UiTestReceiver", std::move(operation), std::move(argument)};
}

class UiEventTest : public UiTest {
 protected:
  UiEventTest() {
    Receiver::Register();
    receiverObject = engine.CreateGameObject("Manager");
    receiver = receiverObject->AddComponent<Receiver>();
  }

  GameObject* receiverObject = nullptr;
  Receiver* receiver = nullptr;
};

TEST_F(UiEventTest, WiredCallsRunWithTheirArgumentOrTheEventsValue) {
  Button* button = Make<Button>(canvasObject, "Shop", {0, 100});
  ASSERT_TRUE(UiEvents().Wire(*button, "onClick", CallTo(receiverObject, "Ping")));
  // A click carries no value, so Pick needs this fixed argument.
  ASSERT_TRUE(UiEvents().Wire(*button, "onClick", CallTo(receiverObject, "Pick", std::int32_t{2})));
  Toggle* toggle = Make<Toggle>(canvasObject, "Tab", {0, -100});
  ASSERT_TRUE(UiEvents().Wire(*toggle, "onValueChanged", CallTo(receiverObject, "Switch")));
  // The fixed text is used in place of the toggle's bool, which Say could not take.
  ASSERT_TRUE(UiEvents().Wire(*toggle, "onValueChanged", CallTo(receiverObject, "Say", std::string("tab"))));
  Dropdown* dropdown = Make<Dropdown>(canvasObject, "Language", {300, 0});
  dropdown->AddOptions({"English", "Thai"});
  ASSERT_TRUE(UiEvents().Wire(*dropdown, "onValueChanged", CallTo(receiverObject, "Pick")));

  ASSERT_TRUE(UiInput::Click("Canvas/Shop"));
  ASSERT_TRUE(UiInput::Click("Canvas/Tab"));
  Frame();
  dropdown->SetValue(1);
  // Calls on one event run in the order they were wired. The toggle started off, so the click
  // sends true to Switch; the dropdown passes on its new value, 1.
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Pick 2", "Switch on", "Say tab", "Pick 1"}));
}

TEST_F(UiEventTest, WiringIsCheckedAgainstTheRegistries) {
  Button* button = Make<Button>(canvasObject, "Ok");
  struct Case {
    const char* event;
    PersistentCall call;
    const char* message;
  };
  // Each row breaks one condition: the event, the target, the component type, the operation, a
  // missing argument, an argument of the wrong type, and a target without the component. The
  // string "2" is not converted to a number.
  const Case cases[] = {
      {"onChange", CallTo(receiverObject, "Ping"), "no event onChange"},
      {"onClick", CallTo(nullptr, "Ping"), "no target"},
      {"onClick", PersistentCall{receiverObject, "Missing", "Ping", {}}, "no component type Missing"},
      {"onClick", CallTo(receiverObject, "Pong"), "no operation Pong"},
      {"onClick", CallTo(receiverObject, "Pick"), "give it an argument"},
      {"onClick", CallTo(receiverObject, "Pick", std::string("2")), "takes an int32, not a string"},
      {"onClick", CallTo(canvasObject, "Ping"), "'Canvas' has no UiTestReceiver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Status status = UiEvents().Wire(*button, c.event, c.call);
    EXPECT_FALSE(status);
    EXPECT_NE(status.Error().find(c.message), std::string::npos) << status.Error();
  }
  // A refused call must not be left attached to the event.
  EXPECT_TRUE(button->OnClick().PersistentCalls().empty());
  // Named by operation alone, a call reaches whichever component of the target registered it.
  EXPECT_TRUE(
      UiEvents().Wire(*button, "onClick", PersistentCall{receiverObject, "", "Say", std::string("hi")}));
  button->Press();
  EXPECT_EQ(receiver->calls, std::vector<std::string>{"Say hi"});
}

TEST_F(UiEventTest, CopiesCallTheirOwnCopiesAndKeepTheWiringWhenListenersAreRemoved) {
  auto built = std::make_unique<GameObject>("Box");
  RectTransform::Of(*built);
  auto* boxReceiver = built->AddComponent<Receiver>();
  GameObject* okObject = built->CreateChild("Ok");
  okObject->AddComponent<Image>();
  auto* ok = okObject->AddComponent<Button>();
  // The target is the root of the tree about to be copied, so the copy's button has to call the
  // copy's root.
  ASSERT_TRUE(UiEvents().Wire(*ok, "onClick", CallTo(built.get(), "Ping")));

  GameObject* copy = engine.Instantiate(*built, &canvasObject->GetTransform());
  ASSERT_NE(copy, nullptr);
  auto* copiedOk = copy->GetComponentInChildren<Button>();
  int added = 0;
  copiedOk->OnClick().AddListener([&added] { ++added; });
  // This drops the listener added from code; the wired call stays, as the single "Ping" below
  // shows.
  copiedOk->OnClick().RemoveAllListeners();
  ASSERT_TRUE(UiInput::Click("Canvas/Box/Ok"));
  Frame();
  EXPECT_EQ(copy->GetComponent<Receiver>()->calls, std::vector<std::string>{"Ping"});
  // Had the copy kept its old target, the call would have landed here.
  EXPECT_TRUE(boxReceiver->calls.empty());
  EXPECT_EQ(added, 0);
}

TEST_F(UiEventTest, AListenerMayRewireItsOwnEvent) {
  Button* button = Make<Button>(canvasObject, "Ok");
  std::vector<std::string> ran;
  button->OnClick().AddListener([&] {
    ran.push_back("first");
    // The listener removes itself and then goes on using its captures, so the event must keep it
    // alive until it returns.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener([&] { ran.push_back("second"); });
  });
  button->Press();
  button->Press();
  // The listener added during the first press must wait for the second. Were it run at once, ran
  // would hold three entries.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(UiEventTest, ACallToADestroyedTargetIsSkipped) {
  Button* button = Make<Button>(canvasObject, "Ok");
  ASSERT_TRUE(UiEvents().Wire(*button, "onClick", CallTo(receiverObject, "Ping")));
  engine.Destroy(receiverObject);
  std::vector<std::string> logged;
  platform::LogSink previous = platform::SetLogSink(
      [&logged](platform::LogLevel, std::string_view message) { logged.emplace_back(message); });
  // No Frame() has run since Destroy, so the call must already recognise its target as gone.
  button->Press();
  // Restored before the assertions: a failing ASSERT returns at once and would leave the sink
  // holding a reference to the local logged.
  platform::SetLogSink(previous);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("gone"), std::string::npos);
}

// Every registered UI type: the creatable ones can be added and copied with their events.
TEST_F(UiEventTest, EveryUiTypeCanBeMadeAndCopied) {
  const char* names[] = {"RectTransform",
                         "Canvas",
                         "RectMask2D",
                         "Image",
                         "RawImage",
                         "Text",
                         "Button",
                         "Toggle",
                         "ToggleGroup",
                         "Slider",
                         "ScrollRect",
                         "InputField",
                         "Dropdown",
                         "DropdownList",
                         "DropdownItem",
                         "HorizontalLayoutGroup",
                         "VerticalLayoutGroup",
                         "GridLayoutGroup",
                         "ContentSizeFitter"};
  auto built = std::make_unique<GameObject>("All");
  RectTransform::Of(*built);
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const platform::TypeInfo* type = platform::Types().Find(name);
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->CanCreate());
    GameObject* holder = built->CreateChild(name);
    ASSERT_NE(holder->AddComponent(name), nullptr);
    for (const EventInfo* event : UiEvents().AllEvents(*type)) {
      // The component just added is taken to be the last one on its holder.
      platform::Component* widget = holder->GetComponentAt(holder->ComponentCount() - 1);
      // The accessor has to find the event on a live widget, not just be listed for its type.
      ASSERT_NE(event->access(*widget), nullptr) << event->name;
    }
  }
  // These base types are registered, so they can be looked up, but they cannot be created.
  for (const char* abstractName :
       {"Graphic", "Selectable", "LayoutGroup", "HorizontalOrVerticalLayoutGroup"}) {
    ASSERT_NE(platform::Types().Find(abstractName), nullptr);
    EXPECT_FALSE(platform::Types().Find(abstractName)->CanCreate()) << abstractName;
  }
  // Copies all the holders as one tree, so a type that cannot be copied would show up here.
  EXPECT_NE(engine.Instantiate(*built, &canvasObject->GetTransform()), nullptr);
}

}  // namespace
}  // namespace ui_test
