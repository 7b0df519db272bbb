#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "support/HubWorld.h"

namespace town_test {

// A hub with a main ground, and helpers for the town objects' tests: entities bound at once, an
// animator whose current state can be read, time in seconds.
template <class Base = hub_test::HubTest>
class TownTest : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    this->MakeHub();
    ground = this->AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
  }
  template <class T>
  T* Bound(std::string name, engine::Vec3 at, engine::SceneObject* parent = nullptr) {
    T* made = this->template AddEntity<T>(std::move(name), at, parent);
    made->SetISystem(this->hub);
    return made;
  }
  // An animator with the states the town objects play.
  engine::Animator* AddAnimator(engine::SceneObject& object) {
    if (!controller_) {
      controller_ = std::make_unique<engine::AnimatorController>();
      controller_->Read(nlohmann::json::parse(R"({"layers": [{"name": "Base", "states": [
          {"name": "idle", "length": 1}, {"name": "anim0", "length": 1}, {"name": "anim1", "length": 1},
          {"name": "anim2", "length": 1}, {"name": "Eat", "length": 1}, {"name": "Idle", "length": 1},
          {"name": "Jump", "length": 1}]}]})"),
                        this->world(), "town controller");
    }
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(controller_.get());
    return animator;
  }
  static std::string StateOf(engine::Animator& animator) { return animator.GetCurrentStateInfo(0).name; }
  void Seconds(float s) { this->Step(static_cast<int>(s * 60 + 0.5f)); }

  Core::Entities::IEMainGround* ground = nullptr;

 private:
  std::unique_ptr<engine::AnimatorController> controller_;
};

}  // namespace town_test
