#pragma once

#include <string>

#include "platform/window/FrameStats.h"
#include "platform/window/QuadBatch.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/TextAtlas.h"
#include "platform/window/TextRenderer.h"
#include "platform/window/TextureCache.h"
#include "platform/window/UiRenderer.h"

namespace platform {
class Engine;
}

namespace platform::window {

// Draws one frame into the current GL context: the 3D scene of each camera, then the canvases over it.
// Needs a current OpenGL 3.3 core (or ES 3.0) context for its whole life.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False (error set) when the shaders do not build or no font is found.
  bool Init(std::string& error);
  // Draws at the drawable's size in pixels (which is also ui::Screen's size).
  void DrawFrame(Engine& engine, int width, int height);

  const FrameStats& LastFrame() const { return stats_; }
  TextRenderer& Text() { return text_; }
  TextureCache& Textures() { return textures_; }

 private:
  static constexpr std::int64_t kCollectEveryFrames = 120;

  TextAtlas atlas_;
  TextureCache textures_;
  TextRenderer text_;
  QuadBatch batch_;
  UiRenderer ui_;
  SceneRenderer scene_;
  FrameStats stats_;
  std::int64_t frames_ = 0;
};

}  // namespace platform::window
