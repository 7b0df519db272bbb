#include "game/services/plugin/ConsentDialog.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"

namespace QuilletPlugin::UI::ConsentDemo {

bool ConsentDialog::IsConsentAgreed() {
  engine::World* world = engine::World::Current();
  return world && world->Prefs().HasKey(CONSENT_AGREEMENT);
}

void ConsentDialog::AcceptedTermsAndConditions() {
  engine::World& world = GetWorld();
  world.Prefs().SetString(CONSENT_AGREEMENT, world.LocalClock().Format("%Y-%m-%d %H:%M:%S"));
  world.Prefs().Save();
  // Taken out first: the action may open another dialog.
  std::function<void()> agreed = std::move(action);
  action = nullptr;
  if (agreed) agreed();
  Owner().SetActive(false);
  world.Destroy(&Owner(), 1);
}

bool ConsentDialog::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name != "AcceptedTermsAndConditions") return false;
  AcceptedTermsAndConditions();
  return true;
}

}  // namespace QuilletPlugin::UI::ConsentDemo

ENGINE_REGISTER_TYPE(QuilletPlugin::UI::ConsentDemo::ConsentDialog, "ConsentDialog");
