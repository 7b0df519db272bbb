#include "game/characters/IOOxygenMask.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/Tether.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(IOOxygenMask, "IOOxygenMask");

void IOOxygenMask::VisitFields(engine::FieldVisitor& v) {
  MaskWear::VisitFields(v);
  ENGINE_FIELD(v, parentObj);
  ENGINE_FIELD(v, restricCollid);
}

void IOOxygenMask::Init() {
  MaskWear::Init();
  id = ID::OXYGENMASK;
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::CHARACTER, ID::WALL, ID::GROUND});
  initPos = LocalPosition();
  if (parentObj) SetParent(parentObj.Get(), nullptr);
}

void IOOxygenMask::IUpdate() {
  MaskWear::IUpdate();
  const Core::Entities::IEntity* parent = Parent();
  if (parent && parent->id == ID::CHARACTER && Tether::Outside(Position(), restricCollid.Get()))
    Tether::ReturnHome(*this, parentObj.Get(), initPos);
}

engine::Vec3 IOOxygenMask::OnPositionUpdate(engine::Vec3 position) {
  return MaskWear::OnPositionUpdate(Tether::Clamp(position, restricCollid.Get()));
}

bool IOOxygenMask::OnHandleInteractor(Core::Entities::IEntity* entity) {
  if (entity && (entity->id == ID::GROUND || entity->id == ID::WALL)) {
    Tether::ReturnHome(*this, parentObj.Get(), initPos);
    return true;
  }
  return MaskWear::OnHandleInteractor(entity);
}

float IOOxygenMask::Xmin() const { return restricCollid ? restricCollid->Bounds().min.x : 0; }
float IOOxygenMask::Xmax() const { return restricCollid ? restricCollid->Bounds().max.x : 0; }
float IOOxygenMask::Ymin() const { return restricCollid ? restricCollid->Bounds().min.y : 0; }
float IOOxygenMask::Ymax() const { return restricCollid ? restricCollid->Bounds().max.y : 0; }

}  // namespace Core::Entities::Character_2::Wearable
