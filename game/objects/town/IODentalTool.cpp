/*
 * Turns hover callbacks into a buzz and a patient's reaction. The callbacks only set isHovering
 * and instance; IUpdate compares isHovering with isFilling to find the moment contact begins or
 * ends. Letting go clears the hover, so the next update quiets things down, and sends a wired tool
 * home through ReturnToHolder.
 */
#include "game/objects/town/IODentalTool.h"

#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Easing.h"
#include "game/bases/town/IOWrapper.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterPart.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/interaction/SoundManager.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IODentalTool, "IODentalTool");

void IODentalTool::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, isWired);
  ENGINE_FIELD(v, toolParent);
  ENGINE_FIELD(v, toolSound);
}

void IODentalTool::Init() {
  id = ID::DENTALTOOL;
  // The filter is emptied first, so just the places listed below remain; a wired tool gets the
  // mouth alone.
  onReleaseFilter.Reset();
  if (isWired)
    onReleaseFilter.AddInteractors({ID::CHARACTER_MOUTH});
  else
    onReleaseFilter.AddInteractors({ID::DELETE, ID::GROUND, ID::WALL, ID::GROUNDSURFACE, ID::CHARACTER_HAND,
                                    ID::BOUNDARIES, ID::BASKET, ID::CHAIR, ID::DUSTBIN, ID::CONVEYOR_BELT,
                                    ID::GIFTPAPER, ID::GAP, ID::TRASH, ID::LUGGAGECARRIER, ID::CHARACTER,
                                    ID::CHARACTER_MOUTH});
  // A local position, meaningful only under the same parent; ReturnToHolder therefore reparents
  // before it moves.
  initPos = Owner().transform().LocalPosition();
  animator = Owner().GetComponent<engine::Animator>();
  // A key the sound player has no clip for is dropped, so the buzz is never asked for in vain.
  toolSound = SoundPlayer() ? SoundKey(toolSound, "") : std::string();
}

void IODentalTool::PlayOnPatient(const char* onChair, const char* standing) {
  Character_2::CharacterBehaviour* patient = instance.Get();
  if (!patient || !patient->animator) return;
  // Only the direct parent counts: a character whose parent is not a chair gets the standing pose.
  const bool seated = patient->parent && patient->parent->id == ID::CHAIR;
  patient->animator->Play(seated ? onChair : standing);
}

void IODentalTool::PlayMouthSound() {
  Core::Systems::SoundManager* sounds = SoundPlayer();
  // Called on each update at a mouth, so a new buzz starts only when the player is idle, or the
  // shots would pile up.
  if (!toolSound.empty() && sounds && !sounds->IsPlaying()) PlayOneShot(toolSound, 1);
}

void IODentalTool::IUpdate() {
  if (isHovering && instance) {
    if (engine::Animator* own = animator.Get()) own->Play("anim1");
    PlayMouthSound();
    // isFilling lets the shock start once per contact instead of restarting each frame.
    if (!isFilling) {
      PlayOnPatient("Sitting_Lady_shock", "shock_pose");
      isFilling = true;
    }
  } else if (!isHovering && isFilling) {
    // Reached once per contact, since isFilling is cleared below. instance still names the patient
    // after the hover ends, so the right one is put at rest.
    if (engine::Animator* own = animator.Get()) own->Play("anim0");
    PlayOnPatient("Sitting", "Idle");
    isFilling = false;
    if (Core::Systems::SoundManager* sounds = SoundPlayer()) sounds->Stop();
  }
  IObject::IUpdate();
}

bool IODentalTool::OnHoverEnter(IEntity* entity) {
  if (!entity || entity->id != ID::CHARACTER_MOUTH) {
    isHovering = false;
    return false;
  }
  isHovering = true;
  auto* mouth = dynamic_cast<Character_2::CharacterPart*>(entity);
  // If the cast fails instance becomes null, and IUpdate then starts neither buzz nor reaction
  // even though isHovering is true.
  instance = mouth ? mouth->character.Get() : nullptr;
  return true;
}

bool IODentalTool::OnHover(IEntity* entity) {
  // Renews the flag only; the patient stays the one found on entering.
  isHovering = entity && entity->id == ID::CHARACTER_MOUTH;
  return isHovering;
}

void IODentalTool::OnHoverExit(IEntity*) { isHovering = false; }

void IODentalTool::ReturnToHolder() {
  if (!isWired) return;
  if (IOWrapper* holder = toolParent.Get()) Owner().SetParent(&holder->Owner());
  // Taken from the current frame's length at the moment of release: 1/60 s gives a step of 0.05.
  const float step = static_cast<float>(GetWorld().DeltaTime()) * 3;
  MoveTo(initPos, Library::LerpFunction::GetLerpFunction(engine::easing::Linear, step, std::nullopt), true);
}

IObject* IODentalTool::OnPointerUp(engine::Vec2 point, int pointerId) {
  isHovering = false;
  // The tool is under its holder again before the base handles the pointer.
  ReturnToHolder();
  return IObject::OnPointerUp(point, pointerId);
}

void IODentalTool::OnReleased() {
  IObject::OnReleased();
  // Repeated after the base release, so a wired tool with a holder ends up there whatever parent
  // the release gave it.
  ReturnToHolder();
}

}  // namespace Core::Entities
