#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Loaded.h"
#include "platform/ui/Texture.h"

namespace platform::window {

using PixelBytes = std::vector<std::uint8_t>;

// A texture that keeps its pixels for the renderer: 8-bit RGBA rows, top row first.
class PixelTexture final : public ui::Texture {
 public:
  // The pixels must hold width × height × 4 bytes; Make checks that.
  static Loaded<std::shared_ptr<PixelTexture>> Make(std::string name, int width, int height, PixelBytes rgba);

  const PixelBytes& Rgba() const { return rgba_; }

  PixelTexture(std::string name, int width, int height, PixelBytes rgba)
      : Texture(std::move(name), width, height), rgba_(std::move(rgba)) {}

 private:
  PixelBytes rgba_;
};

// A font that keeps its TrueType/OpenType file for the text renderer.
class FontFile final : public ui::Font {
 public:
  FontFile(std::string name, PixelBytes file) : Font(std::move(name)), file_(std::move(file)) {}

  const PixelBytes& File() const { return file_; }

 private:
  PixelBytes file_;
};

// Reads a font file from disk (the system's Noto fonts, for instance).
Loaded<std::shared_ptr<FontFile>> LoadFontFile(const std::filesystem::path& path, std::string name);

// Where Debian's fonts-noto-core puts the faces the game needs: Latin and Vietnamese, and Thai.
inline constexpr const char* kNotoSansPath = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
inline constexpr const char* kNotoSansThaiPath = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";

// Makes content textures and fonts keep their pixels and font files (the headless bindings keep only
// sizes and names). Call after RegisterPlatformTypes(), which installs the headless bindings.
void InstallWindowAssetBindings();

}  // namespace platform::window
