// The sandpit's puzzles: the treasure map, cross and shovel, the coin object, and the castle
// board with its lever, pieces, slots, sand castle and sand shovel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/town/IOCross.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IODustbin.h"
#include "game/objects/puzzles/SandCastle.h"
#include "game/objects/puzzles/SandCastle_Game.h"
#include "game/objects/puzzles/TreasureHunt.h"
#include "game/objects/puzzles/PuzzleFixture.h"

namespace {

using namespace Core::Entities;
using ID = Core::ID;

// Builds one room with everything the dig needs already wired into the cross. The map and the
// shovel are not given the cross: the map finds it at its first touch, and the shovel gets it
// through the hover calls. SetUp can be called again in a test for a new room, after which all
// these pointers refer to the new objects.
class TreasureHuntTest : public puzzle_test::PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    // The box, the treasure and the end place come first because the cross takes pointers to them.
    // The box starts at y -3.5, below the end place at -2, so the dig has to lift it.
    box = Place<IOSimple>("TreasureBox", {2, -3.5f, 0.5f}, {1, 0.8f}, [](IOSimple& b) { b.isStatic = true; });
    treasure = Place<IOSimple>("Treasure", {2, -1, -0.5f}, {0.6f, 0.6f});
    end = world().CreateObject("BoxEnd", &hub->Owner());
    end->transform().SetLocalPosition({2, -2, 0.5f});
    cross = Place<IOCross>("Cross", {2, -3, -0.2f}, {1.2f, 0.6f}, [this](IOCross& c) {
      auto* drawing = c.Owner().AddComponent<engine::SpriteRenderer>();
      // Transparent as well as disabled: the map's reveal switches the drawing on and then raises
      // the alpha from 0.
      drawing->SetColor({1, 0, 0, 0});
      drawing->SetEnabled(false);
      // The dug ground is a renderer of its own on a child object, also at alpha 0, so it can
      // appear while the cross's drawing is switched off.
      auto* dug = world().CreateObject("Dug", &c.Owner())->AddComponent<engine::SpriteRenderer>();
      dug->SetColor({0.5f, 0.3f, 0.1f, 0});
      c.hiddenarea = dug;
      c.treasurebox = box;
      c.Treasure = treasure;
      c.endpos = end;
      c.isStatic = true;
    });
    map = Place<TreasureMap>("Map", {-4, -2.5f, -1}, {1, 0.8f});
    shovel = Place<Shovel>("Shovel", {-2, -2.5f, -1}, {0.5f, 1});
  }
  float CrossAlpha() { return cross->sprite->GetColor().a; }

  IOSimple* box = nullptr;
  IOSimple* treasure = nullptr;
  engine::SceneObject* end = nullptr;
  IOCross* cross = nullptr;
  TreasureMap* map = nullptr;
  Shovel* shovel = nullptr;
};

TEST_F(TreasureHuntTest, TheCrossStartsHiddenAndTheMapRevealsItBeforeTheShovelCanFindIt) {
  EXPECT_EQ(cross->id, ID::CROSS);
  EXPECT_FALSE(cross->coll->Enabled()) << "the shovel cannot find it yet";
  EXPECT_FALSE(treasure->Owner().ActiveSelf());
  EXPECT_TRUE(map->IsStatic());
  EXPECT_EQ(shovel->id, ID::SHOVEL);
  EXPECT_TRUE(shovel->onReleaseFilter.IsMatch(ID::CROSS));

  map->OnPointerDown({-4, -2.5f}, 0);
  EXPECT_FALSE(map->IsStatic()) << "from the first touch it can be dragged";
  EXPECT_EQ(map->cross.Get(), cross);
  EXPECT_TRUE(cross->sprite->Enabled());
  // 50 frames at 0.01 give 0.5; the tolerance allows for a frame or two of offset at the start.
  Step(50);
  EXPECT_NEAR(CrossAlpha(), 0.5f, 0.02f) << "0.01 a frame";
  EXPECT_FALSE(cross->coll->Enabled());
  map->OnPointerUp({-4, -2.5f}, 0);
  map->OnPointerDown({-4, -2.5f}, 0);  // a touch while it shows starts nothing more
  // From 0.5 another 55 frames would give 1.05, so the alpha has to stop at 1. Had the second
  // touch started the reveal over from 0, it would stand at only 0.55.
  Step(55);
  EXPECT_FLOAT_EQ(CrossAlpha(), 1);
  EXPECT_TRUE(cross->coll->Enabled());
}

