/*
 * Each Draw walks the scenes for active cameras and mesh renderers, then renders every gathered
 * mesh once per usable camera. Cameras with a target texture go first, the screen cameras after
 * them. For each camera, Clear prepares the background and depth, and DrawCamera draws the meshes
 * node by node. Upload keeps GL copies of meshes between frames, and Collect drops those whose
 * mesh is gone. Init must succeed before the first Draw, and the GL context must be current
 * throughout, destruction included.
 */
#include "platform/window/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/RenderTexture.h"

namespace platform::window {
namespace {

constexpr const char* kVertexShader = R"(
uniform mat4 u_viewProjection;
uniform mat4 u_model;
layout(location = 0) in vec3 a_position;
out vec3 v_world;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  gl_Position = u_viewProjection * world;
}
)";

// Flat shading from the screen-space derivatives: meshes need no normals.
constexpr const char* kFragmentShader = R"(
uniform vec4 u_color;
uniform vec3 u_eye;
in vec3 v_world;
out vec4 fragColor;
void main() {
  vec3 normal = normalize(cross(dFdx(v_world), dFdy(v_world)));
  if (dot(normal, u_eye - v_world) < 0.0) normal = -normal;
  vec3 sun = normalize(vec3(0.4, 1.0, -0.6));
  float light = 0.4 + 0.6 * max(dot(normal, sun), 0.0);
  fragColor = vec4(u_color.rgb * light, u_color.a);
}
)";

// The sky: one triangle over the whole view; each pixel's colour follows how far above the horizon its
// view ray points, so the horizon stays level however the camera turns.
constexpr const char* kSkyVertexShader = R"(
uniform mat4 u_inverseViewProjection;
out vec3 v_ray;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = u_inverseViewProjection * vec4(corner, 1.0, 1.0);
  vec4 near = u_inverseViewProjection * vec4(corner, -1.0, 1.0);
  v_ray = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The colour depends only on the height of the normalised ray: 0 is the horizon colour and 1 the
// zenith. Below the horizon the ground colour takes over quickly and is complete at -0.125, since
// 0.125 * 8 = 1.
constexpr const char* kSkyFragmentShader = R"(
in vec3 v_ray;
out vec4 fragColor;
void main() {
  float up = normalize(v_ray).y;
  vec3 horizon = vec3(0.80, 0.88, 0.95);
  vec3 zenith = vec3(0.22, 0.46, 0.78);
  vec3 ground = vec3(0.50, 0.60, 0.48);
  vec3 sky = mix(horizon, zenith, pow(clamp(up, 0.0, 1.0), 0.6));
  fragColor = vec4(up < 0.0 ? mix(horizon, ground, clamp(-up * 8.0, 0.0, 1.0)) : sky, 1.0);
}
)";

}  // namespace

SceneRenderer::~SceneRenderer() {
  if (skyVertexArray_ != 0) glDeleteVertexArrays(1, &skyVertexArray_);
  for (auto& [key, mesh] : meshes_) Release(mesh);
}

// Uniform locations are fixed once a program is linked, so they are looked up here and not in each
// frame.
bool SceneRenderer::Init(std::string& error) {
  if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
  viewProjectionUniform_ = program_.Uniform("u_viewProjection");
  modelUniform_ = program_.Uniform("u_model");
  colorUniform_ = program_.Uniform("u_color");
  eyeUniform_ = program_.Uniform("u_eye");
  if (!skyProgram_.Build(kSkyVertexShader, kSkyFragmentShader, error)) return false;
  inverseViewProjectionUniform_ = skyProgram_.Uniform("u_inverseViewProjection");
  glGenVertexArrays(1, &skyVertexArray_);
  return true;
}

// Depth-first walk. An inactive object, or one waiting to be destroyed, ends the walk there, so
// its whole subtree is left out even if the children are active themselves. A disabled component
// only leaves itself out.
void SceneRenderer::GatherBelow(GameObject& object) {
  if (!object.ActiveSelf() || object.IsDestroyRequested()) return;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.GetComponentAt(i);
    if (component == nullptr || !component->IsActiveAndEnabled()) continue;
    if (auto* camera = dynamic_cast<Camera*>(component)) {
      cameras_.push_back(camera);
    } else if (auto* renderer = dynamic_cast<MeshRenderer*>(component)) {
      renderers_.push_back(renderer);
    }
  }
  const Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    GatherBelow(transform.GetChild(i)->GetGameObject());
}

