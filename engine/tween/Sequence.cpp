/*
 * Keeps tweens and callbacks in a list sorted by start time and plays them by moving each nested
 * tween to its own local time. Append, Join and Insert all end in Place, which checks the tween,
 * claims it and stretches the sequence's duration. Once running, Tween::Goto calls Render for each
 * stretch of a cycle, and Render passes the items to Play in time order, or in reverse when time
 * runs backwards. Building is refused after the start or a kill.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

std::string Sequence::CheckOpen() const {
  if (IsKilled()) return "the sequence was killed";
  if (HasStarted()) return "the sequence has already started";
  return {};
}

void Sequence::PlaceItem(Item item) {
  // upper_bound finds the spot after items with an equal time, which is what keeps those in the
  // order they were added.
  auto after = std::upper_bound(items_.begin(), items_.end(), item.at,
                                [](double at, const Item& i) { return at < i.at; });
  items_.insert(after, std::move(item));
}

// All checks come before the first change, so a refusal leaves both the sequence and the tween as
// they were. A returned text is not always a refusal: the note about endless loops comes back with
// the tween placed.
std::string Sequence::Place(double at, std::shared_ptr<Tween> tween) {
  if (auto why = CheckOpen(); !why.empty()) return why;
  if (!tween) return "no tween given";
  if (!std::isfinite(at) || at < 0) return fmt::format("the time {} is not a time of the sequence", at);
  if (!tween->IsAlive()) return "the tween was killed or has completed";
  if (tween->inSequence) return "the tween already belongs to a sequence";
  if (tween->HasStarted()) return "the tween has already started";
  if (tween->Contains(this)) return "the tween contains this sequence";
  std::string note;
  if (std::isinf(tween->TotalDuration())) {
    tween->loops = 1;
    note = "endless loops cannot be placed in a sequence; the tween plays once";
  }
  tween->inSequence = true;
  // The tween's length is read once, here, so its delay, duration and loops should be set
  // beforehand. With a duration of 2, a tween 3 seconds long placed at 1 stretches it to 4.
  duration = std::max(duration, at + tween->TotalDuration());
  lastStart_ = at;
  PlaceItem({at, std::move(tween), {}});
  return note;
}

std::string Sequence::Append(std::shared_ptr<Tween> tween) {
  return Place(duration, std::move(tween));
}

// After appending tweens of 2 and 1 seconds, lastStart_ is 2, so a joined tween starts at 2.
// Insert moves lastStart_ as well; callbacks do not.
std::string Sequence::Join(std::shared_ptr<Tween> tween) {
  return Place(lastStart_, std::move(tween));
}

std::string Sequence::Insert(double at, std::shared_ptr<Tween> tween) {
  return Place(at, std::move(tween));
}

std::string Sequence::AppendInterval(double seconds) {
  if (auto why = CheckOpen(); !why.empty()) return why;
  if (!std::isfinite(seconds) || seconds < 0) return fmt::format("the interval {} is not a duration", seconds);
  duration += seconds;
  return {};
}

std::string Sequence::PrependInterval(double seconds) {
  if (auto why = CheckOpen(); !why.empty()) return why;
  if (!std::isfinite(seconds) || seconds < 0) return fmt::format("the interval {} is not a duration", seconds);
  // Every item moves by the same amount, so the list stays sorted.
  for (Item& item : items_) item.at += seconds;
  lastStart_ += seconds;
  duration += seconds;
  return {};
}

std::string Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(duration, std::move(callback));
}

std::string Sequence::InsertCallback(double at, std::function<void()> callback) {
  if (auto why = CheckOpen(); !why.empty()) return why;
  if (!std::isfinite(at) || at < 0) return fmt::format("the time {} is not a time of the sequence", at);
  duration = std::max(duration, at);
  PlaceItem({at, nullptr, std::move(callback)});
  return {};
}

void Sequence::KillTarget(const Object* target) {
  Tween::KillTarget(target);
  for (Item& item : items_)
    if (item.tween) item.tween->KillTarget(target);
}

bool Sequence::Contains(const Tween* other) const {
  if (other == this) return true;
  return std::any_of(items_.begin(), items_.end(),
                     [other](const Item& i) { return i.tween && i.tween->Contains(other); });
}

void Sequence::Play(Item& item, const TweenSpan& span, bool forward) {
  if (item.tween) {
    // An item at 2 with the span ending at 2.5 is moved to 0.5. Items already past their end get
    // the call too, and Goto holds them at their total.
    const double local = span.to - item.at;
    if (local >= -kTweenTimeEpsilon) {
      item.tween->Goto(local, span.silent);
    } else if (item.tween->Position() > 0) {
      // Played before and now not reached again: back to its start. A tween never reached keeps
      // its target untouched.
      item.tween->Goto(0, true);
    }
    return;
  }
  if (span.silent || !item.callback) return;
  const double eps = kTweenTimeEpsilon;
  const bool atFrom = span.includeFrom && std::abs(item.at - span.from) <= eps;
  // The span is open at its start and closed at its end, so a callback at 1 fires in the span 0 to
  // 1 and not again in 1 to 2. At the start of a pass atFrom lets it in, or a callback at 0 would
  // be missed.
  const bool due = forward ? (item.at > span.from + eps || atFrom) && item.at <= span.to + eps
                           : (item.at < span.from - eps || atFrom) && item.at >= span.to - eps;
  if (due) item.callback();
}

void Sequence::Render(const TweenSpan& span) {
  if (span.restart) {
    // Later tweens first, so the earliest start value of a shared target is the one left.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
      if (it->tween && it->tween->Position() > 0) it->tween->Goto(0, true);
  }
  // Callbacks may add nothing to a started sequence, so indexes stay valid while they run.
  if (span.to >= span.from) {
    // IsKilled is tested before each item because a callback just run may have killed the
    // sequence.
    for (size_t i = 0; i < items_.size() && !IsKilled(); ++i) Play(items_[i], span, true);
  } else {
    for (size_t i = items_.size(); i-- > 0 && !IsKilled();) Play(items_[i], span, false);
  }
}

}  // namespace engine
