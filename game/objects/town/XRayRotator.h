#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/AudioClipMetadata.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider2D;
class SceneObject;
}  // namespace engine

namespace Core::Entities {

class IEBed;

// The X-ray scanner head (id SLEEPING_XRAY 4160), dragged within its range over the X-ray bed:
// with someone lying there it scans, showing the skeleton picture that fits (grown-up or child)
// mirrored under the head; over an empty bed it shows the plain screen, silent.
class XRayRotator : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::BoxCollider2D> area;       // the head's range; none: not held back
  engine::Ref<IEBed> xraybed;                    // the X-ray bed; none: nobody is ever scanned
  engine::Ref<engine::SceneObject> reference;    // its x is the mirror line
  engine::Ref<engine::SceneObject> movement;     // the skeleton view under the head
  engine::Ref<engine::SceneObject> adultImage;   // a two-legged character's skeleton
  engine::Ref<engine::SceneObject> childImage;   // the cat's skeleton
  engine::Ref<engine::SceneObject> screen;       // the plain screen
  engine::Ref<engine::Animator> animator;        // "anim1" while scanning, "anim0" after; none
  AudioClipMetadata scanSound;                   // the scan's sound; a key without a clip: silent
  // Run-time state:
  float referencePos = 0, diff = 0;
  engine::Ref<engine::AudioSource> audioS;

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 4160, only characters and four-legged animals as partners; the plain screen shows.
  void Init() override;
  // Shows the occupant's skeleton (accepted) or, with nobody on the bed, the screen (refused).
  bool OnHoverEnter(IEntity* entity) override;
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // The skeleton view mirrors the head about the reference line; the head stays in its range.
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;
  void PlaySound();
  void StopSound();

 private:
  bool BedOccupied() const;
  void ShowScreen();
};

}  // namespace Core::Entities
