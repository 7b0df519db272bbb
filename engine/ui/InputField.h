#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

// An editable line of text. A click focuses it; typed text is appended while it is focused (the
// runner and tests type through TypeText); a press anywhere else, or EndEdit, ends the edit.
// characterLimit counts characters (UTF-8 code points), 0 meaning no limit.
class InputField : public Selectable, public PointerClickHandler {
 public:
  // Content fields (keys as named; also "text" and "characterLimit" below):
  Ref<Text> textComponent;  // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  bool readOnly = false;  // cannot be focused or typed into

  // Run-time state:
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  const std::string& Value() const { return text_; }
  void SetValue(std::string_view text);
  void SetValueWithoutNotify(std::string_view text);
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  bool IsFocused() const { return focused_; }
  // Focuses the field when it is interactable; false otherwise.
  bool Focus();
  // Appends text at the end as if typed, up to the character limit; focuses the field first.
  // False when the field cannot be edited.
  bool TypeText(std::string_view typed);
  void Backspace();
  // Ends the edit: unfocuses and raises onEndEdit with the text.
  void EndEdit();

  void OnPointerClick(const PointerEvent& event) override;

  // The number of UTF-8 characters in a text, and the text cut to at most limit of them.
  static int CountCharacters(std::string_view text);
  static std::string Truncate(std::string_view text, int limit);

 private:
  void Set(std::string_view text, bool notify);
  void UpdateDisplay();

  // Content fields (keys as named):
  std::string text_;  // the starting text, cut to the limit
  int characterLimit_ = 0;  // most characters (code points); 0 or negative: no limit

  // Run-time state:
  bool focused_ = false;
};

}  // namespace engine
