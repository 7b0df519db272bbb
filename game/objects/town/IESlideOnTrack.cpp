/*
 * Carries characters down a slide. A dropped character climbs to the top, and OnCharacterPlaced
 * then clones a ride holder there and attaches the character to it. PlacedRamdomly moves a
 * character to a random spot nearby, and PlacedCharacter lets it go so that its ordinary drop
 * runs. Whenever a child leaves, OnChildRemoved resets its pose and clears away holders that
 * nobody rides any more.
 */
#include "game/objects/town/IESlideOnTrack.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "engine/tween/Easing.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"
#include "game/objects/town/EscalatorChildObject.h"

namespace DayCare {

using Core::Entities::Character_2::CharacterBehaviour;
using Core::Entities::IEntity;
using Core::Entities::IObject;

ENGINE_REGISTER_TYPE(IESlideOnTrack, "IESlideOnTrack");

namespace {
constexpr float RideMoveStep = 0.1f;
constexpr float LandingZ = -10;
constexpr float CollidersOffSeconds = 1;
}  // namespace

void IESlideOnTrack::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, animatingParentOG);
  ENGINE_FIELD(v, spawnPosition);
  ENGINE_FIELD(v, soundKey);
  ENGINE_FIELD(v, sitOnHandle);
}

void IESlideOnTrack::Init() {
  id = Core::ID::SLIDE;
  onReleaseFilter.AddInteractors({Core::ID::CHARACTER, 105});
  soundKey = SoundKey(soundKey, "");
}

// Without a spawnPosition the slide's own origin serves as the top, so callers need no null test.
engine::Transform& IESlideOnTrack::Top() { return spawnPosition ? spawnPosition->transform() : transform(); }

bool IESlideOnTrack::OnHandleInteractee(IObject* interactee) {
  auto* character = dynamic_cast<CharacterBehaviour*>(interactee);
  if (!character) return false;
  character->SetParent(this, &Top());
  auto climb = Library::LerpFunction::GetLerpFunction(engine::easing::Linear, RideMoveStep, std::nullopt);
  engine::Ref<IESlideOnTrack> self = this;
  // The climb ends later, when the slide may no longer exist, so the callback tests a reference.
  climb->OnFinish.Add([self](IObject* moved) {
    if (self) self->OnCharacterPlaced(dynamic_cast<CharacterBehaviour*>(moved));
  });
  character->MoveTo(Top().Position(), climb, false);
  PlayOneShot(soundKey, 1);
  return true;
}

void IESlideOnTrack::OnCharacterPlaced(CharacterBehaviour* character) {
  // The character may have been taken off the slide during the climb; its parent has then changed
  // and no holder is made for it.
  if (!character || character->Parent() != this) return;
  engine::SceneObject* templ = animatingParentOG.Get();
  if (!templ) {
    GetWorld().GetLog().Warningf("{}: no ride holder to carry {}; it is let go at the top", Owner().Name(),
                                 character->Owner().Name());
    PlacedCharacter(character);
    return;
  }
  engine::SceneObject* holder = GetWorld().Instantiate(*templ, &Top().Owner(), Top().Position(), engine::Quat::Identity());
  if (!holder) return;
  holder->transform().SetLocalPosition({0, 0, 0});
  animatingParentList.emplace_back(holder);
  if (auto* ride = holder->GetComponent<EscalatorChildObject>()) {
    ride->ch = character;
    ride->slide = this;
  }
  // The slide stays the character's parent entity while its transform now hangs on the holder. It
  // therefore moves with the holder and still counts as this slide's child.
  character->SetParent(this, &holder->transform());
}

// Picks a landing spot up to 3 below the character and a random distance to one side, then lets it
// go there. From (2, 5) with side 1 and distance 3, x falls between -1 and 2 and y between 2 and
// 5. A distance of 0 drops it straight down.
void IESlideOnTrack::PlacedRamdomly(CharacterBehaviour* character) {
  if (!character) return;
  engine::Random& random = GetWorld().Rand();
  const engine::Vec3 at = character->Position();
  const float y = random.Range(at.y - 3, at.y);
  const int side = random.Range(0, 2);
  const int distance = random.Range(0, 5);
  const float x = side == 1 ? random.Range(at.x - static_cast<float>(distance), at.x)
                            : random.Range(at.x, at.x + static_cast<float>(distance));
  auto landing = Library::LerpFunction::GetLerpFunction(engine::easing::Linear, RideMoveStep, std::nullopt);
  engine::Ref<IESlideOnTrack> self = this;
  landing->OnFinish.Add([self](IObject* moved) {
    if (self) self->PlacedCharacter(dynamic_cast<CharacterBehaviour*>(moved));
  });
  character->MoveTo({x, y, LandingZ}, landing, false);
}

void IESlideOnTrack::PlacedCharacter(CharacterBehaviour* character) {
  if (!character) return;
  engine::BoxCollider2D* box = MainCollider();
  // The box is off while OnReleased looks for a place, so the slide does not catch the character
  // again and start another ride. It comes back on after CollidersOffSeconds.
  if (box) box->SetEnabled(false);
  character->SetParent(nullptr);
  character->OnReleased();
  if (box)
    LateExec([this] {
      // Looked up again because the collider may have gone during the wait.
      if (engine::BoxCollider2D* b = MainCollider()) b->SetEnabled(true);
    }, engine::WaitSeconds(CollidersOffSeconds));
}

void IESlideOnTrack::OnChildRemoved(IEntity* child) {
  if (auto* object = dynamic_cast<IObject*>(child)) {
    // Undoes any turn or scale the character picked up while it hung on the holder.
    object->SetLocalRotation(engine::Quat::Identity());
    object->SetLocalScale({1, 1, 1});
  }
  DestroyEmptyAnimations();
}

// Drops entries whose holder is already gone, keeps holders that still have a child, and destroys
// the empty ones. Of three entries, one gone, one ridden and one empty, just the ridden one stays.
// The holder template must have no children of its own, or its copies would never count as empty.
void IESlideOnTrack::DestroyEmptyAnimations() {
  std::erase_if(animatingParentList, [this](const engine::Ref<engine::SceneObject>& ref) {
    engine::SceneObject* holder = ref.Get();
    if (!holder) return true;
    if (!holder->Children().empty()) return false;
    GetWorld().Destroy(holder);
    return true;
  });
}

}  // namespace DayCare
