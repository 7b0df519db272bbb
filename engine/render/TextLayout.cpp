#include "engine/render/TextLayout.h"

#include <hb.h>

#include <algorithm>

#include "engine/render/Utf8.h"

namespace engine {

namespace {

// A shaped glyph before it is set in a line: its advance and offsets in layout units.
struct Shaped {
  PlacedGlyph glyph;
  float advance = 0, offsetX = 0, offsetY = 0;
  bool space = false;  // a line may break after it, and it does not count at a line's end
};

// The characters of one paragraph, each with its run.
struct Character {
  char32_t cp;
  size_t run;
};

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Shapes characters [from, to) of a paragraph, all in one run and one face.
void Shape(hb_buffer_t* buffer, const FontFace& face, const TextRun& run, int color,
           std::span<const Character> chars, std::vector<Shaped>& out) {
  hb_buffer_clear_contents(buffer);
  for (size_t i = 0; i < chars.size(); ++i) hb_buffer_add(buffer, chars[i].cp, static_cast<unsigned>(i));
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face.hb, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
  const float scale = run.size / face.unitsPerEm;
  for (unsigned g = 0; g < count; ++g) {
    Shaped s;
    s.glyph = {&face, info[g].codepoint, run.size, 0, 0, color};
    s.advance = static_cast<float>(pos[g].x_advance) * scale;
    s.offsetX = static_cast<float>(pos[g].x_offset) * scale;
    s.offsetY = static_cast<float>(pos[g].y_offset) * scale;
    s.space = info[g].cluster < chars.size() && IsSpace(chars[info[g].cluster].cp);
    out.push_back(s);
  }
}

struct Line {
  size_t from, to;  // glyphs [from, to) of the paragraph
  float width;      // without the spaces at its end
};

// Greedy breaking: a line takes glyphs while they fit, and when one does not, ends after the last
// space before it. A word wider than the box has a line of its own.
void BreakLines(const std::vector<Shaped>& glyphs, float width, bool wrap, std::vector<Line>& lines) {
  size_t start = 0;
  while (true) {
    float pen = 0, visible = 0;
    size_t end = glyphs.size(), lastBreak = start;
    float widthAtBreak = 0;
    for (size_t i = start; i < glyphs.size(); ++i) {
      if (wrap && !glyphs[i].space && pen + glyphs[i].advance > width + 0.01f && lastBreak > start) {
        end = lastBreak;
        visible = widthAtBreak;
        break;
      }
      pen += glyphs[i].advance;
      if (glyphs[i].space) {
        lastBreak = i + 1;
        widthAtBreak = visible;
      } else {
        visible = pen;
      }
    }
    lines.push_back({start, end, visible});
    if (end >= glyphs.size()) return;
    start = end;
  }
}

}  // namespace

bool LayOutText(FontFaces& faces, std::span<const TextRun> runs, const TextBox& box, TextLayout& out) {
  out = {};
  if (runs.empty()) return true;
  std::vector<int> colors(runs.size(), -1);
  for (size_t r = 0; r < runs.size(); ++r)
    if (runs[r].color) {
      colors[r] = static_cast<int>(out.colors.size());
      out.colors.push_back(*runs[r].color);
    }
  // Paragraphs split at line ends; each keeps the run it ends in for the height of an empty line.
  std::vector<std::vector<Character>> paragraphs(1);
  std::vector<size_t> paragraphRun(1, 0);
  std::vector<char32_t> cps;
  for (size_t r = 0; r < runs.size(); ++r) {
    cps.clear();
    DecodeUtf8(runs[r].text, cps);
    for (char32_t cp : cps) {
      if (cp == '\r') continue;
      if (cp == '\n') {
        paragraphs.emplace_back();
        paragraphRun.push_back(r);
      } else {
        paragraphs.back().push_back({cp, r});
      }
    }
    if (paragraphs.back().empty()) paragraphRun.back() = r;
  }

  hb_buffer_t* buffer = hb_buffer_create();
  float top = 0;
  std::vector<Shaped> shaped;
  std::vector<Line> lines;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    const std::vector<Character>& chars = paragraphs[p];
    shaped.clear();
    // Stretches of one run and one face are shaped together.
    for (size_t i = 0; i < chars.size();) {
      const TextRun& run = runs[chars[i].run];
      const FontFace* face = faces.ForCodePoint(chars[i].cp, run.style);
      if (!face) {
        hb_buffer_destroy(buffer);
        out = {};
        return false;
      }
      size_t j = i + 1;
      while (j < chars.size() && chars[j].run == chars[i].run &&
             faces.ForCodePoint(chars[j].cp, run.style) == face)
        ++j;
      Shape(buffer, *face, run, colors[chars[i].run], std::span(chars).subspan(i, j - i), shaped);
      i = j;
    }
    lines.clear();
    BreakLines(shaped, box.width, box.wrap, lines);
    for (const Line& line : lines) {
      // The line is as tall as its largest glyphs (an empty line: its run's primary face).
      float ascent = 0, descent = 0, gap = 0;
      for (size_t g = line.from; g < line.to; ++g) {
        const PlacedGlyph& pg = shaped[g].glyph;
        ascent = std::max(ascent, pg.face->ascender * pg.size);
        descent = std::max(descent, pg.face->descender * pg.size);
        gap = std::max(gap, pg.face->lineGap * pg.size);
      }
      if (line.from == line.to) {
        const TextRun& run = runs[paragraphRun[p]];
        const FontFace* face = faces.Primary(run.style);
        if (!face) {
          hb_buffer_destroy(buffer);
          out = {};
          return false;
        }
        ascent = face->ascender * run.size;
        descent = face->descender * run.size;
        gap = face->lineGap * run.size;
      }
      const float lineX = (box.width - line.width) * box.alignX;
      float pen = 0;
      for (size_t g = line.from; g < line.to; ++g) {
        PlacedGlyph pg = shaped[g].glyph;
        pg.x = lineX + pen + shaped[g].offsetX;
        pg.y = top + ascent - shaped[g].offsetY;
        pen += shaped[g].advance;
        if (!shaped[g].space) out.glyphs.push_back(pg);
      }
      out.width = std::max(out.width, line.width);
      out.height = top + ascent + descent;
      top += (ascent + descent + gap) * box.lineSpacing;
      ++out.lines;
    }
  }
  hb_buffer_destroy(buffer);
  const float shiftY = (box.height - out.height) * box.alignY;
  for (PlacedGlyph& g : out.glyphs) g.y += shiftY;
  return true;
}

}  // namespace engine