// Rebuilds both lists from scratch. They hold raw pointers that do not keep components alive, so
// use them only within the Draw that gathered them. Gathering order is also drawing order, with
// the persistent scene's cameras last within each pass.
void SceneRenderer::Gather(Engine& engine) {
  cameras_.clear();
  renderers_.clear();
  const auto gatherScene = [this](const Scene& scene) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) GatherBelow(*scene.GetRoot(i));
  };
  for (std::size_t i = 0; i < engine.SceneCount(); ++i) {
    if (const Scene* scene = engine.GetSceneAt(i); scene != nullptr && scene->IsLoaded()) gatherScene(*scene);
  }
  gatherScene(engine.PersistentScene());
}

void SceneRenderer::Draw(Engine& engine, int screenWidth, int screenHeight) {
  Gather(engine);
  glEnable(GL_DEPTH_TEST);
  // The sky lies exactly at the far plane, the same depth the buffer is normally cleared to. A
  // strict less-than test would reject it.
  glDepthFunc(GL_LEQUAL);
  // With blending off, a mesh colour's alpha is written to the target but does not make the mesh
  // see-through.
  glDisable(GL_BLEND);
  // Texture cameras finish before the screen cameras, so whatever is drawn to the screen
  // afterwards can sample this frame's image.
  for (const bool toTexture : {true, false}) {
    for (const Camera* camera : cameras_) {
      if ((camera->TargetTexture() != nullptr) != toTexture) continue;
      if (toTexture) {
        const RenderTarget* target = textures_.Target(camera->TargetTexture());
        // Without a GL target there is nowhere to draw, so the camera is skipped for this frame.
        if (target == nullptr) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        glViewport(0, 0, target->width, target->height);
      } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenWidth, screenHeight);
      }
      Clear(*camera, toTexture);
      DrawCamera(*camera);
    }
  }
  // Restores the screen as target even when there was no screen camera, and turns the depth test
  // off again for what is drawn on top.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth, screenHeight);
  glDisable(GL_DEPTH_TEST);
}

// A screen camera with a solid colour leaves what the frame was cleared to, as it always has; a texture
// camera clears to its colour.
void SceneRenderer::Clear(const Camera& camera, bool toTexture) {
  switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox: {
      // Colour needs no clearing here, because the sky triangle covers every pixel of the
      // viewport.
      glClear(GL_DEPTH_BUFFER_BIT);
      skyProgram_.Use();
      // Takes clip-space corners back to world space. The shader subtracts the near point from the
      // far one, which leaves the direction of the view ray.
      const glm::mat4 inverse = glm::inverse(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
      glUniformMatrix4fv(inverseViewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(inverse));
      // The sky must not write depth. Writing has to be switched on again afterwards, as both the
      // meshes and the next depth clear obey this mask.
      glDepthMask(GL_FALSE);
      // This array has no attributes, but a core context needs one bound to draw. The shader makes
      // the corners from the vertex numbers 0, 1 and 2: (-1, -1), (3, -1) and (-1, 3), a triangle
      // that encloses the whole view.
      glBindVertexArray(skyVertexArray_);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      glDepthMask(GL_TRUE);
      ++drawCalls_;
      return;
    }
    case CameraClearFlags::SolidColor:
      if (toTexture) {
        const Color color = camera.BackgroundColor();
        glClearColor(color.r, color.g, color.b, color.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
      }
      glClear(GL_DEPTH_BUFFER_BIT);
      return;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      return;
  }
}

// Tries every gathered renderer for this camera, without culling. The program is selected again
// each time because Clear may have left the sky program in use.
void SceneRenderer::DrawCamera(const Camera& camera) {
  program_.Use();
  const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
  glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const glm::vec3 eye = camera.GetTransform().Position();
  glUniform3f(eyeUniform_, eye.x, eye.y, eye.z);
  for (MeshRenderer* renderer : renderers_) {
    // Null for a missing mesh or one without indices, so GetMesh() can be dereferenced further
    // down.
    const GpuMesh* mesh = Upload(renderer->GetMesh());
    if (mesh == nullptr) continue;
    const Transform& transform = renderer->GetTransform();
    // Applied from right to left: scale, rotate, then move. Without rotation, a vertex at x = 1
    // with scale 2 and position 5 ends up at 7.
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), transform.Position()) *
                            glm::mat4_cast(transform.Rotation()) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(transform.LossyScale()));
    glBindVertexArray(mesh->vertexArray);
    // Each node draws its own triangles where the renderer's pose places it, in its slot's colour.
    const std::vector<MeshNode>& nodes = renderer->GetMesh()->Nodes();
    const std::vector<glm::mat4>& placed = renderer->NodeMatrices();
    // Stops at the shorter list, so a node without a matrix is not drawn.
    for (std::size_t i = 0; i < nodes.size() && i < placed.size(); ++i) {
      const MeshNode& node = nodes[i];
      if (node.indexCount == 0) continue;
      const glm::mat4 nodeModel = model * placed[i];
      glUniformMatrix4fv(modelUniform_, 1, GL_FALSE, glm::value_ptr(nodeModel));
      const Color color = renderer->GetColor(node.materialSlot);
      glUniform4f(colorUniform_, color.r, color.g, color.b, color.a);
      // GL takes the offset into the bound index buffer as a pointer.
      const std::uintptr_t firstByte = static_cast<std::uintptr_t>(node.firstIndex) * sizeof(std::uint32_t);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(node.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(firstByte));  // NOLINT(performance-no-int-to-ptr)
      ++drawCalls_;
    }
  }
  glBindVertexArray(0);
}

