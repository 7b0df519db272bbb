#include "game/core/entities/IOSimple.h"

#include <iterator>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void IOSimple::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, changePosition);
  ENGINE_FIELD(v, pickSound);
  ENGINE_FIELD(v, dropSound);
  ENGINE_FIELD(v, mergerID);
  ENGINE_FIELD(v, respawnable);
}

void IOSimple::Init() {
  IObject::Init();
  id = Core::ID::SIMPLE;
  MergeId = static_cast<int>(mergerID);
  // The fixed partner list, duplicates as they stand; 3006 and 3012 are location ids (a conveyor
  // belt, a dino chair, a gift paper).
  static constexpr int kPartners[] = {
      Core::ID::DELETE,        Core::ID::FOUR_LEGGED, Core::ID::GROUND,         Core::ID::WALL,
      Core::ID::GROUNDSURFACE, Core::ID::CHARACTER_HAND, Core::ID::BOUNDARIES,  Core::ID::BASKET,
      Core::ID::CHAIR,         Core::ID::BASKET,      Core::ID::DUSTBIN,        3006,
      3012,                    Core::ID::DELETE,      Core::ID::FAN,            Core::ID::SCARF,
      Core::ID::CHARACTER,     Core::ID::BALL_STAND,  Core::ID::BALLONPUMPER,   Core::ID::CHARACTER_MOUTH,
      Core::ID::SIMPLE_PLATE,  Core::ID::CAT_MOUTH,   Core::ID::FOUR_LEGGED,    Core::ID::SWIMMINGPOOL,
      Core::ID::BALLPIT,       Core::ID::BASKETBALLHOOP, Core::ID::COUNTER_SURFACE};
  // Every object of a room starts with an empty filter: it takes the set sorted once for all.
  static const Core::IdSet kPartnerSet(std::begin(kPartners), std::end(kPartners));
  if (onReleaseFilter.IsEmpty()) onReleaseFilter.interactors = kPartnerSet;
  else onReleaseFilter.AddInteractors(kPartners);
  // The scene's sound player plays only ids it has cached; looking the two keys up here, as every
  // object does for its sounds when it initialises, loads them.
  SoundClip(pickSound.key);
  SoundClip(dropSound.key);
}

void IOSimple::PlaySound(const AudioClipMetadata& sound) { PlayOneShot(sound.key, 1); }

void IOSimple::PlayPickSound() { PlaySound(pickSound); }

void IOSimple::PlayGroundHitSound() { PlaySound(dropSound); }

bool IOSimple::OnDump() {
  if (Core::ID::IsCharacterAsset(id)) return false;
  if (respawnable) StartRoutine(Respawn());
  else DestroySceneObject();
  return true;
}

engine::Routine IOSimple::Respawn() {
  // Out of sight straight through the transform: the position checks would hold it at the lowest
  // y the player may reach, in view.
  transform().SetPosition(Position() - changePosition);
  co_await engine::WaitSeconds(5);
  SetPosition(StartPosition);
  OnReleased();
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOSimple, "IOSimple");
