/*
 * Finds font files through fontconfig and opens them as paired FreeType and HarfBuzz objects.
 * ForCodePoint first asks Primary, which starts the libraries through Ready and matches the main
 * family; only a character missing there leads to a fallback search. Both go through Open, which
 * owns the opened faces in faces_, while the maps hold plain pointers to them. Failures are stored
 * as well, so neither a search nor a log line is repeated for the same key. Once failed_ is set,
 * Primary and ForCodePoint return nullptr for every style.
 */
#include "engine/render/FontFaces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <strings.h>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Frees a fontconfig pattern on every way out.
struct PatternPtr {
  FcPattern* p;
  ~PatternPtr() {
    if (p) FcPatternDestroy(p);
  }
};

// The caller owns the pattern and must destroy it; PatternPtr does that here.
FcPattern* StylePattern(const std::string& family, FontStyle style) {
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(p, FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(p, FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  return p;
}

// Whether one of the pattern's family names is family (case aside), or starts with it when prefix.
bool HasFamily(FcPattern* p, const std::string& family, bool prefix) {
  FcChar8* name = nullptr;
  // A pattern can list several family names, so the index runs until fontconfig has no further
  // one.
  for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    const char* n = reinterpret_cast<const char*>(name);
    if (prefix ? strncasecmp(n, family.c_str(), family.size()) == 0 : strcasecmp(n, family.c_str()) == 0)
      return true;
  }
  return false;
}

bool FileOf(FcPattern* p, std::string& file, int& index) {
  FcChar8* path = nullptr;
  if (FcPatternGetString(p, FC_FILE, 0, &path) != FcResultMatch) return false;
  // The path belongs to the pattern, so it is copied out before the pattern can be destroyed.
  file = reinterpret_cast<const char*>(path);
  if (FcPatternGetInteger(p, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return true;
}

}  // namespace

FontFaces::FontFaces(Log& log, std::string primaryFamily, std::string fallbackPrefix)
    : log_(log), primaryFamily_(std::move(primaryFamily)), fallbackPrefix_(std::move(fallbackPrefix)) {}

FontFaces::~FontFaces() {
  for (auto& face : faces_) {
    // Faces go before the library, because FT_Done_FreeType also frees the faces still open and
    // would leave these pointers dangling.
    hb_font_destroy(face->hb);
    FT_Done_Face(face->ft);
  }
  if (library_) FT_Done_FreeType(library_);
  if (config_) FcConfigDestroy(config_);
}

// Fontconfig and FreeType start on the first label drawn, so worlds without text pay nothing.
bool FontFaces::Ready() {
  if (!started_) {
    started_ = true;
    config_ = FcInitLoadConfigAndFonts();
    if (!config_ || FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      failed_ = true;
      log_.Error("Text: the font system could not start; labels are not drawn");
    }
  }
  return !failed_;
}

const FontFace* FontFaces::Open(const std::string& file, int index) {
  // The nullptr is stored before the file is tried, so a file that cannot be opened is tried and
  // logged once.
  auto [it, added] = byFile_.try_emplace({file, index}, nullptr);
  if (!added) return it->second;
  FT_Face ft = nullptr;
  if (FT_New_Face(library_, file.c_str(), index, &ft) != 0) {
    log_.Errorf("Text: the font file {} cannot be read", file);
    return nullptr;
  }
  auto face = std::make_unique<FontFace>();
  face->id = static_cast<int>(faces_.size());
  face->file = file;
  face->ft = ft;
  // HarfBuzz shapes from its own reading of the file, so the pixel size FreeType is set to for
  // drawing never changes the advances; its scale stays in font units and callers scale them.
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
  hb_face_t* hbFace = blob ? hb_face_create(blob, static_cast<unsigned>(index)) : nullptr;
  // Without a HarfBuzz face the font is built on the empty one, so hb is never null but finds no
  // glyphs. The font keeps its own reference to the face and the face to the blob, so the local
  // ones are dropped below.
  face->hb = hb_font_create(hbFace ? hbFace : hb_face_get_empty());
  if (hbFace) hb_face_destroy(hbFace);
  if (blob) hb_blob_destroy(blob);
  // FreeType may report no em size for fonts that are not scalable; 1000 then avoids a division by
  // zero.
  const float em = ft->units_per_EM > 0 ? static_cast<float>(ft->units_per_EM) : 1000.0f;
  hb_font_set_scale(face->hb, static_cast<int>(em), static_cast<int>(em));
  face->unitsPerEm = em;
  hb_font_extents_t extents{};
  // When there are no usable extents the defaults of FontFace stay. HarfBuzz gives the descender
  // as negative below the baseline, so -200 in an em of 1000 becomes 0.2.
  if (hb_font_get_h_extents(face->hb, &extents) && extents.ascender > 0) {
    face->ascender = static_cast<float>(extents.ascender) / em;
    face->descender = static_cast<float>(-extents.descender) / em;
    face->lineGap = static_cast<float>(extents.line_gap) / em;
  }
  it->second = face.get();
  faces_.push_back(std::move(face));
  return it->second;
}

const FontFace* FontFaces::Primary(FontStyle style) {
  if (!Ready()) return nullptr;
  auto [it, added] = primary_.try_emplace(style, nullptr);
  if (!added) return it->second;
  PatternPtr pattern{StylePattern(primaryFamily_, style)};
  FcConfigSubstitute(config_, pattern.p, FcMatchPattern);
  FcDefaultSubstitute(pattern.p);
  FcResult result;
  PatternPtr match{FcFontMatch(config_, pattern.p, &result)};
  std::string file;
  int index = 0;
  // Fontconfig answers with some other family when the one asked for is not there.
  if (!match.p || !HasFamily(match.p, primaryFamily_, false) || !FileOf(match.p, file, index)) {
    if (!failed_) log_.Errorf("Text: the font \"{}\" is not installed; labels are not drawn", primaryFamily_);
    failed_ = true;
    return nullptr;
  }
  it->second = Open(file, index);
  // Stops text for all styles, not just this one, since Ready reports the flag from now on.
  if (!it->second) failed_ = true;
  return it->second;
}

const FontFace* FontFaces::ForCodePoint(char32_t cp, FontStyle style) {
  const FontFace* primary = Primary(style);
  if (!primary) return nullptr;
  hb_codepoint_t glyph;
  // Only the presence of the glyph matters here; its number is not used.
  if (hb_font_get_nominal_glyph(primary->hb, cp, &glyph)) return primary;
  // The primary is the answer until something better turns up, so a character no fallback has is
  // also searched for only once.
  auto [it, added] = fallbacks_.try_emplace({cp, style}, primary);
  if (!added) return it->second;
  // A fallback already open that has the character saves asking fontconfig.
  for (const auto& face : faces_)
    if (face.get() != primary && hb_font_get_nominal_glyph(face->hb, cp, &glyph)) return it->second = face.get();
  PatternPtr pattern{StylePattern(fallbackPrefix_ + " Sans", style)};
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, cp);
  FcPatternAddCharSet(pattern.p, FC_CHARSET, wanted);
  // The pattern holds its own reference to the set, so this one can be released.
  FcCharSetDestroy(wanted);
  FcConfigSubstitute(config_, pattern.p, FcMatchPattern);
  FcDefaultSubstitute(pattern.p);
  FcResult result;
  // The result is sorted by closeness to the pattern. The character and the family are only
  // preferences in that order, so the loop checks both again for each candidate.
  FcFontSet* set = FcFontSort(config_, pattern.p, FcFalse, nullptr, &result);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* candidate = set->fonts[i];
    FcCharSet* chars = nullptr;
    std::string file;
    int index = 0;
    if (!HasFamily(candidate, fallbackPrefix_, true) ||
        FcPatternGetCharSet(candidate, FC_CHARSET, 0, &chars) != FcResultMatch || !FcCharSetHasChar(chars, cp) ||
        !FileOf(candidate, file, index))
      continue;
    // A file that fails to open is passed over and the next candidate gets its turn.
    if (const FontFace* face = Open(file, index)) {
      it->second = face;
      break;
    }
  }
  if (set) FcFontSetDestroy(set);
  return it->second;
}

}  // namespace engine
