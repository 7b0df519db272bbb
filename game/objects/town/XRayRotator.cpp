/*
 * Swaps a plain screen for a skeleton view depending on whether the bed holds a character, and
 * runs the scan animation and sound while the head is pressed. Hover picks the view, press starts
 * the scan, position updates move the view opposite to the head, and release puts the screen back.
 * Init must come first, since it records the mirror line and creates the audio source the sound
 * methods use. Each handler asks the bed again, so no occupant is remembered between calls.
 */
#include "game/objects/town/XRayRotator.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/Cat_Character.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEBed.h"
#include "game/core/interaction/SoundManager.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(XRayRotator, "XRayRotator");

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void XRayRotator::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, area);
  ENGINE_FIELD(v, xraybed);
  ENGINE_FIELD(v, reference);
  ENGINE_FIELD(v, movement);
  ENGINE_FIELD(v, adultImage);
  ENGINE_FIELD(v, childImage);
  ENGINE_FIELD(v, screen);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, scanSound);
}

void XRayRotator::Init() {
  id = ID::SLEEPING_XRAY;
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::CHARACTER, ID::FOUR_LEGGED});
  // Read once, so moving the reference object later does not shift the mirror line; without a
  // reference the line stays at x = 0.
  if (engine::SceneObject* line = reference.Get()) referencePos = line->transform().Position().x;
  ShowScreen();
  audioS = Owner().AddComponent<engine::AudioSource>();
  audioS->playOnEnable = false;
}

bool XRayRotator::BedOccupied() const {
  const IEBed* bed = xraybed.Get();
  return bed && bed->GetCharacter();
}

void XRayRotator::ShowScreen() {
  Show(movement, false);
  Show(screen, true);
}

bool XRayRotator::OnHoverEnter(IEntity*) {
  ShowScreen();
  if (!BedOccupied()) return false;
  // The occupancy check above has already proved that both the bed and its character exist, so
  // neither needs another null test.
  auto* lying = xraybed->GetCharacter();
  Show(screen, false);
  Show(movement, true);
  // The occupant's runtime type picks the picture; one matching neither type gets the skeleton
  // view with both pictures hidden.
  const bool child = dynamic_cast<_Brindlewood::Scripts::Cat_Character*>(lying) != nullptr;
  const bool adult = dynamic_cast<Character_2::CharacterBehaviour*>(lying) != nullptr;
  Show(adultImage, adult);
  Show(childImage, child);
  return true;
}

IObject* XRayRotator::OnPointerDown(engine::Vec2 point, int pointerId) {
  if (BedOccupied()) {
    if (engine::Animator* scan = animator.Get()) scan->Play("anim1");
    PlaySound();
    if (auto* look = Owner().GetComponent<engine::SpriteRenderer>()) look->SetSortingOrder(15);
  }
  return IOSimple::OnPointerDown(point, pointerId);
}

IObject* XRayRotator::OnPointerUp(engine::Vec2 point, int pointerId) {
  if (BedOccupied()) {
    ShowScreen();
    if (auto* look = Owner().GetComponent<engine::SpriteRenderer>()) look->SetSortingOrder(0);
  }
  // Outside the occupancy check, so animation and sound also end when the bed was emptied during
  // the press.
  if (engine::Animator* scan = animator.Get()) scan->Play("anim0");
  StopSound();
  return IOSimple::OnPointerUp(point, pointerId);
}

void XRayRotator::PlaySound() {
  engine::AudioSource* source = audioS.Get();
  if (!source) return;
  source->Stop();
  // Dropping the old clip before the lookup means a failed lookup leaves the source empty, not
  // holding the previous sound.
  source->clip.Reset();
  Core::Systems::SoundManager* sounds = SoundPlayer();
  engine::AudioClip* clip = sounds && !scanSound.key.empty() ? sounds->GetAudioClip(scanSound.key) : nullptr;
  if (!clip) return;
  source->clip = clip;
  source->loop = scanSound.loop;
  source->volume = scanSound.volume;
  source->Play();
}

void XRayRotator::StopSound() {
  if (engine::AudioSource* source = audioS.Get()) source->Stop();
}

engine::Vec3 XRayRotator::OnPositionUpdate(engine::Vec3 position) {
  if (IsSelected()) {
    const engine::Vec3 now = Owner().transform().Position();
    diff = now.x - referencePos;
    if (engine::SceneObject* view = movement.Get()) {
      engine::Vec3 at = view->transform().Position();
      // Reflects the head's x about the line: with the line at 2 and the head at 5, diff is 3 and
      // the view goes to -1. Its y and z are kept.
      at.x = referencePos - diff;
      view->transform().SetPosition(at);
    }
    if (engine::BoxCollider2D* range = area.Get()) {
      const engine::Bounds2D bounds = range->Bounds();
      // Limits the requested position, not the current one: with bounds from -3 to 3, a request
      // for x = 4 becomes 3.
      position.x = std::clamp(position.x, bounds.min.x, bounds.max.x);
      position.y = std::clamp(position.y, bounds.min.y, bounds.max.y);
    }
    position.z = now.z;
  }
  return IOSimple::OnPositionUpdate(position);
}

}  // namespace Core::Entities
