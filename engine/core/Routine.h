#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;
struct RoutineState;

// Identifies a started routine; 0 is "none".
struct RoutineHandle {
  int id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// A resumable routine (a C++20 coroutine) run by the world's scheduler on behalf of a component.
// Routines are member functions or take their arguments by value: their frames outlive the caller.
// `co_await` of another Routine runs it nested, to its end, before the caller continues.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> parent;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Nested run: the awaiting routine continues when this one has ended.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame, Until, While, Operation, Routine };
  Kind kind = Kind::None;
  double until = 0;
  int64_t frame = 0;  // the frame in which the wait began; waits resume in a later frame
  std::function<bool()> predicate;
  std::shared_ptr<AsyncOperation> operation;
  int routineId = 0;
};

// The awaitable behind every wait below.
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Scaled game seconds; 0 or less than a frame resumes at the next frame.
RoutineAwaiter WaitSeconds(double seconds);
RoutineAwaiter WaitUnscaledSeconds(double seconds);
RoutineAwaiter WaitNextFrame();
// Resumes after this frame's late hooks, before the frame ends (the picture is complete then).
RoutineAwaiter WaitEndOfFrame();
// g++ 12 may destroy twice what a lambda written inside the co_await expression holds by value:
// let such a lambda capture only pointers and plain values (a pointer to a local of the routine is fine).
RoutineAwaiter WaitUntil(std::function<bool()> condition);
RoutineAwaiter WaitWhile(std::function<bool()> condition);
// Resumes once the operation is done (at once when it already is).
RoutineAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);
// Resumes once another started routine has ended or was stopped.
RoutineAwaiter WaitFor(RoutineHandle routine);

}  // namespace engine
