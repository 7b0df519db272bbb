#include "game/core/interaction/FrameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/entities/IObject.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IObject;
using Core::Systems::FrameTable;

class FrameTableTest : public hub_test::HubTest {
 protected:
  // Objects under the hub, not bound to it, seated in the table in order.
  std::vector<IObject*> Seat(FrameTable& table, int count) {
    std::vector<IObject*> objects;
    for (int i = 0; i < count; ++i) {
      objects.push_back(AddEntity<IObject>("O" + std::to_string(i), {static_cast<float>(i), 0, 0}));
      table.Add(objects.back());
    }
    return objects;
  }
  static std::vector<size_t> Visited(FrameTable& table) {
    std::vector<size_t> out;
    table.ForEachAwake([&](size_t i) { out.push_back(i); });
    return out;
  }
  static void SleepAll(FrameTable& table) {
    for (size_t i = 0; i < table.Size(); ++i) table.Sleep(i);
  }
};

// A sleeping slot wakes when a pointer or an entity takes its object, and when the object goes (so
// the pass sees the slot empty); letting go of the pointer wakes nothing.
TEST_F(FrameTableTest, AnObjectWakesItsSlotWhenAPointerOrAnEntityTakesItOrWhenItGoes) {
  MakeHub();
  FrameTable table;
  std::vector<IObject*> o = Seat(table, 3);
  EXPECT_EQ(Visited(table), (std::vector<size_t>{0, 1, 2})) << "seated awake";
  SleepAll(table);
  EXPECT_TRUE(Visited(table).empty());

  o[1]->draggingPointerId = 0;
  EXPECT_EQ(Visited(table), (std::vector<size_t>{1})) << "a pointer took it";
  table.Sleep(1);
  o[1]->draggingPointerId = IObject::EMPTY;
  EXPECT_TRUE(Visited(table).empty()) << "letting go";

  auto* holder = AddEntity<IObject>("Holder", {5, 0, 0});
  o[2]->SetParent(holder);
  EXPECT_EQ(Visited(table), (std::vector<size_t>{2})) << "an entity took it";
  table.Sleep(2);

  world().DestroyNow(&o[0]->Owner());
  EXPECT_EQ(Visited(table), (std::vector<size_t>{0}));
  EXPECT_EQ(table[0].object, nullptr);
}

// Slots woken during a pass, in the visited slot's word or a later one, are visited by that pass when
// they lie after the slot being visited; one behind it waits for the next pass.
TEST_F(FrameTableTest, ASlotWokenDuringThePassIsVisitedByItOnlyWhenItLiesAhead) {
  MakeHub();
  FrameTable table;
  Seat(table, 130);
  SleepAll(table);
  table.Wake(2);
  table.Wake(64);
  std::vector<size_t> visited;
  table.ForEachAwake([&](size_t i) {
    visited.push_back(i);
    if (i == 2)
      for (size_t w : {1, 3, 63, 129}) table.Wake(w);
    if (i == 64) table.Wake(0);
  });
  EXPECT_EQ(visited, (std::vector<size_t>{2, 3, 63, 64, 129}));
  EXPECT_EQ(Visited(table), (std::vector<size_t>{0, 1, 2, 3, 63, 64, 129}));
  table.Clear();
  EXPECT_TRUE(Visited(table).empty());
}

// The hub's pass lets an idle object sleep: a pointer taking it later still has it follow the finger,
// and an object held by an entity keeps being stepped.
TEST_F(FrameTableTest, TheHubPassStepsAnIdleObjectAgainOnceAPointerTakesIt) {
  MakeHub();
  auto* idle = AddEntity<IObject>("Idle", {0, 0, 0});
  idle->SetISystem(hub);
  for (int i = 0; i < 3; ++i) Step();
  idle->draggingPointerId = 0;
  idle->offset = {5, 5};
  const engine::Vec3 before = idle->Position();
  Step();
  const engine::Vec3 after = idle->Position();
  EXPECT_NE(after, before) << "it follows its pointer";
  idle->draggingPointerId = IObject::EMPTY;
  Step();
  Step();
  EXPECT_EQ(idle->Position(), after) << "let go, it stays";
}

}  // namespace
