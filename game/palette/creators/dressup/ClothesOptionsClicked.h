#pragma once

#include <string>

#include "game/core/entities/IObject.h"

namespace DressUp {

// A clothes option of the dress-up screen as a scene object: it takes no pointer and does nothing.
class ClothesOptionsClicked : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  int count = 0;  // kept, not read; 0

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override {}
  IObject* OnPointerDown(engine::Vec2 /*point*/, int /*pointerId*/) override { return nullptr; }
  void getObjName(const std::string& /*name*/, int /*index*/) {}
};

}  // namespace DressUp
