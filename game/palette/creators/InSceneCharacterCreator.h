#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/palette/creators/CharacterCreatorBase.h"

namespace engine {
class Button;
class ParticleSystem;
class RectTransform;
class Slider;
}

namespace Character::Creator {

// A creator panel that belongs to a play scene: the stand character is dressed at once by every
// option pressed, colourable parts are tinted with the swatches and the saturation slider, and the
// save button makes a new custom character with the stand character's look above the spawn point.
// Its custom file is written before anything names it; from then on it is one of the scene's
// palette characters and the palette lists it among the custom characters.
class InSceneCharacterCreator : public CharacterCreatorBase {
 public:
  static constexpr double kTweenSeconds = 0.25;
  static constexpr double kSaveDelay = 0.25;
  static constexpr const char* SaveFolder = "CharacterBehaviour/InSceneCreator/TwoLegged/";

  // Content fields (keys as named):
  engine::Ref<engine::RectTransform> subCategory;   // the sliding sub-category panel; none
  engine::Ref<engine::RectTransform> itemViewport;  // viewport of the option row; none
  engine::Ref<engine::RectTransform> colorPanel;    // swatch buttons and slider; none
  engine::Ref<engine::Slider> slider;               // saturation of the current swatch, 0..1; none
  engine::Ref<engine::SceneObject> spawnPoint;      // a saved character stands above it; none: saving does nothing
  engine::Ref<engine::ParticleSystem> poof;         // plays when saving; none
  float subCategoryExpandValue = 0;      // x of the open sub-category panel, UI units; 0
  float itemViewportShrinkXValue = 0;    // viewport's left offset while the sub-category panel is open, UI units; 0
  float itemViewPortShrinkYValue = 0;    // viewport's bottom offset while the colour panel shows, UI units; 0
  bool toggleSubCategory = false;        // the sub-category panel is open; false
  engine::Ref<engine::Image> sliderBackground;  // the slider's gradient, material colours "_LeftColor"/"_RightColor"; none
  float subCategoryDefaultXValue = 0;    // x of the closed sub-category panel, UI units; 0
  float itemViewportDefaultXValue = 0;   // kept, not read; 0
  bool ChangeItemColor = false;          // a swatch colour also tints itemtoChangeColor; false

  // Run-time state:
  static engine::Ref<InSceneCharacterCreator> Instance;  // the in-scene creator that started last
  engine::Ref<engine::Image> currentColorObject;  // the swatch in use
  engine::Ref<engine::Image> itemtoChangeColor;   // the option image tinted along with the swatch
  int leftColor = 0, rightColor = 0;              // property ids of "_LeftColor" and "_RightColor"
  engine::RoutineHandle saving;                   // the save routine

  InSceneCharacterCreator();
  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  // The applied mouth and eyebrows shown again over the animation.
  void OnLateFrame() override;
  // The panel's buttons: "OnCategorySelected" (the tab that sent it), "GreenButtonClicked",
  // "ToggleSubCategory" (argument 1 or 0), "Reset", "OnColorButtonPressed" (the swatch that sent it).
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void OnCategorySelected(engine::SceneObject* categoryButton) override;
  std::pair<ButtonListRef, ApplyAction> GetSelectedItemsList(const std::string& category) override;
  // The save button.
  virtual void GreenButtonClicked();

  void ToggleSubCategory(bool shouldToggle);
  // After 0.2 s the stand character keeps its place when touched.
  void Reset();
  void OnColorButtonPressed(engine::SceneObject* swatch);
  void OnColorSliderChange(float saturation);
  // Whether the category is one of this creator's table.
  bool CanApply(const std::string& category);
  // The character standing on the spawn point (the last one saved, until it is taken away), or none.
  Core::Entities::Character_2::CharacterBehaviour* CharacterOnSpawnPoint() const;

 protected:
  // One row of a creator's category table: what a pressed option does to the character, whether it
  // takes the swatch colour of the option's first child image, and the state the category names.
  struct Row {
    std::function<void(Core::Entities::Character_2::CharacterBehaviour&, engine::SceneObject* button,
                       const ButtonList& buttons, engine::Color swatch)>
        apply;
    bool swatch = false;
    std::string animation;
  };
  using Table = std::map<std::string, Row>;
  // An apply row for options of kind T.
  template <class T, class Apply>
  Row MakeRow(Apply apply, bool swatch = false, std::string animation = {});
  // The row of a category key as every in-scene creator applies it (the option kind, the operation,
  // the swatch), with this creator's animator state; no row for a key no creator applies.
  Row StandardRow(const std::string& key, std::string animation);
  // The rows of the (key, animator state) pairs.
  Table MakeTable(const std::vector<std::pair<std::string, std::string>>& rows);
  // The monster creator's 23 categories, which the two-legged pet creator extends.
  static std::vector<std::pair<std::string, std::string>> MonsterRows();
  // This creator's category table, built once.
  virtual Table BuildTable();
  const Table& Categories();
  // A swatch row's option image was pressed (the two-legged pet creator tints it later).
  virtual void OnSwatchOption(engine::Image* /*swatch*/) {}
  void InSceneSave();
  engine::Routine SaveData();

 private:
  const char* LogName() const override { return "In-scene creator"; }
  void ToggleColorPanel(const std::string& category);
  void TweenOffsetX(float to);
  engine::Routine MakeStatic(engine::Ref<Core::Entities::Character_2::CharacterBehaviour> dressed);
  Table table_;
};

}  // namespace Character::Creator
