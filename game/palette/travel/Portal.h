#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"
#include "game/core/scenes/IslandNames.h"

namespace Core::Systems {
class GameSystemHandler;
}
namespace Core::Systems::Palette {
class PaletteObject;
}

namespace Core::Systems::TelePort {

// The base of the travel objects. On departure it writes every palette character it carries into
// the global tab "Portal" and loads its target scene; on the far side the scene's tab placement
// hands it the travellers, which it brings out into the scene. It is never picked up.
class Portal : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  std::string sceneName;                      // the scene to load; default ""
  std::string sceneID;                        // "sceneId" handed to the loaded scene; default ""
  IslandNames islanName = IslandNames::None;  // "worldName" of the target scene; -1 None: not set
  std::string bundleName = "Bundle_1";        // "bundleName" of the target scene; default "Bundle_1"

  // Run-time state:
  engine::RoutineHandle loadRoutine;  // the arrival routine, once started; none until then

  void VisitFields(engine::FieldVisitor& v) override;
  // Id PORTAL.
  void Init() override;
  // A travel object never takes a pointer.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;

  // Departure: saves the carried characters (when there are any) and loads the target scene in play
  // mode with "playMode", "sceneId", "bundleName", "worldName", "nextSceneType".
  virtual void OpenRandomScene();
  // Records every palette character inside the portal in the "Portal" tab with its scene state and
  // its look in the palette database, taking it out of the scene's placed characters.
  virtual void SaveTeleporter(const std::string& scene);
  // Arrival of one character: the camera moves to the portal, the character is put at the portal
  // and, once the scene has loaded, joins the scene's placed characters and its tab.
  virtual engine::Routine OnSceneLoad(engine::Ref<Palette::PaletteObject> character);
  virtual void AfterCharactersLoad() {}
  // A traveller handed over by the scene's tab placement: parked inactive inside the portal; the
  // first one starts the arrival routine.
  virtual void PortalOut(Palette::PaletteObject* character, const nlohmann::json& sceneState);
  // What the portal carries besides characters; the base carries nothing.
  virtual void objToJSon() {}
  virtual void objFromJSon(const nlohmann::json& /*node*/) {}

 protected:
  // The palette characters among the portal's active descendants.
  std::vector<Palette::PaletteObject*> CarriedCharacters() const;
  // The play-mode handler of the current palette (reached through the scene loader), else the hub's.
  Core::Systems::GameSystemHandler* Handler() const;
  // The character becomes one of the scene's placed characters and moves into the scene's tab.
  void JoinScene(Palette::PaletteObject* character);
  // Moves the scrolling camera to the portal's x, keeping its y and z.
  void MoveCameraHere();
  // True when a load of sceneName would be taken now: none running and the scene in the build.
  bool CanLoad() const;
  // True when the scene loader would take the scene (always, without a loader).
  bool InBuild(const std::string& scene) const;
  // True while the scene loader is still loading.
  static bool SceneLoading();
};

}  // namespace Core::Systems::TelePort
