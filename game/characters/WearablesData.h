#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/characters/WearableHandler.h"

namespace engine {
class FieldVisitor;
}
namespace Core::Systems::Palette {
class PaletteObject;
}

namespace Core::Entities::Character_2 {

class CharacterBehaviour;

// The worn-item slots of a two-legged character, wired in the character template; the character
// saves them under "wearables" ({slot key: slot entry}, keys in a fixed order, the band-aid slots
// last as "bandAidWear0", "bandAidWear1", ...).
// Partial: every slot is a plain WearableHandler until the worn items and their slot classes exist.
class WearablesData {
 public:
  // Content fields (keys as named):
  WearableHandler headWearHandler;    // "headWear": hats, helmets
  WearableHandler eyeWearHandler;     // "eyeWear": glasses
  WearableHandler bodyWearHandler;    // "bodyWear": clothes
  WearableHandler footWearHandler;    // "footWear": shoes
  WearableHandler neckWearHandler;    // "Scarf": scarves
  WearableHandler salineBandHandler;  // "salineBand": the drip's band
  WearableHandler maskWearHandler;    // "mask": masks
  WearableHandler rightHandPlaster;   // "rHandPlaster"
  WearableHandler leftHandPlaster;    // "lHandPlaster"
  WearableHandler mouthPlaster;       // "mouthPlaster"
  std::vector<WearableHandler> bandAidWearHandlers;  // "bandAidWear<n>"; as many as the template lists
  WearableHandler waistWearHandler;   // "waistWear": the floating tube

  // Run-time state:
  bool initialized = false;

  void VisitFields(engine::FieldVisitor& v);

  // Brings every slot up for the character.
  void UpdateHandlers(Core::Systems::Palette::PaletteObject* character);
  nlohmann::ordered_json ToJSON(CharacterBehaviour* character);
  // Each slot reads its entry; a node that is not an object hands every slot absent data.
  void FromJSON(const nlohmann::json& node, CharacterBehaviour* character);
};

}  // namespace Core::Entities::Character_2
