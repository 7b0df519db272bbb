#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Animator;
}

namespace Fablewick::DidivurAvuvo {

// A ladle (id 2054) that stirs ("anim1") while held over a cauldron (4150) or cooking utensils
// (5037) and rests ("anim0") when it leaves them; it hangs in the ladle stand.
class IOLadle : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Animator> animator;  // none: it only hovers

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHoverEnter(Core::Entities::IEntity* entity) override;
  void OnHoverExit(Core::Entities::IEntity* entity) override;
};

}  // namespace Fablewick::DidivurAvuvo
