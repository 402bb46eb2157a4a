#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/archive.hpp"
#include "platform/content/loaded.hpp"
#include "platform/engine/asset.hpp"
#include "platform/engine/field_value.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/reflection.hpp"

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

// The triangles of a glTF binary's first mesh.
struct DecodedMesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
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
// make a texture, font, audio clip or mesh from decoded content, and the events of the widget types.
// RegisterPlatformTypes fills it; loading an asset kind (or wiring an event) that nobody bound fails
// with a clear error.
struct ContentBindings {
  std::function<std::shared_ptr<Asset>(std::string name, DecodedImage image)> makeTexture;
  std::function<std::shared_ptr<Asset>(std::string name, Bytes fontFile)> makeFont;
  std::function<std::shared_ptr<Asset>(std::string name, DecodedSound sound)> makeAudioClip;
  std::function<Loaded<std::shared_ptr<Asset>>(std::string name, DecodedMesh mesh)> makeMesh;

  // The value that the type's event of that name carries (None for a click); empty when it has none.
  std::function<std::optional<ArgKind>(const TypeInfo& widgetType, std::string_view event)> findEvent;
  // Adds the call to the widget's event (checking it once more against the built objects).
  std::function<Status(Component& widget, std::string_view event, EventCall call)> bindEvent;
};

// The application's bindings.
ContentBindings& Bindings();

}  // namespace platform
