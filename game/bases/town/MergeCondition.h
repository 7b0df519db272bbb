#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace Core::Entities {
class IOSimple;
}

// A name-based merge rule; the drop-time match does not consult it.
struct MergeCondition {
  // Content fields (keys as named; kept as given, read by nothing):
  std::string A;  // the rule's first name
  std::string B;  // the rule's second name
  std::string C;  // the rule's third name

  // Run-time state (never set):
  engine::Ref<Core::Entities::IOSimple> ioSimple;
  engine::Ref<Core::Entities::IOSimple> ioSimple2;
  engine::Ref<Core::Entities::IOSimple> ioSimple3;

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, A);
    ENGINE_FIELD(v, B);
    ENGINE_FIELD(v, C);
  }
};
