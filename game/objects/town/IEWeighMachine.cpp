/*
 * Keeps a running total of what lies on the scale, with a list of each object and the amount it
 * added. Dropped and restored objects both pass through Weigh, and a removal subtracts the stored
 * amount, so list, total and display change together.
 */
#include "game/objects/town/IEWeighMachine.h"

#include <algorithm>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IEWeighMachine, "IEWeighMachine");

void IEWeighMachine::VisitFields(engine::FieldVisitor& v) {
  IEShelf::VisitFields(v);
  ENGINE_FIELD(v, weighingText);
  ENGINE_FIELD(v, w);
}

void IEWeighMachine::Init() {
  IEShelf::Init();
  SetText(w);
}

bool IEWeighMachine::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  if (Restoring()) {
    // Only the parent is set here; the amount is added through OnRestored.
    interactee->SetParent(this);
    return true;
  }
  HandleInteractee(interactee);
  Weigh(*interactee);
  return true;
}

void IEWeighMachine::Weigh(IObject& obj) {
  // An object already listed is not counted twice, for instance when it is dropped again without
  // having left.
  if (std::any_of(weighed_.begin(), weighed_.end(), [&obj](const Weighed& e) { return e.object.Get() == &obj; })) return;
  const int amount = AmountOf(obj);
  weighed_.push_back({engine::Ref<IObject>(&obj), amount});
  w += amount;
  SetText(w);
}

void IEWeighMachine::OnRestored(IObject& obj) { Weigh(obj); }

void IEWeighMachine::OnChildRemoved(IEntity* child) {
  auto it = std::find_if(weighed_.begin(), weighed_.end(), [child](const Weighed& e) { return e.object.Get() == child; });
  if (it == weighed_.end()) return;
  // The stored amount is used, not a new measurement, so a collider resized meanwhile cannot leave
  // a remainder.
  w -= it->amount;
  weighed_.erase(it);
  SetText(w);
}

void IEWeighMachine::SetText(int total) {
  // Integer division drops the rest: a total of 39 reads "3.00".
  if (engine::Text* text = weighingText.Get()) text->text = std::to_string(total / 10) + ".00";
}

int IEWeighMachine::AmountOf(IObject& obj) { return static_cast<int>(obj.Width() * obj.Height() * 20); }

}  // namespace Core::Entities
