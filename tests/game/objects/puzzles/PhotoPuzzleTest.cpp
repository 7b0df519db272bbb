// The picture puzzle, the sticker wall, the merge toys and the ring cone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/bases/common/PhotoPuzzle.h"
#include "game/core/entities/ID.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/StorageManager.h"
#include "game/objects/common/IOPhoto.h"
#include "game/objects/puzzles/MergeFeature_Home.h"
#include "game/objects/puzzles/Stacking_Home.h"
#include "game/objects/puzzles/StickerWall_BP.h"
#include "game/objects/puzzles/PuzzleFixture.h"

namespace {

using namespace Core::Entities;
using ID = Core::ID;

// Builds one picture puzzle per test from a frame, its numbered slots and loose pieces. The frame
// has to exist before its slots, because each slot holds a pointer to it and a fitting piece is
// counted there.
class PhotoPuzzleTest : public puzzle_test::PuzzleTest {
 protected:
  // The piece count is set before the frame is bound to the hub, and the tests expect a count
  // below 1 to be corrected by the time this returns.
  PuzzlePhotoFrame_BP* Frame(int pieces, bool pays) {
    return Place<PuzzlePhotoFrame_BP>("Frame", {0, 1, 1}, {4, 3}, [&](PuzzlePhotoFrame_BP& f) {
      f.winCounter = pieces;
      f.giveCoin = pays;
    });
  }
  PuzzleSlot_BP* Slot(PuzzlePhotoFrame_BP* frame, int number, engine::Vec3 at) {
    return Place<PuzzleSlot_BP>(("Slot" + std::to_string(number)).c_str(), at, {1, 1}, [&](PuzzleSlot_BP& s) {
      s.slotID = number;
      s.puzzle = frame;
    });
  }
  // The box is a little smaller than a slot's, 0.9 against 1. Whether the piece fits is decided by
  // pieceID against slotID.
  PuzzlePiece_BP* Piece(int number, engine::Vec3 at) {
    return Place<PuzzlePiece_BP>(("Piece" + std::to_string(number)).c_str(), at, {0.9f, 0.9f},
                                 [&](PuzzlePiece_BP& p) { p.pieceID = number; });
  }
};

TEST_F(PhotoPuzzleTest, PiecesFitOnlyTheirOwnEmptySlotAndTheLastOnePaysOnce) {
  PuzzlePhotoFrame_BP* frame = Frame(2, true);
  // The array index is one less than the slot number: slots[0] takes piece 1, slots[1] takes piece
  // 2.
  PuzzleSlot_BP* slots[] = {Slot(frame, 1, {-1, 1, 0}), Slot(frame, 2, {1, 1, 0})};
  PuzzlePiece_BP* one = Piece(1, {-3, -2, -1});
  PuzzlePiece_BP* two = Piece(2, {3, -2, -1});
  // Shares number 1 with the first piece, so when slot 1 refuses it later the number cannot be the
  // reason, only that the slot is filled.
  PuzzlePiece_BP* spare = Piece(1, {5, -2, -1});
  EXPECT_EQ(slots[0]->id, ID::PUZZLE);
  EXPECT_EQ(one->id, ID::PUZZLEPIECE);
  EXPECT_TRUE(one->onReleaseFilter.IsMatch(ID::PUZZLE));
  // Read before any drop, so the payment is checked as a difference and not against an assumed
  // starting balance.
  const int coins = Coins();

  struct Drop {
    const char* what;
    PuzzleSlot_BP* slot;
    IObject* piece;
    bool taken;
    int placed;
  };
  // A probe is not made through Place, so it has to be bound to the hub by hand.
  IObject* stranger = AddProbe("Stranger", {0, 0, -1});
  stranger->SetISystem(hub);
  // The rows run in order on the same objects, and placed is the running total on the frame. Piece
  // 1 is refused by slot 2 in the first row and accepted by slot 1 in the third, so a refusal must
  // leave the piece usable and the count unchanged.
  const Drop drops[] = {
      {"a piece of another number", slots[1], one, false, 0},
      {"something that is no piece", slots[0], stranger, false, 0},
      {"its own piece", slots[0], one, true, 1},
      {"a second piece on a filled slot", slots[0], spare, false, 1},
      {"the last piece", slots[1], two, true, 2},
  };
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.what);
    EXPECT_EQ(d.slot->OnHandleInteractee(d.piece), d.taken);
    EXPECT_EQ(frame->pieceCounter, d.placed);
  }
  // The count changes inside the drop call, but a placed piece is only checked for its position
  // after this second, which gives it time to reach its slot.
  StepSeconds(1);
  for (int i = 0; i < 2; ++i) {
    PuzzlePiece_BP* placed = i == 0 ? one : two;
    EXPECT_EQ(placed->Parent(), slots[i]);
    EXPECT_TRUE(placed->IsStatic()) << "a placed piece stays";
    EXPECT_NEAR(placed->Position().x, slots[i]->transform().Position().x, 1e-3);
  }
  EXPECT_EQ(Coins(), coins + PuzzlePhotoFrame_BP::kCoins);
  EXPECT_FALSE(slots[1]->OnHandleInteractee(spare));
  EXPECT_EQ(Coins(), coins + PuzzlePhotoFrame_BP::kCoins) << "paid once";
}

