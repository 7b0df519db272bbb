#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Routine.h"

namespace engine {
class Transform;
}
namespace Core::Entities {
class IObject;
}

namespace Core::Systems {

class InteractiveSystem;

// The room's load and save for one hub: reads the scene file ("<scene id>.json") and rebuilds the
// saved objects under the hub in their saved order, and exports the objects directly under the hub
// and writes them back. The scene id, the camera and the objects stay the hub's; this class works on
// them through the hub.
class RoomStore {
 public:
  explicit RoomStore(InteractiveSystem& hub);
  ~RoomStore();
  RoomStore(const RoomStore&) = delete;
  RoomStore& operator=(const RoomStore&) = delete;

  // The camera's start: reads and parses the file without reporting and hands it to the scrolling
  // object; the parse is kept for Load, which reads the same text, so a big room is not parsed twice.
  engine::Routine InitializeCameraPosition();
  // Reads the file into data (what cannot be read is left out, logged), rebuilds every saved object
  // one frame apart, lets them settle in depth order and shows the shell's back and floor buttons.
  engine::Routine Load(std::shared_ptr<nlohmann::json> data);
  // Rebuilds one saved object from its template GUID, or gives none (logged).
  Core::Entities::IObject* GenerateIObject(const nlohmann::json& record);

  // {"items": [...], "cameraPosition": camera local x}.
  nlohmann::ordered_json Export();
  // Appends the records of the active objects directly under the parent: characters are skipped,
  // a children-serializer group is replaced by its own children, objects giving no record are skipped.
  static void SerializeChildren(engine::Transform& parent, nlohmann::ordered_json& array);
  // Writes the data as the scene file; a scene without a scene id writes nothing.
  void Save(const nlohmann::ordered_json& data);

 private:
  // Reads the scene file; what cannot be read is left out (logged: a damaged file keeps its whole
  // records before the damage), and a copy of a file that did not read whole is kept under
  // "<file>.unreadable" (numbered, oldest first) before a later save replaces it.
  engine::Routine ReadSceneFile(std::shared_ptr<nlohmann::json> out);

  // The scene file as the camera's start read and parsed it; dropped once Load has read.
  struct ParsedSceneFile;
  InteractiveSystem& hub_;
  std::unique_ptr<ParsedSceneFile> parsedSceneFile_;
};

}  // namespace Core::Systems
