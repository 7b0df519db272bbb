/*
 * Exercises what entities share: binding to a hub, changing parents, box edges and overlap, and
 * delayed calls. Each test starts with a fresh hub, but probes are not bound to it until a test
 * calls SetISystem or a parent change does so. Most checks follow directly on a call; only the
 * delayed calls need frames to pass.
 */
#include "game/core/entities/IEntity.h"

#include <gtest/gtest.h>

#include "support/HubWorld.h"
#include "engine/content/BuildList.h"
#include "engine/content/Content.h"
#include "game/core/entities/ChildrenSerializer.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/Layer.h"
#include "game/core/scenes/GameManager_2.h"

namespace {

using Core::Entities::IEntity;
using hub_test::HubProbe;

// An entity that records the child notifications it gets.
class NotedEntity : public IEntity {
 public:
  // Several entities can write to one string, which shows the order of calls between them. It must
  // be set before a child is attached, since both handlers write through it.
  std::string* notes = nullptr;
  void OnChildAttached(IEntity* child) override { *notes += "+" + child->Owner().Name(); }
  void OnChildRemoved(IEntity* child) override { *notes += "-" + child->Owner().Name(); }
};

class IEntityTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
  }
  NotedEntity* AddNoted(const char* name, std::string* notes) {
    engine::SceneObject* o = world().CreateObject(name, &hub->Owner());
    o->AddComponent<engine::BoxCollider2D>();
    auto* e = o->AddComponent<NotedEntity>();
    e->notes = notes;
    return e;
  }
};

TEST_F(IEntityTest, CreationMovesTheObjectToTheInteractableLayer) {
  HubProbe* probe = AddProbe("P", {0, 0, 0});
  EXPECT_EQ(world().GetContent().Build().LayerName(probe->Owner().Layer()), Core::Entities::Layer::Interactable);
  // The touch collider sits on an object with a layer of its own, so touch and interaction can be
  // told apart.
  EXPECT_EQ(world().GetContent().Build().LayerName(probe->TouchCollider()->Owner().Layer()),
            Core::Entities::Layer::Touchable);
}

TEST_F(IEntityTest, BindingToTheSameHubAgainDoesNotReRegister) {
  HubProbe* probe = AddProbe("P", {0, 0, 0});
  probe->SetISystem(hub);
  probe->SetISystem(hub);
  EXPECT_EQ(probe->registered, 1);
  EXPECT_EQ(probe->unregistered, 0);
  EXPECT_EQ(hub->GetIEntityByInstanceId(probe->GetInstanceID()), probe);
}

TEST_F(IEntityTest, UnparentingWithoutAHubBindsToTheAncestorHubAndMovesUnderIt) {
  engine::SceneObject* shelf = world().CreateObject("Shelf", &hub->Owner());
  HubProbe* probe = AddProbe("P", {2, 3, 0}, shelf);
  // The probe hangs two levels under the hub and is still unbound: being below a hub in the tree
  // does not bind it.
  ASSERT_EQ(probe->GetISystem(), nullptr);
  probe->SetParent(nullptr);
  EXPECT_EQ(probe->GetISystem(), hub);
  EXPECT_EQ(probe->transform().Parent(), &hub->transform());
  // The world position survives the change of parent.
  EXPECT_EQ(probe->transform().Position(), (engine::Vec3{2, 3, 0}));
}

TEST_F(IEntityTest, ParentingTellsTheOldParentThenTheNewOne) {
  std::string notes;
  NotedEntity* a = AddNoted("A", &notes);
  NotedEntity* b = AddNoted("B", &notes);
  HubProbe* child = AddProbe("C", {0, 0, 0});
  child->SetParent(a);
  child->SetParent(b);
  child->SetParent(b);
  child->SetParent(nullptr);
  // Each step leaves its mark: A gains C, A loses it and B gains it, setting B again removes and
  // adds it once more, and the null parent removes it for good.
  EXPECT_EQ(notes, "+C-C+C-C+C-C");
  EXPECT_EQ(child->transform().Parent(), &hub->transform());
}

TEST_F(IEntityTest, BoxesTouchingAlongAnEdgeDoNotOverlap) {
  HubProbe* a = AddProbe("A", {0, 0, 0});
  HubProbe* b = AddProbe("B", {1, 0, 0});
  // The probes are 1 wide, so the right edge of one and the left edge of the other both lie at
  // 0.5. Moving the second to 0.99 makes them overlap by 0.01.
  EXPECT_FALSE(a->IsOverlapAABB(*b));
  b->transform().SetPosition({0.99f, 0.5f, 0});
  EXPECT_TRUE(a->IsOverlapAABB(*b));
}

