#include "engine/ui/Text.h"

#include <algorithm>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_TYPE(Text, "Text");

void Text::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  ENGINE_FIELD(v, text);
  ENGINE_FIELD(v, richText);
  ENGINE_FIELD(v, fontSize);
  ENGINE_FIELD(v, lineSpacing);
  ENGINE_FIELD(v, alignment);
}

namespace {
// The length of the markup tag starting at text[at] ('<'), or 0 when it is not one.
size_t TagLength(std::string_view text, size_t at) {
  const size_t close = text.find('>', at);
  if (close == std::string_view::npos) return 0;
  std::string_view inner = text.substr(at + 1, close - at - 1);
  if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
  const std::string_view name = inner.substr(0, inner.find('='));
  static const std::string_view names[] = {"b", "i", "size", "color", "material"};
  for (std::string_view n : names)
    if (name == n) return close - at + 1;
  return 0;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string Text::ShownText() const {
  if (!richText) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t tag = text[i] == '<' ? TagLength(text, i) : 0;
    if (tag > 0) {
      i += tag;
    } else {
      out += text[i++];
    }
  }
  return out;
}

Vec2 Text::PreferredSize() const {
  const std::string shown = ShownText();
  if (shown.empty()) return {};
  size_t lines = 1, longest = 0, current = 0;
  for (char c : shown) {
    if (c == '\n') {
      ++lines;
      longest = std::max(longest, current);
      current = 0;
    } else if (!IsContinuationByte(c)) {
      ++current;  // one per UTF-8 character
    }
  }
  longest = std::max(longest, current);
  const float size = static_cast<float>(std::max(fontSize, 0));
  const float spacing = lineSpacing > 0 ? lineSpacing : 1;
  return {static_cast<float>(longest) * size * kAdvancePerSize,
          static_cast<float>(lines) * size * kLineHeightPerSize * spacing};
}

}  // namespace engine
