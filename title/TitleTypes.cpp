/*
 * Pairs the title's component classes, their fields and their button handlers with the strings by
 * which scenes and templates refer to them. The compiler checks the member pointers but not the
 * strings, so renaming a string here cuts off content that still uses the old one. A guard at the
 * top makes a repeated call leave the component registrations alone.
 */
#include "title/TitleTypes.h"

#include "online/signin/VelkoSettings.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Ui.h"
#include "title/AssetBundleSubcriber.h"
#include "title/TitleControllers.h"
#include "title/TitleManager.h"
#include "title/WebAccountForms.h"

void RegisterTitleTypes(platform::TypeRegistry& registry) {
  // Stands before the guard because it fills a different registry, about which the check for
  // TitleManager says nothing. It therefore runs on every call.
  RegisterVelkoDataAsset();
  // TitleManager stands for the whole set: it is registered first, so finding it means that an
  // earlier call has already filled this registry.
  if (registry.Find<TitleManager>() != nullptr) return;

  // A free function can take pointers to public members only, so whatever the scene wires must
  // stay public in TitleManager. Its private links to controllers and popups are not wired here.
  registry.Register<TitleManager>("TitleManager")
      .Field("_loginButtonGrid", &TitleManager::_loginButtonGrid)
      .Field("_termsObject", &TitleManager::_termsObject)
      .Field("_nickNameObject", &TitleManager::_nickNameObject)
      .Field("_nickNameText", &TitleManager::_nickNameText)
      .Field("_AssetBundleObject", &TitleManager::_AssetBundleObject)
      .Field("_titleMessageObject", &TitleManager::_titleMessageObject)
      .Field("_touchScreenObject", &TitleManager::_touchScreenObject)
      .Field("_titleMessageBoxCtrl", &TitleManager::_titleMessageBoxCtrl)
      .Field("_errorBoxRoot", &TitleManager::_errorBoxRoot)
      .Field("_versionText", &TitleManager::_versionText)
      .Field("_loginRoot", &TitleManager::_loginRoot)
      .Method("OnFacebookLogin", &TitleManager::OnFacebookLogin)
      .Method("OnGoogleLogin", &TitleManager::OnGoogleLogin)
      .Method("OnGuestLogin", &TitleManager::OnGuestLogin)
      .Method("OnVelkoLogin", &TitleManager::OnVelkoLogin)
      .Method("OnAgreeTerms", &TitleManager::OnAgreeTerms)
      .Method("OnDisagreeTerms", &TitleManager::OnDisagreeTerms)
      .Method("OnNickName", &TitleManager::OnNickName)
      .Method("OnGoToLobby", &TitleManager::OnGoToLobby);

  registry.Register<TitleMessageController>("TitleMessageController")
      .Field("_messageText", &TitleMessageController::_messageText);
  registry.Register<TitleMessageBoxController>("TitleMessageBoxController")
      .Field("_contentsText", &TitleMessageBoxController::_contentsText)
      .Field("_retryButton", &TitleMessageBoxController::_retryButton)
      .Field("_quitButton", &TitleMessageBoxController::_quitButton);
  registry.Register<NickNameController>("NickNameController")
      .Field("_nickNameInputField", &NickNameController::_nickNameInputField);
  // Has handlers but no wired fields.
  registry.Register<PolicyAcceptanceController>("PolicyAcceptanceController")
      .Method("OnPrivacyPolicy", &PolicyAcceptanceController::OnPrivacyPolicy)
      .Method("OnTermsOfUse", &PolicyAcceptanceController::OnTermsOfUse);
  registry.Register<TitleLoginSelectController>("TitleLoginSelectController")
      .Field("_velkoLogin", &TitleLoginSelectController::_velkoLogin);

  // The registered name is spelled like the class, "AssetBundleSubcriber", and content has to use
  // that spelling.
  registry.Register<AssetBundleSubcriber>("AssetBundleSubcriber")
      .Field("_wholeSlider", &AssetBundleSubcriber::_wholeSlider)
      .Field("_wholeRateText", &AssetBundleSubcriber::_wholeRateText)
      .Field("_wholeCountText", &AssetBundleSubcriber::_wholeCountText)
      .Field("_currentCountText", &AssetBundleSubcriber::_currentCountText)
      .Field("_fileNameText", &AssetBundleSubcriber::_fileNameText)
      .Field("_currentSlider", &AssetBundleSubcriber::_currentSlider)
      .Field("_currentRateText", &AssetBundleSubcriber::_currentRateText);

  // _idText is an InputField despite its name, so content must link it to an input field. The
  // lobby managers are not wired: they come through Initialize.
  registry.Register<LoginController>("LoginController")
      .Field("_idText", &LoginController::_idText)
      .Field("_passwordField", &LoginController::_passwordField)
      .Method("OnLogin", &LoginController::OnLogin)
      .Method("OnCancel", &LoginController::OnCancel)
      .Method("OnRegister", &LoginController::OnRegister);
  // OnRegister here submits the form, whereas the handler of the same name in LoginController
  // leads to this form.
  registry.Register<RegisterController>("RegisterController")
      .Field("_idText", &RegisterController::_idText)
      .Field("_passwordField", &RegisterController::_passwordField)
      .Field("_confirmField", &RegisterController::_confirmField)
      .Method("OnRegister", &RegisterController::OnRegister)
      .Method("OnCancel", &RegisterController::OnCancel);
}
