#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/palette/CharacterType.h"
#include "game/palette/creators/WearableAsset.h"

namespace engine {
class AudioClip;
class Image;
class Sprite;
}
namespace Core::Systems {
class InteractiveSystem;
}
namespace Core::Entities::Character_2 {
class CharacterBehaviour;
}
namespace Common::Scripts::CharacterCreator {
class CharacterAssetManagerBase;
}

namespace Character::Creator {

// What a pressed option button does to the character (none: nothing).
using ApplyAction = std::function<void(engine::SceneObject* button)>;
using ButtonListRef = std::shared_ptr<ButtonList>;

// The base of every creator panel: picks a category, marks its tab, and has the catalogue build
// the category's option row under itemContent; the panel decides what a pressed option does.
class CharacterCreatorBase : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<Common::Scripts::CharacterCreator::CharacterAssetManagerBase> characterAssetManager;  // the catalogue; none: no options
  engine::Ref<Core::Entities::Character_2::CharacterBehaviour> character;  // the character being dressed; none
  engine::Ref<engine::SceneObject> firstCategory;  // the category tab chosen at start; none
  engine::Ref<engine::SceneObject> itemContent;    // the row holding the option buttons; none
  engine::Ref<engine::AudioClip> categorySelectSound;  // kept, not played; none
  engine::Ref<engine::AudioClip> resetSound;       // played when the character is reset; none
  engine::Ref<engine::SceneObject> _emptySign;     // this panel's no-option button template; none
  engine::Ref<engine::Sprite> _transparentSprite;  // this panel's transparent sprite; none
  engine::Ref<engine::Sprite> itemSelectionSprite; // frame of the chosen option; none
  engine::Color selecteditemColor = engine::Color::White();  // kept, not read; white
  Core::Systems::Palette::CreatorType creatorType = Core::Systems::Palette::CreatorType::HUMAN;  // kind of custom character saved; HUMAN 0
  float optionSpacing = 110;  // distance of the option buttons in the row, UI units; 110

  // Run-time state:
  // Shared by every creator: the first panel that starts fills them; later panels keep them.
  static engine::Ref<engine::SceneObject> emptySign;
  static engine::Ref<engine::Sprite> transparentSprite;
  engine::Ref<Core::Systems::InteractiveSystem> iSystem;
  engine::Ref<engine::Image> lastSelectedIcon, lastSelectedCategoryBG;  // the marked tab's icon and background
  engine::Ref<engine::Image> lastSelectedItem;                          // the marked option button
  engine::Ref<engine::SceneObject> lastSelectedCategoryObject, SelectedCatagory;  // the tab chosen last (both equal)
  std::string wearAnimation;  // the state the character plays after a choice; empty

  void VisitFields(engine::FieldVisitor& v) override;
  // The shared sign and sprite, then the catalogue's Init.
  void OnStart() override;
  // The shared sign and sprite are taken from this panel when still unset.
  void TakeSharedValues();
  virtual void Init(Core::Systems::InteractiveSystem* hub);
  // Marks the tab, clears the row, has the catalogue build the category's page and buttons, then
  // wires them.
  virtual void OnCategorySelected(engine::SceneObject* categoryButton);
  // The buttons of the category and what a press does.
  virtual std::pair<ButtonListRef, ApplyAction> GetSelectedItemsList(const std::string& category) = 0;
  // Wires the category's buttons: a press marks the option, applies it and logs it.
  void SetItemsDataInContent(ButtonListRef buttons, ApplyAction action);
  // The tab's first image becomes the marked background, its second the marked icon.
  virtual void ToggleSelectedItemUI(engine::SceneObject* categoryButton);
  // Destroys every direct child (at the end of the frame).
  virtual void RemoveChildren(engine::SceneObject* parent);
  // Hair options show the character's current hair colour.
  void OnItemCategoryInstantiated(const std::string& category, const ButtonList& buttons);
  // Lays out the buttons, binds each to its option (its uiButton) and has a click call pressed with
  // the option and the button; then the marked option gets the plain frame back and is forgotten.
  // Buttons are renamed after their option, as scripts and logs name them.
  using OptionPressed = std::function<void(WearableAsset* option, engine::SceneObject* button)>;
  void BindOptionButtons(const ButtonList& buttons, float spacing, const OptionPressed& pressed);
  // The option row has no layout of its own: button n stands n spacings right of the first. UI
  // buttons are placed through their rectangle, which is where a tap finds them.
  static void PlaceOptionButton(engine::SceneObject& button, size_t n, float spacing);

 protected:
  // What names this creator in its log lines ("<name>: <option> chosen").
  virtual const char* LogName() const = 0;
  // Steps of a press around the option's application; the base has none.
  virtual void BeforeOptionApplied() {}
  virtual void AfterOptionApplied() {}

 private:
  void OnItemSelected(WearableAsset* option, const ApplyAction& action, engine::SceneObject* button);
};

}  // namespace Character::Creator
