#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "game/bases/common/ILiquidFiller.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/SoundManager.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
namespace Core::Entities {
class IOLiquidCarrier;
}

namespace Fablewick::DidivurAvuvo {

// A pourer (a jug, a bottle): while it is held over a glass its picture tilts, fills the glass
// with its colour once when fully tilted and rights itself while still over the same glass; over
// another glass it tilts and fills again. Let go, the picture stands upright at once. Its pour
// sound is its own: over nothing it stops that one sound once, and every other sound plays on.
class IORotatingFiller : public Core::Entities::IOSimple, public Core::Entities::ILiquidFiller {
 public:
  static constexpr float TurnStep = 1.5f;  // degrees per update toward the rest or pour rotation

  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> renderer;  // the picture that tilts; the object itself does not
  std::string pourSound;                         // sound key; "" takes "water or juice pouring sound"
  engine::Ref<engine::Collider2D> scanCollider;  // the area under the spout; active only while held
  engine::Color liquidColor = engine::Color::Blue();  // the colour it pours; an alpha of 0 becomes 1
  float rotation = 0;                            // the pour tilt, degrees about z

  // Run-time state:
  bool isPouringSoundPlayed = false;
  engine::Quat fromRotation = engine::Quat::Identity();  // the rest rotation
  engine::Quat toRotation = engine::Quat::Identity();    // the pour rotation
  engine::Ref<Core::Entities::IOLiquidCarrier> toFill;   // the carrier filled last; none

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // Follows the finger, then pours while held.
  void IUpdate() override;

  Core::Entities::IEntity* GetEntity() override { return this; }
  engine::Color GetLiquidColor() override { return liquidColor; }
  // The first registered carrier whose main collider lies under the spout (of at most 5 hits).
  virtual Core::Entities::IOLiquidCarrier* GetLiquidCarrier();
  // One pouring update toward the carrier under the spout (none: back to rest, its pour sound stopped).
  void Fill(Core::Entities::IOLiquidCarrier* carrier);
  void ResetFiller();

 private:
  engine::Transform* Picture() const;

  Core::Systems::SoundManager::OneShot pourShot_;  // the pour sound still to stop; none after that
};

}  // namespace Fablewick::DidivurAvuvo
