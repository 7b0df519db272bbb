#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class Component;
}

// A read of one stored file spread over frames: the writable root or the text resources first
// (StorageManager::ReadNow), then the read-only root; a file found nowhere leaves the default text.
// Made by StorageManager::Read; an operation owned by a shared_ptr stays alive while its read runs.
class ReadOperation : public std::enable_shared_from_this<ReadOperation> {
 public:
  using Callback = std::function<void(const std::optional<std::string>&)>;

  ReadOperation(std::string file, std::optional<std::string> defaultData);

  std::string file;
  std::optional<std::string> data;  // the default until the read ends, then the text read

  bool isComplete() const { return isComplete_; }
  ReadOperation& OnComplete(Callback callback);
  // Starts Read as a routine on the host.
  ReadOperation& Start(engine::Component& host);
  // The read as a routine, to start or to run to its end inside another routine.
  engine::Routine Read();

 private:
  static engine::Routine ReadRoutine(std::shared_ptr<ReadOperation> keepAlive, ReadOperation* self);
  void Finish();

  bool isComplete_ = false;
  Callback _action;
};
