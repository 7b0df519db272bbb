#include "game/core/storage/ReadOperation.h"

#include <filesystem>
#include <system_error>

#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/core/storage/StorageManager.h"
#include "game/core/storage/TextEncoding.h"

ReadOperation::ReadOperation(std::string file_, std::optional<std::string> defaultData)
    : file(std::move(file_)), data(std::move(defaultData)) {}

ReadOperation& ReadOperation::OnComplete(Callback callback) {
  _action = std::move(callback);
  return *this;
}

ReadOperation& ReadOperation::Start(engine::Component& host) {
  host.StartRoutine(Read());
  return *this;
}

engine::Routine ReadOperation::Read() { return ReadRoutine(weak_from_this().lock(), this); }

void ReadOperation::Finish() {
  isComplete_ = true;
  if (_action) _action(data);
}

engine::Routine ReadOperation::ReadRoutine(std::shared_ptr<ReadOperation> keepAlive, ReadOperation* self) {
  (void)keepAlive;  // held by the routine frame so the operation outlives its read
  if (auto text = StorageManager::ReadNow(self->file, std::nullopt)) {
    self->data = std::move(*text);
    self->Finish();
    co_return;
  }
  // Not in the writable root nor a text resource: the read-only root is the one place left.
  engine::World* world = engine::World::Current();
  std::string root = StorageManager::InternalLocation();
  if (world && root.find("://") != std::string::npos) {
    // The read-only root of this build is a folder, never a URL, so no web read is made here.
    world->GetLog().Warningf("Cannot read \"{}{}\": web locations are not read; the default is kept", root,
                             self->file);
  } else if (world && !root.empty()) {
    root.pop_back();  // the trailing "/"
    auto full = world->Files().ResolveInside(root, self->file);
    std::error_code ec;
    if (full && std::filesystem::is_regular_file(*full, ec)) {
      auto bytes = world->Files().ReadAllBytes(*full);
      auto text = bytes ? DecodeStoredText(std::string(bytes->begin(), bytes->end())) : std::nullopt;
      if (text)
        self->data = std::move(*text);
      else
        world->GetLog().Errorf("Reading \"{}\" failed; the default is kept", full->string());
    }
  }
  self->Finish();
}
