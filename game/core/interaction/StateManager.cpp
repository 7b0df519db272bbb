/*
 * Switches an object between named states, using an index table that Init builds. The names come
 * from the delegate found on the same object, and a name's position is its slot in IStates, so
 * GetStates must keep its order after Init.
 */
#include "game/core/interaction/StateManager.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/IObject.h"

namespace Core::StateManagement {

void StateManager::Init() {
  target.Reset();
  // The first live component that is a delegate wins. It must be found before StateNames is
  // called, which gives an empty list without it.
  for (const auto& c : Owner().Components())
    if (auto* d = dynamic_cast<StateManagerDelegate*>(c.get()); d && engine::SceneObject::IsLive(*c)) {
      target = d;
      break;
    }
  std::vector<std::string> names = StateNames();
  IStates.assign(names.size(), nullptr);
  engine::SceneObject* states = Owner().FindChild("States");
  for (size_t i = 0; i < names.size(); ++i) {
    engine::SceneObject* child = states ? states->FindChild(names[i]) : nullptr;
    // A state with no child or component leaves a null slot, so later indices still match their
    // names.
    IStates[i] = child ? child->GetComponent<IState>() : nullptr;
  }
  // Null if the delegate is not an IObject; the states are then initialised without an owner.
  auto* owner = dynamic_cast<Core::Entities::IObject*>(target.Get());
  for (auto& state : IStates)
    if (IState* s = state.Get()) s->OnInit(owner, true);
}

void StateManager::SetState(std::string_view name) {
  std::vector<std::string> names = StateNames();
  auto it = std::find(names.begin(), names.end(), name);
  // With names Idle and Walk, "Walk" gives 1; an unknown name gives -1, which leaves the current
  // state for none.
  SetState(it == names.end() ? -1 : static_cast<int>(it - names.begin()));
}

void StateManager::SetState(int index) {
  IState* next = GetState(index);
  IState* current = currentState.Get();
  if (next == current) return;
  // The old state exits before the new one enters, and currentState still names the old one during
  // both calls.
  if (current) current->OnExit(next, true);
  if (next) next->OnEnter(current, true);
  currentState = next;
}

IState* StateManager::GetState(int index) const {
  if (index < 0 || index >= static_cast<int>(IStates.size())) return nullptr;
  return IStates[index].Get();
}

std::vector<std::string> StateManager::StateNames() const {
  StateManagerDelegate* owner = target.Get();
  return owner ? owner->GetStates() : std::vector<std::string>{};
}

}  // namespace Core::StateManagement

ENGINE_REGISTER_TYPE(Core::StateManagement::StateManager, "StateManager");
