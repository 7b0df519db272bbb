/*
 * Hides the object it sits on when the "DisableOwnObject" message arrives. The object is
 * deactivated, not destroyed, so it can be shown again.
 */
#include "game/progression/BuyConfirmationDialog.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

bool BuyConfirmationDialog::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name != "DisableOwnObject") return false;
  DisableOwnObject();
  return true;
}

void BuyConfirmationDialog::DisableOwnObject() { Owner().SetActive(false); }

ENGINE_REGISTER_TYPE(BuyConfirmationDialog, "BuyConfirmationDialog");
