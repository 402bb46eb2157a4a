#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/window/GlProgram.h"

namespace platform::window {

// A rectangle in screen pixels outside which quads are not drawn (RectMask2D).
struct ClipRect {
  float minX = -1e9f;
  float minY = -1e9f;
  float maxX = 1e9f;
  float maxY = 1e9f;
};

// Collects textured, coloured quads in screen pixels (origin lower left) and draws each run of quads
// that share a texture with one draw call. Clipping travels with the vertices, so masks do not break a
// run. Buffers are sized once; adding quads allocates nothing.
class QuadBatch {
 public:
  static constexpr std::size_t kMaxQuads = 8192;

  QuadBatch() = default;
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  bool Init(std::string& error);

  // Starts drawing into a target of that size (the screen or a render texture).
  void Begin(int targetWidth, int targetHeight);
  // Corners and texture coordinates: lower left, upper left, upper right, lower right.
  void Add(GLuint texture, const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
           const Color& color, const ClipRect& clip);
  // Draws what is pending.
  void Flush();

  // Since the last ResetStats.
  int DrawCalls() const { return drawCalls_; }
  int Quads() const { return quads_; }
  void ResetStats() { drawCalls_ = quads_ = 0; }

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
    float clipMinX, clipMinY, clipMaxX, clipMaxY;
  };

  GlProgram program_;
  GLint viewportUniform_ = -1;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  std::vector<Vertex> vertices_;
  GLuint texture_ = 0;
  int drawCalls_ = 0;
  int quads_ = 0;
};

}  // namespace platform::window
