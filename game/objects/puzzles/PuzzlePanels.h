#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Graphic;
class SceneObject;
class Text;
}

namespace Core::Entities {

class IEntity;

// What the number door and the vault share: their question panels grow in and shrink away, and
// their baskets lock while the puzzle is unsolved.
namespace PuzzlePanels {

constexpr double ScaleTick = 0.01;  // seconds between two steps of a grow or a shrink
constexpr float ScaleRate = 12;     // a step closes this many frame times of the gap
constexpr double GoneAfter = 0.2;   // seconds a shrunk panel stays before it is destroyed

// From scale 0 (activated), a step every ScaleTick toward 1 until x reaches 0.9; then 1.
engine::Routine GrowIn(engine::Ref<engine::SceneObject> panel);
// From scale 1, a step every ScaleTick toward 0 while x is above 0.1; then 0, and the panel is
// destroyed GoneAfter later.
engine::Routine ShrinkAway(engine::Ref<engine::SceneObject> panel);

// A locked basket takes nothing and gives nothing: its box and every collider of the objects in it
// go off; unlocking switches the same back on.
void SetBasketsLocked(const std::vector<engine::Ref<engine::SceneObject>>& baskets, bool locked);
// The same on the frame after this one, run on the entity.
void SetBasketsLockedNextFrame(IEntity& entity, const std::vector<engine::Ref<engine::SceneObject>>& baskets,
                               bool locked);

// The whole number a label shows; false when it shows none.
bool ReadNumber(const engine::Text& label, int& number);
// The label at the index with the number it shows; none when the index names no label or the
// label shows no whole number.
engine::Text* NumberAt(const std::vector<engine::Ref<engine::Text>>& labels, int index, int& number);
// The look of the button a label sits in: the button's target graphic, else its own graphic.
engine::Graphic* ButtonLook(const engine::Text& label);
// Switches the button the label sits in on or off.
void SetButtonTappable(const engine::Text& label, bool tappable);

}  // namespace PuzzlePanels

}  // namespace Core::Entities
