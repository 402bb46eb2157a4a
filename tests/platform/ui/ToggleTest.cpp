/*
 * Checks when a toggle reports a change and how a ToggleGroup holds its members to one choice.
 * Toggles made by Journaled write "name:on" or "name:off" into events, and Take() returns that
 * journal and empties it, so a check sees only what happened since the last one. The order of
 * entries matters too, since a group must report the outgoing toggle first. Setters act at once,
 * while clicks wait for the next Frame().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ui/UiFixture.h"

namespace ui_test {
namespace {

class UiToggleTest : public UiTest {
 protected:
  Toggle* Journaled(GameObject* parent, const std::string& name, const glm::vec2& position,
                    ToggleGroup* group = nullptr, bool on = false) {
    Toggle* toggle = Make<Toggle>(parent, name, position);
    toggle->SetIsOnWithoutNotify(on);
    toggle->SetGroup(group);
    // The listener comes last, so setting the first state and joining the group leave nothing in
    // the journal.
    toggle->OnValueChanged().AddListener(
        [this, name](bool isOn) { events.push_back(name + (isOn ? ":on" : ":off")); });
    return toggle;
  }

  std::vector<std::string> Take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
};

TEST_F(UiToggleTest, CodeFiresValueChangedOnlyOnARealChange) {
  Toggle* toggle = Journaled(canvasObject, "T", {0, 0});
  GameObject* check = Box(&toggle->GetGameObject(), "Check", {0, 0}, {10, 10});
  toggle->SetCheckGraphic(check->AddComponent<Image>());
  // The toggle is off, so its check graphic is disabled as soon as it is assigned.
  EXPECT_FALSE(toggle->CheckGraphic()->Enabled());

  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  toggle->SetIsOn(false);
  // Four calls but two real changes, so two entries.
  EXPECT_EQ(Take(), (std::vector<std::string>{"T:on", "T:off"}));

  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(toggle->CheckGraphic()->Enabled()) << "the check mark follows the state";
  EXPECT_TRUE(Take().empty());

  ASSERT_TRUE(UiInput::Click("Canvas/T"));
  Frame();
  EXPECT_EQ(Take(), std::vector<std::string>{"T:off"});
  toggle->SetInteractable(false);
  ASSERT_TRUE(UiInput::Click("Canvas/T"));
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(UiToggleTest, GroupTurnsTheOutgoingToggleOffBeforeTheIncomingOneGoesOn) {
  auto* group = canvasObject->AddComponent<ToggleGroup>();
  Journaled(canvasObject, "A", {-200, 0}, group, true);
  Journaled(canvasObject, "B", {0, 0}, group);
  Toggle* c = Journaled(canvasObject, "C", {200, 0}, group);

  ASSERT_TRUE(UiInput::Click("Canvas/B"));
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"A:off", "B:on"}));
  // A change from code goes through the group just as the click did.
  c->SetIsOn(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"B:off", "C:on"}));
  EXPECT_EQ(group->FirstActiveToggle(), c);
}

TEST_F(UiToggleTest, OnlyAGroupThatAllowsItSwitchesItsLastToggleOff) {
  auto* group = canvasObject->AddComponent<ToggleGroup>();
  Toggle* a = Journaled(canvasObject, "A", {-100, 0}, group, true);
  Journaled(canvasObject, "B", {100, 0}, group);

  ASSERT_TRUE(UiInput::Click("Canvas/A"));
  Frame();
  // A is the only toggle on, so the group refuses both the click and the call from code. The
  // refusal is silent: no off and on pair appears in the journal.
  a->SetIsOn(false);
  EXPECT_TRUE(a->IsOn());
  EXPECT_TRUE(Take().empty());

  group->SetAllowSwitchOff(true);
  ASSERT_TRUE(UiInput::Click("Canvas/A"));
  Frame();
  EXPECT_EQ(Take(), std::vector<std::string>{"A:off"});
  EXPECT_FALSE(group->AnyTogglesOn());

  group->SetAllowSwitchOff(false);
  a->SetIsOn(true);
  // Switching all off works even while the group does not allow its last toggle to be switched
  // off, and it still reports the change.
  group->SetAllTogglesOff();
  EXPECT_EQ(Take(), (std::vector<std::string>{"A:on", "A:off"}));
}

TEST_F(UiToggleTest, ChoiceMadeBeforeAHiddenPanelFirstShowsWins) {
  // A pop-up that picks its toggle when it is shown, before its toggles ever ran.
  auto popup = std::make_unique<GameObject>("Popup");
  RectTransform::Of(*popup);
  auto* group = popup->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    GameObject* child = popup->CreateChild("Portrait" + std::to_string(i));
    Toggle* toggle = child->AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(i == 0);
    toggle->SetGroup(group);
    toggles.push_back(toggle);
  }
  // Hidden before it is copied into the engine, so the copies' first frame comes only after the
  // choice below.
  popup->SetActive(false);
  GameObject* shown = engine.Instantiate(std::move(popup), &canvasObject->GetTransform());
  // The argument includes inactive objects; the whole pop-up is hidden at this point.
  auto copies = shown->GetComponentsInChildren<Toggle>(true);
  ASSERT_EQ(copies.size(), 3u);

  // The first copy was built switched on. When the panel shows, the group must settle on this
  // later choice, not on the first toggle it finds on.
  copies[2]->SetIsOn(true);
  shown->SetActive(true);
  Frame();
  EXPECT_FALSE(copies[0]->IsOn());
  EXPECT_TRUE(copies[2]->IsOn());
  EXPECT_EQ(shown->GetComponent<ToggleGroup>()->FirstActiveToggle(), copies[2]);
}

TEST_F(UiToggleTest, GroupWithoutSwitchOffStartsWithItsFirstToggleOn) {
  auto* group = canvasObject->AddComponent<ToggleGroup>();
  Toggle* first = Journaled(canvasObject, "First", {-100, 0}, group);
  Journaled(canvasObject, "Second", {100, 0}, group);
  // Neither toggle is on when made. The first frame lets the group switch on its first member, and
  // that change is reported like any other.
  Frame();
  EXPECT_TRUE(first->IsOn());
  EXPECT_EQ(Take(), std::vector<std::string>{"First:on"});
}

}  // namespace
}  // namespace ui_test
