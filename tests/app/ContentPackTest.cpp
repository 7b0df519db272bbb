/*
 * Starts a world once with the shipped pack and once with no pack named. The bundles are loaded
 * before the first scene and the log is read after both, so a warning or error from either step
 * fails the test. With default options the loaders must return an empty list and a null scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/lib/ContentStart.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/render/Camera.h"

namespace {

// The shipped content pack starts as the runner starts it, without a single complaint in the log.
TEST(ContentPackTest, FirstSceneLoadsCleanlyWithAMainCamera) {
  engine::WorldOptions options;
  options.contentRoot = TOVIK_CONTENT;
  auto world = std::make_unique<engine::World>(options);

  // The comparison is exact: a further bundle, or none, fails it.
  EXPECT_EQ(runner::LoadContentBundles(*world), std::vector<std::string>{"bundles/boot"});
  engine::Scene* scene = runner::LoadFirstScene(*world);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->Name(), "Boot");
  EXPECT_EQ(world->Scenes().size(), 1u);
  for (const auto& line : world->GetLog().Lines()) {
    EXPECT_FALSE(line.starts_with("Warning: ")) << line;
    EXPECT_FALSE(line.starts_with("Error: ")) << line;
  }
  engine::Camera* camera = engine::Camera::Main(*world);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->Owner().Name(), "Main Camera");
  world->StepFrames(10);
}

TEST(ContentPackTest, AnEmptyOrMissingPackLoadsNothing) {
  engine::WorldOptions options;
  auto world = std::make_unique<engine::World>(options);
  EXPECT_TRUE(runner::LoadContentBundles(*world).empty());
  EXPECT_EQ(runner::LoadFirstScene(*world), nullptr);
}

}  // namespace
