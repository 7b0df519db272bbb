#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/StorageManager.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/IETrash.h"
#include "game/palette/PaletteObject.h"
#include "support/HubWorld.h"

namespace hub_test {
namespace {

using Core::Entities::IETrash;
using Core::Entities::IOSimple;
using Core::Systems::Palette::BatchPaletteContent;
using Core::Systems::Palette::PaletteObject;
using nlohmann::json;

const json kPlay = {{"sceneId", "Room"}, {"playMode", true}, {"worldName", "Home"}};
const json kDecorate = {{"sceneId", "Room"}, {"createMode", true}, {"worldName", "Home"}};

// A room whose tab holds the kid "modes-kid", with a trash bin at (3, 0) and a toy that may be
// thrown in it; the character palette takes characters back through its strip.
class TrashBinTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    loader = world().CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/hub", "bundles/modes"};
    loader->Init();
    Step();
    MakeHub();
    StorageManager::Write("SystemTabs.json", R"({"Room": {"characters": {"modes-kid": {"pos": [-6, 0, 0]}}}})");
  }

  void Open(const json& configuration) {
    Load(configuration);
    auto* palette = hub->gameplay.palette();
    ASSERT_NE(palette, nullptr);
    auto* strip = palette->Owner().AddComponent<BatchPaletteContent>();
    strip->palette = palette;
    palette->content = strip;
    bin = AddEntity<IETrash>("Bin", {3, 0, 0});
    bin->GetComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    bin->renderer = bin->Owner().AddComponent<engine::SpriteRenderer>();
    bin->onHoverColor = engine::Color{1, 0, 0, 1};
    bin->SetISystem(hub);
    toy = AddEntity<IOSimple>("Toy", {-3, 0, 0});
    toy->SetISystem(hub);
    toy->onReleaseFilter.AddInteractors({Core::ID::TRASH});
    Step();
  }

  PaletteObject* Kid() {
    return hub->gameplay.paletteObjects.empty() ? nullptr : hub->gameplay.paletteObjects[0].Get();
  }
  bool InPalette(const std::string& guid) {
    const auto& shown = hub->gameplay.palette()->currentTab.characters;
    return std::find(shown.begin(), shown.end(), guid) != shown.end();
  }
  // Lets the object go over the bin.
  void ThrowIn(Core::Entities::IObject* object) {
    object->SetPosition({3, 0, object->Position().z});
    object->OnReleased();
    Step();
  }

  AssetLoader* loader = nullptr;
  IETrash* bin = nullptr;
  IOSimple* toy = nullptr;
};

TEST_F(TrashBinTest, InDecorateModeAThrownToyIsDestroyedAndInPlayModeTheBinRefusesIt) {
  // Play first: the log of the taken drop stays.
  for (const json* configuration : {&kPlay, &kDecorate}) {
    SCOPED_TRACE(configuration->dump());
    Open(*configuration);
    const bool decorate = hub->IsCreateMode();
    engine::Ref<IOSimple> thrown = toy;
    bin->renderer->SetColor(engine::Color{1, 0, 0, 1});
    EXPECT_EQ(bin->OnHandleInteractee(nullptr), false);
    ThrowIn(toy);
    EXPECT_EQ(static_cast<bool>(thrown), !decorate);
    EXPECT_EQ(bin->renderer->GetColor().a == 0, decorate) << "a taken drop clears the highlight";
    EXPECT_EQ(LogHas("Toy handled By Bin"), decorate);
    Unload();
    world().Destroy(&bin->Owner());
    if (thrown) world().Destroy(&thrown->Owner());
    Step();
  }
}

// A toy carrying the kid goes, the kid goes back into the character palette: it leaves the scene's
// characters and the room's tab, and the palette's shown tab holds it again (with no batch shown
// the character's object is unloaded; its record stays in the palette files).
TEST_F(TrashBinTest, ThePaletteCharacterInAThrownObjectGoesBackIntoTheCharacterPalette) {
  Open(kDecorate);
  engine::Ref<PaletteObject> kid = Kid();
  ASSERT_TRUE(kid);
  ASSERT_FALSE(InPalette("modes-kid")) << "it stands in the room";
  kid->SetParent(toy);
  engine::Ref<IOSimple> thrown = toy;
  ThrowIn(toy);
  Step();
  EXPECT_FALSE(thrown) << "the toy is destroyed";
  EXPECT_TRUE(hub->gameplay.paletteObjects.empty());
  EXPECT_TRUE(InPalette("modes-kid"));
  Unload();
  EXPECT_EQ(json::parse(StorageManager::ReadNow("SystemTabs.json", "{}"))["Room"]["characters"].dump().find("modes-kid"),
            std::string::npos)
      << "the room's tab no longer holds it";
}

TEST_F(TrashBinTest, ACharacterThrownInDirectlyGoesBackIntoTheCharacterPalette) {
  Open(kDecorate);
  engine::Ref<PaletteObject> kid = Kid();
  ASSERT_TRUE(kid);
  ASSERT_TRUE(bin->OnHandleInteractee(kid.Get()));
  Step();
  EXPECT_TRUE(hub->gameplay.paletteObjects.empty());
  EXPECT_TRUE(InPalette("modes-kid"));
}

}  // namespace
}  // namespace hub_test
