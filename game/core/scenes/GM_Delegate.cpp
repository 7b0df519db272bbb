/*
 * Opens the selection screen when a bound control sends "Play"; any other message is reported as
 * unhandled by returning false.
 */
#include "game/core/scenes/GM_Delegate.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/scenes/GameManager_2.h"

void GM_Delegate::Play() { GameManager_2::LoadScene("SelectionScreen", nullptr); }

bool GM_Delegate::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name != "Play") return false;
  Play();
  return true;
}

ENGINE_REGISTER_TYPE(GM_Delegate, "GM_Delegate");
