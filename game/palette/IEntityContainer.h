#pragma once

#include <string>

namespace engine {
class FieldVisitor;
}

namespace Core::Systems::Palette {

// One decoration item of a room's catalogue: its project path and template GUID.
struct IEntityContainer {
  std::string path;
  std::string guid;

  void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Core::Systems::Palette
