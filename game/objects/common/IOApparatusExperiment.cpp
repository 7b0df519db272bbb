/*
 * Holds one flask and fills it with a multicoloured liquid once the beaker at index LastBeaker is
 * full. Take is the single way in, for dropped and for restored flasks alike, and child records
 * the result. IUpdate polls flask and beaker each frame and starts FillRainbow, with fillRoutine
 * as the lock against a second start. The routine fills the flask and empties the beakers
 * together, then releases the lock.
 */
#include "game/objects/common/IOApparatusExperiment.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "game/bases/common/HeldRecords.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IOBeaker.h"
#include "game/objects/common/IOFlask.h"

namespace Core::Entities {

void IOApparatusExperiment::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, colors);
  ENGINE_FIELD(v, beakers);
  ENGINE_FIELD(v, multiColorSprite);
  ENGINE_FIELD(v, restPoint);
}

void IOApparatusExperiment::Init() {
  IObject::Init();
  id = Core::ID::FLASKSTAND;
  remainingColors = colors;
}

engine::Color IOApparatusExperiment::SelectRandomColor() {
  // An empty palette gives white, so the list is never indexed without an entry.
  if (colors.empty()) return engine::Color::White();
  return colors[GetWorld().Rand().Range(0, static_cast<int>(colors.size()))];
}

bool IOApparatusExperiment::OnHandleInteractee(IObject* interactee) {
  auto* flask = dynamic_cast<IOFlask*>(interactee);
  // The flask already held passes this test, so dropping it again puts it back at the rest point;
  // a second flask goes to the base class instead.
  if (!flask || flask->id != Core::ID::FLASK || (child && child.Get() != flask)) return IObject::OnHandleInteractee(interactee);
  Take(*flask);
  return true;
}

void IOApparatusExperiment::Take(IOFlask& flask) {
  flask.SetParent(this);
  flask.MoveTo(restPoint, nullptr, true);
  // The reference is set last, so a removal reported for this flask during the change of parent
  // cannot leave child empty.
  child = &flask;
}

void IOApparatusExperiment::OnChildRemoved(IEntity* leaving) {
  if (leaving && leaving == child.Get()) child = {};
}

void IOApparatusExperiment::IUpdate() {
  IObject::IUpdate();
  IOFlask* flask = child.Get();
  // The size test must come before the indexing below, since a stand may list too few beakers. A
  // flask that is already full is left alone.
  if (!flask || flask->IsCarrierFull() || fillRoutine || beakers.size() <= LastBeaker) return;
  IOBeaker* last = beakers[LastBeaker].Get();
  if (last && last->IsCarrierFull()) fillRoutine = StartRoutine(FillRainbow());
}

engine::Routine IOApparatusExperiment::FillRainbow() {
  // The routine keeps its own reference, so it goes on with the same flask even if child is
  // cleared meanwhile.
  engine::Ref<IOFlask> flask = child;
  if (!flask) {
    fillRoutine = {};
    co_return;
  }
  GetWorld().GetLog().Info(fmt::format("{} fills {} with rainbow", Owner().Name(), flask->Owner().Name()));
  // The flask cannot be touched from here until it is full, or until the loop ends if that comes
  // first.
  flask->ToggleAllColliders(false);
  engine::Sprite* rainbow = multiColorSprite.Get();
  flask->SetMulticolorMaterial(rainbow ? rainbow->GetTexture() : nullptr);
  bool collidersBack = false;
  for (float counter = 0; counter <= RainbowSeconds; counter += static_cast<float>(GetWorld().DeltaTime())) {
    if (!flask) break;
    // FillCarrier stands first in the condition so that it runs on every pass; the flag only keeps
    // the colliders from being switched on repeatedly.
    if (flask->FillCarrier(engine::Color::White()) && !collidersBack) {
      flask->ToggleAllColliders(true);
      collidersBack = true;
    }
    // The beakers are drained a step in each pass beside the flask's filling; empty entries in the
    // list are skipped.
    for (auto& ref : beakers)
      if (IOBeaker* beaker = ref.Get()) beaker->EmptyTheCarrier();
    co_await engine::WaitNextFrame();
  }
  // Covers a flask that was still not full when the time ran out, which would otherwise stay
  // untouchable.
  if (flask && !collidersBack) flask->ToggleAllColliders(true);
  fillRoutine = {};
}

nlohmann::ordered_json IOApparatusExperiment::ToJSON(nlohmann::ordered_json node) {
  nlohmann::ordered_json record = IObject::ToJSON(std::move(node));
  if (!record.is_object()) return record;
  std::vector<engine::Ref<IObject>> held;
  // With no flask the list stays empty, and "children" is still written.
  if (IOFlask* flask = child.Get()) held.emplace_back(flask);
  record["children"] = HeldRecords::Write(*this, held);
  return record;
}

void IOApparatusExperiment::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  HeldRecords::Read(*this, node, [this](IObject& made) {
    // Only the first restored flask is taken; once child is set, further ones are passed over, as
    // are objects of other types.
    if (auto* flask = dynamic_cast<IOFlask*>(&made); flask && !child) Take(*flask);
  });
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOApparatusExperiment, "IOApparatusExperiment");
