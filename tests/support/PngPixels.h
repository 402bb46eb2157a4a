#pragma once

#include <stb_image.h>

#include <cstddef>
#include <filesystem>

// A PNG file read into a picture type of a test (its `width`, `height` and `rgba`, four bytes a pixel,
// top row first); a file that does not load gives an empty picture. The program links stb.
template <typename Picture>
Picture LoadPngPixels(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  stbi_uc* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
  if (data == nullptr) return picture;
  picture.rgba.assign(data, data + static_cast<std::ptrdiff_t>(picture.width) * picture.height * 4);
  stbi_image_free(data);
  return picture;
}
