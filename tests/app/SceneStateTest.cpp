/*
 * Checks the JSON picture of a running world: which scenes it lists, in what order their objects
 * come, and how poses, components and references are written. One test loads a prepared scene and
 * compares the dump with what that scene holds. The other changes an empty world between two dumps
 * to see when the persistent scene appears.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/lib/SceneState.h"
#include "engine/content/Content.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

class SceneStateTest : public testing_support::WorldTest {
 protected:
  // The dumped object with that path, or null.
  static json Find(const json& scene, const std::string& path) {
    for (const auto& o : scene["objects"])
      if (o["path"] == path) return o;
    return nullptr;
  }
};

TEST_F(SceneStateTest, ListsEveryObjectWithHierarchyPoseAndComponentFields) {
  world().GetContent().LoadBundle("bundles/test");
  ASSERT_NE(LoadScene("Boot"), nullptr);
  json state = runner::DumpSceneState(world());

  EXPECT_EQ(state["activeScene"], "Boot");
  EXPECT_EQ(state["frame"], world().FrameCount());
  json boot;
  // The scene is looked up by name, so the test does not depend on its place among the scenes in
  // the dump.
  for (const auto& s : state["scenes"])
    if (s["name"] == "Boot") boot = s;
  ASSERT_TRUE(boot.is_object());
  EXPECT_EQ(boot["buildIndex"], 0);

  std::vector<std::string> paths;
  for (const auto& o : boot["objects"]) paths.push_back(o["path"]);
  // Objects come depth first, each parent directly followed by its children, and hidden ones are
  // listed too.
  EXPECT_EQ(paths, (std::vector<std::string>{"Root", "Root/Child", "Root/Hidden", "Ball", "Ball/Inner"}));

  json root = Find(boot, "Root");
  EXPECT_TRUE(root["parent"].is_null());
  EXPECT_EQ(root["position"], json({1, 2, 3}));
  ASSERT_EQ(root["components"].size(), 1u);
  EXPECT_EQ(root["components"][0]["type"], "Recorder");
  EXPECT_EQ(root["components"][0]["enabled"], true);
  EXPECT_EQ(root["components"][0]["fields"]["label"], "root");
  // A reference to an object is written as its path alone; one to a component, like peer below,
  // also names the component's type.
  EXPECT_EQ(root["components"][0]["fields"]["target"], json({{"ref", "Root/Child"}}));

  json child = Find(boot, "Root/Child");
  EXPECT_EQ(child["parent"], "Root");
  EXPECT_EQ(child["position"], json({2, 2, 3}));
  EXPECT_EQ(child["components"][0]["fields"]["peer"], json({{"ref", "Root"}, {"component", "Recorder"}}));

  EXPECT_EQ(Find(boot, "Root/Hidden")["active"], false);
  // A template copy's inner reference points at the copy, not at the template.
  EXPECT_EQ(Find(boot, "Ball")["components"][0]["fields"]["target"], json({{"ref", "Ball/Inner"}}));
}

TEST_F(SceneStateTest, IncludesThePersistentSceneOnlyWhenItHoldsObjects) {
  // Takes a new dump on every call, so the second call sees the object added in between.
  auto names = [&] {
    std::vector<std::string> out;
    json state = runner::DumpSceneState(world());
    for (const auto& s : state["scenes"]) out.push_back(s["name"]);
    return out;
  };
  EXPECT_EQ(names(), std::vector<std::string>{"Untitled"});
  world().DontDestroyOnLoad(world().CreateObject("Keeper"));
  EXPECT_EQ(names(), (std::vector<std::string>{"Untitled", "DontDestroyOnLoad"}));
}

}  // namespace
