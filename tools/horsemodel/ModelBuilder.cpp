/*
 * Collects nodes, their triangles and rotation keys in memory and turns them into one binary glTF.
 * AddNode returns the index that Tube and Box take, while parents and key tracks are looked up by
 * name, so a parent must be added before its children and a node before its keys. WriteGlb walks
 * the collected lists in order and keeps that order, which lets node indices and material slots
 * pass into the file unchanged. Its helpers append all vertex, index and key data to a single
 * buffer and hand back the view and accessor numbers that later parts refer to.
 */
#include "tools/horsemodel/ModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <sstream>

#include "platform/content/Gltf.h"

namespace horse_model {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends raw bytes to the buffer, padded to four, and returns a view of them.
int AddView(tinygltf::Model& model, const void* data, std::size_t size, int target) {
  std::vector<unsigned char>& buffer = model.buffers[0].data;
  // Taken before the buffer grows, this is where the new data starts. It is a multiple of four
  // because each earlier view was padded, which float accessors need. Six bytes of data would be
  // followed by two zeros, while byteLength stays 6.
  const std::size_t offset = buffer.size();
  buffer.resize(offset + size);
  std::memcpy(buffer.data() + offset, data, size);
  while (buffer.size() % 4 != 0) buffer.push_back(0);
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = offset;
  view.byteLength = size;
  view.target = target;
  model.bufferViews.push_back(view);
  return static_cast<int>(model.bufferViews.size()) - 1;
}

// glTF keeps its numbers as doubles.
std::vector<double> Doubles(std::initializer_list<float> values) {
  std::vector<double> out;
  for (const float value : values) out.push_back(static_cast<double>(value));
  return out;
}

// `count` is in elements, not bytes or floats: 18 positions of three floats count as 18.
int AddAccessor(tinygltf::Model& model, int view, int componentType, std::size_t count, int type) {
  tinygltf::Accessor accessor;
  accessor.bufferView = view;
  accessor.componentType = componentType;
  accessor.count = count;
  accessor.type = type;
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size()) - 1;
}

}  // namespace

// The first node with the name wins, so names must be unique for parents and keys to reach the
// right node.
int ModelBuilder::Find(const std::string& name) const {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int ModelBuilder::AddNode(const std::string& name, const std::string& parent, const glm::vec3& translation,
                          std::uint32_t materialSlot) {
  Node node;
  node.name = name;
  // -1 marks a root, and Find also gives -1 for a name not added yet. As the node itself is not in
  // the list at this point, a parent's index is always lower than its child's.
  node.parent = parent.empty() ? -1 : Find(parent);
  node.translation = translation;
  node.materialSlot = materialSlot;
  nodes_.push_back(std::move(node));
  return static_cast<int>(nodes_.size()) - 1;
}

// Adds two rings of `sides` vertices and a centre point for each cap, 2n + 2 vertices and 4n
// triangles in all: 18 and 32 for the default eight sides. The ends must differ, or the direction
// cannot be normalized.
void ModelBuilder::Tube(int node, const glm::vec3& from, const glm::vec3& to, const glm::vec2& radiiFrom,
                        const glm::vec2& radiiTo, int sides) {
  Node& target = nodes_[static_cast<std::size_t>(node)];
  const glm::vec3 direction = glm::normalize(to - from);
  glm::vec3 reference(1.0f, 0.0f, 0.0f);
  // Within about 26 degrees of the x axis, little or nothing of x would remain after the
  // projection below, so z takes its place.
  if (std::abs(glm::dot(reference, direction)) > 0.9f) reference = glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 across = glm::normalize(reference - direction * glm::dot(reference, direction));
  const glm::vec3 along = glm::cross(direction, across);
  // The node may already hold other shapes, so the new indices count from its present vertex
  // total.
  const auto base = static_cast<std::uint32_t>(target.vertices.size());
  const auto n = static_cast<std::uint32_t>(sides);
  for (const auto& [center, radii] : {std::pair{from, radiiFrom}, std::pair{to, radiiTo}}) {
    for (int i = 0; i < sides; ++i) {
      // Half a step of offset puts flat faces, not edges, on top and at the sides.
      const float angle = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
      // The radii reach to the corners, so flat faces lie slightly inside them: with eight sides
      // the first corner is at 22.5 degrees and the side face at 0.92 of radii.x.
      target.vertices.push_back(center + across * (radii.x * std::cos(angle)) +
                                along * (radii.y * std::sin(angle)));
    }
  }
  target.vertices.push_back(from);
  target.vertices.push_back(to);
  const std::uint32_t startCap = base + 2 * n;
  const std::uint32_t endCap = startCap + 1;
  // Each step makes two side triangles and one for each cap, all wound counter-clockwise seen from
  // outside, which glTF takes as the front. `next` wraps, so that with eight sides step 7 joins
  // back to vertex 0.
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t next = (i + 1) % n;
    target.indices.insert(target.indices.end(), {base + i, base + next, base + n + next});
    target.indices.insert(target.indices.end(), {base + i, base + n + next, base + n + i});
    target.indices.insert(target.indices.end(), {startCap, base + next, base + i});
    target.indices.insert(target.indices.end(), {endCap, base + n + i, base + n + next});
  }
}