TEST_F(PhotoPuzzleTest, CompletionPaysOnlyAPayingPuzzleAndABadPieceCountIsClamped) {
  struct Case {
    const char* what;
    int winCounter;
    bool giveCoin;
    int paid;
  };
  // In the last row a count of 0 is raised to 1, so a single fitting piece completes the puzzle
  // and pays like the first row.
  const Case cases[] = {
      {"a paying puzzle", 1, true, PuzzlePhotoFrame_BP::kCoins},
      {"a puzzle that pays nothing", 1, false, 0},
      {"no pieces asked: one", 0, true, PuzzlePhotoFrame_BP::kCoins},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PuzzlePhotoFrame_BP* frame = Frame(c.winCounter, c.giveCoin);
    EXPECT_GE(frame->winCounter, 1);
    // Taken anew for each case, since coins paid by an earlier case stay in the same store.
    const int coins = Coins();
    // Number 7 is above the piece count of 1 on purpose: piece and slot only have to agree with
    // each other. The coins are read right after the call with no step between, so payment must
    // happen within the drop itself.
    EXPECT_TRUE(Slot(frame, 7, {0, 1, 0})->OnHandleInteractee(Piece(7, {0, -2, -1})));
    EXPECT_EQ(Coins(), coins + c.paid);
  }
  EXPECT_TRUE(LogHas("winCounter 0 is below 1"));
}

// --- Sticker wall -------------------------------------------------------------------------------

class StickerWallTest : public puzzle_test::PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    // The room's photos are rebuilt from this template, as the camera's photos are.
    engine::SceneObject* builder = world().CreateObject("SceneBuilder");
    // The loader needs its bundle named before Init, and a step is run before the photo is asked
    // for by its guid.
    loader = builder->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/puzzles"};
    loader->Init();
    Step();
    photo = loader->LoadAssetByGUID<IOPhoto>("wall-photo");
    ASSERT_NE(photo, nullptr);
    wall = Place<StickerWall_BP>("StickerWall", {0, 1, 2}, {6, 4}, [](StickerWall_BP& w) { w.templateGuid = "wall"; });
  }
  // Makes a photo as the room would hold one: a picture file in storage and a copy of the template
  // under the hub. The file is written first because LoadPicture reads whatever photoUrl names.
  // Being under the hub lets the tests find the copies again through its children.
  IOPhoto* Print(const std::string& file, engine::Vec3 at) {
    // Twelve pixels fill the 4 by 3 picture encoded below.
    const std::vector<engine::Color32> red(12, engine::Color32{255, 0, 0, 255});
    std::vector<uint8_t> png = engine::EncodePng(4, 3, red, false);
    EXPECT_TRUE(StorageManager::Write(file, std::span<const uint8_t>(png.data(), png.size())));
    engine::SceneObject* copy = world().Instantiate(photo->Owner(), &hub->Owner(), at, engine::Quat::Identity());
    auto* printed = copy->GetComponent<IOPhoto>();
    printed->SetISystem(hub);
    printed->photoUrl = file;
    EXPECT_TRUE(printed->LoadPicture());
    return printed;
  }

  AssetLoader* loader = nullptr;
  IOPhoto* photo = nullptr;
  StickerWall_BP* wall = nullptr;
};

