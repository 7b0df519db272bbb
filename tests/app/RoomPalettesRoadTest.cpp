#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/SceneLookup.h"
#include "engine/core/World.h"
#include "engine/render/ImageCodec.h"
#include "game/palette/IEPalette.h"

namespace {

using shipped_pack::Text;

namespace fs = std::filesystem;
using nlohmann::json;

// The roads of the object palette and the decoration palette on the shipped pack, each on a data
// folder of its own.
class RoomPalettesRoadTest : public shipped_pack::RoadTest {
 protected:
  RoomPalettesRoadTest() : RoadTest("tovik-room-palettes") {}
  static int Count(const json& room, const std::string& guid) {
    int n = 0;
    for (const auto& item : room["items"]) n += item.value("guid", "") == guid;
    return n;
  }
};

TEST_F(RoomPalettesRoadTest, TheTeddyPulledOutOfTheObjectPaletteIsSavedWithTheToyroomOnce) {
  PlayShipped("palette-objects.play");
  json room = json::parse(Text(data / "Storage" / "Home_Toyroom.json"), nullptr, false);
  ASSERT_TRUE(room.is_object());
  EXPECT_EQ(Count(room, "demo-teddy"), 1) << room.dump();
  EXPECT_EQ(Count(room, "demo-ball"), 0) << "what stayed in the strip is not the room's";
  EXPECT_EQ(runner::FindNamed(*world, "Teddy").size(), 1u) << "the strip kept alive does not bring it again";
  EXPECT_EQ(world->FindObjectsOfType<Core::Systems::Palette::IEPalette>(true).size(), 1u);
}

// The studio's wall and floor coverings are kept in the room's file and show in the picture taken on
// leaving: a wall point and a floor point of the thumbnail have the coverings' colours (the room's
// own wall and floor are of other colours).
TEST_F(RoomPalettesRoadTest, TheDecoratedStudioKeepsItsCoveringsInItsFileAndShowsThemInItsPicture) {
  PlayShipped("palette-decorate.play");
  json room = json::parse(Text(data / "Storage" / "custom_rooms" / "1.json"), nullptr, false);
  ASSERT_TRUE(room.is_object());
  EXPECT_EQ(room["SkinnedWall"], json::parse(R"({"wallpaper": "palette-wallpaper-rose"})"));
  EXPECT_EQ(room["SkinnedFloor"], json::parse(R"({"floorpaper": "palette-floor-moss"})"));
  EXPECT_EQ(Count(room, "palette-stool"), 1);
  EXPECT_EQ(Count(room, "palette-floor-moss"), 0) << "a covering let go is no object of the room";
  EXPECT_EQ(room.dump().find("demo-kid"), std::string::npos) << "the trash sent the kid back to the palette";

  const std::string png = Text(data / "Storage" / "custom_rooms" / "1.png");
  engine::DecodedImage picture;
  std::string problem;
  ASSERT_TRUE(engine::DecodeImage(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()), picture, problem))
      << problem;
  ASSERT_EQ(picture.width, 500);
  ASSERT_EQ(picture.height, 500);
  // The picture is the screen's centre square, 10 world units high around the camera at y 0: row 380
  // lies on the wall (y 2.6), row 75 on the floor (y -3.5).
  const struct {
    const char* what;
    int x, y;
    int r, g, b;
  } cases[] = {{"wallpaper", 350, 380, 0xF4, 0x8F, 0xB1}, {"floor covering", 350, 75, 0x66, 0xBB, 0x6A}};
  for (const auto& c : cases) {
    const engine::Color32 at = picture.pixels[static_cast<size_t>(c.y * picture.width + c.x)];
    EXPECT_NEAR(at.r, c.r, 8) << c.what;
    EXPECT_NEAR(at.g, c.g, 8) << c.what;
    EXPECT_NEAR(at.b, c.b, 8) << c.what;
  }
}

}  // namespace
