// Untrusted model files: the glTF binary decoder, then the mesh that takes what it decoded and the pose
// that its clips drive. Seeds: fuzz/mesh/corpus (shipped models, a triangle, a short header).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/content/Media.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshRenderer.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::Bytes file(data, data + size);
  platform::Loaded<platform::DecodedMesh> decoded = platform::DecodeGlb(file);
  if (!decoded) return 0;
  for (std::uint32_t index : decoded->indices) Check(index < decoded->vertices.size());
  auto mesh = std::make_shared<platform::Mesh>("fuzzed");
  if (!mesh->SetModel(std::move(decoded->vertices), std::move(decoded->indices), std::move(decoded->nodes),
                      std::move(decoded->clips))) {
    return 0;
  }
  // Pose every clip at a few times, as an animator would, and place the nodes.
  platform::MeshRenderer renderer;
  renderer.SetMesh(mesh);
  for (const platform::NodeClip& clip : mesh->Clips()) {
    for (const float t : {0.0f, clip.duration * 0.37f, clip.duration}) {
      for (const platform::NodeRotationTrack& track : clip.tracks)
        renderer.SetNodeRotation(track.node, platform::SampleRotation(track, t));
      Check(renderer.NodeMatrices().size() == mesh->Nodes().size());
    }
  }
  return 0;
}
