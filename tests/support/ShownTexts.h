#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/PngPixels.h"

// What a screenshot shows of the texts below one object: every text that is shown (active, enabled, not
// blank, not clipped away by a mask or the screen) must leave ink in its rectangle, pixels that stand
// apart from the rectangle's most common colour. A text hidden under another picture, drawn without
// its glyphs or placed off its box leaves none. The screen canvas's units are the picture's pixels.
class ShownTexts {
 public:
  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
  };

  // "path: text" of each shown text below `root` without ink in `png`; one entry naming the file when
  // the picture does not load.
  static std::vector<std::string> WithoutInk(platform::GameObject& root, const std::filesystem::path& png) {
    const Picture picture = LoadPngPixels<Picture>(png);
    if (picture.rgba.empty()) return {"no picture: " + png.string()};
    std::vector<std::string> missing;
    const platform::ui::Rect screen{0.0f, 0.0f, static_cast<float>(picture.width),
                                    static_cast<float>(picture.height)};
    Walk(root, screen, root.Name(), picture, missing);
    return missing;
  }

  // How many texts below `root` are shown, so that a check over none fails.
  static int Count(platform::GameObject& root) {
    int count = 0;
    for (const auto* text : root.GetComponentsInChildren<platform::ui::Text>()) count += Shown(*text) ? 1 : 0;
    return count;
  }

 private:
  static constexpr int kInkDistance = 48;  // per channel, from the rectangle's most common colour
  static constexpr int kMinInk = 3;        // a hyphen in a small size leaves a handful

  static bool Shown(const platform::ui::Text& text) {
    return text.Enabled() && text.GetGameObject().ActiveInHierarchy() &&
           text.GetText().find_first_not_of(" \n\t") != std::string::npos;
  }

  static platform::ui::Rect Intersect(const platform::ui::Rect& a, const platform::ui::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }

  static void Walk(platform::GameObject& object, platform::ui::Rect clip, const std::string& path,
                   const Picture& picture, std::vector<std::string>& missing) {
    if (!object.ActiveInHierarchy()) return;
    auto* rect = object.GetComponent<platform::ui::RectTransform>();
    if (rect != nullptr && object.GetComponent<platform::ui::RectMask2D>() != nullptr)
      clip = Intersect(clip, rect->WorldRect());
    const auto* text = object.GetComponent<platform::ui::Text>();
    if (text != nullptr && rect != nullptr && Shown(*text)) {
      const platform::ui::Rect box = Intersect(clip, rect->WorldRect());
      if (box.width >= 1.0f && box.height >= 1.0f && Ink(picture, box) < kMinInk)
        missing.push_back(path + ": " + text->GetText());
    }
    platform::Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
      platform::GameObject& child = transform.GetChild(i)->GetGameObject();
      Walk(child, clip, path + "/" + child.Name(), picture, missing);
    }
  }

  // Pixels in the box (y up) apart from its most common colour.
  static int Ink(const Picture& picture, const platform::ui::Rect& box) {
    const int x0 = static_cast<int>(std::floor(box.x)), x1 = static_cast<int>(std::ceil(box.x + box.width));
    const int y0 = static_cast<int>(std::floor(box.y)), y1 = static_cast<int>(std::ceil(box.y + box.height));
    auto at = [&](int x, int y) {
      const std::size_t row = static_cast<std::size_t>(picture.height - 1 - y);
      return &picture.rgba[(row * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4];
    };
    std::map<int, int> colours;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t* p = at(x, y);
        ++colours[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
      }
    }
    if (colours.empty()) return 0;
    const int common = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                         return a.second < b.second;
                       })->first;
    const int base[3] = {((common >> 8) & 15) * 16 + 8, ((common >> 4) & 15) * 16 + 8,
                         (common & 15) * 16 + 8};
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t* p = at(x, y);
        int apart = 0;
        for (int c = 0; c < 3; ++c) apart = std::max(apart, std::abs(static_cast<int>(p[c]) - base[c]));
        ink += apart > kInkDistance ? 1 : 0;
      }
    }
    return ink;
  }
};
