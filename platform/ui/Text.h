#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/Texture.h"

namespace platform::ui {

// A label. Its text is drawn literally, character for character: nothing in it is read as markup, so
// texts that players wrote show as they were typed.
class Text final : public Graphic {
 public:
  Text() = default;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Copies into the text's own storage: no allocation while the new text fits it.
  void AssignText(std::string_view text) { text_.assign(text); }
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  std::int32_t FontSize() const { return fontSize_; }
  void SetFontSize(std::int32_t size) { fontSize_ = size; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }

  static void Register(TypeRegistry& registry);

 private:
  std::string text_;
  std::shared_ptr<Font> font_;
  std::int32_t fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace platform::ui
