/*
 * Takes in balls let go over the pit, sinks them and bobs each one with its own routine. A ball
 * becomes a child of the pit and gets one entry in child and one in bobRoutines at the same index,
 * so both lists must grow and shrink together. Dropped balls start to bob when their sink ends,
 * loaded ones at once.
 */
#include "game/objects/common/IOBallPit.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/HeldRecords.h"
#include "game/bases/locations/IOInstantiate.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"

namespace Core::Entities {

void IOBallPit::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, amplitude);
  ENGINE_FIELD(v, frequency);
  ENGINE_FIELD(v, initialOffset);
  ENGINE_FIELD(v, particle);
  ENGINE_FIELD(v, instantiate);
}

// Calls IObject's Init directly, so IOSimple's own set-up is passed over.
void IOBallPit::Init() {
  IObject::Init();
  id = Core::ID::BALLPIT;
}

int IOBallPit::IndexOf(const IObject* ball) const {
  for (std::size_t i = 0; i < child.size(); ++i)
    if (child[i].Get() == ball) return static_cast<int>(i);
  return -1;
}

bool IOBallPit::OnHandleInteractee(IObject* interactee) {
  HeldRecords::Forget(child, bobRoutines, *this, nullptr);
  if (!interactee || interactee == this) return false;
  // The ball's whole width must fit: in a pit from -2 to 2, a ball from 1.5 to 2.5 is refused.
  // Height is not checked here.
  if (interactee->Left() < Left() || interactee->Right() > Right()) return false;
  interactee->SetParent(this);
  child.emplace_back(interactee);
  bobRoutines.emplace_back();
  if (particle) particle->Play();
  auto sink = Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 0.1f, std::nullopt);
  engine::Ref<IOBallPit> self = this;
  // The sink takes time, and the ball may be pulled out or the pit may go before it ends. The Ref
  // and the parent check keep such a ball from being bobbed.
  sink->OnFinish.Add([self](IObject* ball) {
    if (self && ball && ball->Parent() == self.Get()) self->StartBob(*ball);
  });
  interactee->MoveTo({interactee->LocalPosition().x, initialOffset, 0}, sink, true);
  return true;
}

// Stops the ball's earlier routine first, so two of them never set its height at once. A ball
// missing from child is left alone.
void IOBallPit::StartBob(IObject& ball) {
  const int at = IndexOf(&ball);
  if (at < 0) return;
  StopRoutine(bobRoutines[at]);
  bobRoutines[at] = StartRoutine(Bob(engine::Ref<IObject>(&ball)));
}

engine::Routine IOBallPit::Bob(engine::Ref<IObject> ball) {
  while (IObject* b = ball.Get()) {
    const engine::Vec3 at = b->LocalPosition();
    // World time, not time since the drop, sets the phase, which keeps all balls in step. With
    // frequency 1 and amplitude 0.5, a ball is 0.5 above rest at 0.5 s, level at 1 s and 0.5 below
    // at 1.5 s. Its x and z are read afresh each frame and kept.
    const float phase = static_cast<float>(GetWorld().Time()) * std::numbers::pi_v<float> * frequency;
    b->SetLocalPosition({at.x, initialOffset + amplitude * std::sin(phase), at.z});
    co_await engine::WaitNextFrame();
  }
}

void IOBallPit::OnChildRemoved(IEntity* removed) { HeldRecords::Forget(child, bobRoutines, *this, removed); }

IObject* IOBallPit::OnPointerDown(engine::Vec2 point, int pointerId) {
  return instantiate ? instantiate->OnPointerDown(point, pointerId) : nullptr;
}

nlohmann::ordered_json IOBallPit::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IOSimple::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  // The balls hang under the pit, where the room's writer does not look: without this they would
  // be lost with the next save.
  node["children"] = HeldRecords::Write(*this, child);
  return node;
}

void IOBallPit::FromJSON(const nlohmann::json& node) {
  IOSimple::FromJSON(node);
  HeldRecords::Forget(child, bobRoutines, *this, nullptr);
  HeldRecords::Read(*this, node, [this](IObject& ball) {
    // A ball already under the pit gets no second entry, which would give it two places in the
    // lists.
    if (ball.Parent() != this) {
      ball.SetParent(this);
      child.emplace_back(&ball);
      bobRoutines.emplace_back();
    }
    ball.FinishMove();
    const engine::Vec3 at = ball.LocalPosition();
    ball.SetLocalPosition({at.x, initialOffset, 0});
    StartBob(ball);
  });
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOBallPit, "IOBallPit");
