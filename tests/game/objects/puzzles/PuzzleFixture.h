#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/ProgressFixture.h"
#include "support/HubWorld.h"

namespace puzzle_test {

// A hub with a wide main ground and an opened progress store, and helpers to place entities,
// make templates and read the room's records as the scene writer makes them.
class PuzzleTest : public hub_test::HubTest {
 protected:
  // Also called again by a test that wants a fresh room for each of its cases.
  void SetUp() override {
    templates_.clear();
    HubTest::SetUp();
    keeper = world().CreateObject("Progress")->AddComponent<CatDataManager>();
    ASSERT_TRUE(keeper->Open(progress_test::kShipped));
    MakeHub();
    AddMainGround({0, -4, 0}, hub_test::GroundSize{40, 2, 4});
  }
  void TearDown() override {
    templates_.clear();  // before their world
    HubTest::TearDown();
  }

  // An entity of the size under the parent (the hub when none), its fields set, bound to the hub.
  template <class T>
  T* Place(const char* name, engine::Vec3 at, engine::Vec2 size, const std::function<void(T&)>& set = {},
           engine::SceneObject* parent = nullptr) {
    T* entity = AddEntity<T>(name, at, parent);
    entity->Owner().template GetComponent<engine::BoxCollider2D>()->SetSize(size);
    if (set) set(*entity);
    entity->SetISystem(hub);
    return entity;
  }
  // A template object (never runs) with a box of the size and a T on it.
  template <class T>
  T* Template(const char* name, engine::Vec2 size) {
    auto& made = templates_.emplace_back(std::make_unique<engine::SceneObject>(world(), name));
    made->MarkTemplate();
    made->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return made->AddComponent<T>();
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  int Coins() { return keeper->Statistics().Coins; }
  nlohmann::json RoomRecords() {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    Core::Systems::InteractiveSystem::SerializeChildren(hub->transform(), items);
    return nlohmann::json::parse(items.dump());
  }

  CatDataManager* keeper = nullptr;

 private:
  std::vector<std::unique_ptr<engine::SceneObject>> templates_;
};

}  // namespace puzzle_test
