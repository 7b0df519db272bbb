/*
 * Routes a tap to the linked lift, with isSameFloor choosing the action; sceneName matters only
 * when that flag is off. A button without a lift reports the tap as not taken.
 */
#include "game/objects/care/IOLiftButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"
#include "game/palette/travel/IOLift.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOLiftButton, "IOLiftButton");

void IOLiftButton::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, iOLift);
  ENGINE_FIELD(v, isSameFloor);
  ENGINE_FIELD(v, sceneName);
}

void IOLiftButton::Init() {
  IObject::Init();
  // Set after the base Init, so its set-up cannot overwrite these values.
  id = Core::ID::LIFTBUTTON;
  isStatic = true;
}

bool IOLiftButton::OnTap(engine::Vec2, int) {
  Core::Systems::TelePort::IOLift* lift = iOLift.Get();
  if (!lift) return false;
  if (isSameFloor) lift->OnSameTap();
  else lift->OnButtonTap(sceneName);
  return true;
}

}  // namespace Core::Entities
