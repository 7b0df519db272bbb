/*
 * Checks how a bed takes in objects handed to it through OnHandleInteractee: who may occupy it,
 * where the occupant comes to rest and what lies over it. The fixture builds a hub first and then
 * a bed inside it, and the tests hand over sleepers or a plain probe and read back parents,
 * positions and the bed's current character. Occupancy follows the parent link, so detaching a
 * sleeper frees the bed. Depth changes at once while x and y are reached by a move, so tests of
 * the resting place let the world step before reading them.
 */
#include "game/core/entities/IEBed.h"

#include <gtest/gtest.h>

#include <ostream>

#include "game/bases/town/IOWrapper.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/SleepPoint.h"
#include "game/palette/PaletteObject.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IEBed;
using Core::Systems::Palette::PaletteObject;

class CatProbe : public PaletteObject {
 public:
  // This answer makes the bed use petSleepPoint instead of sleepPoint, as the cat case in the
  // table shows.
  bool IsCatPet() const override { return true; }
};

class BedTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    // The hub has to exist before MakeBed, which parents the bed to the hub's owner and passes the
    // hub to SetISystem.
    MakeHub();
    bed = MakeBed(&hub->Owner());
  }

  IEBed* MakeBed(engine::SceneObject* parent, std::string guid = "") {
    engine::SceneObject* object = world().CreateObject("Bed", parent);
    object->transform().SetPosition({2, 0, 1});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({4, 2});
    // The sheet is a child object made before the bed component is added; the fixture never
    // assigns bedSheet, so the bed has to find it itself.
    engine::SceneObject* sheet = world().CreateObject("BedSheet", object);
    sheet->transform().SetLocalPosition({0.5f, 0.25f, 3});
    auto* b = object->AddComponent<IEBed>();
    b->templateGuid = std::move(guid);
    b->sleepPoint = {1, 0.5f, -0.1f};
    // The two points differ on every axis, so a sleeper sent to the wrong one fails on x, y and z
    // alike.
    b->petSleepPoint = {-1, 0.2f, -0.3f};
    b->SetISystem(hub);
    return b;
  }

  // Starts the sleeper well outside the bed's box, which spans x 0 to 4 and y -1 to 1, so a
  // correct resting place can only come from the bed moving it.
  template <class T = PaletteObject>
  T* AddSleeper(const char* name) {
    engine::SceneObject* object = world().CreateObject(name, &hub->Owner());
    object->transform().SetPosition({-5, 3, 0});
    object->AddComponent<engine::BoxCollider2D>();
    T* sleeper = object->AddComponent<T>();
    sleeper->SetISystem(hub);
    return sleeper;
  }

  // Lets the local move end.
  void Settle() { Step(40); }

  IEBed* bed = nullptr;
};

TEST_F(BedTest, APaletteCharacterOccupiesTheBedUntilItLeaves) {
  EXPECT_EQ(bed->id, Core::ID::BED);
  PaletteObject* first = AddSleeper("First");
  PaletteObject* second = AddSleeper("Second");
  ASSERT_TRUE(bed->OnHandleInteractee(first));
  EXPECT_EQ(first->Parent(), bed);
  EXPECT_EQ(first->transform().Parent(), &bed->transform());
  EXPECT_EQ(bed->GetCharacter(), first);
  EXPECT_TRUE(LogHas("First"));

  // A refused sleeper must stay unparented, not half attached to the occupied bed.
  EXPECT_FALSE(bed->OnHandleInteractee(second));
  EXPECT_EQ(second->Parent(), nullptr);

  first->SetParent(nullptr);  // picked up again
  EXPECT_FALSE(bed->IsCharacterPresent());
  EXPECT_TRUE(bed->OnHandleInteractee(second));
  EXPECT_EQ(bed->GetCharacter(), second);
}

TEST_F(BedTest, AToyLiesInTheBedWithoutBlockingIt) {
  hub_test::HubProbe* toy = AddProbe("Toy", {-3, 3, 0});
  toy->SetISystem(hub);
  // The toy is parented to the bed like a sleeper but does not count as its character, so the
  // place stays open.
  ASSERT_TRUE(bed->OnHandleInteractee(toy));
  EXPECT_EQ(toy->Parent(), bed);
  EXPECT_FALSE(bed->IsCharacterPresent());

  PaletteObject* sleeper = AddSleeper("Sleeper");
  ASSERT_TRUE(bed->OnHandleInteractee(sleeper));
  // Taking the toy out leaves the sleeper's claim on the bed.
  toy->SetParent(nullptr);
  EXPECT_EQ(bed->GetCharacter(), sleeper);
  EXPECT_FALSE(bed->OnHandleInteractee(AddSleeper("Other")));
}

