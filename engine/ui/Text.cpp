/*
 * Splits a label's markup into styled runs and lays them out in a box, keeping the results for
 * reuse. Layout and PreferredSize both go through CachedLayout, which compares the settings with
 * the cached ones, checks them with Problem, then passes the output of Runs to LayOutText. Wrapped
 * and unwrapped layouts have separate caches, so measuring a label does not evict the layout used
 * for its box. The const methods write to these mutable caches, and a returned layout points into
 * one, so a later call with other settings overwrites it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_TYPE(Text, "Text");

// Dark ink by default, so a label reads on the light buttons and panels it mostly sits on.
Text::Text() { color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}; }

void Text::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  ENGINE_FIELD(v, text);
  ENGINE_FIELD(v, richText);
  ENGINE_FIELD(v, fontSize);
  ENGINE_FIELD(v, lineSpacing);
  ENGINE_FIELD(v, alignment);
}

namespace {

// Both views point into the string given to ReadTag, so a Tag must not outlive that string or a
// change to it.
struct Tag {
  std::string_view name, value;
  bool closing = false;
  size_t length = 0;  // 0: not a tag
};

// The markup tag starting at text[at] ('<'), or one of length 0 when it is not one.
Tag ReadTag(std::string_view text, size_t at) {
  Tag tag;
  const size_t close = text.find('>', at);
  if (close == std::string_view::npos) return tag;
  std::string_view inner = text.substr(at + 1, close - at - 1);
  if (!inner.empty() && inner.front() == '/') {
    tag.closing = true;
    inner.remove_prefix(1);
  }
  // For "<size=20>" the name is "size", the value "20" and the length 9. Names match exactly, case
  // included, so "<B>" keeps length 0 and is shown as text.
  const size_t equals = inner.find('=');
  tag.name = inner.substr(0, equals);
  if (equals != std::string_view::npos) tag.value = inner.substr(equals + 1);
  static const std::string_view names[] = {"b", "i", "size", "color", "material"};
  for (std::string_view n : names)
    if (tag.name == n) tag.length = close - at + 1;
  return tag;
}

// The whole value must be a number: "20px" gives nothing, while "900" is brought down to 512 and
// "0" up to 1.
std::optional<float> TagSize(std::string_view value) {
  float size = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(size)) return std::nullopt;
  return std::clamp(size, 1.0f, static_cast<float>(Text::kMaxFontSize));
}

}  // namespace

std::string Text::ShownText() const {
  if (!richText) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // Uses the same tag test as Runs, so the shown text equals the texts of all runs joined
    // together.
    const size_t tag = text[i] == '<' ? ReadTag(text, i).length : 0;
    if (tag > 0) {
      i += tag;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::vector<TextRun> Text::Runs() const {
  TextRun base;
  base.size = static_cast<float>(fontSize);
  std::vector<TextRun> runs;
  if (!richText) {
    base.text = text;
    runs.push_back(std::move(base));
    return runs;
  }
  // Open tags, latest last, with the run style in force before each opened.
  std::vector<std::pair<std::string_view, TextRun>> open;
  TextRun current = base;
  auto flush = [&] {
    if (!current.text.empty()) runs.push_back(current);
    current.text.clear();
  };
  for (size_t i = 0; i < text.size();) {
    const Tag tag = text[i] == '<' ? ReadTag(text, i) : Tag{};
    if (tag.length == 0) {
      current.text += text[i++];
      continue;
    }
    i += tag.length;
    // Text gathered so far belongs to the old style, so it is closed off before the tag changes
    // anything: "a<b>b</b>c" gives three runs.
    flush();
    if (tag.closing) {
      auto it = std::find_if(open.rbegin(), open.rend(), [&](const auto& o) { return o.first == tag.name; });
      // A closing tag without an open partner is dropped from the text and changes no style.
      if (it == open.rend()) continue;
      const TextRun before = it->second;
      // Tags opened after it keep their own effect on the style that was in force before them.
      if (tag.name == "b") current.style.bold = before.style.bold;
      if (tag.name == "i") current.style.italic = before.style.italic;
      if (tag.name == "size") current.size = before.size;
      if (tag.name == "color") current.color = before.color;
      // A reverse iterator's base() is one element further on, so it is advanced first to erase
      // the tag itself. In "<b>x<i>y</b>z</i>" this removes b and leaves i open, so z is italic
      // but not bold.
      open.erase(std::next(it).base());
      continue;
    }
    // Opened even when its value turns out unreadable, so that its closing tag pairs with it and
    // not with an outer tag of the same name.
    open.emplace_back(tag.name, current);
    if (tag.name == "b") current.style.bold = true;
    if (tag.name == "i") current.style.italic = true;
    if (tag.name == "size")
      if (auto size = TagSize(tag.value)) current.size = *size;
    if (tag.name == "color")
      if (auto c = ColorFromHex(tag.value)) current.color = *c;
  }
  flush();
  return runs;
}

bool Text::Cached::Matches(const Text& t, Vec2 b, bool w, int g) const {
  return valid && text == t.text && richText == t.richText && fontSize == t.fontSize &&
         lineSpacing == t.lineSpacing && alignment == t.alignment && box == b && wrap == w && generation == g;
}

std::string Text::Problem(Vec2 box, bool wrap) const {
  std::vector<char32_t> cps;
  if (!DecodeUtf8(text, cps)) return "the text is not UTF-8";
  if (fontSize < 1 || fontSize > kMaxFontSize)
    return fmt::format("font size {} is out of range (1 .. {})", fontSize, kMaxFontSize);
  // Written as a negated test so that a NaN side is refused too.
  if (wrap && !(box.x > 0 && box.y > 0)) return fmt::format("the rectangle has no size ({} x {})", box.x, box.y);
  return {};
}

const TextLayout* Text::CachedLayout(Cached& cache, Vec2 box, bool wrap) const {
  if (text.empty()) return nullptr;
  TextRenderer& renderer = GetWorld().System<RenderSystem>().Texts();
  if (cache.Matches(*this, box, wrap, renderer.Generation())) return cache.drawn ? &cache.layout : nullptr;
  // The settings are stored before the attempt, so a failure is remembered as well: the next call
  // with the same settings returns nullptr without trying again.
  cache.text = text;
  cache.richText = richText;
  cache.fontSize = fontSize;
  cache.lineSpacing = lineSpacing;
  cache.alignment = alignment;
  cache.box = box;
  cache.wrap = wrap;
  cache.generation = renderer.Generation();
  cache.valid = true;
  cache.drawn = false;
  cache.layout = {};
  if (const std::string problem = Problem(box, wrap); !problem.empty()) {
    if (problem != reported_) GetWorld().GetLog().Warningf("Text {}: {}; it is not drawn", Owner().Path(), problem);
    reported_ = problem;
    return nullptr;
  }
  const auto index = static_cast<int>(alignment);
  TextBox layoutBox;
  layoutBox.width = box.x;
  layoutBox.height = box.y;
  // Alignment counts row by row, three to a row: index 5 (middle right) gives 5 % 3 = 2, so alignX
  // is 1, and 5 / 3 = 1, so alignY is 0.5. Clamping covers content with an index outside the enum.
  layoutBox.alignX = static_cast<float>(std::clamp(index, 0, 8) % 3) / 2;
  layoutBox.alignY = static_cast<float>(std::clamp(index, 0, 8) / 3) / 2;
  layoutBox.lineSpacing = lineSpacing > 0 ? lineSpacing : 1;
  layoutBox.wrap = wrap;
  const std::vector<TextRun> runs = Runs();
  cache.drawn = LayOutText(renderer.Faces(), runs, layoutBox, cache.layout) && !cache.layout.glyphs.empty();
  return cache.drawn ? &cache.layout : nullptr;
}

const TextLayout* Text::Layout(Vec2 box) const {
  const TextLayout* layout = CachedLayout(drawn_, box, true);
  // A wrapped layout that works ends the problem, so the same one is logged again if it returns.
  // An unwrapped success does not clear it, because that path never checks the box.
  if (layout && drawn_.valid) reported_.clear();
  return layout;
}

Vec2 Text::PreferredSize() const {
  const TextLayout* wide = CachedLayout(unwrapped_, {}, false);
  if (!wide) return {};
  const RectTransform* rect = GetRectTransform();
  const Vec2 size = rect ? rect->Size() : Vec2{};
  // A rectangle without a size cannot wrap text, so the unwrapped height is used instead; calling
  // Layout here would log a warning.
  const TextLayout* wrapped = size.x > 0 && size.y > 0 ? Layout(size) : nullptr;
  return {wide->width, wrapped ? wrapped->height : wide->height};
}

}  // namespace engine
