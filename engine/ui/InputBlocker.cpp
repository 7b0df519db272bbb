/*
 * Holds one input block from enable to disable; blocking_ keeps the block and unblock calls paired
 * even if either callback is repeated.
 */
#include "engine/ui/InputBlocker.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

ENGINE_REGISTER_TYPE(InputBlocker, "InputBlocker");

void InputBlocker::OnEnable() {
  if (blocking_) return;
  GetWorld().System<Input>().BlockAllInput();
  blocking_ = true;
}

void InputBlocker::OnDisable() {
  if (!blocking_) return;
  blocking_ = false;
  // Looked up with a null check, so disabling also works once the world has no input system.
  if (Input* input = GetWorld().FindSystem<Input>()) input->UnblockAllInput();
}

}  // namespace engine
