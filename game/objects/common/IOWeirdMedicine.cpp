/*
 * Turns an eaten tablet into changes to the eater's body. TabletEffect is the way in: it remembers
 * the eater, then runs Restore for a normal tablet or Apply for a weird one, which picks a single
 * effect by keyValue. Sizes and fading go through the eater's CharacterWeirdBehaviour and are
 * skipped without it. Skin colour is changed on the eater itself and needs no such component.
 */
#include "game/objects/common/IOWeirdMedicine.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterWeirdBehaviour.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

using Character_2::CharacterBehaviour;
using Character_2::CharacterWeirdBehaviour;

void IOWeirdMedicine::VisitFields(engine::FieldVisitor& v) {
  IOEatableItem::VisitFields(v);
  ENGINE_FIELD(v, isNormalTablet);
  ENGINE_FIELD(v, magicalColor);
  ENGINE_FIELD(v, keyValue);
}

void IOWeirdMedicine::Init() {
  IOEatableItem::Init();
  id = Core::ID::TABLET;
  onReleaseFilter.AddInteractors({Core::ID::CHARACTER_MOUTH, Core::ID::CHARACTER_HAND, Core::ID::COLDRON});
  // Only a warning: the set-up is complete and Apply ignores such a value. The default 0 and a 12
  // are logged, 1 and 11 are not. A normal tablet is exempt because Restore does not read
  // keyValue.
  if (!isNormalTablet && (keyValue < 1 || keyValue > 11))
    GetWorld().GetLog().Warningf("{}: keyValue {} names no effect; the tablet does nothing", Owner().Name(), keyValue);
}

bool IOWeirdMedicine::TabletEffect(CharacterBehaviour* eater, bool /*isNormalBehaviour*/) {
  // Stored even when null, so a call without an eater clears the previous one.
  character = eater;
  if (eater) {
    GetWorld().GetLog().Infof("{} works on {}: {}", Owner().Name(), eater->Owner().Name(),
                              isNormalTablet ? std::string("back to normal") : fmt::format("effect {}", keyValue));
    if (isNormalTablet) Restore(*eater);
    else Apply(*eater);
  }
  // The result tells the kind of tablet, not whether anything changed: a normal tablet returns
  // true even without an eater.
  isNormal = isNormalTablet;
  return isNormal;
}

void IOWeirdMedicine::Restore(CharacterBehaviour& eater) {
  if (CharacterWeirdBehaviour* body = eater.weirdBehaviour.Get()) {
    // The target 1 is normal size or full alpha, and the last argument is 0 where Apply passes its
    // 120 seconds, so no wait is asked for.
    body->ScaleHead(1, 1, 0);
    body->ScaleEntireCharacter(1, 1, 0);
    body->ScaleAnyTransform(eater.eyesTransform.Get(), 1, 1, 0);
    body->TransparentCharacter(1, 0);
    body->ScaleHands(eater.leftHand.Get(), eater.rightHand.Get(), 1, 1, 0);
    body->ScaleLegs(eater.leftLeg.Get(), eater.rightLeg.Get(), 1, 1, 0);
    body->ScaleMouth(1, 1, 0);
  }
  // The eyes' restore took the one any-transform slot, ending a grown nose's way back: the nose is
  // put back here at once, or it would stay grown for good.
  if (engine::SceneObject* nose = eater.noseTransform.Get()) {
    const engine::Vec3 scale = nose->transform().LocalScale();
    // Only x and y are reset, as the effects scale only those: a nose at (1.5, 1.5, 1) goes to (1,
    // 1, 1).
    nose->transform().SetLocalScale({1, 1, scale.z});
  }
  // Stands outside the component test, so the skin colour comes back even for an eater without a
  // weirdBehaviour.
  eater.ChangeSkinColorToOriginal();
}

void IOWeirdMedicine::Apply(CharacterBehaviour& eater) {
  // Handled before the component is looked up, because a skin colour does not need it; this is why
  // the switch has no case 10.
  if (keyValue == 10) {
    eater.ChangeSkinColor(magicalColor);
    return;
  }
  CharacterWeirdBehaviour* body = eater.weirdBehaviour.Get();
  if (!body) return;
  const float x = EffectScale, y = EffectScale, back = EffectSeconds;
  switch (keyValue) {
    case 1: body->ScaleHead(x, y, back); break;
    case 2: body->TransparentCharacter(Transparency, back); break;
    case 3: body->ScaleAnyTransform(eater.eyesTransform.Get(), x, y, back); break;
    case 4: body->ScaleHands(eater.leftHand.Get(), eater.rightHand.Get(), x, y, back); break;
    case 5: body->ScaleLegs(eater.leftLeg.Get(), eater.rightLeg.Get(), x, y, back); break;
    case 6: body->ScaleAnyTransform(eater.noseTransform.Get(), x, y, back); break;
    case 7: body->ScaleMouth(x, y, back); break;
    // Taking 1 from the scale gives 1.5 - 1 = 0.5, so the hands shrink to half. Case 9 does the
    // same for the legs, and a change to EffectScale moves both the large and the small sizes.
    case 8: body->ScaleHands(eater.leftHand.Get(), eater.rightHand.Get(), x - 1, y - 1, back); break;
    case 9: body->ScaleLegs(eater.leftLeg.Get(), eater.rightLeg.Get(), x - 1, y - 1, back); break;
    // Passes the eater's own scene object, so the whole character grows through the same call that
    // the eyes and nose use.
    case 11: body->ScaleAnyTransform(&eater.Owner(), x, y, back); break;
    default: break;
  }
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOWeirdMedicine, "IOWeirdMedicine");
