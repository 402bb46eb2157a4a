/*
 * Builds the world the content tests run in and finds references in a template copy that are unset
 * or lead outside it. The constructor fills a temporary folder with the built bundles, loads the
 * text tables and installs process-wide hooks for texts, sounds and portraits. Tests then make
 * their copies through the two placing methods. The wiring check returns its faults as text and
 * leaves it to the caller to fail on them. The destructor takes the hooks out again, so they do
 * not outlast the test.
 */
#include "tests/content/ContentFixture.h"

#include "app/GameTypes.h"
#include "core/sound/PortraitManager.h"
#include "core/sound/SoundManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/ui/UiEffectSound.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/content/BundleName.h"
#include "platform/content/PlatformTypes.h"
#include "platform/engine/Reflection.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/TextFiles.h"

namespace content_test {

using platform::Component;
using platform::FieldValue;
using platform::GameObject;

namespace {

void CopyBuiltBundle(std::string_view name, const std::filesystem::path& into) {
  const auto from = platform::BundlePath(GALLOP_BUNDLE_DIR, name);
  const auto to = platform::BundlePath(into, name);
  // ASSERT_TRUE can only stand in a function that returns void, which a constructor is not. On
  // failure it leaves just this helper, and the constructor goes on to the next bundle.
  ASSERT_TRUE(from && to) << name;
  // copy_file does not create folders, so the target's parent must exist first.
  std::filesystem::create_directories(to->parent_path());
  std::filesystem::copy_file(*from, *to, std::filesystem::copy_options::overwrite_existing);
}

// The built-in title texts as the build writes them beside the executable.
std::optional<std::string> BuiltInAsset(std::string_view name) {
  auto text = platform::ReadTextFile(std::filesystem::path(GALLOP_RESOURCE_DIR) /
                                     (std::string(name) + ".asset.json"));
  // The read error is dropped here: the caller only learns that there is no such text.
  if (!text) return std::nullopt;
  return *text;
}

template <typename Manager>
TemplateFactory FactoryFor() {
  // The bundle is opened when the factory is called, not when it is installed. A failed load marks
  // the test as failed and yields null.
  return [] {
    auto made = AssetBundleLoader::InstantiateAssetBundle(Manager::kBundleName, Manager::kTemplateName);
    EXPECT_TRUE(made) << made.Error();
    return made ? *made : nullptr;
  };
}

// What one value of a wired field must be: present, and for references inside the copy itself.
std::string CheckWired(const FieldValue& value, const GameObject& root) {
  const GameObject* object = nullptr;
  if (const auto* component = value.Get<Component*>()) {
    if (*component == nullptr) return "is not set";
    object = &(*component)->GetGameObject();
  } else if (const auto* target = value.Get<GameObject*>()) {
    object = *target;
  } else if (const auto* asset = value.Get<std::shared_ptr<platform::Asset>>()) {
    // An asset is not part of the copy's hierarchy, so only its presence is checked.
    return *asset == nullptr ? "is not set" : "";
  } else if (value.IsNull()) {
    return "is not set";
  } else {
    // Other values, such as numbers, have nothing to wire; an empty string means no fault.
    return "";
  }
  // Catches a null GameObject reference, which its branch above lets through.
  if (object == nullptr) return "is not set";
  return object->GetTransform().IsChildOf(root.GetTransform()) ? "" : "points outside the copy";
}

// "<where> <fault>", and "<where>[<index>]" for an item of a list field.
std::string FaultLine(const std::string& where, const std::string& fault) {
  return where + " " + fault;
}
std::string ItemOf(const std::string& where, std::size_t index) {
  return where + "[" + std::to_string(index) + "]";
}

}  // namespace

std::vector<std::string> UnwiredFields(const GameObject& root, const std::set<std::string>& components) {
  std::vector<std::string> faults;
  for (Component* component : root.GetComponentsInChildren<Component>(true)) {
    const platform::TypeInfo* type = platform::Types().FindFor(*component);
    // A name in the set that matches no component on the copy adds no fault, so a misspelt name
    // goes unnoticed.
    if (type == nullptr || components.count(type->Name()) == 0) continue;
    for (const platform::FieldInfo* field : type->AllFields()) {
      const std::string where = component->Name() + "." + type->Name() + "." + field->Name();
      const FieldValue value = field->Get(*component);
      if (const auto* items = value.Get<FieldValue::List>()) {
        if (items->empty()) faults.push_back(where + " is empty");
        for (std::size_t i = 0; i < items->size(); ++i) {
          // A null third item gives a line such as "Panel.GuideController._explanations[2] is not
          // set".
          if (std::string fault = CheckWired((*items)[i], root); !fault.empty()) {
            faults.push_back(FaultLine(ItemOf(where, i), fault));
          }
        }
      } else if (field->IsReference() || field->Type().kind == platform::FieldKind::AssetRef) {
        if (std::string fault = CheckWired(value, root); !fault.empty())
          faults.push_back(FaultLine(where, fault));
      }
    }
  }
  return faults;
}

ContentTest::ContentTest() {
  RegisterGameTypes();
  platform::SetPersistentDataFolder(folder.Path());
  platform::SetAudioDevice(audio);
  for (const char* bundle : kTestedBundles) CopyBuiltBundle(bundle, folder.Path());
  for (const char* bundle : kStadiumBundles) CopyBuiltBundle(bundle, folder.Path());
  CopyBuiltBundle(LocalizationManager::kBundleName, folder.Path());

  EXPECT_TRUE(platform::ui::Screen::SetSize(1280, 720));
  canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<platform::ui::Canvas>();

  LocalizationManager::SetBuiltInSource(BuiltInAsset);
  texts = LocalizationManager::Instance();
  texts->SetLanguage(eLanguage::English);
  const TableLoadReport report = texts->LoadLocalizationAsset();
  // The streamed message is evaluated only when the check fails, so front() is not called after a
  // good load.
  EXPECT_TRUE(report.Ok()) << report.errors.front();

  SoundManager::SetTemplateFactory(FactoryFor<SoundManager>());
  PortraitManager::SetTemplateFactory(FactoryFor<PortraitManager>());
  UiEffectSound::SetPlayer([](UiEffect effect) {
    // The cast goes by number, so both enums must keep the same values for the same sounds.
    // Without a sound manager the effect is dropped.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(static_cast<EffectEnum>(effect));
  });
}

ContentTest::~ContentTest() {
  // This body runs before the members are destroyed, so the engine, audio device and folder still
  // exist while the hooks are cleared and the bundles closed.
  UiEffectSound::SetPlayer({});
  SoundManager::SetTemplateFactory({});
  PortraitManager::SetTemplateFactory({});
  LocalizationManager::SetBuiltInSource({});
  AssetBundleLoader::CloseAll();
  platform::SetAudioDevice(nullptr);
  platform::SetPersistentDataFolder({});
}

platform::GameObject* ContentTest::PlaceUnderCanvas(std::string_view bundle, std::string_view templateName) {
  auto made = AssetBundleLoader::InstantiateAssetBundle(bundle, templateName, &canvas->GetTransform());
  // A failure here does not stop the test, so callers must check for null before using the copy.
  EXPECT_TRUE(made) << made.Error();
  return made ? *made : nullptr;
}

platform::GameObject* ContentTest::Place(std::string_view bundle, std::string_view templateName) {
  auto made = AssetBundleLoader::InstantiateAssetBundle(bundle, templateName);
  EXPECT_TRUE(made) << made.Error();
  return made ? *made : nullptr;
}

}  // namespace content_test
