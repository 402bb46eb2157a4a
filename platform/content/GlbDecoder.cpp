// glTF 2.0 binary models read with the glTF library. The header is checked here before the library sees
// the bytes; after it has parsed them, every accessor's offset, stride and count is checked against its
// buffer before anything is read, and the node tree against cycles and its size.

#include <cstring>
#include <limits>
#include <string>

#include "platform/content/Gltf.h"
#include "platform/content/Media.h"

namespace platform {
namespace {

// Caps the elements of one accessor and the vertices and indices of the whole model. At 16,777,216
// elements and a stride of at most 255, the byte counts in Locate stay far below the 64-bit limit,
// and vertex numbers fit in 32 bits.
constexpr std::uint64_t kMaxElements = std::uint64_t{1} << 24;
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{64} << 20;
// Also limits how deep AddNode can recurse.
constexpr std::size_t kMaxNodes = 1024;
constexpr std::uint32_t kHeaderBytes = 20;  // magic, version, length, then the JSON chunk's header

// Puts the number together byte by byte, so it depends neither on the alignment of the pointer nor
// on the machine's byte order. The caller makes sure that four bytes are there.
std::uint32_t ReadU32LE(const std::uint8_t* at) {
  return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
         (std::uint32_t{at[3]} << 24);
}

// Pictures are not part of a mesh: they are left undecoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
  // True lets the library go on parsing; false would make it refuse the model.
  return true;
}

// This and the next three functions replace the library's file access, so that a path named in a
// model opens nothing: no file exists, paths stay as written, and reading or writing fails with a
// message.
bool NoFileExists(const std::string&, void*) {
  return false;
}
std::string NoExpansion(const std::string& path, void*) {
  return path;
}
bool NoFileRead(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
  if (error != nullptr) *error += "a model reads no file outside itself ('" + path + "')";
  return false;
}
bool NoFileWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
  if (error != nullptr) *error += "a model writes no file";
  return false;
}

// Copies one parsed model into a DecodedMesh. It holds the model by reference, so the model must
// outlive it. Nodes are read first because they fill order_, which ReadClips needs to translate
// the file's node numbers into positions in the output.
class ModelReader {
 public:
  explicit ModelReader(const tinygltf::Model& model) : model_(model) {}

  Status Read(DecodedMesh& out) {
    Status status = model_.nodes.empty() ? ReadFirstMesh(out) : ReadNodes(out);
    if (status) status = ReadClips(out);
    return status;
  }

 private:
  // A checked view into one of the model's buffers: element i starts at first + i * stride. It
  // owns nothing and is valid only while the model is.
  struct Span {
    const std::uint8_t* first = nullptr;
    std::uint64_t count = 0;
    std::uint64_t stride = 0;
  };

