#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

// One row of the merge table: the two merge kinds that, dropped together, become the template at path.
struct MergeItems {
  int A = 0;
  int B = 0;
  std::string path;

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, A);
    ENGINE_FIELD(v, B);
    ENGINE_FIELD(v, path);
  }
};
