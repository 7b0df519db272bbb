/*
 * Plays the shipped science lab and checks what outlasts a visit: bought objects, coins, the saved
 * room, and the magnifying glass returning to its resting size. Scripts drive the world, after
 * which the tests read live components, preferences and the room's file in the data folder. A
 * restart brings a new world on the same folder, so whatever still holds afterwards was read back
 * from there. Pointers to objects must therefore be looked up again after it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "app/lib/SceneLookup.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/objects/common/IODrone.h"
#include "game/objects/common/IOMagnifyingGlass.h"
#include "game/objects/common/IOUnlockableKinds.h"
#include "game/progression/CatDataManager.h"

namespace {

using shipped_pack::Text;

std::string PlayText(const char* name) { return Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / name); }

// Starts at the home screen, so it can be played only on a world that has just started.
constexpr const char* kToLab = R"(expect scene HomeScreen01
tap object Tile_Home
expect scene Level Selection Scene
tap object Tile_Attic
expect scene Home_Floor2
tap object Tile_Playroom
expect scene Home_Playroom
tap object Tile_ScienceLab
expect scene Home_ScienceLab
)";

// The science lab played through the real device on the shipped pack, on a data folder of its own
// that a restart keeps.
class ScienceLabRoadTest : public shipped_pack::RoadTest {
 protected:
  ScienceLabRoadTest() : RoadTest("tovik-lab") {}
  // Asks for the manager on every call instead of keeping it, so the number stays right after a
  // restart.
  int Coins() { return CatDataManager::Instance()->Statistics().Coins; }
};

TEST_F(ScienceLabRoadTest, ABoughtObjectStaysUnlockedAfterARestartAndIsPaidForOnce) {
  Play(PlayText("sciencelab-unlock.play"));
  // The same 40 is expected after the restart and after another tap; a second payment would lower
  // it.
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(world->Prefs().GetInt("lab-robot_unlockable", 0), 1);
  // The gold rocket was not bought, so it must have no key at all, and it is still locked after
  // the restart.
  EXPECT_FALSE(world->Prefs().HasKey("lab-gold-rocket_unlockable"));

  Restart();
  Play(kToLab);
  EXPECT_EQ(Coins(), 40);
  auto* robot = shipped_pack::Find<IOUnlockableSimple>(*world, "LockedRobot");
  ASSERT_NE(robot, nullptr);
  EXPECT_TRUE(robot->IsUnlocked());
  EXPECT_EQ(robot->Owner().GetComponentInChildren<engine::SpriteRenderer>()->GetColor().r, 1);
  // A tap now is the robot's own: no dialog, no spend.
  Play("tap object LockedRobot\nwait 3s\n");
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(world->GetLog().Count("LockedRobot asks"), 0);
  auto* gold = shipped_pack::Find<IOUnlockableRocket>(*world, "GoldRocket");
  ASSERT_NE(gold, nullptr);
  EXPECT_FALSE(gold->IsUnlocked());
}

TEST_F(ScienceLabRoadTest, TheLabRoadPlaysAndTheRoomKeepsWhatItLeft) {
  Play(PlayText("sciencelab.play"));
  std::string error;
  // No object of that name may be left in the world, and the saved file below must not hold it
  // either.
  EXPECT_EQ(runner::FindOne(*world, "Rocket", error), nullptr) << "the bin took the rocket";
  auto* drone = shipped_pack::Find<Core::IODrone>(*world, "Drone");
  ASSERT_NE(drone, nullptr);
  EXPECT_FALSE(drone->isFlying);
  EXPECT_EQ(drone->state, 0);

  const nlohmann::json room = nlohmann::json::parse(Text(data / "Storage" / "Home_ScienceLab.json"));
  EXPECT_EQ(shipped_pack::CountGuid(room, "lab-rocket"), 0);
  EXPECT_EQ(shipped_pack::CountGuid(room, "lab-flask"), 1);
  EXPECT_EQ(shipped_pack::CountGuid(room, "lab-toy"), 1);
  const nlohmann::json* saved = shipped_pack::RoomItem(room, "Drone");
  ASSERT_NE(saved, nullptr);
  // The saved state has to agree with the live drone, which has stopped flying and is back at 0.
  EXPECT_EQ((*saved)["state"], 0);
  const nlohmann::json* flask = shipped_pack::RoomItem(room, "Flask");
  ASSERT_NE(flask, nullptr);
  // The flask counts as empty up to 0.01, which leaves room for a rest from pouring in small float
  // steps.
  EXPECT_LE((*flask)["fillValue"].get<float>(), 0.01f);
}

TEST_F(ScienceLabRoadTest, HeldTheMagnifyingGlassShowsTheLabInItsGrownLens) {
  Play(kToLab);
  auto* glass = shipped_pack::Find<_Brindlewood::Scripts::IOMagnifyingGlass>(*world, "Magnifier");
  ASSERT_NE(glass, nullptr);
  engine::Camera* lens = glass->_magCam.Get();
  ASSERT_NE(lens, nullptr) << "the template gives the glass its lens camera";
  engine::RenderTexture* picture = lens->TargetTexture();
  ASSERT_NE(picture, nullptr);
  EXPECT_NEAR(lens->OrthographicSize(), 0.5f, 1e-4f);

  // There is no release in this script, so the finger still holds the glass when it ends. The 0.6
  // s are 36 frames, in which the lens view grows from 0.5 to 1.7.
  Play("press 0 object Magnifier\nwait 0.6s\n");
  EXPECT_NEAR(lens->OrthographicSize(), 1.7f, 1e-4f);
  EXPECT_NEAR(glass->_animationTransform->transform().LocalScale().x, 1.5f, 1e-4f);
  // The lens camera drew its picture: cleared to its own colour, with the room over it.
  const engine::Color32 background = engine::Color32::From(lens->backgroundColor);
  int cleared = 0, room = 0;
  // Each pixel is counted once: the exact background colour as cleared, any other as room. One
  // pixel of another colour is enough to show that something was drawn.
  for (const engine::Color32& p : picture->Data()) (p == background ? cleared : room) += 1;
  EXPECT_GT(room, 0) << cleared << " pixels show only the lens camera's background";

  // The finger the script left on the glass lets go.
  world->System<engine::Input>().Release(0, {960, 300});
  // The release takes effect over the following frames, so the glass gets a second to shrink
  // before its resting sizes are compared.
  Play("wait 1s\n");
  EXPECT_NEAR(lens->OrthographicSize(), 0.5f, 1e-4f);
  EXPECT_NEAR(glass->_animationTransform->transform().LocalScale().x, 0.15f, 1e-4f);
}

}  // namespace
