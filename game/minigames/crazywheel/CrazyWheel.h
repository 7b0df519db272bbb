#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/minigames/common/MiniGame.h"

namespace engine {
class SceneObject;
class Sprite;
class SpriteRenderer;
struct PointerEvent;
}  // namespace engine

// Crazy wheel: a wheel of 2 to 15 coloured sectors and a stick of one of those colours turning
// around it. A tap while the stick is over a sector of its own colour reverses the stick, scores
// and rebuilds the wheel with one sector more and a new stick colour; a tap over another colour
// ends the game. The stick speeds up every 4 points.
class CrazyWheel : public MiniGame {
 public:
  static constexpr int MinStartParts = 2, MaxStartParts = 5;  // sectors at the start, drawn
  static constexpr int MaxParts = 15;
  static constexpr int PointsPerSpeedUp = 4;
  static constexpr int MinSpeedUp = 20, MaxSpeedUp = 29;  // degrees per second added, drawn

  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> stick;      // the turning stick; its z rotation is its angle; none: logged
  engine::Ref<engine::SceneObject> ringParent;    // the sectors' parent, at the wheel's centre; none: the game
  engine::Ref<engine::SpriteRenderer> ringPrefab;  // the sector template, copied per sector; none: logged
  // The sector pictures by sector count: entry k is the wedge of 1 / (k + 2) of the circle, from
  // straight up turning anticlockwise; a missing entry leaves the template's picture.
  std::vector<engine::Ref<engine::Sprite>> sectorSprites;
  float speed = 5;                           // stick speed, degrees per second; default 5
  std::vector<engine::Color> colorLibrary;   // the sector colours, drawn with repeats; empty: white, logged
  // A help for small players: `matchHint` shows while the stick points into a sector of its own
  // colour, `missHint` while it does not; either may be none.
  engine::Ref<engine::SceneObject> matchHint;
  engine::Ref<engine::SceneObject> missHint;

  // Run-time state:
  std::vector<engine::Color> usedColors;  // the current sectors' colours, in sector order
  std::vector<engine::Ref<engine::SpriteRenderer>> rings;  // the sectors
  engine::Color currentStickColor = engine::Color::White();
  float stickAngle = 0;   // the stick's turn in degrees, anticlockwise from straight up; any sign
  float sign = 1;         // turning direction, +1 or -1
  float deltaAngle = 0;   // degrees a sector spans
  int numberOfParts = 0;  // sectors of the wheel

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void GameInit() override;

  void CreateRing(int parts);
  void CreateRingAfterPoint(int parts);
  // A tap: reverses the stick and judges the sector under it.
  void OnTap();
  // The sector that a stick at this angle (degrees, any sign) points into.
  static int SectorAt(float angle, float deltaAngle);
  // Whether the stick points into a sector of its own colour.
  bool OverOwnColor() const;

 private:
  engine::Routine Rotation();
  engine::Routine IncreaseBoardSpeed(float target);
  engine::Color DrawColor();
  void PickStickColor();
  void ShowHints();

  int upToken_ = 0;
};
