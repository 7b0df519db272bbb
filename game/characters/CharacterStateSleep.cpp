/*
 * Gives the sleeping pose its own touch box and lets go of the bed when the pose ends. Setup and
 * entry build on CharacterState, whose OnEnter puts the shape chosen in OnInit onto the character.
 */
#include "game/characters/CharacterStateSleep.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/CharacterBehaviour.h"

namespace Core::Entities::Character_2 {

ENGINE_REGISTER_TYPE(CharacterStateSleep, "CharacterStateSleep");

void CharacterStateSleep::OnInit(Core::Entities::IObject* owner, bool isPlaying) {
  CharacterState::OnInit(owner, isPlaying);
  auto* box = GetComponent<engine::BoxCollider2D>();
  // An existing box is reused, so a second OnInit resizes it and adds no other.
  if (!box) box = Owner().AddComponent<engine::BoxCollider2D>();
  box->SetSize({3.85f, 1.4f});
  box->SetOffset({0.75f, 0});
  touchCollider = box;
}

void CharacterStateSleep::OnEnter(Core::StateManagement::IState* previous, bool isPlaying) {
  CharacterState::OnEnter(previous, isPlaying);
}

void CharacterStateSleep::OnExit(Core::StateManagement::IState* next, bool isPlaying) {
  CharacterState::OnExit(next, isPlaying);
  // The bed is cleared after the base exit.
  if (CharacterBehaviour* owner = character.Get()) owner->SetCurrentBed(nullptr);
}

}  // namespace Core::Entities::Character_2