// However long the shovel hovers over the cross, the dig runs once: the ground opens after 3 s,
// the box rises once to its end place and the treasure shows.
TEST_F(TreasureHuntTest, OneDigACrossWhateverTheHoverLength) {
  struct Case {
    const char* what;
    int hoverFrames;
  };
  const Case cases[] = {{"a touch", 1}, {"a second", 60}, {"the whole dig", 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();  // a fresh room for each
    map->OnPointerDown({-4, -2.5f}, 0);
    // The reveal takes about 100 frames, and the collider comes on only at its end, so hovering
    // earlier would test nothing.
    Step(110);
    ASSERT_TRUE(cross->coll->Enabled());
    ASSERT_TRUE(shovel->OnHoverEnter(cross));
    // Counts the starts of an upward move, not the frames of it: heights of -3.5, -3.4, -3.3, -3.3
    // make one rise, and a second one needs a pause in between.
    int rises = 0;
    engine::Vec3 last = box->Position();
    bool wasRising = false;
    // 720 frames leave the longest hover, 600 frames, another two seconds after its exit for a
    // repeated dig to show.
    for (int frame = 0; frame < 60 * 12; ++frame) {
      if (frame < c.hoverFrames) {
        EXPECT_TRUE(shovel->OnHover(cross));
      }
      if (frame == c.hoverFrames) shovel->OnHoverExit(cross);
      Step();
      // The small margin keeps rounding in the position from counting as movement.
      const bool rising = box->Position().y > last.y + 1e-5f;
      if (rising && !wasRising) ++rises;
      wasRising = rising;
      last = box->Position();
      // At frame 120 about two seconds have passed, so the cross must still be drawn even when the
      // hover ended after one frame.
      if (frame == 60 * 2) {
        EXPECT_TRUE(cross->sprite->Enabled()) << "the ground waits 3 s";
      }
    }
    EXPECT_EQ(rises, 1) << "the box rises once";
    EXPECT_FALSE(cross->sprite->Enabled());
    EXPECT_FLOAT_EQ(cross->hiddenarea->GetColor().a, 1);
    // Both objects hang under the hub, so their local heights can be compared directly.
    EXPECT_NEAR(box->transform().LocalPosition().y, end->transform().LocalPosition().y, 1e-3);
    EXPECT_TRUE(treasure->Owner().ActiveSelf());
  }
  EXPECT_FALSE(shovel->OnHover(map)) << "only a cross keeps the hover";

  map->OnPointerDown({-4, -2.5f}, 0);
  EXPECT_TRUE(cross->sprite->Enabled()) << "after the dig the map shows the cross again";
  // A single frame is enough because the alpha is still 1 from the first reveal; a fade from 0
  // would be at about 0.01 here.
  Step();
  EXPECT_FLOAT_EQ(CrossAlpha(), 1) << "at once: it is opaque already";
}

TEST_F(TreasureHuntTest, TheShovelGoesBackUnderItsFirstParent) {
  engine::SceneObject* rack = world().CreateObject("Rack", &hub->Owner());
  // The shovel is placed under the rack from the start, which makes the rack the parent it has to
  // return to.
  Shovel* hung = Place<Shovel>("HungShovel", {-6, -1, -1}, {0.5f, 1}, {}, rack);
  hung->OnPointerDown({-6, -1}, 1);
  EXPECT_EQ(hung->Owner().Parent(), rack) << "picked up, it stays under its rack";
  // Stands in for a drag that took the shovel off its rack; leaving the hover is then what puts it
  // back.
  hung->Owner().SetParent(&hub->Owner());
  hung->OnHoverExit(cross);
  EXPECT_EQ(hung->Owner().Parent(), rack);
}

// --- Coin object ----------------------------------------------------------------------------------

TEST_F(TreasureHuntTest, TheCoinObjectPaysOncePerThrowIntoTheDustbin) {
  auto* bin = Place<IODustbin>("Bin", {6, -2.5f, -1}, {1.4f, 1.6f});
  struct Case {
    const char* what;
    bool respawnable;
    int throws;
    int paid;
  };
  // Each throw pays GiveCoin, so two throws at 3 coins give 6. The coin that does not come back
  // can be thrown only once and gives 3.
  const Case cases[] = {{"respawnable: paid at each return", true, 2, 2 * 3}, {"not respawnable: once", false, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // It starts away from the bin: a respawned prop is let go again where it started.
    auto* coin = Place<SimpleCoinEarn>("Coin", {0, -2.5f, -1.5f}, {0.4f, 0.4f}, [&](SimpleCoinEarn& s) {
      s.GiveCoin = 3;
      s.respawnable = c.respawnable;
    });
    engine::Ref<SimpleCoinEarn> kept = coin;
    // The balance is read anew for each case because coins paid in the case before stay in it;
    // only the difference is checked.
    const int coins = Coins();
    for (int i = 0; i < c.throws; ++i) {
      // A coin that did not come back must stop the test here, before the next lines reach through
      // an empty Ref.
      ASSERT_TRUE(kept) << "throw " << i;
      kept->SetPosition({6, -2.2f, -1.5f});
      kept->OnReleased();
      // Leaves time for the bin to take the coin and for a respawnable one to return, ready for
      // the next throw.
      StepSeconds(5.5);
    }
    EXPECT_EQ(Coins(), coins + c.paid);
    EXPECT_EQ(static_cast<bool>(kept), c.respawnable);
    // A coin that survives is removed so that the next case starts with its own coin only.
    if (kept) world().DestroyNow(&kept->Owner());
  }
  (void)bin;
}

// --- Castle board ---------------------------------------------------------------------------------

class CastleBoardTest : public puzzle_test::PuzzleTest {
 protected:
  // A silhouette original (inactive, outside the hub) with the given slots and a piece for each.
  engine::SceneObject* Silhouette(const char* name, int slots) {
    // Slot i and piece i share the same x, -1.5 + i, and the same number: four slots stand at
    // -1.5, -0.5, 0.5 and 1.5, with the pieces 1.5 below them. At a spacing of 1 the 0.8 wide
    // slots do not overlap.
    engine::SceneObject* root = world().CreateObject(name);
    root->SetActive(false);
    for (int i = 0; i < slots; ++i) {
      engine::SceneObject* slot = world().CreateObject("Slot" + std::to_string(i), root);
      slot->transform().SetLocalPosition({-1.5f + static_cast<float>(i), 0.5f, 0});
      slot->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
      slot->AddComponent<CastleSlot>()->slotId = i;
      engine::SceneObject* piece = world().CreateObject("Piece" + std::to_string(i), root);
      piece->transform().SetLocalPosition({-1.5f + static_cast<float>(i), -1, -0.1f});
      piece->AddComponent<engine::BoxCollider2D>()->SetSize({0.7f, 0.7f});
      piece->AddComponent<CastlePiece>()->matchId = i;
    }
    return root;
  }
  // The lever and the board, set up in the order asked.
  void Make(bool leverFirst, std::vector<engine::SceneObject*> silhouettes = {},
            std::vector<engine::Sprite*> pictures = {}) {
    // Only an empty list gets the default. A list holding one null picture is not empty and is
    // passed on as it is, which the missing-picture test relies on.
    if (silhouettes.empty()) silhouettes = {Silhouette("Castle", 4)};
    if (pictures.empty()) pictures = {engine::Sprite::CreateSolid(world(), {1, 1, 0, 1}, 4, 4, 4)};
    castle = Place<SandCastle>("SandCastle", {5, -3, 0}, {2, 2}, [this](SandCastle& s) {
      s.castleRenderer = world().CreateObject("Picture", &s.Owner())->AddComponent<engine::SpriteRenderer>();
      s.castleTransform = &s.castleRenderer->Owner();
      s.sandTransform = world().CreateObject("Heap", &s.Owner());
    });
    // The board and the lever are added without being set up, since they point at each other. Both
    // get all their references first, and the SetISystem calls at the end then run in the order
    // asked.
    board = AddEntity<SandCastle_Game>("Board", {0, 8, 0});
    board->Owner().GetComponent<engine::BoxCollider2D>()->SetSize({5, 3});
    for (auto* s : silhouettes) board->silhouettePieces.emplace_back(s);
    for (auto* p : pictures) board->castleSprite.emplace_back(p);
    board->sandCastle = castle;
    lever = AddEntity<IOMiniGame>("Lever", {-6, -2, 0});
    lever->miniGameBoard = board;
    lever->moveHeight = -8;  // away is 8 above the place in play
    lever->moveSpeed = 5;
    lever->boardStartPos = {0, 0, 0};
    lever->poof = world().CreateObject("Poof", &lever->Owner())->AddComponent<engine::ParticleSystem>();
    board->minigame = lever;
    if (leverFirst) lever->SetISystem(hub);
    board->SetISystem(hub);
    if (!leverFirst) lever->SetISystem(hub);
  }
  void Tap() {
    lever->OnTap({-6, -2}, 0);
    StepSeconds(1);
  }
  // Needs a silhouette in play: currCastle is empty until a tap on the lever has drawn one.
  std::vector<CastlePiece*> Pieces() { return board->currCastle->GetComponentsInChildren<CastlePiece>(); }
  // Gives null when no slot has the number, and the callers use the result unchecked, so ask only
  // for numbers that the silhouette was built with.
  CastleSlot* SlotOf(int id) {
    for (CastleSlot* s : board->currCastle->GetComponentsInChildren<CastleSlot>())
      if (s->slotId == id) return s;
    return nullptr;
  }

  // These stay null until Make is called; SetUp alone gives only the empty room.
  SandCastle* castle = nullptr;
  SandCastle_Game* board = nullptr;
  IOMiniGame* lever = nullptr;
};

TEST_F(CastleBoardTest, NeitherSetUpOrderCompletesTheBoardBeforeItsFourthSlot) {
  for (bool leverFirst : {true, false}) {
    SCOPED_TRACE(leverFirst ? "lever first" : "board first");
    SetUp();
    Make(leverFirst);
    EXPECT_EQ(board->id, ID::SANDCASTLEBOARD);
    // A completed board goes away after 0.5 s and puffs by 1.2 s, so 1.5 s would show either
    // effect if the set-up had counted as a completion.
    StepSeconds(1.5);
    EXPECT_TRUE(lever->poof->IsStopped()) << "no puff";
    EXPECT_FALSE(lever->moveUp) << "the board did not move";
    EXPECT_NEAR(board->transform().LocalPosition().y, 8, 1e-4);
    EXPECT_FALSE(board->MainCollider()->Enabled());
    EXPECT_EQ(castle->castleRenderer->GetSprite(), nullptr) << "no castle drawn";
  }
}

TEST_F(CastleBoardTest, TheLeverBringsASilhouetteAndFourPiecesBuildTheCastle) {
  Make(true);
  Tap();
  EXPECT_TRUE(lever->moveUp);
  EXPECT_NEAR(board->transform().LocalPosition().y, 8, 1e-3) << "away first, where the silhouette comes";
  ASSERT_TRUE(board->currCastle);
  EXPECT_FALSE(board->MainCollider()->Enabled());
  Tap();
  EXPECT_NEAR(board->transform().LocalPosition().y, 0, 1e-3);
  EXPECT_TRUE(board->MainCollider()->Enabled()) << "in play";

  std::vector<CastlePiece*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 4u);
  // A piece on another slot is not taken and heads back to its start.
  CastlePiece* first = pieces[0];
  const engine::Vec3 start = first->Position();
  // This needs pieces[0] to have a matchId other than 1, or the slot would rightly take it.
  first->SetPosition(SlotOf(1)->Position());
  EXPECT_FALSE(SlotOf(1)->OnHandleInteractee(first));
  StepSeconds(1);
  // Compared in world space, because the piece now hangs under slot 1 and its local position is
  // measured from there.
  EXPECT_NEAR(first->Position().x, start.x, 1e-3);
  EXPECT_EQ(first->Parent(), SlotOf(1)) << "attached to the slot on the way";

  for (CastlePiece* piece : pieces) {
    // The first piece is still attached to slot 1 from the failed try; its own slot has to take it
    // all the same.
    ASSERT_TRUE(SlotOf(piece->MatchId())->OnHandleInteractee(piece));
    EXPECT_FALSE(piece->MainCollider()->Enabled()) << "it stays in place for good";
  }
  EXPECT_EQ(board->piecesCount, 4);
  // Just past the 0.5 s delay: the lever has begun to move the board, but neither the puff nor the
  // picture may be there yet.
  StepSeconds(0.6);
  EXPECT_TRUE(lever->moveUp) << "the board goes away after 0.5 s";
  EXPECT_EQ(castle->castleRenderer->GetSprite(), nullptr);
  StepSeconds(0.6);
  EXPECT_FALSE(lever->poof->IsStopped()) << "then the puff";
  EXPECT_EQ(castle->castleRenderer->GetSprite(), board->castleSprite[0].Get()) << "and the castle";
  EXPECT_FLOAT_EQ(castle->castleTransform->transform().LocalScale().x, 1);
}

TEST_F(CastleBoardTest, BadSilhouettesAndMissingPicturesAreLoggedAndLeftOut) {
  engine::SceneObject* small = Silhouette("Small", 3);
  engine::SceneObject* good = Silhouette("Good", 4);
  // Silhouette 0 fails on its slots. Silhouette 1 has enough, but the picture list holds a single
  // entry, for index 0, so it has no picture of its own.
  Make(true, {small, good}, {nullptr});
  EXPECT_TRUE(LogHas("silhouette 0 has 3 slots, fewer than 4; left out"));
  EXPECT_TRUE(LogHas("silhouette 1 has no castle picture"));
  Tap();
  // The index counts in the full list, so leaving out silhouette 0 does not turn the good one into
  // 0.
  EXPECT_EQ(board->currCastleIndex, 1) << "only the good one is drawn";
  Tap();
  for (CastlePiece* piece : Pieces()) SlotOf(piece->MatchId())->OnHandleInteractee(piece);
  // Covers the 0.5 s wait and the board's way up, so a picture would be drawn by now if there were
  // one.
  StepSeconds(1.5);
  EXPECT_FALSE(lever->poof->IsStopped());
  EXPECT_EQ(castle->castleRenderer->GetSprite(), nullptr) << "no picture, nothing drawn";

  SetUp();
  // The only silhouette is left out for having one slot, which leaves nothing to draw from; the
  // tap must then leave currCastle empty.
  Make(true, {Silhouette("Tiny", 1)});
  EXPECT_TRUE(LogHas("no silhouette to play"));
  Tap();
  EXPECT_FALSE(board->currCastle);
}

TEST_F(CastleBoardTest, TheSandShovelDigsTheCastleBackIntoAHeap) {
  Make(true);
  castle->DrawCastle(nullptr);
  Step();  // a frame has passed: digging goes by the frame time
  auto* spade = Place<SandShovel>("SandShovel", {5, -2, -1}, {0.5f, 1});
  EXPECT_EQ(spade->id, ID::SANDSHOVEL);
  EXPECT_TRUE(spade->onReleaseFilter.IsMatch(ID::SANDCASTLE));
  EXPECT_TRUE(spade->OnHoverEnter(castle));
  float castleScale = 1;
  // Two seconds of digging must not finish the castle: once at 0 it could shrink no further and
  // the strict comparison would fail.
  for (int i = 0; i < 120; ++i) {
    EXPECT_TRUE(spade->OnHover(castle));
    Step();
    const float now = castle->castleTransform->transform().LocalScale().x;
    ASSERT_LT(now, castleScale) << "it shrinks a little each frame";
    castleScale = now;
  }
  EXPECT_GT(castle->sandTransform->transform().LocalScale().x, 0.1f) << "as the heap grows";
  EXPECT_LT(castle->sandTransform->transform().LocalScale().x, SandCastle::HeapScale);
  // The amount is far more than what is left, so both scales must land on their ends, the heap at
  // HeapScale and the castle at 0, and not run past them.
  castle->DeConstructCastle(5);  // clamped to the whole gap
  EXPECT_FLOAT_EQ(castle->sandTransform->transform().LocalScale().x, SandCastle::HeapScale);
  EXPECT_FLOAT_EQ(castle->castleTransform->transform().LocalScale().x, 0);
}

}  // namespace
