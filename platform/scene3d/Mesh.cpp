/*
 * Checks and stores a model's vertices, triangles, nodes and rotation clips, and samples a
 * rotation track at a given time. SetGeometry wraps plain triangles in one node and goes through
 * SetModel, so both obey the same checks. Nothing is stored until every check has passed, and
 * SampleRotation relies on the key order and counts enforced there.
 */
#include "platform/scene3d/Mesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace platform {
namespace {

bool Finite(const glm::quat& q) {
  return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Status CheckNodes(const std::vector<MeshNode>& nodes, std::size_t indexCount) {
  if (nodes.empty()) return Status::Error("a model needs a node");
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const MeshNode& node = nodes[i];
    const std::string which = "node " + std::to_string(i) + " '" + node.name + "'";
    // Node 2 may name -1, 0 or 1 as its parent. Requiring an earlier index rules out cycles and
    // self-parenting.
    if (node.parent >= static_cast<std::int32_t>(i) || node.parent < -1)
      return Status::Error(which + ": its parent does not come before it");
    // The start is tested first so that the subtraction cannot wrap below zero. With 12 indices, a
    // node starting at 6 with 9 of them is refused, as only 6 remain.
    if (node.firstIndex % 3 != 0 || node.indexCount % 3 != 0 || node.firstIndex > indexCount ||
        node.indexCount > indexCount - node.firstIndex) {
      return Status::Error(which + ": its triangles run past the indices");
    }
    if (!Finite(node.translation) || !Finite(node.rotation) || !Finite(node.scale))
      return Status::Error(which + ": its placement is not finite");
  }
  return Status::Ok();
}

Status CheckClips(const std::vector<NodeClip>& clips, std::size_t nodeCount) {
  for (const NodeClip& clip : clips) {
    const std::string which = "clip '" + clip.name + "'";
    if (!std::isfinite(clip.duration) || clip.duration < 0.0f) return Status::Error(which + ": bad duration");
    for (const NodeRotationTrack& track : clip.tracks) {
      if (track.node >= nodeCount) return Status::Error(which + ": a track names no node");
      // SampleRotation uses a position found in the times to index the rotations, so the two must
      // match in length.
      if (track.times.empty() || track.times.size() != track.rotations.size())
        return Status::Error(which + ": a track's keys and times differ in number");
      for (std::size_t k = 0; k < track.times.size(); ++k) {
        // Equal times are refused as well, which keeps the divisor in SampleRotation above zero.
        if (!std::isfinite(track.times[k]) || !Finite(track.rotations[k]) ||
            (k > 0 && !(track.times[k] > track.times[k - 1]))) {
          return Status::Error(which + ": keys out of order or not finite");
        }
      }
    }
  }
  return Status::Ok();
}

}  // namespace

Status Mesh::SetGeometry(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
  MeshNode whole;
  // Must be read before the indices are moved into the call below.
  whole.indexCount = static_cast<std::uint32_t>(indices.size());
  return SetModel(std::move(vertices), std::move(indices), {whole}, {});
}

Status Mesh::SetModel(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices,
                      std::vector<MeshNode> nodes, std::vector<NodeClip> clips) {
  if (indices.size() % 3 != 0) {
    return Status::Error("mesh '" + Name() + "': " + std::to_string(indices.size()) +
                         " indices do not make whole triangles");
  }
  for (std::uint32_t index : indices) {
    if (index >= vertices.size()) {
      return Status::Error("mesh '" + Name() + "': index " + std::to_string(index) + " is past the " +
                           std::to_string(vertices.size()) + " vertices");
    }
  }
  // Checks run on the arguments, not the members, so a refused model leaves the mesh as it was.
  Status status = CheckNodes(nodes, indices.size());
  if (status) status = CheckClips(clips, nodes.size());
  if (!status) return Status::Error("mesh '" + Name() + "': " + status.Error());
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  nodes_ = std::move(nodes);
  clips_ = std::move(clips);
  return Status::Ok();
}

// The first of several clips with the same name wins. The pointer leads into clips_ and lasts only
// until the next successful SetModel.
const NodeClip* Mesh::FindClip(std::string_view name) const {
  for (const NodeClip& clip : clips_) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

glm::quat SampleRotation(const NodeRotationTrack& track, float t) {
  const std::vector<float>& times = track.times;
  if (times.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // Times outside the keys hold the end rotation, with no blend from the last key back to the
  // first. Past these two returns, t lies strictly between the ends, so both neighbours below
  // exist.
  if (t <= times.front()) return track.rotations.front();
  if (t >= times.back()) return track.rotations.back();
  // Finds the first key later than t. For times 0, 1, 3 and t = 2, next is 2, previous is 1 and
  // the fraction is 0.5; at exactly t = 1 the same pair gives 0.
  const std::size_t next =
      static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  const std::size_t previous = next - 1;
  if (track.step) return track.rotations[previous];
  const float fraction = (t - times[previous]) / (times[next] - times[previous]);
  // Normalizing takes out the rounding error, so the result stays a unit rotation.
  return glm::normalize(glm::slerp(track.rotations[previous], track.rotations[next], fraction));
}

}  // namespace platform
