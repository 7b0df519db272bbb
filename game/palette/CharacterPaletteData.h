#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "game/core/scenes/IslandNames.h"

namespace engine {
class SceneObject;
}

namespace Core::Systems::Palette {

class CharacterDatabase;

// One world's shipped character lists. The custom list is shared: a copy made by Load holds the
// very list of its source, so refilling one refills both.
class CharacterPaletteData : public engine::DataAsset {
 public:
  using GuidList = std::vector<std::string>;

  std::string name;
  IslandNames island = IslandNames::None;
  engine::Ref<engine::SceneObject> worldIconAnimation;
  GuidList adultGUIDs;
  GuidList kidGUIDs;
  GuidList babyGUIDs;
  GuidList petGUIDs;
  GuidList cat_FourLeggedGUIDs;
  GuidList dog_FourLeggedGUIDs;
  GuidList cow_FourLeggedGUIDs;
  GuidList bear_FourLeggedGUIDs;
  GuidList cat_TwoLeggedGUIDs;
  GuidList dog_TwoLeggedGUIDs;
  GuidList cow_TwoLeggedGUIDs;
  GuidList bear_TwoLeggedGUIDs;
  std::shared_ptr<GuidList> customGUIDs = std::make_shared<GuidList>();

  void VisitFields(engine::FieldVisitor& v) override;

  // Copies every field of the source into this record, sharing its custom list.
  void Load(CharacterDatabase* database, const CharacterPaletteData& source);
  void ResetCustomGuids();
  void AddCustomGuid(const std::string& guid);
};

}  // namespace Core::Systems::Palette