TEST_F(StickerWallTest, APhotoSticksWhereItIsLetGoAndNothingElseDoes) {
  EXPECT_EQ(wall->id, ID::WALL);
  IOPhoto* printed = Print("Wall1.png", {1.5f, 2, -1});
  // Starts the photo moving to a far point. Sticking must cancel that move, otherwise 30 steps
  // later the photo would have left x 1.5.
  printed->MoveTo({-4, -3, -1}, nullptr, false);
  ASSERT_TRUE(wall->OnHandleInteractee(printed));
  Step(30);
  EXPECT_EQ(printed->Parent(), wall);
  EXPECT_NEAR(printed->Position().x, 1.5f, 1e-4) << "it stops where it was let go";
  EXPECT_NEAR(printed->Position().y, 2, 1e-4);

  auto* prop = Place<IOSimple>("Prop", {0, 1, -1}, {0.5f, 0.5f});
  EXPECT_FALSE(wall->OnHandleInteractee(prop));
  EXPECT_EQ(prop->Parent(), nullptr);
}

TEST_F(StickerWallTest, TheWallSavesItsPhotosOnceAndBringsBackThoseItCan) {
  Print("Wall1.png", {-1, 1, -1});
  Print("Wall2.png", {1, 2, -1});
  for (IOPhoto* p : hub->Owner().GetComponentsInChildren<IOPhoto>()) ASSERT_TRUE(wall->OnHandleInteractee(p));
  nlohmann::json records = RoomRecords();
  // Two loose photos beside the wall would make three records, so a single one shows they were
  // written only as the wall's children.
  ASSERT_EQ(records.size(), 1u) << "the photos are in the wall's record, not beside it";
  nlohmann::json saved = records[0];
  ASSERT_EQ(saved["children"].size(), 2u);
  EXPECT_EQ(saved["children"][1]["spritePath"], "Wall2.png");

  // The next visit: one picture is gone, one record names no template; the rest comes back.
  saved["children"].push_back({{"guid", "no-such-photo"}, {"pos_x", "0"}, {"pos_y", "0"}, {"pos_z", "0"}});
  // This guid does load an object, but not a photo, so it takes another path than the unknown guid
  // above. The wall now has four saved children, of which only Wall2.png can return.
  saved["children"].push_back({{"guid", "wall-prop"}, {"pos_x", "0"}, {"pos_y", "1"}, {"pos_z", "-1"}});
  ASSERT_TRUE(StorageManager::Delete("Wall1.png"));
  // The old photos must be gone before the wall is read back, so that those found afterwards can
  // only come from the record.
  for (IOPhoto* p : hub->Owner().GetComponentsInChildren<IOPhoto>()) world().DestroyNow(&p->Owner());
  wall->FromJSON(saved);
  Step(2);
  std::vector<IOPhoto*> back = hub->Owner().GetComponentsInChildren<IOPhoto>();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->photoUrl, "Wall2.png");
  EXPECT_EQ(back[0]->Parent(), wall);
  EXPECT_NEAR(back[0]->Position().x, 1, 1e-3);
  EXPECT_NEAR(back[0]->Position().y, 2, 1e-3);
  EXPECT_TRUE(LogHas("photo without its picture is skipped"));
  EXPECT_TRUE(LogHas("a saved child is skipped"));
  EXPECT_TRUE(LogHas("object that is no photo is skipped"));
  // The object made for the wall-prop record must not stay behind in the room once it is found to
  // be no photo.
  EXPECT_EQ(hub->Owner().FindChild("WallProp"), nullptr);
  // Skipped children drop out of the next save: four were read, one is written.
  EXPECT_EQ(RoomRecords()[0]["children"].size(), 1u) << "saved again, once";
}

// --- Merge toys -----------------------------------------------------------------------------------

class MergeTest : public puzzle_test::PuzzleTest {
 protected:
  // Both toys of a pair get the same template here. Toys respawn unless told otherwise, so a test
  // that expects them to vanish has to pass false.
  MergeFeature_Home* Toy(const char* name, int number, engine::Vec3 at, IObject* makes, bool respawns = true) {
    return Place<MergeFeature_Home>(name, at, {1, 1}, [&](MergeFeature_Home& t) {
      t.objid = number;
      t.InstaObj = makes;
      t.respawnable = respawns;
    });
  }
};