  // The bytes of an accessor of `type` with components of componentSize bytes.
  Status Locate(int accessorIndex, int type, std::uint64_t componentSize, Span& span) const {
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= model_.accessors.size())
      return Status::Error("accessor out of range");
    const tinygltf::Accessor& accessor = model_.accessors[static_cast<std::size_t>(accessorIndex)];
    // A sparse accessor keeps replacement values elsewhere, which a plain walk over the buffer
    // would miss.
    if (accessor.type != type || accessor.sparse.isSparse)
      return Status::Error("accessor is not of the expected type");
    if (accessor.count > kMaxElements) return Status::Error("accessor holds too many elements");
    if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model_.bufferViews.size())
      return Status::Error("accessor has no buffer view");
    const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size())
      return Status::Error("bad buffer view");
    const std::vector<unsigned char>& data = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
    const std::uint64_t size = data.size();
    // The offset is compared first, so the subtraction in the second test cannot wrap below zero.
    if (view.byteOffset > size || view.byteLength > size - view.byteOffset)
      return Status::Error("buffer view lies outside the binary chunk");
    const std::uint64_t components =
        static_cast<std::uint64_t>(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type)));
    const std::uint64_t elementSize = componentSize * components;
    std::uint64_t stride = view.byteStride;
    // A stride of 0 means that elements are tightly packed: a VEC3 of floats then advances by 3 *
    // 4 = 12 bytes.
    if (stride == 0) stride = elementSize;
    if (stride < elementSize || stride > 255) return Status::Error("bad byte stride");
    span.count = accessor.count;
    span.stride = stride;
    if (span.count > 0) {
      if (accessor.byteOffset > view.byteLength)
        return Status::Error("accessor lies outside its buffer view");
      // The last element needs only its own bytes, not a full stride. Three VEC3 float elements at
      // stride 24 need 24 * 2 + 12 = 60 bytes, not 72. With a count of 0 the subtraction would
      // wrap, so an empty accessor skips this.
      const std::uint64_t needed = stride * (span.count - 1) + elementSize;
      if (needed > view.byteLength - accessor.byteOffset)
        return Status::Error("accessor runs past its buffer view");
    }
    span.first = data.data() + view.byteOffset + accessor.byteOffset;
    return Status::Ok();
  }

  // Copies the elements into one packed array, dropping the gaps of an interleaved buffer: 10 VEC3
  // elements give 30 floats. The component type is checked here because Locate is told only a
  // size, and 4 bytes could also be an unsigned integer.
  Status ReadFloats(int accessorIndex, int type, std::vector<float>& out) const {
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= model_.accessors.size())
      return Status::Error("accessor out of range");
    if (model_.accessors[static_cast<std::size_t>(accessorIndex)].componentType !=
        TINYGLTF_COMPONENT_TYPE_FLOAT) {
      return Status::Error("accessor is not of floats");
    }
    Span span;
    Status status = Locate(accessorIndex, type, 4, span);
    if (!status) return status;
    const std::size_t components =
        static_cast<std::size_t>(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type)));
    out.resize(span.count * components);
    // memcpy is used because the source bytes need not be aligned for a float.
    for (std::uint64_t i = 0; i < span.count; ++i)
      std::memcpy(out.data() + i * components, span.first + i * span.stride, components * sizeof(float));
    return Status::Ok();
  }

  // Appends one triangle list to the shared vertex and index arrays. Indices in the file count
  // from the primitive's own first vertex, so base, the number of vertices already present, is
  // added to each. On failure the mesh may be partly extended; DecodeGlb then returns an error
  // instead of the mesh.
  Status ReadPrimitive(const tinygltf::Primitive& primitive, DecodedMesh& mesh) const {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) return Status::Error("only triangle meshes are supported");
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) return Status::Error("a primitive has no POSITION");
    std::vector<float> xyz;
    Status status = ReadFloats(position->second, TINYGLTF_TYPE_VEC3, xyz);
    if (!status) return status;
    const std::size_t base = mesh.vertices.size();
    const std::size_t vertexCount = xyz.size() / 3;
    if (base + vertexCount > kMaxElements) return Status::Error("the model has too many vertices");
    for (std::size_t i = 0; i < vertexCount; ++i)
      mesh.vertices.emplace_back(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
    if (primitive.indices < 0) {
      // Without indices, each run of three vertices is a triangle, so the indices are simply
      // consecutive numbers.
      if (vertexCount % 3 != 0) return Status::Error("vertex count is not a multiple of three");
      for (std::size_t i = 0; i < vertexCount; ++i)
        mesh.indices.push_back(static_cast<std::uint32_t>(base + i));
      return Status::Ok();
    }
    if (static_cast<std::size_t>(primitive.indices) >= model_.accessors.size())
      return Status::Error("accessor out of range");
    const int componentType = model_.accessors[static_cast<std::size_t>(primitive.indices)].componentType;
    // The size also selects how an index is read below; 0 marks a component type that cannot be an
    // index.
    const std::uint64_t size = componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                               : componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                               : componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                         : 0;
    if (size == 0) return Status::Error("indices are not unsigned integers");
    Span span;
    status = Locate(primitive.indices, TINYGLTF_TYPE_SCALAR, size, span);
    if (!status) return status;
    if (span.count % 3 != 0) return Status::Error("index count is not a multiple of three");
    if (mesh.indices.size() + span.count > kMaxElements)
      return Status::Error("the model has too many indices");
    for (std::uint64_t i = 0; i < span.count; ++i) {
      const std::uint8_t* at = span.first + i * span.stride;
      std::uint32_t index = at[0];
      if (size == 2) index = static_cast<std::uint32_t>(at[0] | (at[1] << 8));
      if (size == 4) index = ReadU32LE(at);
      // Compared with this primitive's vertices, before base is added. With base 100 and 4
      // vertices, index 3 becomes 103 and index 4 is refused; it would otherwise pick a vertex of
      // another primitive or one that does not exist.
      if (index >= vertexCount) return Status::Error("an index points past the vertices");
      mesh.indices.push_back(static_cast<std::uint32_t>(base + index));
    }
    return Status::Ok();
  }

  // The triangles of one mesh into `node`, drawn with the first primitive's material.
  Status ReadMesh(int meshIndex, MeshNode& node, DecodedMesh& out) const {
    if (meshIndex < 0 || static_cast<std::size_t>(meshIndex) >= model_.meshes.size())
      return Status::Error("a node's mesh is out of range");
    const tinygltf::Mesh& mesh = model_.meshes[static_cast<std::size_t>(meshIndex)];
    if (mesh.primitives.empty()) return Status::Error("a mesh has no primitives");
    // The node's triangles are one contiguous range of the shared index array, starting where the
    // array ends now. A mesh used by two nodes is copied once for each.
    node.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    // The library gives -1 for a primitive without a material; that becomes slot 0.
    node.materialSlot = static_cast<std::uint32_t>(std::max(mesh.primitives.front().material, 0));
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
      Status status = ReadPrimitive(primitive, out);
      if (!status) return status;
    }
    node.indexCount = static_cast<std::uint32_t>(out.indices.size()) - node.firstIndex;
    return Status::Ok();
  }

  // For a file that has meshes but no nodes: the first mesh becomes the only node, and its
  // placement keeps the defaults of MeshNode.
  Status ReadFirstMesh(DecodedMesh& out) const {
    if (model_.meshes.empty()) return Status::Error("glTF file has no mesh");
    MeshNode node;
    node.name = model_.meshes.front().name;
    Status status = ReadMesh(0, node, out);
    if (status) out.nodes.push_back(std::move(node));
    return status;
  }

  // The library leaves translation, rotation or scale empty when the file omits it, and the node
  // then keeps its default. Matrices are refused instead of being split into these three parts.
  static Status Placement(const tinygltf::Node& source, MeshNode& node) {
    if (!source.matrix.empty()) return Status::Error("node '" + source.name + "' is placed by a matrix");
    if (source.translation.size() == 3)
      node.translation = glm::vec3(source.translation[0], source.translation[1], source.translation[2]);
    if (source.rotation.size() == 4) {
      // The file stores x, y, z, w, while the glm constructor takes w first. Normalising removes
      // the rounding error of stored values.
      node.rotation = glm::normalize(
          glm::quat(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                    static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2])));
    }
    if (source.scale.size() == 3) node.scale = glm::vec3(source.scale[0], source.scale[1], source.scale[2]);
    return Status::Ok();
  }

  // Depth first from `index`, so that parents come before their children; a node met twice is a cycle
  // or a shared child, which a hierarchy cannot hold.
  Status AddNode(int index, std::int32_t parent, DecodedMesh& out) {
    if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size())
      return Status::Error("a node is out of range");
    if (order_[static_cast<std::size_t>(index)] >= 0)
      return Status::Error("a node appears twice in the tree");
    if (out.nodes.size() >= kMaxNodes) return Status::Error("the model has too many nodes");
    const tinygltf::Node& source = model_.nodes[static_cast<std::size_t>(index)];
    const auto at = static_cast<std::int32_t>(out.nodes.size());
    // Set before the children are visited, so a child that leads back to this node finds it marked
    // and the recursion ends with an error.
    order_[static_cast<std::size_t>(index)] = at;
    MeshNode node;
    node.name = source.name;
    node.parent = parent;
    Status status = Placement(source, node);
    if (status && source.mesh >= 0) status = ReadMesh(source.mesh, node, out);
    if (!status) return status;
    // ReadMesh adds no nodes, so the node lands exactly at position `at`, which its children store
    // as their parent. Pushing it after the loop would break those numbers.
    out.nodes.push_back(std::move(node));
    for (int child : source.children) {
      status = AddNode(child, at, out);
      if (!status) return status;
    }
    return Status::Ok();
  }

  // Finds the root nodes and adds each with its subtree. Nodes the chosen scene does not reach
  // keep -1 in order_ and are left out of the result.
  Status ReadNodes(DecodedMesh& out) {
    order_.assign(model_.nodes.size(), -1);
    std::vector<int> roots;
    if (!model_.scenes.empty()) {
      // A missing or out-of-range default scene falls back to the first one.
      const std::size_t scene =
          model_.defaultScene >= 0 && static_cast<std::size_t>(model_.defaultScene) < model_.scenes.size()
              ? static_cast<std::size_t>(model_.defaultScene)
              : 0;
      roots = model_.scenes[scene].nodes;
    } else {
      // With no scene listed, the roots are the nodes that no other node names as a child. If the
      // nodes form nothing but cycles there are no roots, and the empty result is reported below.
      std::vector<bool> isChild(model_.nodes.size(), false);
      for (const tinygltf::Node& node : model_.nodes) {
        for (int child : node.children) {
          if (child >= 0 && static_cast<std::size_t>(child) < isChild.size())
            isChild[static_cast<std::size_t>(child)] = true;
        }
      }
      for (std::size_t i = 0; i < isChild.size(); ++i) {
        if (!isChild[i]) roots.push_back(static_cast<int>(i));
      }
    }
    for (int root : roots) {
      Status status = AddNode(root, -1, out);
      if (!status) return status;
    }
    if (out.nodes.empty()) return Status::Error("glTF file has no mesh");
    return Status::Ok();
  }

  // Turns each animation into a clip with one track per rotation channel. A clip is kept even if
  // it has no such channel, with no tracks. An unnamed animation is named by its position, so the
  // first becomes "clip0".
  Status ReadClips(DecodedMesh& out) const {
    for (std::size_t a = 0; a < model_.animations.size(); ++a) {
      const tinygltf::Animation& animation = model_.animations[a];
      NodeClip clip;
      clip.name = animation.name.empty() ? "clip" + std::to_string(a) : animation.name;
      for (const tinygltf::AnimationChannel& channel : animation.channels) {
        if (channel.target_path != "rotation")
          continue;  // rotation keys drive the joints; the rest is unused
        // When the file has no nodes, order_ is empty, so this test refuses every rotation channel
        // before the lookup.
        if (channel.target_node < 0 || static_cast<std::size_t>(channel.target_node) >= order_.size() ||
            order_[static_cast<std::size_t>(channel.target_node)] < 0) {
          return Status::Error("clip '" + clip.name + "' animates a node outside the scene");
        }
        if (channel.sampler < 0 || static_cast<std::size_t>(channel.sampler) >= animation.samplers.size())
          return Status::Error("clip '" + clip.name + "' has a channel without a sampler");
        const tinygltf::AnimationSampler& sampler =
            animation.samplers[static_cast<std::size_t>(channel.sampler)];
        NodeRotationTrack track;
        track.node = static_cast<std::uint32_t>(order_[static_cast<std::size_t>(channel.target_node)]);
        // An absent interpolation counts as linear, the format's default. Cubic keys are refused:
        // they carry two tangents beside each value, which the one-rotation-per-time layout below
        // has no place for.
        if (sampler.interpolation == "STEP") {
          track.step = true;
        } else if (!sampler.interpolation.empty() && sampler.interpolation != "LINEAR") {
          return Status::Error("clip '" + clip.name + "': only linear and step keys are supported");
        }
        std::vector<float> values;
        Status status = ReadFloats(sampler.input, TINYGLTF_TYPE_SCALAR, track.times);
        if (status) status = ReadFloats(sampler.output, TINYGLTF_TYPE_VEC4, values);
        if (!status) return Status::Error("clip '" + clip.name + "': " + status.Error());
        // Each time needs one quaternion of four floats: 5 times go with 20 values. This keeps the
        // indexing in the loop below within values.
        if (values.size() != track.times.size() * 4)
          return Status::Error("clip '" + clip.name + "': a track's keys and times differ in number");
        for (std::size_t k = 0; k < track.times.size(); ++k) {
          // Reordered from the file's x, y, z, w to w first, as in Placement.
          track.rotations.emplace_back(values[4 * k + 3], values[4 * k], values[4 * k + 1],
                                       values[4 * k + 2]);
        }
        // The format requires ascending times, so the last key is the latest; the clip lasts as
        // long as its longest track.
        if (!track.times.empty()) clip.duration = std::max(clip.duration, track.times.back());
        clip.tracks.push_back(std::move(track));
      }
      out.clips.push_back(std::move(clip));
    }
    return Status::Ok();
  }

  const tinygltf::Model& model_;
  std::vector<std::int32_t> order_;  // the file's node index to ours; -1: not in the scene
};

}  // namespace

