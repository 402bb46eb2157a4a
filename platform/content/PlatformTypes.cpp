/*
 * Connects the content layer, which works with decoded data and abstract assets, to the concrete
 * UI and 3D types. Registration fills the shared type registry and then installs callbacks in the
 * shared bindings. Loaders use these to make assets, and the object tree code uses them to check
 * events and bind their calls. Animator controllers are the one asset made in steps, through a
 * builder that forwards each part to the controller. Registration has to run before content that
 * needs these types or callbacks is parsed or built.
 */
#include "platform/content/PlatformTypes.h"

#include "platform/content/Bindings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/Scene3d.h"
#include "platform/ui/EventRegistry.h"
#include "platform/ui/Registration.h"
#include "platform/ui/Texture.h"

namespace platform {
namespace {

// Holds the controller while parts are added and translates the content layer's structures into
// the engine's. Each step returns the controller's own status, so a part it refuses is reported at
// once.
class ControllerBuilder final : public AnimatorControllerBuilder {
 public:
  explicit ControllerBuilder(std::string name)
      : controller_(std::make_shared<AnimatorController>(std::move(name))) {}

  // Parameters are of two kinds here: isTrigger gives a Trigger, anything else a Float. The
  // default value is passed on in both cases.
  Status AddParameter(const ControllerParameter& parameter) override {
    return controller_->AddParameter(
        {parameter.name, parameter.isTrigger ? AnimatorParameterType::Trigger : AnimatorParameterType::Float,
         parameter.defaultValue});
  }
  Status AddState(const ControllerState& state) override {
    return controller_->AddState({state.name, state.clip, state.speed, state.speedParameter});
  }
  Status AddTransition(const ControllerTransition& transition) override {
    return controller_->AddTransition({transition.from, transition.trigger, transition.to});
  }
  Status AddScaleClip(const ControllerScaleClip& clip) override {
    return controller_->AddScaleClip({clip.name, clip.duration, clip.times, clip.scales});
  }
  // Gives the controller away and leaves the member null, so this must be the last call on the
  // builder: adding a part or finishing again would have no controller to work on.
  std::shared_ptr<Asset> Finish() override { return std::move(controller_); }

 private:
  std::shared_ptr<AnimatorController> controller_;
};

}  // namespace

void RegisterPlatformTypes() {
  ui::RegisterUiTypes(Types());
  RegisterScene3dTypes(Types());

  // A reference to the shared bindings, so each assignment below replaces an earlier callback
  // instead of adding a second one.
  ContentBindings& bindings = Bindings();
  // The UI model keeps only a picture's size; the pixels are for a drawing backend to take.
  bindings.makeTexture = [](std::string name, const DecodedImage& image) -> std::shared_ptr<Asset> {
    return std::make_shared<ui::Texture>(std::move(name), image.width, image.height);
  };
  // The font asset gets its name and nothing from the file's bytes.
  bindings.makeFont = [](std::string name, const Bytes& /*data*/) -> std::shared_ptr<Asset> {
    return std::make_shared<ui::Font>(std::move(name));
  };
  bindings.makeAudioClip = [](std::string name, DecodedSound sound) -> std::shared_ptr<Asset> {
    auto clip = std::make_shared<AudioClip>(std::move(name), sound.lengthSeconds);
    // The encoded sound is moved into the clip, not copied, after the length has been read from
    // the same structure.
    clip->SetEncodedData(std::move(sound.encoded));
    return clip;
  };
  bindings.makeMesh = [](std::string name, DecodedMesh decoded) -> Loaded<std::shared_ptr<Asset>> {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // Unlike the callbacks above, this one can fail: the mesh may refuse the decoded data, and its
    // status is then returned in place of an asset.
    Status status = mesh->SetModel(std::move(decoded.vertices), std::move(decoded.indices),
                                   std::move(decoded.nodes), std::move(decoded.clips));
    if (!status) return Loaded<std::shared_ptr<Asset>>::Error(status);
    return Loaded<std::shared_ptr<Asset>>::Ok(std::move(mesh));
  };
  // Materials keep their colour only: the picture is checked and loaded, but nothing draws it yet.
  bindings.makeMaterial = [](std::string name, const DecodedMaterial& material) -> std::shared_ptr<Asset> {
    return std::make_shared<Material>(std::move(name), material.color);
  };
  bindings.makeAnimatorController = [](std::string name) -> std::unique_ptr<AnimatorControllerBuilder> {
    return std::make_unique<ControllerBuilder>(std::move(name));
  };
  // Translates the registry's null for an unknown event into an empty optional, which the parser
  // reports as a missing event.
  bindings.findEvent = [](const TypeInfo& type, std::string_view event) -> std::optional<ArgKind> {
    const ui::EventInfo* info = ui::UiEvents().Find(type, event);
    if (info == nullptr) return std::nullopt;
    return info->value;
  };
  // Takes the call by value so that its texts and argument can be moved on. The plain target
  // pointer is wrapped in a Weak before it is stored with the event.
  bindings.bindEvent = [](Component& widget, std::string_view event, EventCall call) {
    return ui::UiEvents().Wire(widget, event,
                               ui::PersistentCall{Weak<GameObject>(call.target), std::move(call.component),
                                                  std::move(call.operation), std::move(call.argument)});
  };
}

}  // namespace platform
