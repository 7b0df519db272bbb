#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace Core::Entities {
class IOSimple;
}

// A name-based merge rule; the drop-time match does not consult it.
struct MergeCondition {
  std::string A;
  std::string B;
  std::string C;
  engine::Ref<Core::Entities::IOSimple> ioSimple;
  engine::Ref<Core::Entities::IOSimple> ioSimple2;
  engine::Ref<Core::Entities::IOSimple> ioSimple3;

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, A);
    ENGINE_FIELD(v, B);
    ENGINE_FIELD(v, C);
  }
};
