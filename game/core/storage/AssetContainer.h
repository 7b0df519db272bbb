#pragma once

#include <string>

namespace engine {
class FieldVisitor;
}

// One catalogue record: an asset's name, its GUID and the path its bundle stores it under.
struct AssetContainer {
  std::string name;
  std::string guid;
  std::string path;

  void VisitFields(engine::FieldVisitor& v);
};