// The new object is made 2 units above the dropped toy's top and let go there.
TEST_F(MergeTest, EqualNumbersMergeIntoANewObjectAboveAndOthersStayWhereDropped) {
  auto* product = Template<IOSimple>("Product", {0.8f, 0.8f});
  struct Case {
    const char* what;
    int lower, upper;
    IObject* makes;
    bool merges;
  };
  const Case cases[] = {
      {"the same number", 2, 2, product, true},
      {"another number", 2, 3, product, false},
      {"no template to make", 4, 4, nullptr, false},
  };
  // Each pair stands 5 units from the last, at -3, 2 and 7, because pairs that do not merge stay
  // in the world while the next case runs.
  float x = -8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x += 5;
    // Held as Ref because a merge destroys both toys; the Ref then tests false, where a plain
    // pointer could not tell.
    engine::Ref<MergeFeature_Home> lower = Toy("Lower", c.lower, {x, -2.5f, -1}, c.makes, false);
    engine::Ref<MergeFeature_Home> upper = Toy("Upper", c.upper, {x + 0.3f, -1.8f, -1.1f}, c.makes, false);
    EXPECT_EQ(lower->id, ID::COOKING_POT);
    EXPECT_TRUE(upper->onReleaseFilter.IsMatch(ID::COOKING_POT));
    // Kept before the drop, since the upper toy is used up by the merge and the new object's
    // height is measured from it.
    const float top = upper->Top();
    // The answer is true even when nothing merges, so only looking for the product tells the cases
    // apart.
    EXPECT_TRUE(lower->OnHandleInteractee(upper.Get())) << "a merge toy is always swallowed";
    engine::SceneObject* made = hub->Owner().FindChild("Product");
    if (!c.merges) {
      EXPECT_EQ(made, nullptr);
      Step();
      EXPECT_NEAR(upper->Position().x, x + 0.3f, 1e-4) << "it stays where it was dropped";
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->transform().Position().y, top + MergeFeature_Home::SpawnHeight, 1e-3);
    // The product stands over the lower toy, not the dropped one, which lies 0.3 to the right.
    EXPECT_NEAR(made->transform().Position().x, x, 1e-3);
    auto* object = made->GetComponent<IOSimple>();
    EXPECT_EQ(object->GetISystem(), hub) << "it is in play";
    EXPECT_FALSE(object->IsStatic());
    Step(2);
    EXPECT_FALSE(lower) << "both toys go";
    EXPECT_FALSE(upper);
    // Removed at once, so the later cases, which expect no product under the hub, do not find this
    // one.
    world().DestroyNow(made);
  }
  EXPECT_TRUE(LogHas("no template to make; the toys do not merge"));
  IObject* stranger = AddProbe("Stranger", {0, 0, -1});
  stranger->SetISystem(hub);
  EXPECT_FALSE(Toy("Lone", 1, {6, -2.5f, -1}, product)->OnHandleInteractee(stranger));
}

TEST_F(MergeTest, RespawningToysComeBackAndMergeAgain) {
  auto* product = Template<IOSimple>("Product", {0.8f, 0.8f});
  MergeFeature_Home* lower = Toy("Lower", 5, {0, -2.5f, -1}, product);
  MergeFeature_Home* upper = Toy("Upper", 5, {0.2f, -1.5f, -1.1f}, product);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(lower->OnHandleInteractee(upper));
    // 330 steps, which must outlast the toys' absence. The second round drops the same two objects
    // again, so respawning has to bring back these and not copies.
    StepSeconds(5.5);
    ASSERT_TRUE(lower && upper) << "respawnable toys come back";
    EXPECT_NEAR(lower->Position().x, 0, 1e-3);
  }
  int made = 0;
  // Counted by name, because the toys under the hub are IObjects too. The first product is left in
  // place, so two merges add up to 2.
  for (IObject* o : hub->Owner().GetComponentsInChildren<IObject>()) made += o->Owner().Name() == "Product";
  EXPECT_EQ(made, 2) << "one new object a merge";
}

TEST_F(MergeTest, ACarriedToyLetsTheObjectsOnItFindNoPartnersUntilItIsLetGo) {
  MergeFeature_Home* toy = Toy("Toy", 1, {0, -2.5f, -1}, nullptr);
  auto* rider = Place<IOSimple>("Rider", {0, -2, -1.1f}, {0.3f, 0.3f}, {}, &toy->Owner());
  // The press lands on the toy's centre and misses the rider, whose box spans y -2.15 to -1.85.
  ASSERT_EQ(toy->OnPointerDown({0, -2.5f}, 0), toy);
  EXPECT_FALSE(rider->MainCollider()->Enabled());
  EXPECT_TRUE(toy->MainCollider()->Enabled()) << "its own box stays";
  toy->OnPointerUp({0, -2.5f}, 0);
  // Letting go does not switch the rider's box on at once; it comes back within the next 0.2 s,
  // that is 12 steps.
  EXPECT_FALSE(rider->MainCollider()->Enabled());
  StepSeconds(0.2);
  EXPECT_TRUE(rider->MainCollider()->Enabled());
}

// --- Ring cone ------------------------------------------------------------------------------------

