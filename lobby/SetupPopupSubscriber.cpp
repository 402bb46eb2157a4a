/*
 * Fills the set-up pop-up once in Awake from the user data, sound settings, URL asset and current
 * language, then passes the player's actions on to the managers. Account linking runs in two
 * steps: an OnLogin method opens a message box, and the matching Signin method runs from its
 * callback. While enabled, the pop-up observes the sign-in data, and RefreshAbandonable either
 * asks a further question or redraws the account ID. A language change leaves the lobby by loading
 * the title scene.
 */
#include "lobby/SetupPopupSubscriber.h"

#include <cstddef>

#include "core/data/GameDataManager.h"
#include "core/data/ILobbyManager.h"
#include "core/sound/SoundManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/tables/SettingsAssets.h"
#include "online/client/ILobbyNetworkManager.h"
#include "online/client/NetworkManager.h"
#include "online/signin/PlatformServices.h"
#include "platform/content/BuiltinResources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"

namespace {

constexpr int32_t kLinkAccountRow = 9;
constexpr int32_t kTakeOverRow = 10;

void PlayEffect(EffectEnum effect) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(effect);
}

// Sets a pair of on/off toggles without running their handlers.
void ShowSwitch(const std::vector<platform::Weak<platform::ui::Toggle>>& toggles, bool on) {
  // Both entries are needed, so a shorter list is left untouched.
  if (toggles.size() < 2) return;
  if (platform::ui::Toggle* onToggle = toggles[0].Get()) onToggle->SetIsOnWithoutNotify(on);
  if (platform::ui::Toggle* offToggle = toggles[1].Get()) offToggle->SetIsOnWithoutNotify(!on);
}

}  // namespace

void SetupPopupSubscriber::Awake() {
  GameDataManager* data = GameDataManager::Instance();
  if (data != nullptr) {
    _userData = &data->IUserData_();
    _signinData = &data->ISigninData_();
  }
  if (platform::ui::Text* id = _userIDText.Get(); id != nullptr && _userData != nullptr)
    id->SetText(_userData->ID());

  if (const SoundManager* sound = SoundManager::Instance()) {
    ShowSwitch(_effectSoundToggles, sound->IsEffectSound());
    ShowSwitch(_bgmToggles, sound->IsBGM());
  }
  // With no user data the panel at position 0 is shown. A value beyond the list hides every panel.
  const auto platformShown = _userData != nullptr ? static_cast<std::size_t>(_userData->Platform()) : 0;
  for (std::size_t k = 0; k < _platformObjects.size(); ++k) {
    if (platform::GameObject* panel = _platformObjects[k].Get()) panel->SetActive(k == platformShown);
  }

  // If the asset does not load, the three addresses stay empty.
  if (auto urls = platform::BuiltInResources::Load<SetupURLDataAsset>("SetupURLDataAsset")) {
    _helpDeskURL = (*urls)->HelpDeskURL;
    _privacyPolicyURL = (*urls)->PrivacyPolicyURL;
    _termsOfUseURL = (*urls)->TermsOfUseURL;
  }

  if (platform::ui::Dropdown* dropdown = _languageDropdown.Get()) {
    // Korean (0) is not offered.
    dropdown->ClearOptions();
    dropdown->AddOptions({"English", "Vietnamese", "Thai"});
    const LocalizationManager* texts = LocalizationManager::Instance();
    // Dropdown rows start at 0 but the offered languages start at 1, so language 2 selects row 1.
    // With no localization manager, 1 selects the English row.
    const int32_t language = texts != nullptr ? static_cast<int32_t>(texts->Language()) : 1;
    // Set without notifying, so filling the dropdown does not count as the player choosing a
    // language.
    dropdown->SetValueWithoutNotify(language - 1);
  }
}

void SetupPopupSubscriber::Initialize(ILobbyManager* lobbyManager,
                                      ILobbyNetworkManager* lobbyNetworkManager) {
  _lobbyManager = lobbyManager;
  _lobbyNetworkManager = lobbyNetworkManager;
}

void SetupPopupSubscriber::OnEnable() {
  // Paired with the clearing in OnDisable, so the sign-in data notifies this pop-up only while it
  // is enabled.
  if (_signinData != nullptr) _signinData->SetObserver(this);
}

void SetupPopupSubscriber::OnDisable() {
  if (_signinData != nullptr) _signinData->ClearObserver();
}

