// glTF 2.0 binary meshes: the JSON chunk says where the positions and indices lie in the binary chunk;
// every offset, stride and count is checked against the chunk before anything is read.

#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/content/Media.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr std::uint64_t kMaxElements = std::uint64_t{1} << 24;
constexpr int kFloat = 5126;
constexpr int kUnsignedByte = 5121;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kTriangles = 4;

std::uint32_t ReadU32LE(const std::uint8_t* at) {
  return std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
         (std::uint32_t{at[3]} << 24);
}

class GlbReader {
 public:
  GlbReader(const json& document, const std::uint8_t* bin, std::uint64_t binSize)
      : document_(document), bin_(bin), binSize_(binSize) {}

  Status ReadPrimitive(const json& primitive, DecodedMesh& mesh) {
    if (!primitive.is_object()) return Status::Error("a primitive is not an object");
    std::uint64_t mode = kTriangles;
    if (primitive.contains("mode") && !Unsigned(primitive["mode"], mode))
      return Status::Error("bad primitive mode");
    if (mode != kTriangles) return Status::Error("only triangle meshes are supported");
    const json* attributes = Member(primitive, "attributes");
    std::uint64_t positionIndex = 0;
    if (attributes == nullptr || !attributes->contains("POSITION") ||
        !Unsigned((*attributes)["POSITION"], positionIndex)) {
      return Status::Error("a primitive has no POSITION");
    }
    const std::size_t base = mesh.vertices.size();
    Status status = ReadPositions(positionIndex, mesh.vertices);
    if (!status) return status;
    const std::uint64_t vertexCount = mesh.vertices.size() - base;
    if (!primitive.contains("indices")) {
      if (vertexCount % 3 != 0) return Status::Error("vertex count is not a multiple of three");
      for (std::uint64_t i = 0; i < vertexCount; ++i)
        mesh.indices.push_back(static_cast<std::uint32_t>(base + i));
      return Status::Ok();
    }
    std::uint64_t indexAccessor = 0;
    if (!Unsigned(primitive["indices"], indexAccessor)) return Status::Error("bad indices accessor");
    return ReadIndices(indexAccessor, base, vertexCount, mesh.indices);
  }

 private:
  struct Span {
    const std::uint8_t* first = nullptr;
    std::uint64_t count = 0;
    std::uint64_t stride = 0;
    int componentType = 0;
  };

