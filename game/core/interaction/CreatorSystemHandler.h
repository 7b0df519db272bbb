#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/interaction/ISystemHandler.h"

namespace engine {
class Animator;
class FieldVisitor;
class SceneObject;
}
namespace Core::Entities {
class IESkinnedFloor;
class IESkinnedWall;
}
namespace Core::Systems::Palette {
class SceneCreatorPalette;
class SceneCreatorPaletteData;
}

namespace Core::Systems {

// Decorate mode: entities get their decorate-mode initialisation, the decoration palette and the
// trash area show, the room's wall and floor coverings are restored and saved, and the back action
// leaves the room after taking its thumbnail.
class CreatorSystemHandler : public ISystemHandler {
 public:
  static constexpr int THUMBNAIL_WIDTH = 500;
  static constexpr int THUMBNAIL_HEIGHT = 500;
  static constexpr const char* PALETTE_PATH = "Assets/_Project/SceneCreator/CreatorPalette.prefab";
  // The animator parameter id of the switch button's bool "isCreator".
  static const int IsCreator;

  // Content fields (keys as named):
  engine::Ref<Palette::SceneCreatorPaletteData> sceneCreatorPaletteData;  // kept, not read
  engine::Ref<Core::Entities::IESkinnedWall> skinnedWall;  // the wall covering, saved as "SkinnedWall"
  engine::Ref<Core::Entities::IESkinnedFloor> skinnedFloor;  // the floor covering, saved as "SkinnedFloor"
  engine::Ref<engine::SceneObject> trash;  // the trash area, active only in decorate mode
  engine::Ref<engine::SceneObject> creatorSwitch;  // the mode switch button; its animator shows the mode

  // Run-time state:
  engine::Ref<engine::Animator> animator;  // creatorSwitch's animator, taken on scene load

  void VisitFields(engine::FieldVisitor& v);

  // True from this handler's scene load until its back action.
  bool IsActive() const { return isActive_; }
  Palette::SceneCreatorPalette* palette() const;
  void SetPalette(Palette::SceneCreatorPalette* value);

  // Makes the decoration palette under the camera (inactive) and restores the wall and floor
  // coverings the scene data names.
  engine::Routine OnSceneLoaded(nlohmann::json configuration, nlohmann::json sceneData) override;
  // Adds the wall's and the floor's records to the data ("SkinnedWall", "SkinnedFloor").
  engine::Routine OnSceneUnload(nlohmann::ordered_json* data) override;
  // x of the scroll camera; y of the scroll camera raised by the palette (kept without a palette);
  // depth -50.
  engine::Vec3 UpdateCamera(engine::Vec3 current) override;
  engine::Routine OnEnter(ISystemHandler* previous) override;
  engine::Routine OnExit(ISystemHandler* next) override;
  void InitIEntity(Core::Entities::IEntity* entity) override;
  // The decorate mode's back action: starts the thumbnail-and-exit routine on the hub; true (consumed).
  bool OnBack();

  // The thumbnail's file name in the writable store.
  static std::string ThumbnailFileName(const std::string& sceneId) { return sceneId + ".png"; }

 private:
  // Closes the palettes, captures the screen's centre square into the thumbnail file and leaves
  // the scene through the shell's back action.
  engine::Routine ThumbnailAndExit();
  void CaptureThumbnail();

  // Run-time state:
  engine::Ref<Palette::SceneCreatorPalette> palette_;
  bool isActive_ = false;
};

}  // namespace Core::Systems