class RingConeTest : public puzzle_test::PuzzleTest {
 protected:
  // The cone always gets four places, however long the order is, so the usable ring numbers are 0
  // to 3.
  Stacking_Home* Cone(std::vector<std::string> order) {
    return Place<Stacking_Home>("Cone", {0, -2, 0}, {1.5f, 3}, [&](Stacking_Home& cone) {
      cone.stacking = std::move(order);
      for (int i = 0; i < 4; ++i) {
        engine::SceneObject* place = world().CreateObject("Place" + std::to_string(i), &cone.Owner());
        // Place 0 is the highest, at 0.6, and place 3 the lowest, at -1.2. A place's index is its
        // ring's number, so ring 3 goes to the bottom and the order "3", "2", "1", "0" builds
        // upwards.
        place->transform().SetLocalPosition({0, -1.2f + 0.6f * static_cast<float>(3 - i), -0.1f});
        cone.positions.emplace_back(place);
      }
    });
  }
  // The id is a float so that a test can pass one like 2.5. The object's name drops the fraction
  // and is only a label.
  Ring_Home* Ring(float number, float x) {
    return Place<Ring_Home>(("Ring" + std::to_string(static_cast<int>(number))).c_str(), {x, -3, -1}, {1, 0.4f},
                            [&](Ring_Home& r) { r.ringID = number; });
  }
};

TEST_F(RingConeTest, RingsGoOnOnlyInTheirOrderAndAFullConeTakesNoMore) {
  Stacking_Home* cone = Cone({"3", "2", "1", "0"});
  EXPECT_EQ(cone->id, ID::CONE);
  Ring_Home* rings[] = {Ring(0, -6), Ring(1, -4), Ring(2, 4), Ring(3, 6)};
  EXPECT_EQ(rings[0]->id, ID::RING);
  EXPECT_TRUE(rings[0]->onReleaseFilter.IsMatch(ID::CONE));
  struct Drop {
    const char* what;
    int ring;
    bool answer;
    int stacked;
  };
  // A true answer does not mean the ring was stacked; stackingNum shows that. Ring 2 is swallowed
  // without being counted on the empty cone and goes on when its turn comes in the fourth row. The
  // answer turns false only once all four rings are on.
  const Drop drops[] = {
      {"ring 2 on an empty cone is swallowed", 2, true, 0},
      {"ring 3 goes on", 3, true, 1},
      {"ring 0 out of turn", 0, true, 1},
      {"ring 2", 2, true, 2},
      {"ring 1", 1, true, 3},
      {"ring 0", 0, true, 4},
      {"a fifth drop is refused", 3, false, 4},
  };
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.what);
    EXPECT_EQ(cone->OnHandleInteractee(rings[d.ring]), d.answer);
    EXPECT_EQ(cone->stackingNum, d.stacked);
  }
  StepSeconds(1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rings[i]->Parent(), cone);
    EXPECT_NEAR(rings[i]->Position().y, cone->positions[i]->transform().Position().y, 1e-3);
  }
  auto* stranger = Place<IOSimple>("Stranger", {2, -3, -1}, {0.5f, 0.5f});
  // A new cone with a free place, so the refusal comes from the object being no ring and not from
  // a full cone.
  EXPECT_FALSE(Cone({"0"})->OnHandleInteractee(stranger));
}

TEST_F(RingConeTest, OrderEntriesAndRingIdsThatNameNoPlaceAreLoggedAndLeftOut) {
  // Only "3" and "0" are whole numbers from 0 to 3; the other four entries are left out and the
  // rest keep their order.
  Stacking_Home* cone = Cone({"3", "two", "7", "1.5", "-1", "0"});
  EXPECT_EQ(cone->Order(), (std::vector<int>{3, 0}));
  for (const char* bad : {"'two'", "'7'", "'1.5'", "'-1'"}) EXPECT_TRUE(LogHas(bad)) << bad;
  struct Case {
    float ringID;
    bool answer;
  };
  // An id that names no place is refused with false, unlike a valid ring out of turn, which is
  // answered with true. Ring 3 is first in the cleaned order, so it alone goes on and the count
  // ends at 1.
  for (const Case& c : {Case{2.5f, false}, Case{9, false}, Case{-1, false}, Case{3, true}}) {
    SCOPED_TRACE(c.ringID);
    EXPECT_EQ(cone->OnHandleInteractee(Ring(c.ringID, 5)), c.answer);
  }
  EXPECT_EQ(cone->stackingNum, 1);
  EXPECT_TRUE(LogHas("names no place on the cone; refused"));
}

}  // namespace
