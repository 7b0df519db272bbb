/*
 * Checks how the hub's merger turns two objects into a new one. SetUp builds a hub and takes the
 * merger from it, then each merge test hands a pair to OnMergerSystem and looks at the returned
 * entity and at where the sources ended up. A null result means that nothing was made, and the
 * sources then have to stay where they were.
 */
#include "game/bases/town/MergerSystem.h"

#include <gtest/gtest.h>

#include "game/bases/town/MergerAsset.h"
#include "game/core/entities/IOSimple.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IEntity;
using Core::Entities::IOSimple;

class MergerSystemTest : public hub_test::HubWithAssetsTest {
 protected:
  void SetUp() override {
    HubWithAssetsTest::SetUp();
    MakeHub();
    // The hub has to exist before its merger can be read. The cast gives null for another type,
    // which the first test asserts against.
    merger = dynamic_cast<MergerSystem*>(hub->mergerSystem.Get());
  }
  MergerSystem* merger = nullptr;
};

TEST_F(MergerSystemTest, TheHubMakesItsMergeRules) {
  ASSERT_NE(merger, nullptr);
  EXPECT_EQ(merger->Owner().Name(), "mergerSystem");
  ASSERT_TRUE(merger->mergeConditions.has_value());
  EXPECT_TRUE(merger->mergeConditions->empty());
  // The list was just seen to be empty, so back() can only be the row added here.
  merger->Merge("a", "b", "c");
  EXPECT_EQ(merger->mergeConditions->back().C, "c");
}

TEST_F(MergerSystemTest, APairMergesInEitherOrderByTheFirstMatchingRow) {
  // The first pass drops the cheese on the tomato, the second the tomato on the cheese, and both
  // have to make the salad.
  for (bool cheeseDropped : {true, false}) {
    IOSimple* cheese = Spawn<IOSimple>("hub-cheese", {0, 0, 0});
    IOSimple* tomato = Spawn<IOSimple>("hub-tomato", {3, 1, 2});
    IOSimple* dropped = cheeseDropped ? cheese : tomato;
    IOSimple* target = cheeseDropped ? tomato : cheese;
    // Copied before the merge, because throwing a source away can move it: a merged cheese is
    // parked at y -100.
    engine::Vec3 where = target->transform().Position();
    IEntity* made = merger->OnMergerSystem(dropped, target);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner().Name(), "HubSalad");  // not the second row's soup
    EXPECT_EQ(made->transform().Position(), where);
    EXPECT_EQ(made->transform().Parent(), &hub->transform());
    EXPECT_EQ(made->GetISystem(), hub);
    EXPECT_EQ(hub->GetIEntityByInstanceId(made->GetInstanceID()), made);
    // Lets a frame pass so that the first pass's tomato is gone before the next pair is spawned.
    Step();
  }
}

TEST_F(MergerSystemTest, BothSimpleSourcesAreThrownAway) {
  IOSimple* cheese = Spawn<IOSimple>("hub-cheese", {0, 0, 0});  // respawnable
  IOSimple* tomato = Spawn<IOSimple>("hub-tomato", {3, 1, 0});  // not respawnable
  ASSERT_NE(merger->OnMergerSystem(cheese, tomato), nullptr);
  EXPECT_NEAR(cheese->transform().Position().y, -100, 1e-4);
  Step();
  EXPECT_EQ(world().FindByName("HubTomato"), nullptr);
  // The parked cheese is back at y 0 after these 301 frames, while the tomato was destroyed for
  // good.
  Step(301);
  EXPECT_NEAR(cheese->transform().Position().y, 0, 1e-4);
}

TEST_F(MergerSystemTest, OnlyTheSimpleSourceIsThrownAwayWhenThePartnerIsNoSimpleObject) {
  IOSimple* cheese = Spawn<IOSimple>("hub-cheese", {0, 0, 0});
  hub_test::HubProbe* partner = AddProbe("Board", {5, 0, 0});
  partner->SetISystem(hub);
  // With this id a row pairs the probe with the cheese. The probe is no IOSimple, so it must keep
  // its place.
  partner->MergeId = 16;
  ASSERT_NE(merger->OnMergerSystem(cheese, partner), nullptr);
  EXPECT_NEAR(cheese->transform().Position().y, -100, 1e-4);
  EXPECT_EQ(partner->transform().Position(), (engine::Vec3{5, 0, 0}));
}

TEST_F(MergerSystemTest, DefaultKindsMergeOnlyByARowOfTheirOwn) {
  IOSimple* a = Spawn<IOSimple>("hub-prop", {0, 0, 0});
  IOSimple* b = Spawn<IOSimple>("hub-prop", {1, 0, 0});
  EXPECT_EQ(merger->OnMergerSystem(a, b), nullptr);
  EXPECT_NEAR(a->transform().Position().y, 0, 1e-5);
}

TEST_F(MergerSystemTest, AMissingTemplateIsLoggedAndNothingIsThrownAway) {
  IOSimple* a = Spawn<IOSimple>("hub-prop", {0, 0, 0});
  IOSimple* b = Spawn<IOSimple>("hub-prop", {1, 0, 0});
  a->MergeId = 7;
  b->MergeId = 8;
  EXPECT_EQ(merger->OnMergerSystem(a, b), nullptr);
  EXPECT_TRUE(LogHas("prefab not found :  Templates/Nowhere"));
  // Neither source may have moved, so the template has to be found before anything is thrown away.
  EXPECT_NEAR(a->transform().Position().y, 0, 1e-5);
  EXPECT_NEAR(b->transform().Position().y, 0, 1e-5);
}

TEST_F(MergerSystemTest, WithoutAMergeTableNothingMerges) {
  // This pair does merge in the tests above, so the null result comes from the cleared table
  // alone.
  loader->mergerAsset.Reset();
  IOSimple* cheese = Spawn<IOSimple>("hub-cheese", {0, 0, 0});
  IOSimple* tomato = Spawn<IOSimple>("hub-tomato", {3, 1, 0});
  EXPECT_EQ(merger->OnMergerSystem(cheese, tomato), nullptr);
}

}  // namespace
