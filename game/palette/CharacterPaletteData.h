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

  // Content fields (keys as named):
  std::string name;                                     // the world's name; default empty
  IslandNames island = IslandNames::None;               // the world; default None (-1)
  engine::Ref<engine::SceneObject> worldIconAnimation;  // shown on the world switch; default none
  GuidList adultGUIDs;                                  // the characters of category 0 (all); default none
  GuidList kidGUIDs;                                    // kids; no tab shows them; default none
  GuidList babyGUIDs;                                   // babies; no tab shows them; default none
  GuidList petGUIDs;                                    // pets; no tab shows them; default none
  GuidList cat_FourLeggedGUIDs;                         // category 1; default none
  GuidList dog_FourLeggedGUIDs;                         // category 2; default none
  GuidList cow_FourLeggedGUIDs;                         // category 3; default none
  GuidList bear_FourLeggedGUIDs;                        // category 4; default none
  GuidList cat_TwoLeggedGUIDs;                          // category 5, the first tab of a play scene; default none
  GuidList dog_TwoLeggedGUIDs;                          // no tab shows them; default none
  GuidList cow_TwoLeggedGUIDs;                          // no tab shows them; default none
  GuidList bear_TwoLeggedGUIDs;                         // no tab shows them; default none
  // Run-time state:
  // The custom characters' GUIDs, refilled from their files at every load and shared with copies.
  std::shared_ptr<GuidList> customGUIDs = std::make_shared<GuidList>();

  void VisitFields(engine::FieldVisitor& v) override;

  // Copies every field of the source into this record, sharing its custom list.
  void Load(CharacterDatabase* database, const CharacterPaletteData& source);
  void ResetCustomGuids();
  void AddCustomGuid(const std::string& guid);
  // True when the GUID is among the adults, kids, babies or pets.
  bool HasGuid(const std::string& guid) const;
  // A new record with the source's name, icon animation and adult, kid, baby and pet lists.
  static std::unique_ptr<CharacterPaletteData> Clone(const CharacterPaletteData& source);
};

}  // namespace Core::Systems::Palette
