#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

// One row of the merge table: the two merge kinds that, dropped together, become the template at path.
struct MergeItems {
  // Content fields (keys as named):
  int A = 0;  // the merge kind ("mergerID") of one of the two, either way round
  int B = 0;  // the merge kind of the other
  std::string path;  // bundle path of the template made where the target stood

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, A);
    ENGINE_FIELD(v, B);
    ENGINE_FIELD(v, path);
  }
};
