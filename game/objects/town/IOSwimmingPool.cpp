/*
 * Takes objects as children and makes them bob with one routine each, kept in swimmers.
 * OnHandleInteractee filters and parents the object, a move brings it in, and its finish calls
 * StartFloating, which runs Float. OnChildRemoved must stop that routine, since Float itself
 * checks only that the object exists, not its parent. Records are restored through the same entry
 * as a drop.
 */
#include "game/objects/town/IOSwimmingPool.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/HeldRecords.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"
#include "game/objects/town/IOBathBomb.h"

using Core::Entities::IEntity;
using Core::Entities::IObject;

void IOSwimmingPool::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, localY);
  ENGINE_FIELD(v, localZ);
  ENGINE_FIELD(v, waterSprites);
  ENGINE_FIELD(v, disableLegs);
  ENGINE_FIELD(v, onlyCharacter);
  ENGINE_FIELD(v, onlyFourLegged);
}

void IOSwimmingPool::Init() {
  id = Core::ID::SWIMMINGPOOL;
  if (engine::BoxCollider2D* box = MainCollider()) halfPoolWidth = box->Size().x / 2;
  if (halfPoolWidth <= 0) GetWorld().GetLog().Warningf("{}: a pool of no width; nothing bobs in it", Owner().Name());
}

float IOSwimmingPool::Strength(float x) const {
  if (halfPoolWidth <= 0) return 0;
  return std::max(0.0f, 1 - std::abs(x) / halfPoolWidth);
}

bool IOSwimmingPool::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee == this) return false;
  if (onlyCharacter && interactee->id == Core::ID::FOUR_LEGGED) return false;
  if (onlyFourLegged && interactee->id == Core::ID::CHARACTER) return false;
  if (interactee->id == Core::ID::CHARACTER && disableLegs) Toggle(false, interactee);
  if (auto* bomb = dynamic_cast<IOBathBomb*>(interactee)) {
    StartRoutine(ChangeWaterColor(bomb->bathbombColor));
    bomb->OnDump();
  }
  // From here the local position is relative to the pool, which the move below relies on.
  interactee->SetParent(this);
  if (engine::BoxCollider2D* box = interactee->MainCollider()) amplitude = 0.05f * box->Size().y;
  auto arrive = Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 1, std::nullopt);
  engine::Ref<IOSwimmingPool> self = this;
  arrive->OnFinish.Add([self](IObject* swimmer) {
    // The swimmer may have been lifted out, or either object destroyed, before the move ends; then
    // no bobbing starts.
    if (self && swimmer && swimmer->Parent() == self.Get()) self->StartFloating(swimmer);
  });
  const engine::Vec3 at = interactee->LocalPosition();
  interactee->MoveTo({at.x, 0, at.z}, arrive, true);
  return true;
}

void IOSwimmingPool::StartFloating(IObject* object) {
  engine::Ref<IObject> key = object;
  // An object gets one routine at a time; two would write its position with different phases.
  if (auto running = swimmers.find(key); running != swimmers.end()) StopRoutine(running->second);
  swimmers[key] = StartRoutine(Float(key));
}

engine::Routine IOSwimmingPool::Float(engine::Ref<IObject> object) {
  float t = 0;
  IObject* start = object.Get();
  if (!start) co_return;
  const float x0 = start->LocalPosition().x;
  const float strength = Strength(x0);
  while (IObject* swimmer = object.Get()) {
    // x and strength stay as they were on arrival, while amplitude is read anew each frame. A box
    // 2 high gives amplitude 0.1, so at strength 0.75 the swimmer moves 0.075 either side of
    // localY, once in about 6.3 s.
    swimmer->SetLocalPosition({x0, localY + std::sin(t) * amplitude * strength, localZ});
    t += static_cast<float>(GetWorld().DeltaTime());
    co_await engine::WaitNextFrame();
  }
}

engine::Routine IOSwimmingPool::ChangeWaterColor(engine::Color color) {
  float alpha = 0;
  while (alpha < 1) {
    for (const auto& entry : waterSprites) {
      if (engine::SpriteRenderer* water = entry.Get()) {
        const float f = std::clamp(alpha * 0.5f, 0.0f, 1.0f);
        // Blending starts from the colour the sprite has now, so steps add up: with f = 0.2 a
        // channel at 0.5 heading for 1 becomes 0.6, and the next step starts there.
        const engine::Color c = water->GetColor();
        water->SetColor({c.r + (color.r - c.r) * f, c.g + (color.g - c.g) * f, c.b + (color.b - c.b) * f,
                         c.a + (color.a - c.a) * f});
      }
      alpha += static_cast<float>(GetWorld().DeltaTime());
    }
    // With no sprites alpha never grows, so the loop would not end.
    if (waterSprites.empty()) co_return;
    co_await engine::WaitNextFrame();
  }
}

bool IOSwimmingPool::OnObstructInteractee(IObject* interactee) {
  if (!interactee) return false;
  const engine::Vec3 at = interactee->PositionAfterSettingBottom(Bottom());
  interactee->MoveTo({at.x, at.y, transform().Position().z - 0.5f}, nullptr, false);
  return true;
}

void IOSwimmingPool::OnChildRemoved(IEntity* child) {
  IObject::OnChildRemoved(child);
  if (child && child->id == Core::ID::CHARACTER && disableLegs) Toggle(true, child);
  for (auto it = swimmers.begin(); it != swimmers.end();) {
    // Entries whose object no longer exists are cleared along with the one removed.
    if (!it->first || it->first.Get() == child) {
      StopRoutine(it->second);
      it = swimmers.erase(it);
    } else {
      ++it;
    }
  }
}

void IOSwimmingPool::Toggle(bool show, IEntity* entity) {
  if (auto* character = dynamic_cast<Core::Entities::Character_2::CharacterBehaviour*>(entity))
    character->ToggleLegs(show, show);
}

nlohmann::ordered_json IOSwimmingPool::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IObject::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  std::vector<engine::Ref<IObject>> floating;
  for (const auto& [swimmer, routine] : swimmers) floating.push_back(swimmer);
  // In the order they lie under the pool, so that two saves write the same record.
  std::sort(floating.begin(), floating.end(), [](const engine::Ref<IObject>& a, const engine::Ref<IObject>& b) {
    return a && b && a->transform().SiblingIndex() < b->transform().SiblingIndex();
  });
  node["children"] = Core::Entities::HeldRecords::Write(*this, floating);
  return node;
}

void IOSwimmingPool::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  Core::Entities::HeldRecords::Read(*this, node, [this](IObject& swimmer) {
    // An object already under the pool is left alone; the others pass the same checks as a drop.
    if (swimmer.Parent() == this) return;
    OnHandleInteractee(&swimmer);
  });
}

ENGINE_REGISTER_TYPE(IOSwimmingPool, "IOSwimmingPool");
