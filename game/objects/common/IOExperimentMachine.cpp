/*
 * Watches a flask being poured, tints the tube and bowl frame by frame, and makes a toy once the
 * flask is empty. BeginExperiment starts the watching routine, which leads through MakeToy to
 * Hold; the toy's removal comes back through OnChildRemoved and starts the colour reset. The two
 * routine handles guard against overlapping runs, and toy tells the waiting toy from other
 * children and is what gets saved.
 */
#include "game/objects/common/IOExperimentMachine.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/HeldRecords.h"
#include "game/bases/common/IOLiquidFiller.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/bases/common/HeldRecords.h"
#include "game/bases/common/IOLiquidFiller.h"
#include "game/core/interaction/SoundManager.h"

namespace Core::Entities {

namespace {
engine::Color Toward(engine::Color from, engine::Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}
}  // namespace

void IOExperimentMachine::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, liquidColors);
  ENGINE_FIELD(v, tubeliquid);
  ENGINE_FIELD(v, bowlLiquid);
  ENGINE_FIELD(v, toysList);
  ENGINE_FIELD(v, content);
  ENGINE_FIELD(v, toyAppearedSound);
  ENGINE_FIELD(v, thermometerSound);
}

void IOExperimentMachine::Init() {
  IObject::Init();
  id = Core::ID::APPARATUS;
  animator = Owner().GetComponent<engine::Animator>();
  SoundClip(toyAppearedSound);
  SoundClip(thermometerSound);
}

void IOExperimentMachine::BeginExperiment(IOLiquidFiller* filler, engine::Color color) {
  // While one flask is being watched, another call changes neither the flask nor the colour. The
  // reset is stopped in either case, as it would write the same bowl colour as the pouring.
  if (!checkRoutine && filler) checkRoutine = StartRoutine(CheckLiquidPoured(engine::Ref<IOLiquidFiller>(filler), color));
  if (resetRoutine) {
    StopRoutine(resetRoutine);
    resetRoutine = {};
  }
}

// Clearing the handle lets the next BeginExperiment start; the colours stay as far as the pouring
// had brought them.
void IOExperimentMachine::StopCheckingLIquidPoured() {
  if (!checkRoutine) return;
  StopRoutine(checkRoutine);
  checkRoutine = {};
}

engine::Routine IOExperimentMachine::CheckLiquidPoured(engine::Ref<IOLiquidFiller> filler, engine::Color color) {
  randomIndex = liquidColors.empty() ? 0 : GetWorld().Rand().Range(0, static_cast<int>(liquidColors.size()));
  newColor = liquidColors.empty() ? engine::Color::White() : liquidColors[randomIndex];
  // A filler destroyed while pouring ends the loop without a toy.
  while (filler) {
    if (filler->IsCarrierEmpty()) {
      PlayOneShot(thermometerSound, 1);
      MakeToy();
      if (engine::Animator* a = animator.Get()) a->Play("anim1");
      break;
    }
    // A frame closes a share of the remaining gap equal to its length in seconds: 0.02 s brings
    // the colours 2% closer, so they slow down towards the target. The clamp keeps a frame longer
    // than one second from overshooting.
    const float t = std::clamp(static_cast<float>(GetWorld().DeltaTime()), 0.f, 1.f);
    if (engine::SpriteRenderer* tube = tubeliquid.Get()) tube->SetColor(Toward(tube->GetColor(), newColor, t));
    if (engine::SpriteRenderer* bowl = bowlLiquid.Get()) bowl->SetColor(Toward(bowl->GetColor(), color, t));
    co_await engine::WaitNextFrame();
  }
  checkRoutine = {};
}

void IOExperimentMachine::MakeToy() {
  GetWorld().GetLog().Info("Spawning");
  // Just the first entry counts: when its reference is empty no toy is made, even if later entries
  // are set.
  IOSimple* templ = toysList.empty() ? nullptr : toysList.front().Get();
  Systems::InteractiveSystem* hub = GetISystem();
  if (!templ || !hub) {
    GetWorld().GetLog().Warning(Owner().Name() + ": no toy to make");
    return;
  }
  engine::SceneObject* copy =
      GetWorld().Instantiate(templ->Owner(), &hub->Owner(), transform().Position(), engine::Quat::Identity());
  IObject* made = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!made) return;
  PlayOneShot(toyAppearedSound, 1);
  made->SetISystem(hub);
  Hold(*made);
}

void IOExperimentMachine::Hold(IObject& made) {
  engine::SceneObject* place = content.Get();
  made.SetParent(this, place ? &place->transform() : nullptr);
  made.MoveTo({0, 0.5f, 0}, nullptr, true);
  made.SetLocalScale({1, 1, 1});
  toy = &made;
}

void IOExperimentMachine::OnChildRemoved(IEntity* leaving) {
  if (!leaving || leaving != toy.Get()) return;
  toy = {};
  if (engine::Animator* a = animator.Get()) a->Play("anim0");
  // A reset still running is replaced, so that two fades do not write the bowl together.
  if (resetRoutine) StopRoutine(resetRoutine);
  resetRoutine = StartRoutine(ResetColors());
}

engine::Routine IOExperimentMachine::ResetColors() {
  if (engine::SpriteRenderer* tube = tubeliquid.Get()) tube->SetColor(engine::Color::White());
  engine::SpriteRenderer* bowl = bowlLiquid.Get();
  const engine::Color from = bowl ? bowl->GetColor() : engine::Color::White();
  // Fades from the captured colour in about 0.44 s (1 / 2.25). With 0.1 s frames the factor runs
  // 0, 0.225, 0.45, 0.675, 0.9 and ends the loop at 1.125, so the line after the loop supplies the
  // last step to full white.
  for (float factor = 0; factor <= 1; factor += 2.25f * static_cast<float>(GetWorld().DeltaTime())) {
    if (engine::SpriteRenderer* b = bowlLiquid.Get()) b->SetColor(Toward(from, engine::Color::White(), factor));
    co_await engine::WaitNextFrame();
  }
  if (engine::SpriteRenderer* b = bowlLiquid.Get()) b->SetColor(engine::Color::White());
  resetRoutine = {};
}

nlohmann::ordered_json IOExperimentMachine::ToJSON(nlohmann::ordered_json node) {
  nlohmann::ordered_json record = IObject::ToJSON(std::move(node));
  if (!record.is_object()) return record;
  std::vector<engine::Ref<IObject>> held;
  if (IObject* waiting = toy.Get()) held.emplace_back(waiting);
  record["children"] = HeldRecords::Write(*this, held);
  return record;
}

void IOExperimentMachine::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  HeldRecords::Read(*this, node, [this](IObject& made) {
    // One toy can wait at a time, so a rebuilt object is not held once toy is set.
    if (!toy) Hold(made);
  });
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOExperimentMachine, "IOExperimentMachine");
