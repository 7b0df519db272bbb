/*
 * Keeps a line of UTF-8 text within its character limit and mirrors it to the display components.
 * The setters, typing and Backspace go through Set, which cuts, stores, refreshes the display and
 * then notifies. Focus is a flag here plus a registration with the UiSystem: Focus sets both, and
 * EndEdit clears both before it raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_TYPE(InputField, "InputField");

namespace {
// In UTF-8 the bytes after a character's first have the form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

int InputField::CountCharacters(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (!IsContinuationByte(c)) ++n;
  return n;
}

std::string InputField::Truncate(std::string_view text, int limit) {
  if (limit <= 0) return std::string(text);
  int n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    // This is the first byte of the character past the limit, so no multi-byte character is split:
    // "aéb" takes 1 + 2 + 1 bytes, and limit 2 cuts it at index 3.
    if (n == limit) return std::string(text.substr(0, i));
    ++n;
  }
  return std::string(text);
}

void InputField::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  ENGINE_FIELD(v, text_);
  ENGINE_FIELD(v, characterLimit_);
  ENGINE_FIELD(v, textComponent);
  ENGINE_FIELD(v, placeholder);
  ENGINE_FIELD(v, readOnly);
}

void InputField::OnEnable() {
  // Loaded content bypasses the setters, so the limit and the text are brought into line here,
  // without raising onValueChanged.
  if (characterLimit_ < 0) characterLimit_ = 0;
  text_ = Truncate(text_, characterLimit_);
  UpdateDisplay();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Comes last because an onEndEdit handler may destroy the field.
  if (focused_) EndEdit();
}

void InputField::SetValue(std::string_view text) { Set(text, true); }
void InputField::SetValueWithoutNotify(std::string_view text) { Set(text, false); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  Set(text_, true);
}

void InputField::Set(std::string_view text, bool notify) {
  // The text may be a view of text_ itself, as from Backspace, so it is copied before text_
  // changes. Comparing after the cut means that typing into a full field raises no event.
  std::string next = Truncate(text, characterLimit_);
  if (next == text_) return;
  text_ = std::move(next);
  UpdateDisplay();
  if (!notify) return;
  const std::string value = text_;  // a handler may destroy the field
  onValueChanged.Invoke(value);
}

bool InputField::Focus() {
  if (!IsInteractable() || readOnly) return false;
  if (focused_) return true;
  focused_ = true;
  GetWorld().System<UiSystem>().SetFocus(this);
  return true;
}

bool InputField::TypeText(std::string_view typed) {
  if (!Focus()) {
    GetWorld().GetLog().Warningf("InputField {}: cannot be edited, typing ignored", Name());
    return false;
  }
  // What exceeds the limit is dropped, and the result is still true.
  Set(text_ + std::string(typed), true);
  return true;
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  size_t end = text_.size() - 1;
  while (end > 0 && IsContinuationByte(text_[end])) --end;
  Set(std::string_view(text_).substr(0, end), true);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the calls below, so an EndEdit reached from either of them returns at once
  // instead of raising onEndEdit again.
  focused_ = false;
  if (UiSystem* ui = GetWorld().FindSystem<UiSystem>()) ui->ClearFocus(this);
  const std::string text = text_;  // a handler may change or destroy the field
  onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::UpdateDisplay() {
  if (Text* t = textComponent.Get()) t->text = text_;
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

}  // namespace engine
