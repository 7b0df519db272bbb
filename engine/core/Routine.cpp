/*
 * Runs coroutine routines over many frames. Start takes over a routine's frame and runs it at once
 * to its first wait, which stores its terms in the shared RoutineState and names the coroutine to
 * resume as the leaf. A Resume pass tests those terms and continues the leaf. A nested routine
 * shares its caller's state and moves the leaf down, then back up when it ends. Stopping only
 * marks a state; Sweep frees the frame later.
 */
#include "engine/core/Routine.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// The nested routine takes over its caller's state and becomes the leaf, so its own waits reach
// the same scheduler entry. Returning the handle starts it directly, since routines are created
// suspended.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  RoutineState* state = awaiting.promise().state;
  handle_.promise().state = state;
  handle_.promise().parent = awaiting;
  if (state) state->leaf = handle_;
  return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
  auto& p = self.promise();
  // The awaiting routine becomes the leaf again and continues within the same resume, not a frame
  // later. A top routine has no parent: the no-op handle gives control back to whoever resumed it.
  if (p.parent) {
    if (p.state) p.state->leaf = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  if (state) {
    state->stopped = true;
    if (World* w = state->world) w->GetLog().Error("A routine ended with an exception");
  }
}

bool RoutineAwaiter::await_ready() const noexcept {
  if (wait.kind == RoutineWait::Kind::Operation) return !wait.operation || wait.operation->IsDone();
  return false;
}

void RoutineAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* state = h.promise().state;
  if (!state) return;
  state->wait = wait;
  state->leaf = h;
  World& w = *state->world;
  state->wait.frame = w.FrameCount();
  // until arrives as a duration and is stored as a deadline: 0.5 awaited at time 2 becomes 2.5.
  if (wait.kind == RoutineWait::Kind::Seconds) state->wait.until = w.Time() + wait.until;
  if (wait.kind == RoutineWait::Kind::UnscaledSeconds) state->wait.until = w.UnscaledTime() + wait.until;
}

static RoutineAwaiter Make(RoutineWait::Kind kind) {
  RoutineAwaiter a;
  a.wait.kind = kind;
  return a;
}

RoutineAwaiter WaitSeconds(double seconds) {
  auto a = Make(RoutineWait::Kind::Seconds);
  a.wait.until = seconds;
  return a;
}

RoutineAwaiter WaitUnscaledSeconds(double seconds) {
  auto a = Make(RoutineWait::Kind::UnscaledSeconds);
  a.wait.until = seconds;
  return a;
}

RoutineAwaiter WaitNextFrame() { return Make(RoutineWait::Kind::NextFrame); }
RoutineAwaiter WaitEndOfFrame() { return Make(RoutineWait::Kind::EndOfFrame); }

RoutineAwaiter WaitUntil(std::function<bool()> condition) {
  auto a = Make(RoutineWait::Kind::Until);
  a.wait.predicate = std::move(condition);
  return a;
}

RoutineAwaiter WaitWhile(std::function<bool()> condition) {
  auto a = Make(RoutineWait::Kind::While);
  a.wait.predicate = std::move(condition);
  return a;
}

RoutineAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
  auto a = Make(RoutineWait::Kind::Operation);
  a.wait.operation = std::move(operation);
  return a;
}

RoutineAwaiter WaitFor(RoutineHandle routine) {
  auto a = Make(RoutineWait::Kind::Routine);
  // An id of 0, or of a routine already swept, counts as not running, so the wait ends in the next
  // frame.
  a.wait.routineId = routine.id;
  return a;
}

// --- Scheduler ------------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : states_)
    if (s->top) s->top.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
  if (!routine.Valid()) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = nextId_++;
  state->world = &world_;
  state->host = &host;
  state->hostKey = &host;
  state->top = routine.Release();
  state->top.promise().state = state.get();
  state->leaf = state->top;
  RoutineState* s = state.get();
  states_.push_back(std::move(state));
  RoutineHandle handle{s->id};
  Run(*s);
  return handle;
}

void RoutineScheduler::Run(RoutineState& s) {
  // Cleared first, because the routine fills in its next wait while it runs.
  s.wait = {};
  s.leaf.resume();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  // Only marks: a routine may stop itself, and destroying a frame that is still running is
  // undefined.
  for (auto& s : states_)
    if (s->id == handle.id) s->stopped = true;
}

void RoutineScheduler::StopAll(const Component* host) {
  for (auto& s : states_)
    if (s->hostKey == host) s->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& s : states_)
    if (s->id == handle.id) return !s->stopped && !s->top.done() && s->host;
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const auto& s : states_)
    if (!s->stopped && !s->top.done() && s->host) ++n;
  return n;
}

bool RoutineScheduler::Ready(const RoutineState& s, bool endOfFrame) const {
  using K = RoutineWait::Kind;
  const RoutineWait& w = s.wait;
  // An end-of-frame wait skips the frame test below, so it can end in the frame it began.
  if (endOfFrame) return w.kind == K::EndOfFrame;
  if (w.kind == K::EndOfFrame) return false;
  // Every other wait resumes no earlier than the next frame.
  if (w.frame >= world_.FrameCount()) return false;
  switch (w.kind) {
    case K::None:
    case K::NextFrame: return true;
    // The slack absorbs rounding: ten steps of 0.1 add up to just under 1, yet end a wait of 1.
    case K::Seconds: return world_.Time() + 1e-6 >= w.until;
    case K::UnscaledSeconds: return world_.UnscaledTime() + 1e-6 >= w.until;
    case K::Until: return !w.predicate || w.predicate();
    case K::While: return !w.predicate || !w.predicate();
    case K::Operation: return !w.operation || w.operation->IsDone();
    case K::Routine: return !IsRunning(RoutineHandle{w.routineId});
    case K::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::Resume(bool endOfFrame) {
  // Routines started while resuming are not resumed again in this pass.
  size_t count = states_.size();
  for (size_t i = 0; i < count; ++i) {
    // States are held by pointer, so s stays valid when the routine starts others and states_
    // grows.
    RoutineState& s = *states_[i];
    if (s.stopped || s.top.done() || !s.host) continue;
    if (!Ready(s, endOfFrame)) continue;
    Run(s);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  for (size_t i = 0; i < states_.size();) {
    RoutineState& s = *states_[i];
    if (s.stopped || s.top.done() || !s.host) {
      Routine::Handle top = s.top;
      // Removed before its frame is destroyed: destructors of the routine's locals may call the
      // scheduler and must not find this entry. Destroying the top frame also frees the nested
      // routines it holds.
      states_.erase(states_.begin() + i);
      top.destroy();
    } else {
      ++i;
    }
  }
}

}  // namespace engine
