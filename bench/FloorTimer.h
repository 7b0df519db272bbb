// Times a benchmark's work beside its floor: the least work that gives the same result with plain
// libraries and plain loops. The work's time is the benchmark's own (manual time).
//
// The environment's TOVIK_BENCH_PART picks what a process times:
// - unset: both, the floor right after the work in each iteration; the floor shows as two counters,
//   its time per iteration ("floor_ms" or "floor_us") and how many floors the work costs ("x_floor").
//   Quick, but the floor runs on the heap and in the caches the work just left.
// - "work": the work alone; "floor": the floor alone, reported as the benchmark's own time, with the
//   counter "floor_part" set. bench/run.sh alternates such processes, so each part runs on a heap of
//   its own, and prints work, floor and ratio per benchmark.
// A benchmark's loop therefore never feeds the floor from what its work made in the same iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string_view>

namespace bench {

class FloorTimer {
 public:
  enum class Unit { kMillisecond, kMicrosecond };

  FloorTimer(benchmark::State& state, Unit unit) : state_(state), unit_(unit), part_(PartOfProcess()) {}

  template <class F>
  void Work(F&& work) {
    if (part_ == Part::kFloor) return;
    double seconds = Time(work);
    work_ += seconds;
    state_.SetIterationTime(seconds);
  }

  template <class F>
  void Floor(F&& floor) {
    if (part_ == Part::kWork) return;
    double seconds = Time(floor);
    floor_ += seconds;
    if (part_ == Part::kFloor) state_.SetIterationTime(seconds);
  }

  // False in a process that times the floor alone: checks of what the work made are skipped.
  bool WorkRuns() const { return part_ != Part::kFloor; }

  void Report() {
    if (part_ == Part::kFloor) state_.counters["floor_part"] = 1;
    if (part_ != Part::kBoth) return;
    bool ms = unit_ == Unit::kMillisecond;
    state_.counters[ms ? "floor_ms" : "floor_us"] =
        benchmark::Counter(floor_ * (ms ? 1e3 : 1e6), benchmark::Counter::kAvgIterations);
    state_.counters["x_floor"] = floor_ > 0 ? work_ / floor_ : 0;
  }

 private:
  enum class Part { kBoth, kWork, kFloor };

  static Part PartOfProcess() {
    const char* part = std::getenv("TOVIK_BENCH_PART");
    if (!part) return Part::kBoth;
    std::string_view name(part);
    return name == "work" ? Part::kWork : name == "floor" ? Part::kFloor : Part::kBoth;
  }

  template <class F>
  static double Time(F& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  benchmark::State& state_;
  Unit unit_;
  Part part_;
  double work_ = 0;
  double floor_ = 0;
};

}  // namespace bench
