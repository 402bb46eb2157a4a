#include "core/sound/SoundManager.h"
#include "core/tables/LocalizationManager.h"
#include "lobby/MyDetailPopupSubscriber.h"
#include "lobby/PortraitSelectPopupSubscriber.h"
#include "lobby/SetupPopupSubscriber.h"
#include "platform/scene3d/NullAudioDevice.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Ui.h"
#include "tests/lobby/PopupPageFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kSetup = "Canvas/SetupPopup/Panel";
const std::string kFaces = "Canvas/PortraitSelect/Panel/Faces/Portrait";
const std::string kDetail = "Canvas/MyDetailPopup/Panel";

class SetupPopupTest : public PopupPageTest {
 protected:
  // Seed and EnterLobby both build the id "guest-Rider", so rider_ is the record of the very
  // player who signs in, not of a second account.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    rider_ = &Seed("Rider");
    ASSERT_NO_FATAL_FAILURE(EnterLobby("Rider"));
  }
  // Initialize needs lobby_ and network_, so this works only after EnterLobby. On failure Make has
  // already reported the reason, and the null goes back for the caller to stop on.
  SetupPopupSubscriber* OpenSetup() {
    SetupPopupSubscriber* popup = Make<SetupPopupSubscriber>("SetupPopup");
    if (popup != nullptr) popup->Initialize(lobby_, network_);
    Frame();
    return popup;
  }
  PortraitSelectPopupSubscriber* OpenPortraits() {
    PortraitSelectPopupSubscriber* popup = Make<PortraitSelectPopupSubscriber>("PortraitSelect");
    if (popup != nullptr) popup->Initialize(network_);
    Frame();
    return popup;
  }
  // A face that cannot be found counts as off, so an expectation that a face is on also proves
  // that its path is right.
  bool FaceOn(int portrait) const {
    const platform::GameObject* face = Find(kFaces + std::to_string(portrait));
    return face != nullptr && face->GetComponent<platform::ui::Toggle>()->IsOn();
  }
  // OK and Close switch a pop-up off and leave the object in place. Switching the same object on
  // again makes it read the player's data afresh, which the portrait tests rely on.
  void Reopen(platform::Component& popup) {
    popup.GetGameObject().SetActive(true);
    Frame();
  }

  // The server's own record: tests read it to see what a request really changed, and write it to
  // choose what the next reply carries.
  Account* rider_ = nullptr;
};

// How many clicks the silent device was asked to play.
int Clicks(const platform::NullAudioDevice& audio) {
  // Counts over all records since the device was installed, so the result is a running total and
  // not the clicks of the last tap. Other clips, such as music, are left out.
  int clicks = 0;
  for (const platform::PlayRecord& record : audio.Records()) clicks += record.clip == "Click" ? 1 : 0;
  return clicks;
}

TEST_F(SetupPopupTest, SoundSwitchesAreStoredAtOnce) {
  auto audio = std::make_shared<platform::NullAudioDevice>();
  // The device goes in before the pop-up is made, so its records cover all the taps below; the
  // former device is put back at the end.
  const std::shared_ptr<platform::IAudioDevice> previous = platform::SetAudioDevice(audio);
  ASSERT_NE(OpenSetup(), nullptr);
  platform::Preferences& preferences = platform::Preferences::Shared();
  EXPECT_TRUE(Find(kSetup + "/Effects/On")->GetComponent<platform::ui::Toggle>()->IsOn());

  ASSERT_NO_FATAL_FAILURE(Tap(kSetup + "/Effects/Off"));
  EXPECT_EQ(Clicks(*audio), 0);  // switched off first, so no click is heard
  ASSERT_NO_FATAL_FAILURE(Tap(kSetup + "/Music/Off"));
  EXPECT_FALSE(SoundManager::Instance()->IsEffectSound());
  EXPECT_FALSE(SoundManager::Instance()->IsBGM());
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(preferences.GetInt("EffectSound", -1), 0);
  EXPECT_EQ(preferences.GetInt("BGM", -1), 0);

  ASSERT_NO_FATAL_FAILURE(Tap(kSetup + "/Effects/On"));
  // The effects are on again before the click is played, so this tap is heard. The Music tap
  // before it was silent because effects were still off: 0 + 0 + 1 = 1.
  EXPECT_EQ(Clicks(*audio), 1);
  EXPECT_TRUE(SoundManager::Instance()->IsEffectSound());
  EXPECT_EQ(preferences.GetInt("EffectSound", -1), 1);
  EXPECT_EQ(preferences.GetInt("BGM", -1), 0);
  platform::SetAudioDevice(previous);
}

TEST_F(SetupPopupTest, AGuestSeesItsIdAndOnlyTheGuestPanelWithoutTheWebAccountLink) {
  ASSERT_NE(OpenSetup(), nullptr);
  EXPECT_EQ(TextAt(kSetup + "/Account/Id"), "guest-Rider");
  EXPECT_TRUE(IsActive(kSetup + "/Link/Guest"));
  EXPECT_FALSE(IsActive(kSetup + "/Link/Guest/Velko"));
  for (const char* panel : {"Google", "Facebook", "Velko"})
    EXPECT_FALSE(IsActive(kSetup + "/Link/" + panel)) << panel;

  // Linking asks first; a sign-in reply that may take over another account asks again.
  ASSERT_NO_FATAL_FAILURE(TapSendingNothing(kSetup + "/Link/Guest/Google"));
  Data().SetSigninData(true);
  EXPECT_THAT(lobby_->Shown(), ElementsAre("message 9", "message 10"));
}

