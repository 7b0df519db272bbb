#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
}

// A machine that plays its animation at a tap and pushes out a new object, held in the machine
// until the player takes it or 15 s pass; or, in picture mode, only changes its picture. With a
// limit it makes at most `limit` objects in its life (not saved). Taps are not locked out.
class AnimateAndInstantiate : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<Core::Entities::IObject> SpawningObject;  // the template made; none
  bool usingSouveniors = false;  // makes a random souvenir instead of SpawningObject; false
  std::vector<engine::Ref<Core::Entities::IObject>> souveniors;  // souvenir templates; none: nothing made
  engine::Ref<engine::SceneObject> parent;  // holder of the new object; none: the machine itself
  engine::Color PopParticleColor = engine::Color::White();  // start colour of the new object's particles
  engine::Ref<engine::Animator> ToAnimate;  // the machine's animator; none: a tap makes nothing
  bool isUsingSprite = false;  // picture mode: a tap shows toChangeSp instead of making anything
  engine::Ref<engine::Sprite> toChangeSp;  // the picture of picture mode
  std::string spawningSound;  // sound key; "" takes "magic poof sound 1"
  bool useLimit = false;  // counts the objects made; false
  int limit = 0;          // most objects made while useLimit; 0

  // Run-time state:
  engine::Ref<Core::Entities::IObject> spawned;  // the object made last, while the machine holds it
  engine::Ref<engine::SpriteRenderer> sp;  // its own picture, in picture mode
  int SpawnedNum = 0;  // objects made so far

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Starts a spawn (or the picture change for 6 s) and sounds; true.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // The player took the object: the machine rests at once.
  void OnChildRemoved(Core::Entities::IEntity* child) override;
  engine::Routine Animate();
  engine::Routine AnimateSprite(float seconds);

 private:
  Core::Entities::IObject* Make();
};
