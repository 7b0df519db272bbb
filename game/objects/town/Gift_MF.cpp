/*
 * Turns one tap into a random toy. OnTap plays the sound, shows the puff and picks a template,
 * then hands it to the ScaleUp routine, which hides the gift's picture, clones the toy under the
 * interactive system and later removes the gift's behaviour. The two halves share opened_: once it
 * is set, further taps go straight to IOSimple and ToJSON leaves the gift out.
 */
#include "game/objects/town/Gift_MF.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/interaction/InteractiveSystem.h"

using Core::Entities::IObject;

void Gift_MF::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, gifts);
  ENGINE_FIELD(v, poofEffect);
  ENGINE_FIELD(v, SpawnSound);
}

bool Gift_MF::OnTap(engine::Vec2 point, int pointerId) {
  if (opened_) return IOSimple::OnTap(point, pointerId);
  PlayOneShot(SoundKey(SpawnSound, "magic poof sound 2"), 1);
  if (engine::SceneObject* puff = poofEffect.Get()) {
    engine::SceneObject* shown =
        GetWorld().Instantiate(*puff, Owner().Parent(), transform().Position(), engine::Quat::Identity());
    if (shown) GetWorld().Destroy(shown, 4);
  }
  if (gifts.empty()) {
    GetWorld().GetLog().Warningf("{}: no gifts to pop out", Owner().Name());
  } else {
    // Set before the routine starts, so a second tap during its wait can't pop another toy. With
    // an empty list it stays false and the gift can be tapped again.
    opened_ = true;
    StartRoutine(ScaleUp(gifts[GetWorld().Rand().Range(0, static_cast<int>(gifts.size()))]));
  }
  return IOSimple::OnTap(point, pointerId);
}

engine::Routine Gift_MF::ScaleUp(engine::Ref<IObject> gift) {
  if (auto* own = Owner().GetComponent<engine::SpriteRenderer>()) own->SetEnabled(false);
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (IObject* templ = gift.Get(); templ && hub) {
    const engine::Vec3 at = transform().Position();
    // A gift at depth 2 puts its toy at depth -3, and upright whatever the gift's own rotation is.
    engine::SceneObject* copy =
        GetWorld().Instantiate(templ->Owner(), &hub->Owner(), {at.x, at.y, at.z - 5}, engine::Quat::Identity());
    if (IObject* toy = copy ? copy->GetComponent<IObject>() : nullptr) {
      toy->SetLocalScale({1, 1, 1});
      toy->SetIsStatic(false);
      toy->SetISystem(hub);
      GetWorld().GetLog().Infof("{}: {} popped out", Owner().Name(), copy->Name());
    }
  } else if (!gift) {
    GetWorld().GetLog().Warningf("{}: a gift template is missing", Owner().Name());
  }
  co_await engine::WaitSeconds(0.6);
  GetWorld().Destroy(this, 0.8);
}

nlohmann::ordered_json Gift_MF::ToJSON(nlohmann::ordered_json node) {
  return opened_ ? node : IOSimple::ToJSON(std::move(node));
}

ENGINE_REGISTER_TYPE(Gift_MF, "Gift_MF");
