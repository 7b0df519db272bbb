// Placeholder bodies so that callers link; the shell's behaviour is being written.
#include "game/core/scenes/GameManager_2.h"

#include "engine/core/TypeRegistry.h"

void GameManager_2::VisitFields(engine::FieldVisitor&) {}
void GameManager_2::OnCreate() {}
void GameManager_2::OnStart() {}
void GameManager_2::OnFrame() {}
void GameManager_2::OnDestroy() {}
bool GameManager_2::OnMessage(std::string_view, const engine::MessageArg&) { return false; }
GameManager_2* GameManager_2::Instance() { return nullptr; }
GameManager_2* GameManager_2::Existing() { return nullptr; }
void GameManager_2::LoadScene(const std::string&, SceneConfig) {}
void GameManager_2::ShowBackButton(bool) {}
void GameManager_2::ShowUpDownButtons(bool) {}
void GameManager_2::ShowGlobalVolumeButton(bool) {}
SceneType GameManager_2::CurrentSceneType() { return SceneType::NONE; }
void GameManager_2::SetCurrentSceneType(SceneType) {}
const std::vector<std::string>& GameManager_2::isBannerAdScene() {
  static std::vector<std::string> none;
  return none;
}
const std::vector<std::string>& GameManager_2::isBannerAdInMiniGame() {
  static std::vector<std::string> none;
  return none;
}
GameManager_2::Clock::time_point& GameManager_2::nextInterstitialTime() {
  static Clock::time_point none;
  return none;
}
int GameManager_2::GlobalVolume() const { return 1; }
void GameManager_2::SetGlobalVolume(int) {}
int GameManager_2::Count() const { return 5; }
void GameManager_2::SetCount(int) {}
void GameManager_2::BlockInputs(bool) {}
void GameManager_2::UpdateSoundPackPosition() {}
void GameManager_2::ToggleSoundButton() {}
void GameManager_2::ToggleGlobalVolume() {}
void GameManager_2::ShowHUD(bool) {}
void GameManager_2::OnBack() {}
engine::Routine GameManager_2::RequestInterstitialAd(std::function<void()>) { co_return; }
void GameManager_2::ResetInterstialAdTimer() {}
void GameManager_2::ShowExitDialog() {}
void GameManager_2::ChangeBackButtonVisual(engine::Sprite*) {}
void GameManager_2::ResetBackButtonVisual() {}
void GameManager_2::UpdateConsent() {}
void GameManager_2::ChangeStack(const std::string&) {}
void GameManager_2::HomeStack() {}

ENGINE_REGISTER_TYPE(GameManager_2, "GameManager_2");
