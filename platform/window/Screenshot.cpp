/*
 * Reads pixels back from GL, saves them as a PNG and builds file names from frame numbers. For a
 * size that is not positive ReadFramebuffer returns an empty vector and WritePng returns an error,
 * so a caller can pass the result straight on.
 */
#include "platform/window/Screenshot.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>
#include <system_error>

namespace platform::window {

std::vector<std::uint8_t> ReadFramebuffer(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // Widened before multiplying, so large sizes do not overflow int.
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads bottom row first.
  for (std::size_t top = 0, bottom = static_cast<std::size_t>(height) - 1; top < bottom; ++top, --bottom) {
    // Swaps rows from the outside in. With height 5, rows 0 and 4, then 1 and 3 change places, and
    // row 2 stays.
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                     pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                     pixels.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
  }
  return pixels;
}

Status WritePng(const std::filesystem::path& file, int width, int height,
                const std::vector<std::uint8_t>& rgba) {
  // The PNG writer is given no buffer length, so a size mismatch must be caught here or it would
  // read past the end.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return Status::Error("screenshot " + file.string() + ": no pixels");
  }
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error)
    return Status::Error("screenshot folder " + file.parent_path().string() + ": " + error.message());
  std::filesystem::path partial = file;
  partial += ".part";
  if (stbi_write_png(partial.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    // The result is a failure already, so an error from this removal is ignored.
    std::filesystem::remove(partial, error);
    return Status::Error("screenshot " + file.string() + " could not be written");
  }
  // Both names are in the same folder, so the rename does not cross file systems; an existing file
  // of that name is replaced.
  std::filesystem::rename(partial, file, error);
  if (error) return Status::Error("screenshot " + file.string() + ": " + error.message());
  return Status::Ok();
}

// Six digits is a minimum width: frame 1234567 gives frame-1234567.png, which no longer sorts by
// name among the shorter ones.
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, std::int64_t frame) {
  return folder / fmt::format("frame-{:06d}.png", frame);
}

}  // namespace platform::window
