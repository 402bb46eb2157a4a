/*
 * Registers the "Title" scene, whose single object carries a component that prints at the start,
 * at regular frame counts and on quit.
 */
#include "app/title_scene.hpp"

#include <fmt/format.h>

#include "platform/engine/reflection.hpp"

namespace gallop_app {
namespace {

class TitleBootstrap : public platform::Component {
 public:
  std::int64_t frames = 0;

 protected:
  void Start() override { fmt::print("Title scene started\n"); }
  void Update() override {
    ++frames;
    // The count is raised first, so the first report comes at frame 600, ten seconds in at 60
    // frames per second.
    if (frames % 600 == 0) {
      fmt::print("title: frame {} ({:.1f} s of game time)\n", frames, platform::Clock().CurrentTime());
    }
  }
  void OnApplicationQuit() override { fmt::print("title: {} frames shown\n", frames); }
};

}  // namespace

void RegisterBuiltInScenes(platform::Engine& engine) {
  platform::Types().Register<TitleBootstrap>("TitleBootstrap");
  engine.RegisterScene("Title", [](platform::Scene& scene) {
    scene.CreateGameObject("TitleManager")->AddComponent<TitleBootstrap>();
  });
}

}  // namespace gallop_app
