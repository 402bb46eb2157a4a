/*
 * Makes textures and fonts that keep their raw bytes in memory, and installs functions in the
 * content bindings so that loaded content gets these types. Make and LoadFontFile report failure
 * through Loaded with a message, while the texture binding can only return null.
 */
#include "platform/window/PixelAssets.h"

#include <fstream>
#include <iterator>

#include "platform/content/Bindings.h"

namespace platform::window {

Loaded<std::shared_ptr<PixelTexture>> PixelTexture::Make(std::string name, int width, int height,
                                                         PixelBytes rgba) {
  using Result = Loaded<std::shared_ptr<PixelTexture>>;
  if (width <= 0 || height <= 0) return Result::Error("texture '" + name + "' has no pixels");
  // Widened before multiplying, so large sizes don't overflow int. A 2×3 image needs 2 * 3 * 4 =
  // 24 bytes; fewer or more are refused.
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (rgba.size() != expected) {
    return Result::Error("texture '" + name + "' holds " + std::to_string(rgba.size()) + " bytes, not " +
                         std::to_string(expected));
  }
  return Result::Ok(std::make_shared<PixelTexture>(std::move(name), width, height, std::move(rgba)));
}

Loaded<std::shared_ptr<FontFile>> LoadFontFile(const std::filesystem::path& path, std::string name) {
  using Result = Loaded<std::shared_ptr<FontFile>>;
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result::Error("cannot open font " + path.string());
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  PixelBytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.empty()) return Result::Error("font " + path.string() + " is empty");
  return Result::Ok(std::make_shared<FontFile>(std::move(name), std::move(file)));
}

void InstallWindowAssetBindings() {
  ContentBindings& bindings = Bindings();
  bindings.makeTexture = [](std::string name, DecodedImage image) -> std::shared_ptr<Asset> {
    auto made = PixelTexture::Make(std::move(name), image.width, image.height, std::move(image.rgba));
    // A size mismatch ends as null here, and Make's message is dropped.
    if (!made) return nullptr;
    return *made;
  };
  bindings.makeFont = [](std::string name, Bytes file) -> std::shared_ptr<Asset> {
    return std::make_shared<FontFile>(std::move(name), std::move(file));
  };
}

}  // namespace platform::window
