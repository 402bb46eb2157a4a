#pragma once

#include <memory>

#include "platform/services/AppServices.h"
#include "platform/services/AuthenticationService.h"
#include "platform/services/GoogleGamesService.h"
#include "platform/services/SocialLoginSdk.h"

// The phone services behind the sign-in roads and the web account. Made together on first use, bound
// to the running engine's main-thread queue, with the guest account and the device identifier kept in
// the persistent-data folder. Main thread only; an engine must exist on first use.
class PlatformServices {
 public:
  PlatformServices() = delete;

  static platform::AuthenticationService& Authentication();
  static platform::GoogleGamesService& GoogleGames();
  static platform::SocialLoginSdk& SocialLogin();
  static platform::AppServices& App();

  // Drops the services, so the next use makes them anew for the engine that runs then.
  static void Reset();
};
