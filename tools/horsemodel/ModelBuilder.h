#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace horse_model {

// A low-poly model under construction: nodes with their rest placement and their own triangles (in
// the node's space, one material slot each), and clips of rotation keys per node name.
class ModelBuilder {
 public:
  explicit ModelBuilder(std::vector<std::string> materials) : materials_(std::move(materials)) {}

  // Adds a node under `parent` (empty: a root) and returns its index.
  int AddNode(const std::string& name, const std::string& parent, const glm::vec3& translation,
              std::uint32_t materialSlot);
  bool HasNode(const std::string& name) const { return Find(name) >= 0; }

  // A tube of `sides` faces from `from` to `to` in node space, closed at both ends; its cross-section is
  // an ellipse of radii (across, along) at each end, `across` lying nearest to the node's x axis.
  void Tube(int node, const glm::vec3& from, const glm::vec3& to, const glm::vec2& radiiFrom,
            const glm::vec2& radiiTo, int sides = 8);
  // An axis-aligned box.
  void Box(int node, const glm::vec3& center, const glm::vec3& halfSize);

  // Rotation keys of one node in a clip; keys of nodes this model lacks are left out.
  void Keys(const std::string& clip, const std::string& node, const std::vector<float>& times,
            const std::vector<glm::quat>& rotations);

  // The model as a glTF 2.0 binary.
  std::vector<std::uint8_t> WriteGlb() const;

 private:
  struct Node {
    std::string name;
    int parent = -1;
    glm::vec3 translation{0.0f};
    std::uint32_t materialSlot = 0;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
  };
  struct Track {
    int node = 0;
    std::vector<float> times;
    std::vector<glm::quat> rotations;
  };
  struct Clip {
    std::string name;
    std::vector<Track> tracks;
  };

  int Find(const std::string& name) const;

  std::vector<std::string> materials_;
  std::vector<Node> nodes_;
  std::vector<Clip> clips_;
};

}  // namespace horse_model
