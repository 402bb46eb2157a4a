/*
 * Keeps the GL counterpart of each scene texture, keyed by the texture's address. View and Target
 * both go through Find and call Make on a miss; an entry holds its texture weakly, so the cache
 * does not keep it alive, and Collect drops the entries whose texture has gone. Failed and
 * pixelless textures get entries too, so they are not tried again on each use. Making and
 * releasing entries, the destructor included, needs the GL context to be current.
 */
#include "platform/window/TextureCache.h"

#include "platform/engine/Log.h"
#include "platform/scene3d/RenderTexture.h"
#include "platform/window/PixelAssets.h"

namespace platform::window {
namespace {

GLuint MakeColorTexture(int width, int height, const void* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed, so no padding to 4 bytes may be assumed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // There is a single mipmap level, and GL's default minifying filter would need the others.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

GLenum DepthFormat(int bits) {
  if (bits == 16) return GL_DEPTH_COMPONENT16;
  if (bits == 32) return GL_DEPTH_COMPONENT32F;
  return GL_DEPTH_COMPONENT24;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) Release(entry);
}

// Gives null for a stale entry too, after releasing it, so that the caller makes a new one.
TextureCache::Entry* TextureCache::Find(const ui::Texture* texture) {
  auto found = entries_.find(texture);
  if (found == entries_.end()) return nullptr;
  // Another texture may have been made at a freed one's address.
  if (found->second.owner.lock().get() != texture) {
    Release(found->second);
    entries_.erase(found);
    return nullptr;
  }
  return &found->second;
}

// Making a render target leaves framebuffer 0 bound, whatever was bound before, so callers bind
// their own target afterwards.
TextureCache::Entry& TextureCache::Make(const std::shared_ptr<ui::Texture>& texture) {
  Entry entry;
  entry.owner = texture;
  if (auto* target = dynamic_cast<RenderTexture*>(texture.get())) {
    RenderTarget& made = entry.target;
    made.width = target->Width();
    made.height = target->Height();
    // Null pixels reserve storage without filling it.
    made.color = MakeColorTexture(made.width, made.height, nullptr);
    glGenFramebuffers(1, &made.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.color, 0);
    // Without depth bits made.depth stays 0, which Release takes as nothing to delete.
    if (target->DepthBits() > 0) {
      glGenRenderbuffers(1, &made.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, made.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, DepthFormat(target->DepthBits()), made.width, made.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      LogError("render texture '{}' cannot be drawn into on this GPU", texture->Name());
      // The entry is kept with its GL objects, so the error is logged once and Release still frees
      // them.
      entry.failed = true;
    } else {
      // Transparent until a camera draws into it, rather than whatever the memory held.
      glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The same GL texture as target.color; Release deletes it through this field alone.
    entry.texture = made.color;
  } else if (auto* pixels = dynamic_cast<PixelTexture*>(texture.get())) {
    entry.texture = MakeColorTexture(pixels->Width(), pixels->Height(), pixels->Rgba().data());
  }
  // A plain ui::Texture reaches this with texture 0, which View passes on as nothing to show.
  return entries_.insert_or_assign(texture.get(), std::move(entry)).first->second;
}

TextureView TextureCache::View(const std::shared_ptr<ui::Texture>& texture) {
  if (!texture) return {};
  Entry* entry = Find(texture.get());
  if (entry == nullptr) entry = &Make(texture);
  if (entry->failed) return {};
  // Only render targets have a framebuffer, and GL draws them with the bottom row first.
  return {entry->texture, entry->target.framebuffer != 0};
}

const RenderTarget* TextureCache::Target(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return nullptr;
  Entry* entry = Find(texture.get());
  if (entry == nullptr) entry = &Make(texture);
  // Checked before handing out the target, so a caller never gets one that is incomplete.
  if (entry->failed || entry->target.framebuffer == 0) return nullptr;
  return &entry->target;
}

void TextureCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      Release(it->second);
      // erase returns the next entry, so the loop advances by itself only when nothing is removed.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::Release(Entry& entry) {
  if (entry.target.framebuffer != 0) glDeleteFramebuffers(1, &entry.target.framebuffer);
  if (entry.target.depth != 0) glDeleteRenderbuffers(1, &entry.target.depth);
  if (entry.texture != 0) glDeleteTextures(1, &entry.texture);
  // Zeroing the ids makes a second release harmless.
  entry = Entry{};
}

}  // namespace platform::window
