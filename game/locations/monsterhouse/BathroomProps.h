#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/bases/common/IOSimpleTap.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

// A tree that is tapped: the tap shuts its touch until its animation calls EnableTouch, which
// steps the state, opens the touch again and hides the listed objects.
class IOTreeTap : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::SceneObject>> objectsToHide;  // hidden by EnableTouch; none

  void VisitFields(engine::FieldVisitor& v) override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  void EnableTouch();
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
};

// Soap (id 2014) that foams while held over a character.
class IOSoap : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> bubbles;  // the foam, hidden at set-up; none

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHoverEnter(Core::Entities::IEntity* entity) override;
  bool OnHover(Core::Entities::IEntity* entity) override;
  void OnHoverExit(Core::Entities::IEntity* entity) override;
};

// A perfume spray that sprays as it is picked up.
class IOSpray : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  std::string perfume;  // sound key; "" plays nothing

  // Run-time state:
  engine::Ref<engine::ParticleSystem> spray;  // in its hierarchy; none: picking it up does nothing

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void PlayPickSound() override;
};

// A tissue (id 2010): thrown into the dustbin it is gone for good. Content names it
// "IOTissue_DidivurAvuvo", apart from the castle's.
class IOTissue : public Core::Entities::IOSimple {
 public:
  void Init() override;
  bool OnDump() override;
};

// One door of a cupboard: a tap on it while it is shut lets the cupboard be touched, sounds the
// door, and leaves the door's own state at 0.
class IOCupboardIndividualDoor : public Core::IOSimpleTap {
 public:
  bool OnTap(engine::Vec2 point, int pointerId) override;
};

}  // namespace Fablewick::DidivurAvuvo
