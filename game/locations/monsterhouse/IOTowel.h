#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class BoxCollider2D;
class SceneObject;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

// The monster house's towel (id 2005): folded while carried and wherever it is put, open on the
// holding rod; a character does not take it.
class IOTowel : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> open;   // the open towel's picture
  engine::Ref<engine::SceneObject> close;  // the folded towel's picture

  // Run-time state:
  engine::Ref<engine::BoxCollider2D> openCol, closeCol;  // the pictures' boxes

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void CloseTowel();
  void OpenTowel();
  bool OnHandleInteractor(Core::Entities::IEntity* entity) override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;

 private:
  void Show(bool opened);
};

}  // namespace Fablewick::DidivurAvuvo
