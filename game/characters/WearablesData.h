#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/characters/BandAidWearHandler.h"
#include "game/characters/BodyWearHandler.h"
#include "game/characters/EyeWearHandler.h"
#include "game/characters/FootWearHandler.h"
#include "game/characters/HeadWearHandler.h"
#include "game/characters/MaskWearHandler.h"
#include "game/characters/NeckWearHandler.h"
#include "game/characters/PlasterHandler.h"
#include "game/characters/SalineBandHandler.h"
#include "game/characters/WaistWearHandler.h"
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
class WearablesData {
 public:
  // Content fields (keys as named):
  HeadWearHandler headWearHandler;    // "headWear": hats, helmets
  EyeWearHandler eyeWearHandler;      // "eyeWear": glasses
  BodyWearHandler bodyWearHandler;    // "bodyWear": clothes
  FootWearHandler footWearHandler;    // "footWear": shoes
  NeckWearHandler neckWearHandler;    // "Scarf": scarves
  SalineBandHandler salineBandHandler;  // "salineBand": the drip's band
  MaskWearHandler maskWearHandler;    // "mask": masks
  PlasterHandler rightHandPlaster;    // "rHandPlaster"
  PlasterHandler leftHandPlaster;     // "lHandPlaster"
  PlasterHandler mouthPlaster;        // "mouthPlaster"
  std::vector<BandAidWearHandler> bandAidWearHandlers;  // "bandAidWear<n>"; as many as the template lists
  WaistWearHandler waistWearHandler;  // "waistWear": the floating tube

  // Run-time state:
  bool initialized = false;  // set by the bring-up of a clothed two-legged character; nothing reads it

  void VisitFields(engine::FieldVisitor& v);

  // Brings every slot up for the character, in the order head, eye, foot, neck, saline band, mask,
  // the three plasters, waist, body, then the band-aids.
  void UpdateHandlers(Core::Systems::Palette::PaletteObject* character);
  nlohmann::ordered_json ToJSON(CharacterBehaviour* character);
  // Each slot reads its entry; a node that is not an object hands every slot absent data.
  void FromJSON(const nlohmann::json& node, CharacterBehaviour* character);
  // The plaster slot of the place the plaster last hovered (mouth, left hand, right hand), or none.
  PlasterHandler* PlasterSlotFor(const Wearable::IOPlasterBandage& plaster);
};

}  // namespace Core::Entities::Character_2
