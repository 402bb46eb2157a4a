/*
 * Holds one line of UTF-8 text and edits it at the end while the field has focus. Typing,
 * Backspace and SetText all go through Set, which cleans the text, stores it, updates the label
 * and placeholder, and fires value-changed only if something differs. Focus normally follows the
 * UI system's selection: OnSelect starts an edit and OnDeselect ends it. Without a UI system the
 * field switches its focus itself.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/text/Utf.h"
#include "platform/ui/EventRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {
namespace {

bool IsLineBreak(char16_t unit) {
  return unit == u'\n' || unit == u'\r';
}
bool IsLeadSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// Well-formed text without line breaks, at most limit UTF-16 units (0: any), never half a pair.
std::string Sanitized(std::string_view text, std::int32_t limit) {
  // The limit counts UTF-16 units, so the cut is made in that form and the result converted back.
  std::u16string units = Utf8ToUtf16(text);
  std::erase_if(units, IsLineBreak);
  if (limit > 0 && units.size() > static_cast<std::size_t>(limit)) {
    std::size_t keep = static_cast<std::size_t>(limit);
    // A cut between the two halves of a pair drops the whole character: with limit 3, "ab" plus an
    // emoji of two units keeps just "ab".
    if (IsLeadSurrogate(units[keep - 1])) --keep;
    units.resize(keep);
  }
  return Utf16ToUtf8(units);
}

}  // namespace

void InputField::SetCharacterLimit(std::int32_t limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Runs the present text through Set again, so a lower limit cuts it and fires value-changed:
  // "hello" with limit 3 becomes "hel". A negative limit counts as none.
  SetText(text_);
}

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  ShowText();
}

std::string InputField::DisplayedText() const {
  if (!IsPassword()) return text_;
  std::size_t characters = 0;
  for (char byte : text_) {
    // Each character has exactly one byte that is not a continuation byte, so "aé", three bytes
    // long, gives two mask characters.
    if (!IsContinuation(byte)) ++characters;
  }
  return std::string(characters, kMaskCharacter);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  ShowText();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (UiSystem* system = UiSystem::Current()) {
    // focused_ is left to OnSelect here, keeping focus and selection in step.
    system->SetSelected(this);
  } else {
    focused_ = true;
  }
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  UiSystem* system = UiSystem::Current();
  // When the field is the selected one, the edit is ended by way of OnDeselect; calling EndEdit
  // here as well would risk a second end-edit event.
  if (system != nullptr && system->Selected() == this) {
    system->SetSelected(nullptr);
  } else {
    EndEdit();
  }
}

void InputField::OnTextInput(std::string_view typed) {
  if (!focused_ || !IsInteractable()) return;
  const std::size_t lineBreak = typed.find_first_of("\r\n");
  // Only the part before the first line break is added: "ab\ncd" appends "ab", ends the edit and
  // drops "cd". With no break, substr takes everything.
  Set(text_ + std::string(typed.substr(0, lineBreak)), true);
  if (lineBreak != std::string_view::npos) DeactivateInputField();
}

void InputField::OnKey(KeyCode key) {
  if (!focused_ || !IsInteractable()) return;
  if (key == KeyCode::Return) {
    DeactivateInputField();
  } else if (key == KeyCode::Backspace && !text_.empty()) {
    // Removes one whole UTF-8 character: first its continuation bytes, then its lead byte.
    // Dropping a single byte of "é" would leave malformed text.
    std::string shorter = text_;
    while (!shorter.empty() && IsContinuation(shorter.back())) shorter.pop_back();
    if (!shorter.empty()) shorter.pop_back();
    Set(std::move(shorter), true);
  }
}

void InputField::Set(std::string_view text, bool notify) {
  std::string accepted = Sanitized(text, characterLimit_);
  // Compared after cleaning, so typing into a full field leaves the text as it was and fires
  // nothing.
  if (accepted == text_) return;
  text_ = std::move(accepted);
  ShowText();
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::EndEdit() {
  // Cleared before the event, so a handler that calls DeactivateInputField returns at once instead
  // of ending the edit twice.
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

void InputField::ShowText() {
  if (Text* label = textComponent_.Get()) label->SetText(DisplayedText());
  if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

// Assigns text_ without Set, so no event fires and the label is refreshed even when cleaning
// changed nothing.
void InputField::Awake() {
  Selectable::Awake();
  // Content may have set the fields directly; hold them to the same rules as typing.
  text_ = Sanitized(text_, characterLimit_);
  ShowText();
}

void InputField::OnSelect() {
  if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() {
  if (focused_) EndEdit();
}

// Switching the field off in the middle of an edit ends it, and end-edit reports the text typed so
// far.
void InputField::OnInteractableChanged() {
  if (!Interactable() && focused_) EndEdit();
}

std::unique_ptr<Component> InputField::Clone() const {
  std::unique_ptr<Component> copy = Component::Clone();
  auto& field = dynamic_cast<InputField&>(*copy);
  // The type registry does not know events, so both sets of persistent calls are carried over by
  // hand; a new event needs a line here and in RemapReferences.
  field.onValueChanged_.CopyPersistentCalls(onValueChanged_);
  field.onEndEdit_.CopyPersistentCalls(onEndEdit_);
  return copy;
}

void InputField::RemapReferences(const CloneMap& map) {
  Component::RemapReferences(map);
  onValueChanged_.RemapPersistentCalls(map);
  onEndEdit_.RemapPersistentCalls(map);
}

void InputField::Register(TypeRegistry& registry) {
  registry.Register<InputField>("InputField")
      .Base<Selectable>()
      .Field("text", &InputField::text_)
      .Field("characterLimit", &InputField::characterLimit_)
      .Field("contentType", &InputField::contentType_)
      .Field("textComponent", &InputField::textComponent_)
      .Field("placeholder", &InputField::placeholder_)
      .Method("SetText", &InputField::SetText)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField);
  UiEvents().Register("onValueChanged", &InputField::onValueChanged_);
  UiEvents().Register("onEndEdit", &InputField::onEndEdit_);
}

}  // namespace platform::ui
