/*
 * Makes the input for the content tests: temporary folders, files, packed and unpacked bundles,
 * small PNG and WAV files, and the registration of the test types. WriteBundle and
 * WriteBundleFolder both take their manifest from ManifestFor, so the same entries describe the
 * same assets in either form. The media makers build their bytes in memory and touch no disk. A
 * test that loads content naming the test types calls RegisterTestTypes first.
 */
#include "tests/platform/content/ContentTestSupport.h"

#include <stb_image_write.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "platform/content/BundleWriter.h"
#include "platform/content/Manifest.h"
#include "platform/content/PlatformTypes.h"
#include "platform/engine/Reflection.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;

// The comparison is strict, so a name that is nothing but the suffix does not match and an asset
// name is never empty. For "Icon.png" and ".png", 8 > 4 and the last four characters are compared.
bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Sorts entries by suffix: "Page.template.json" has 18 characters, the suffix takes 14, and the
// asset is called "Page". An entry with no known suffix gets no place in the manifest, though its
// bytes are still written. When two entries yield the same asset name, the later one replaces the
// earlier.
platform::Manifest ManifestFor(const std::string& bundleName, const std::vector<Entry>& entries) {
  struct Suffix {
    std::string_view text;
    platform::AssetKind kind;
  };
  // No suffix here is the end of another, so an entry matches at most one and the loop below needs
  // no break.
  static const Suffix kSuffixes[] = {
      {".template.json", platform::AssetKind::Template},
      {".asset.json", platform::AssetKind::Data},
      {".png", platform::AssetKind::Texture},
      {".ttf", platform::AssetKind::Font},
      {".wav", platform::AssetKind::AudioClip},
      {".ogg", platform::AssetKind::AudioClip},
      {".glb", platform::AssetKind::Mesh},
  };
  platform::Manifest manifest;
  manifest.bundle = bundleName;
  for (const Entry& entry : entries) {
    if (EndsWith(entry.name, ".scene.json")) {
      // A scene is listed under the "scene" value inside its JSON, not under its file name.
      // Malformed JSON or a missing key throws and so stops the test.
      const auto json = nlohmann::json::parse(platform::AsText(entry.bytes));
      manifest.scenes[json.at("scene").get<std::string>()] = entry.name;
      continue;
    }
    for (const Suffix& suffix : kSuffixes) {
      if (EndsWith(entry.name, suffix.text)) {
        manifest.assets[entry.name.substr(0, entry.name.size() - suffix.text.size())] = {suffix.kind,
                                                                                         entry.name};
      }
    }
  }
  return manifest;
}