void ModelBuilder::Box(int node, const glm::vec3& center, const glm::vec3& halfSize) {
  Node& target = nodes_[static_cast<std::size_t>(node)];
  const auto base = static_cast<std::uint32_t>(target.vertices.size());
  // The bits of the corner number choose the side on x, y and z: corner 5 (binary 101) is at +x,
  // -y, +z.
  for (int i = 0; i < 8; ++i) {
    target.vertices.push_back(center + halfSize * glm::vec3((i & 1) != 0 ? 1.0f : -1.0f,
                                                            (i & 2) != 0 ? 1.0f : -1.0f,
                                                            (i & 4) != 0 ? 1.0f : -1.0f));
  }
  // Faces in the order -z, +z, -y, +y, -x, +x, each listed counter-clockwise from outside;
  // changing the order within a row can turn its face inwards.
  const std::uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                     {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& face : faces) {
    target.indices.insert(target.indices.end(), {base + face[0], base + face[1], base + face[2]});
    target.indices.insert(target.indices.end(), {base + face[0], base + face[2], base + face[3]});
  }
}

void ModelBuilder::Keys(const std::string& clip, const std::string& node, const std::vector<float>& times,
                        const std::vector<glm::quat>& rotations) {
  const int index = Find(node);
  // Returning before the clip is looked up means that a clip whose nodes are all missing is not
  // created at all.
  if (index < 0) return;
  auto found = std::find_if(clips_.begin(), clips_.end(), [&](const Clip& c) { return c.name == clip; });
  if (found == clips_.end()) {
    clips_.push_back({clip, {}});
    // push_back may move the clips, so the iterator is taken anew.
    found = clips_.end() - 1;
  }
  // Tracks are appended, not merged, so key a node once per clip. WriteGlb needs at least one key,
  // times in rising order and as many rotations as times.
  found->tracks.push_back({index, times, rotations});
}

