/*
 * Checks that a DeviceProfile read from JSON falls back to its default field by field, and that
 * writing and reading it again changes nothing.
 */
#include "engine/platform/DeviceProfile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(DeviceProfileTest, MissingKeysKeepDefaultsAndWrongTypesAreLogged) {
  Log log;
  auto p = DeviceProfile::FromJson(
      nlohmann::json{{"language", "German"}, {"screenWidth", 800}, {"dpi", 160.5}, {"model", 12},
                     {"processorCount", "eight"}},
      log);
  EXPECT_EQ(p.language, "German");
  EXPECT_EQ(p.screenWidth, 800);
  EXPECT_EQ(p.dpi, 160.5f);
  // A number where text is expected leaves the default in place, and the log names the key.
  EXPECT_EQ(p.model, "Headless");
  EXPECT_EQ(p.processorCount, DeviceProfile{}.processorCount);
  EXPECT_EQ(p.screenHeight, 1080);
  EXPECT_TRUE(log.Contains("\"model\""));
  EXPECT_TRUE(log.Contains("\"processorCount\""));

  auto back = DeviceProfile::FromJson(p.ToJson(), log);
  EXPECT_EQ(back.ToJson(), p.ToJson());
  // A root that is not an object gives a default profile.
  EXPECT_EQ(DeviceProfile::FromJson(nlohmann::json::array(), log).language, "English");
}

}  // namespace
}  // namespace engine
