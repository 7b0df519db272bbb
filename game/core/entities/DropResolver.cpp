#include "game/core/entities/DropResolver.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/entities/ExchangeOrder.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/IComboSystem.h"
#include "game/core/interaction/IMergeRules.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SoundManager.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Entities {

using Core::Systems::InteractiveSystem;
using QuilletPlugin::Modules::Analytics::AnalyticsManager;

namespace {

// Scratch of the query's ordering, shared by every object's drops: each object drops only now and
// then (a rebuilt room drops each object once), so scratch of its own would be made anew each time.
// The query and the ordering run no game code, so no other drop can use it while one reads it.
struct DropScratch {
  std::vector<engine::Vec3> positions;  // the results' positions as the query saw them
  std::vector<float> depths, distances;
  std::vector<int> order;
  ExchangeOrder exchangeOrder;
  std::vector<engine::Ref<engine::Collider2D>> sorted;
};

DropScratch& Scratch() {
  thread_local DropScratch scratch;
  return scratch;
}

using ResultBuffer = std::vector<engine::Ref<engine::Collider2D>>;

// The buffers no query reads now; as many as drops ever ran inside one another.
std::vector<std::unique_ptr<ResultBuffer>>& IdleBuffers() {
  thread_local std::vector<std::unique_ptr<ResultBuffer>> idle;
  return idle;
}

}  // namespace

DropResolver::Casts::Casts() {
  auto& idle = IdleBuffers();
  if (idle.empty()) {
    buffer_ = std::make_unique<ResultBuffer>(IObject::CollidersCapacity);
  } else {
    buffer_ = std::move(idle.back());
    idle.pop_back();
  }
}

DropResolver::Casts::~Casts() {
  // The handles are let go here, as the object's own buffer let them go when it was destroyed.
  for (int i = 0; i < count; ++i) (*buffer_)[i].Reset();
  IdleBuffers().push_back(std::move(buffer_));
}

int DropResolver::CastColliders(Casts& into) {
  into.count = 0;
  engine::Collider2D* own = object_.InteracteeCollider();
  if (!own) return 0;
  ResultBuffer& colliders = into.Colliders();
  DropScratch& scratch = Scratch();
  std::vector<engine::Vec3>& positions = scratch.positions;
  std::vector<float>& depths = scratch.depths;
  std::vector<float>& distances = scratch.distances;
  std::vector<int>& order = scratch.order;
  std::vector<engine::Ref<engine::Collider2D>>& sorted = scratch.sorted;
  positions.resize(colliders.size());
  int count = object_.GetWorld().System<engine::Physics2D>().OverlapCollider(*own, object_.contactFilter, colliders,
                                                                              positions);
  // Results come nearest first; within a run of close depths the nearest in space comes first.
  // Depths and distances are read once; each run is then ordered over plain indices and floats,
  // as the exchange sort orders it (ties included), and the results are moved once at the end.
  engine::Vec3 me = object_.Position();
  depths.resize(count);
  distances.resize(count);
  order.resize(count);
  for (int i = 0; i < count; ++i) {
    engine::Vec3 at = positions[i];
    depths[i] = at.z;
    distances[i] = engine::Vec3::Distance(me, at);
    order[i] = i;
  }
  bool moved = false;
  auto sortRun = [&](int first, int last) {  // [first, last]
    const size_t length = static_cast<size_t>(last - first + 1);
    if (length > 1 && scratch.exchangeOrder.Sort(std::span(distances).subspan(first, length),
                                                 std::span(order).subspan(first, length)))
      moved = true;
  };
  int runStart = 0;
  for (int i = 1; i < count; ++i) {
    if (depths[i] - depths[i - 1] < IObject::CloseDepth) continue;
    sortRun(runStart, i - 1);
    runStart = i;
  }
  sortRun(runStart, count - 1);
  if (moved) {
    sorted.resize(count);
    for (int i = 0; i < count; ++i) sorted[i] = std::move(colliders[order[i]]);
    for (int i = 0; i < count; ++i) colliders[i] = std::move(sorted[i]);
  }
  into.count = count;
  return count;
}

IEntity* DropResolver::CandidateAt(const Casts& casts, int index) {
  InteractiveSystem* hub = object_.GetISystem();
  engine::Collider2D* collider = casts.Colliders()[index].Get();
  if (!hub || !collider) return nullptr;
  IEntity* entity = hub->GetIEntityByInstanceId(collider->InstanceId());
  if (!entity || entity == &object_ || entity->transform().IsChildOf(object_.transform())) return nullptr;
  return entity;
}

std::vector<IEntity*> DropResolver::GetCastedInteractors() {
  std::vector<IEntity*> out;
  Casts casts;
  int count = CastColliders(casts);
  for (int i = 0; i < count; ++i)
    if (IEntity* entity = CandidateAt(casts, i)) out.push_back(entity);
  return out;
}

bool DropResolver::Resolve() {
  IObject& object = object_;
  InteractiveSystem* hub = object.GetISystem();
  IEntity* taker = nullptr;
  IEntity* obstructor = nullptr;
  IEntity* partner = object.hoverInteractor.Get();
  if (partner) object.OnHoverExit(partner);
  if (partner && object.OnHandleInteractor(partner)) {
    taker = partner;
  } else {
    Core::Systems::IComboSystem* combo = hub ? hub->ComboSystem.Get() : nullptr;
    Core::Systems::IMergeRules* merger = hub ? hub->mergerSystem.Get() : nullptr;
    Casts casts;
    int count = CastColliders(casts);
    for (int i = 0; i < count && !taker && !obstructor; ++i) {
      // Resolved one by one: an earlier candidate's answer may have removed a later one.
      IEntity* c = CandidateAt(casts, i);
      if (!c) continue;
      if (object.onReleaseFilter.IsMatch(c->id) && object.OnHandleInteractor(c)) {
        // A candidate that hung itself on this object while accepting does not take it.
        if (c->transform().Parent() != &object.transform()) taker = c;
      } else if (combo && combo->HandleCombination(&object, c)) {
        object.hoverInteractor.Reset();
        return false;
      } else if (c->OnObstructInteractee(&object)) {
        obstructor = c;
      } else if (merger && merger->OnMergerSystem(&object, c)) {
        taker = c;
      }
    }
  }
  engine::Log& log = object.GetWorld().GetLog();
  const std::string& name = object.Owner().Name();
  if (taker) {
    AnalyticsManager::Builder("Interaction").Add("Interactee", name).Add("Interactor", taker->Owner().Name()).Send();
    const std::string& takerName = taker->Owner().Name();
    const std::string& takerType = engine::TypeRegistry::Global().NameOf(*taker);
    constexpr std::string_view kHandledBy = " handled By ";
    std::string line;  // built in one allocation: every rebuilt object logs it twice
    line.reserve(name.size() + kHandledBy.size() + takerName.size() + 1 + takerType.size());
    line.append(name).append(kHandledBy).append(takerName).append(" ").append(takerType);
    log.Info(line);
    if (hub && hub->Audio) hub->Audio->PlayOneShot("release", 1);
  } else if (obstructor) {
    AnalyticsManager::Builder("Obstruction")
        .Add("Interactee", name)
        .Add("Obstructor", obstructor->Owner().Name())
        .Send();
    log.Info(name + " obstructed By " + obstructor->Owner().Name());
  } else if (hub && hub->mainGround) {
    hub->mainGround->OnHandleInteractee(&object);
  }
  object.hoverInteractor.Reset();
  return true;
}

}  // namespace Core::Entities
