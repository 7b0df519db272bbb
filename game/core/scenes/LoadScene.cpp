// Placeholder bodies so that callers link; the floor buttons' behaviour is being written.
#include "game/core/scenes/LoadScene.h"

#include "engine/core/TypeRegistry.h"

LoadScene* LoadScene::Instance() { return nullptr; }
void LoadScene::VisitFields(engine::FieldVisitor&) {}
void LoadScene::OnCreate() {}
void LoadScene::OnDestroy() {}
bool LoadScene::OnMessage(std::string_view, const engine::MessageArg&) { return false; }
void LoadScene::OnSceneLoad(IslandNames, const std::string&) {}
void LoadScene::ShowButton(bool) {}
void LoadScene::OnButtonTap(int) {}
void LoadScene::LoadingScene() {}
engine::Routine LoadScene::UpdateBtnPosition(bool) { co_return; }

ENGINE_REGISTER_TYPE(LoadScene, "LoadScene");
