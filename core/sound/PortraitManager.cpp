/*
 * Keeps one current portrait manager and looks pictures up in it: Instance has it made on demand,
 * Awake publishes it and OnDestroy withdraws it.
 */
#include "core/sound/PortraitManager.h"

#include <utility>

#include "core/util/DontDestorySingleton.h"
#include "platform/ui/Texture.h"

PortraitManager* PortraitManager::Instance() {
  if (_instance == nullptr && !SingletonLifetime::IsApplicationQuitting()) {
    InstantiateManager<PortraitManager>(templateFactory_, kTemplateName, [] { return _instance != nullptr; });
  }
  return _instance;
}

void PortraitManager::SetTemplateFactory(TemplateFactory factory) {
  templateFactory_ = std::move(factory);
}

std::shared_ptr<platform::ui::Texture> PortraitManager::GetPortrait(int32_t index) const {
  // Zero must be refused before the subtraction below, which would wrap round to a huge position.
  if (index < 1 || static_cast<std::size_t>(index) > _textures.size()) return nullptr;
  return _textures[static_cast<std::size_t>(index) - 1];
}

void PortraitManager::Awake() {
  _instance = this;
}

void PortraitManager::OnDestroy() {
  // A manager destroyed after another has taken its place must leave the newer pointer alone.
  if (_instance == this) _instance = nullptr;
}
