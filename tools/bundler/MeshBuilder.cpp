/*
 * Collects triangles as a vertex list and an index list and serialises them as a binary glTF. Box
 * builds on Quad, and Quad on Add and Triangle, so the two vectors are the whole state, and ToGlb
 * reads them without changing them. ToGlb first describes the buffer in JSON, then lays down the
 * bytes in exactly that layout: positions, then indices. A change to one side must be matched on
 * the other.
 */
#include "tools/bundler/MeshBuilder.h"

#include <algorithm>
#include <cstring>
#include <glm/common.hpp>
#include <limits>
#include <nlohmann/json.hpp>

namespace bundler {
namespace {

constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
constexpr std::uint32_t kBinChunk = 0x004E4942;
constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// Low byte first on any host, as GLB requires: 0x46546C67 goes out as 67 6C 54 46.
void PutU32(platform::Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutRaw(platform::Bytes& out, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

// Equal vertices are not merged, so the result is the position of the new one in the list.
std::uint32_t MeshBuilder::Add(const glm::vec3& vertex) {
  vertices_.push_back(vertex);
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices_.insert(indices_.end(), {a, b, c});
}

// Four fresh vertices per quad; the two triangles share the diagonal a-c and keep the winding of
// a, b, c, d.
void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
  const std::uint32_t ia = Add(a), ib = Add(b), ic = Add(c), id = Add(d);
  Triangle(ia, ib, ic);
  Triangle(ia, ic, id);
}

// Faces wind counter-clockwise seen from outside when the cross product of `along` and `across`
// points up; swapping the two turns the box inside out. A box adds 5 quads: 20 vertices and 30
// indices.
void MeshBuilder::Box(const glm::vec3& base, const glm::vec3& along, const glm::vec3& across, float length,
                      float width, float height) {
  const glm::vec3 u = along * (length * 0.5f), v = across * (width * 0.5f), up(0.0f, height, 0.0f);
  const glm::vec3 corners[4] = {base - u - v, base + u - v, base + u + v, base - u + v};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3& a = corners[i];
    const glm::vec3& b = corners[(i + 1) % 4];
    Quad(a, b, b + up, a + up);
  }
  Quad(corners[0] + up, corners[1] + up, corners[2] + up, corners[3] + up);
}

platform::Bytes MeshBuilder::ToGlb() const {
  glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const glm::vec3& v : vertices_) {
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  // Without vertices the limits would still hold their inverted start values, the minimum above
  // the maximum.
  if (vertices_.empty()) low = high = glm::vec3(0.0f);
  const std::size_t positionBytes = vertices_.size() * sizeof(float) * 3;
  const std::size_t indexBytes = indices_.size() * sizeof(std::uint32_t);

  // One quad gives 4 * 12 = 48 position bytes and 6 * 4 = 24 index bytes, so the index view starts
  // at 48. A position takes 12 bytes, which keeps that offset a multiple of 4, as 32-bit indices
  // need.
  nlohmann::json gltf = {
      {"asset", {{"version", "2.0"}, {"generator", "gallop-bundler"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"mesh", 0}}}},
      {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"mode", 4}}}}}}},
      {"buffers", {{{"byteLength", positionBytes + indexBytes}}}},
      {"bufferViews",
       {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", positionBytes}, {"target", kArrayBuffer}},
        {{"buffer", 0},
         {"byteOffset", positionBytes},
         {"byteLength", indexBytes},
         {"target", kElementArrayBuffer}}}},
      {"accessors",
       {{{"bufferView", 0},
         {"componentType", kFloat},
         {"count", vertices_.size()},
         {"type", "VEC3"},
         {"min", {low.x, low.y, low.z}},
         {"max", {high.x, high.y, high.z}}},
        {{"bufferView", 1},
         {"componentType", kUnsignedInt},
         {"count", indices_.size()},
         {"type", "SCALAR"}}}},
  };
  // GLB chunks must be a multiple of four bytes long. JSON is padded with spaces, which parsers
  // skip, and the chunk length written below includes them.
  std::string json = gltf.dump();
  while (json.size() % 4 != 0) json += ' ';
  platform::Bytes binary;
  binary.reserve(positionBytes + indexBytes);
  for (const glm::vec3& v : vertices_) {
    const float xyz[3] = {v.x, v.y, v.z};
    PutRaw(binary, xyz, sizeof xyz);  // little-endian hosts only, as everywhere in the game
  }
  PutRaw(binary, indices_.data(), indexBytes);
  while (binary.size() % 4 != 0) binary.push_back(0);

  platform::Bytes out;
  PutU32(out, kGlbMagic);
  PutU32(out, 2);
  // 12 bytes of file header, then 8 bytes of length and tag in front of both chunks.
  PutU32(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + binary.size()));
  PutU32(out, static_cast<std::uint32_t>(json.size()));
  PutU32(out, kJsonChunk);
  PutRaw(out, json.data(), json.size());
  PutU32(out, static_cast<std::uint32_t>(binary.size()));
  PutU32(out, kBinChunk);
  PutRaw(out, binary.data(), binary.size());
  return out;
}

}  // namespace bundler
