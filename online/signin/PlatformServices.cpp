/*
 * Holds one set of phone services, built on the first access and kept until Reset, after which the
 * next access builds another. Accessors hand out references into that set, so none may be kept
 * across a Reset.
 */
#include "online/signin/PlatformServices.h"

#include "platform/engine/Engine.h"
#include "platform/storage/AppFolders.h"

namespace {

struct Services {
  explicit Services(const platform::PostToMain& post)
      : authentication(post, platform::PersistentDataFolder()), googleGames(post), socialLogin(post) {}

  platform::AuthenticationService authentication;
  platform::GoogleGamesService googleGames;
  platform::SocialLoginSdk socialLogin;
  platform::AppServices app;
};

std::unique_ptr<Services>& Held() {
  static std::unique_ptr<Services> services;
  return services;
}

Services& Current() {
  std::unique_ptr<Services>& services = Held();
  if (!services) {
    // The posting function shares ownership of the queue, so a service that posts late still
    // reaches a live object even if the engine has let go of it.
    std::shared_ptr<platform::MainThreadQueue> queue = platform::Engine::Current().MainThreadQueueHandle();
    services =
        std::make_unique<Services>([queue](std::function<void()> job) { queue->Post(std::move(job)); });
  }
  return *services;
}

}  // namespace

platform::AuthenticationService& PlatformServices::Authentication() {
  return Current().authentication;
}
platform::GoogleGamesService& PlatformServices::GoogleGames() {
  return Current().googleGames;
}
platform::SocialLoginSdk& PlatformServices::SocialLogin() {
  return Current().socialLogin;
}
platform::AppServices& PlatformServices::App() {
  return Current().app;
}
void PlatformServices::Reset() {
  Held().reset();
}
