/*
 * Tests two boards that the player draws on. Drawable paints into the pixels of its own texture,
 * so its tests call the pointer methods directly and count coloured pixels. ConnectingBoard has to
 * be zoomed up by a tap before its dots can be traced, and its tests send screen touches through
 * the world and step frames in between. Its stroke (the line, its segments and the drawing flag)
 * is static, shared by the class and not held per board, so tests also check that it is emptied on
 * completion and when the board goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/objects/common/ConnectingBoard.h"
#include "game/objects/common/Drawable.h"
#include "game/objects/common/DrawingSettings.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::colors;
using Core::Entities::ConnectingBoard;
using Core::Entities::Drawable;
using Core::Entities::DrawingSettings;

const engine::Color32 kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255};

// A white paint board of 100 x 80 pixels at 100 pixels a unit (1 x 0.8 units), centred on the hub.
class PaintBoardTest : public hub_test::HubTest {
 protected:
  // The hub comes first: every board is made as its child and is handed to it as its system.
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
  }
  Drawable* MakeBoard(engine::Vec3 at = {0, 0, 0}, float scale = 1, const char* name = "Board") {
    engine::SceneObject* object = world().CreateObject(name, &hub->Owner());
    object->transform().SetPosition(at);
    object->transform().SetLocalScale({scale, scale, 1});
    object->AddComponent<engine::SpriteRenderer>()->SetSprite(
        engine::Sprite::CreateSolid(world(), engine::Color::White(), 100, 80, 100));
    // Given in local units, this matches the sprite (100 / 100 by 80 / 100) and grows with the
    // object's scale.
    object->AddComponent<engine::BoxCollider2D>()->SetSize({1, 0.8f});
    auto* board = object->AddComponent<Drawable>();
    board->isStatic = true;
    board->SetISystem(hub);
    return board;
  }
  // Gives the live texture data, so a test can also refill the board through it. Pixels lie row by
  // row from the bottom: (x, y) is at y * width + x.
  static std::vector<engine::Color32>& Pixels(Drawable* board) { return board->drawable_texture->MutableData(); }
  // The box around the pixels of the colour, and how many there are.
  struct Patch {
    // The limits start inverted so that the first match sets all four. With no match they stay
    // that way and Width and Height are negative, so count has to be looked at first.
    int count = 0, minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    int Width() const { return maxX - minX + 1; }
    int Height() const { return maxY - minY + 1; }
  };
  static Patch Find(Drawable* board, engine::Color32 colour) {
    Patch p;
    const int w = board->drawable_texture->Width();
    const auto& pixels = Pixels(board);
    for (size_t i = 0; i < pixels.size(); ++i)
      if (pixels[i] == colour) {
        // On a board 100 wide, index 4050 gives x = 50 and y = 40.
        const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
        ++p.count;
        p.minX = std::min(p.minX, x);
        p.maxX = std::max(p.maxX, x);
        p.minY = std::min(p.minY, y);
        p.maxY = std::max(p.maxY, y);
      }
    return p;
  }
};

TEST_F(PaintBoardTest, ADabIsASquareAndTheEraserARectangleReachingFurtherDown) {
  Drawable* board = MakeBoard();
  board->MarkPixelsToColour({50, 40}, 3, board->Pen_Colour);
  Patch dab = Find(board, kRed);
  // A radius of 3 reaches three pixels to each side of the centre: 7 * 7 = 49, columns 47 to 53
  // and rows 37 to 43.
  EXPECT_EQ(dab.count, 49);
  EXPECT_EQ(dab.minX, 47);
  EXPECT_EQ(dab.maxY, 43);

  // Filled with red first, because white rubbed onto a white board could not be counted.
  std::fill(Pixels(board).begin(), Pixels(board).end(), kRed);
  board->MarkPixelsToColour({50, 40}, 3, board->Reset_Colour);
  Patch rubbed = Find(board, kWhite);
  // The eraser is uneven both ways: 7 columns to the left and 5 to the right make 13, and 18 rows
  // down and 13 up make 32.
  EXPECT_EQ(rubbed.count, 13 * 32);
  EXPECT_EQ(rubbed.minX, 43);
  EXPECT_EQ(rubbed.maxX, 55);
  EXPECT_EQ(rubbed.minY, 40 - 18) << "more below the touch";
  EXPECT_EQ(rubbed.maxY, 40 + 13);

  // At the edge the columns outside are skipped and the rows outside fall off.
  std::fill(Pixels(board).begin(), Pixels(board).end(), kWhite);
  board->MarkPixelsToColour({0, 0}, 3, board->Pen_Colour);
  // Only columns 0 to 3 and rows 0 to 3 lie on the board, 16 of the 49 pixels. The opposite corner
  // adds another 16, which shows that nothing wraps round to the far side of a row.
  EXPECT_EQ(Find(board, kRed).count, 16);
  board->MarkPixelsToColour({99, 79}, 3, board->Pen_Colour);
  EXPECT_EQ(Find(board, kRed).count, 32);
}

// The pixel under a touch, at the board's own scale and twice it.
TEST_F(PaintBoardTest, ATouchFindsThePixelUnderItAtAnyScale) {
  struct Case {
    float scale;
    engine::Vec2 world, pixel;
  };
  // The pixel is the world offset times 100 divided by the scale, plus the centre (50, 40). At
  // scale 2, (0.5, 0.4) gives 25 + 50 = 75 and 20 + 40 = 60.
  const Case cases[] = {
      {1, {0, 0}, {50, 40}},          {1, {0.25f, 0.2f}, {75, 60}},  {1, {-0.5f, -0.4f}, {0, 0}},
      {1, {0.1f, -0.1f}, {60, 30}}, {2, {0.5f, 0.4f}, {75, 60}},  {2, {-0.5f, 0}, {25, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("scale {}, ({}, {})", c.scale, c.world.x, c.world.y));
    // The formatted name is a temporary that lives only until the end of this statement, which is
    // long enough for MakeBoard but not for keeping the pointer.
    Drawable* board = MakeBoard({0, 0, 0}, c.scale, fmt::format("Board{}", c.scale).c_str());
    const engine::Vec2 pixel = board->WorldToPixelCoordinates(c.world);
    EXPECT_FLOAT_EQ(pixel.x, c.pixel.x);
    EXPECT_FLOAT_EQ(pixel.y, c.pixel.y);
    world().Destroy(&board->Owner());
    Step();
  }
}

TEST_F(PaintBoardTest, AFastDragPaintsAnUnbrokenLineAndLeavingTheBoardEndsIt) {
  Drawable* board = MakeBoard();
  ASSERT_EQ(board->OnPointerDown({-0.4f, 0}, 0), board);
  // One drag event jumps from pixel 10 to pixel 90, so the pixels between have to be filled in by
  // the board itself.
  board->OnPointerDrag({0.4f, 0}, 0);
  for (int x = 10; x <= 90; ++x) EXPECT_EQ(Pixels(board)[40 * 100 + x], kRed) << x;
  board->OnPointerUp({0.4f, 0}, 0);
  // Lifting clears the last drag position, so the next press does not continue from here.
  EXPECT_EQ(board->previous_drag_position.x, 0);

  std::fill(Pixels(board).begin(), Pixels(board).end(), kWhite);
  // A height of 0.3 is row 70. The drag to 0.6 would be row 100, above the board's 80 rows.
  board->OnPointerDown({-0.4f, 0.3f}, 0);
  const int before = Find(board, kRed).count;
  board->OnPointerDrag({-0.4f, 0.6f}, 0);  // off the board
  EXPECT_EQ(Find(board, kRed).count, before) << "nothing is painted outside";
  board->OnPointerDrag({0.4f, 0.3f}, 0);  // back inside: a new line, not joined to the old
  // Row 70, column 50 lies halfway between the two touches and would be red if they had been
  // joined. What remains is one dab of 49 pixels at each end.
  EXPECT_EQ(Pixels(board)[70 * 100 + 50], kWhite);
  EXPECT_EQ(Find(board, kRed).count, 2 * 49);
}

TEST_F(PaintBoardTest, MarkersSetThePenAndTheWhiteOneErasesAWhiteBoard) {
  Drawable* board = MakeBoard();
  std::vector<DrawingSettings*> markers;
  const colors kinds[] = {colors::RED, colors::BLUE, colors::GREEN, colors::WHITE, colors::yellow, colors::violet};
  for (colors kind : kinds) {
    // Markers stand one unit apart, since the list's size before each addition serves as the x
    // position.
    auto* marker = AddEntity<DrawingSettings>(fmt::format("Marker{}", static_cast<int>(kind)),
                                              {static_cast<float>(markers.size()), -2, 0});
    marker->isStatic = true;
    marker->drawables = board;
    marker->marker_color = kind;
    marker->SetISystem(hub);
    // The link goes both ways: the marker knows its board, and the board lists all its markers.
    board->drawingSetting.emplace_back(marker);
    markers.push_back(marker);
  }
  // Gives the markers time to finish moving; a chosen one rests half a unit above the others.
  Step(30);
  EXPECT_FLOAT_EQ(markers[0]->LocalPosition().y, -1.5f) << "the red marker starts raised";
  EXPECT_FLOAT_EQ(markers[1]->LocalPosition().y, -2);

  // In the same order as kinds, so one index serves the marker, its kind and the expected pen.
  const engine::Color32 pens[] = {kRed, {0, 0, 255, 255}, {0, 255, 0, 255}, kWhite, {255, 235, 4, 255}, {255, 0, 255, 255}};
  for (size_t i = 0; i < markers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(markers[i]->OnTap({0, 0}, 0));
    EXPECT_EQ(engine::Color32::From(board->Pen_Colour), pens[i]);
    EXPECT_EQ(board->penColor, kinds[i]);
    Step(30);
    // Goes through all markers each time, so the one chosen before must also have come down again.
    for (size_t j = 0; j < markers.size(); ++j)
      EXPECT_FLOAT_EQ(markers[j]->LocalPosition().y, i == j ? -1.5f : -2) << "marker " << j;
  }
  EXPECT_TRUE(LogHas("yellow is Selected"));

  markers[0]->OnTap({0, 0}, 0);
  board->OnPointerDown({0, 0}, 0);
  board->OnPointerUp({0, 0}, 0);
  ASSERT_GT(Find(board, kRed).count, 0);
  markers[3]->OnTap({0, 0}, 0);
  // Pressing at the same point covers at least the square of the red dab, so no red may be left at
  // its rim.
  board->OnPointerDown({0, 0}, 0);
  EXPECT_EQ(Find(board, kRed).count, 0) << "the white pen rubs the red out";
}

TEST_F(PaintBoardTest, TheBoardSetUpLastIsDrawableUntilItGoesAndEachPaintsItsOwnPicture) {
  Drawable* first = MakeBoard({-2, 0, 0}, 1, "First");
  Drawable* second = MakeBoard({2, 0, 0}, 1, "Second");
  // The class keeps a single current board, and each set-up replaces it.
  EXPECT_EQ(Drawable::drawable(), second);
  second->OnPointerDown({2, 0}, 0);
  EXPECT_GT(Find(second, kRed).count, 0);
  EXPECT_EQ(Find(first, kRed).count, 0) << "boards of one sprite paint apart";
  world().Destroy(&second->Owner());
  Step();
  // The shared pointer is cleared and does not fall back to the first board, which still exists.
  EXPECT_EQ(Drawable::drawable(), nullptr);
}

// A tracing board of two square shapes with four dots each (local corners at 1, scale 2 once zoomed
// up) and a picture per shape.
class TracingBoardTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    engine::SceneObject* object = world().CreateObject("Tracing", &hub->Owner());
    // Placed off centre so that the move to the middle of the screen on zooming, and the way back,
    // can be seen.
    object->transform().SetPosition({4, 0, 0});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({3, 3});
    board = object->AddComponent<ConnectingBoard>();
    board->isStatic = true;
    // Clockwise from the top left, so rising dot numbers are the forward direction.
    const engine::Vec2 corners[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int s = 0; s < 2; ++s) {
      engine::SceneObject* shape = world().CreateObject(fmt::format("Shape{}", s), object);
      // Only the first shape is on at the start; the board brings on the next one as each is
      // completed.
      shape->SetActive(s == 0);
      for (int d = 0; d < 4; ++d) {
        engine::SceneObject* dot = world().CreateObject(fmt::format("Dot{}", d), shape);
        dot->transform().SetLocalPosition({corners[d].x, corners[d].y, 0});
        dot->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
      }
      board->shapeTrace.emplace_back(shape);
      engine::SceneObject* picture = world().CreateObject(fmt::format("Picture{}", s), object);
      picture->AddComponent<engine::SpriteRenderer>();
      board->Pattern.emplace_back(picture);
    }
    board->BackBtn = world().CreateObject("Back", object);
    engine::SceneObject* away = world().CreateObject("Empty", object);
    // Far outside the view, where no touch of these tests can hit its collider.
    away->transform().SetLocalPosition({100, 100, 0});
    away->AddComponent<engine::BoxCollider2D>()->SetSize({0.1f, 0.1f});
    board->empty = away;
    // The finished picture is tinted with this colour, which the stroke test checks as pure red.
    board->SetColor("#FF0000");
    board->SetISystem(hub);
  }
  // A failed ASSERT here leaves only this helper and the calling test runs on, so the first
  // failure reported is the one to look at.
  void ZoomIn() {
    board->OnTap({0, 0}, 0);
    Step(90);
    ASSERT_FALSE(board->ObjectScale);
    ASSERT_TRUE(board->BackBtn->ActiveSelf());
  }
  // Reads the position at the time of the call, so it belongs after ZoomIn: a dot at local (1, 1)
  // is then near (2, 2) in the world.
  engine::Vec2 DotAt(int d) {
    const engine::Vec3 p = board->PointsArray[static_cast<size_t>(d)]->transform().Position();
    return {p.x, p.y};
  }
  // Presses on a dot, moves through the dots in order (a few frames each) and lifts unless told.
  void Stroke(std::vector<int> dots, bool lift = true) {
    // The list needs at least one dot, as front() of an empty one is undefined. A single dot gives
    // a press without any move.
    Press(0, hub_test::ScreenOf(DotAt(dots.front())));
    Step(2);
    for (size_t i = 1; i < dots.size(); ++i) {
      Move(0, hub_test::ScreenOf(DotAt(dots[i])));
      // Frames pass after each move so that the board can take in one dot before the pointer is at
      // the next.
      Step(3);
    }
    if (lift) {
      Release(0, hub_test::ScreenOf(DotAt(dots.back())));
      Step();
    }
  }
  ConnectingBoard* board = nullptr;
};

TEST_F(TracingBoardTest, ATapZoomsUpOnceAndLocksTheScroll) {
  ZoomIn();
  EXPECT_EQ(board->transform().LocalScale(), (engine::Vec3{2, 2, 2}));
  EXPECT_NEAR(board->Position().x, 0, 1e-4) << "in the middle of the screen";
  const engine::Vec3 zoomed = board->Position();
  // The tap is still reported as handled, although it changes nothing.
  EXPECT_TRUE(board->OnTap({0, 0}, 0));
  Step(30);
  EXPECT_EQ(board->Position(), zoomed) << "a tap while zoomed up does nothing";
  board->BackBtnPressed();
  Step(90);
  EXPECT_TRUE(board->ObjectScale);
  EXPECT_EQ(board->transform().LocalScale(), (engine::Vec3{1, 1, 1}));
  // The way back ends exactly on the starting position, without the tolerance that the zoomed one
  // needs.
  EXPECT_EQ(board->Position(), (engine::Vec3{4, 0, 0}));
}

// Either direction from the first dot reached; every dot, then back to the start.
TEST_F(TracingBoardTest, AStrokeThroughEveryDotShowsThePictureAndBringsTheNextShape) {
  struct Case {
    const char* name;
    std::vector<int> dots;
    bool forward;
  };
  // Four dots need five entries, because the shape closes only on returning to the first. The
  // second dot decides the direction: 0 to 1 is forward, 2 to 1 backward, and stepping from 0 to 3
  // wraps round.
  const Case cases[] = {{"forward", {0, 1, 2, 3, 0}, true},
                        {"backward", {2, 1, 0, 3, 2}, false},
                        {"forward again, wrapping to the first shape", {1, 2, 3, 0, 1}, true}};
  int shape = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoomIn();
    EXPECT_EQ(board->randomshapeNumber, shape);
    ASSERT_EQ(board->currentShape.Get(), board->shapeTrace[static_cast<size_t>(shape)].Get());
    Stroke(c.dots);
    EXPECT_EQ(board->DirectionClockWise, c.forward);
    EXPECT_TRUE(board->Pattern[static_cast<size_t>(shape)]->ActiveSelf()) << "the picture shows";
    EXPECT_EQ(board->Pattern[static_cast<size_t>(shape)]->GetComponent<engine::SpriteRenderer>()->GetColor(),
              (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(board->shapeTrace[static_cast<size_t>(shape)]->ActiveSelf());
    EXPECT_TRUE(ConnectingBoard::LineArray().empty());
    // With two shapes the number goes 0, 1, 0. The board has already moved on when the stroke
    // ends, before it has zoomed back.
    shape = (shape + 1) % 2;
    EXPECT_EQ(board->randomshapeNumber, shape);
    // The board returns to normal size by itself, which the next row relies on when it zooms in
    // again.
    Step(90);
    EXPECT_TRUE(board->ObjectScale) << "zoomed back";
  }
}

TEST_F(TracingBoardTest, ALiftedStrokeLeavesItsSegmentsUntilTheNextTouch) {
  ZoomIn();
  Stroke({0, 1, 2});
  // Three dots make two joined segments; the first dot only starts the line.
  EXPECT_EQ(board->count, 2);
  EXPECT_EQ(ConnectingBoard::LineArray().size(), 2u) << "the two segments drawn stay";
  EXPECT_FALSE(ConnectingBoard::Draw());
  // A press with no move: nothing is joined yet, so the count is 0 while one open segment already
  // exists.
  Stroke({1}, false);
  EXPECT_EQ(board->count, 0);
  EXPECT_EQ(ConnectingBoard::LineArray().size(), 1u) << "a new stroke starts over";
  EXPECT_TRUE(ConnectingBoard::Draw());
  EXPECT_FALSE(board->Pattern[0]->ActiveSelf());
}

TEST_F(TracingBoardTest, TheSharedStrokeGoesWithItsBoard) {
  ZoomIn();
  Stroke({0, 1}, false);
  ASSERT_TRUE(ConnectingBoard::Draw());
  ASSERT_NE(ConnectingBoard::line(), nullptr);
  // Copied before the board goes, since the shared list is emptied with it. Each Ref turns false
  // once its object is destroyed.
  std::vector<engine::Ref<engine::SceneObject>> segments = ConnectingBoard::LineArray();
  world().Destroy(&board->Owner());
  Step();
  EXPECT_FALSE(ConnectingBoard::Draw());
  EXPECT_EQ(ConnectingBoard::line(), nullptr);
  EXPECT_TRUE(ConnectingBoard::LineArray().empty());
  for (const auto& segment : segments) EXPECT_FALSE(segment) << "every segment went";
  // The stroke was never lifted, so the pointer is still down; letting go now has to work without
  // the board.
  Release(0, hub_test::kCentre);
  Step();
}

TEST_F(TracingBoardTest, AColourNameOrHexSetsTheColourAndAnythingElseClearsIt) {
  struct Case {
    const char* name;
    engine::Color colour;
  };
  // Two further hex digits set the alpha: 80 is 128 of 255. Other text gives zero in all four
  // channels, so the previous colour does not linger.
  const Case cases[] = {{"#00FF00", {0, 1, 0, 1}}, {"red", {1, 0, 0, 1}}, {"#0000FF80", {0, 0, 1, 128 / 255.0f}},
                        {"not a colour", {0, 0, 0, 0}}, {"", {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->SetColor(c.name);
    // Compared as bytes, so tiny differences between the floating-point channels do not matter.
    EXPECT_EQ(engine::Color32::From(board->col), engine::Color32::From(c.colour));
  }
}

}  // namespace
