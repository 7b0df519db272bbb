/*
 * Brings up, saves and restores the cat's worn-item slots by passing the work on to the slot
 * handlers. Writing and reading use the same four keys, which must stay alike on both sides, or a
 * saved item would not find its slot again.
 */
#include "game/characters/Cat_WearableData.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/palette/PaletteObject.h"

void Cat_WearableData::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, headWearHandler);
  ENGINE_FIELD(v, eyeWearHandler);
  ENGINE_FIELD(v, scarfHandler);
  ENGINE_FIELD(v, maskWearHandler);
  ENGINE_FIELD(v, tailRibbonHandler);
}

void Cat_WearableData::UpdateHandlers(Core::Systems::Palette::PaletteObject* cat) {
  // The casts give the braced list one element type; the slots are of different classes, so it
  // could not be deduced otherwise.
  for (Core::Entities::Character_2::WearableHandler* slot :
       {static_cast<Core::Entities::Character_2::WearableHandler*>(&headWearHandler),
        static_cast<Core::Entities::Character_2::WearableHandler*>(&eyeWearHandler),
        static_cast<Core::Entities::Character_2::WearableHandler*>(&scarfHandler),
        static_cast<Core::Entities::Character_2::WearableHandler*>(&maskWearHandler),
        static_cast<Core::Entities::Character_2::WearableHandler*>(&tailRibbonHandler)})
    slot->Init(cat);
  initialized = true;
}

nlohmann::ordered_json Cat_WearableData::ToJSON() {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["headWear"] = headWearHandler.ToJSON();
  node["eyeWear"] = eyeWearHandler.ToJSON();
  node["scarf"] = scarfHandler.ToJSON();
  node["tailribbon"] = tailRibbonHandler.ToJSON();
  return node;
}

void Cat_WearableData::FromJSON(const nlohmann::json& node, Core::Systems::Palette::PaletteObject* cat) {
  if (node.is_null()) return;
  if (!node.is_object()) {
    if (cat)
      cat->GetWorld().GetLog().Warningf("Cat {}: \"wearables\" is no object and is skipped", cat->Owner().Name());
    return;
  }
  // The lambda returns a reference, so the null value for missing keys must outlive the call; a
  // temporary would dangle.
  static const nlohmann::json absent;
  auto entry = [&](const char* key) -> const nlohmann::json& {
    auto it = node.find(key);
    return it != node.end() ? *it : absent;
  };
  // A record with only "scarf" still calls all four handlers, three of them with null.
  headWearHandler.FromJSON(entry("headWear"), cat);
  eyeWearHandler.FromJSON(entry("eyeWear"), cat);
  scarfHandler.FromJSON(entry("scarf"), cat);
  tailRibbonHandler.FromJSON(entry("tailribbon"), cat);
}
