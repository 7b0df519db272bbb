/*
 * Runs play and create mode on a small room and checks what each loads, shows, hides and saves.
 * The hub's gameplay handler holds the character palette and the placed characters; its creator
 * handler holds the decoration palette, the two surfaces, the trash area and the mode switch. Load
 * starts the handler for the configured mode, a toggle passes control to the other one, and Unload
 * writes the room back to its files. Tests put files in place before Load, step enough frames for
 * delayed effects, and then read the scene or the files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/HubWorld.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/characters/Mannequin.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/StorageManager.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IOSimple.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/IETrash.h"
#include "game/palette/IESkinnedFloor.h"
#include "game/palette/IESkinnedWall.h"
#include "game/palette/IOWallpaper.h"
#include "game/palette/ISystemTab.h"
#include "game/palette/PaletteObject.h"
#include "game/palette/SceneCreatorPalette.h"

namespace hub_test {
namespace {

using Core::Entities::IESkinnedFloor;
using Core::Entities::IESkinnedWall;
using Core::Entities::IOWallpaper;
using Core::Systems::CreatorSystemHandler;
using Core::Systems::Palette::CharacterPalette;
using Core::Systems::Palette::ISystemTab;
using Core::Systems::Palette::SceneCreatorPalette;
using Core::Systems::Palette::State;
using nlohmann::json;

// Both configurations name the scene "Room", which is why the tests use Room.json, Room.png and
// the "Room" entry of SystemTabs.json. They differ in the mode flag alone.
const json kPlay = {{"sceneId", "Room"}, {"playMode", true}, {"worldName", "Home"}};
const json kDecorate = {{"sceneId", "Room"}, {"createMode", true}, {"worldName", "Home"}};

// A room: a hub with a skinned wall and floor, a trash area and a mode switch with its animator,
// and an asset resolver that knows the palettes, the mannequin and the coverings.
class ModesTest : public HubTest {
 protected:
  // The order matters: the loader is initialised and stepped before anything asks it for an asset,
  // the hub exists before the surfaces are hung under it, and the creator's references are filled
  // in before a test calls Load.
  void SetUp() override {
    HubTest::SetUp();
    loader = world().CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = Bundles();
    loader->Init();
    Step();
    MakeHub();
    wall = AddSurface<IESkinnedWall>("Wall", {0, 4, 20});
    floor = AddSurface<IESkinnedFloor>("Floor", {0, -4, 20});
    trash = world().CreateObject("TrashArea", &hub->Owner());
    trash->SetActive(false);
    creatorSwitch = world().CreateObject("CreatorSwitch", &hub->Owner());
    switchAnimator = creatorSwitch->AddComponent<engine::Animator>();
    switchAnimator->SetController(loader->LoadAssetFromPath<engine::AnimatorController>("Controllers/ModesSwitch"));
    hub->creator.skinnedWall = wall;
    hub->creator.skinnedFloor = floor;
    hub->creator.trash = trash;
    hub->creator.creatorSwitch = creatorSwitch;
  }

  // SetUp asks for this after construction, so an override in a derived fixture takes effect and
  // can leave asset bundles out.
  virtual std::vector<std::string> Bundles() const { return {"bundles/hub", "bundles/modes"}; }

  // Adds a sprite renderer component but does not fill in the surface's own renderer field. Tests
  // that read the wall's renderer set that field themselves before Load.
  template <class T>
  T* AddSurface(const char* name, engine::Vec3 position) {
    engine::SceneObject* object = world().CreateObject(name, &hub->Owner());
    object->transform().SetPosition(position);
    object->AddComponent<engine::BoxCollider2D>()->SetSize({20, 4});
    object->AddComponent<engine::SpriteRenderer>();
    return object->AddComponent<T>();
  }

  void PutFile(const std::string& file, const std::string& text) { StorageManager::Write(file, text); }
  // A missing file reads as the text "null" and parses to JSON null instead of throwing.
  json ReadJson(const std::string& file) { return json::parse(StorageManager::ReadNow(file, "null")); }

  // Null when the palette asset is not in the bundles, and again after Unload.
  CharacterPalette* CharacterPaletteOf() { return hub->gameplay.palette(); }
  // Also null when the room was loaded in play mode, which makes no decoration palette.
  SceneCreatorPalette* DecorationPalette() { return hub->creator.palette(); }
  // Takes the sprite from the template itself, so comparisons check that a surface shows the very
  // same sprite object and not a look-alike. The modes bundle has to be loaded.
  engine::Sprite* WallpaperSprite() {
    return loader->LoadAssetByGUID<IOWallpaper>("modes-wallpaper")->GetComponent<engine::SpriteRenderer>()->GetSprite();
  }

  AssetLoader* loader = nullptr;
  IESkinnedWall* wall = nullptr;
  IESkinnedFloor* floor = nullptr;
  engine::SceneObject* trash = nullptr;
  engine::SceneObject* creatorSwitch = nullptr;
  engine::Animator* switchAnimator = nullptr;
};

// --- Loading and switching ---------------------------------------------------------------------------

TEST_F(ModesTest, DecorateModeLoadsBothPalettesAndKeepsTheCharacterPaletteInactiveUntilASwitch) {
  Load(kDecorate);
  ASSERT_TRUE(hub->IsCreateMode());
  CharacterPalette* characters = CharacterPaletteOf();
  SceneCreatorPalette* decoration = DecorationPalette();
  ASSERT_NE(characters, nullptr);
  ASSERT_NE(decoration, nullptr);
  EXPECT_FALSE(characters->Owner().ActiveSelf());
  EXPECT_EQ(characters->Owner().Parent(), &camera->Owner());
  EXPECT_TRUE(decoration->Owner().ActiveSelf());
  EXPECT_EQ(decoration->Owner().Parent(), &camera->Owner());
  EXPECT_EQ(decoration->IsShowing, State::Hidden);
  EXPECT_TRUE(trash->ActiveSelf());
  EXPECT_TRUE(hub->creator.IsActive());
  EXPECT_TRUE(switchAnimator->GetBool("isCreator"));
  EXPECT_NE(hub->gameplay.mannequin.Get(), nullptr);
  Step(30);
  EXPECT_FALSE(characters->Owner().ActiveSelf()) << "the character palette stays hidden in decorate mode";

  hub->ToggleSystemHandler();
  // 45 frames are 0.75 s, past the 0.5 s after which the decoration palette is switched off.
  Step(45);
  EXPECT_TRUE(hub->IsPlayMode());
  EXPECT_TRUE(characters->Owner().ActiveSelf());
  EXPECT_EQ(characters->IsShowing, State::Hidden);
  EXPECT_FALSE(decoration->Owner().ActiveSelf()) << "the decoration palette leaves 0.5 s after the switch";
  // After a switch, NA marks the palette of the mode that was left, and Hidden the closed palette
  // of the mode now running.
  EXPECT_EQ(decoration->IsShowing, State::NA);
  EXPECT_FALSE(trash->ActiveSelf());
  EXPECT_FALSE(switchAnimator->GetBool("isCreator"));
}

TEST_F(ModesTest, PlayModeMakesNoDecorationPaletteAndShowsTheCharacterPalette) {
  Load(kPlay);
  ASSERT_TRUE(hub->IsPlayMode());
  ASSERT_NE(CharacterPaletteOf(), nullptr);
  EXPECT_TRUE(CharacterPaletteOf()->Owner().ActiveSelf());
  EXPECT_EQ(CharacterPaletteOf()->IsShowing, State::Hidden);
  EXPECT_EQ(DecorationPalette(), nullptr);
  EXPECT_FALSE(hub->creator.IsActive());
  EXPECT_FALSE(hub->OnBackButton()) << "play mode has no back action of its own";
}

TEST_F(ModesTest, SwitchingToPlayAndBackShowsEachPaletteInItsMode) {
  Load(kDecorate);
  hub->ToggleSystemHandler();
  Step(45);
  hub->ToggleSystemHandler();
  Step(45);
  ASSERT_TRUE(hub->IsCreateMode());
  EXPECT_FALSE(CharacterPaletteOf()->Owner().ActiveSelf());
  EXPECT_EQ(CharacterPaletteOf()->IsShowing, State::NA);
  EXPECT_TRUE(DecorationPalette()->Owner().ActiveSelf());
  EXPECT_EQ(DecorationPalette()->IsShowing, State::Hidden);
  EXPECT_TRUE(trash->ActiveSelf());
  EXPECT_TRUE(switchAnimator->GetBool("isCreator"));
}

// The mode switch is a content button: it sends its message to the hub's object.
TEST_F(ModesTest, TheSwitchButtonsMessageTogglesTheModeBothWays) {
  Load(kDecorate);
  // The result tells whether the object had a receiver for that name: true here, false for the
  // made-up name at the end.
  EXPECT_TRUE(hub->Owner().SendMessage("ToggleSystemHandler", {}));
  Step(45);
  EXPECT_TRUE(hub->IsPlayMode());
  EXPECT_FALSE(trash->ActiveSelf());
  EXPECT_TRUE(hub->Owner().SendMessage("ToggleSystemHandler", {}));
  Step(45);
  EXPECT_TRUE(hub->IsCreateMode());
  EXPECT_TRUE(trash->ActiveSelf());
  EXPECT_FALSE(hub->Owner().SendMessage("NoSuchMessage", {}));
}

// --- Saving palette characters ---------------------------------------------------------------------

class PaletteCharactersTest : public ModesTest, public testing::WithParamInterface<bool> {};

// The parameter is true for create mode. Placed characters are kept apart from the room's own
// items: their position goes to SystemTabs.json and they get an entry in CharacterPalette.json,
// whichever mode is running.
TEST_P(PaletteCharactersTest, UnloadSavesThePlacedCharactersStateAndPositionInEitherMode) {
  PutFile("SystemTabs.json", R"({"Room": {"characters": {"modes-kid": {"pos": [1, 0, 0]}}}})");
  Load(GetParam() ? kDecorate : kPlay);
  ASSERT_EQ(hub->gameplay.paletteObjects.size(), 1u);
  auto* kid = hub->gameplay.paletteObjects[0].Get();
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->Owner().Parent(), &hub->Owner());
  EXPECT_EQ(hub->gameplay.Tab(), ISystemTab::GetSystemTab("Room"));
  // Moving the character away from its loaded place shows that Unload stores the live position:
  // {1, 0, 0} was read, "4" and "1" must be written.
  kid->transform().SetPosition({4, 1, 0});

  Unload();
  json tabs = ReadJson("SystemTabs.json");
  EXPECT_EQ(tabs["Room"]["characters"]["modes-kid"]["pos_x"], "4");
  EXPECT_EQ(tabs["Room"]["characters"]["modes-kid"]["pos_y"], "1");
  EXPECT_TRUE(ReadJson("CharacterPalette.json").contains("modes-kid"));
  EXPECT_TRUE(hub->gameplay.paletteObjects.empty());
  EXPECT_EQ(hub->gameplay.palette(), nullptr);
  EXPECT_EQ(hub->gameplay.Tab(), nullptr);
  // The character hangs under the hub as a room item does, but must not be listed among the items,
  // or it would be stored twice.
  EXPECT_EQ(ReadJson("Room.json")["items"].dump().find("modes-kid"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modes, PaletteCharactersTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Decorate" : "Play"; });

// --- Wall and floor coverings ----------------------------------------------------------------------

TEST_F(ModesTest, DecorateModeRestoresTheCoveringsAndSavesThemBack) {
  PutFile("Room.json", R"({"items": [], "SkinnedWall": {"wallpaper": "modes-wallpaper"},
                           "SkinnedFloor": {"floorpaper": "modes-floorpaper"}})");
  // The wall's renderer field is filled by hand; the floor's is left empty to show that the floor
  // finds its own during Load.
  wall->renderer = wall->GetComponent<engine::SpriteRenderer>();
  Load(kDecorate);
  EXPECT_EQ(wall->currentWallpaperGuid, "modes-wallpaper");
  EXPECT_EQ(floor->currentFloorpaperGuid, "modes-floorpaper");
  EXPECT_EQ(wall->renderer->GetSprite(), WallpaperSprite());
  ASSERT_NE(floor->renderer.Get(), nullptr) << "the floor takes its own renderer";
  EXPECT_NE(floor->renderer->GetSprite(), nullptr);
  // The covering is applied through a temporary copy, which must be gone one frame later.
  Step();
  EXPECT_EQ(wall->Owner().GetComponentInChildren<IOWallpaper>(true), nullptr) << "the covering copy is removed";

  Unload();
  json saved = ReadJson("Room.json");
  EXPECT_EQ(saved["SkinnedWall"], json::parse(R"({"wallpaper": "modes-wallpaper"})"));
  EXPECT_EQ(saved["SkinnedFloor"], json::parse(R"({"floorpaper": "modes-floorpaper"})"));
}

// The scene file lists its keys in the order of its format, not alphabetically.
TEST_F(ModesTest, TheSceneFileKeepsTheOrderOfItsKeys) {
  Load(kDecorate);
  auto* prop = world().Instantiate(*loader->LoadAssetByGUID<Core::Entities::IObject>("hub-prop"), &hub->Owner());
  prop->GetComponent<Core::Entities::IObject>()->SetISystem(hub);
  Unload();
  // Needs ordered_json, which keeps keys as they stand in the file. Plain nlohmann::json sorts
  // them, and the check would then see alphabetical order whatever was written.
  auto keys = [](const nlohmann::ordered_json& object) {
    std::vector<std::string> out;
    for (const auto& [key, value] : object.items()) out.push_back(key);
    return out;
  };
  const auto saved = nlohmann::ordered_json::parse(StorageManager::ReadNow("Room.json", "null"));
  EXPECT_EQ(keys(saved), (std::vector<std::string>{"items", "cameraPosition", "SkinnedWall", "SkinnedFloor"}));
  ASSERT_EQ(saved["items"].size(), 1u);
  EXPECT_EQ(keys(saved["items"][0]), (std::vector<std::string>{"name", "guid", "path", "pos_x", "pos_y", "pos_z", "rot"}));
}

TEST_F(ModesTest, PlayModeSavesTheCoveringsButDoesNotRestoreThem) {
  wall->renderer = wall->GetComponent<engine::SpriteRenderer>();
  PutFile("Room.json", R"({"items": [], "SkinnedWall": {"wallpaper": "modes-wallpaper"}})");
  Load(kPlay);
  EXPECT_EQ(wall->currentWallpaperGuid, "");
  EXPECT_EQ(wall->renderer->GetSprite(), nullptr);

  // A wallpaper put on in play mode is still saved.
  auto* paper = world().Instantiate(*loader->LoadAssetByGUID<IOWallpaper>("modes-wallpaper"), &hub->Owner());
  paper->SetISystem(hub);
  // OnHandleInteractee is called directly, without a drag; it must both change the sprite and note
  // the guid that Unload saves.
  EXPECT_TRUE(wall->OnHandleInteractee(paper));
  EXPECT_EQ(wall->renderer->GetSprite(), WallpaperSprite());
  Unload();
  json saved = ReadJson("Room.json");
  EXPECT_EQ(saved["SkinnedWall"], json::parse(R"({"wallpaper": "modes-wallpaper"})"));
  EXPECT_TRUE(saved.contains("SkinnedFloor"));
  EXPECT_TRUE(saved["SkinnedFloor"].is_null()) << "a floor without a covering saves null";
}

TEST_F(ModesTest, BadCoveringRecordsAreSkipped) {
  // In order: a guid no asset has, with a null floor; a number and an array where a string and an
  // object belong; a floor covering offered to the wall, with an empty floor guid.
  const char* records[] = {
      R"({"items": [], "SkinnedWall": {"wallpaper": "no-such-paper"}, "SkinnedFloor": null})",
      R"({"items": [], "SkinnedWall": {"wallpaper": 7}, "SkinnedFloor": [1, 2]})",
      R"({"items": [], "SkinnedWall": {"wallpaper": "modes-floorpaper"}, "SkinnedFloor": {"floorpaper": ""}})",
  };
  for (const char* text : records) {
    SCOPED_TRACE(text);
    PutFile("Room.json", text);
    // The same wall serves every round, so an old guid has to go before the next Load, or it could
    // be mistaken for a restored one.
    wall->currentWallpaperGuid.clear();
    Load(kDecorate);
    EXPECT_EQ(wall->currentWallpaperGuid, "");
    EXPECT_EQ(floor->currentFloorpaperGuid, "");
    Unload();
  }
  EXPECT_TRUE(LogHas("no-such-paper"));
}

// --- Camera -------------------------------------------------------------------------------------------

TEST_F(ModesTest, CameraRisesWithTheOpenPaletteOfEachMode) {
  struct Case {
    const json* configuration;
    float hiddenOffset, shownOffset;
  };
  // The offsets are added to the scroll camera's height. In play mode the target lies 0.75 above
  // it with the palette hidden and 2 below it with the palette open; create mode uses 1.25 and 3.
  for (const Case& c : {Case{&kPlay, 0.75f, -2.f}, Case{&kDecorate, 1.25f, -3.f}}) {
    SCOPED_TRACE(c.configuration->dump());
    Load(*c.configuration);
    auto* scroll = hub->ScrollingListner();
    Step(30);
    engine::Vec3 target = hub->cameraPosition;
    EXPECT_NEAR(target.x, scroll->camPosition.x, 1e-4);
    EXPECT_NEAR(target.y, scroll->camPosition.y + c.hiddenOffset, 1e-3);
    EXPECT_EQ(target.z, -50);
    EXPECT_NEAR(camera->transform().LocalPosition().y, target.y, 1e-4);

    if (hub->IsPlayMode()) CharacterPaletteOf()->TogglePalette(State::Visible);
    else DecorationPalette()->TogglePalette(State::Visible);
    Step(120);
    EXPECT_NEAR(hub->cameraPosition.y, scroll->camPosition.y + c.shownOffset, 1e-3);
    Unload();
  }
}

TEST_F(ModesTest, DecorationPaletteToggleDrivesItsButtonAnimator) {
  Load(kDecorate);
  SceneCreatorPalette* palette = DecorationPalette();
  auto* toggle = palette->toggleButton->Owner().GetComponent<engine::Animator>();
  ASSERT_NE(toggle, nullptr);
  palette->TogglePalette();
  EXPECT_EQ(palette->IsShowing, State::Visible);
  EXPECT_TRUE(toggle->GetBool("IsShowing"));
  palette->TogglePalette();
  EXPECT_EQ(palette->IsShowing, State::Hidden);
  EXPECT_FALSE(toggle->GetBool("IsShowing"));
  // From NA a toggle opens the palette, just as it does from Hidden; of the states tried here,
  // only Visible toggles to Hidden.
  palette->TogglePalette(State::NA);
  palette->TogglePalette();
  EXPECT_EQ(palette->IsShowing, State::Visible);
}

// Without the palette assets the camera keeps its vertical target in both modes.
class ModesWithoutPalettesTest : public ModesTest {
 protected:
  std::vector<std::string> Bundles() const override { return {"bundles/hub"}; }
};

TEST_F(ModesWithoutPalettesTest, CameraKeepsItsHeightWithoutAPalette) {
  for (const json* configuration : {&kPlay, &kDecorate}) {
    SCOPED_TRACE(configuration->dump());
    Load(*configuration);
    EXPECT_EQ(CharacterPaletteOf(), nullptr);
    EXPECT_EQ(DecorationPalette(), nullptr);
    auto* scroll = hub->ScrollingListner();
    // The numbers tell the sources apart: x = 3 comes from the scroll camera, y = 7 from the
    // position passed in, and z is fixed at -50.
    scroll->camPosition = {3, 2, 0};
    engine::Vec3 target = hub->ISystemHandler()->UpdateCamera({9, 7, 1});
    EXPECT_EQ(target.x, 3);
    EXPECT_EQ(target.y, 7);
    EXPECT_EQ(target.z, -50);
    Unload();
  }
}

// --- Thumbnail and exit --------------------------------------------------------------------------------

struct Screen {
  const char* name;
  int width, height;
};
void PrintTo(const Screen& c, std::ostream* os) { *os << c.name; }

class ThumbnailTest : public ModesTest, public testing::WithParamInterface<Screen> {
 protected:
  // Paints the screen: red outside its centre square, inside a gradient of green along x and blue
  // along y; remembers what the palettes looked like when the screen was last drawn.
  void PaintScreen() {
    // The handler runs only when a capture draws the screen: tests step for many frames and still
    // find draws at 1. The fields it fills thus show the state at the moment of capture.
    world().System<engine::RenderSystem>().DrawOverlays.Add(this, [this](engine::Texture& screen) {
      // For a 480 x 270 screen side is 270 and x0 is 105, so columns 105 to 374 hold the gradient;
      // a 270 x 480 screen has y0 = 105 instead.
      const int w = screen.Width(), h = screen.Height(), side = std::min(w, h);
      const int x0 = (w - side) / 2, y0 = (h - side) / 2;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          bool inside = x >= x0 && x < x0 + side && y >= y0 && y < y0 + side;
          engine::Color32 c{255, 0, 0, 255};
          if (inside)
            c = {0, static_cast<uint8_t>(255 * (x - x0) / (side - 1)), static_cast<uint8_t>(255 * (y - y0) / (side - 1)),
                 255};
          screen.SetPixel32(x, y, c);
        }
      ++draws;
      drawnAt = world().Time();
      decorationShownWhenDrawn = DecorationPalette() && DecorationPalette()->Owner().ActiveInHierarchy();
      charactersVisibleWhenDrawn = CharacterPaletteOf() && CharacterPaletteOf()->IsShowing == State::Visible;
    });
  }

  // An empty result means the file is not there yet, which the waiting loops rely on.
  std::vector<uint8_t> Thumbnail() {
    auto bytes = StorageManager::ReadBytesNow("Room.png");
    return bytes ? *bytes : std::vector<uint8_t>{};
  }

  int draws = 0;
  double drawnAt = 0;
  // Starting as true, this flag and the next one fail their checks if the screen is never drawn.
  bool decorationShownWhenDrawn = true;
  bool charactersVisibleWhenDrawn = true;
};

TEST_P(ThumbnailTest, BackCapturesTheScreensCentreSquareAfterThePalettesClosed) {
  world().Device().screenWidth = GetParam().width;
  world().Device().screenHeight = GetParam().height;
  Load(kDecorate);
  DecorationPalette()->TogglePalette(State::Visible);
  Step(10);
  PaintScreen();
  double backAt = world().Time();
  EXPECT_TRUE(hub->OnBackButton());
  // The trash area and the switch go off within the back call itself, before the screen is
  // captured, so they cannot appear in the thumbnail.
  EXPECT_FALSE(trash->ActiveSelf());
  EXPECT_FALSE(creatorSwitch->ActiveSelf());
  for (int i = 0; i < 120 && Thumbnail().empty(); ++i) Step();

  std::vector<uint8_t> png = Thumbnail();
  // A PNG holds its bit depth in byte 24 and its colour type in byte 25, counted from 0: they
  // follow the 8-byte signature, the 8 bytes of chunk length and name, and two 4-byte sizes. More
  // than 26 bytes makes both reads below valid.
  ASSERT_GT(png.size(), 26u) << "no thumbnail written";
  EXPECT_EQ(png[24], 8) << "8 bits per channel";
  EXPECT_EQ(png[25], 2) << "RGB without alpha";
  engine::DecodedImage image;
  std::string error;
  ASSERT_TRUE(engine::DecodeImage(png, image, error)) << error;
  EXPECT_EQ(image.width, CreatorSystemHandler::THUMBNAIL_WIDTH);
  EXPECT_EQ(image.height, CreatorSystemHandler::THUMBNAIL_HEIGHT);
  int reds = 0;
  // Red is painted only outside the square and is 0 inside it, so one red pixel would mean that
  // the cut was too wide or off centre.
  for (const engine::Color32& p : image.pixels) reds += p.r > 0;
  EXPECT_EQ(reds, 0) << "only the centre square is captured";
  auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; };
  EXPECT_LE(at(0, 0).g, 4);
  EXPECT_LE(at(0, 0).b, 4);
  // Pixel 250 of 500 lies half way across the square, and half of 255 is about 128; the margin of
  // 6 leaves room for scaling.
  EXPECT_NEAR(at(250, 250).g, 128, 6);
  EXPECT_NEAR(at(250, 250).b, 128, 6);
  EXPECT_GE(at(499, 499).g, 248);
  // High green with low blue in this corner shows that x and y were not exchanged and that neither
  // axis was flipped.
  EXPECT_GE(at(499, 0).g, 248);
  EXPECT_LE(at(499, 0).b, 4);

  EXPECT_EQ(draws, 1) << "the screen is read once";
  EXPECT_GE(drawnAt - backAt, 1.0 - 1e-6) << "the open palette is given 1 s to close";
  EXPECT_FALSE(decorationShownWhenDrawn);
  EXPECT_FALSE(charactersVisibleWhenDrawn);
  EXPECT_EQ(DecorationPalette()->IsShowing, State::Hidden);
}

INSTANTIATE_TEST_SUITE_P(Modes, ThumbnailTest,
                         testing::Values(Screen{"Landscape", 480, 270}, Screen{"Portrait", 270, 480},
                                         Screen{"Square", 300, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThumbnailTest, TheOpenCharacterPaletteClosesBeforeTheCapture) {
  Load(kDecorate);
  // The character palette is off in create mode. A round trip through play mode gives it an active
  // spell first, and it is then opened by hand.
  hub->ToggleSystemHandler();
  Step(45);
  hub->ToggleSystemHandler();
  Step(45);
  CharacterPaletteOf()->TogglePalette(State::Visible);
  PaintScreen();
  double backAt = world().Time();
  ASSERT_TRUE(hub->OnBackButton());
  for (int i = 0; i < 120 && Thumbnail().empty(); ++i) Step();
  ASSERT_FALSE(Thumbnail().empty());
  EXPECT_GE(drawnAt - backAt, 1.0 - 1e-6);
  EXPECT_FALSE(charactersVisibleWhenDrawn);
  EXPECT_EQ(CharacterPaletteOf()->IsShowing, State::Hidden);
}

TEST_F(ThumbnailTest, ASecondBackDuringTheThumbnailIsNotTakenByTheDecorateHandler) {
  Load(kDecorate);
  PaintScreen();
  ASSERT_TRUE(hub->OnBackButton());
  // The handler turns itself off within the first call, so the second back finds nobody and cannot
  // start another capture.
  EXPECT_FALSE(hub->creator.IsActive());
  EXPECT_FALSE(hub->OnBackButton());
  for (int i = 0; i < 120 && Thumbnail().empty(); ++i) Step();
  Step(10);
  EXPECT_EQ(draws, 1) << "one thumbnail only";
}

TEST_F(ThumbnailTest, NoPaletteOpenMeansNoWaitBeforeTheCapture) {
  Load(kDecorate);
  PaintScreen();
  double backAt = world().Time();
  ASSERT_TRUE(hub->OnBackButton());
  // Two frames, 1/30 s, are enough when both palettes are closed; the 1 s wait applies only when
  // one is open.
  Step(2);
  EXPECT_FALSE(Thumbnail().empty());
  EXPECT_LT(drawnAt - backAt, 0.1);
}

// --- Trash bin hover ---------------------------------------------------------------------------------

// A bin at (3, 0) and a toy at (-3, 0) that may be thrown in it; a finger drags the toy over the bin
// and away again.
struct BinHoverCase {
  const char* name;
  json configuration;
  bool highlights;
};
void PrintTo(const BinHoverCase& c, std::ostream* os) { *os << c.name; }

class TrashHover : public ModesTest, public testing::WithParamInterface<BinHoverCase> {};

TEST_P(TrashHover, TheBinLightsUpOnlyInDecorateMode) {
  Load(GetParam().configuration);
  engine::SceneObject* binObject = world().CreateObject("Bin", &hub->Owner());
  binObject->transform().SetPosition({3, 0, 0});
  binObject->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
  binObject->AddComponent<engine::SpriteRenderer>();
  auto* bin = binObject->AddComponent<Core::Entities::IETrash>();
  bin->onHoverColor = engine::Color{1, 0, 0, 1};
  bin->SetISystem(hub);
  engine::SceneObject* toyObject = world().CreateObject("Toy", &hub->Owner());
  toyObject->transform().SetPosition({-3, 0, 0});
  toyObject->AddComponent<engine::BoxCollider2D>();
  auto* toy = toyObject->AddComponent<Core::Entities::IOSimple>();
  toy->SetISystem(hub);
  toy->onReleaseFilter.AddInteractors({Core::ID::TRASH});
  Step();
  // The palettes raise the camera, so world points go through it.
  auto screen = [this](float x, float y) {
    engine::Vec3 p = camera->WorldToScreenPoint({x, y, 0});
    return engine::Vec2{p.x, p.y};
  };
  auto* look = binObject->GetComponent<engine::SpriteRenderer>();
  ASSERT_EQ(look->GetColor().a, 0) << "the highlight starts transparent";

  Press(0, screen(-3, 0));
  Step();
  ASSERT_TRUE(toy->IsSelected());
  // Six short moves from x = -2 to 3, with 5 frames each, let the toy follow the finger instead of
  // being left behind by one jump. The finger's y of -1.5 puts the toy near y = 0, where the bin
  // is.
  for (float x = -2; x <= 3; x += 1) {
    Move(0, screen(x, -1.5f));  // the toy floats about 1.5 above the finger once lifted
    Step(5);
  }
  // Gives the colour time to reach its end value, since the check asks for exactly 1 in both red
  // and alpha.
  Step(20);
  EXPECT_EQ(look->GetColor().r == 1 && look->GetColor().a == 1, GetParam().highlights);
  Move(0, screen(-3, -1.5f));
  Step(30);
  EXPECT_EQ(look->GetColor().a, 0) << "leaving the bin clears the highlight";
  // The finger lifts at x = -3, far from the bin, so the toy is let go without being thrown away.
  Release(0, screen(-3, -1.5f));
  Step();
}

INSTANTIATE_TEST_SUITE_P(Modes, TrashHover,
                         testing::Values(BinHoverCase{"Decorate", kDecorate, true}, BinHoverCase{"Play", kPlay, false}),
                         [](const testing::TestParamInfo<BinHoverCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hub_test
