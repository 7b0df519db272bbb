#pragma once

#include "engine/core/Ref.h"
#include "game/bases/locations/IOEatableItem.h"
#include "game/objects/town/MuddyFruitSpawner.h"

namespace engine {
class Sprite;
}

// A fruit of the tree and the basket: location food that also goes into a brick oven, onto a path
// follower and to an animal's body part.
class IOFruits : public Fablewick::DidivurAvuvo::IOEatableItem {
 public:
  // Content fields (keys as named; the mud spawner sets isMuddy and mud, nothing else reads them):
  int fruitSelected = 0;
  engine::Ref<engine::Sprite> cookedFoodSprite;
  bool isMuddy = false;
  MuddyFruitSpawner::Mud mud;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
};
