/*
 * Checks the monster house in two ways. A content test walks the JSON of the shipped pack and
 * lists holders with no owner above them, since what those hold would not be saved. The road tests
 * play a room, read its saved file, restart the game through Reopen and look at the rebuilt
 * objects. The saved file is read before the restart, so a failure shows whether the writing or
 * the rebuilding went wrong.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "engine/core/World.h"
#include "game/bases/locations/Derived_IEMugHolder.h"
#include "game/core/entities/IObject.h"
#include "game/locations/monsterhouse/IEClothsHolder.h"
#include "game/locations/monsterhouse/IELadleStand.h"

namespace {

using shipped_pack::Text;

const std::filesystem::path kContent = TOVIK_CONTENT;

// The plain-entity holders of the content that no owner writes: a holder is an entity, not an
// object, so the room does not save it; only a machine, a door or a group around it writes its
// record, and with it what it holds.
std::vector<std::string> UnownedHolders(const nlohmann::json& node, const std::string& where, bool owned = false) {
  // Types are matched by exact name. A new plain holder type goes unchecked until it is listed
  // here, and a new owner type must join the set below or its holders are reported.
  static const std::set<std::string> holders = {"IEMugHolder", "Derived_IEMugHolder", "IEClothsHolder", "IELadleStand"};
  static const std::set<std::string> owners = {"IEJuicer", "IOBigJar", "IOIceCreamMachine", "IOWashingMachine",
                                               "IODoor", "IOWrapper", "IOUnlockableWrapper"};
  std::vector<std::string> found;
  bool holder = false, owner = false;
  // All components are read before deciding, so their order within the node does not matter.
  for (const auto& component : node.value("components", nlohmann::json::array())) {
    const std::string type = component.value("type", "");
    holder = holder || holders.count(type);
    owner = owner || owners.count(type);
  }
  const std::string path = where + "/" + node.value("name", "?");
  // Only an ancestor counts as owner: an owner component on the holder's own node does not excuse
  // it.
  if (holder && !owned) found.push_back(path);
  // Ownership passes down to every depth, so a holder several groups below a machine still counts
  // as owned.
  for (const auto& child : node.value("children", nlohmann::json::array()))
    for (std::string& inner : UnownedHolders(child, path, owned || owner)) found.push_back(std::move(inner));
  return found;
}

std::vector<std::string> UnownedHoldersInPack() {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
    if (entry.path().extension() != ".json") continue;
    // Parsing without exceptions turns a malformed file into a discarded value, which is not an
    // object and is skipped below like a file whose root is an array.
    const nlohmann::json file = nlohmann::json::parse(Text(entry.path()), nullptr, false);
    if (!file.is_object()) continue;
    const std::string name = entry.path().filename().string();
    for (const auto& object : file.value("objects", nlohmann::json::array()))
      for (std::string& f : UnownedHolders(object, name)) found.push_back(std::move(f));
    // Templates are walked as well as placed objects, each as a root without an owner, and
    // reported as "file:path/...".
    for (const auto& asset : file.value("assets", nlohmann::json::array()))
      if (asset.value("kind", "") == "template")
        for (std::string& f : UnownedHolders(asset["object"], name + ":" + asset.value("path", ""))) found.push_back(std::move(f));
  }
  return found;
}

TEST(MonsterHouseContentTest, EveryPlainHolderSitsInsideAnOwnerThatWritesIt) {
  // Comparing with an empty list, not just its size, makes a failure print the path of each
  // offending holder.
  EXPECT_EQ(UnownedHoldersInPack(), std::vector<std::string>{});

  // The check itself: a holder alone under a room's hub is found; one inside a machine is not.
  const nlohmann::json alone = nlohmann::json::parse(R"({"name": "Room", "components": [{"type": "InteractiveSystem"}],
      "children": [{"name": "Stand", "components": [{"type": "IELadleStand"}]},
                   {"name": "Washer", "components": [{"type": "IOWashingMachine"}],
                    "children": [{"name": "clothsHolder", "components": [{"type": "IEClothsHolder"}]}]}]})");
  // Stand has no owner above it and is reported. The clothsHolder is reached with owned set by
  // Washer, so it is left out.
  EXPECT_EQ(UnownedHolders(alone, "fixture"), std::vector<std::string>{"fixture/Room/Stand"});
}

// The monster house's three rooms played on the shipped pack: what each road leaves comes back
// after a return (in the plays) and after the game quits and starts again.
class MonsterHouseRoadTest : public shipped_pack::RoadTest {
 protected:
  MonsterHouseRoadTest() : RoadTest("tovik-monsterhouse") {}
  // Needs a live world, because the storage folder is asked from it.
  nlohmann::json Saved(const char* scene) {
    return nlohmann::json::parse(Text(world->Files().DataRoot() / "Storage" / (std::string(scene) + ".json")));
  }
  void PlayRoom(const char* play) { ASSERT_NO_FATAL_FAILURE(Play(Text(kContent / "plays" / play))); }
  // Leaves the room first, then destroys the old world before booting a new one. Pointers found
  // earlier dangle after this, so the tests look objects up again afterwards. The scene is opened
  // by name from the home screen.
  void Reopen(const char* scene) {
    ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene Halloween Selection Scene\n"));
    world.reset();
    Boot();
    ASSERT_NO_FATAL_FAILURE(Play(std::string("expect scene HomeScreen01\nopen scene ") + scene + "\n"));
  }
  template <class T>
  T* Find(const char* name) { return shipped_pack::Find<T>(*world, name); }
};

TEST_F(MonsterHouseRoadTest, TheKitchenKeepsTheGlassInTheMachineAndTheSpatulaOnItsHookThroughARestart) {
  PlayRoom("halloween-kitchen.play");
  const nlohmann::json saved = Saved("Halloween_Kitchen");
  const nlohmann::json* machine = shipped_pack::RoomItem(saved, "IceCreamMachine");
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ((*machine)["MugHolder"]["IOGlass"]["guid"], "kitchen-glass");
  // A count of 1 rules out both a lost glass and a second copy written beside the holder's.
  EXPECT_EQ(shipped_pack::CountGuid(saved, "kitchen-glass"), 1) << "the glass is written once, in its holder";
  EXPECT_EQ(shipped_pack::CountGuid(saved, "mh-kitchen-spatula"), 1);
  ASSERT_NO_FATAL_FAILURE(Reopen("Halloween_Kitchen"));
  auto* holder = Find<Fablewick::DidivurAvuvo::Derived_IEMugHolder>("Slot");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->IsOccupied());
  auto* stand = Find<Fablewick::DidivurAvuvo::IELadleStand>("Hooks");
  ASSERT_NE(stand, nullptr);
  // The hook is asserted to be filled before its guid is read through it.
  ASSERT_TRUE(stand->ladles[0]);
  EXPECT_EQ(stand->ladles[0]->TemplateGuid(), "mh-kitchen-spatula");
}

TEST_F(MonsterHouseRoadTest, TheLivingRoomKeepsTheBallOnTheBenchAndOneAppleThroughARestart) {
  PlayRoom("halloween-livingroom.play");
  const nlohmann::json saved = Saved("Halloween_LivingRoom");
  const nlohmann::json* bench = shipped_pack::RoomItem(saved, "Bench");
  ASSERT_NE(bench, nullptr);
  EXPECT_EQ((*bench)["child"]["guid"], "mh-living-ball");
  // With no apple in the record, the one expected on the spawner after the restart cannot come
  // from this saved room.
  EXPECT_EQ(shipped_pack::CountGuid(saved, "mh-living-apple"), 0) << "a fruit still on the spawner is not written";
  ASSERT_NO_FATAL_FAILURE(Reopen("Halloween_LivingRoom"));
  ASSERT_NO_FATAL_FAILURE(Play("expect object Ball on Bench\nexpect object Apple on FruitSpawner\n"));
}

TEST_F(MonsterHouseRoadTest, TheBathroomKeepsTheTowelInTheWashingMachineThroughARestart) {
  PlayRoom("halloween-bathroom.play");
  const nlohmann::json saved = Saved("Halloween_Bathroom");
  const nlohmann::json* washer = shipped_pack::RoomItem(saved, "WashingMachine");
  ASSERT_NE(washer, nullptr);
  // The towel is nested in the record as machine, holder, child, so this also proves which holder
  // wrote it.
  EXPECT_EQ((*washer)["clothsHolder"]["child"]["guid"], "mh-bath-towel");
  EXPECT_EQ(shipped_pack::CountGuid(saved, "mh-bath-towel"), 1);
  ASSERT_NO_FATAL_FAILURE(Reopen("Halloween_Bathroom"));
  auto* holder = Find<Fablewick::DidivurAvuvo::IEClothsHolder>("clothsHolder");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->IsOccupied());
}

}  // namespace