TEST_F(BedTest, TheSheetCoversTheSleeper) {
  ASSERT_TRUE(bed->OnHandleInteractee(AddSleeper("Sleeper")));
  engine::Vec3 sheet = bed->bedSheet->transform().LocalPosition();
  EXPECT_FLOAT_EQ(sheet.x, 0.5f);
  EXPECT_FLOAT_EQ(sheet.y, 0.25f);
  // Only the depth changes, from 3 to -0.12, which is 0.02 below the sleeper's -0.1; x and y keep
  // the values from MakeBed.
  EXPECT_FLOAT_EQ(sheet.z, -0.12f);
}

struct SleepCase {
  const char* name;
  bool rightOriented;
  bool cat;
  engine::Vec3 expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const SleepCase& c, std::ostream* os) { *os << c.name; }

class BedSleepPointTest : public BedTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(BedSleepPointTest, TheSleeperLiesAtTheSleepPointShiftedByItsMarker) {
  const SleepCase& c = GetParam();
  bed->rightOriented = c.rightOriented;
  PaletteObject* sleeper = c.cat ? AddSleeper<CatProbe>("Cat") : AddSleeper("Sleeper");
  sleeper->Owner().AddComponent<Core::SleepPoint>()->sleepPoint = {0.2f, 0.3f};
  ASSERT_TRUE(bed->OnHandleInteractee(sleeper));
  EXPECT_FLOAT_EQ(sleeper->LocalPosition().z, c.expected.z);  // the depth is taken at once
  Settle();
  engine::Vec3 p = sleeper->LocalPosition();
  EXPECT_NEAR(p.x, c.expected.x, 1e-4);
  EXPECT_NEAR(p.y, c.expected.y, 1e-4);
}

// The marker's y is subtracted, and its x is added or, when right oriented, subtracted. With
// marker (0.2, 0.3) and sleep point (1, 0.5), left gives 1 + 0.2 = 1.2 and right 1 - 0.2 = 0.8,
// both with y 0.5 - 0.3 = 0.2. The cat starts from (-1, 0.2), giving -1.2 and -0.1.
INSTANTIATE_TEST_SUITE_P(Table, BedSleepPointTest,
                         ::testing::Values(SleepCase{"LeftOriented", false, false, {1.2f, 0.2f, -0.1f}},
                                           SleepCase{"RightOriented", true, false, {0.8f, 0.2f, -0.1f}},
                                           SleepCase{"CatRightOriented", true, true, {-1.2f, -0.1f, -0.3f}}),
                         [](const ::testing::TestParamInfo<SleepCase>& info) { return std::string(info.param.name); });

TEST_F(BedTest, TheSleeperHangsUnderTheAnimationParentWhenThereIsOne) {
  engine::SceneObject* holder = world().CreateObject("Frame", &bed->Owner());
  holder->transform().SetLocalPosition({0, 1, 0});
  bed->animParentTrans = holder;
  PaletteObject* sleeper = AddSleeper("Sleeper");
  ASSERT_TRUE(bed->OnHandleInteractee(sleeper));
  // The two parents differ here: the transform hangs under the holder, while the entity parent,
  // which decides occupancy, is still the bed.
  EXPECT_EQ(sleeper->transform().Parent(), &holder->transform());
  EXPECT_EQ(sleeper->Parent(), bed);
  Settle();
  EXPECT_NEAR(sleeper->LocalPosition().x, 1, 1e-4);
  // World height adds up as bed 0, holder 1 and sleep point 0.5; without a marker nothing is
  // shifted.
  EXPECT_NEAR(sleeper->Position().y, 1.5f, 1e-4);
}

TEST_F(BedTest, OnlyABedWithoutItsOwnTemplateReportsItsWrapper) {
  engine::SceneObject* group = world().CreateObject("Group", &hub->Owner());
  group->AddComponent<engine::BoxCollider2D>();
  group->AddComponent<IOWrapper>()->templateGuid = "wrapper-guid";
  // The wrapper's guid is reported only when the bed has none of its own and sits under a wrapper;
  // the next three checks each break one or both conditions.
  EXPECT_EQ(MakeBed(group)->GetTemplateGuidForStaticObject(), "wrapper-guid");
  EXPECT_EQ(MakeBed(group, "bed-guid")->GetTemplateGuidForStaticObject(), "");
  EXPECT_EQ(MakeBed(&hub->Owner(), "bed-guid")->GetTemplateGuidForStaticObject(), "");
  EXPECT_EQ(bed->GetTemplateGuidForStaticObject(), "");
}

}  // namespace
