/*
 * Shows or hides a settings button according to the consent service's privacy-options requirement
 * and opens the form on a click. The requirement is read at start and again after the form is
 * dismissed, since the player's choices there may change it.
 */
#include "game/services/ads/UmpPrivacyButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/ConsentService.h"
#include "engine/ui/Button.h"

namespace {

bool Required(engine::World& world) {
  return world.System<engine::ConsentService>().PrivacyOptionsRequirementStatus() ==
         engine::PrivacyOptionsRequirement::Required;
}

}  // namespace

void UmpPrivacyButton::OnCreate() { privacyButton = GetComponent<engine::Button>(); }

void UmpPrivacyButton::OnStart() {
  if (!Required(GetWorld())) {
    // The object is switched off before a click handler is added, so a button that is not required
    // stays unwired.
    Owner().SetActive(false);
    return;
  }
  if (!privacyButton) {
    GetWorld().GetLog().Warning("The privacy options button has no button on its object");
    return;
  }
  engine::Ref<UmpPrivacyButton> self(this);
  privacyButton->onClick.Add([self] {
    if (self) self->ShowPrivacyOptionsForm();
  });
}

void UmpPrivacyButton::ShowPrivacyOptionsForm() {
  GetWorld().GetLog().Info("Showing privacy options form using button.");
  engine::Ref<UmpPrivacyButton> self(this);
  // The world is captured separately from the button, so that an error is still logged when the
  // button was destroyed while the form was open.
  engine::World* world = &GetWorld();
  GetWorld().System<engine::ConsentService>().ShowPrivacyOptionsForm(
      [self, world](std::optional<engine::ConsentError> error) {
        if (error) world->GetLog().Error("Error showing privacy options form with error: " + error->message);
        if (self) self->OnFormDismissed();
      });
}

void UmpPrivacyButton::OnFormDismissed() {
  // This runs after a failed form too: if the requirement still stands, the button stays usable
  // for another try.
  const bool required = Required(GetWorld());
  if (privacyButton) privacyButton->interactable = required;
  Owner().SetActive(required);
}

ENGINE_REGISTER_TYPE(UmpPrivacyButton, "UmpPrivacyButton");
