#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/window/GlProgram.h"
#include "platform/window/TextureCache.h"

namespace platform {
class Camera;
class Engine;
class GameObject;
class Mesh;
class MeshRenderer;
}  // namespace platform

namespace platform::window {

// What an empty part of a camera's view shows.
inline constexpr Color kSceneBackground{0.18f, 0.22f, 0.28f, 1.0f};

// Draws the 3D scene for every live camera: first those with a target render texture (so raw images
// can show them in the same frame), then those drawing onto the screen. Meshes are lit by one fixed
// sun with flat shading; each node of a mesh is drawn where its renderer's pose puts it, in the colour of
// its material slot.
class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string& error);
  // Leaves the default framebuffer bound with the screen's viewport.
  void Draw(Engine& engine, int screenWidth, int screenHeight);

  int DrawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }
  // Releases the buffers of meshes that no longer exist.
  void Collect();

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    const void* vertexData = nullptr;
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
  };

  void Gather(Engine& engine);
  void GatherBelow(GameObject& object);
  void Clear(const Camera& camera, bool toTexture);
  void DrawCamera(const Camera& camera);
  const GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  static void Release(GpuMesh& mesh);

  TextureCache& textures_;
  GlProgram program_;
  GLint viewProjectionUniform_ = -1;
  GLint modelUniform_ = -1;
  GLint colorUniform_ = -1;
  GLint eyeUniform_ = -1;
  GlProgram skyProgram_;
  GLint inverseViewProjectionUniform_ = -1;
  GLuint skyVertexArray_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  int drawCalls_ = 0;
};

}  // namespace platform::window
