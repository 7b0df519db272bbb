/*
 * Keeps the last drag step in move and hands it to the tilt on each update, after the prop's own.
 */
#include "game/objects/common/IORocket.h"

#include "engine/core/TypeRegistry.h"

namespace _Brindlewood::Scripts {

void IORocket::OnMoved(engine::Vec2 step) {
  IOSimple::OnMoved(step);
  move = step;
}

void IORocket::IUpdate() {
  IOSimple::IUpdate();
  rotation.Step(*this, move, 0.05f);
}

}  // namespace _Brindlewood::Scripts

ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::IORocket, "IORocket");
