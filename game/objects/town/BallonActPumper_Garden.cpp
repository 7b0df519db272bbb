/*
 * Exchanges the behaviour of a dropped object while its scene object lives on: the old IObject
 * component goes, an IOBalloon takes its place and a coroutine inflates it. OnHandleInteractee
 * does the exchange in one call, and ballon refuses another drop until the old component is gone.
 * The order matters: identity is read and the hub's records are released before the component is
 * destroyed.
 */
#include "game/objects/town/BallonActPumper_Garden.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/objects/town/IOBalloon.h"

using Core::Entities::IObject;

void BallonActPumper_Garden::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, pinLocation);
}

void BallonActPumper_Garden::Init() { id = Core::ID::BALLONPUMPER; }

bool BallonActPumper_Garden::OnHandleInteractee(IObject* interactee) {
  // The refusals come before any change, so an object that is turned down keeps its behaviour
  // untouched.
  if (!interactee || interactee == this || ballon) return false;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub) return false;
  ballon = interactee;
  // Copied into strings now, since the new balloon receives them after the old component has been
  // given up.
  const std::string guid = interactee->TemplateGuid();
  const std::string assetPath = interactee->AssetPath();
  interactee->StopAllRoutinesOnObject();
  // The old behaviour leaves every table of the hub, the record of its set-up included, so that the
  // balloon on the same collider is set up as a new entity.
  const int key = interactee->GetInstanceID();
  interactee->SetISystem(nullptr);
  hub->initializedEntities.erase(key);
  interactee->SetEnabled(false);
  GetWorld().Destroy(interactee);
  auto* balloon = interactee->Owner().AddComponent<IOBalloon>();
  balloon->SetGUID(guid);
  balloon->path = assetPath;
  balloon->SetISystem(hub);
  const engine::Vec3 pin = pinLocation ? pinLocation->transform().Position() : balloon->Position();
  balloon->MoveTo(pin, nullptr, false);
  StartRoutine(Pumping(balloon));
  GetWorld().GetLog().Infof("{} blew {} up into a balloon", Owner().Name(), balloon->Owner().Name());
  return true;
}

engine::Routine BallonActPumper_Garden::Pumping(engine::Ref<IOBalloon> balloon) {
  if (!balloon) co_return;
  balloon->gravity = -0.00075f;
  balloon->friction = 0.012f;
  balloon->elasticity = 0.9f;
  balloon->SetLocalScale({0.2f, 0.2f, 0.2f});
  co_await engine::WaitSeconds(2);
  // The balloon may have gone during the 2 s, so it is fetched through the Ref again.
  if (IOBalloon* grown = balloon.Get()) grown->SetLocalScaleLerped({1, 1, 1});
}

ENGINE_REGISTER_TYPE(BallonActPumper_Garden, "BallonActPumper_Garden");