// The horse model tool's --check compares these bytes with the stored files, so even a changed
// order of views or accessors makes them differ.
std::vector<std::uint8_t> ModelBuilder::WriteGlb() const {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "gallop-horse-model";
  model.buffers.resize(1);
  for (const std::string& name : materials_) {
    tinygltf::Material material;
    material.name = name;
    model.materials.push_back(material);
  }
  tinygltf::Scene scene;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& source = nodes_[i];
    tinygltf::Node node;
    node.name = source.name;
    node.translation = Doubles({source.translation.x, source.translation.y, source.translation.z});
    // A node without triangles gets no mesh and serves as a bare joint.
    if (!source.indices.empty()) {
      // glTF requires the bounds of the positions on their accessor.
      glm::vec3 low = source.vertices.front();
      glm::vec3 high = low;
      for (const glm::vec3& v : source.vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
      }
      const int positions =
          AddAccessor(model,
                      AddView(model, source.vertices.data(), source.vertices.size() * sizeof(glm::vec3),
                              TINYGLTF_TARGET_ARRAY_BUFFER),
                      TINYGLTF_COMPONENT_TYPE_FLOAT, source.vertices.size(), TINYGLTF_TYPE_VEC3);
      model.accessors[static_cast<std::size_t>(positions)].minValues = Doubles({low.x, low.y, low.z});
      model.accessors[static_cast<std::size_t>(positions)].maxValues = Doubles({high.x, high.y, high.z});
      // Narrowed to 16 bits, so the vertex numbers of one node must stay below 65535.
      std::vector<std::uint16_t> indices(source.indices.begin(), source.indices.end());
      const int indexAccessor =
          AddAccessor(model,
                      AddView(model, indices.data(), indices.size() * sizeof(std::uint16_t),
                              TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                      TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, indices.size(), TINYGLTF_TYPE_SCALAR);
      tinygltf::Primitive primitive;
      primitive.attributes["POSITION"] = positions;
      primitive.indices = indexAccessor;
      primitive.material = static_cast<int>(source.materialSlot);
      primitive.mode = TINYGLTF_MODE_TRIANGLES;
      tinygltf::Mesh mesh;
      mesh.name = source.name;
      mesh.primitives.push_back(primitive);
      model.meshes.push_back(mesh);
      node.mesh = static_cast<int>(model.meshes.size()) - 1;
    }
    model.nodes.push_back(node);
    if (source.parent < 0) {
      scene.nodes.push_back(static_cast<int>(i));
    } else {
      model.nodes[static_cast<std::size_t>(source.parent)].children.push_back(static_cast<int>(i));
    }
  }
  model.scenes.push_back(scene);
  model.defaultScene = 0;
  for (const Clip& clip : clips_) {
    tinygltf::Animation animation;
    animation.name = clip.name;
    for (const Track& track : clip.tracks) {
      std::vector<float> xyzw;
      // glTF wants x, y, z, w; writing the fields out one by one keeps this independent of how glm
      // lays out a quaternion.
      for (const glm::quat& q : track.rotations) xyzw.insert(xyzw.end(), {q.x, q.y, q.z, q.w});
      tinygltf::AnimationSampler sampler;
      sampler.interpolation = "LINEAR";
      sampler.input =
          AddAccessor(model, AddView(model, track.times.data(), track.times.size() * sizeof(float), 0),
                      TINYGLTF_COMPONENT_TYPE_FLOAT, track.times.size(), TINYGLTF_TYPE_SCALAR);
      // First and last key stand in for the minimum and maximum, which relies on the rising order:
      // a four-second cycle gives 0 and 4.
      model.accessors[static_cast<std::size_t>(sampler.input)].minValues = Doubles({track.times.front()});
      model.accessors[static_cast<std::size_t>(sampler.input)].maxValues = Doubles({track.times.back()});
      sampler.output = AddAccessor(model, AddView(model, xyzw.data(), xyzw.size() * sizeof(float), 0),
                                   TINYGLTF_COMPONENT_TYPE_FLOAT, track.rotations.size(), TINYGLTF_TYPE_VEC4);
      animation.samplers.push_back(sampler);
      tinygltf::AnimationChannel channel;
      // Sampler numbers count within their own animation, not across the model.
      channel.sampler = static_cast<int>(animation.samplers.size()) - 1;
      channel.target_node = track.node;
      channel.target_path = "rotation";
      animation.channels.push_back(channel);
    }
    model.animations.push_back(animation);
  }
  std::ostringstream out;
  tinygltf::TinyGLTF writer;
  // The flags turn pretty printing off and binary output on, which puts the JSON and the buffer
  // into one stream.
  writer.WriteGltfSceneToStream(&model, out, false, true);
  const std::string bytes = out.str();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace horse_model
