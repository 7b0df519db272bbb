#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace Core::Systems::Palette {

class PaletteWrapper;
class SceneCreatorPalette;
class SceneCreatorPaletteData;

// The decoration palette's view of the room's catalogue: the current category and the row's
// wrappers for it.
class SceneCreatorDB {
 public:
  static constexpr const char* WALLPAPERS = "WALLPAPERS";
  static constexpr const char* FLOORPAPERS = "FLOORPAPERS";
  static constexpr const char* TABLES = "TABLES";
  static constexpr const char* CHAIRS = "CHAIRS";
  static constexpr const char* BEDS = "BEDS";
  static constexpr const char* CROCKERY = "CROCKERY";
  static constexpr const char* EATABLES = "EATABLES";
  static constexpr const char* TOYS = "TOYS";
  static constexpr const char* WALLDECOR = "WALLDECOR";
  static constexpr const char* FLOORDECOR = "FLOORDECOR";
  static constexpr const char* CLOTHS = "CLOTHS";
  static constexpr const char* CUPBOARDS = "CUPBOARDS";

  engine::Ref<SceneCreatorPaletteData> sceneCreatorPaletteData;
  engine::Ref<SceneCreatorPalette> sceneCreatorPalette;

  SceneCreatorDB(SceneCreatorPaletteData* data, SceneCreatorPalette* palette);

  const std::optional<std::string>& CurrentCategory() const { return currentCategory_; }
  // True when the name is one of the twelve categories (case-sensitive) and not the current one,
  // which it then becomes.
  bool SetCategory(const std::string& name);
  // One wrapper per item of the current category, in list order; none without a current category
  // or a catalogue.
  std::optional<std::vector<std::shared_ptr<PaletteWrapper>>> GetWrappers(float restLine) const;

 private:
  std::optional<std::string> currentCategory_;
};

}  // namespace Core::Systems::Palette
