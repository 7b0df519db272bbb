// Placeholder bodies so that callers link; the loading screen's behaviour is being written.
#include "game/core/scenes/SceneTransition.h"

#include "engine/core/TypeRegistry.h"

void SceneTransition::VisitFields(engine::FieldVisitor&) {}
void SceneTransition::OnCreate() {}
bool SceneTransition::OnMessage(std::string_view, const engine::MessageArg&) { return false; }
engine::Routine SceneTransition::OnEnter() { co_return; }
void SceneTransition::OnEnterFinish() {}
engine::Routine SceneTransition::OnExit() { co_return; }
void SceneTransition::OnExitFinish() {}

ENGINE_REGISTER_TYPE(SceneTransition, "SceneTransition");
