#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Archive.h"
#include "platform/content/Records.h"
#include "platform/content/Template.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"

namespace content_test {

// A unique folder under GALLOP_TEST_TMP (or the system's temporary folder), removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

 private:
  std::filesystem::path path_;
};

struct Entry {
  std::string name;  // as the bundler names sources: "Page.template.json", "Icon.png", ...
  platform::Bytes bytes;
};

platform::Bytes Text(std::string_view text);
platform::Bytes ReadAll(const std::filesystem::path& file);
void WriteAll(const std::filesystem::path& file, const platform::Bytes& bytes);
// A bundle file made from entries the way the bundler makes it (kind and name from the file suffix).
void WriteBundle(const std::filesystem::path& file, const std::string& bundleName,
                 const std::vector<Entry>& entries);
// An unpacked bundle folder of the same entries.
void WriteBundleFolder(const std::filesystem::path& folder, const std::vector<Entry>& entries);

platform::Bytes MakePng(int width, int height);
platform::Bytes MakeWav(int sampleRate, int channels, int frames);

// The platform types plus the test types below; once per process.
void RegisterTestTypes();

enum class Mood : std::int32_t { Calm = 0, Eager = 2 };

// A component with a field of every kind content can wire, and operations for events.
class TestPanel : public platform::Component {
 public:
  platform::GameObject* _target = nullptr;
  platform::Weak<platform::GameObject> _weakTarget;
  platform::ui::Text* _label = nullptr;
  platform::ui::Button* _button = nullptr;
  platform::Transform* _anchor = nullptr;
  TestPanel* _peer = nullptr;
  std::vector<platform::GameObject*> _items;
  std::vector<std::int32_t> _numbers;
  std::vector<platform::Color> _colours;
  std::int64_t _big = 0;
  float _ratio = 0.0f;
  bool _flag = false;
  std::string _title;
  Mood _mood = Mood::Calm;
  glm::vec3 _offset{0.0f};
  glm::quat _turn{1.0f, 0.0f, 0.0f, 0.0f};
  platform::Color _tint;
  std::shared_ptr<platform::ui::Texture> _picture;
  std::shared_ptr<platform::Template> _prefab;

  std::vector<std::int32_t> pressed;
  std::vector<bool> toggled;
  bool targetSetAtAwake = false;

  void OnPressed(std::int32_t value) { pressed.push_back(value); }
  void OnToggled(bool on) { toggled.push_back(on); }

 protected:
  void Awake() override { targetSetAtAwake = _target != nullptr; }
};

struct TestRow {
  std::int32_t index = 0;
  std::vector<std::string> languages;
};

struct TestArea {
  glm::vec2 size{0.0f};
  platform::Color tint;
};

class TestSettings : public platform::DataAsset {
 public:
  using DataAsset::DataAsset;
  std::string IP;
  std::int32_t Port = 0;
  std::int64_t Big = 0;
  float Ratio = 0.0f;
  bool On = false;
  Mood mood = Mood::Calm;
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  TestArea area;
  std::vector<TestRow> rows;
  std::shared_ptr<platform::ui::Texture> icon;
};

}  // namespace content_test
