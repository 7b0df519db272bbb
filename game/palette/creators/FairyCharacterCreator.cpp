/*
 * Specialises the in-scene creator for fairies by giving it another table of categories and an
 * animation on the save button. The base class does the rest: it asks for the table when a
 * category is first needed, then applies options and saves through it.
 */
#include "game/palette/creators/FairyCharacterCreator.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace Character::Creator {

ENGINE_REGISTER_TYPE(FairyCharacterCreator, "FairyCharacterCreator");

void FairyCharacterCreator::VisitFields(engine::FieldVisitor& v) {
  InSceneCharacterCreator::VisitFields(v);
  ENGINE_FIELD(v, spawnanimation);
}

void FairyCharacterCreator::GreenButtonClicked() {
  // With no spawn machine set, the animation is skipped and the save still goes ahead.
  if (engine::Animator* machine = spawnanimation.Get()) machine->Play("anim1", 0, 0.0f);
  InSceneCharacterCreator::GreenButtonClicked();
}

InSceneCharacterCreator::Table FairyCharacterCreator::BuildTable() {
  // Drapes and wings share the "Looking Shirt" animation with the shirts.
  Table table = MakeTable({{"MaleShirt", "Looking Shirt"}, {"FemaleShirt", "Looking Shirt"},
                           {"MalePant", "Looking Pant"},   {"FemalePant", "Looking Pant"},
                           {"Shoes", "Looking Shoes"},     {"Eyewear", ""},
                           {"HeadWear", ""},               {"MaleHair", "Looking Hair"},
                           {"FemaleHair", "Looking Hair"}, {"Beard", "Looking Beard"},
                           {"Mouth", ""},                  {"Nose", ""},
                           {"Eyes", ""},                   {"Eyebrows", ""},
                           {"Skin", ""},                   {"HairColor", ""},
                           {"Drape", "Looking Shirt"},     {"Wings", "Looking Shirt"},
                           {"Face", ""},                   {"Hand", ""},
                           {"Leg", ""},                    {"UpperBody", ""},
                           {"Horn", ""},                   {"Ear", ""}});
  // The male shirt and trouser presses are logged with the button pressed.
  for (const char* key : {"MaleShirt", "MalePant"}) {
    // Both keys must be in the list above, because operator[] would add an empty row for an absent
    // one.
    Row& row = table[key];
    // The old action is copied out first: the wrapper replaces row.apply and must call the
    // original, not itself.
    auto apply = row.apply;
    row.apply = [apply](Core::Entities::Character_2::CharacterBehaviour& dressed, engine::SceneObject* button,
                        const ButtonList& buttons, engine::Color swatch) {
      // A null button is not logged, but the option is still passed on.
      if (button) button->GetWorld().GetLog().Info(button->Name());
      apply(dressed, button, buttons, swatch);
    };
  }
  return table;
}

}  // namespace Character::Creator
