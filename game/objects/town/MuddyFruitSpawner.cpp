/*
 * Listens to a dispenser and hangs a mud child on each copy it reports. The child carries both the
 * mud picture and a sprite mask, and the fruit keeps references to them in its own mud record.
 */
#include "game/objects/town/MuddyFruitSpawner.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/IOInstantiate.h"
#include "game/objects/town/IOFruits.h"

using Core::Entities::IObject;

void MuddyFruitSpawner::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, spawner);
  ENGINE_FIELD(v, mudSprite);
}

void MuddyFruitSpawner::Init() {
  Fablewick::DidivurAvuvo::IOInstantiate* basket = spawner.Get();
  if (!basket) return;
  // The callback holds a Ref and resolves it on each call, so a dispenser that outlasts this
  // object finds nothing to call.
  engine::Ref<MuddyFruitSpawner> self = this;
  basket->OnObjectInstantiated.Add([self](IObject* copy) {
    if (MuddyFruitSpawner* spawnerOfMud = self.Get()) spawnerOfMud->AddMudOnSpawn(copy);
  });
}

void MuddyFruitSpawner::AddMudOnSpawn(IObject* copy) {
  if (!copy) return;
  engine::SceneObject* holder = GetWorld().CreateObject("mud Object", &copy->Owner());
  // The small negative z lays the mud just in front of the fruit.
  holder->transform().SetLocalPosition({0, 0, -0.05f});
  auto* picture = holder->AddComponent<engine::SpriteRenderer>();
  picture->SetSprite(mudSprite.Get());
  picture->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  auto* mask = holder->AddComponent<engine::SpriteMask>();
  Mud mud{holder, mask, picture};
  // The mask takes the fruit's own sprite as its shape, which is what cuts the mud picture to the
  // outline.
  if (auto* fruit = dynamic_cast<IOFruits*>(copy)) {
    if (auto* own = copy->Owner().GetComponent<engine::SpriteRenderer>()) mask->SetSprite(own->GetSprite());
    fruit->isMuddy = true;
    fruit->mud = mud;
  }
}

ENGINE_REGISTER_TYPE(MuddyFruitSpawner, "MuddyFruitSpawner");
