/*
 * Lays an object dropped on the bed at a sleep point and remembers it as the sleeper if it is a
 * palette character. OnHandleInteractee fills currentCharacter, which then refuses further drops,
 * and OnChildRemoved clears it when that character leaves. Init has to run first, since it finds
 * the sheet that a drop moves.
 */
#include "game/core/entities/IEBed.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/SleepPoint.h"
#include "game/palette/PaletteObject.h"

namespace Core::Entities {

using Core::Systems::Palette::PaletteObject;

ENGINE_REGISTER_TYPE(IEBed, "IEBed");

void IEBed::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, rightOriented);
  ENGINE_FIELD(v, sleepPoint);
  ENGINE_FIELD(v, petSleepPoint);
  ENGINE_FIELD(v, animParentTrans);
  ENGINE_FIELD(v, anim);
  ENGINE_FIELD(v, playAnimOnHandle);
  ENGINE_FIELD(v, CharSleepSound);
}

void IEBed::Init() {
  id = Core::ID::BED;
  bedSheet = Owner().FindChild("BedSheet");
  // Without a sound player the bed keeps no key.
  CharSleepSound = SoundPlayer() ? SoundKey(CharSleepSound, "") : std::string();
}

bool IEBed::OnHandleInteractee(IObject* interactee) {
  if (!interactee || currentCharacter) return false;
  GetWorld().GetLog().Info(interactee->Owner().Name());
  // The cast gives null for anything but a palette object; that null is stored as the sleeper
  // below, so the bed stays free for the next drop.
  auto* character = dynamic_cast<PaletteObject*>(interactee);
  engine::Vec3 target = character && character->IsCatPet() ? petSleepPoint : sleepPoint;
  engine::SceneObject* holder = animParentTrans.Get();
  interactee->SetParent(this, holder ? &holder->transform() : nullptr);
  if (auto* marker = interactee->GetComponent<Core::SleepPoint>()) {
    // With sleepPoint.x at 2 and a marker x of 0.5, the target x is 1.5 on a right-oriented bed
    // and 2.5 otherwise.
    target.x += rightOriented ? -marker->sleepPoint.x : marker->sleepPoint.x;
    target.y -= marker->sleepPoint.y;
  }
  interactee->MoveTo(target, nullptr, true);
  if (engine::SceneObject* sheet = bedSheet.Get()) {
    engine::Vec3 p = sheet->transform().LocalPosition();
    sheet->transform().SetLocalPosition({p.x, p.y, sleepPoint.z - 0.02f});
  }
  currentCharacter = character;
  PlayOneShot(CharSleepSound, 1);
  if (playAnimOnHandle && anim) anim->Play("anim1");
  return true;
}

void IEBed::OnChildRemoved(IEntity* child) {
  // Only the sleeper leaving frees the bed: a toy taken out from beside a sleeping character must
  // not let a second one in.
  if (currentCharacter && currentCharacter.Get() != child) return;
  currentCharacter.Reset();
  if (playAnimOnHandle && anim) anim->Play("anim0");
}

std::string IEBed::GetTemplateGuidForStaticObject() {
  // An empty result here means the bed has its own template GUID, not that none exists.
  if (!templateGuid.empty()) return {};
  const std::string* group = GroupTemplateGuid();
  return group ? *group : std::string();
}

}  // namespace Core::Entities
