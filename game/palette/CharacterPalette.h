#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"
#include "game/palette/PaletteTab.h"
#include "game/palette/State.h"

namespace engine {
class SceneObject;
}
namespace Core::Systems {
class GameSystemHandler;
class InteractiveSystem;
}

namespace Core::Systems::Palette {

class AnimationSelector;
class BatchPaletteContent;
class CharacterDatabase;
class CharacterPaletteData;
class PaletteObject;

// The camera-docked character palette of a play scene or the creator scene. At scene load it
// makes the scene's character database, places the scene tab's characters and starts hidden; at
// unload it saves everything and parks the placed characters.
class CharacterPalette : public Core::Entities::IObject {
 public:
  CharacterPalette();
  ~CharacterPalette() override;

  std::vector<engine::Ref<CharacterPaletteData>> data;
  std::unique_ptr<CharacterDatabase> database;
  engine::Ref<BatchPaletteContent> content;
  PaletteTab currentTab;
  Core::Systems::GameSystemHandler* CurrentGameSystem = nullptr;
  engine::Ref<Core::Systems::InteractiveSystem> CharacterCreator;
  State IsShowing = State::NA;
  float camOffsetY = 0;
  engine::Ref<engine::SceneObject> customCharacterAnim;
  engine::Ref<AnimationSelector> animationSelector;  // the two-legged characters' animation picker
  // The panel's local y when hidden and when shown, and the camera's raise in either case.
  float hiddenPositionY = 0;
  float shownPositionY = 0;
  float cameraHiddenOffset = 0;
  float cameraShownOffset = 0;
  // 0 hidden .. 1 shown; below 0 while the panel slides away for an inactive mode.
  float visibility = 0;
  bool isLoading = false;

  // The palette of the scene being played, none between scenes.
  static CharacterPalette* Current();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnDestroy() override;

  engine::Routine OnSceneLoaded(Core::Systems::InteractiveSystem* hub, nlohmann::json configuration);
  void OnSceneUnload();
  // Unloads the shown batch, then writes the database's files.
  void SaveState();
  // Opens a hidden palette and closes a visible one.
  void TogglePalette(bool sceneIsUnloading = false);
  void TogglePalette(State state);
  void UpdatePositions();
  void SetCurrentTab(const PaletteTab& tab);
  void ToggleFavourites();
  std::vector<PaletteObject*> GetCharacterLoadedInPalette() const;
};

}  // namespace Core::Systems::Palette