// Returns the GL copy of a mesh, making or remaking it when needed. The pointer refers to the
// cache entry, so use it before a later Upload or Collect can erase that entry.
const SceneRenderer::GpuMesh* SceneRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->Indices().empty()) return nullptr;
  auto found = meshes_.find(mesh.get());
  if (found != meshes_.end()) {
    GpuMesh& cached = found->second;
    // The key is only an address, which a new mesh may reuse after the old one is freed; comparing
    // the owner catches that. Different vertex storage or counts also force a new upload. Contents
    // are not compared.
    if (cached.owner.lock() == mesh && cached.vertexData == mesh->Vertices().data() &&
        cached.vertexCount == mesh->Vertices().size() && cached.indexCount == mesh->Indices().size()) {
      return &cached;
    }
    // The GL objects are deleted first, while the entry still holds their names.
    Release(cached);
    meshes_.erase(found);
  }
  GpuMesh made;
  made.owner = mesh;
  made.vertexData = mesh->Vertices().data();
  made.vertexCount = mesh->Vertices().size();
  made.indexCount = mesh->Indices().size();
  glGenVertexArrays(1, &made.vertexArray);
  glBindVertexArray(made.vertexArray);
  glGenBuffers(1, &made.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, made.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(made.vertexCount * sizeof(glm::vec3)),
               mesh->Vertices().data(), GL_STATIC_DRAW);
  glGenBuffers(1, &made.indexBuffer);
  // Bound while the vertex array is, so the array remembers it and DrawCamera needs to bind only
  // the array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(made.indexCount * sizeof(std::uint32_t)),
               mesh->Indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(glm::vec3)), nullptr);
  glBindVertexArray(0);
  return &meshes_.emplace(mesh.get(), made).first->second;
}

// The cache holds meshes weakly and so does not keep them alive. This frees the GL objects of
// meshes that no longer exist; until it runs, their buffers stay allocated.
void SceneRenderer::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Deletes the GL objects and resets the record, so that the deleted names are not used again
// through it. Removing the entry from the map is up to the caller.
void SceneRenderer::Release(GpuMesh& mesh) {
  if (mesh.indexBuffer != 0) glDeleteBuffers(1, &mesh.indexBuffer);
  if (mesh.vertexBuffer != 0) glDeleteBuffers(1, &mesh.vertexBuffer);
  if (mesh.vertexArray != 0) glDeleteVertexArrays(1, &mesh.vertexArray);
  mesh = GpuMesh{};
}

}  // namespace platform::window
