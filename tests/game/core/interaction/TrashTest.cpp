/*
 * Checks that a TrashSystem takes objects out of play without destroying them: Dump lists them,
 * moves them under the trash and leaves them inactive, and Init empties the list.
 */
#include <gtest/gtest.h>

#include "support/HubWorld.h"
#include "game/core/interaction/TrashSystem.h"

namespace {

using hub_test::HubProbe;

class TrashTest : public hub_test::HubTest {};

TEST_F(TrashTest, TheHubsTrashKeepsDumpedObjectsInactiveInTheOrderTheyCame) {
  MakeHub();
  Core::Systems::TrashSystem* trash = hub->Trash.Get();
  ASSERT_NE(trash, nullptr);
  EXPECT_EQ(trash->Owner().Name(), "Trash");
  EXPECT_EQ(trash->transform().Parent(), &hub->transform());

  HubProbe* first = AddProbe("First", {0, 0, 0});
  HubProbe* second = AddProbe("Second", {1, 0, 0});
  // Both probes are given to the hub first, so the empty export below shows that dumping took them
  // out.
  first->SetISystem(hub);
  second->SetISystem(hub);
  trash->Dump(first);
  trash->Dump(second);
  // A null dump is ignored, so the list stays at two entries.
  trash->Dump(nullptr);
  ASSERT_EQ(trash->list.size(), 2u);
  EXPECT_EQ(trash->list[0].Get(), first);
  EXPECT_EQ(trash->list[1].Get(), second);
  EXPECT_FALSE(first->Owner().ActiveInHierarchy());
  EXPECT_EQ(first->transform().Parent(), &trash->transform());
  // Inactive and no longer directly under the hub: not part of the scene file.
  EXPECT_EQ(hub->ExportJSON()["items"].size(), 0u);

  trash->Init();
  EXPECT_TRUE(trash->list.empty());
}

}  // namespace
