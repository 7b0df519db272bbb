/*
 * Keeps one world's character GUID lists and offers two ways to copy them, each with a different
 * reach. Load overwrites an existing record and makes it share the source's custom list, while
 * Clone builds a separate, smaller record. The custom list sits behind a shared pointer that the
 * methods use unchecked, so it must never be null.
 */
#include "game/palette/CharacterPaletteData.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(CharacterPaletteData, "CharacterPaletteData");

void CharacterPaletteData::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, name);
  ENGINE_FIELD(v, island);
  ENGINE_FIELD(v, worldIconAnimation);
  ENGINE_FIELD(v, adultGUIDs);
  ENGINE_FIELD(v, kidGUIDs);
  ENGINE_FIELD(v, babyGUIDs);
  ENGINE_FIELD(v, petGUIDs);
  ENGINE_FIELD(v, cat_FourLeggedGUIDs);
  ENGINE_FIELD(v, dog_FourLeggedGUIDs);
  ENGINE_FIELD(v, cow_FourLeggedGUIDs);
  ENGINE_FIELD(v, bear_FourLeggedGUIDs);
  ENGINE_FIELD(v, cat_TwoLeggedGUIDs);
  ENGINE_FIELD(v, dog_TwoLeggedGUIDs);
  ENGINE_FIELD(v, cow_TwoLeggedGUIDs);
  ENGINE_FIELD(v, bear_TwoLeggedGUIDs);
  // The list itself is visited, not the pointer, so whatever the visitor writes shows in every
  // record sharing the list.
  v.Field("customGUIDs", *customGUIDs);
}

void CharacterPaletteData::Load(CharacterDatabase*, const CharacterPaletteData& source) {
  name = source.name;
  island = source.island;
  worldIconAnimation = source.worldIconAnimation;
  adultGUIDs = source.adultGUIDs;
  kidGUIDs = source.kidGUIDs;
  babyGUIDs = source.babyGUIDs;
  petGUIDs = source.petGUIDs;
  cat_FourLeggedGUIDs = source.cat_FourLeggedGUIDs;
  dog_FourLeggedGUIDs = source.dog_FourLeggedGUIDs;
  cow_FourLeggedGUIDs = source.cow_FourLeggedGUIDs;
  bear_FourLeggedGUIDs = source.bear_FourLeggedGUIDs;
  cat_TwoLeggedGUIDs = source.cat_TwoLeggedGUIDs;
  dog_TwoLeggedGUIDs = source.dog_TwoLeggedGUIDs;
  cow_TwoLeggedGUIDs = source.cow_TwoLeggedGUIDs;
  bear_TwoLeggedGUIDs = source.bear_TwoLeggedGUIDs;
  // A source without a custom list gives this record a fresh empty one, which keeps
  // ResetCustomGuids and AddCustomGuid free of null checks.
  customGUIDs = source.customGUIDs ? source.customGUIDs : std::make_shared<GuidList>();
}

void CharacterPaletteData::ResetCustomGuids() { customGUIDs->clear(); }

void CharacterPaletteData::AddCustomGuid(const std::string& guid) { customGUIDs->push_back(guid); }

bool CharacterPaletteData::HasGuid(const std::string& guid) const {
  // A linear search that stops at the first match; the legged and custom lists are not consulted.
  for (const GuidList* list : {&adultGUIDs, &kidGUIDs, &babyGUIDs, &petGUIDs})
    if (std::find(list->begin(), list->end(), guid) != list->end()) return true;
  return false;
}

// Unlike Load, the copy keeps island None and empty legged lists, and owns a new custom list, so
// adding to it leaves the source alone.
std::unique_ptr<CharacterPaletteData> CharacterPaletteData::Clone(const CharacterPaletteData& source) {
  auto copy = std::make_unique<CharacterPaletteData>();
  copy->name = source.name;
  copy->worldIconAnimation = source.worldIconAnimation;
  copy->adultGUIDs = source.adultGUIDs;
  copy->kidGUIDs = source.kidGUIDs;
  copy->babyGUIDs = source.babyGUIDs;
  copy->petGUIDs = source.petGUIDs;
  return copy;
}

}  // namespace Core::Systems::Palette
