#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"
#include "game/core/scenes/IslandNames.h"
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
// makes the scene's character database, places the scene tab's characters and starts hidden; while
// the scene runs it moves characters between its strip and the scene; at unload it saves everything
// and parks the placed characters.
class CharacterPalette : public Core::Entities::IObject {
 public:
  CharacterPalette();
  ~CharacterPalette() override;

  // Content fields (keys as named):
  std::vector<engine::Ref<CharacterPaletteData>> data;  // the worlds' shipped character lists; default none
  engine::Ref<BatchPaletteContent> content;             // the scrolling strip; default the first below the panel
  float camOffsetY = 0;                                 // camera raise now, world units; computed; default 0
  engine::Ref<engine::SceneObject> customCharacterAnim; // icon of the custom characters' world; default none
  engine::Ref<AnimationSelector> animationSelector;     // the two-legged characters' animation picker; default none
  engine::Ref<AnimationSelector> petAnimationSelector;  // the pets' animation picker; default none
  float hiddenPositionY = 0;                            // panel local y when hidden, world units; default 0
  float shownPositionY = 0;                             // panel local y when shown, world units; default 0
  float cameraHiddenOffset = 0;                         // camera raise while hidden, world units; default 0
  float cameraShownOffset = 0;                          // camera raise while shown, world units; default 0
  engine::Ref<engine::SceneObject> onOffButton;         // the show/hide button with "on_graphic" and "off_graphic"; default none
  engine::Ref<engine::SceneObject> categoryButton;      // opens the category strip, shown only while visible; default none
  engine::Ref<engine::SceneObject> worldButton;         // the world switch; its icon is the world's; default none

  // Run-time state:
  std::unique_ptr<CharacterDatabase> database;
  PaletteTab currentTab;
  Core::Systems::GameSystemHandler* CurrentGameSystem = nullptr;
  engine::Ref<Core::Systems::InteractiveSystem> CharacterCreator;
  State IsShowing = State::NA;
  // 0 hidden .. 1 shown; below 0 while the panel slides away for an inactive mode.
  float visibility = 0;
  bool isLoading = false;
  int currentPetcategory = 0;  // the category last chosen with ToggleCharacters
  engine::RoutineHandle floorButtonSlide;
  engine::Ref<engine::SceneObject> worldIcon;  // the shown instance of the world's icon animation

  // The palette of the scene being played, none between scenes.
  static CharacterPalette* Current();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnDestroy() override;
  // The panel's buttons: "TogglePalette", "ToggleWorld", "ToggleFavourites", "ToggleCharacters" (category).
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  engine::Routine OnSceneLoaded(Core::Systems::InteractiveSystem* hub, nlohmann::json configuration);
  void OnSceneUnload();
  // Unloads the shown batch, then writes the database's files.
  void SaveState();
  // Opens a hidden palette and closes a visible one, with the banner and the floor buttons.
  void TogglePalette(bool sceneIsUnloading = false);
  void TogglePalette(State state);
  void UpdatePositions();
  void SetCurrentTab(const PaletteTab& tab);
  // The next world (wrapping) and its characters of every category.
  void ToggleWorld();
  // The tab of a character category; nothing when it is the current one.
  void ToggleCharacters(int category);
  void ToggleFavourites();
  // Shows the panel without its buttons and takes the object back.
  void ToggleCP(Core::Entities::IObject* object);
  void ChangeCharacterScaling(float v);
  IslandNames GetCurrentIslandName() const;
  std::vector<PaletteObject*> GetCharacterLoadedInPalette() const;

  // Whether the character (or a character of that preferred GUID) stands in the current scene.
  bool IsObjectInCurrentScene(const PaletteObject* character) const;
  bool IsObjectInCurrentScene(const std::string& guid) const;
  // The character leaves the palette's tab and joins the scene's placed characters and tab.
  void TransferObjectToCurrentScene(PaletteObject* character);
  // The character leaves the scene's placed characters and tab and joins the palette's tab.
  void TransferObjectFromCurrentScene(PaletteObject* character);
  bool IsCharacterCreatorMode() const;

  // Takes a palette character dropped on the shown panel.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  void IUpdate() override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  void OnSelected() override {}
  Core::Entities::IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  void OnReleased() override {}
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // Closes a visible animation picker first; never hides the panel.
  bool OnBackButton() override;

 private:
  void ShowWorldIcon();
  // Places the buttons along the camera's visible width w: show/hide at w/2 - 0.5, category at
  // -w/2 + 0.5, the strip's scroll arrows at w/2 - 1 and -w/2 + 1 (each keeps its y and z).
  void SetButtonPositions();
  bool AnyPickerVisible() const;
};

}  // namespace Core::Systems::Palette
