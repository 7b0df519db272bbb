#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class SpriteRenderer;
}
namespace Core::Entities {
class IObject;
class IOSimple;
}
namespace Core::Systems::Palette {
class PaletteObject;
}

namespace Core::Entities::Character_2 {

class CharacterBehaviour;

// The base of one worn-item slot: it holds at most one item at an anchor of the rig, lets go of it
// when the player takes it off and saves it as {"guid": the item's template GUID or "none"}.
// Between a restore and the next Init, current names the item's template; Init wears a copy.
// Partial: the slots' item classes, sorting orders and creator variants come with the worn items.
class WearableHandler {
 public:
  virtual ~WearableHandler() = default;

  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> anchor;  // where the item is worn; none: the character itself

  // Run-time state:
  nlohmann::json node;                               // the entry the slot was last restored from
  engine::Ref<Core::Entities::IOSimple> current;     // the worn item (its template after a restore), or none
  engine::Ref<Core::Systems::Palette::PaletteObject> character;

  virtual void VisitFields(engine::FieldVisitor& v);

  // Brings the slot up for the character: a restored template is worn as a fresh copy.
  void Init(Core::Systems::Palette::PaletteObject* owner);
  // True when the object is of the slot's item class.
  virtual bool Wears(Core::Entities::IObject* item) const;
  // Wears the item at the anchor; false for an object of another class.
  virtual bool Apply(Core::Entities::IObject* item);
  // The player took the item off.
  virtual void OnRemoveExternally(Core::Entities::IObject* item);
  virtual nlohmann::ordered_json ToJSON();
  // Remembers the entry and names the saved template (none for "none" or an unknown GUID, logged).
  virtual void FromJSON(const nlohmann::json& entry, CharacterBehaviour* owner);
};

}  // namespace Core::Entities::Character_2
