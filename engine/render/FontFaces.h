#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;
struct _FcConfig;

namespace engine {

class Log;

struct FontStyle {
  bool bold = false;
  bool italic = false;
  auto operator<=>(const FontStyle&) const = default;
};

// One opened font file: its FreeType face (for drawing glyphs) and its HarfBuzz font (for shaping),
// with the vertical metrics as fractions of the em.
struct FontFace {
  int id = 0;  // its place among the faces a FontFaces opened
  std::string file;
  FT_FaceRec_* ft = nullptr;
  hb_font_t* hb = nullptr;  // scaled to font units: advances are divided by unitsPerEm
  float unitsPerEm = 1000;
  float ascender = 0.8f, descender = 0.2f, lineGap = 0;  // em fractions, descender positive downwards
};

// The faces labels are drawn with, found through fontconfig and each opened once: a primary family
// in four styles, and for characters it lacks the first face of the fallback families (by family
// name prefix) that has them.
class FontFaces {
 public:
  FontFaces(Log& log, std::string primaryFamily = "Andika", std::string fallbackPrefix = "Noto");
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  // The primary family's face in a style (the nearest style it has); nullptr when the family is not
  // installed or cannot be read, which is logged once.
  const FontFace* Primary(FontStyle style);
  // The face that draws code point cp: the primary when it has the character, else a fallback that
  // has it, else the primary (which shows its missing-character box). nullptr as for Primary.
  const FontFace* ForCodePoint(char32_t cp, FontStyle style);
  // How many font files were opened (each once).
  int OpenedCount() const { return static_cast<int>(faces_.size()); }

 private:
  bool Ready();
  const FontFace* Open(const std::string& file, int index);

  Log& log_;
  std::string primaryFamily_, fallbackPrefix_;
  bool started_ = false, failed_ = false;
  _FcConfig* config_ = nullptr;
  FT_LibraryRec_* library_ = nullptr;
  std::vector<std::unique_ptr<FontFace>> faces_;
  std::map<std::pair<std::string, int>, const FontFace*> byFile_;  // nullptr: could not be opened
  std::map<FontStyle, const FontFace*> primary_;
  std::map<std::pair<char32_t, FontStyle>, const FontFace*> fallbacks_;
};

}  // namespace engine
