#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "platform/ui/Texture.h"

namespace platform {
class RenderTexture;
}

namespace platform::window {

// What a quad samples: a GL texture and whether its first row is the picture's bottom (render targets)
// or its top (uploaded pictures).
struct TextureView {
  GLuint id = 0;
  bool bottomUp = false;
};

// A render texture's framebuffer: colour texture plus depth buffer, sized like the texture.
struct RenderTarget {
  GLuint framebuffer = 0;
  GLuint color = 0;
  GLuint depth = 0;
  int width = 0;
  int height = 0;
};

// GL objects for the textures the scene uses, made on first use and released once their texture is
// gone (Collect). Pictures without pixels (plain ui::Texture) have no view: they draw as plain colour.
class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null id when the texture has nothing to show.
  TextureView View(const std::shared_ptr<ui::Texture>& texture);
  // The framebuffer a camera draws into; null on failure (logged once per texture).
  const RenderTarget* Target(const std::shared_ptr<RenderTexture>& texture);

  // Releases the GL objects of textures that no longer exist.
  void Collect();
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const ui::Texture> owner;
    GLuint texture = 0;
    RenderTarget target;
    bool failed = false;
  };

  Entry* Find(const ui::Texture* texture);
  Entry& Make(const std::shared_ptr<ui::Texture>& texture);
  static void Release(Entry& entry);

  std::unordered_map<const ui::Texture*, Entry> entries_;
};

}  // namespace platform::window
