/*
 * Ties a drip band to its stand and drains the stand's bag while the band is on a character.
 * IUpdate looks at the band's parent each time and starts or stops one drain routine, whose handle
 * salining also tells whether a drain is running.
 */
#include "game/characters/IOSlineBand.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/bases/town/IOSalinePack.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/IOSalineStand.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(IOSlineBand, "IOSlineBand");

void IOSlineBand::VisitFields(engine::FieldVisitor& v) {
  Tethered::VisitFields(v);
  ENGINE_FIELD(v, ioSalineStand);
}

void IOSlineBand::Init() {
  InitWorn(ID::SALINEBAND, {}, {}, OrderReset::UnlessOnCharacter, StaysOn::Character, false);
  // Replaces whatever release partners InitWorn set up with these three.
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::CHARACTER, ID::WALL, ID::GROUND});
  StartAtHome();
}

Core::Entities::IEntity* IOSlineBand::Home() const { return ioSalineStand.Get(); }

void IOSlineBand::IUpdate() {
  Tethered::IUpdate();
  const Core::Entities::IEntity* parent = Parent();
  if (parent && parent->id == ID::CHARACTER) {
    Core::Entities::IOSalineStand* stand = ioSalineStand.Get();
    Core::Entities::IOSalinePack* bag = stand ? stand->saline.Get() : nullptr;
    // Without a stand or bag nothing starts, and the test repeats on each update, so a bag hung
    // later begins to drain then.
    if (!salining && bag) salining = StartRoutine(bag->DecrasingLiquid());
  } else if (!parent || parent->id == ID::SALINESTAND) {
    StopDrain();
  }
}

void IOSlineBand::StopDrain() {
  if (!salining) return;
  StopRoutine(salining);
  // The cleared handle is what lets the next wearing start a drain again.
  salining = {};
}

}  // namespace Core::Entities::Character_2::Wearable
