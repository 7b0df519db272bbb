/*
 * Maps a category name to one of the catalogue's item lists and wraps that list for the row. The
 * table pairs each name with a pointer to a data member, so choosing a category needs no
 * catalogue; the catalogue is read only in GetWrappers. SetCategory has to succeed once before
 * GetWrappers returns a list.
 */
#include "game/palette/SceneCreatorDB.h"

#include <array>
#include <utility>

#include "game/palette/PaletteWrapper.h"
#include "game/palette/SceneCreatorPalette.h"
#include "game/palette/SceneCreatorPaletteData.h"

namespace Core::Systems::Palette {

namespace {

using Items = SceneCreatorPaletteData::Items;

// The categories and the catalogue list each one shows.
constexpr std::array<std::pair<const char*, Items SceneCreatorPaletteData::*>, 12> kCategories = {{
    {SceneCreatorDB::WALLPAPERS, &SceneCreatorPaletteData::wallpapers},
    {SceneCreatorDB::FLOORPAPERS, &SceneCreatorPaletteData::floors},
    {SceneCreatorDB::TABLES, &SceneCreatorPaletteData::tables},
    {SceneCreatorDB::CHAIRS, &SceneCreatorPaletteData::chairs},
    {SceneCreatorDB::BEDS, &SceneCreatorPaletteData::beds},
    {SceneCreatorDB::CROCKERY, &SceneCreatorPaletteData::crockery},
    {SceneCreatorDB::EATABLES, &SceneCreatorPaletteData::eatables},
    {SceneCreatorDB::TOYS, &SceneCreatorPaletteData::toys},
    {SceneCreatorDB::WALLDECOR, &SceneCreatorPaletteData::wallDecor},
    {SceneCreatorDB::FLOORDECOR, &SceneCreatorPaletteData::floorDecor},
    {SceneCreatorDB::CLOTHS, &SceneCreatorPaletteData::cloths},
    {SceneCreatorDB::CUPBOARDS, &SceneCreatorPaletteData::cupboards},
}};

// Compares by content, since the key is text and the name a std::string. Null means an unknown
// name, which both callers test before using the pointer.
Items SceneCreatorPaletteData::* ListOf(const std::string& name) {
  for (const auto& [key, list] : kCategories)
    if (name == key) return list;
  return nullptr;
}

}  // namespace

SceneCreatorDB::SceneCreatorDB(SceneCreatorPaletteData* data, SceneCreatorPalette* palette)
    : sceneCreatorPaletteData(data), sceneCreatorPalette(palette) {}

bool SceneCreatorDB::SetCategory(const std::string& name) {
  // With no category chosen yet the comparison is false, so the first known name is accepted. An
  // unknown name leaves the current category in place.
  if (currentCategory_ == name || !ListOf(name)) return false;
  currentCategory_ = name;
  return true;
}

std::optional<std::vector<std::shared_ptr<PaletteWrapper>>> SceneCreatorDB::GetWrappers(float restLine) const {
  SceneCreatorPaletteData* data = sceneCreatorPaletteData.Get();
  Items SceneCreatorPaletteData::*list = currentCategory_ ? ListOf(*currentCategory_) : nullptr;
  // No value means there was nothing to read from; a category whose list is empty gives an empty
  // vector instead.
  if (!data || !list) return std::nullopt;
  std::vector<std::shared_ptr<PaletteWrapper>> wrappers;
  // Each call makes fresh wrappers with nothing loaded yet, all sharing the same rest line.
  for (const IEntityContainer& item : data->*list)
    wrappers.push_back(std::make_shared<PaletteWrapper>(sceneCreatorPalette.Get(), item, restLine));
  return wrappers;
}

}  // namespace Core::Systems::Palette
