/*
 * Feeds small JSON configurations to FW_JSONHelper and checks the world and scene type it reads,
 * the fallback for input it does not recognise, and the key order its setters leave.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/scenes/FW_JSONHelper.h"

namespace {

using Json = nlohmann::ordered_json;

struct WorldNameCase {
  Json config;
  int expected;
};

// Clinic has the value 5, so both the name and the text "5" give 5, while a different case, a
// missing key or an unknown name gives -1.
TEST(FW_JSONHelperTest, GetWorldNameReadsNamesAndNumbersExactly) {
  const WorldNameCase cases[] = {
      {{{"worldName", "Clinic"}}, 5},
      {{{"worldName", "5"}}, 5},
      {{{"worldName", "clinic"}}, -1},
      {Json::object(), -1},
      {{{"worldName", "Nowhere"}}, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int>(FW_JSONHelper::GetWorldName(c.config)), c.expected) << c.config.dump();
}

struct SceneTypeCase {
  Json config;
  SceneType expected;
};

TEST(FW_JSONHelperTest, GetNextSceneTypeMatchesOnlyTheExactName) {
  const SceneTypeCase cases[] = {
      {{{"nextSceneType", "MINI_GAME"}}, SceneType::MINI_GAME},
      {{{"nextSceneType", "GAME_SCENE"}}, SceneType::GAME_SCENE},
      {{{"nextSceneType", "mini_game"}}, SceneType::NONE},
      {{{"nextSceneType", 3}}, SceneType::NONE},
      {Json::object(), SceneType::NONE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FW_JSONHelper::GetNextSceneType(c.config), c.expected) << c.config.dump();
}

TEST(FW_JSONHelperTest, SettersPutTheirKeyLast) {
  // ordered_json dumps keys in insertion order, so nextSceneType moving from first place to behind
  // sceneId shows that the setter does not just overwrite the old value in place.
  Json config = {{"nextSceneType", "NONE"}, {"sceneId", "A"}};
  FW_JSONHelper::SetNextSceneType(config, SceneType::GAME_SCENE);
  FW_JSONHelper::SetWorldName(config, IslandNames::Clinic);
  EXPECT_EQ(config.dump(), R"({"sceneId":"A","nextSceneType":"GAME_SCENE","worldName":"Clinic"})");
}

}  // namespace
