#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/Text.h"
#include "game/objects/town/IEShelf.h"
#include "game/objects/town/IEWeighMachine.h"

namespace {

using Core::Entities::IEShelf;
using Core::Entities::IEWeighMachine;
using shipped_pack::Text;

// The shop played through the real device on the shipped pack, on a data folder of its own that a
// restart keeps.
class ShopRoadTest : public shipped_pack::RoadTest {
 protected:
  ShopRoadTest() : RoadTest("tovik-shop") {}
  nlohmann::json SavedShop() {
    return nlohmann::json::parse(Text(world->Files().DataRoot() / "Storage" / "Cafe_Shop.json"));
  }
  std::string Reading() {
    auto* scale = shipped_pack::Find<IEWeighMachine>(*world, "ScaleTop");
    return scale && scale->weighingText ? scale->weighingText->text : std::string("(no scale)");
  }
};

TEST_F(ShopRoadTest, TheShelfTheScaleAndTheBasketKeepTheirGoodsThroughLeavingAndARestart) {
  ASSERT_NO_FATAL_FAILURE(Play(Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "cafe-shop.play")));
  EXPECT_EQ(Reading(), "2.00") << "the 1 x 1 cereal box, brought back on the scale";

  // Each good is saved once, where it was left.
  const nlohmann::json saved = SavedShop();
  for (const char* guid : {"shop-cereal", "shop-milk", "shop-bottle"})
    EXPECT_EQ(shipped_pack::CountGuid(saved, guid), 1) << guid;

  // Left again, and again after one more visit: the two saves write the same room.
  ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene Cafe Selection Scene\n"));
  const nlohmann::json again = SavedShop();
  ASSERT_NO_FATAL_FAILURE(Play("tap object Tile_Shop\nexpect scene Cafe_Shop\nback\nexpect scene Cafe Selection Scene\n"));
  EXPECT_EQ(SavedShop().dump(), again.dump());

  Restart();
  ASSERT_NO_FATAL_FAILURE(Play("expect scene HomeScreen01\nopen scene Cafe_Shop\nexpect scene Cafe_Shop\n"
                               "expect object Milk on Shelf\nexpect object Cereal on Scale\n"
                               "expect object Bottle on Basket\n"));
  EXPECT_EQ(Reading(), "2.00");

  // Lifted off, the scale reads what it started with.
  ASSERT_NO_FATAL_FAILURE(Play("drop object Cereal on world -4 -4\nwait 1s\n"));
  EXPECT_EQ(Reading(), "0.00");
}

}  // namespace
