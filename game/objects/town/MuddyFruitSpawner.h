#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Sprite;
class SpriteMask;
class SpriteRenderer;
}
namespace Fablewick::DidivurAvuvo {
class IOInstantiate;
}

// A fruit basket whose fruit come out muddy: every copy its dispenser makes gets a mud picture,
// shown only within the fruit's own outline.
class MuddyFruitSpawner : public Core::Entities::IObject {
 public:
  // The mud on one copy.
  struct Mud {
    engine::Ref<engine::SceneObject> obj;  // the "mud Object"
    engine::Ref<engine::SpriteMask> mask;
    engine::Ref<engine::SpriteRenderer> mud;
  };

  // Content fields (keys as named):
  engine::Ref<Fablewick::DidivurAvuvo::IOInstantiate> spawner;  // the dispenser; none: no mud
  engine::Ref<engine::Sprite> mudSprite;  // the mud's picture

  void VisitFields(engine::FieldVisitor& v) override;
  // Every copy of the dispenser passes through AddMudOnSpawn.
  void Init() override;
  void AddMudOnSpawn(Core::Entities::IObject* copy);
};