TEST_F(IEntityTest, EdgePlacementsPutTheEdgeOnTheLine) {
  HubProbe* p = AddProbe("P", {1, 1, 0});
  auto* box = p->MainCollider();
  // A size other than 1 and an offset from the origin make the placements account for both; with a
  // centred box a forgotten offset would not show.
  box->SetSize({2, 4});
  box->SetOffset({0.5f, 0.25f});
  p->transform().SetPosition(p->PositionAfterSettingRight(7));
  EXPECT_NEAR(p->Right(), 7, 1e-5);
  p->transform().SetPosition(p->PositionAfterSettingLeft(-3));
  EXPECT_NEAR(p->Left(), -3, 1e-5);
  p->transform().SetPosition(p->PositionAfterSettingBottom(2));
  EXPECT_NEAR(p->Bottom(), 2, 1e-5);
  p->transform().SetPosition(p->PositionAfterSettingTop(5));  // outside banner scenes
  EXPECT_NEAR(p->Bottom(), 5 + 2 * 0.25f, 1e-5);
}

TEST_F(IEntityTest, InABannerSceneTheTopPlacementPutsTheTopOnTheLine) {
  const std::vector<std::string>& banners = GameManager_2::isBannerAdScene();
  if (banners.empty()) GTEST_SKIP() << "the shell lists no banner scene yet";
  HubProbe* p = AddProbe("P", {1, 1, 0});
  p->MainCollider()->SetSize({2, 4});
  p->MainCollider()->SetOffset({0.5f, 0.25f});
  world().SetActiveScene(&world().CreateScene(banners.front()));
  p->transform().SetPosition(p->PositionAfterSettingTop(5));
  EXPECT_NEAR(p->Top(), 5, 1e-5);
  // The active scene is looked up on every call.
  world().SetActiveScene(&world().CreateScene("NoBannerHere"));
  p->transform().SetPosition(p->PositionAfterSettingTop(5));
  EXPECT_NEAR(p->Bottom(), 5 + 2 * 0.25f, 1e-5);
}

TEST_F(IEntityTest, RemapValueClampsIntoTheRange) {
  // The input is clamped before it is mapped: 15 counts as 10 and gives 200. Inside the range 2.5
  // is a quarter of the way, so 100 + 0.25 * 100 = 125.
  EXPECT_FLOAT_EQ(IEntity::RemapValueClamped(0, 10, 100, 200, 15), 200);
  EXPECT_FLOAT_EQ(IEntity::RemapValueClamped(0, 10, 100, 200, -5), 100);
  EXPECT_FLOAT_EQ(IEntity::RemapValueClamped(0, 10, 100, 200, 2.5f), 125);
}

TEST_F(IEntityTest, LateExecRunsAfterItsWait) {
  HubProbe* p = AddProbe("P", {0, 0, 0});
  int nextFrame = 0, seconds = 0, condition = 0;
  bool open = false;
  p->LateExec([&] { ++nextFrame; });
  p->LateExec([&] { ++seconds; }, engine::WaitSeconds(1));
  p->LateExec([&] { ++condition; }, std::function<bool()>([&] { return open; }));
  // Even the plain form does not run within the call; it waits for the next frame.
  EXPECT_EQ(nextFrame, 0);
  Step();
  EXPECT_EQ(nextFrame, 1);
  // At 60 frames a second this makes 59 frames, just short of the one second wait; the next two
  // pass it.
  Step(58);
  EXPECT_EQ(seconds, 0);
  Step(2);
  EXPECT_EQ(seconds, 1);
  EXPECT_EQ(condition, 0);
  // The condition is asked again as frames pass, so the call runs in the first frame after it
  // turns true.
  open = true;
  Step();
  EXPECT_EQ(condition, 1);
}

TEST_F(IEntityTest, UnloadingLogsTheGuid) {
  HubProbe* p = AddProbe("P", {0, 0, 0});
  p->SetGUID("g-1");
  EXPECT_TRUE(p->IsReadyToUnload());
  EXPECT_TRUE(LogHas("Unloading IEntity g-1\ng-1"));
}

TEST_F(IEntityTest, TheChildrenSerializerCarriesItsId) {
  engine::SceneObject* o = world().CreateObject("Group", &hub->Owner());
  o->AddComponent<engine::BoxCollider2D>();
  auto* marker = o->AddComponent<Core::Entities::ChildrenSerializer>();
  marker->SetISystem(hub);
  EXPECT_EQ(marker->id, Core::ID::CHILDREN_SERIALIZER);
}

}  // namespace
