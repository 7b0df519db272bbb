/*
 * Follows characters through a play scene's palette: cut into batches, loaded for the shown batch
 * only, paged, dragged into the room and dropped back, with the saved files checked along the way.
 * The fixture ties a hub, its tab, the palette, the batch strip and the character database
 * together, since a drag or drop changes all of them. Characters come ready from the database's
 * cache, so a test that returns to an unloaded batch must first cache its characters again. Batch
 * loading and paging run over several frames, which is why steps follow most actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PaletteFixture.h"
#include "engine/core/ServiceSlot.h"
#include "engine/platform/DeviceProfile.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/Batch.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/ISystemTab.h"
#include "game/palette/PalettePlaceHolder.h"
#include "support/HubWorld.h"

namespace palette_test {
namespace {

using Core::Systems::Palette::Batch;
using Core::Systems::Palette::BatchPaletteContent;
using Core::Systems::Palette::CharacterDatabase;
using Core::Systems::Palette::CharacterPalette;
using Core::Systems::Palette::ISystemTab;
using Core::Systems::Palette::PaletteObject;
using Core::Systems::Palette::PalettePlaceHolder;
using Core::Systems::Palette::PaletteTab;
using Core::Systems::Palette::State;
using nlohmann::json;

// A play scene's palette bound to a hub, its database holding ready characters in its cache, so
// batches load them without an asset resolver.
class PaletteStripTest : public PaletteTest {
 protected:
  // Strip and palette are linked to each other first, then the database, hub and tab are attached,
  // and the palette is shown and published last, when it is complete.
  void SetUp() override {
    PaletteTest::SetUp();
    hub = hub_test::MakeHubObject(world());
    hub->sceneId = "Room";
    // The width has to be set before a tab is shown, as it decides how many characters go into a
    // batch.
    hub->cameraSize = {6, 10};  // three 2-unit slots a batch
    engine::SceneObject* object = world().CreateObject("CharacterPalette");
    object->AddComponent<engine::BoxCollider2D>()->SetSize({60, 3});
    palette = object->AddComponent<CharacterPalette>();
    strip = object->AddComponent<BatchPaletteContent>();
    palette->content = strip;
    strip->Init(palette);
    palette->database = std::make_unique<CharacterDatabase>(palette);
    palette->SetISystem(hub);
    palette->CurrentGameSystem = &hub->gameplay;
    hub->gameplay.SetCharacterPalette(ISystemTab::GetSystemTab(hub), palette);
    palette->TogglePalette(State::Visible);
    engine::ServiceSlot<CharacterPalette>::Set(palette);
  }
  // The slot is global and would otherwise still hold this test's palette after its world is gone.
  void TearDown() override {
    engine::ServiceSlot<CharacterPalette>::Clear();
    PaletteTest::TearDown();
  }

  // The character goes into both the cache and the buffer under its GUID, and its object is named
  // after the GUID too, so tests can compare names with GUIDs.
  PaletteObject* Cached(const std::string& guid) {
    PaletteObject* character = MakeCharacter(guid, guid);
    palette->database->PutCharacterInCache(guid, character);
    palette->database->PutInBuffer(character, false);
    return character;
  }
  // Shows a tab of the GUIDs, each a cached character, and lets the first batch load.
  void Show(const std::vector<std::string>& guids) {
    // Characters already cached, such as those placed by StandInScene, are not made twice. Empty
    // GUIDs get no character but stay in the tab's list.
    for (const auto& guid : guids)
      if (!guid.empty() && !palette->database->FetchCharacterFromCache(guid)) Cached(guid);
    PaletteTab tab;
    tab.AddAll(guids);
    palette->SetCurrentTab(tab);
    Step(40);
  }
  // Sorted by name, so a comparison tells which characters are loaded but nothing about their
  // slots.
  std::vector<std::string> Loaded() {
    std::vector<std::string> names;
    for (PaletteObject* c : palette->GetCharacterLoadedInPalette()) names.push_back(c->Owner().Name());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool Standing(PaletteObject* character) { return palette->IsObjectInCurrentScene(character); }
  ISystemTab* Tab() { return hub->gameplay.Tab().get(); }
  // Places a character in the scene as the tab's placement would.
  PaletteObject* StandInScene(const std::string& guid) {
    // The scene's list of palette objects and the tab's record are both filled, along with parent
    // and system, so the character counts as placed wherever the code looks.
    PaletteObject* character = Cached(guid);
    character->Owner().SetParent(&hub->Owner());
    character->SetISystem(hub);
    character->Owner().SetActive(true);
    hub->gameplay.paletteObjects.emplace_back(character);
    ISystemTab::AddObjectTo(character, Tab());
    return character;
  }

  Core::Systems::InteractiveSystem* hub = nullptr;
  CharacterPalette* palette = nullptr;
  BatchPaletteContent* strip = nullptr;
};

// A slot is 2 units wide: 9.6 gives 4.8, cut to 4. Width 20 would give 10 but is held to 7, or to
// 4 on a device with 2000 MB or less. Widths too small for one slot, 0 included, still give 1.
TEST_F(PaletteStripTest, BatchSizeFollowsTheCameraWidthAndTheDeviceMemory) {
  struct Case {
    float width;
    int memoryMB;
    int size;
  } cases[] = {{9.6f, 4096, 4}, {20, 4096, 7}, {1.5f, 4096, 1}, {20, 1900, 4}, {20, 2000, 4}, {0, 4096, 1}};
  for (const Case& c : cases) {
    hub->cameraSize.x = c.width;
    world().Device().systemMemoryMB = c.memoryMB;
    strip->SetBatchSize();
    EXPECT_EQ(strip->BatchSize, c.size) << "width " << c.width << ", " << c.memoryMB << " MB";
  }
  EXPECT_TRUE(LogHas("RAM : 2000"));
}

// Skipped entries are left out before cutting, so they leave no holes: ten entries lose s1, s2 and
// the empty one, and the remaining seven make batches of 3, 3 and 1.
TEST_F(PaletteStripTest, TabIsCutIntoBatchesWithoutTheSceneCharactersAndEmptyGuids) {
  StandInScene("s1");
  StandInScene("s2");
  const std::vector<std::string> guids = {"a", "s1", "b", "", "c", "d", "s2", "e", "f", "g"};
  auto chunks = strip->GetNextBatch(guids, 3);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0], (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(chunks[1], (std::vector<std::string>{"d", "e", "f"}));
  EXPECT_EQ(chunks[2], (std::vector<std::string>{"g"}));

  Show({"s1", "s2"});
  ASSERT_EQ(strip->batches.size(), 1u) << "a tab whose characters all stand in the scene keeps one empty batch";
  EXPECT_EQ(strip->batches[0]->Count(), 0);
  EXPECT_EQ(strip->batchIndex, 0);
}

// Seven characters at three a batch make three batches. A swipe with true moves on to the next
// batch and false goes back.
TEST_F(PaletteStripTest, OnlyTheShownBatchHoldsCharactersWhileScrolling) {
  Show({"a", "b", "c", "d", "e", "f", "g"});
  ASSERT_EQ(strip->batches.size(), 3u);
  EXPECT_EQ(strip->batchIndex, 0);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(strip->batches[0]->IsLoaded);
  EXPECT_EQ(strip->currentCount, 3);
  for (PaletteObject* c : palette->GetCharacterLoadedInPalette()) {
    EXPECT_TRUE(c->inPalette);
    EXPECT_NEAR(c->LocalScale().x, c->InPalleteScaleFactor, 1e-5);
  }

  strip->OnSwipe(true);
  Step(60);
  EXPECT_EQ(strip->batchIndex, 1);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"d", "e", "f"}));
  // The batch that left holds placeholders again; its characters saved their records and went.
  for (auto& slot : strip->batches[0]->paletteObjects) EXPECT_NE(dynamic_cast<PalettePlaceHolder*>(slot.Get()), nullptr);
  // Placeholders count as slots, so the batch that was left keeps its size of 3.
  EXPECT_EQ(strip->batches[0]->Count(), 3);
  // The saved state outlives the character object: the record for "a" is there although the cache
  // no longer has it.
  EXPECT_TRUE(palette->database->characterStatesData.contains("a"));
  EXPECT_EQ(palette->database->FetchCharacterFromCache("a"), nullptr);

  strip->OnSwipe(true);
  Step(60);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"g"}));
  strip->OnSwipe(true);  // past the last batch it stays
  EXPECT_EQ(strip->nextBatchIndex, 2);
  // Unloaded characters are gone; coming back makes them anew (here: as the resolver would).
  for (const char* guid : {"d", "e", "f"}) {
    EXPECT_EQ(palette->database->FetchCharacterFromCache(guid), nullptr);
    // There is no resolver in the test to build these characters, so they must be cached before
    // the swipe back asks for them.
    Cached(guid);
  }
  strip->OnSwipe(false);
  Step(60);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"d", "e", "f"}));
}

// At rest the strip and its characters are left as they stand; knocked out of place, both go back.
TEST_F(PaletteStripTest, AStripAndACharacterPushedOutOfPlaceGoBackToTheirPlaces) {
  // The extra frames let everything come to rest, because the next check compares positions
  // exactly, not within a tolerance.
  Show({"a", "b", "c"});
  Step(100);
  PaletteObject* character = palette->GetCharacterLoadedInPalette().at(1);
  const engine::Vec3 slot = character->LocalPosition(), rest = strip->transform().LocalPosition();
  Step(5);
  EXPECT_EQ(character->LocalPosition(), slot);
  EXPECT_EQ(strip->transform().LocalPosition(), rest);
  // Both are moved in the same frame, so the character has to return to its slot while the strip
  // under it is returning as well.
  character->SetLocalPosition(slot + engine::Vec3{0.5f, 1, 0});
  strip->transform().SetLocalPosition(rest + engine::Vec3{0.4f, 0, 0});
  Step(150);
  EXPECT_NEAR(character->LocalPosition().x, slot.x, 1e-4);
  EXPECT_NEAR(character->LocalPosition().y, slot.y, 1e-4);
  EXPECT_NEAR(strip->transform().LocalPosition().x, rest.x, 1e-4);
}

// Four characters make two batches, so 99 becomes 1 and -5 becomes 0.
TEST_F(PaletteStripTest, SetBatchClampsAnIndexOutOfRange) {
  Show({"a", "b", "c", "d"});
  RunToEnd(BatchPaletteContent::SetBatch(engine::Ref<BatchPaletteContent>(strip), 99));
  EXPECT_EQ(strip->batchIndex, 1);
  // Moving to batch 1 unloaded these three, and they are needed again for the way back.
  for (const char* guid : {"a", "b", "c"}) Cached(guid);
  RunToEnd(BatchPaletteContent::SetBatch(engine::Ref<BatchPaletteContent>(strip), -5));
  EXPECT_EQ(strip->batchIndex, 0);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"a", "b", "c"}));
}

// Thirteen characters make five batches of 3, 3, 3, 3 and 1. The counts are then written by hand,
// to test where a swipe lands without having to empty the batches for real.
TEST_F(PaletteStripTest, SwipeSkipsEmptiedBatchesAndAnEmptiedBatchHandsOver) {
  Show({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"});
  ASSERT_EQ(strip->batches.size(), 5u);
  struct Case {
    int from;
    std::vector<int> contain;
    bool left;
    int to;
  } swipes[] = {
      {0, {3, 3, 3, 3, 1}, false, 0},  // right on batch 0 stays
      {0, {3, 0, 0, 3, 1}, true, 3},   // left past empty batches
      {0, {3, 0, 0, 0, 0}, true, 4},   // or up to the last one
      {4, {0, 0, 0, 0, 1}, false, 0},
  };
  for (const Case& c : swipes) {
    strip->batchIndex = c.from;
    for (size_t i = 0; i < c.contain.size(); ++i) strip->batches[i]->characterContain = c.contain[i];
    strip->OnSwipe(c.left);
    EXPECT_EQ(strip->nextBatchIndex, c.to) << "from " << c.from;
  }
  // A batch emptied by taking its characters out hands over: forward, except from the
  // second-to-last one.
  struct Empty {
    // Batch 2 hands over to 3. Batch 3 is the second-to-last and goes back to 2, and batch 4 has
    // nothing after it and goes back to 3.
    int index, to;
  } emptied[] = {{2, 3}, {3, 2}, {4, 3}};
  for (const Empty& e : emptied) {
    SCOPED_TRACE(e.index);
    RunToEnd(BatchPaletteContent::SetBatch(engine::Ref<BatchPaletteContent>(strip), e.index));
    ASSERT_EQ(strip->batchIndex, e.index);
    // The other batches are marked as filled, so the hand-over goes to a direct neighbour and does
    // not skip any.
    for (auto& batch : strip->batches)
      if (batch.Get() != strip->CurrentBatch()) batch->characterContain = 3;
    // Kept as a copy, because each removal below changes what the palette reports as loaded.
    const std::vector<PaletteObject*> shown = palette->GetCharacterLoadedInPalette();
    ASSERT_FALSE(shown.empty());
    const int before = strip->nextBatchIndex;
    // Stops one short of the end, so the last character is still there for the check that follows.
    // For the final batch, which holds a single character, the loop does not run.
    for (size_t i = 0; i + 1 < shown.size(); ++i) strip->RemoveObjectFromPalette(shown[i]);
    EXPECT_EQ(strip->nextBatchIndex, before) << "no hand-over while a character is left";
    strip->RemoveObjectFromPalette(shown.back());
    EXPECT_EQ(strip->nextBatchIndex, e.to);
  }
}

// The distance must be more than 5: a release exactly 5 to the left stays, and 5.01 pages on. To
// the right, 5.01 would page back, but batch 0 has nothing before it.
TEST_F(PaletteStripTest, ReleaseFarToTheSidePagesAndANearOneOnlyScrolls) {
  Show({"a", "b", "c", "d", "e", "f"});
  struct Case {
    float dx;
    int next;
  } cases[] = {{-5, 0}, {-5.01f, 1}, {5.01f, 0}};
  for (const Case& c : cases) {
    // Both indices are reset, as the row before may have asked for another batch.
    strip->nextBatchIndex = strip->batchIndex = 0;
    ASSERT_EQ(strip->OnPointerDown({10, 20}, 0), palette);
    strip->OnPointerUp({10 + c.dx, 20}, 0);
    EXPECT_EQ(strip->nextBatchIndex, c.next) << "release " << c.dx;
    EXPECT_EQ(strip->dragPointerId, BatchPaletteContent::EMPTY);
  }
}

// One gesture has to change several records together: the room's tab gains the character, another
// scene's tab loses it, and the palette's current tab and loaded set drop it. The drop back undoes
// the room's part and lists the character in the palette once.
TEST_F(PaletteStripTest, DragUpTakesACharacterIntoTheSceneAndADropBringsItBack) {
  auto* other = hub_test::MakeHubObject(world(), {.name = "Other"});
  other->sceneId = "Elsewhere";
  auto elsewhere = ISystemTab::GetSystemTab(other);
  Show({"a", "b"});
  PaletteObject* a = palette->database->FetchCharacterFromCache("a");
  ASSERT_NE(a, nullptr);
  elsewhere->characters["a"] = nlohmann::json::object();  // recorded in another scene too: stale
  const engine::Vec2 at{a->Position().x, a->Position().y};

  ASSERT_EQ(palette->OnPointerDown(at, 0), palette);
  EXPECT_EQ(palette->OnPointerDrag({at.x, at.y + 0.49f}, 0), palette) << "0.49 up only scrolls";
  EXPECT_FALSE(Standing(a));
  // The pull starts at a rise of exactly 0.5. From here the character owns the pointer, so the
  // release further down is sent to it and not to the palette.
  Core::Entities::IObject* owner = palette->OnPointerDrag({at.x, at.y + 0.5f}, 0);
  EXPECT_EQ(owner, a) << "the character takes the pointer";
  EXPECT_TRUE(Standing(a));
  EXPECT_FALSE(a->inPalette);
  EXPECT_TRUE(Tab()->characters.contains("a"));
  EXPECT_FALSE(elsewhere->characters.contains("a")) << "one tab holds a character";
  EXPECT_EQ(std::count(palette->currentTab.characters.begin(), palette->currentTab.characters.end(), "a"), 0);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(strip->currentCount, 1);
  a->OnPointerUp({at.x, at.y + 0.5f}, 0);
  Step(5);

  palette->TogglePalette(State::Hidden);
  EXPECT_FALSE(palette->OnHandleInteractee(a)) << "a hidden palette takes nothing";
  palette->TogglePalette(State::Visible);
  ASSERT_TRUE(palette->OnHandleInteractee(a));
  EXPECT_FALSE(Standing(a));
  EXPECT_TRUE(a->inPalette);
  EXPECT_FALSE(Tab()->characters.contains("a"));
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(std::count(palette->currentTab.characters.begin(), palette->currentTab.characters.end(), "a"), 1);
  EXPECT_FALSE(palette->OnHandleInteractee(nullptr));
}

// The batch is 6 units wide, so local x = -10 and 10 lie clearly beyond its outer slots.
TEST_F(PaletteStripTest, DroppedCharacterTakesTheSlotItsXFallsIn) {
  Show({"a", "b", "c"});
  PaletteObject* b = palette->database->FetchCharacterFromCache("b");
  palette->OnPointerDown({b->Position().x, b->Position().y}, 0);
  palette->OnPointerDrag({b->Position().x, b->Position().y + 1}, 0);
  Batch* shown = strip->CurrentBatch();
  ASSERT_EQ(shown->Count(), 2);
  // Dropped left of every slot it comes first; right of every slot last.
  b->SetPosition(shown->transform().TransformPoint({-10, 0, 0}));
  palette->OnHandleInteractee(b);
  EXPECT_EQ(shown->paletteObjects.front().Get(), b);
  // Takes b out again without a pointer, so the second drop also starts with two characters in the
  // batch.
  palette->TransferObjectToCurrentScene(b);
  strip->RemoveObjectFromPalette(b);
  b->SetPosition(shown->transform().TransformPoint({10, 0, 0}));
  palette->OnHandleInteractee(b);
  EXPECT_EQ(shown->paletteObjects.back().Get(), b);
}

// The silhouette's GUID fills slot 0 with a placeholder at scale 0.8. It counts as a slot but not
// as a loaded character, and a search without a GUID passes over it and finds "a".
TEST_F(PaletteStripTest, SilhouetteBecomesTheEmptySlotThatStaysAPlaceholder) {
  Show({CharacterDatabase::SILHOUETTE_GUID, "a"});
  Batch* shown = strip->CurrentBatch();
  ASSERT_EQ(shown->Count(), 2);
  auto* slot = dynamic_cast<PalettePlaceHolder*>(shown->paletteObjects[0].Get());
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->guid, PalettePlaceHolder::EMPTY);
  EXPECT_NEAR(slot->LocalScale().x, 0.8f, 1e-5);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(strip->charFromCurntBatch(nullptr), palette->database->FetchCharacterFromCache("a"));
  const std::string guid = "a";
  EXPECT_EQ(strip->charFromCurntBatch(&guid), palette->database->FetchCharacterFromCache("a"));
}

// Where the files say the character is, after a save at each step of its road: exactly one tab
// while it stands in a room, none while it rests in the palette, and its record kept throughout.
TEST_F(PaletteStripTest, ACharacterIsInExactlyOnePlaceAfterEverySave) {
  // The character starts out recorded in another room, so the first pull has to move that record
  // and not just add one.
  auto* attic = hub_test::MakeHubObject(world(), {.name = "Attic"});
  attic->sceneId = "Attic";
  ISystemTab::GetSystemTab(attic)->characters["k"] = {{"pos_x", "1"}, {"pos_y", "0"}, {"pos_z", "0"}};
  Show({"k"});
  PaletteObject* kid = palette->database->FetchCharacterFromCache("k");
  ASSERT_NE(kid, nullptr);
  // Brings the records of all placed characters and of the kid itself up to date, then writes the
  // files. The kid is saved separately because it is not among the placed ones while it rests in
  // the palette.
  auto save = [&] {
    for (auto& placed : hub->gameplay.paletteObjects) {
      palette->database->SaveCharacterState(placed.Get());
      Tab()->SaveObjectData(placed.Get());
    }
    palette->database->SaveCharacterState(kid);
    palette->database->SaveAll();
  };
  // Reads the written file and not the tabs in memory, so it sees what a new start of the game
  // would load.
  auto tabsHolding = [&] {
    std::vector<std::string> ids;
    const json all = json::parse(Get("SystemTabs.json"));
    for (auto& [id, tab] : all.items())
      if (tab["characters"].contains("k")) ids.push_back(id);
    return ids;
  };
  // A rise of 1 is well over the pull threshold. The release goes to the character, which owns the
  // pointer by then.
  auto dragOut = [&] {
    const engine::Vec2 at{kid->Position().x, kid->Position().y};
    palette->OnPointerDown(at, 0);
    ASSERT_EQ(palette->OnPointerDrag({at.x, at.y + 1}, 0), kid);
    kid->OnPointerUp({at.x, at.y + 1}, 0);
    Step(5);
  };
  // Inside this test the type's name hides the fixture's Step() from here on, so dragOut, which
  // calls that method, has to be defined above it.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> tabs;
  } steps[] = {
      {"shown in this room's palette", [] {}, {"Attic"}},
      {"pulled into this room", dragOut, {"Room"}},
      {"dropped back on the palette", [&] { ASSERT_TRUE(palette->OnHandleInteractee(kid)); }, {}},
      {"pulled out again", dragOut, {"Room"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    save();
    EXPECT_EQ(tabsHolding(), step.tabs);
    EXPECT_TRUE(json::parse(Get("CharacterPalette.json")).contains("k"));
  }
  // Leaving the room saves it where it stands and parks it.
  RunToEnd(hub->gameplay.OnSceneUnload(nullptr));
  // Unloading the room saves the character in its tab with a position, without the save helper
  // being called.
  EXPECT_EQ(tabsHolding(), (std::vector<std::string>{"Room"}));
  EXPECT_TRUE(json::parse(Get("SystemTabs.json"))["Room"]["characters"]["k"].contains("pos_x"));
}

// A comes before B in the file, so A keeps "k" and B loses it, while "j", named only once, is
// untouched.
TEST_F(PaletteStripTest, ATabFileNamingACharacterInTwoRoomsKeepsItInTheFirst) {
  Put("SystemTabs.json", R"({"A": {"characters": {"k": {}, "j": {}}}, "B": {"characters": {"k": {}}}})");
  RunToEnd(ISystemTab::Init());
  EXPECT_TRUE(ISystemTab::GetSystemTab("A")->characters.contains("k"));
  EXPECT_TRUE(ISystemTab::GetSystemTab("A")->characters.contains("j"));
  EXPECT_FALSE(ISystemTab::GetSystemTab("B")->characters.contains("k"));
  EXPECT_TRUE(LogHas("k stands in \"A\" already; dropped from \"B\""));

  // The reading at once does the same; without a file the map stays empty.
  ISystemTab::GetSystemTab("C");
  // Forgets the tabs in memory, so the next lookup has to read the file again, this time without
  // the Init routine.
  ISystemTab::Reset();
  EXPECT_FALSE(ISystemTab::GetSystemTab("B")->characters.contains("k"));
  EXPECT_TRUE(ISystemTab::GetSystemTab("A")->characters.contains("j"));
  // With the file gone, the lookup after the reset gives an empty tab for "A", which shows that
  // nothing is carried over in memory.
  std::filesystem::remove(Root() / "SystemTabs.json");
  ISystemTab::Reset();
  EXPECT_TRUE(ISystemTab::GetSystemTab("A")->characters.empty());
}

}  // namespace
}  // namespace palette_test
