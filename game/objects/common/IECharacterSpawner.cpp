/*
 * Puts one character at a time on the pad by two routes that share current. A dropped character
 * claims current in OnHandleInteractee and is then walked over several frames by TakeCharacterIn,
 * which ends by switching the machine. SetCharacter does no walk and no switch: it clears the pad,
 * places the new character at once and plays the effect. Whichever way a character came,
 * OnChildRemoved cancels the pad's routines and empties current when it leaves, so the next drop
 * can be accepted.
 */
#include "game/objects/common/IECharacterSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/creators/CreatorSwitch.h"

namespace Core::Entities {

using Character_2::CharacterBehaviour;

void IECharacterSpawner::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, characterStandPoint);
  ENGINE_FIELD(v, randomSpawnPoint);
  ENGINE_FIELD(v, particleEffect);
  ENGINE_FIELD(v, creatorSwitch);
}

void IECharacterSpawner::Init() { id = Core::ID::CHARACTER_SPAWNER; }

bool IECharacterSpawner::OnHandleInteractee(IObject* interactee) {
  auto* character = dynamic_cast<CharacterBehaviour*>(interactee);
  // A null or non-character object fails the cast and is refused. Setting current before the walk
  // starts means a second drop during the walk is refused too.
  if (current || !character) return false;
  current = character;
  StartRoutine(TakeCharacterIn(engine::Ref<CharacterBehaviour>(character), characterStandPoint));
  return true;
}

engine::Routine IECharacterSpawner::TakeCharacterIn(engine::Ref<CharacterBehaviour> character, engine::Vec3 target) {
  if (!character) co_return;
  character->SetParent(this);
  constexpr float step = 5;
  // The reference is tested again after each wait, since the character may be gone by the next
  // frame.
  while (character) {
    engine::Vec3 at = character->LocalPosition();
    engine::Vec3 gap{target.x - at.x, target.y - at.y, target.z - at.z};
    const float distance = std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z);
    // Closer than 0.00001 units counts as arrived; leaving here also keeps a zero distance out of
    // the division below.
    if (distance * distance < 1e-10f) break;
    // From 12 units away the moves are 5, 5 and 2: t is 5/12, then 5/7, then capped at 1 so that
    // the last move does not overshoot.
    const float t = std::min(1.0f, step / distance);
    character->SetLocalPosition({at.x + gap.x * t, at.y + gap.y * t, at.z + gap.z * t});
    co_await engine::WaitNextFrame();
  }
  if (!character) co_return;
  GetWorld().GetLog().Info(character->Owner().Name() + " stands on " + Owner().Name());
  if (Character::Creator::CreatorSwitch* machine = creatorSwitch.Get()) machine->SwitchToCreator();
}

void IECharacterSpawner::OnChildRemoved(IEntity* removed) {
  if (!removed || removed != static_cast<IEntity*>(current.Get())) return;
  StopAllRoutines();
  current.Reset();
}

void IECharacterSpawner::SetCharacter(CharacterBehaviour* character) {
  if (CharacterBehaviour* old = current.Get()) {
    StopAllRoutines();
    // With current already empty, OnChildRemoved ignores the old character when it is detached on
    // the next line.
    current.Reset();
    old->SetParent(nullptr);
    engine::Vec3 offset;
    if (!randomSpawnPoint.empty())
      offset = randomSpawnPoint[static_cast<size_t>(
          GetWorld().Rand().Range(0, static_cast<int>(randomSpawnPoint.size())))];
    // The ejected character has no parent any more, so its place is worked out in world
    // coordinates from the pad's own position.
    engine::Vec3 at = transform().Position();
    old->SetPosition({at.x + offset.x, at.y + offset.y, at.z + offset.z});
  }
  if (!character) return;
  if (Core::Systems::InteractiveSystem* hub = GetISystem()) {
    auto& list = hub->gameplay.paletteObjects;
    // The list is searched first so that a character already in it is not entered twice.
    if (std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.Get() == character; }) == list.end())
      list.emplace_back(character);
  }
  character->SetParent(this);
  character->SetLocalPosition(characterStandPoint);
  character->SetLocalScaleLerped({1, 1, 1});
  current = character;
  if (engine::ParticleSystem* effect = particleEffect.Get()) effect->Play();
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IECharacterSpawner, "IECharacterSpawner");
