#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/core/entities/IObject.h"
#include "game/palette/CharacterType.h"

namespace Core::Systems::Palette {

class ISystemTab;

// The base of every palette character: it sits in the palette or stands in a scene, is known by
// its preferred GUID and saves where it stands in its scene's tab.
class PaletteObject : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  CharacterType characterCategory = CharacterType::ADULT;  // the kind; names it in analytics, picks the silhouette; default ADULT
  std::string customizedGuid;          // the created character's file name; empty for a template character
  bool inPalette = false;              // true while it sits in the palette; default false
  float InPalleteScaleFactor = 0.85f;  // uniform scale in the palette; default 0.85

  void VisitFields(engine::FieldVisitor& v) override;

  // The custom GUID of a created character, else the template GUID.
  std::string PreferredGuid() const;
  void ScaleInPalette();
  // Without a hub nothing; otherwise the character leaves (true) or joins (false) the palette.
  void EnableTouchCollider(bool enable);
  // The pick-up, then the "Character" analytics event.
  void OnSelected() override;
  // A character standing in the scene takes or blocks what is dropped on it; one in the palette not.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
  // False (logged "Refused to unload"): only the palette removes its characters.
  bool IsReadyToUnload() override;
  // Decorate mode: the scene palette's animation pickers are hidden, so none stays usable there.
  void InitInCreateMode() override;
  // The character is sent back into the palette; the base does nothing.
  virtual void PlaceInsidePalette() {}
  // True for the cat pet, which lies at a bed's pet sleep point.
  virtual bool IsCatPet() const { return false; }
  // {"pos_x", "pos_y", "pos_z"} of the world position as en-US number text.
  virtual nlohmann::json GetSceneStateData(ISystemTab* tab);
  // Puts the character where the scene state says and eases it to the hub's character scale.
  virtual void PlaceInsideScene(const nlohmann::json& sceneState);
  // Saves the character's record in the current palette's database, then removes it from the scene.
  virtual void UnloadObject();

 protected:
  // An object released over the character falls to just below its feet, at the depth the scene's
  // main ground gives there; false (nothing moves) when the object is already lower than the feet.
  bool DropBelowFeet(Core::Entities::IObject* object);
  // The sound of the key once at full volume on the hub's sound player.
  void PlayHubSound(const char* key);
  // The character's preferred GUID goes first in the recent characters, once.
  void PutFirstAmongRecent();
};

}  // namespace Core::Systems::Palette
