#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Archive.h"
#include "platform/content/Loaded.h"
#include "platform/engine/Asset.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/NodeModel.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/Status.h"

namespace platform {

class Component;
class GameObject;

// A PNG decoded to 8-bit RGBA rows, top row first.
struct DecodedImage {
  int width = 0;
  int height = 0;
  Bytes rgba;
};

// An OGG Vorbis or WAV file with what was read from it; the encoded file is kept for a player.
struct DecodedSound {
  float lengthSeconds = 0.0f;
  int channels = 0;
  int sampleRate = 0;
  Bytes encoded;
};

// A glTF binary's model: the triangles of every node (each in its node's space), the node hierarchy
// and the node animations. A file without nodes is its first mesh as one root node.
struct DecodedMesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<MeshNode> nodes;
  std::vector<NodeClip> clips;
};

// A material asset's settings; the texture, when given, is an asset of the same bundle.
struct DecodedMaterial {
  Color color = kColorWhite;
  std::shared_ptr<Asset> texture;
};

// The entries of an animator controller asset, added in the file's order.
struct ControllerParameter {
  std::string name;
  bool isTrigger = true;
  float defaultValue = 0.0f;  // floats only
};
struct ControllerState {
  std::string name;
  std::string clip;
  float speed = 1.0f;
  std::string speedParameter;  // empty: the speed alone
};
struct ControllerTransition {
  std::string from;  // empty: from any state
  std::string trigger;
  std::string to;
};

struct ControllerScaleClip {
  std::string name;
  float duration = 0.0f;
  std::vector<float> times;
  std::vector<float> scales;
};

// Builds one controller entry by entry, so that a refused entry is reported at its own line.
class AnimatorControllerBuilder {
 public:
  virtual ~AnimatorControllerBuilder() = default;
  virtual Status AddParameter(const ControllerParameter& parameter) = 0;
  virtual Status AddState(const ControllerState& state) = 0;
  virtual Status AddTransition(const ControllerTransition& transition) = 0;
  virtual Status AddScaleClip(const ControllerScaleClip& clip) = 0;
  virtual std::shared_ptr<Asset> Finish() = 0;
};

// A call that content wires into a widget's event: the operation on the target object's component of
// the named type (any component that registered it when the type is empty), with an argument or none.
struct EventCall {
  GameObject* target = nullptr;
  std::string component;
  std::string operation;
  MethodArg argument;
};

// What the content layer needs from the platform parts that define the asset and widget types: how to
// make a texture, font, audio clip, mesh, material or animator controller from decoded content, and the
// events of the widget types. RegisterPlatformTypes fills it; loading an asset kind (or wiring an event) that
// nobody bound fails with a clear error.
struct ContentBindings {
  std::function<std::shared_ptr<Asset>(std::string name, DecodedImage image)> makeTexture;
  std::function<std::shared_ptr<Asset>(std::string name, Bytes fontFile)> makeFont;
  std::function<std::shared_ptr<Asset>(std::string name, DecodedSound sound)> makeAudioClip;
  std::function<Loaded<std::shared_ptr<Asset>>(std::string name, DecodedMesh mesh)> makeMesh;
  std::function<std::shared_ptr<Asset>(std::string name, DecodedMaterial material)> makeMaterial;
  std::function<std::unique_ptr<AnimatorControllerBuilder>(std::string name)> makeAnimatorController;

  // The value that the type's event of that name carries (None for a click); empty when it has none.
  std::function<std::optional<ArgKind>(const TypeInfo& widgetType, std::string_view event)> findEvent;
  // Adds the call to the widget's event (checking it once more against the built objects).
  std::function<Status(Component& widget, std::string_view event, EventCall call)> bindEvent;
};

// The application's bindings.
ContentBindings& Bindings();

}  // namespace platform
