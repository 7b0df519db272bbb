#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/bases/common/ILiquidFiller.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
}
namespace Core::Entities {
class IEMugHolder;
}

namespace Fablewick::DidivurAvuvo {

// A juice jar (id 2053, never dragged) over a mug holder: a tap with a glass in the holder plays
// the pour, keeps the jar and the glass from touch for half a second, then fills the glass with the
// jar's juice. With an empty holder a tap does nothing and is not handled. The holder is a plain
// entity, so the jar's record keeps the holder's ("MugHolder"), and what stands in it comes back.
class IOBigJar : public Core::Entities::IObject, public Core::Entities::ILiquidFiller {
 public:
  static constexpr float PourWait = 0.5f;  // seconds between the tap and the full glass

  // Content fields (keys as named):
  engine::Color liquidColor = engine::Color::White();  // the juice, also the jar's own picture's tint
  engine::Ref<Core::Entities::IEMugHolder> slots;      // the holder the glass stands in; none: taps do nothing

  // Run-time state:
  engine::Ref<Core::Entities::IEMugHolder> slot;  // slots, taken at set-up
  engine::Ref<engine::Animator> anim;             // its own animator: "JuiceAnim"

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2, int) override { return nullptr; }
  Core::Entities::IObject* OnPointerUp(engine::Vec2, int) override { return nullptr; }
  Core::Entities::IEntity* GetEntity() override { return this; }
  engine::Color GetLiquidColor() override { return liquidColor; }
  // The object record plus "MugHolder", the holder's record.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Binds the holder to the jar's hub and hands it "MugHolder"; the jar's own record is not read.
  void FromJSON(const nlohmann::json& node) override;
  // Blocks the jar and its holder's glasses for the seconds, then fills them and unblocks.
  virtual void SetSlotStatic(float seconds);

 protected:
  // The holder the filling works on.
  virtual Core::Entities::IEMugHolder* Holder() const;
  engine::Routine HoldStill(float seconds);

 private:
  std::string pourSound_;  // "juice pouring", resolved at set-up
};

}  // namespace Fablewick::DidivurAvuvo
