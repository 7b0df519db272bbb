/*
 * Accepts instruments by id, makes them children of the holder and keeps them in a list that is
 * written to and rebuilt from its JSON record. A drop and a load go through the same
 * OnHandleInteractee, so both check the id, add to the list and place the instrument; the two
 * subclasses differ only in Place.
 */
#include "game/locations/monsterhouse/InstrumentHolder.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/bases/common/HeldRecords.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/locations/monsterhouse/IOMusicInstrument.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IObject;
using Core::Entities::IOChair;

void InstrumentHolder::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, baseLine);
}

void InstrumentHolder::Init() {
  id = DidivurAvuvo_ID::GIFT;
  isStatic = true;
}

bool InstrumentHolder::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee->id != DidivurAvuvo_ID::MUSIC_INSTRUMENT) return false;
  // An object with the right id but another type is still held; only musicalInstrument stays as it
  // was.
  if (auto* instrument = dynamic_cast<IOMusicInstrument*>(interactee)) musicalInstrument = instrument;
  // Parenting comes before Place, which works with positions local to the holder.
  interactee->SetParent(this);
  held_.push_back(interactee);
  Place(*interactee);
  return true;
}

nlohmann::ordered_json InstrumentHolder::ToJSON(nlohmann::ordered_json node) {
  node = IOSimple::ToJSON(std::move(node));
  // A record that is not an object, such as null, is passed on unchanged.
  if (node.is_object()) node["children"] = Core::Entities::HeldRecords::Write(*this, held_);
  return node;
}

void InstrumentHolder::FromJSON(const nlohmann::json& node) {
  IOSimple::FromJSON(node);
  Core::Entities::HeldRecords::Read(*this, node, [this](IObject& instrument) { OnHandleInteractee(&instrument); });
}

void IOGiftsHolder::Place(IObject& instrument) { IOChair::PlaceAtRestPoint(*this, instrument, baseLine); }

// The holder's own position gives the bottom height and the depth; baseLine is not used here.
void IOGifts::Place(IObject& instrument) {
  engine::Vec3 local = instrument.LocalPosition();
  local.z = 0;
  instrument.SetLocalPosition(local);
  engine::Vec3 target = instrument.PositionAfterSettingBottom(transform().Position().y);
  target.z = transform().Position().z;
  instrument.MoveTo(target, nullptr, false);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOGiftsHolder, "IOGiftsHolder");
ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOGifts, "IOGifts");