void SetupPopupSubscriber::RefreshAbandonable() {
  if (_signinData == nullptr) return;
  // An abandonable sign-in leads to a question and leaves the ID text alone; otherwise the ID is
  // written again, as it may have changed since Awake.
  if (_signinData->Abandonable()) {
    if (_lobbyManager == nullptr) return;
    ILobbyNetworkManager* network = _lobbyNetworkManager;
    // The callback captures the network manager and not this pop-up, so it still works if the
    // pop-up is gone by the time of the answer. The manager itself must outlive the message box.
    _lobbyManager->OnMessageBox(kTakeOverRow, [network] {
      if (network != nullptr) network->OnLobbyRequestAbandon();
    });
    return;
  }
  if (platform::ui::Text* id = _userIDText.Get(); id != nullptr && _userData != nullptr)
    id->SetText(_userData->ID());
}

void SetupPopupSubscriber::OnEffectSound(bool enable) {
  // The new setting is applied before the click is requested, so the click is played under that
  // setting.
  if (SoundManager* sound = SoundManager::Instance()) sound->SetEffectSound(enable);
  PlayEffect(EffectEnum::Click);
}

void SetupPopupSubscriber::OnBGM(bool enable) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetBGM(enable);
  PlayEffect(EffectEnum::Click);
}

void SetupPopupSubscriber::OnClose() {
  PlayEffect(EffectEnum::PageChange);
  GetGameObject().SetActive(false);
}

void SetupPopupSubscriber::OnHelpDesk() {
  PlayEffect(EffectEnum::Click);
  PlatformServices::App().OpenURL(_helpDeskURL);
}

void SetupPopupSubscriber::OnPrivacyPolicy() {
  PlatformServices::App().OpenURL(_privacyPolicyURL);
}

void SetupPopupSubscriber::OnTermsOfUse() {
  PlatformServices::App().OpenURL(_termsOfUseURL);
}

// Takes the sign-in step as a member pointer, so the three login buttons share one question and
// one lifetime check.
void SetupPopupSubscriber::AskBeforeLinking(void (SetupPopupSubscriber::*signin)()) {
  if (_lobbyManager == nullptr) return;
  // The answer may arrive after the pop-up is destroyed; the weak handle then yields null and
  // nothing is signed in.
  platform::Weak<SetupPopupSubscriber> self(this);
  _lobbyManager->OnMessageBox(kLinkAccountRow, [self, signin] {
    if (SetupPopupSubscriber* popup = self.Get()) (popup->*signin)();
  });
}

void SetupPopupSubscriber::OnLoginGoogle() {
  AskBeforeLinking(&SetupPopupSubscriber::SigninGoogle);
}

void SetupPopupSubscriber::OnLoginFacebook() {
  AskBeforeLinking(&SetupPopupSubscriber::SigninFacebook);
}

void SetupPopupSubscriber::OnLoginVelko() {
  AskBeforeLinking(&SetupPopupSubscriber::SigninVelko);
}

void SetupPopupSubscriber::SigninGoogle() {
  if (_lobbyNetworkManager != nullptr) _lobbyNetworkManager->OnLobbySignin(PlatformType::Google);
}

void SetupPopupSubscriber::SigninFacebook() {
  if (_lobbyNetworkManager != nullptr) _lobbyNetworkManager->OnLobbySignin(PlatformType::Facebook);
}

void SetupPopupSubscriber::SigninVelko() {
  // Unlike the other two sign-ins, this one opens a login pop-up through the lobby manager and
  // sends no network request here.
  if (_lobbyManager != nullptr) _lobbyManager->OnLoginPopup();
}

void SetupPopupSubscriber::OnLanguageDropDown(int32_t value) {
  LocalizationManager* texts = LocalizationManager::Instance();
  // Choosing the current language again ends here, which avoids a needless disconnect and scene
  // load.
  if (texts == nullptr || static_cast<int32_t>(texts->Language()) == value + 1) return;
  // Set before the title loads, so its texts are looked up in the new language. Row 2 becomes
  // language 3, Thai.
  texts->SetLanguage(static_cast<eLanguage>(value + 1));
  if (platform::ui::Dropdown* dropdown = _languageDropdown.Get()) dropdown->Hide();
  if (NetworkManager* network = NetworkManager::Instance()) network->Disconnect();
  // The title connects and logs on again, and every text comes back in the new language.
  if (platform::Engine* engine = platform::Engine::TryCurrent())
    static_cast<void>(engine->LoadScene("Title"));
}

void SetupGuestController::Awake() {
  // Only the button's object is switched off; the rest of the guest panel is not touched.
  if (platform::GameObject* button = _velkoLogin.Get()) button->SetActive(false);
}
