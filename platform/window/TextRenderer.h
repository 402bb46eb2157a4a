#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/Texture.h"
#include "platform/window/PixelAssets.h"
#include "platform/window/TextAtlas.h"
#include "platform/window/TextLayout.h"

struct _TTF_Font;

namespace platform::window {

// A text as drawn: its place in the atlas (empty when nothing shows) and its size in pixels.
struct RenderedText {
  AtlasRegion region;
  int width = 0;
  int height = 0;
};

// Renders texts with SDL2_ttf (HarfBuzz shaping) into the atlas, once per font, pixel size, wrap width
// and string. Each face falls back to the system's Noto Sans Thai for Thai, so a label in Latin,
// Vietnamese or Thai shows whole; a font without a file (made in code) draws with Noto Sans.
class TextRenderer {
 public:
  explicit TextRenderer(TextAtlas& atlas);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Starts SDL2_ttf and loads the fallback faces; false (error set) when no default face is found.
  bool Init(std::string& error);
  // Called before the atlas is cleared to make room, so that quads pending on it are drawn first.
  void SetBeforeAtlasClear(std::function<void()> flush) { beforeAtlasClear_ = std::move(flush); }

  // wrapWidth 0: no wrapping. Null when there is no face; an empty region when nothing shows (blank, or
  // larger than the atlas).
  // column: where lines of different lengths sit in the block (0 left, 1 centre, 2 right).
  const RenderedText* Render(const std::shared_ptr<ui::Font>& font, int pixelSize, int wrapWidth, int column,
                             std::string_view text);

  std::size_t CachedCount() const { return cache_.size(); }
  // Renders done since the start (cache misses).
  std::size_t RenderCount() const { return renders_; }

 private:
  static constexpr std::size_t kMaxCached = 4096;
  static constexpr int kMaxPixelSize = 512;

  struct Face {
    std::shared_ptr<const FontFile> file;
    int pixelSize = 0;
    _TTF_Font* font = nullptr;
  };
  struct Key {
    const void* file;
    int pixelSize;
    int wrapWidth;
    int column;
    std::string text;
  };
  struct KeyView {
    const void* file;
    int pixelSize;
    int wrapWidth;
    int column;
    std::string_view text;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& key) const;
    std::size_t operator()(const Key& key) const {
      return (*this)(KeyView{key.file, key.pixelSize, key.wrapWidth, key.column, key.text});
    }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView View(const Key& key) {
      return {key.file, key.pixelSize, key.wrapWidth, key.column, key.text};
    }
    static KeyView View(const KeyView& key) { return key; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const KeyView x = View(a), y = View(b);
      return x.file == y.file && x.pixelSize == y.pixelSize && x.wrapWidth == y.wrapWidth &&
             x.column == y.column && x.text == y.text;
    }
  };

  _TTF_Font* FaceFor(const std::shared_ptr<const FontFile>& file, int pixelSize);
  // The fallback chain for a font at a size: its own face (or the default), then Thai.
  bool Chain(const std::shared_ptr<const FontFile>& file, int pixelSize);
  int MeasureLine(std::string_view line);
  bool Draw(std::string_view text, int wrapWidth, int column, RenderedText& out);
  void DrawLine(std::string_view line, int left, int top, int ascent, int blockWidth, int blockHeight);

  TextAtlas& atlas_;
  std::function<void()> beforeAtlasClear_;
  bool started_ = false;
  std::shared_ptr<const FontFile> defaultFile_;
  std::shared_ptr<const FontFile> thaiFile_;
  std::vector<Face> faces_;
  std::unordered_map<Key, RenderedText, KeyHash, KeyEqual> cache_;
  std::size_t renders_ = 0;

  // Scratch for a render (cache misses only).
  std::vector<_TTF_Font*> chain_;
  std::vector<TextRun> runs_;
  std::vector<std::string_view> lines_;
  std::vector<std::uint8_t> pixels_;
  std::string scratch_;
};

}  // namespace platform::window
