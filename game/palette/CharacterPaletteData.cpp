#include "game/palette/CharacterPaletteData.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(CharacterPaletteData, "CharacterPaletteData");

void CharacterPaletteData::VisitFields(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("island", island);
  v.Field("worldIconAnimation", worldIconAnimation);
  v.Field("adultGUIDs", adultGUIDs);
  v.Field("kidGUIDs", kidGUIDs);
  v.Field("babyGUIDs", babyGUIDs);
  v.Field("petGUIDs", petGUIDs);
  v.Field("cat_FourLeggedGUIDs", cat_FourLeggedGUIDs);
  v.Field("dog_FourLeggedGUIDs", dog_FourLeggedGUIDs);
  v.Field("cow_FourLeggedGUIDs", cow_FourLeggedGUIDs);
  v.Field("bear_FourLeggedGUIDs", bear_FourLeggedGUIDs);
  v.Field("cat_TwoLeggedGUIDs", cat_TwoLeggedGUIDs);
  v.Field("dog_TwoLeggedGUIDs", dog_TwoLeggedGUIDs);
  v.Field("cow_TwoLeggedGUIDs", cow_TwoLeggedGUIDs);
  v.Field("bear_TwoLeggedGUIDs", bear_TwoLeggedGUIDs);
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
  customGUIDs = source.customGUIDs ? source.customGUIDs : std::make_shared<GuidList>();
}

void CharacterPaletteData::ResetCustomGuids() { customGUIDs->clear(); }

void CharacterPaletteData::AddCustomGuid(const std::string& guid) { customGUIDs->push_back(guid); }

}  // namespace Core::Systems::Palette
