#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/engine/Status.h"

namespace platform::window {

// The pixels of the bound framebuffer as RGBA rows, top row first.
std::vector<std::uint8_t> ReadFramebuffer(int width, int height);

// Writes RGBA rows (top row first) as a PNG file, creating its folder; the file appears whole or not at
// all (written beside it, then renamed).
Status WritePng(const std::filesystem::path& file, int width, int height,
                const std::vector<std::uint8_t>& rgba);

// "frame-000042.png" in folder.
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, std::int64_t frame);

}  // namespace platform::window
