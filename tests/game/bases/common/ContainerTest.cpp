/*
 * Checks when a container takes an object, where it keeps it, and how its contents come back from
 * a save. The fixture builds a fridge whose slot is a shelf below its centre. The tests hand
 * objects to OnHandleInteractee, or feed saved records to FromJSON, and then read the fridge's
 * Child list and the objects' own parents, which have to agree.
 */
#include "game/bases/common/IOContainer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/IOSimple.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IOContainer;
using Core::Entities::IObject;

class ContainerTest : public hub_test::HubWithAssetsTest {
 protected:
  void SetUp() override {
    HubWithAssetsTest::SetUp();
    MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
    fridge = AddEntity<IOContainer>("Fridge", {0, 0, -0.5f});
    // The fridge stands at x 0 and is 3 wide and 4 high, so its side edges are at -1.5 and 1.5.
    // The cases below are measured against these numbers.
    fridge->Owner().GetComponent<engine::BoxCollider2D>()->SetSize({3, 4});
    shelf = world().CreateObject("Shelf", &fridge->Owner());
    shelf->transform().SetLocalPosition({0, -1, -0.1f});
    fridge->slot = shelf;
    fridge->templateGuid = "fridge-guid";
    fridge->SetISystem(hub);
  }
  // A prop whose colliders all have the size (the touch and partner colliders copy the main one
  // when the prop is made).
  IObject* Box(engine::Vec3 at, engine::Vec2 size) {
    engine::SceneObject* owner = world().CreateObject("Box", &hub->Owner());
    owner->transform().SetPosition(at);
    owner->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    auto* object = owner->AddComponent<Core::Entities::IOSimple>();
    object->SetISystem(hub);
    return object;
  }

  IOContainer* fridge = nullptr;
  engine::SceneObject* shelf = nullptr;
};

TEST_F(ContainerTest, TheContainerTakesWhatFitsWithinItsEdges) {
  struct Case {
    engine::Vec3 at;
    engine::Vec2 size;
    bool taken;
  };
  // A box must fit by size and by place. At x 1.2 a box 1 wide reaches 1.7, past the edge at 1.5,
  // and is refused; 2.9 by 3.9 at the centre still fits inside 3 by 4.
  for (const Case& c : {Case{{0, 0, -1}, {1, 1}, true}, Case{{0, 0, -1}, {3.5f, 1}, false},
                        Case{{0, 0, -1}, {1, 4.5f}, false}, Case{{1.2f, 0, -1}, {1, 1}, false},
                        Case{{-1.2f, 0, -1}, {1, 1}, false}, Case{{0, 0, -1}, {2.9f, 3.9f}, true}}) {
    SCOPED_TRACE(fmt::format("{} x {} at {}", c.size.x, c.size.y, c.at.x));
    IObject* box = Box(c.at, c.size);
    Step();
    EXPECT_EQ(fridge->OnHandleInteractee(box), c.taken);
    EXPECT_EQ(box->Parent() == fridge, c.taken);
    if (c.taken) {
      EXPECT_EQ(box->transform().Parent(), &shelf->transform());
    }
    // Leaving through the object's own SetParent must also clear the fridge's list, so the next
    // case starts with an empty container.
    box->SetParent(nullptr);
    EXPECT_TRUE(fridge->Child.empty()) << "a leaving object leaves the list";
  }
}

TEST_F(ContainerTest, HeldObjectsRestOnTheSlotLineTheNewestInFront) {
  IObject* first = Box({-0.5f, 3, -1}, {0.8f, 0.8f});
  IObject* second = Box({0.5f, 3, -1}, {0.8f, 0.8f});
  Step();
  ASSERT_TRUE(fridge->OnHandleInteractee(first));
  ASSERT_TRUE(fridge->OnHandleInteractee(second));
  Step(120);
  EXPECT_NEAR(first->Bottom(), shelf->transform().Position().y, 1e-3);
  EXPECT_NEAR(second->Bottom(), shelf->transform().Position().y, 1e-3);
  // A smaller z is nearer to the viewer, so the object taken last must have the lower z.
  EXPECT_LT(second->Position().z, first->Position().z) << "the newest is nearest";
  EXPECT_EQ(fridge->OnPointerDown({0.5f, second->Position().y}, 0), nullptr) << "a press on a held object is the object's";
}

TEST_F(ContainerTest, TheContentsAreSavedOnceAndComeBackIntoTheSlot) {
  auto* cheese = Spawn<IObject>("hub-cheese", {0, 0, -1});
  auto* tomato = Spawn<IObject>("hub-tomato", {0.5f, 0, -1});
  Step();
  ASSERT_TRUE(fridge->OnHandleInteractee(cheese));
  ASSERT_TRUE(fridge->OnHandleInteractee(tomato));
  // The objects get time to come to rest first, so the saved positions are their settled ones.
  Step(60);
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  Core::Systems::InteractiveSystem::SerializeChildren(hub->transform(), items);
  ASSERT_EQ(items.size(), 1u) << "only the fridge is a room item; its contents are in its record";
  const nlohmann::ordered_json& record = items[0];
  ASSERT_EQ(record["children"].size(), 2u);
  EXPECT_EQ(record["children"][0]["guid"], "hub-cheese");
  EXPECT_EQ(record["children"][1]["guid"], "hub-tomato");

  // The originals are removed before loading, so the two children found afterwards can only come
  // from the record.
  world().Destroy(&cheese->Owner());
  world().Destroy(&tomato->Owner());
  Step();
  // The record passes through text as it would through a file, which also turns the ordered JSON
  // into the plain kind passed to FromJSON.
  fridge->FromJSON(nlohmann::json::parse(nlohmann::ordered_json(record).dump()));
  ASSERT_EQ(fridge->Child.size(), 2u);
  for (const auto& held : fridge->Child) {
    EXPECT_EQ(held->transform().Parent(), &shelf->transform());
    EXPECT_EQ(held->Parent(), fridge);
  }
  EXPECT_NEAR(fridge->Child[0]->Position().x, std::stof(record["children"][0]["pos_x"].get<std::string>()), 1e-3);
}

TEST_F(ContainerTest, DamagedContentsAreSkippedAndTheRestRestored) {
  // An unknown guid and a bare number stand before the good entry, so loading has to carry on past
  // both to reach the cheese.
  fridge->FromJSON(nlohmann::json::parse(
      R"({"children": [{"guid": "no-such"}, 7, {"name": "Cheese", "guid": "hub-cheese", "pos_x": "0", "pos_y": "0", "pos_z": "-1"}]})"));
  ASSERT_EQ(fridge->Child.size(), 1u);
  EXPECT_EQ(fridge->Child[0]->TemplateGuid(), "hub-cheese");
  EXPECT_TRUE(LogHas("Fridge: a saved child is skipped"));
  // A "children" value that is not a list is logged and changes nothing: the cheese restored above
  // stays in the fridge.
  fridge->FromJSON(nlohmann::json::parse(R"({"children": "all"})"));
  EXPECT_TRUE(LogHas("the saved \"children\" are no list"));
  EXPECT_EQ(fridge->Child.size(), 1u);
}

}  // namespace
