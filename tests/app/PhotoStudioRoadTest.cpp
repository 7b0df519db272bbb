/*
 * Plays the photo studio's shipped road once, then checks the result from two sides. The storage
 * folder must hold the room's record and the photo's picture file, and the live scene must hold
 * the objects rebuilt on the second visit. The later checks read the photo, camera, paint board,
 * radio and clock as the script left them, so they depend on its exact steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/objects/common/Drawable.h"
#include "game/objects/common/IOBGMPlayer.h"
#include "game/objects/common/IOCamera.h"
#include "game/objects/common/IOPhoto.h"
#include "game/objects/common/LiveTime.h"

namespace {

using shipped_pack::Text;

// The photo studio played through the real device on the shipped pack: the shipped road, then
// what the saved studio holds and what the second visit rebuilt from it.
class PhotoStudioRoadTest : public shipped_pack::RoadTest {
 protected:
  PhotoStudioRoadTest() : RoadTest("tovik-studio") {}
  template <class T>
  T* Find(const char* name) { return shipped_pack::Find<T>(*world, name); }
};

TEST_F(PhotoStudioRoadTest, TheShippedRoadPlaysAndThePhotoComesBackWithItsPicture) {
  auto error =
      shipped_pack::Play(*world, Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "photo-studio.play"));
  ASSERT_FALSE(error) << error->message;

  const std::filesystem::path storage = world->Files().DataRoot() / "Storage";
  const nlohmann::json room = nlohmann::json::parse(Text(storage / "Home_PhotoStudio.json"));
  const nlohmann::json* saved = shipped_pack::RoomItem(room, "Photo");
  ASSERT_NE(saved, nullptr);
  // The record holds only the picture's file name, so the file itself is checked separately below.
  // The 9 in the name agrees with the camera's photoCount.
  EXPECT_EQ((*saved)["spritePath"], "Home_PhotoStudio9SavedScreen.png");
  EXPECT_EQ(shipped_pack::CountGuid(room, "studio-photo"), 1);
  EXPECT_EQ(shipped_pack::CountGuid(room, "studio-camera"), 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(storage / "Home_PhotoStudio9SavedScreen.png"));

  // The second visit rebuilt the photo with its picture, and the camera counts it.
  auto* photo = Find<Core::Entities::IOPhoto>("Photo");
  ASSERT_NE(photo, nullptr);
  EXPECT_TRUE(photo->HasPicture());
  EXPECT_EQ(photo->Renderer()->GetSprite()->GetTexture()->Width(), 240);
  auto* camera = Find<Core::IOCamera>("Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->photoCount, 9);

  // Painted red, then blue.
  auto* board = Find<Core::Entities::Drawable>("PaintBoard");
  ASSERT_NE(board, nullptr);
  int red = 0, blue = 0;
  // Only exact, fully opaque colours count, so blended edge pixels are left out. Both colours must
  // remain, which shows that the blue strokes did not cover all the red.
  for (const engine::Color32& p : board->drawable_texture->Data()) {
    red += p == engine::Color32{255, 0, 0, 255};
    blue += p == engine::Color32{0, 0, 255, 255};
  }
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 100);

  auto* radio = Find<Core::Entities::IOBGMPlayer>("Radio");
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->clipIndex, 2) << "off";

  auto* label = Find<engine::Text>("ClockLabel");
  ASSERT_NE(label, nullptr);
  const std::string hours = world->LocalClock().Format("%H %M");
  // The format gives two digits, a space and two digits: "09 05" splits into 9 and 5.
  const int hour = std::stoi(hours.substr(0, 2)), minute = std::stoi(hours.substr(3, 2));
  const bool twelve = _Brindlewood::Scripts::LiveTime::UsesTwelveHourClock(world->Device().language);
  const std::string now = _Brindlewood::Scripts::LiveTime::ShortTime(hour, minute, twelve);
  // The minute may turn between the label's last update and this reading, so the previous minute
  // is accepted too. At 14:30 that is 14:29; at 00:00 the hour becomes (0 + 23) % 24 = 23 and the
  // minute (0 + 59) % 60 = 59.
  const std::string before = _Brindlewood::Scripts::LiveTime::ShortTime(minute == 0 ? (hour + 23) % 24 : hour,
                                                                        (minute + 59) % 60, twelve);
  EXPECT_TRUE(label->text == now || label->text == before) << label->text << " at " << now;
}

}  // namespace
