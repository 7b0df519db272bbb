#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/interaction/ISystemHandler.h"

namespace engine {
class FieldVisitor;
}
namespace Core::Entities::Character_2::Wearable {
class Mannequin;
}
namespace Core::Systems::Palette {
class CharacterPalette;
class ISystemTab;
class PaletteObject;
}

namespace Core::Systems {

// Play mode: entities get their play-mode initialisation, the character palette shows and the
// camera rises with it. Its scene load brings the character palette in every mode, and its unload
// saves the palette characters placed in the scene.
class GameSystemHandler : public ISystemHandler {
 public:
  // Content fields: none (the hub's "gameplay" key is accepted and sets nothing).

  // Run-time state:
  // The "Mannequin" template itself: clothing copies it to preview itself while dragged.
  engine::Ref<Core::Entities::Character_2::Wearable::Mannequin> mannequin;
  // The palette characters placed in this scene; saved on unload.
  std::vector<engine::Ref<Palette::PaletteObject>> paletteObjects;

  void VisitFields(engine::FieldVisitor&) {}

  Palette::CharacterPalette* palette() const;
  void SetPalette(Palette::CharacterPalette* value);
  const std::shared_ptr<Palette::ISystemTab>& Tab() const { return tab_; }
  void SetTab(std::shared_ptr<Palette::ISystemTab> value) { tab_ = std::move(value); }

  // Called by the character palette once it is set up for the scene: keeps the tab and the palette
  // and places the tab's characters into the scene (none without a tab).
  void SetCharacterPalette(std::shared_ptr<Palette::ISystemTab> tab, Palette::CharacterPalette* palette);

  // Keeps the "Mannequin" template, makes the scene's character palette, runs its scene load and
  // leaves it inactive until the mode is entered.
  engine::Routine OnSceneLoaded(nlohmann::json configuration, nlohmann::json sceneData) override;
  // Saves every placed character's state and position, then unloads the palette.
  engine::Routine OnSceneUnload(nlohmann::ordered_json* data) override;
  // x of the scroll camera; y of the scroll camera raised by the character palette and by the object
  // palette serving this scene (kept without either); depth -50.
  engine::Vec3 UpdateCamera(engine::Vec3 current) override;
  engine::Routine OnEnter(ISystemHandler* previous) override;
  engine::Routine OnExit(ISystemHandler* next) override;
  void InitIEntity(Core::Entities::IEntity* entity) override;

 private:
  // The scene loader's current palette, else this handler's own.
  Palette::CharacterPalette* CurrentPalette() const;

  // Run-time state:
  engine::Ref<Palette::CharacterPalette> palette_;
  std::shared_ptr<Palette::ISystemTab> tab_;
};

}  // namespace Core::Systems
