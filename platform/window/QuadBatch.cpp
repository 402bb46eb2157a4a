/*
 * Quads gathered by Add wait in a CPU-side vertex list until the texture changes, the list is full
 * or Flush is called, and then go to GL as one indexed draw. Init must succeed first. After that
 * each target takes a Begin, the Add calls and a closing Flush, since the last run is not drawn by
 * itself. Begin drops whatever is still pending, so flush before switching target. Framebuffer,
 * viewport and blending are left to the caller.
 */
#include "platform/window/QuadBatch.h"

#include <cmath>
#include <cstddef>

namespace platform::window {
namespace {

// Maps pixels to clip space: with a viewport 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives
// 1. The pixel position is also passed on unchanged for the clip test.
constexpr const char* kVertexShader = R"(
uniform vec2 u_viewport;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_clip;
out vec2 v_position;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_clip;
void main() {
  v_position = a_position;
  v_uv = a_uv;
  v_color = a_color;
  v_clip = a_clip;
  gl_Position = vec4(a_position / u_viewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
uniform sampler2D u_texture;
in vec2 v_position;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_clip;
out vec4 fragColor;
void main() {
  if (v_position.x < v_clip.x || v_position.y < v_clip.y || v_position.x > v_clip.z || v_position.y > v_clip.w)
    discard;
  fragColor = texture(u_texture, v_uv) * v_color;
}
)";

std::uint8_t ToByte(float channel) {
  const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
  return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

template <typename Member>
const void* Offset(Member offset) {
  // GL takes an offset into the bound buffer as a pointer.
  return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

QuadBatch::~QuadBatch() {
  if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
  if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
  if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

bool QuadBatch::Init(std::string& error) {
  if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
  viewportUniform_ = program_.Uniform("u_viewport");
  program_.Use();
  glUniform1i(program_.Uniform("u_texture"), 0);

  vertices_.reserve(kMaxQuads * 4);
  std::vector<std::uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  // The index pattern is the same for every batch, so it is uploaded once. Quad 1 starts at vertex
  // 4 and gives 4, 5, 6 and 4, 6, 7. The highest index is 8191 * 4 + 3 = 32767, which fits 16
  // bits; check this when raising kMaxQuads.
  for (std::size_t quad = 0; quad < kMaxQuads; ++quad) {
    const auto base = static_cast<std::uint16_t>(quad * 4);
    for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(base + corner));
  }

  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr,
               GL_STREAM_DRAW);
  glGenBuffers(1, &indexBuffer_);
  // The vertex array records this binding, so Flush gets the indices back just by binding the
  // array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, clipMinX)));
  glBindVertexArray(0);
  return true;
}

void QuadBatch::Begin(int targetWidth, int targetHeight) {
  vertices_.clear();
  texture_ = 0;
  program_.Use();
  glUniform2f(viewportUniform_, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
}

void QuadBatch::Add(GLuint texture, const std::array<glm::vec2, 4>& corners,
                    const std::array<glm::vec2, 4>& uvs, const Color& color, const ClipRect& clip) {
  // Flush has to run before texture_ changes, because it binds texture_ for the quads already
  // waiting.
  if (texture != texture_ || vertices_.size() + 4 > kMaxQuads * 4) {
    Flush();
    texture_ = texture;
  }
  const std::uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
  for (std::size_t i = 0; i < 4; ++i) {
    vertices_.push_back(Vertex{corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, r, g, b, a, clip.minX,
                               clip.minY, clip.maxX, clip.maxY});
  }
  ++quads_;
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  program_.Use();
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Four vertices make six indices: 3 pending quads are 12 vertices and draw 18 indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  ++drawCalls_;
  vertices_.clear();
}

}  // namespace platform::window
