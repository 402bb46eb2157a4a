#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/data/GameEnums.h"
#include "online/signin/PlatformInfomation.h"
#include "online/signin/SignInEvent.h"

// The state of the last platform sign-in.
enum class PlatformLoginType : int32_t { None = 0, OK = 1, Cancel = 2, Failed = 3 };

namespace platform {
struct AuthResult;
}

// Signs the player in through the phone's services (guest, Google games, Facebook login, each ending
// at the authentication service) and leaves the result for the pollers: LoginState and PlatformInfo,
// followed by the end-of-sign-in event. Every road starts at once and ends later on the main thread;
// only the newest road's answer counts. Main thread only.
class PlatformManager {
 public:
  PlatformManager() = delete;

  static PlatformLoginType LoginState() { return loginState_; }
  static PlatformInfomation& PlatformInfo() { return platformInfo_; }

  static void Initialize() { loginState_ = PlatformLoginType::None; }

  static void LoginGuest();
  static void LoginGoogle();
  static void LoginFacebook();

  // Makes `listener` the only listener of the end-of-sign-in event, then starts the Google or Facebook
  // road; any other platform starts nothing. With `owner`, the listener is skipped once the owner (a
  // component's alive token) is gone.
  static void SignIn(PlatformType platform, std::function<void()> listener);
  static void SignIn(PlatformType platform, std::function<void()> listener, std::weak_ptr<const void> owner);

 private:
  static uint64_t BeginRoad();
  static bool IsCurrent(uint64_t road) { return road == road_; }
  static void SignInWithCredential(uint64_t road, PlatformType platform, const std::string& token);
  static void FinishRoad(uint64_t road, PlatformType platform, const platform::AuthResult& result);
  static void EndRoad(uint64_t road, PlatformLoginType state);
  static void LogInToFacebook(uint64_t road);
  static void StartSignIn(PlatformType platform);

  static inline PlatformLoginType loginState_ = PlatformLoginType::None;
  static inline PlatformInfomation platformInfo_;
  static inline SignInEvent _event;
  static inline uint64_t road_ = 0;
};
