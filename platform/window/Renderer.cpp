/*
 * Runs one frame from clear to statistics: the scene is drawn first, then the UI is blended over
 * it in the default framebuffer. Init must succeed before DrawFrame, because it creates the GL
 * objects both passes use.
 */
#include "platform/window/Renderer.h"

#include "platform/engine/Engine.h"

namespace platform::window {

Renderer::Renderer() : text_(atlas_), ui_(batch_, textures_, atlas_, text_), scene_(textures_) {}

Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error) {
  atlas_.Init();
  if (!batch_.Init(error) || !scene_.Init(error) || !text_.Init(error)) return false;
  // Pending quads still sample atlas regions that will be reused after a clear, so they have to be
  // drawn before it.
  text_.SetBeforeAtlasClear([this] { batch_.Flush(); });
  return true;
}

void Renderer::DrawFrame(Engine& engine, int width, int height) {
  batch_.ResetStats();
  scene_.ResetStats();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glClearColor(kSceneBackground.r, kSceneBackground.g, kSceneBackground.b, kSceneBackground.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  scene_.Draw(engine, width, height);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1.0 gives 0.5 + 1.0
  // * 0.5 = 1.0, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ui_.Draw(width, height);

  stats_.uiDrawCalls = batch_.DrawCalls();
  stats_.uiQuads = batch_.Quads();
  stats_.meshDrawCalls = scene_.DrawCalls();
  stats_.drawCalls = stats_.uiDrawCalls + stats_.meshDrawCalls;
  // Counts before testing, so the first collection comes at the end of frame 120.
  if (++frames_ % kCollectEveryFrames == 0) {
    textures_.Collect();
    scene_.Collect();
  }
}

}  // namespace platform::window
