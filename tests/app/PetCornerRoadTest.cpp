/*
 * Plays the pet corner with a cat and a sheep and checks where their state is kept. Pose and
 * position go to SystemTabs.json under the room, worn items to CharacterPalette.json under the
 * character, and the room's own file must hold neither the cat nor its hat. The second test
 * dresses and moves the animals, leaves the room, reads these files, then enters again and
 * compares the live objects with them. It stays in one run of the game, without a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/characters/Cat_Character.h"
#include "game/characters/FourLeggedBehaviour.h"
#include "game/characters/PetCharacterState.h"
#include "game/core/entities/IEBed.h"
#include "game/progression/CatDataManager.h"

namespace {

using _Brindlewood::Scripts::Cat_Character;
using Core::Entities::FourLegged::FourLeggedBehaviour;
using shipped_pack::Find;
using shipped_pack::Text;

constexpr const char* kToPetCorner =
    "expect scene HomeScreen01\ntap object Tile_Home\nexpect scene Level Selection Scene\n"
    "tap object Tile_Bedroom\nexpect scene Home_Floor1\nclick GameManager/Canvas/FloorButtons/Up\n"
    "expect scene Home_Floor2\ntap object Tile_PetCorner\nexpect scene Home_PetCorner\n"
    "expect object Cat\nexpect object Sheep\n";

// The pet corner played through the real device on the shipped pack: the shipped road, then the
// room left and opened again with the cat asleep and dressed and the sheep moved.
class PetCornerRoadTest : public shipped_pack::RoadTest {
 protected:
  PetCornerRoadTest() : RoadTest("tovik-petcorner") {}
  std::optional<runner::ScriptError> Play(const std::string& text) { return shipped_pack::Play(*world, text); }
  // An empty slot gives "(empty)" instead of a null dereference, so filled and empty slots can be
  // checked with the same comparison.
  static std::string Worn(Core::Entities::Character_2::WearableHandler& slot) {
    return slot.current ? slot.current->TemplateGuid() : std::string("(empty)");
  }
  static int Feedings(CatDataManager& progress) {
    // The rows are kept in a local so that begin and end belong to the same container.
    auto rows = progress.ActionsPerformedList();
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.action_name == "feed"; }));
  }
};

TEST_F(PetCornerRoadTest, TheShippedRoadPlaysToItsEnd) {
  auto error = Play(Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "home-petcorner.play"));
  ASSERT_FALSE(error) << error->message;
  auto* cat = Find<Cat_Character>(*world, "Cat");
  ASSERT_NE(cat, nullptr);
  EXPECT_FALSE(cat->inPalette);
  EXPECT_EQ(Worn(cat->catWearablesData.headWearHandler), "demo-hat");
  EXPECT_EQ(Worn(cat->catWearablesData.eyeWearHandler), "demo-glasses");
  EXPECT_EQ(Worn(cat->catWearablesData.scarfHandler), "demo-scarf");
  EXPECT_EQ(Worn(cat->catWearablesData.tailRibbonHandler), "demo-tail-ribbon");
  ASSERT_NE(CatDataManager::Instance(), nullptr);
  // Exactly one "feed" row may exist, so a record for the sheep's meal would raise the count to 2
  // and fail.
  EXPECT_EQ(Feedings(*CatDataManager::Instance()), 1) << "the cat's one meal; the sheep's records nothing";
}

TEST_F(PetCornerRoadTest, TheCatAndTheSheepComeBackWhereTheyWereInTheirPoseAndDress) {
  // The cat is dressed before it is put to bed, and the wait comes before leaving so that it can
  // fall asleep. The road ends on Home_Floor2, where the second script below picks up.
  auto error = Play(std::string(kToPetCorner) +
                    "drop object Hat on object Cat\nexpect object Hat on Cat\n"
                    "drop object PetCorner/TailRibbon on object Cat\nexpect log \"TailRibbon handled By Cat\"\n"
                    "drop object Sheep on world -1.5 -3.2\nexpect log \"Sheep handled By MainGround\"\n"
                    "drop object Cat on object Bed\nexpect object Cat on Bed\nwait 1s\n"
                    "back\nexpect scene Home_Floor2");
  ASSERT_FALSE(error) << error->message;
  const std::filesystem::path storage = world->Files().DataRoot() / "Storage";
  const nlohmann::json tabs = nlohmann::json::parse(Text(storage / "SystemTabs.json"));
  const nlohmann::json& catState = tabs["Home_PetCorner"]["characters"]["demo-cat"];
  // The whole object is compared, so an extra or missing key fails as well as a wrong value.
  EXPECT_EQ(catState["CharacterState"], nlohmann::json({{"name", "Sleep"}, {"bed", "demo-bed"}}));
  const nlohmann::json& sheepState = tabs["Home_PetCorner"]["characters"]["demo-sheep"];
  // The position is stored as text and has to be converted. The number read here is kept for the
  // check after the return.
  const float sheepX = std::stof(sheepState["pos_x"].get<std::string>());
  EXPECT_NEAR(sheepX, -1.5f, 0.6f) << "the sheep is kept where it was let go";
  const nlohmann::json palette = nlohmann::json::parse(Text(storage / "CharacterPalette.json"));
  EXPECT_EQ(palette["demo-cat"]["wearables"]["headWear"]["guid"], "demo-hat");
  EXPECT_EQ(palette["demo-cat"]["wearables"]["tailribbon"]["guid"], "demo-tail-ribbon");
  const nlohmann::json room = nlohmann::json::parse(Text(storage / "Home_PetCorner.json"));
  // A hat counted here would be recorded twice, once with the room and once with the cat.
  EXPECT_EQ(shipped_pack::CountGuid(room, "demo-hat"), 0) << "the worn hat travels with the cat";
  EXPECT_EQ(shipped_pack::CountGuid(room, "demo-cat"), 0) << "the palette keeps the cat, not the room";

  error = Play("tap object Tile_PetCorner\nexpect scene Home_PetCorner\nexpect object Cat on Bed\n"
               "expect object Hat on Cat\nwait 1s");
  ASSERT_FALSE(error) << error->message;
  auto* cat = Find<Cat_Character>(*world, "Cat");
  ASSERT_NE(cat, nullptr);
  ASSERT_NE(cat->CurrentState(), nullptr);
  EXPECT_EQ(cat->CurrentState()->Name(), "Sleep");
  Core::Entities::IEBed* bed = cat->currentBed();
  ASSERT_NE(bed, nullptr);
  // The cat must be the bed's child, because the sleep point is compared with its local position
  // below.
  EXPECT_EQ(cat->Parent(), bed);
  EXPECT_NEAR(cat->transform().LocalPosition().x, bed->petSleepPoint.x, 0.05f) << "it lies at the cat's own sleep point";
  EXPECT_NEAR(cat->transform().LocalPosition().y, bed->petSleepPoint.y, 0.05f);
  EXPECT_EQ(Worn(cat->catWearablesData.headWearHandler), "demo-hat");
  EXPECT_EQ(Worn(cat->catWearablesData.tailRibbonHandler), "demo-tail-ribbon");
  // This road never puts on glasses, so the eye slot must come back empty.
  EXPECT_EQ(Worn(cat->catWearablesData.eyeWearHandler), "(empty)");
  auto* sheep = Find<FourLeggedBehaviour>(*world, "Sheep");
  ASSERT_NE(sheep, nullptr);
  // Compared with the saved position, not the drop point, so the tolerance can be tight: 0.05 here
  // against 0.6 for where the sheep landed.
  EXPECT_NEAR(sheep->transform().Position().x, sheepX, 0.05f);
}

}  // namespace
