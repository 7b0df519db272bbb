#pragma once

#include <string>

namespace engine {
class FieldVisitor;
}

namespace Core::Systems::Palette {

// One decoration item of a room's catalogue: its project path and template GUID.
struct IEntityContainer {
  // Content fields (keys as named):
  std::string path;  // the item template's project path; default empty
  std::string guid;  // the item template's GUID; default empty

  void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Core::Systems::Palette
