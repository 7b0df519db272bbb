/*
 * Switches the visible character variant when a control is pressed. A press may flip one of two
 * shared flags, chosen by the control's object name, and ShowVariant then applies both flags to
 * this instance's lists.
 */
#include "game/palette/creators/dressup/ChangeCharacter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace DressUp {

ENGINE_REGISTER_TYPE(ChangeCharacter, "ChangeCharacter");

// Being static, the flags outlive each component, so OnStart shows the last choice again. Other
// instances are not refreshed when a flag flips.
bool ChangeCharacter::characterAge = false;
bool ChangeCharacter::characterGender = false;

void ChangeCharacter::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, bigChara);
  ENGINE_FIELD(v, smallChara);
}

void ChangeCharacter::OnStart() { ShowVariant(); }

void ChangeCharacter::OnColliderPressed() {
  if (Owner().Name() == "changeCharacter") characterAge = !characterAge;
  // The spelling must equal the object's name in the content.
  if (Owner().Name() == "changeGenger") characterGender = !characterGender;
  ShowVariant();
}

void ChangeCharacter::ShowVariant() {
  for (auto* list : {&bigChara, &smallChara})
    for (auto& variant : *list)
      if (variant) variant->SetActive(false);
  const auto& list = characterAge ? smallChara : bigChara;
  // With both flags true this picks smallChara[1]; if that is missing, the log calls it small
  // variant 2.
  const size_t index = characterGender ? 1 : 0;
  if (index < list.size() && list[index]) {
    list[index]->SetActive(true);
    return;
  }
  GetWorld().GetLog().Warningf("ChangeCharacter on {}: no {} variant {}; none shown", Owner().Name(),
                               characterAge ? "small" : "big", index + 1);
}

}  // namespace DressUp
