#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/CharacterMouth.h"
#include "game/characters/CharacterState.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"
#include "support/HubWorld.h"

namespace character_test {

using Core::Entities::Character_2::CharacterBehaviour;
using Core::Entities::Character_2::CharacterHand;
using Core::Entities::Character_2::CharacterMouth;

// A place of any entity id that takes what is dropped on it (or refuses it) and keeps nothing.
class PlaceProbe : public Core::Entities::IEntity {
 public:
  int placeId = 4;
  bool accepts = true;
  void Init() override { id = placeId; }
  bool OnHandleInteractee(Core::Entities::IObject*) override { return accepts; }
};

// A world on the shipped content pack with its asset resolver loaded, one hub with a main ground
// (the floor from y -5 to -1) and helpers to make the kid and the props of the demo bundle.
class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_CONTENT;
    options.seed = 1;
    world_ = std::make_unique<engine::World>(options);
    loader = world_->CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"assetbundles/demo"};
    loader->Init();
    Step();
    hub = hub_test::MakeHubObject(*world_);
    hub->sceneId = "Test";
    ground = Add<Core::Entities::IEMainGround>("MainGround", {0, -3, 0}, {24, 4});
    ground->width = 24;
    ground->height = 4;
    ground->depth = 4;
    hub->mainGround = ground;
    ground->SetISystem(hub);
  }
  void TearDown() override { world_.reset(); }

  engine::World& world() { return *world_; }
  void Step(int frames = 1) { world_->StepFrames(frames); }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  bool LogHas(std::string_view text) const { return world_->GetLog().Contains(text); }

  // An entity of type T under the hub on an object with a box of the size, not yet bound.
  template <class T>
  T* Add(std::string name, engine::Vec3 position, engine::Vec2 size = {1, 1}) {
    engine::SceneObject* object = world_->CreateObject(std::move(name), &hub->Owner());
    object->transform().SetPosition(position);
    object->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return object->AddComponent<T>();
  }
  PlaceProbe* AddPlace(int id, engine::Vec3 position, bool accepts = true) {
    auto* place = Add<PlaceProbe>("Place" + std::to_string(id), position, {4, 4});
    place->placeId = id;
    place->accepts = accepts;
    place->SetISystem(hub);
    return place;
  }

  // A copy of a template of the demo bundle under the hub; bound to the hub unless told not to.
  template <class T>
  T* Spawn(const char* guid, engine::Vec3 position, bool bind = true) {
    T* templ = loader->LoadAssetByGUID<T>(guid);
    if (!templ) return nullptr;
    engine::SceneObject* copy = world_->Instantiate(templ->Owner(), &hub->Owner(), position, engine::Quat::Identity());
    copy->SetName(templ->Owner().Name());
    T* made = copy->GetComponent<T>();
    if (bind) made->SetISystem(hub);
    return made;
  }
  CharacterBehaviour* SpawnKid(engine::Vec3 position = {0, -3.5f, -2}) {
    return Spawn<CharacterBehaviour>("demo-kid", position);
  }
  // A kid made as the palette makes one: a parked copy given its record, then bound.
  CharacterBehaviour* RestoreKid(const nlohmann::json& record, engine::Vec3 position = {0, -3.5f, -2}) {
    auto* kid = Spawn<CharacterBehaviour>("demo-kid", position, false);
    kid->FromJSON(record);
    kid->SetISystem(hub);
    return kid;
  }

  static CharacterHand* Hand(CharacterBehaviour& kid, bool left) {
    for (auto& part : kid.parts)
      if (auto* hand = dynamic_cast<CharacterHand*>(part.Get()); hand && hand->IsLeftHand() == left) return hand;
    return nullptr;
  }
  static CharacterMouth* Mouth(CharacterBehaviour& kid) {
    for (auto& part : kid.parts)
      if (auto* mouth = dynamic_cast<CharacterMouth*>(part.Get())) return mouth;
    return nullptr;
  }
  static std::string Pose(CharacterBehaviour& kid) {
    auto* state = kid.CurrentState();
    return state ? state->Name() : std::string("(none)");
  }
  // Lets go of the object with its centre at the point, as a finger would, and lets it settle.
  void Release(Core::Entities::IObject& object, engine::Vec3 at, int settleFrames = 40) {
    object.OnSelected();
    object.transform().SetPosition({at.x, at.y, Core::Systems::InteractiveSystem::DRAG_Z_ORDER});
    object.OnReleased();
    Step(settleFrames);
  }
  // Where the object's collider centre is.
  static engine::Vec3 Centre(Core::Entities::IEntity& entity) {
    engine::Vec3 p = entity.transform().Position();
    return {(entity.Left() + entity.Right()) / 2, (entity.Bottom() + entity.Top()) / 2, p.z};
  }

  // Runs the hub's scene load in play mode: the character palette comes with it.
  void LoadPlayMode() {
    bool done = false;
    hub->StartRoutine(RunLoad(hub, nlohmann::json{{"playMode", true}, {"sceneId", "Test"}}, &done));
    for (int i = 0; i < 600 && !done; ++i) Step();
    ASSERT_TRUE(done) << "the scene load did not end";
  }

  AssetLoader* loader = nullptr;
  Core::Systems::InteractiveSystem* hub = nullptr;
  Core::Entities::IEMainGround* ground = nullptr;

 private:
  static engine::Routine RunLoad(Core::Systems::InteractiveSystem* h, nlohmann::json configuration, bool* done) {
    co_await h->OnSceneLoaded(std::move(configuration));
    *done = true;
  }

  std::unique_ptr<engine::World> world_;
};

}  // namespace character_test
