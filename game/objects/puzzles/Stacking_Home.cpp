/*
 * Stacks rings on a cone in a set order. Set-up turns the text list into ring numbers, and each
 * drop is compared with the entry at stackingNum, which is both the count of stacked rings and the
 * index of the next one. The same lookup of places checks the list and the rings.
 */
#include "game/objects/puzzles/Stacking_Home.h"

#include <charconv>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void Ring_Home::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, ringID);
}

void Ring_Home::Init() {
  IOSimple::Init();
  id = Core::ID::RING;
  onReleaseFilter.AddInteractors({Core::ID::CONE});
}

void Stacking_Home::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, stacking);
  ENGINE_FIELD(v, positions);
}

void Stacking_Home::Init() {
  id = Core::ID::CONE;
  stackingNum = 0;
  order_.clear();
  for (const std::string& entry : stacking) {
    int ring = -1;
    auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), ring);
    // The whole entry must be a number with a place: with four places, {"3", "x", "1"} gives the
    // order 3, 1. Left-out entries also shorten the stack.
    if (error != std::errc() || end != entry.data() + entry.size() || !PlaceOf(static_cast<float>(ring))) {
      GetWorld().GetLog().Warningf("{}: stacking entry '{}' names no place on the cone; left out", Owner().Name(), entry);
      continue;
    }
    order_.push_back(ring);
  }
}

engine::SceneObject* Stacking_Home::PlaceOf(float ringId) const {
  // Tested before the cast, which is undefined for NaN or a value out of range; 2.5 names no
  // place.
  if (!std::isfinite(ringId) || ringId != std::floor(ringId) || ringId < 0 ||
      ringId >= static_cast<float>(positions.size()))
    return nullptr;
  return positions[static_cast<size_t>(ringId)].Get();
}

bool Stacking_Home::OnHandleInteractee(IObject* interactee) {
  auto* ring = dynamic_cast<Ring_Home*>(interactee);
  // The count is checked first because it indexes order_ below.
  if (!ring || stackingNum >= static_cast<int>(order_.size())) return false;
  engine::SceneObject* place = PlaceOf(ring->ringID);
  if (!place) {
    GetWorld().GetLog().Warningf("{}: ringID {} names no place on the cone; refused", ring->Owner().Name(), ring->ringID);
    return false;
  }
  // With order 3, 2, 1, 0 and one ring on, ring 0 returns true but is neither moved nor counted;
  // ring 2 goes on and makes the count 2.
  if (ring->ringID != static_cast<float>(order_[static_cast<size_t>(stackingNum)])) return true;
  rings = ring;
  ring->SetParent(this, &place->transform());
  ring->MoveTo(place->transform().Position(), nullptr, false);
  ++stackingNum;
  return true;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::Ring_Home, "Ring_Home");
ENGINE_REGISTER_TYPE(Core::Entities::Stacking_Home, "Stacking_Home");
