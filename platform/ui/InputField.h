#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Weak.h"
#include "platform/ui/InputHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class Graphic;
class Text;

// A one-line text entry. A press focuses it (or ActivateInputField); typed text goes in at the end,
// Backspace removes the last character, Return or a press elsewhere ends the editing (end-edit event).
// characterLimit (0: none) counts UTF-16 units, as the game counts characters; what does not fit is
// dropped, as are line breaks (malformed UTF-8 becomes U+FFFD). The label (textComponent) shows the text, or
// for a password one '*' per character, so the typed password never reaches a displayed string; the
// placeholder shows while the text is empty. Value-changed fires on every real change of the text.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
 public:
  enum class ContentType : std::int32_t { Standard = 0, Password = 1 };
  static constexpr char kMaskCharacter = '*';

  InputField() = default;

  const std::string& GetText() const { return text_; }
  // Cut to the character limit.
  // By value: operations called by name take their string that way.
  void SetText(std::string text) { Set(text, true); }  // NOLINT(performance-unnecessary-value-param)
  void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
  std::int32_t CharacterLimit() const { return characterLimit_; }
  // Cuts the current text to the new limit.
  void SetCharacterLimit(std::int32_t limit);
  ContentType GetContentType() const { return contentType_; }
  void SetContentType(ContentType type);
  bool IsPassword() const { return contentType_ == ContentType::Password; }
  // What the label shows.
  std::string DisplayedText() const;

  Text* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool IsFocused() const { return focused_; }
  // Focuses the field (selecting it) so that typed text comes here; nothing while not interactable.
  void ActivateInputField();
  void DeactivateInputField();

  UiEvent<std::string>& OnValueChanged() { return onValueChanged_; }
  UiEvent<std::string>& OnEndEdit() { return onEndEdit_; }

  // A press on the field is the field's own: it does not reach buttons beneath or around it.
  void OnPointerClick(const PointerEventData&) override {}
  void OnTextInput(std::string_view text) override;
  void OnKey(KeyCode key) override;

  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CloneMap& map) override;

  static void Register(TypeRegistry& registry);

 protected:
  void Awake() override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnInteractableChanged() override;

 private:
  void Set(std::string_view text, bool notify);
  void EndEdit();
  void ShowText();

  std::string text_;
  std::int32_t characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  Weak<Text> textComponent_;
  Weak<Graphic> placeholder_;
  UiEvent<std::string> onValueChanged_;
  UiEvent<std::string> onEndEdit_;
  bool focused_ = false;
};

}  // namespace platform::ui
