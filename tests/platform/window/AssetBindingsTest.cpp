// Content made for the window keeps what the renderer needs: pixels of pictures, files of fonts.

#include <gtest/gtest.h>

#include "platform/content/Bindings.h"
#include "platform/content/PlatformTypes.h"
#include "platform/window/PixelAssets.h"

namespace {

using platform::window::FontFile;
using platform::window::PixelTexture;

TEST(WindowAssetBindingsTest, ContentTexturesKeepTheirPixelsAndFontsTheirFiles) {
  platform::RegisterPlatformTypes();
  platform::window::InstallWindowAssetBindings();
  platform::ContentBindings& bindings = platform::Bindings();

  platform::DecodedImage image{2, 1, {1, 2, 3, 4, 5, 6, 7, 8}};
  auto texture = std::dynamic_pointer_cast<PixelTexture>(bindings.makeTexture("Logo", image));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 2);
  EXPECT_EQ(texture->Rgba(), image.rgba);
  // Pixels that do not match the size make no texture (the bundle reports it).
  EXPECT_EQ(bindings.makeTexture("Bad", platform::DecodedImage{2, 2, {1, 2, 3}}), nullptr);

  auto font = std::dynamic_pointer_cast<FontFile>(bindings.makeFont("Main", {9, 8, 7}));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->File(), (platform::Bytes{9, 8, 7}));

  // Put back the headless bindings for whatever runs next in this process.
  platform::RegisterPlatformTypes();
}

TEST(WindowAssetBindingsTest, PixelTexturesAndFontFilesCheckWhatTheyAreGiven) {
  EXPECT_FALSE(PixelTexture::Make("Empty", 0, 4, {}));
  EXPECT_FALSE(PixelTexture::Make("Short", 1, 1, {1, 2, 3}));
  EXPECT_TRUE(PixelTexture::Make("Ok", 1, 1, {1, 2, 3, 4}));
  EXPECT_FALSE(platform::window::LoadFontFile("/nonexistent/font.ttf", "Missing"));
}

}  // namespace
