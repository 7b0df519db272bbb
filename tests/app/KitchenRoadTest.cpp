/*
 * Plays the shipped kitchen script, which ends inside a second visit, then checks both sides of
 * the save: the JSON files in Storage and the live objects rebuilt in the scene. Furniture and
 * loose things are looked up in the room's file, while the kid's sitting state is looked up in
 * SystemTabs.json. The live checks then show that the two files together restore the same kitchen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "app/lib/SceneLookup.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterState.h"
#include "game/bases/common/IOBasket.h"
#include "game/objects/common/IOGlass.h"

namespace {

using shipped_pack::Text;

using Core::Entities::Character_2::CharacterBehaviour;

// The kitchen played through the real device on the shipped pack: the shipped road, then what the
// saved kitchen holds and what a second visit rebuilds from it.
class KitchenRoadTest : public shipped_pack::RoadTest {
 protected:
  KitchenRoadTest() : RoadTest("tovik-kitchen") {}
  template <class T>
  T* Find(const char* name) { return shipped_pack::Find<T>(*world, name); }
};

TEST_F(KitchenRoadTest, TheShippedRoadPlaysAndTheKitchenIsSavedAndRebuiltAsItWasLeft) {
  auto error = shipped_pack::Play(*world, Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "kitchen.play"));
  // Stops here with the script's own message, because the checks below need the files and objects
  // that a complete run leaves.
  ASSERT_FALSE(error) << error->message;

  const std::filesystem::path storage = world->Files().DataRoot() / "Storage";
  const nlohmann::json room = nlohmann::json::parse(Text(storage / "Home_Kitchen.json"));
  const nlohmann::json* cupboard = shipped_pack::RoomItem(room, "Cupboard");
  ASSERT_NE(cupboard, nullptr);
  // The door is found by position, as the cupboard's second child. Its state is saved as the text
  // "1", whereas the glass's fill below is the number 1; JSON comparison does not treat the two as
  // equal.
  EXPECT_EQ((*cupboard)["children"][1]["state"], "1") << "the door was left open";
  const nlohmann::json* fridge = shipped_pack::RoomItem(room, "Fridge");
  ASSERT_NE(fridge, nullptr);
  EXPECT_EQ((*fridge)["children"].size(), 2u);
  // The count covers the whole room, so a mug saved both at its old place and in the fridge would
  // give 2.
  EXPECT_EQ(shipped_pack::CountGuid(room, "kitchen-mug"), 1) << "the mug moved to the fridge is saved there once";
  EXPECT_EQ(shipped_pack::CountGuid(room, "demo-cheese"), 1);
  EXPECT_EQ(shipped_pack::CountGuid(room, "kitchen-glass"), 1) << "the glass is saved in the juicer's holder only";
  const nlohmann::json* juicer = shipped_pack::RoomItem(room, "Juicer");
  ASSERT_NE(juicer, nullptr);
  const nlohmann::json& glass = (*juicer)["holder"]["child"];
  EXPECT_EQ(glass["color"], "FB8C00FF");
  EXPECT_EQ(glass["fill"], 1);
  EXPECT_EQ(shipped_pack::CountGuid(room, "demo-kid"), 0) << "characters are kept by the palette, not the room";
  EXPECT_EQ(shipped_pack::CountGuid(room, "kitchen-slices"), 0) << "the eaten slices are gone";
  const nlohmann::json* chair = shipped_pack::RoomItem(room, "Chair");
  ASSERT_NE(chair, nullptr);
  EXPECT_FALSE(chair->contains("child")) << "the seated kid is not saved under the chair";
  nlohmann::json tabs = nlohmann::json::parse(Text(storage / "SystemTabs.json"));
  // The link between kid and chair is stored on the kid's side, by the chair's guid. The state is
  // compared as a whole object, so an extra key fails too.
  EXPECT_EQ(tabs["Home_Kitchen"]["characters"]["demo-kid"]["CharacterState"],
            nlohmann::json({{"name", "Sit"}, {"chair", "kitchen-chair"}}));

  // The second visit (the end of the script) rebuilt it.
  auto* door = Find<Fablewick::DidivurAvuvo::IOAnimatedDoor>("CupboardDoor");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->CurrentState(), 1);
  auto* rebuiltGlass = Find<Core::Entities::IOGlass>("Glass");
  ASSERT_NE(rebuiltGlass, nullptr);
  EXPECT_FLOAT_EQ(rebuiltGlass->Level(), 1);
  // Red is the first pair of the saved colour: FB is 251, and 251 / 255 is about 0.984. The
  // tolerance is smaller than one step of 1 / 255, so a neighbouring value would fail.
  EXPECT_NEAR(rebuiltGlass->LiquidColor().r, 0xFB / 255.0f, 1e-3);
  auto* kid = Find<CharacterBehaviour>("Kid");
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->CurrentState()->Name(), "Sit");
  auto* seat = Find<Core::Entities::IOChair>("Chair");
  ASSERT_NE(seat, nullptr);
  // The chair's record names no child, so this shows that the seat was filled again from the kid's
  // saved state.
  EXPECT_EQ(seat->child.Get(), kid);
}

}  // namespace
