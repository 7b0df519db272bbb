/*
 * Checks the palette from which decorations are tapped or dragged into a room. The fixture loads
 * the asset bundles, gives the hub a skinned wall, a skinned floor and a catalogue, and docks the
 * palette under the camera. The palette takes the pointer, its database holds the current
 * category, and the row lays out wrappers with the loaded items. The tests press, drag and tap at
 * the positions of these items, then look at the copies in the hub or at the wall's wallpaper
 * GUID.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/core/storage/AssetLoader.h"
#include "game/palette/CreatorContent.h"
#include "game/palette/IESkinnedFloor.h"
#include "game/palette/IESkinnedWall.h"
#include "game/palette/IOWallpaper.h"
#include "game/palette/PaletteWrapper.h"
#include "game/palette/SceneCreatorDB.h"
#include "game/palette/SceneCreatorPalette.h"
#include "game/palette/SceneCreatorPaletteData.h"
#include "support/HubWorld.h"

namespace hub_test {
namespace {

using Core::Entities::IESkinnedFloor;
using Core::Entities::IESkinnedWall;
using Core::Entities::IObject;
using Core::Entities::IOWallpaper;
using Core::Systems::Palette::CreatorContent;
using Core::Systems::Palette::SceneCreatorDB;
using Core::Systems::Palette::SceneCreatorPalette;
using Core::Systems::Palette::SceneCreatorPaletteData;

// A room with a skinned wall and floor whose decoration catalogue offers a wallpaper, a floor
// covering and, as chairs, a small prop, an item no template has and a lamp 6 units tall; the
// decoration palette is docked under the camera with its row.
class DecorationPaletteTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    loader = world().CreateObject("Assets")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/hub", "bundles/modes", "bundles/decoration"};
    loader->Init();
    // The loader gets a frame before the catalogue is asked of it below.
    Step();
    MakeHub();
    wall = AddSurface<IESkinnedWall>("Wall", {0, 4, 20});
    wall->renderer = wall->GetComponent<engine::SpriteRenderer>();
    floor = AddSurface<IESkinnedFloor>("Floor", {0, -4, 20});
    hub->creator.skinnedWall = wall;
    hub->creator.skinnedFloor = floor;
    hub->creator.sceneCreatorPaletteData = loader->LoadAssetFromPath<SceneCreatorPaletteData>("Data/DecorationCatalogue");
    // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
    // without a catalogue.
    ASSERT_NE(hub->creator.sceneCreatorPaletteData.Get(), nullptr);
    engine::SceneObject* object = world().CreateObject("CreatorPalette", &camera->Owner());
    object->transform().SetLocalPosition({0, -4, 10});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({18, 3});
    row = world().CreateObject("Row", object)->AddComponent<CreatorContent>();
    // The palette is added last, when its box, its row and the hub's catalogue are in place. The
    // 60 steps after it give the row time to fill.
    palette = object->AddComponent<SceneCreatorPalette>();
    Step(60);
  }
  template <class T>
  T* AddSurface(const char* name, engine::Vec3 position) {
    engine::SceneObject* object = world().CreateObject(name, &hub->Owner());
    object->transform().SetPosition(position);
    object->AddComponent<engine::BoxCollider2D>()->SetSize({20, 4});
    object->AddComponent<engine::SpriteRenderer>();
    return object->AddComponent<T>();
  }
  // Null stands both for an index past the row and for a wrapper whose item could not be loaded;
  // the size of row->wrappers tells the two apart.
  IObject* Item(size_t i) { return i < row->wrappers.size() ? row->wrappers[i]->loadedObject.Get() : nullptr; }
  // Pointer calls work in x and y, so the depth is dropped.
  engine::Vec2 At(IObject* item) {
    engine::Vec3 p = item->Position();
    return {p.x, p.y};
  }

  AssetLoader* loader = nullptr;
  IESkinnedWall* wall = nullptr;
  IESkinnedFloor* floor = nullptr;
  CreatorContent* row = nullptr;
  SceneCreatorPalette* palette = nullptr;
};

TEST(SceneCreatorDBTest, OnlyTheTwelveNamesAsWrittenAreCategories) {
  // With two null arguments the category can still be set, but there is no catalogue to take
  // wrappers from.
  SceneCreatorDB db(nullptr, nullptr);
  EXPECT_FALSE(db.GetWrappers(0)) << "no category yet";
  EXPECT_FALSE(db.SetCategory("chairs"));
  EXPECT_FALSE(db.SetCategory("SOFAS"));
  EXPECT_TRUE(db.SetCategory("CHAIRS"));
  EXPECT_FALSE(db.SetCategory("CHAIRS")) << "the current one reloads nothing";
  // These 11 names and CHAIRS make up the twelve. Each differs from the one set before it, so each
  // call reports a change.
  for (const char* name : {"WALLPAPERS", "FLOORPAPERS", "TABLES", "BEDS", "CROCKERY", "EATABLES", "TOYS", "WALLDECOR",
                           "FLOORDECOR", "CLOTHS", "CUPBOARDS"})
    EXPECT_TRUE(db.SetCategory(name)) << name;
  EXPECT_FALSE(db.GetWrappers(0)) << "no catalogue";
}

TEST_F(DecorationPaletteTest, ShowsTheChairsLeavingOutWhatNoTemplateHasAndScalingTallItemsDown) {
  // The item without a template keeps its wrapper, so the row counts 3 while item 1 is null, and
  // the indices still follow the catalogue.
  ASSERT_EQ(row->wrappers.size(), 3u);
  EXPECT_EQ(palette->sceneCreatorDB->CurrentCategory(), std::optional<std::string>("CHAIRS"));
  ASSERT_NE(Item(0), nullptr);
  EXPECT_EQ(Item(1), nullptr);
  EXPECT_TRUE(LogHas("no-such-chair"));
  ASSERT_NE(Item(2), nullptr);
  EXPECT_FLOAT_EQ(row->wrappers[2]->scale, 0.5f) << "6 high is shown 3 high";
  EXPECT_FLOAT_EQ(row->wrappers[0]->scale, 1);
  EXPECT_LT(Item(0)->LocalPosition().x, Item(2)->LocalPosition().x) << "laid out left to right";
  // The empty wrapper adds no width, so it leaves no gap between the two items that are shown.
  EXPECT_FLOAT_EQ(row->width, row->wrappers[0]->Width() + row->wrappers[2]->Width());
}

TEST_F(DecorationPaletteTest, AnUpwardDragOfTwoUnitsSpawnsACopyAndTheRowKeepsItsItem) {
  IObject* chair = Item(0);
  ASSERT_NE(chair, nullptr);
  const engine::Vec2 press = At(chair);
  ASSERT_EQ(palette->OnPointerDown(press, 0), palette);
  EXPECT_EQ(palette->OnPointerDrag({press.x, press.y + 1.9f}, 0), palette) << "1.9 up still scrolls";
  // Exactly 2 units are enough. The returned object is the one that holds the pointer from now on,
  // which is why the answer changes from the palette to the copy.
  IObject* copy = palette->OnPointerDrag({press.x, press.y + 2}, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, chair);
  EXPECT_EQ(copy->GetISystem(), hub);
  EXPECT_TRUE(copy->IsSelected()) << "the copy took the pointer";
  EXPECT_EQ(Item(0), chair) << "the row keeps its own item";
  // The tall lamp's copy grows back to its full size.
  IObject* lamp = Item(2);
  // Pointer 0 has not been released and still holds the chair's copy, so the lamp is pressed with
  // pointer 1. The two drags must not disturb each other.
  ASSERT_EQ(palette->OnPointerDown(At(lamp), 1), palette);
  IObject* lampCopy = palette->OnPointerDrag({At(lamp).x, At(lamp).y + 2.5f}, 1);
  ASSERT_NE(lampCopy, nullptr);
  // The lamp is shown at half size in the row, and its copy needs time to grow from there. The 90
  // steps are enough for it to reach 1.
  Step(90);
  EXPECT_NEAR(lampCopy->LocalScale().x, 1, 1e-3);
}

TEST_F(DecorationPaletteTest, ATappedWallpaperReskinsTheWallAndStaysInThePalette) {
  palette->ToggleCategory("WALLPAPERS");
  // The row is filled anew for the new category and gets 30 steps before its one wrapper is
  // counted.
  Step(30);
  ASSERT_EQ(row->wrappers.size(), 1u);
  IObject* paper = Item(0);
  ASSERT_NE(paper, nullptr);
  EXPECT_TRUE(palette->OnTap(At(paper), 0));
  EXPECT_EQ(wall->currentWallpaperGuid, "modes-wallpaper");
  EXPECT_EQ(wall->renderer->GetSprite(), static_cast<IOWallpaper*>(paper)->GetSprite());
  // A destroyed item would be gone after this step, so finding the same pointer again shows that
  // the tap did not use it up.
  Step();
  EXPECT_EQ(Item(0), paper);
  EXPECT_FALSE(palette->OnTap({-8, -4}, 0)) << "a tap beside every item";
}

TEST_F(DecorationPaletteTest, AWallpaperLetGoAnywhereReskinsTheWallAndIsGone) {
  auto* templ = loader->LoadAssetByGUID<IOWallpaper>("modes-wallpaper");
  // The Ref turns false once its object is destroyed. A raw pointer would dangle by the time it is
  // checked after the step.
  engine::Ref<IOWallpaper> paper =
      world().Instantiate(templ->Owner(), &hub->Owner(), {-3, -4, 0}, engine::Quat::Identity())->GetComponent<IOWallpaper>();
  paper->SetISystem(hub);
  // The paper lies at y = -4 and the wall at y = 4, so the wall takes it without being anywhere
  // near the place of release.
  paper->OnReleased();
  EXPECT_EQ(wall->currentWallpaperGuid, "modes-wallpaper");
  Step();
  EXPECT_FALSE(paper);
  EXPECT_EQ(wall->ToJSON(nullptr), nlohmann::ordered_json::parse(R"({"wallpaper": "modes-wallpaper"})"));
}

TEST_F(DecorationPaletteTest, ANullRecordIsAnUncoveredRoomOtherBadRecordsAreLogged) {
  wall->FromJSON(nullptr);
  floor->FromJSON(nullptr);
  // This has to be checked before the loop, since log lines stay and the bad records add the same
  // words.
  EXPECT_FALSE(LogHas("holds no"));
  // The three records are bad in different ways: the key is missing, the value is a number, the
  // whole is an array. After each of them the wall must have an empty GUID.
  for (const char* text : {R"({"paper": "modes-wallpaper"})", R"({"wallpaper": 7})", "[1]"}) {
    wall->FromJSON(nlohmann::json::parse(text));
    EXPECT_EQ(wall->currentWallpaperGuid, "") << text;
  }
  EXPECT_TRUE(LogHas("holds no wallpaper GUID"));
}

}  // namespace
}  // namespace hub_test
