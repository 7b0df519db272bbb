#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Animator;
class SceneObject;
}

namespace Core::Entities {

class IOCross;

// The treasure map: static until first touched; each touch finds the scene's cross and, while the
// cross is hidden, fades it in and then lets the shovel find it.
class TreasureMap : public IOSimple {
 public:
  static constexpr float RevealStep = 0.01f;  // alpha the cross gains a frame

  // Run-time state:
  engine::Ref<IOCross> cross;  // the scene's first cross, found at each touch
  engine::Color alpha;         // the cross's colour while it fades in

  // The prop's set-up, then static.
  void Init() override;
  // Finds the cross, can be dragged from this touch on, reveals a hidden cross; then the base press.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;

 private:
  engine::Routine Reveal();
};

// The treasure shovel (id SHOVEL): hovered over a cross it digs there once: after 3 s the cross
// goes, the dug ground fades in, and 0.5 s later the box rises to its end place and shows the
// treasure. It goes back under its first parent when picked up or when the hover ends.
class Shovel : public IOSimple {
 public:
  static constexpr double DigDelay = 3;       // seconds before the ground opens
  static constexpr double RiseDelay = 0.5;    // seconds between the open ground and the rise
  static constexpr float FadeStep = 0.01f;    // alpha the dug ground gains a frame
  static constexpr float RiseSpeed = 0.5f;    // the rise's alpha step per frame, times the frame time

  // Content fields (keys as named):
  engine::Ref<engine::Animator> anim;  // "anim0" rest, "anim1" digging; none: no animation

  // Run-time state:
  engine::Ref<IOCross> cross;             // the cross being dug
  engine::Color alpha;                    // the dug ground's colour while it fades in
  engine::Ref<engine::SceneObject> parent;  // its parent object at set-up

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id SHOVEL, and it may be hovered over a cross; the parent kept.
  void Init() override;
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  // A cross: digging starts there, unless one has started already; true. Others: the base answer.
  bool OnHoverEnter(IEntity* entity) override;
  // Digging goes on over a cross (true); false over anything else.
  bool OnHover(IEntity* entity) override;
  void OnHoverExit(IEntity* entity) override;

 private:
  void Play(const char* state);
  void BackUnderParent();
  engine::Routine Dig(engine::Ref<IOCross> dug);
};

// A prop that pays GiveCoin coins each time it goes into a dustbin (once per throw).
class SimpleCoinEarn : public IOSimple {
 public:
  // Content fields (keys as named):
  int GiveCoin = 0;  // coins paid per throw; 0

  void VisitFields(engine::FieldVisitor& v) override;
  // The dustbin pays the coins as it takes the prop, through the prop's rewardsEarned.
  void Init() override;
};

}  // namespace Core::Entities
