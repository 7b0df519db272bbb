#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/characters/EyeWearHandler.h"
#include "game/characters/HeadWearHandler.h"
#include "game/characters/MaskWearHandler.h"
#include "game/characters/ScarfHandler.h"
#include "game/characters/TailRibbonHandler.h"

namespace engine {
class FieldVisitor;
}
namespace Core::Systems::Palette {
class PaletteObject;
}

// The worn-item slots of the cat pet, wired in its template; the cat saves them under "wearables"
// ({"headWear", "eyeWear", "scarf", "tailribbon"}; the mask slot is not saved) and reads them back.
class Cat_WearableData {
 public:
  // Content fields (keys as named):
  Core::Entities::Character_2::HeadWearHandler headWearHandler;      // "headWear": hats
  Core::Entities::Character_2::EyeWearHandler eyeWearHandler;        // "eyeWear": glasses
  Core::Entities::Character_2::ScarfHandler scarfHandler;            // "scarf": scarves
  Core::Entities::Character_2::MaskWearHandler maskWearHandler;      // masks; not saved
  Core::Entities::Character_2::TailRibbonHandler tailRibbonHandler;  // "tailribbon": tail ribbons

  // Run-time state:
  bool initialized = false;  // set once the slots were brought up

  void VisitFields(engine::FieldVisitor& v);

  // Brings the head, eye, scarf, mask and tail-ribbon slots up for the cat, in that order.
  void UpdateHandlers(Core::Systems::Palette::PaletteObject* cat);
  nlohmann::ordered_json ToJSON();
  // Each saved slot reads its entry (the next bring-up wears a copy of what it names); a node that
  // is neither an object nor absent is logged and every slot keeps its item.
  void FromJSON(const nlohmann::json& node, Core::Systems::Palette::PaletteObject* cat);
};
