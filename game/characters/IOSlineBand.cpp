#include "game/characters/IOSlineBand.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/Tether.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/IOSalinePack.h"
#include "game/objects/town/IOSalineStand.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(IOSlineBand, "IOSlineBand");

void IOSlineBand::VisitFields(engine::FieldVisitor& v) {
  WornItem::VisitFields(v);
  ENGINE_FIELD(v, ioSalineStand);
  ENGINE_FIELD(v, restricCollid);
}

void IOSlineBand::Init() {
  InitWorn(ID::SALINEBAND, {}, {}, OrderReset::UnlessOnCharacter, StaysOn::Character, false);
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::CHARACTER, ID::WALL, ID::GROUND});
  initPos = LocalPosition();
  if (ioSalineStand) SetParent(ioSalineStand.Get(), nullptr);
}

void IOSlineBand::IUpdate() {
  WornItem::IUpdate();
  const Core::Entities::IEntity* parent = Parent();
  if (parent && parent->id == ID::CHARACTER && Tether::Outside(Position(), restricCollid.Get()))
    Tether::ReturnHome(*this, ioSalineStand.Get(), initPos);
  parent = Parent();
  if (parent && parent->id == ID::CHARACTER) {
    Core::Entities::IOSalineStand* stand = ioSalineStand.Get();
    Core::Entities::IOSalinePack* bag = stand ? stand->saline.Get() : nullptr;
    if (!salining && bag) salining = StartRoutine(bag->DecrasingLiquid());
  } else if (!parent || parent->id == ID::SALINESTAND) {
    StopDrain();
  }
}

void IOSlineBand::StopDrain() {
  if (!salining) return;
  StopRoutine(salining);
  salining = {};
}

engine::Vec3 IOSlineBand::OnPositionUpdate(engine::Vec3 position) {
  return WornItem::OnPositionUpdate(Tether::Clamp(position, restricCollid.Get()));
}

bool IOSlineBand::OnHandleInteractor(Core::Entities::IEntity* entity) {
  if (entity && (entity->id == ID::GROUND || entity->id == ID::WALL)) {
    Tether::ReturnHome(*this, ioSalineStand.Get(), initPos);
    return true;
  }
  return WornItem::OnHandleInteractor(entity);
}

float IOSlineBand::Xmin() const { return restricCollid ? restricCollid->Bounds().min.x : 0; }
float IOSlineBand::Xmax() const { return restricCollid ? restricCollid->Bounds().max.x : 0; }
float IOSlineBand::Ymin() const { return restricCollid ? restricCollid->Bounds().min.y : 0; }
float IOSlineBand::Ymax() const { return restricCollid ? restricCollid->Bounds().max.y : 0; }

}  // namespace Core::Entities::Character_2::Wearable
