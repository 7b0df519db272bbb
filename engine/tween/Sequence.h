#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens and callbacks placed at times; it loops, waits and calls back like any tween
// (its own time runs linearly: the ease setting is not used). Tweens must be added before the
// sequence starts and before they run on their own.
class Sequence final : public Tween {
 public:
  // Each returns an empty string, or why the tween could not be added.
  std::string Append(std::shared_ptr<Tween> tween);
  std::string Join(std::shared_ptr<Tween> tween);  // starts with the tween added last
  std::string Insert(double at, std::shared_ptr<Tween> tween);
  std::string AppendInterval(double seconds);
  std::string PrependInterval(double seconds);
  std::string AppendCallback(std::function<void()> callback);
  std::string InsertCallback(double at, std::function<void()> callback);

  void KillTarget(const Object* target) override;
  bool Contains(const Tween* other) const override;

 protected:
  void Render(const TweenSpan& span) override;

 private:
  struct Item {
    double at = 0;
    std::shared_ptr<Tween> tween;
    std::function<void()> callback;
  };

  std::string CheckOpen() const;
  std::string Place(double at, std::shared_ptr<Tween> tween);
  void PlaceItem(Item item);
  void Play(Item& item, const TweenSpan& span, bool forward);

  std::vector<Item> items_;  // by time; equal times keep the order they were added in
  double lastStart_ = 0;
};

}  // namespace engine
