/*
 * Taps through the title's sign-in roads and checks where each one ends. The platform roads run as
 * parameterized cases, with the outcome of the outside service scripted before the button is
 * tapped; the web-account road is walked through its login and register forms in one long test. A
 * successful sign-in reaches TermsAgreeState with an id saved in the preferences, while a
 * cancelled or failed platform sign-in returns to the buttons with none saved.
 */
#include <gtest/gtest.h>

#include "online/signin/PlatformServices.h"
#include "platform/storage/Preferences.h"
#include "tests/title/TitleFixture.h"
#include "title/WebAccountForms.h"

namespace {

using platform::ScriptedOutcome;

const std::vector<ServedBundle> kTitleBundles = {{"commonui", 1}, {"gamescene", 1}};
const std::string kLogin = "Canvas/LoginRoot/LocalLogin";
const std::string kRegister = "Canvas/LoginRoot/LocalRegister";
const std::string kErrorBox = "Canvas/ErrorBoxRoot/ErrorMsgBox";

class SignInTest : public TitleFixture {
 protected:
  void StartAtTheSignInButtons() {
    ServeBundles(kTitleBundles);
    StartTitle();
    ASSERT_TRUE(RunUntilState(TitleStateEnum::ChooseLoginState));
    Frame();
  }
  void CloseErrorBox() {
    // Waits for the box instead of assuming it, since the error may take some frames to arrive.
    ASSERT_TRUE(RunUntil([&] { return IsActive(kErrorBox); }));
    Tap(kErrorBox + "/Panel/Ok");
    Frame();
  }
};

// The platform roads: every end comes back to the sign-in buttons except a signed-in account.
struct PlatformRoad {
  const char* name;
  // Run inside the test, once the buttons are up. The cases themselves are built when the tests
  // are registered, too early to touch the services.
  std::function<void()> script;
  const char* button;
  bool signedIn;
  // Read only for roads that do not sign in, as the test returns early for the others.
  bool failedBox;
};

class PlatformRoadTest : public SignInTest, public ::testing::WithParamInterface<PlatformRoad> {};

TEST_P(PlatformRoadTest, EndsAtTheLogonOrBackAtTheButtons) {
  const PlatformRoad& road = GetParam();
  StartAtTheSignInButtons();
  // The outcome has to be in place before the tap that starts the sign-in.
  road.script();
  Tap(std::string("Canvas/LoginButtons/") + road.button);
  if (road.signedIn) {
    ASSERT_TRUE(RunUntilState(TitleStateEnum::TermsAgreeState));
    EXPECT_FALSE(platform::Preferences::Shared().GetString("id").empty());
    return;
  }
  // The test is still in ChooseLoginState at this point, so waiting for that state alone would
  // succeed at once, before the sign-in had run. It has to be seen leaving first and then coming
  // back.
  ASSERT_TRUE(RunUntil([&] { return Manager()->CurrentState() != TitleStateEnum::ChooseLoginState; }));
  ASSERT_TRUE(RunUntilState(TitleStateEnum::ChooseLoginState));
  Frame();
  EXPECT_TRUE(IsActive("Canvas/LoginButtons"));
  EXPECT_EQ(Manager()->Info().LoginPlatform(), eLoginPlatform::None) << "a second tap starts a new sign-in";
  // A cancelled sign-in returns silently; only a failed one shows the box.
  EXPECT_EQ(IsActive("Canvas/TitleMessageBox"), road.failedBox);
  if (road.failedBox) {
    EXPECT_EQ(TextAt("Canvas/TitleMessageBox/Panel/Message"), "Sign-in failed.");
    Tap("Canvas/TitleMessageBox/Panel/Retry");
    EXPECT_FALSE(IsActive("Canvas/TitleMessageBox"));
    EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::ChooseLoginState) << "retry only closes the box";
  }
  // Neither kind of unsuccessful end may leave an id that a later start could take for a saved
  // account.
  EXPECT_TRUE(platform::Preferences::Shared().GetString("id").empty());
}

// The user id matters only for a success, so the failing and cancelling cases leave it empty.
platform::AuthScript Auth(ScriptedOutcome outcome, std::string userId = {}) {
  platform::AuthScript script;
  script.outcome = outcome;
  script.userId = std::move(userId);
  return script;
}

// The first case scripts nothing: with no Google account available, the tap counts as cancelled,
// not failed, and no box is expected.
INSTANTIATE_TEST_SUITE_P(
    Roads, PlatformRoadTest,
    ::testing::Values(PlatformRoad{"GoogleWithoutAnAccountIsCancelled", [] {}, "GoogleLogin", false, false},
                      PlatformRoad{"GoogleAccount",
                                   [] {
                                     // Success takes both parts: a provider that supplies the id
                                     // token and an authentication script that accepts it.
                                     platform::GoogleGamesProvider provider;
                                     provider.idToken = "google-id-token";
                                     PlatformServices::GoogleGames().SetProvider(provider);
                                     PlatformServices::Authentication().SetScript(
                                         Auth(ScriptedOutcome::Succeed, "google-7"));
                                   },
                                   "GoogleLogin", true, false},
                      PlatformRoad{"FacebookFailed",
                                   [] {
                                     // The provider has a token to give, so the failure here comes
                                     // from the authentication script.
                                     platform::SocialLoginProvider provider;
                                     provider.accessToken = "fb-token";
                                     PlatformServices::SocialLogin().SetProvider(provider);
                                     PlatformServices::Authentication().SetScript(
                                         Auth(ScriptedOutcome::Fail));
                                   },
                                   "FacebookLogin", false, true},
                      PlatformRoad{
                          "GuestCancelled",
                          [] { PlatformServices::Authentication().SetScript(Auth(ScriptedOutcome::Cancel)); },
                          "GuestLogin", false, false}),
    [](const auto& test) { return std::string(test.param.name); });

