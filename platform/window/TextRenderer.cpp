/*
 * Turns strings into blocks of white glyphs in the shared atlas and remembers where each one
 * landed. Render looks a text up first; on a miss Chain picks the faces, Draw wraps and measures
 * the lines, and DrawLine merges each run into pixels_ before the atlas takes the block. These
 * steps pass their data through the scratch members, so Chain must run before Draw, and
 * MeasureLine on a line right before DrawLine on the same line. Cached regions point into the
 * atlas, so the cache and the atlas are cleared together.
 */
#include "platform/window/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/engine/Log.h"

namespace platform::window {
namespace {

// Only the alpha of the glyphs is copied, and colour is not part of the cache key: one block
// serves quads of different tints.
constexpr SDL_Color kWhite{255, 255, 255, 255};

}  // namespace

// Both key types hash through here, so a lookup by view finds a stored string. As column is 0 to
// 2, the factor 3 leaves room for it: size 20, wrap 100, column 1 gives (20 * 65599 + 100) * 3 + 1
// = 3936241.
std::size_t TextRenderer::KeyHash::operator()(const KeyView& key) const {
  std::size_t hash = std::hash<std::string_view>()(key.text);
  hash ^= std::hash<const void*>()(key.file) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  hash ^= std::hash<int>()((key.pixelSize * 65599 + key.wrapWidth) * 3 + key.column) + 0x9e3779b97f4a7c15ULL +
          (hash << 6) + (hash >> 2);
  return hash;
}

TextRenderer::TextRenderer(TextAtlas& atlas) : atlas_(atlas) {}

TextRenderer::~TextRenderer() {
  // Fonts close before SDL2_ttf stops, and while faces_ still holds the files whose bytes they
  // read.
  for (Face& face : faces_) TTF_CloseFont(face.font);
  if (started_) TTF_Quit();
}

bool TextRenderer::Init(std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("SDL2_ttf: ") + TTF_GetError();
    return false;
  }
  // Set before the fonts load, so that the destructor balances TTF_Init even when loading fails.
  started_ = true;
  auto latin = LoadFontFile(kNotoSansPath, "Noto Sans");
  if (!latin) {
    error = latin.Error() + " (install fonts-noto-core)";
    return false;
  }
  defaultFile_ = *latin;
  if (auto thai = LoadFontFile(kNotoSansThaiPath, "Noto Sans Thai")) {
    thaiFile_ = *thai;
  } else {
    LogWarning("{}: Thai texts will not show", thai.Error());
  }
  return true;
}

TTF_Font* TextRenderer::FaceFor(const std::shared_ptr<const FontFile>& file, int pixelSize) {
  for (const Face& face : faces_) {
    if (face.file == file && face.pixelSize == pixelSize) return face.font;
  }
  // The font reads the file's bytes in place, so they must outlive it; the Face stored below
  // shares ownership for that. The 1 passes source to SDL2_ttf, which closes it with the font.
  SDL_RWops* source = SDL_RWFromConstMem(file->File().data(), static_cast<int>(file->File().size()));
  TTF_Font* font = source == nullptr ? nullptr : TTF_OpenFontRW(source, 1, pixelSize);
  if (font == nullptr) {
    LogError("font '{}' cannot be read: {}", file->Name(), TTF_GetError());
    return nullptr;
  }
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  faces_.push_back(Face{file, pixelSize, font});
  return font;
}

// Fills chain_ in the order that run.face indexes: the font's own face, or the default if it has
// none or cannot be opened, then Thai. A missing Thai face is no failure.
bool TextRenderer::Chain(const std::shared_ptr<const FontFile>& file, int pixelSize) {
  chain_.clear();
  if (TTF_Font* own = FaceFor(file ? file : defaultFile_, pixelSize)) chain_.push_back(own);
  if (chain_.empty() && file && defaultFile_) {
    if (TTF_Font* fallback = FaceFor(defaultFile_, pixelSize)) chain_.push_back(fallback);
  }
  if (chain_.empty()) return false;
  if (thaiFile_) {
    if (TTF_Font* thai = FaceFor(thaiFile_, pixelSize)) chain_.push_back(thai);
  }
  return true;
}

// Adds up the widths of the line's runs and leaves them in runs_, where DrawLine reads them. A run
// that cannot be measured counts as 0.
int TextRenderer::MeasureLine(std::string_view line) {
  const auto covers = [this](int face, char32_t c) {
    return TTF_GlyphIsProvided32(chain_[static_cast<std::size_t>(face)], c) != 0;
  };
  SplitRuns(line, static_cast<int>(chain_.size()), covers, runs_);
  int width = 0;
  for (const TextRun& run : runs_) {
    TTF_Font* font = chain_[static_cast<std::size_t>(run.face)];
    // SDL2_ttf wants a terminated string, and a run is a view into a longer one.
    scratch_.assign(line.substr(run.begin, run.end - run.begin));
    // The script stays set on the font, which several runs may share, so it is set again before
    // each run, here and in DrawLine alike, to keep measured and drawn shapes equal.
    TTF_SetFontScriptName(font, run.thai ? "Thai" : "Latn");
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) == 0) width += w;
  }
  return width;
}

