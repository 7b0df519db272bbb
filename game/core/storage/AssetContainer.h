#pragma once

#include <string>

namespace engine {
class FieldVisitor;
}

// One catalogue record: an asset's name, its GUID and the path its bundle stores it under.
struct AssetContainer {
  // Content fields (keys as named):
  std::string name;  // the asset's name, for lookups by name
  std::string guid;  // the asset's GUID, for lookups by GUID (saved records name templates by it)
  std::string path;  // where the bundle stores the asset

  void VisitFields(engine::FieldVisitor& v);
};
