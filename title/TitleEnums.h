#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The title's states; each name is also the name of its state class. EndTitleState has no object: it
// stops the machine until a box button changes the state.
enum class TitleStateEnum : int32_t {
  StartTitleState = 0,
  DownloadAssetBundleState = 1,
  ChooseLoginState = 2,
  GoogleLoginState = 3,
  FacebookLoginState = 4,
  GuestLoginState = 5,
  CheckVersionState = 6,
  GameServerTimeState = 7,
  GameServerConnectState = 8,
  GameServerLoginState = 9,
  TermsAgreeState = 10,
  GameServerTermsAgreeState = 11,
  NickNameState = 12,
  GameServerNickNameState = 13,
  GameServerStadiumState = 14,
  GameServerPayoutState = 15,
  GameServerMailState = 16,
  GameServerFriendState = 17,
  GameServerFriendRequestState = 18,
  TouchScreenState = 19,
  PurchaserState = 20,
  LoginPopupState = 21,
  RegisterPopupState = 22,
  VelkoLoginState = 23,
  VelkoGuestLoginState = 24,
  VelkoFacebookLoginState = 25,
  VelkoRegisterState = 26,
  EndTitleState = 27,
};

inline constexpr int32_t kTitleStateCount = 27;  // the states with an object: 0 to 26

// The enumeration's names in value order, the keys of the state factory.
inline constexpr std::array<std::string_view, kTitleStateCount> kTitleStateNames = {
    "StartTitleState",
    "DownloadAssetBundleState",
    "ChooseLoginState",
    "GoogleLoginState",
    "FacebookLoginState",
    "GuestLoginState",
    "CheckVersionState",
    "GameServerTimeState",
    "GameServerConnectState",
    "GameServerLoginState",
    "TermsAgreeState",
    "GameServerTermsAgreeState",
    "NickNameState",
    "GameServerNickNameState",
    "GameServerStadiumState",
    "GameServerPayoutState",
    "GameServerMailState",
    "GameServerFriendState",
    "GameServerFriendRequestState",
    "TouchScreenState",
    "PurchaserState",
    "LoginPopupState",
    "RegisterPopupState",
    "VelkoLoginState",
    "VelkoGuestLoginState",
    "VelkoFacebookLoginState",
    "VelkoRegisterState",
};

// The sign-in button that the player chose.
enum class eLoginPlatform : int32_t { None = 0, Facebook = 1, Google = 2, Guest = 3, Velko = 4 };

// Rows of the title text table that the title shows.
namespace TitleRow {
inline constexpr int32_t kDownloadFailed =
    1;  // the server was not reached: a download or a web-account request
inline constexpr int32_t kConnectFailed = 2;
inline constexpr int32_t kConnecting = 3;
inline constexpr int32_t kCheckingVersion = 4;
inline constexpr int32_t kServerData = 5;
inline constexpr int32_t kBundles = 6;
inline constexpr int32_t kSigningIn = 7;
inline constexpr int32_t kSignInFailed = 8;
inline constexpr int32_t kRequestFailed = 9;  // a logon or data request failed: retry or quit
}  // namespace TitleRow
