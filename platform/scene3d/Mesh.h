#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"
#include "platform/engine/NodeModel.h"
#include "platform/engine/Status.h"

namespace platform {

// Geometry drawn by a MeshRenderer. Headless code only needs its name; the vertex data is there for a
// drawing backend and may be empty. A model also has a node hierarchy, each node drawing its own run of
// the indices in its own space, and node animations (clips) that an Animator plays on its renderers.
// Plain geometry is one root node drawing everything with slot 0.
class Mesh final : public Asset {
 public:
  explicit Mesh(std::string name) : Asset(std::move(name)) {}

  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  // Triangles: three indices each.
  const std::vector<std::uint32_t>& Indices() const { return indices_; }

  // Fails, keeping the old geometry, when the index count is not a multiple of three or an index
  // points past the vertices.
  Status SetGeometry(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
  // Geometry with its hierarchy and clips; fails, keeping the old model, when a node's parent does not
  // come before it, its indices run past the index list, or a clip names a node that is not there or
  // has keys out of order.
  Status SetModel(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices,
                  std::vector<MeshNode> nodes, std::vector<NodeClip> clips);

  // Never empty.
  const std::vector<MeshNode>& Nodes() const { return nodes_; }
  const std::vector<NodeClip>& Clips() const { return clips_; }
  // Null when there is no clip of that name.
  const NodeClip* FindClip(std::string_view name) const;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<MeshNode> nodes_ = std::vector<MeshNode>(1);
  std::vector<NodeClip> clips_;
};

// The rotation of a track at clip time t (held before the first and after the last key).
glm::quat SampleRotation(const NodeRotationTrack& track, float t);

}  // namespace platform
