/*
 * Fans each operation on a character's worn items out to the slot handlers, which do the actual
 * work. Bring-up passes the character to the slots one after another; saving gathers one JSON
 * entry per slot, and loading looks the same keys up again and hands each entry to its slot. The
 * single slots are named one by one, while the band-aid slots form a vector whose size sets how
 * many numbered keys are written and read. A new slot therefore has to be added to the field
 * visit, bring-up, save and load alike.
 */
#include "game/characters/WearablesData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "game/characters/NakedCharacterBehaviour.h"

namespace Core::Entities::Character_2 {

void WearablesData::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, headWearHandler);
  ENGINE_FIELD(v, eyeWearHandler);
  ENGINE_FIELD(v, bodyWearHandler);
  ENGINE_FIELD(v, footWearHandler);
  ENGINE_FIELD(v, neckWearHandler);
  ENGINE_FIELD(v, salineBandHandler);
  ENGINE_FIELD(v, maskWearHandler);
  ENGINE_FIELD(v, rightHandPlaster);
  ENGINE_FIELD(v, leftHandPlaster);
  ENGINE_FIELD(v, mouthPlaster);
  ENGINE_FIELD(v, bandAidWearHandlers);
  ENGINE_FIELD(v, waistWearHandler);
}

void WearablesData::UpdateHandlers(Core::Systems::Palette::PaletteObject* character) {
  // The list holds pointers to the members through their common base, so Init works on the
  // handlers themselves and not on copies.
  const std::initializer_list<WearableHandler*> slots = {
      &headWearHandler, &eyeWearHandler,  &footWearHandler,  &neckWearHandler, &salineBandHandler, &maskWearHandler,
      &rightHandPlaster, &leftHandPlaster, &mouthPlaster, &waistWearHandler, &bodyWearHandler};
  for (WearableHandler* slot : slots)
    slot->Init(character);
  for (BandAidWearHandler& slot : bandAidWearHandlers) slot.Init(character);
  // The cast yields null for any character that is not a NakedCharacterBehaviour, and for a null
  // pointer too, so the flag turns true in both cases.
  initialized = !dynamic_cast<NakedCharacterBehaviour*>(character);
}

nlohmann::ordered_json WearablesData::ToJSON(CharacterBehaviour*) {
  // An ordered object keeps insertion order, so the order of the assignments below is the order of
  // the keys in the save.
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["headWear"] = headWearHandler.ToJSON();
  node["eyeWear"] = eyeWearHandler.ToJSON();
  node["footWear"] = footWearHandler.ToJSON();
  node["Scarf"] = neckWearHandler.ToJSON();
  node["salineBand"] = salineBandHandler.ToJSON();
  node["mask"] = maskWearHandler.ToJSON();
  node["rHandPlaster"] = rightHandPlaster.ToJSON();
  node["lHandPlaster"] = leftHandPlaster.ToJSON();
  node["mouthPlaster"] = mouthPlaster.ToJSON();
  node["waistWear"] = waistWearHandler.ToJSON();
  node["bodyWear"] = bodyWearHandler.ToJSON();
  for (size_t i = 0; i < bandAidWearHandlers.size(); ++i)
    node[fmt::format("bandAidWear{}", i)] = bandAidWearHandlers[i].ToJSON();
  return node;
}

void WearablesData::FromJSON(const nlohmann::json& node, CharacterBehaviour* character) {
  // Static because entry returns references to it; it stays a JSON null and stands in for a
  // missing key, so a slot without saved data still gets its FromJSON call.
  static const nlohmann::json absent;
  auto entry = [&](const std::string& key) -> const nlohmann::json& {
    if (!node.is_object()) return absent;
    auto it = node.find(key);
    return it != node.end() ? *it : absent;
  };
  headWearHandler.FromJSON(entry("headWear"), character);
  eyeWearHandler.FromJSON(entry("eyeWear"), character);
  footWearHandler.FromJSON(entry("footWear"), character);
  neckWearHandler.FromJSON(entry("Scarf"), character);
  salineBandHandler.FromJSON(entry("salineBand"), character);
  maskWearHandler.FromJSON(entry("mask"), character);
  rightHandPlaster.FromJSON(entry("rHandPlaster"), character);
  leftHandPlaster.FromJSON(entry("lHandPlaster"), character);
  mouthPlaster.FromJSON(entry("mouthPlaster"), character);
  waistWearHandler.FromJSON(entry("waistWear"), character);
  bodyWearHandler.FromJSON(entry("bodyWear"), character);
  // The vector's size decides what is read, not the save: with two slots, "bandAidWear0" and
  // "bandAidWear1" are looked up and a saved "bandAidWear2" is ignored.
  for (size_t i = 0; i < bandAidWearHandlers.size(); ++i)
    bandAidWearHandlers[i].FromJSON(entry(fmt::format("bandAidWear{}", i)), character);
}

PlasterHandler* WearablesData::PlasterSlotFor(const Wearable::IOPlasterBandage& plaster) {
  // The first flag set wins, so a plaster marked both mouth and left goes to the mouth. The
  // pointer refers to a member of this object and must not outlive it.
  if (plaster.isMouth) return &mouthPlaster;
  if (plaster.isLeft) return &leftHandPlaster;
  if (plaster.isRight) return &rightHandPlaster;
  return nullptr;
}

}  // namespace Core::Entities::Character_2
