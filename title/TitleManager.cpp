/*
 * Runs the title screen as a state machine: _titleStateList owns one object per state, and
 * _titleState points at the running one. Start() builds the list and enters
 * GameServerConnectState; Update() then drives the running state. The states are handed this
 * manager and _titleInfo, where the button handlers leave the player's answers without switching
 * state, except OnGoToLobby(). Showing a panel that asks for an answer clears the old one. The
 * popups and the error box are made on first need and then reused.
 */
#include "title/TitleManager.h"

#include <fmt/format.h>

#include "core/data/GameDataManager.h"
#include "core/tables/SettingsAssets.h"
#include "core/ui/ErrorBoxController.h"
#include "core/ui/UiEffectSound.h"
#include "core/util/AssetBundleLoader.h"
#include "core/util/LoadingInfo.h"
#include "online/signin/OnlineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"
#include "title/AppActions.h"
#include "title/BuiltInSetting.h"
#include "title/TitleControllers.h"
#include "title/TitleStateFactory.h"

namespace {

constexpr std::string_view kCommonUiBundle = "commonui";

void SetActive(const platform::Weak<platform::GameObject>& object, bool active) {
  if (platform::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

TitleManager::TitleManager() = default;
TitleManager::~TitleManager() = default;

void TitleManager::Start() {
  // Downloads and sign-in may take a while without a touch; the screen stays on for the whole game.
  KeepScreenOn();
  if (platform::ui::Text* text = _versionText.Get()) {
    auto version = LoadBuiltInSetting<VersionDataAsset>("VersionDataAsset");
    text->SetText(fmt::format("Ver {}", version ? version->Version : ""));
  }
  if (platform::GameObject* message = _titleMessageObject.Get())
    _titleMessageCtrl = message->GetComponent<TitleMessageController>();
  // ChangeState() uses the enum value as the index into this list, so kTitleStateNames must keep
  // the order of TitleStateEnum; a name out of place would start the wrong state.
  _titleStateList.clear();
  for (std::string_view name : kTitleStateNames) {
    std::unique_ptr<ATitleState> state = CreateTitleState(name);
    state->Initialize(this, &_titleInfo);
    _titleStateList.push_back(std::move(state));
  }
  // Comes last, because ChangeState() takes an empty list as a stop and would leave the machine
  // standing still.
  ChangeState(TitleStateEnum::GameServerConnectState);
}

void TitleManager::Update() {
  if (_titleState == nullptr) return;
  _titleState->Update();
  // Update() may have called ChangeState(), so the pointer is read again: it can be null by now,
  // or already be the next state, whose end is then checked in the same pass.
  if (_titleState != nullptr) _titleState->CheckEndState();
}

void TitleManager::OnDestroy() {
  // The list owns the states and _titleState only borrows one, so the pointer goes first; a later
  // Update() then returns at its null check.
  _titleState = nullptr;
  _currentState = TitleStateEnum::EndTitleState;
  _titleStateList.clear();
}

void TitleManager::ChangeState(TitleStateEnum state) {
  const auto index = static_cast<size_t>(state);
  // A value without an object in the list stops the machine just as EndTitleState does; a negative
  // one becomes a huge index in the cast and ends up here too.
  if (state == TitleStateEnum::EndTitleState || index >= _titleStateList.size()) {
    _titleState = nullptr;
    _currentState = TitleStateEnum::EndTitleState;
    return;
  }
  _titleState = _titleStateList[index].get();
  _currentState = state;
  // Runs after both fields are set, since StartState() may itself call ChangeState(); the inner
  // call's state then stands and nothing here overwrites it.
  _titleState->StartState();
}

void TitleManager::SetActiveLoginButtons(bool isEnable) {
  // Only showing the buttons forgets the earlier choice. Hiding them keeps it, so it can still be
  // read after the panel has closed.
  if (isEnable) _titleInfo.loginPlatform_ = eLoginPlatform::None;
  SetActive(_loginButtonGrid, isEnable);
}

void TitleManager::SetActiveTerms(bool isEnable) {
  if (isEnable) _titleInfo.isAgreeTerms_ = false;
  SetActive(_termsObject, isEnable);
}

void TitleManager::SetActiveNickName(bool isEnable) {
  if (isEnable) _titleInfo.isNickName_ = false;
  SetActive(_nickNameObject, isEnable);
}

void TitleManager::SetActiveAssetBundle(bool isEnable) {
  SetActive(_AssetBundleObject, isEnable);
}

void TitleManager::SetActiveTouchScreen(bool isEnable) {
  SetActive(_touchScreenObject, isEnable);
}

void TitleManager::SetMessage(int32_t index, bool enable) {
  if (!enable) {
    SetActive(_titleMessageObject, false);
  } else if (TitleMessageController* message = _titleMessageCtrl.Get()) {
    message->SetMessage(index);
  }
}

void TitleManager::ShowForm(platform::Weak<platform::GameObject>& form, std::string_view assetName) {
  if (platform::GameObject* made = form.Get()) {
    made->SetActive(true);
    return;
  }
  platform::GameObject* root = _loginRoot.Get();
  auto made = AssetBundleLoader::InstantiateAssetBundle(kCommonUiBundle, assetName,
                                                        root != nullptr ? &root->GetTransform() : nullptr);
  if (!made) {
    LogOnlineError(fmt::format("title: {}", made.Error()));
    return;
  }
  // Stored only on success: after a failed load the reference stays empty and the next call tries
  // again.
  form = *made;
  (*made)->SetActive(true);
}

void TitleManager::SetLoginPopup() {
  ShowForm(_loginPopup, "LocalLogin");
}

void TitleManager::SetRegisterPopup() {
  ShowForm(_loginRegisterPopup, "LocalRegister");
}

void TitleManager::SetMessageBox(int32_t index, Action action) {
  if (TitleMessageBoxController* box = _titleMessageBoxCtrl.Get())
    box->OnMessageBox(index, std::move(action));
}

// Reuses the box made earlier or makes it under _errorBoxRoot. Null means that loading failed; the
// callers then show nothing.
ErrorBoxController* TitleManager::ErrorBox() {
  if (ErrorBoxController* box = _errorBoxCtrl.Get()) return box;
  platform::GameObject* root = _errorBoxRoot.Get();
  auto made = AssetBundleLoader::InstantiateAssetBundle(kCommonUiBundle, "ErrorMsgBox",
                                                        root != nullptr ? &root->GetTransform() : nullptr);
  if (!made) {
    LogOnlineError(fmt::format("title: {}", made.Error()));
    return nullptr;
  }
  _errorBoxCtrl = (*made)->GetComponent<ErrorBoxController>();
  return _errorBoxCtrl.Get();
}

void TitleManager::SetErrorMessage(ErrorCode errorCode) {
  if (ErrorBoxController* box = ErrorBox()) box->OnErrorBox(errorCode);
}

void TitleManager::SetVelkoErrorMessage(int32_t error) {
  if (ErrorBoxController* box = ErrorBox()) box->OnVelkoErrorBox(error);
}

void TitleManager::ChooseLogin(eLoginPlatform platform) {
  UiEffectSound::Play(UiEffect::Click);
  _titleInfo.loginPlatform_ = platform;
}

void TitleManager::OnFacebookLogin() {
  ChooseLogin(eLoginPlatform::Facebook);
}
void TitleManager::OnGoogleLogin() {
  ChooseLogin(eLoginPlatform::Google);
}
void TitleManager::OnGuestLogin() {
  ChooseLogin(eLoginPlatform::Guest);
}
void TitleManager::OnVelkoLogin() {
  ChooseLogin(eLoginPlatform::Velko);
}

void TitleManager::OnAgreeTerms() {
  UiEffectSound::Play(UiEffect::Click);
  _titleInfo.isAgreeTerms_ = true;
}

void TitleManager::OnDisagreeTerms() {
  UiEffectSound::Play(UiEffect::Click);
  QuitApplication();
}

void TitleManager::OnNickName() {
  UiEffectSound::Play(UiEffect::Click);
  const platform::ui::InputField* field = _nickNameText.Get();
  _titleInfo.nickName_ = field != nullptr ? field->GetText() : std::string();
  _titleInfo.isNickName_ = true;
  if (GameDataManager* data = GameDataManager::Instance()) data->SetUserNickName(_titleInfo.nickName_);
}

// A second tap while the scene changes loads nothing more: the machine has already stopped.
void TitleManager::OnGoToLobby() {
  if (_currentState != TitleStateEnum::TouchScreenState) return;
  UiEffectSound::Play(UiEffect::PageChange);
  ChangeState(TitleStateEnum::EndTitleState);
  // The scene loaded below is "Loading"; the lobby is only named here as the next target, so it
  // has to be noted before that load starts.
  LoadingInfo::SetSceneName("gamescene", "Lobby");
  const platform::Status loaded =
      AssetBundleLoader::LoadAssetBundleScene("gamescene", "Loading", platform::LoadSceneMode::Single);
  if (!loaded) LogOnlineError(fmt::format("title: {}", loaded.Error()));
}
