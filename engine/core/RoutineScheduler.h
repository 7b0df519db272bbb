#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class World;

struct RoutineState {
  int id = 0;
  World* world = nullptr;
  Ref<Component> host;
  const Component* hostKey = nullptr;
  Routine::Handle top;
  std::coroutine_handle<> leaf;
  RoutineWait wait;
  bool stopped = false;
};

// Runs the routines of every component: resumes those whose wait is over, once per frame phase.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component& host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* host);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  // Resumes routines whose waits are over: the frame phase, or the end-of-frame phase.
  void Resume(bool endOfFrame);
  // Frees the frames of ended, stopped and orphaned routines.
  void Sweep();

 private:
  bool Ready(const RoutineState& s, bool endOfFrame) const;
  void Run(RoutineState& s);

  World& world_;
  std::vector<std::unique_ptr<RoutineState>> states_;
  int nextId_ = 1;
};

}  // namespace engine