// The web-account forms through every return of the road, then a registration that logs on.
TEST_F(SignInTest, WebAccountFormsReturnWhereTheyCameFromAndRegisterSignsIn) {
  StartAtTheSignInButtons();
  // Hidden on the title as shipped; shown here to reach the web-account road.
  platform::Transform* velko = engine_->Find("Canvas/LoginButtons")->GetTransform().Find("VelkoLogin");
  ASSERT_NE(velko, nullptr);
  EXPECT_FALSE(velko->GetGameObject().ActiveSelf());
  // Only this object is switched on; the test relies on the shipped title keeping it hidden, which
  // the line above checks.
  velko->GetGameObject().SetActive(true);

  Tap("Canvas/LoginButtons/VelkoLogin");
  ASSERT_TRUE(RunUntilState(TitleStateEnum::LoginPopupState));
  Frame();
  ASSERT_TRUE(IsActive(kLogin));
  Tap(kLogin + "/Panel/Cancel");
  ASSERT_TRUE(RunUntilState(TitleStateEnum::ChooseLoginState));
  Frame();
  EXPECT_TRUE(IsActive("Canvas/LoginButtons"));
  EXPECT_FALSE(IsActive(kLogin));

  // A wrong password: the service's error, then the form again with the name kept.
  Tap("Canvas/LoginButtons/VelkoLogin");
  ASSERT_TRUE(RunUntilState(TitleStateEnum::LoginPopupState));
  Frame();
  LoginController* login = engine_->FindObjectOfType<LoginController>();
  ASSERT_NE(login, nullptr);
  TypeInto(kLogin + "/Panel/Id", "nobody");
  TypeInto(kLogin + "/Panel/Password", "wrongpass");
  Tap(kLogin + "/Panel/Login");
  // Checked straight after the tap, before the service's error is closed, so the clearing cannot
  // depend on the reply.
  EXPECT_EQ(login->_passwordField->GetText(), "") << "the typed password is cleared once sent";
  CloseErrorBox();
  ASSERT_TRUE(RunUntilState(TitleStateEnum::LoginPopupState));
  Frame();
  EXPECT_TRUE(IsActive(kLogin));
  // Only the password has to be typed again after a refusal.
  EXPECT_EQ(login->_idText->GetText(), "nobody");

  // A name of three letters fails the form's own check: the register form again.
  Tap(kLogin + "/Panel/Register");
  ASSERT_TRUE(RunUntilState(TitleStateEnum::RegisterPopupState));
  Frame();
  ASSERT_TRUE(IsActive(kRegister));
  RegisterController* form = engine_->FindObjectOfType<RegisterController>();
  ASSERT_NE(form, nullptr);
  // The two passwords match, and the same "secret1" is accepted further down with a longer name,
  // so the name is the only thing wrong here.
  TypeInto(kRegister + "/Panel/Id", "abc");
  TypeInto(kRegister + "/Panel/Password", "secret1");
  TypeInto(kRegister + "/Panel/Confirm", "secret1");
  Tap(kRegister + "/Panel/Register");
  EXPECT_EQ(form->_passwordField->GetText(), "");
  EXPECT_EQ(form->_confirmField->GetText(), "");
  CloseErrorBox();
  Frame();
  // The form's own check refuses the name, so the title must still be in the register state, not
  // back at the login form.
  EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::RegisterPopupState);
  EXPECT_TRUE(IsActive(kRegister));

  // Cancelling the register form returns to the login form.
  Tap(kRegister + "/Panel/Cancel");
  ASSERT_TRUE(RunUntilState(TitleStateEnum::LoginPopupState));
  Frame();
  EXPECT_TRUE(IsActive(kLogin));

  Tap(kLogin + "/Panel/Register");
  ASSERT_TRUE(RunUntilState(TitleStateEnum::RegisterPopupState));
  Frame();
  Tap(kRegister + "/Panel/Id");
  // The id field still holds "abc" from the refused attempt. Three backspaces, one for each
  // letter, empty it; otherwise "rider" would be added to the old text.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(platform::ui::UiInput::PressKey(platform::ui::KeyCode::Backspace));
    Frame();
    Frame();
  }
  TypeInto(kRegister + "/Panel/Id", "rider");
  TypeInto(kRegister + "/Panel/Password", "secret1");
  TypeInto(kRegister + "/Panel/Confirm", "secret1");
  Tap(kRegister + "/Panel/Register");
  // Registering signs the new account in directly, without a second pass through the login form.
  ASSERT_TRUE(RunUntilState(TitleStateEnum::TermsAgreeState));
  // The platform is saved as a number beside the id, so the expected enum value is cast for the
  // comparison.
  EXPECT_EQ(platform::Preferences::Shared().GetInt("platform"), static_cast<int32_t>(PlatformType::Velko));
  EXPECT_FALSE(platform::Preferences::Shared().GetString("id").empty());
}

}  // namespace