// Callback for stb_image_write; context is the Bytes that MakePng passes in. Appending keeps the
// result right whether the picture comes in one call or several.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<platform::Bytes*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Lowest byte first, as WAV needs: 0x01020304 is written as 04 03 02 01.
void PutU32(platform::Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutU16(platform::Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  const char* configured = std::getenv("GALLOP_TEST_TMP");
  // A variable that is set but empty counts as not set.
  const fs::path base =
      configured != nullptr && *configured != '\0' ? fs::path(configured) : fs::temp_directory_path();
  std::random_device random;
  // The counter separates folders made in one process, and the random number separates processes
  // that run at the same time under one base.
  path_ = base / ("content-" + std::to_string(random()) + "-" + std::to_string(counter++));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code code;
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do; a folder that cannot be removed is left behind.
  fs::remove_all(path_, code);
}

platform::Bytes Text(std::string_view text) {
  return platform::Bytes(text.begin(), text.end());
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
platform::Bytes ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return platform::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& file, const platform::Bytes& bytes) {
  // An output stream does not create folders, so they have to exist before it opens the file.
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteBundle(const fs::path& file, const std::string& bundleName, const std::vector<Entry>& entries) {
  std::vector<platform::BundleFile> files;
  files.reserve(entries.size());
  for (const Entry& entry : entries) files.push_back({entry.name, entry.bytes});
  platform::Status status = platform::WriteBundleFile(file, ManifestFor(bundleName, entries), files);
  // Throwing ends the test at its setup, where otherwise it would go on without its bundle and
  // fail with a misleading message.
  if (!status) throw std::runtime_error(status.Error());
}

void WriteBundleFolder(const fs::path& folder, const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) WriteAll(folder / entry.name, entry.bytes);
  // Written last, so the manifest wins over an entry of the same name. The bundle name is fixed as
  // "builtin".
  WriteAll(folder / "manifest.json", Text(ManifestFor("builtin", entries).ToJson()));
}

platform::Bytes MakePng(int width, int height) {
  // Four bytes a pixel, all 0x80: a 3 x 2 picture takes 24 bytes, and a row is width * 4 bytes
  // long.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 0x80);
  platform::Bytes png;
  stbi_write_png_to_func(AppendBytes, &png, width, height, 4, pixels.data(), width * 4);
  return png;
}

// Writes 16-bit silence, where a frame is one sample for each channel. For 8000 Hz, one channel
// and 800 frames, blockAlign is 2, dataSize is 1600 and the whole file is 44 + 1600 bytes. Media
// tests patch the byte rate at offset 28 and the data size at offset 40, so the order and width of
// the header fields must stay.
platform::Bytes MakeWav(int sampleRate, int channels, int frames) {
  const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
  const std::uint32_t dataSize = static_cast<std::uint32_t>(frames) * blockAlign;
  platform::Bytes wav = Text("RIFF");
  // The RIFF size leaves out its own 8-byte start: 44 header bytes less 8 is 36.
  PutU32(wav, 36 + dataSize);
  for (char c : std::string_view("WAVEfmt ")) wav.push_back(static_cast<std::uint8_t>(c));
  PutU32(wav, 16);
  PutU16(wav, 1);
  PutU16(wav, static_cast<std::uint16_t>(channels));
  PutU32(wav, static_cast<std::uint32_t>(sampleRate));
  PutU32(wav, static_cast<std::uint32_t>(sampleRate) * blockAlign);
  PutU16(wav, blockAlign);
  PutU16(wav, 16);
  for (char c : std::string_view("data")) wav.push_back(static_cast<std::uint8_t>(c));
  PutU32(wav, dataSize);
  wav.resize(wav.size() + dataSize, 0);
  return wav;
}

void RegisterTestTypes() {
  // A static local is initialised once, even with several threads, so later calls register nothing
  // again.
  static const bool registered = [] {
    platform::RegisterPlatformTypes();
    // Content refers to fields and methods by these strings, underscores and capitals included. A
    // member added to TestPanel stays unknown to content until it is listed here.
    platform::Types()
        .Register<TestPanel>("TestPanel")
        .Field("_target", &TestPanel::_target)
        .Field("_weakTarget", &TestPanel::_weakTarget)
        .Field("_label", &TestPanel::_label)
        .Field("_button", &TestPanel::_button)
        .Field("_anchor", &TestPanel::_anchor)
        .Field("_peer", &TestPanel::_peer)
        .Field("_items", &TestPanel::_items)
        .Field("_numbers", &TestPanel::_numbers)
        .Field("_colours", &TestPanel::_colours)
        .Field("_big", &TestPanel::_big)
        .Field("_ratio", &TestPanel::_ratio)
        .Field("_flag", &TestPanel::_flag)
        .Field("_title", &TestPanel::_title)
        .Field("_mood", &TestPanel::_mood)
        .Field("_offset", &TestPanel::_offset)
        .Field("_turn", &TestPanel::_turn)
        .Field("_tint", &TestPanel::_tint)
        .Field("_picture", &TestPanel::_picture)
        .Field("_prefab", &TestPanel::_prefab)
        .Method("OnPressed", &TestPanel::OnPressed)
        .Method("OnToggled", &TestPanel::OnToggled);
    platform::Records()
        .Register<TestRow>("TestRow")
        .Field("index", &TestRow::index)
        .Field("languages", &TestRow::languages);
    platform::Records()
        .Register<TestArea>("TestArea")
        .Field("size", &TestArea::size)
        .Field("tint", &TestArea::tint);
    platform::Records()
        .Register<TestSettings>("TestSettings")
        .Field("IP", &TestSettings::IP)
        .Field("Port", &TestSettings::Port)
        .Field("Big", &TestSettings::Big)
        .Field("Ratio", &TestSettings::Ratio)
        .Field("On", &TestSettings::On)
        .Field("mood", &TestSettings::mood)
        .Field("turn", &TestSettings::turn)
        .Field("area", &TestSettings::area)
        .Field("rows", &TestSettings::rows)
        .Field("icon", &TestSettings::icon);
    return true;
  }();
  (void)registered;
}

}  // namespace content_test
