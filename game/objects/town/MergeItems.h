#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

// One row of the merge table: the two merge kinds that, dropped together, become the template at path.
struct MergeItems {
  int A = 0;
  int B = 0;
  std::string path;

  void VisitFields(engine::FieldVisitor& v) {
    v.Field("A", A);
    v.Field("B", B);
    v.Field("path", path);
  }
};
