#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/SceneLookup.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/EyeWear.h"

namespace {

using Core::Entities::Character_2::CharacterBehaviour;

std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The attic's kid dressed through the real device on the shipped pack (a plaster from the attic
// on its left hand too, the animated glasses in place of the plain ones): what it wears is kept by
// the palette, what it took off lies in the room, and nothing is worn and lying at once.
TEST(CharacterDressTest, TheShippedRoadDressesTheKidAndKeepsWhatItWears) {
  std::unique_ptr<engine::World> world = shipped_pack::Start();
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  auto parsed = runner::ParsePlayScript(Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "character-dress.play"));
  ASSERT_FALSE(parsed.error);
  runner::EngineDevice device(*world);
  runner::ScriptRunner player(*world, device, world->Files().DataRoot(), [](std::string_view) {});
  auto error = player.Run(parsed.commands);
  ASSERT_FALSE(error) << error->message;

  std::string lookup;
  engine::SceneObject* object = runner::FindOne(*world, "Kid", lookup);
  ASSERT_NE(object, nullptr) << lookup;
  auto* kid = object->GetComponent<CharacterBehaviour>();
  ASSERT_NE(kid, nullptr);
  auto& slots = kid->wearablesData;
  const struct {
    const char* slot;
    Core::Entities::IOSimple* worn;
    const char* guid;  // none: empty
  } worn[] = {
      {"head", slots.headWearHandler.current.Get(), "demo-hat"},
      {"eyes", slots.eyeWearHandler.current.Get(), "demo-fun-glasses"},
      {"neck", slots.neckWearHandler.current.Get(), nullptr},
      {"feet", slots.footWearHandler.current.Get(), "demo-shoes"},
      {"body", slots.bodyWearHandler.current.Get(), "demo-shirt"},
      {"left hand plaster", slots.leftHandPlaster.current.Get(), "demo-plaster"},
  };
  for (const auto& w : worn) {
    SCOPED_TRACE(w.slot);
    if (!w.guid) {
      EXPECT_EQ(w.worn, nullptr);
      continue;
    }
    ASSERT_NE(w.worn, nullptr);
    EXPECT_EQ(w.worn->TemplateGuid(), w.guid);
    EXPECT_EQ(w.worn->Parent(), kid);
    EXPECT_FALSE(w.worn->Owner().IsTemplate()) << "a copy is worn, not the template";
  }
  EXPECT_FALSE(slots.footWearHandler.current->Owner().ActiveSelf()) << "shoes show through the kid's renderers";
  EXPECT_FALSE(slots.bodyWearHandler.current->Owner().ActiveSelf()) << "the shirt shows through the kid's renderers";
  ASSERT_EQ(slots.leftHandPlaster.plasterSprite.size(), 1u);
  EXPECT_TRUE(slots.leftHandPlaster.plasterSprite[0]->ActiveSelf()) << "the hand shows its plaster";

  // The animated glasses, worn again after a visit, play their worn state and draw every part at
  // the worn order, whatever the eye slot's own order.
  auto* glasses = dynamic_cast<Core::Entities::Character_2::Wearable::EyeWearAdvance*>(slots.eyeWearHandler.current.Get());
  ASSERT_NE(glasses, nullptr);
  ASSERT_EQ(glasses->spriteRenderers.size(), 3u);
  for (const engine::SpriteRenderer* part : glasses->spriteRenderers)
    EXPECT_EQ(part->SortingOrder(), Core::Entities::Character_2::Wearable::EyeWearAdvance::WornOrder);
  ASSERT_NE(glasses->animator.Get(), nullptr);
  EXPECT_TRUE(glasses->animator->GetCurrentStateInfo(0).IsName("anim1"));

  const std::filesystem::path storage = world->Files().DataRoot() / "Storage";
  const nlohmann::json wearables =
      nlohmann::json::parse(Text(storage / "CharacterPalette.json"))["demo-kid"]["wearables"];
  EXPECT_EQ(wearables["headWear"]["guid"], "demo-hat");
  EXPECT_EQ(wearables["eyeWear"]["guid"], "demo-fun-glasses");
  EXPECT_EQ(wearables["Scarf"]["guid"], "none") << "the scarf taken off is no longer worn";
  EXPECT_EQ(wearables["footWear"]["guid"], "demo-shoes");
  EXPECT_EQ(wearables["bodyWear"]["guid"], "demo-shirt");
  EXPECT_EQ(wearables["lHandPlaster"]["guid"], "demo-plaster");

  // The room keeps what lies in it: the scarf, the no-clothes the shirt replaced and the glasses
  // the animated ones replaced, once each.
  std::map<std::string, int> lying;
  const nlohmann::json room = nlohmann::json::parse(Text(storage / "Home_Floor2.json"));
  for (const auto& item : room["items"])
    ++lying[item.value("name", "")];
  EXPECT_EQ(lying["Scarf"], 1);
  EXPECT_EQ(lying["NoClothes"], 1);
  EXPECT_EQ(lying["Glasses"], 1);
  for (const char* name : {"Hat", "FunGlasses", "Shoes", "Shirt", "Plaster", "Kid"}) EXPECT_EQ(lying[name], 0) << name;
}

}  // namespace
