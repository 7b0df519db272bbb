/*
 * Sets up masks and makes their wearer play an animation when the slot gives them a sorting order.
 * Mask looks for the wearer among its parents, so it must already be attached when SetSortingOrder
 * is called. Mask_PC adds a pattern layer and corrects that layer's order after each call that may
 * change the mask's own.
 */
#include "game/characters/Mask.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/Cat_Character.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"

ENGINE_REGISTER_TYPE(Mask, "Mask");
ENGINE_REGISTER_TYPE(Mask_PC, "Mask_PC");

void Mask::Init() {
  using ID = Core::ID;
  // Unlike MaskWear, this also takes HEADWEARHANGER as a partner and resets its order in every
  // case.
  InitWorn(ID::MASKWEAR, {ID::CHARACTER_HAND}, {ID::CHARACTER, ID::FOUR_LEGGED, ID::HEADWEARHANGER},
           OrderReset::Always, StaysOn::CharacterOrAnimal, false);
}

void Mask::SetSortingOrder(int order) {
  WornItem::SetSortingOrder(order);
  // A two-legged wearer plays the mask's character animation, a cat its pet animation.
  if (auto* wearer = Owner().GetComponentInParent<Core::Entities::Character_2::CharacterBehaviour>()) {
    // A wearer without an animator, or a mask with an empty animation name, gets the order and no
    // animation.
    if (engine::Animator* rig = wearer->animator.Get(); rig && !characterAnimNameOnHandleByCharacter.empty())
      rig->Play(characterAnimNameOnHandleByCharacter);
  }
  if (auto* cat = Owner().GetComponentInParent<_Brindlewood::Scripts::Cat_Character>()) {
    if (engine::Animator* rig = cat->animator.Get(); rig && !PetCharacterAnimName.empty()) rig->Play(PetCharacterAnimName);
  }
}

void Mask_PC::Init() {
  // The first child that draws: the entity's own collider children come and go before it.
  childRenderer = nullptr;
  // Stops at the first match, so the order of the children decides which one is the pattern when
  // several draw.
  for (const auto& child : Owner().Children())
    if (auto* layer = child->GetComponent<engine::SpriteRenderer>()) {
      childRenderer = layer;
      break;
    }
  if (!childRenderer)
    childRenderer = GetWorld().CreateObject(PatternLayerName, &Owner())->AddComponent<engine::SpriteRenderer>();
  Mask::Init();
}

void Mask_PC::SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform) {
  Mask::SetParent(newParent, parentTransform);
  // Set after the base call, so 0 stands whatever order that left on the layer. The null check
  // covers a call made before Init.
  if (engine::SpriteRenderer* layer = childRenderer.Get()) layer->SetSortingOrder(0);
}

void Mask_PC::SetSortingOrder(int order) {
  Mask::SetSortingOrder(order);
  // One above the mask keeps the pattern visible on it: a mask at order 5 has its pattern at 6.
  if (engine::SpriteRenderer* layer = childRenderer.Get()) layer->SetSortingOrder(order + 1);
}