TEST_F(SetupPopupTest, ALanguageChangeIsStoredDisconnectsAndRestartsAtTheTitle) {
  ASSERT_NE(OpenSetup(), nullptr);
  ASSERT_EQ(LocalizationManager::Instance()->Language(), eLanguage::English);
  const std::string dropdown = kSetup + "/Language/Dropdown";
  EXPECT_EQ(Find(dropdown)->GetComponent<platform::ui::Dropdown>()->Value(), 0);

  // The language in use changes nothing.
  ASSERT_NO_FATAL_FAILURE(Tap(dropdown));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Dropdown List/Item 0"));
  EXPECT_EQ(ActiveSceneName(), "Lobby");

  ASSERT_NO_FATAL_FAILURE(Tap(dropdown));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Dropdown List/Item 2"));
  // The stored number is not the position in the list: the item at index 2 is stored as 3.
  EXPECT_EQ(platform::Preferences::Shared().GetInt("Language"), 3);
  EXPECT_EQ(LocalizationManager::Instance()->Language(), eLanguage::Thai);
  // The logout time is written on the server's record, so this waits until the server itself has
  // seen the connection end.
  ASSERT_TRUE(RunUntil([&] { return rider_->lastLogout > 0.0; })) << "still connected";
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "Title"; }));
}

TEST_F(SetupPopupTest, ThePortraitIsSentOnlyWhenItChanged) {
  PortraitSelectPopupSubscriber* popup = OpenPortraits();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(FaceOn(1));
  EXPECT_FALSE(FaceOn(2));

  ASSERT_NO_FATAL_FAILURE(TapSendingNothing("Canvas/PortraitSelect/Panel/Ok"));  // the same portrait
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());

  Reopen(*popup);
  ASSERT_NO_FATAL_FAILURE(Tap(kFaces + "3"));
  // Choosing face 3 switches face 1 off: at most one portrait is on at a time.
  EXPECT_FALSE(FaceOn(1));
  ASSERT_NO_FATAL_FAILURE(TapAndAwait("Canvas/PortraitSelect/Panel/Ok"));
  // The reply must have updated the client's copy and the request the server's record; either one
  // alone would let the two drift apart.
  EXPECT_EQ(User().FaceIndex(), 3);
  EXPECT_EQ(rider_->faceIndex, 3);
  EXPECT_THAT(lobby_->Shown(), IsEmpty());
}

TEST_F(SetupPopupTest, WithNoPortraitChosenOkOnlyCloses) {
  PortraitSelectPopupSubscriber* popup = OpenPortraits();
  ASSERT_NE(popup, nullptr);
  ASSERT_NO_FATAL_FAILURE(Tap(kFaces + "1"));  // switched off again: nothing is chosen
  EXPECT_FALSE(FaceOn(1));
  ASSERT_NO_FATAL_FAILURE(TapSendingNothing("Canvas/PortraitSelect/Panel/Ok"));
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
  EXPECT_EQ(rider_->faceIndex, 1);

  // A stored portrait that no toggle shows turns every toggle off, and OK sends nothing.
  Data().SetUserPortrait(13);
  // The change is made in the client's data while the pop-up is closed. 13 lies one past the
  // twelve toggles, so no face matches when it reads the portrait again.
  Reopen(*popup);
  for (int portrait = 1; portrait <= 12; ++portrait) EXPECT_FALSE(FaceOn(portrait)) << portrait;
  ASSERT_NO_FATAL_FAILURE(TapSendingNothing("Canvas/PortraitSelect/Panel/Ok"));
}

TEST_F(SetupPopupTest, TheOwnDetailShowsWhatArrivedWhenOpened) {
  rider_->accruedPrize = 250000;
  // The detail is fetched before the pop-up exists, because the pop-up fills itself once from the
  // data already there. The prize is set earlier still, so that this reply carries 250000.
  network_->OnLobbyRequestMyDetail(UserNo());
  ASSERT_NO_FATAL_FAILURE(AwaitAnswer());
  MyDetailPopupSubscriber* popup = Make<MyDetailPopupSubscriber>("MyDetailPopup");
  ASSERT_NE(popup, nullptr);
  Frame();
  EXPECT_EQ(TextAt(kDetail + "/NickName"), "Rider");
  EXPECT_EQ(TextAt(kDetail + "/Rank"), "3");
  EXPECT_FALSE(IsActive(kDetail + "/NoRank"));
  EXPECT_EQ(TextAt(kDetail + "/TotalPrize"), "250,000");
  EXPECT_EQ(TextAt(kDetail + "/Win"), "0.00%");

  // A detail that arrives while it is open does not refill it.
  rider_->accruedPrize = 990000;
  network_->OnLobbyRequestMyDetail(UserNo());
  ASSERT_NO_FATAL_FAILURE(AwaitAnswer());
  // The second reply brought 990000, yet the text keeps the value read at opening.
  EXPECT_EQ(TextAt(kDetail + "/TotalPrize"), "250,000");
  ASSERT_NO_FATAL_FAILURE(Tap(kDetail + "/Close"));
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

}  // namespace
