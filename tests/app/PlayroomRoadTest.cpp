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
#include "game/objects/common/IOBallPit.h"
#include "game/objects/common/IODustbin.h"
#include "game/objects/common/IOFishTank.h"

namespace {

// The play room played through the real device on the shipped pack: the shipped road, then what
// the saved room holds after two visits, each held thing once.
class PlayroomRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = shipped_pack::Start();
    ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  }
  static std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  template <class T>
  T* Find(const char* name) {
    std::string error;
    engine::SceneObject* object = runner::FindOne(*world, name, error);
    EXPECT_NE(object, nullptr) << error;
    return object ? object->GetComponent<T>() : nullptr;
  }
  static const nlohmann::json* Item(const nlohmann::json& room, const std::string& name) {
    for (const auto& item : room["items"])
      if (item.value("name", "") == name) return &item;
    return nullptr;
  }
  static int Count(const nlohmann::json& node, const std::string& guid) {
    int n = 0;
    if (node.is_object()) {
      n += node.contains("guid") && node["guid"] == guid;
      for (const auto& [key, value] : node.items()) n += Count(value, guid);
    } else if (node.is_array()) {
      for (const auto& value : node) n += Count(value, guid);
    }
    return n;
  }

  std::unique_ptr<engine::World> world;
};

TEST_F(PlayroomRoadTest, TheShippedRoadPlaysAndEveryHeldThingIsSavedOnce) {
  auto error = shipped_pack::Play(*world, Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "playroom.play"));
  ASSERT_FALSE(error) << error->message;

  const nlohmann::json room =
      nlohmann::json::parse(Text(world->Files().DataRoot() / "Storage" / "Home_Playroom.json"));
  const nlohmann::json* tank = Item(room, "FishTank");
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ((*tank)["children"].size(), 2u);
  EXPECT_EQ(Count(room, "playroom-goldfish"), 1);
  EXPECT_EQ(Count(room, "playroom-bluefish"), 1);
  const nlohmann::json* bin = Item(room, "Dustbin");
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ((*bin)["child"]["guid"], "playroom-lid");
  EXPECT_EQ(Count(room, "playroom-lid"), 1);
  EXPECT_EQ(Count(room, "playroom-peel"), 0) << "the peel went into the dustbin";
  const nlohmann::json* pit = Item(room, "BallPit");
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ((*pit)["children"].size(), 1u);
  EXPECT_EQ(Count(room, "playroom-pitball"), 1);
  const nlohmann::json* crate = Item(room, "Crate");
  ASSERT_NE(crate, nullptr);
  const float crateX = std::stof((*crate)["pos_x"].get<std::string>());
  EXPECT_TRUE(crateX + 0.4f <= -4.6f || crateX - 0.4f >= -3.8f) << "the crate rests beside the strip, at " << crateX;

  // The last visit rebuilt it.
  auto* rebuiltTank = Find<Core::Entities::IOFishTank>("FishTank");
  ASSERT_NE(rebuiltTank, nullptr);
  EXPECT_EQ(rebuiltTank->child.size(), 2u);
  EXPECT_EQ(rebuiltTank->swimRoutines.size(), 2u);
  auto* rebuiltBin = Find<Core::Entities::IODustbin>("Dustbin");
  ASSERT_NE(rebuiltBin, nullptr);
  EXPECT_TRUE(rebuiltBin->isClosed);
  auto* rebuiltPit = Find<Core::Entities::IOBallPit>("BallPit");
  ASSERT_NE(rebuiltPit, nullptr);
  EXPECT_EQ(rebuiltPit->child.size(), 1u);
}

}  // namespace
