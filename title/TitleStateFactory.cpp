/*
 * Turns the name of a state class into a new object of that class. CreateTitleState looks the name
 * up in a fixed table, where each entry pairs a name with a function that builds one type. The
 * names are typed by hand beside the types, so the compiler does not notice when the two differ.
 */
#include "title/TitleStateFactory.h"

#include <functional>
#include <map>

#include "title/DownloadAssetBundleState.h"
#include "title/SignInStates.h"
#include "title/TitleServerStates.h"
#include "title/VelkoStates.h"

namespace {

using Maker = std::function<std::unique_ptr<ATitleState>()>;

// T needs a default constructor and must derive from ATitleState. The name is kept as a view, so
// it must outlive the table; the string literals below do.
template <typename T>
std::pair<const std::string_view, Maker> Entry(std::string_view name) {
  return {name, [] { return std::make_unique<T>(); }};
}

const std::map<std::string_view, Maker>& Makers() {
  // Built once, on the first lookup, so it does not depend on the order in which other static
  // objects are set up. A name listed twice would keep just one of its makers.
  static const std::map<std::string_view, Maker> makers = {
      Entry<StartTitleState>("StartTitleState"),
      Entry<DownloadAssetBundleState>("DownloadAssetBundleState"),
      Entry<ChooseLoginState>("ChooseLoginState"),
      Entry<GoogleLoginState>("GoogleLoginState"),
      Entry<FacebookLoginState>("FacebookLoginState"),
      Entry<GuestLoginState>("GuestLoginState"),
      Entry<CheckVersionState>("CheckVersionState"),
      Entry<GameServerTimeState>("GameServerTimeState"),
      Entry<GameServerConnectState>("GameServerConnectState"),
      Entry<GameServerLoginState>("GameServerLoginState"),
      Entry<TermsAgreeState>("TermsAgreeState"),
      Entry<GameServerTermsAgreeState>("GameServerTermsAgreeState"),
      Entry<NickNameState>("NickNameState"),
      Entry<GameServerNickNameState>("GameServerNickNameState"),
      Entry<GameServerStadiumState>("GameServerStadiumState"),
      Entry<GameServerPayoutState>("GameServerPayoutState"),
      Entry<GameServerMailState>("GameServerMailState"),
      Entry<GameServerFriendState>("GameServerFriendState"),
      Entry<GameServerFriendRequestState>("GameServerFriendRequestState"),
      Entry<TouchScreenState>("TouchScreenState"),
      Entry<PurchaserState>("PurchaserState"),
      Entry<LoginPopupState>("LoginPopupState"),
      Entry<RegisterPopupState>("RegisterPopupState"),
      Entry<VelkoLoginState>("VelkoLoginState"),
      Entry<VelkoGuestLoginState>("VelkoGuestLoginState"),
      Entry<VelkoFacebookLoginState>("VelkoFacebookLoginState"),
      Entry<VelkoRegisterState>("VelkoRegisterState"),
  };
  return makers;
}

}  // namespace

std::unique_ptr<ATitleState> CreateTitleState(std::string_view className) {
  const auto found = Makers().find(className);
  // The match is exact, including case: "StartTitleState" gives a fresh object on each call, owned
  // by the caller, and "startTitleState" gives null.
  return found == Makers().end() ? nullptr : found->second();
}