  static const json* Member(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) return nullptr;
    return &object[key];
  }
  static bool Unsigned(const json& value, std::uint64_t& out) {
    if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<std::int64_t>() < 0))
      return false;
    out = value.get<std::uint64_t>();
    return true;
  }
  static bool Optional(const json& object, const char* key, std::uint64_t& out) {
    out = 0;
    return !object.contains(key) || Unsigned(object[key], out);
  }
  const json* At(const char* list, std::uint64_t index) const {
    const json* items = Member(document_, list);
    if (items == nullptr || !items->is_array() || index >= items->size()) return nullptr;
    return &(*items)[index];
  }

  // The bytes of an accessor whose elements are elementSize bytes of componentType in `type`.
  Status Locate(std::uint64_t accessorIndex, const char* type, std::uint64_t componentSize,
                std::uint64_t components, Span& span) const {
    const json* accessor = At("accessors", accessorIndex);
    if (accessor == nullptr || !accessor->is_object()) return Status::Error("accessor out of range");
    std::uint64_t viewIndex = 0;
    std::uint64_t accessorOffset = 0;
    std::uint64_t componentType = 0;
    if (!accessor->contains("bufferView") || !Unsigned((*accessor)["bufferView"], viewIndex) ||
        !Optional(*accessor, "byteOffset", accessorOffset) || !accessor->contains("componentType") ||
        !Unsigned((*accessor)["componentType"], componentType) || !accessor->contains("count") ||
        !Unsigned((*accessor)["count"], span.count) || !accessor->contains("type") ||
        (*accessor)["type"] != type) {
      return Status::Error(std::string("accessor is not a ") + type + " with a buffer view");
    }
    if (span.count > kMaxElements) return Status::Error("accessor holds too many elements");
    const json* view = At("bufferViews", viewIndex);
    std::uint64_t buffer = 0;
    std::uint64_t viewOffset = 0;
    std::uint64_t viewLength = 0;
    std::uint64_t stride = 0;
    if (view == nullptr || !view->is_object() || !Optional(*view, "buffer", buffer) ||
        !Optional(*view, "byteOffset", viewOffset) || !view->contains("byteLength") ||
        !Unsigned((*view)["byteLength"], viewLength) || !Optional(*view, "byteStride", stride)) {
      return Status::Error("bad buffer view");
    }
    if (buffer != 0) return Status::Error("only the binary chunk's buffer is supported");
    if (viewOffset > binSize_ || viewLength > binSize_ - viewOffset) {
      return Status::Error("buffer view lies outside the binary chunk");
    }
    const std::uint64_t elementSize = componentSize * components;
    if (stride == 0) stride = elementSize;
    if (stride < elementSize || stride > 255) return Status::Error("bad byte stride");
    span.stride = stride;
    span.componentType = static_cast<int>(componentType & 0xffff);
    if (span.count > 0) {
      if (accessorOffset > viewLength) return Status::Error("accessor lies outside its buffer view");
      const std::uint64_t needed = stride * (span.count - 1) + elementSize;
      if (needed > viewLength - accessorOffset) return Status::Error("accessor runs past its buffer view");
    }
    span.first = bin_ + viewOffset + accessorOffset;
    return Status::Ok();
  }

  Status ReadPositions(std::uint64_t accessor, std::vector<glm::vec3>& out) const {
    Span span;
    Status status = Locate(accessor, "VEC3", 4, 3, span);
    if (!status) return status;
    if (span.componentType != kFloat) return Status::Error("positions are not floats");
    for (std::uint64_t i = 0; i < span.count; ++i) {
      float xyz[3];
      std::memcpy(xyz, span.first + i * span.stride, sizeof xyz);
      out.emplace_back(xyz[0], xyz[1], xyz[2]);
    }
    return Status::Ok();
  }

  Status ReadIndices(std::uint64_t accessor, std::size_t base, std::uint64_t vertexCount,
                     std::vector<std::uint32_t>& out) const {
    const json* description = At("accessors", accessor);
    std::uint64_t componentType = 0;
    if (description == nullptr || !description->is_object() || !description->contains("componentType") ||
        !Unsigned((*description)["componentType"], componentType)) {
      return Status::Error("bad indices accessor");
    }
    const std::uint64_t size = componentType == kUnsignedByte    ? 1
                               : componentType == kUnsignedShort ? 2
                               : componentType == kUnsignedInt   ? 4
                                                                 : 0;
    if (size == 0) return Status::Error("indices are not unsigned integers");
    Span span;
    Status status = Locate(accessor, "SCALAR", size, 1, span);
    if (!status) return status;
    if (span.count % 3 != 0) return Status::Error("index count is not a multiple of three");
    for (std::uint64_t i = 0; i < span.count; ++i) {
      const std::uint8_t* at = span.first + i * span.stride;
      std::uint32_t index = at[0];
      if (size == 2) index = static_cast<std::uint32_t>(at[0] | (at[1] << 8));
      if (size == 4) index = ReadU32LE(at);
      if (index >= vertexCount) return Status::Error("an index points past the vertices");
      out.push_back(static_cast<std::uint32_t>(base + index));
    }
    return Status::Ok();
  }

  const json& document_;
  const std::uint8_t* bin_;
  std::uint64_t binSize_;
};

}  // namespace

Loaded<DecodedMesh> DecodeGlb(const Bytes& file) {
  using Result = Loaded<DecodedMesh>;
  if (file.size() < 20 || std::memcmp(file.data(), "glTF", 4) != 0) return Result::Error("not a glTF binary");
  if (ReadU32LE(file.data() + 4) != 2) return Result::Error("only glTF 2.0 is supported");
  const std::uint64_t total = std::min<std::uint64_t>(ReadU32LE(file.data() + 8), file.size());
  const std::uint64_t jsonLength = ReadU32LE(file.data() + 12);
  if (ReadU32LE(file.data() + 16) != 0x4E4F534Au /* JSON */ || jsonLength > total - 20) {
    return Result::Error("glTF binary has no JSON chunk");
  }
  const char* jsonText = reinterpret_cast<const char*>(file.data() + 20);
  const json document = json::parse(jsonText, jsonText + jsonLength, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return Result::Error("glTF JSON chunk is malformed");

  const std::uint8_t* bin = nullptr;
  std::uint64_t binSize = 0;
  const std::uint64_t binHeader = 20 + jsonLength;
  if (binHeader + 8 <= total && ReadU32LE(file.data() + binHeader + 4) == 0x004E4942u /* BIN */) {
    binSize = ReadU32LE(file.data() + binHeader);
    if (binSize > total - binHeader - 8) return Result::Error("glTF binary chunk runs past the file");
    bin = file.data() + binHeader + 8;
  }

  if (!document.contains("meshes") || !document["meshes"].is_array() || document["meshes"].empty()) {
    return Result::Error("glTF file has no mesh");
  }
  const json& mesh = document["meshes"][0];
  if (!mesh.is_object() || !mesh.contains("primitives") || !mesh["primitives"].is_array()) {
    return Result::Error("glTF mesh has no primitives");
  }
  DecodedMesh decoded;
  GlbReader reader(document, bin, binSize);
  for (const json& primitive : mesh["primitives"]) {
    Status status = reader.ReadPrimitive(primitive, decoded);
    if (!status) return Result::Error("glTF mesh: " + status.Message());
    if (decoded.vertices.size() > kMaxElements) return Result::Error("glTF mesh has too many vertices");
  }
  return Result::Ok(std::move(decoded));
}

}  // namespace platform
