#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class SceneObject;
class SpriteRenderer;

enum class RotateMode {
  Shortest,     // each angle turns the short way round to the target
  Beyond360,    // angles go exactly from their current value to the given one (full turns allowed)
};

// The engine's tween runner: creates tweens and moves every running one by the frame time (or the
// unscaled frame time) in its OnFrame. A new tween takes its start value and first moves at the next
// such update: later in the same frame when made from a component's OnFrame or a routine, in the next
// frame when made from a late hook or a tween callback. Get it with world.System<engine::Tweens>().
class Tweens final : public EngineSystem {
 public:
  explicit Tweens(World& world);
  ~Tweens() override;

  // A value read and written through functions. Give it a target (SetTarget) when the functions
  // touch an object, so the tween stops when the object goes.
  TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, double duration);
  TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, double duration);
  TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, double duration);
  TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, double duration);
  // Only the alpha of a colour; the other channels stay as they are at each step.
  TweenHandle ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float alpha, double duration);
  // Swings from the start value towards start + punch and back, vibrato times, settling on the start
  // value; elasticity (0..1) is how far each swing goes past the start on the way back.
  TweenHandle Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, double duration,
                    int vibrato = 10, float elasticity = 1);

  // Transforms of scene objects; the object is the target.
  TweenHandle Move(SceneObject& object, Vec3 position, double duration);
  TweenHandle MoveLocal(SceneObject& object, Vec3 localPosition, double duration);
  TweenHandle Scale(SceneObject& object, Vec3 localScale, double duration);
  TweenHandle Scale(SceneObject& object, float uniformScale, double duration);
  TweenHandle Rotate(SceneObject& object, Vec3 eulerDegrees, double duration,
                     RotateMode mode = RotateMode::Shortest);
  TweenHandle RotateLocal(SceneObject& object, Vec3 localEulerDegrees, double duration,
                          RotateMode mode = RotateMode::Shortest);
  TweenHandle PunchScale(SceneObject& object, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);
  TweenHandle PunchPosition(SceneObject& object, Vec3 punch, double duration, int vibrato = 10,
                            float elasticity = 1);

  // UI elements and renderers; the component is the target.
  TweenHandle MoveAnchored(RectTransform& rect, Vec2 anchoredPosition, double duration);
  TweenHandle Recolor(SpriteRenderer& renderer, Color color, double duration);
  TweenHandle Fade(SpriteRenderer& renderer, float alpha, double duration);
  TweenHandle Recolor(Graphic& graphic, Color color, double duration);  // images, texts
  TweenHandle Fade(Graphic& graphic, float alpha, double duration);
  TweenHandle Fade(CanvasGroup& group, float alpha, double duration);

  SequenceHandle CreateSequence();

  // Runs a tween made elsewhere (adapters of other modules build on the Tween classes).
  TweenHandle Add(std::shared_ptr<Tween> tween);

  // Kills every tween whose target is the object or one of its components (also inside sequences);
  // with complete they first jump to their ends. Returns how many tweens run by this system were hit.
  int KillTweensOf(const Object* target, bool complete = false);
  void KillAll(bool complete = false);
  // Tweens and sequences this system runs that have not ended (tweens inside sequences not counted).
  int RunningCount() const;

  void OnFrame() override;

 private:
  double CheckDuration(double duration) const;

  std::vector<std::shared_ptr<Tween>> running_;
};

}  // namespace engine
