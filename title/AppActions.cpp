/*
 * Passes the title's requests straight on to the platform's application service and keeps no
 * state.
 */
#include "title/AppActions.h"

#include "online/signin/PlatformServices.h"

void KeepScreenOn() {
  PlatformServices::App().SetSleepTimeout(platform::AppServices::kNeverSleep);
}

void OpenURL(const std::string& url) {
  PlatformServices::App().OpenURL(url);
}

void QuitApplication() {
  PlatformServices::App().Quit();
}