// Checks the fixed header, lets the library parse the bytes in memory, then copies out meshes,
// nodes and clips. The result holds its own copies, so neither the file's bytes nor the parsed
// model is needed afterwards.
Loaded<DecodedMesh> DecodeGlb(const Bytes& file) {
  using Result = Loaded<DecodedMesh>;
  // The size test comes first, because the comparison and the header reads below touch the first
  // 20 bytes.
  if (file.size() < kHeaderBytes || std::memcmp(file.data(), "glTF", 4) != 0)
    return Result::Error("not a glTF binary");
  if (ReadU32LE(file.data() + 4) != 2) return Result::Error("only glTF 2.0 is supported");
  if (file.size() > kMaxFileBytes) return Result::Error("glTF binary is too large");
  // The declared length covers the header and the JSON chunk at least, and no more than the file.
  const std::uint32_t total = ReadU32LE(file.data() + 8);
  const std::uint64_t jsonLength = ReadU32LE(file.data() + 12);
  if (total < kHeaderBytes || total > file.size())
    return Result::Error("glTF binary's length is not its size");
  // The total is known to be at least 20 here, so the subtraction cannot wrap: a total of 100
  // leaves room for at most 80 bytes of JSON.
  if (ReadU32LE(file.data() + 16) != 0x4E4F534Au /* JSON */ || jsonLength > total - kHeaderBytes)
    return Result::Error("glTF binary has no JSON chunk");

  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&SkipImage, nullptr);
  loader.SetFsCallbacks(
      tinygltf::FsCallbacks{&NoFileExists, &NoExpansion, &NoFileRead, &NoFileWrite, nullptr});
  tinygltf::Model model;
  std::string error;
  std::string warning;
  // Only the declared length is passed on, so bytes after it in the file are ignored.
  if (!loader.LoadBinaryFromMemory(&model, &error, &warning, file.data(), total)) {
    return Result::Error("glTF binary refused: " + (error.empty() ? std::string("malformed") : error));
  }
  DecodedMesh decoded;
  Status status = ModelReader(model).Read(decoded);
  if (!status) return Result::Error("glTF mesh: " + status.Error());
  return Result::Ok(std::move(decoded));
}

}  // namespace platform
