/*
 * Gives callers chainable calls on a tween or sequence they do not have to keep alive. The setters
 * and queries fetch the tween through Get first; without one, setters do nothing and still return
 * the handle, so a chain goes on, and queries give false or 0. The sequence calls forward to
 * Sequence and log any text it returns as a warning.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/tween/Sequence.h"

namespace engine {

// A paused tween still counts as active; only IsPlaying looks at the pause.
bool TweenHandle::IsActive() const {
  auto t = Get();
  return t && t->IsAlive();
}

bool TweenHandle::IsPlaying() const {
  auto t = Get();
  return t && t->IsAlive() && !t->paused;
}

// This includes the delay and all cycles, while Duration is the length of one cycle. With a delay
// of 1 and 3 loops of 2 seconds, Elapsed runs up to 7 and Duration stays 2.
double TweenHandle::Elapsed() const {
  auto t = Get();
  return t ? t->Position() : 0;
}

double TweenHandle::Duration() const {
  auto t = Get();
  return t ? t->duration : 0;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto t = Get()) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetEase(std::string_view name) {
  return SetEase(EaseFromName(name));
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto t = Get()) {
    // Any negative count becomes -1, the endless setting; 0 is stored as given and plays as one
    // cycle.
    t->loops = loops < 0 ? -1 : loops;
    t->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(double seconds) {
  // NaN, infinite and negative delays all become 0; an infinite one would keep the tween from ever
  // starting.
  if (auto t = Get()) t->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (auto t = Get()) t->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::SetTarget(Object* target) {
  if (auto t = Get()) t->SetTarget(target);
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (auto t = Get()) t->SetRelative(relative);
  return *this;
}

// Setting a callback replaces the earlier one, here and in the three setters below; an empty
// function removes it.
TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
  if (auto t = Get()) t->onStart = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (auto t = Get()) t->onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
  if (auto t = Get()) t->onStepComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto t = Get()) t->onComplete = std::move(callback);
  return *this;
}

// Only sets a flag that Goto does not look at, so a paused tween inside a sequence still moves
// with the sequence.
void TweenHandle::Pause() {
  if (auto t = Get()) t->paused = true;
}

void TweenHandle::Play() {
  if (auto t = Get()) t->paused = false;
}

void TweenHandle::Kill(bool complete) {
  auto t = Get();
  if (!t) return;
  // Complete fires the remaining callbacks before the kill; in the other order it would return
  // without doing anything. The local pointer keeps the tween alive while they run.
  if (complete) t->Complete();
  t->Kill();
}

SequenceHandle::SequenceHandle(const std::shared_ptr<Sequence>& sequence) : TweenHandle(sequence) {}

std::shared_ptr<Sequence> SequenceHandle::Seq() const {
  // The cast is unchecked and relies on the constructor accepting nothing but a Sequence; a null
  // pointer stays null.
  return std::static_pointer_cast<Sequence>(Get());
}

// Notes on tweens that were placed after all, such as endless ones cut to one loop, are logged
// too. Without a current world the text is dropped.
SequenceHandle& SequenceHandle::Report(std::string_view operation, const std::string& problem) {
  if (!problem.empty() && World::Current())
    World::Current()->GetLog().Warningf("Sequence {}: {}", operation, problem);
  return *this;
}

// A handle whose tween is gone passes null, which Place answers with "no tween given". If the
// sequence itself is gone, nothing is logged.
SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
  auto s = Seq();
  return s ? Report("append", s->Append(tween.Get())) : *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
  auto s = Seq();
  return s ? Report("join", s->Join(tween.Get())) : *this;
}

SequenceHandle& SequenceHandle::Insert(double at, const TweenHandle& tween) {
  auto s = Seq();
  return s ? Report("insert", s->Insert(at, tween.Get())) : *this;
}

SequenceHandle& SequenceHandle::AppendInterval(double seconds) {
  auto s = Seq();
  return s ? Report("append interval", s->AppendInterval(seconds)) : *this;
}

SequenceHandle& SequenceHandle::PrependInterval(double seconds) {
  auto s = Seq();
  return s ? Report("prepend interval", s->PrependInterval(seconds)) : *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
  auto s = Seq();
  return s ? Report("append callback", s->AppendCallback(std::move(callback))) : *this;
}

SequenceHandle& SequenceHandle::InsertCallback(double at, std::function<void()> callback) {
  auto s = Seq();
  return s ? Report("insert callback", s->InsertCallback(at, std::move(callback))) : *this;
}

}  // namespace engine
