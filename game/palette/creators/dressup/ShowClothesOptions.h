#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/palette/creators/dressup/ColliderPress.h"

namespace Core::Entities::Character_2 {
class ClothManager;
}

namespace DressUp {

// A clothes-options control of the dress-up screen: it names a clothes type and a clothes manager;
// a press on it does nothing.
class ShowClothesOptions : public ColliderPress {
 public:
  // Content fields (keys as named):
  std::string type;  // the clothes type it stands for; empty
  engine::Ref<Core::Entities::Character_2::ClothManager> manager;  // kept, not used; none

  void VisitFields(engine::FieldVisitor& v) override;
  void OnColliderPressed() override {}
};

}  // namespace DressUp
