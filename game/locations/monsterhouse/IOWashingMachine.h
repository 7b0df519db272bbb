#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/bases/common/IOSimpleTap.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

class IEClothsHolder;

// A washing machine (id 2006): open (any state but 0) its clothes holder takes laundry; closed with
// laundry inside it runs a wash, untouchable, and opens by itself afterwards. It writes its clothes
// holder's record, so the laundry comes back.
class IOWashingMachine : public Core::IOSimpleTap {
 public:
  static constexpr float AfterWash = 0.5f;  // seconds untouchable after the door opened again

  // Run-time state (found by child name at set-up):
  engine::Ref<IEClothsHolder> holder;              // "clothsHolder"
  engine::Ref<engine::SceneObject> animMachine;    // "AnimMachine", the washing animation
  engine::Ref<engine::SceneObject> machinStatic;   // "ImageMachine", the still picture
  engine::Ref<engine::Animator> anim;              // animMachine's: "washinMachineAnim"

  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  void TryPlayAnimation(engine::Vec2 point, int pointerId);
  // An object coming down above the machine's bottom falls to its foot, and the drop goes on.
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
  // The tap record plus "clothsHolder", the holder's record.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;

 private:
  engine::Routine Wash(engine::Vec2 point, int pointerId);
  void SetTouchable(bool on);
};

}  // namespace Fablewick::DidivurAvuvo
