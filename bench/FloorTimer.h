// Times a benchmark's work beside its floor: the least work that gives the same result with the
// libraries alone. Both run in the same iteration, so both see the same machine load. The work's time
// is the benchmark's own (manual time); the floor shows as two counters: the floor's time per
// iteration ("floor_ms" or "floor_us") and how many floors the work costs ("x_floor").
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

class FloorTimer {
 public:
  enum class Unit { kMillisecond, kMicrosecond };

  FloorTimer(benchmark::State& state, Unit unit) : state_(state), unit_(unit) {}

  template <class F>
  void Work(F&& work) {
    double seconds = Time(work);
    work_ += seconds;
    state_.SetIterationTime(seconds);
  }

  template <class F>
  void Floor(F&& floor) {
    floor_ += Time(floor);
  }

  void Report() {
    bool ms = unit_ == Unit::kMillisecond;
    state_.counters[ms ? "floor_ms" : "floor_us"] =
        benchmark::Counter(floor_ * (ms ? 1e3 : 1e6), benchmark::Counter::kAvgIterations);
    state_.counters["x_floor"] = floor_ > 0 ? work_ / floor_ : 0;
  }

 private:
  template <class F>
  static double Time(F& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  benchmark::State& state_;
  Unit unit_;
  double work_ = 0;
  double floor_ = 0;
};

}  // namespace bench
