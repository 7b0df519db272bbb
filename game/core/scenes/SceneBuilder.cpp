// Placeholder bodies so that callers link; the loader's behaviour is being written.
#include "game/core/scenes/SceneBuilder.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/interaction/InteractiveSystem.h"

SceneBuilder* SceneBuilder::Instance() { return nullptr; }
void SceneBuilder::SetInstance(SceneBuilder*) {}
void SceneBuilder::VisitFields(engine::FieldVisitor&) {}
void SceneBuilder::OnCreate() {}
void SceneBuilder::OnFrame() {}
void SceneBuilder::OnDestroy() {}
bool SceneBuilder::OnMessage(std::string_view, const engine::MessageArg&) { return false; }
void SceneBuilder::LoadScene(const std::string&, SceneConfig) {}
engine::Routine SceneBuilder::LoadSceneRoutine(std::string, SceneConfig) { co_return; }
Core::Systems::InteractiveSystem* SceneBuilder::GetInteractiveSystem() const { return sceneDelegate.InteractiveSystem(); }
void SceneBuilder::PlayAndStopSnowFall() {}
void SceneBuilder::OnClick_snowfall() {}
void SceneBuilder::Init() {}

ENGINE_REGISTER_TYPE(SceneBuilder, "SceneBuilder");
