#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Weak.h"

class ErrorBoxController;
namespace platform {
class GameObject;
}
namespace platform::ui {
class RawImage;
class Texture;
}  // namespace platform::ui

// The component of the scene "Loading": shows one of its pictures at random, closes the bundles of the
// scene that was left, waits a moment of game time and loads the scene that LoadingInfo names at the
// end of the wait (a target written during the wait is the one loaded). A target that does not load
// shows the error box; once the player closes it, the bundle's local copy is discarded and the built-in
// scene "Title" comes back, which downloads the bundle again.
class LoadingManager : public platform::Component {
 public:
  static constexpr float kWaitSeconds = 0.5f;

  // Wired in the scene.
  platform::Weak<platform::ui::RawImage> _loadingImage;
  platform::Weak<platform::GameObject> _errorBoxRoot;  // where the error box goes; optional
  std::vector<std::shared_ptr<platform::ui::Texture>> _loadingTextures;

 protected:
  void Start() override;

 private:
  void ShowRandomPicture();
  platform::Routine LoadTargetScene();
  platform::Routine ReturnToTitle();

  platform::Weak<ErrorBoxController> _errorBox;
};