void TextRenderer::DrawLine(std::string_view line, int left, int top, int ascent, int blockWidth,
                            int blockHeight) {
  int x = left;
  for (const TextRun& run : runs_) {
    TTF_Font* font = chain_[static_cast<std::size_t>(run.face)];
    scratch_.assign(line.substr(run.begin, run.end - run.begin));
    TTF_SetFontScriptName(font, run.thai ? "Thai" : "Latn");
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, scratch_.c_str(), kWhite);
    if (rendered == nullptr) continue;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) continue;
    // Puts the faces on one baseline: with a block ascent of 30 and a face ascent of 24, the run
    // starts 6 rows below top.
    const int offsetY = top + ascent - TTF_FontAscent(font);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
      const int y = offsetY + row;
      if (y < 0 || y >= blockHeight) continue;
      for (int column = 0; column < rgba->w; ++column) {
        const int bx = x + column;
        if (bx < 0 || bx >= blockWidth) continue;
        // RGBA32 is in byte order on every platform, so alpha is the fourth byte; rows may be
        // padded, hence pitch.
        const std::uint8_t alpha = source[row * rgba->pitch + column * 4 + 3];
        std::uint8_t& target = pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(blockWidth) +
                                        static_cast<std::size_t>(bx)) *
                                           4 +
                                       3];
        // Where the boxes of neighbouring runs overlap, the stronger alpha wins, so an empty edge
        // does not erase a glyph.
        target = std::max(target, alpha);
      }
    }
    x += rgba->w;
    SDL_FreeSurface(rgba);
  }
}

bool TextRenderer::Draw(std::string_view text, int wrapWidth, int column, RenderedText& out) {
  WrapLines(
      text, wrapWidth, [this](std::string_view line) { return MeasureLine(line); }, lines_);
  int ascent = 0, descent = 0;
  // Covers the whole chain, whatever faces the text uses, so line height does not change with the
  // script. SDL2_ttf gives descents as negative numbers.
  for (TTF_Font* font : chain_) {
    ascent = std::max(ascent, TTF_FontAscent(font));
    descent = std::max(descent, -TTF_FontDescent(font));
  }
  const int lineHeight = ascent + descent;
  int width = 0;
  for (std::string_view line : lines_) width = std::max(width, MeasureLine(line));
  const int height = lineHeight * static_cast<int>(lines_.size());
  out = RenderedText{};
  out.width = width;
  out.height = height;
  // A blank text is a success with an empty region, not one that fails to fit.
  if (width <= 0 || height <= 0) return true;
  if (width > TextAtlas::kSize || height > TextAtlas::kSize) return false;

  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
  // Colour stays white where alpha is 0, so that sampling between texels does not darken glyph
  // edges.
  for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 0;
  int top = 0;
  for (std::string_view line : lines_) {
    const int lineWidth = MeasureLine(line);  // also splits the line into runs_ for DrawLine
    // For a block 100 wide and a line of 60, columns 0, 1 and 2 start at 0, 20 and 40.
    DrawLine(line, (width - lineWidth) * column / 2, top, ascent, width, height);
    top += lineHeight;
  }
  ++renders_;

  std::optional<AtlasRegion> region = atlas_.Insert(width, height, pixels_.data());
  // When the atlas is full, pending quads are flushed before their texels go, then the block is
  // tried once more in the emptied atlas.
  if (!region) {
    if (beforeAtlasClear_) beforeAtlasClear_();
    atlas_.Clear();
    cache_.clear();
    region = atlas_.Insert(width, height, pixels_.data());
    if (!region) return false;
  }
  out.region = *region;
  return true;
}

// The result points into cache_, so it holds only until a later call clears the cache.
const RenderedText* TextRenderer::Render(const std::shared_ptr<ui::Font>& font, int pixelSize, int wrapWidth,
                                         int column, std::string_view text) {
  if (!started_ || pixelSize <= 0) return nullptr;
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  auto file = std::dynamic_pointer_cast<const FontFile>(font);
  // Fonts without a file share the default file's identity, and so its cached texts.
  const void* identity =
      file ? static_cast<const void*>(file.get()) : static_cast<const void*>(defaultFile_.get());
  column = std::clamp(column, 0, 2);
  const KeyView key{identity, pixelSize, wrapWidth, column, text};
  if (auto found = cache_.find(key); found != cache_.end()) return &found->second;

  if (!Chain(file, pixelSize)) return nullptr;
  if (cache_.size() >= kMaxCached) {
    if (beforeAtlasClear_) beforeAtlasClear_();
    atlas_.Clear();
    cache_.clear();
  }
  RenderedText rendered;
  if (!Draw(text, wrapWidth, column, rendered)) {
    // Kept as an empty entry, so that it is reported once rather than every frame.
    LogWarning("a text of {} bytes at {} px does not fit the text atlas", text.size(), pixelSize);
    rendered = RenderedText{};
  }
  // Added after Draw, which may itself clear cache_.
  return &cache_.emplace(Key{identity, pixelSize, wrapWidth, column, std::string(text)}, rendered)
              .first->second;
}

}  // namespace platform::window
