#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ShippedPack.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "engine/render/Sprite.h"

namespace {

// The bundles of the shipped pack by the names the game loads them under ("bundles/boot",
// "assetbundles/demo"...), in name order.
std::vector<std::string> ShippedBundles() {
  std::vector<std::string> names;
  for (const char* folder : {"bundles", "assetbundles"})
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TOVIK_CONTENT) / folder))
      if (entry.path().extension() == ".json") names.push_back(std::string(folder) + "/" + entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every colour sprite a player can see is drawn: scenes name their sprites from the bundles, so each
// colour sprite of every bundle names a drawing that draws, or says it is a plain box on purpose.
TEST(SpriteDrawingsTest, EveryColourSpriteOfThePackIsDrawnOrPlainOnPurpose) {
  auto world = shipped_pack::Start();
  std::vector<std::string> undrawn;
  int sprites = 0, plain = 0;
  for (const std::string& name : ShippedBundles()) {
    engine::AssetBundle* bundle = world->GetContent().LoadBundle(name);
    ASSERT_NE(bundle, nullptr) << name;
    for (const std::string& path : bundle->AssetPaths()) {
      const nlohmann::json* record = bundle->Record(path);
      if (!record || record->value("kind", "") != "sprite" || !record->contains("color")) continue;
      auto* sprite = bundle->Load<engine::Sprite>(path);
      ASSERT_NE(sprite, nullptr) << name << ": " << path;
      ++sprites;
      plain += sprite->Plain();
      if (!sprite->Plain() && !record->contains("drawing")) undrawn.push_back(name + ": " + path);
    }
  }
  EXPECT_GT(sprites, 100);
  EXPECT_GT(plain, 0) << "the plain flag is read";
  EXPECT_FALSE(world->GetLog().Contains("showing its colour box")) << "every named drawing draws";
  std::string list;
  for (const std::string& line : undrawn) list += "\n  " + line;
  EXPECT_TRUE(undrawn.empty()) << undrawn.size() << " sprites have neither a drawing nor \"plain\": true:" << list;
}

}  // namespace
