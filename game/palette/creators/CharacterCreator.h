#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/palette/creators/CharacterCreatorBase.h"

namespace engine {
class AudioClip;
class Canvas;
class ParticleSystem;
}
namespace Common::Scripts::CharacterCreator {
class CharacterAssetManager;
}

namespace Character::Creator {

class CharacterCreatorInteractiveSystem;

// The creator scene's panel: the category bar offers the human catalogue's categories whose
// options the character can wear (a category without options or without an apply step is hidden),
// pages of 9 options, the chamber where the character stands, the green save button and the reset.
// Choosing a category marks it and its tab (CharacterCreatorCategoryUI) and closes the open tab of
// another category.
class CharacterCreator : public CharacterCreatorBase {
 public:
  static constexpr int PageSize = 9;

  // Content fields (keys as named; "characterAssetManager" is the base's, a CharacterAssetManager):
  engine::Ref<engine::Canvas> canvas;                  // the panel's canvas; none
  engine::Vec3 characterStandPoint;                    // local place of the character in the chamber; (0, 0, 0)
  engine::Vec3 characterScale{1, 1, 1};                // local scale of the character in the chamber; (1, 1, 1)
  engine::Ref<engine::SceneObject> selectedCharacter;  // the chamber, parent of the character; none
  engine::Ref<engine::ParticleSystem> poof;            // plays on a reset; none
  engine::Ref<engine::AudioClip> characterSwitchSound; // a character enters, an option is chosen; none
  engine::Ref<engine::SceneObject> loadingObject;      // the loading indicator; none
  engine::Ref<engine::SceneObject> forwardButton, backwardButton;  // next and previous page; none
  std::vector<engine::Ref<engine::SceneObject>> categoryButtons;   // the bar's buttons, named by their keys; none

  // Run-time state:
  static engine::Ref<CharacterCreator> Instance;
  engine::RoutineHandle settingNewCharacter;  // a slide-in runs
  engine::RoutineHandle greenButtonRoutine;   // the save sequence runs
  engine::Ref<engine::SceneObject> categoryObj;  // the category chosen last
  // A first visit's fresh character, unsaved until the player chooses an option or saves it, so a
  // visit that changes nothing leaves no character behind; none once it counts.
  engine::Ref<Core::Entities::Character_2::CharacterBehaviour> untouchedStandIn;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnLateFrame() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void Init(Core::Systems::InteractiveSystem* hub) override;
  void OnCategorySelected(engine::SceneObject* categoryButton) override;
  std::pair<ButtonListRef, ApplyAction> GetSelectedItemsList(const std::string& category) override;
  void ToggleSelectedItemUI(engine::SceneObject* categoryButton) override;
  // The next (true) or previous page of the category.
  void UpdateAsset(bool forward);
  void ToggleButtons();
  // Whether the category has an apply step and options to apply.
  bool CanApply(const std::string& category);
  // The categories the bar offers, in bar order.
  std::vector<std::string> OfferedCategories() const;

  bool SetCharacter(Core::Entities::Character_2::CharacterBehaviour* next, bool slide, bool save);
  // The chamber's character is saved as a custom character, then the palette files are written.
  void SaveData();
  void GreenButtonClicked();
  void Reset();
  void OnCategoryLoadingStart();
  void OnCategoryLoadingFinished();

  Common::Scripts::CharacterCreator::CharacterAssetManager* Catalogue() const;
  CharacterCreatorInteractiveSystem* Hub() const;

 private:
  struct Category {
    std::string animation;
    std::function<void(engine::SceneObject* button, const ButtonList& buttons)> apply;
  };
  const std::map<std::string, Category>& Categories();
  void BuildPage(const std::string& category);
  const char* LogName() const override { return "Creator"; }
  // The switch sound; a chosen option makes a stand-in worth saving.
  void BeforeOptionApplied() override;
  // The character plays the category's state after a choice.
  void AfterOptionApplied() override;
  void PlaySwitchSound();
  engine::Routine MoveCharacterInChamber(engine::Ref<Core::Entities::Character_2::CharacterBehaviour> moving,
                                         engine::Vec3 target, engine::Vec3 scale);
  engine::Routine SaveSequence();
  engine::Routine ResetRoutine();

  std::map<std::string, Category> categories_;
  std::vector<std::string> offered_;
};

}  // namespace Character::Creator
