#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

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

// The base of one worn-item slot: it holds at most one item, attached at an anchor of the rig with
// the anchor's sorting order, lets go of it when the player takes it off, and saves it as
// {"guid": the item's template GUID or "none"}. Between a restore and the next Init, current names
// the item's template; Init wears a copy. The plain slot takes any simple prop; the slots of the
// worn-item classes (ItemSlot) take their own class only.
class WearableHandler {
 public:
  virtual ~WearableHandler() = default;

  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> anchor;  // where the item is worn; none: the character itself

  // Run-time state:
  nlohmann::json node;                            // the entry the slot was last restored from
  engine::Ref<Core::Entities::IOSimple> current;  // the worn item (its template after a restore), or none
  engine::Ref<Core::Systems::Palette::PaletteObject> character;

  virtual void VisitFields(engine::FieldVisitor& v);

  // Brings the slot up for the character: a restored template is worn as a fresh copy made under
  // the character's hub at the anchor.
  virtual void Init(Core::Systems::Palette::PaletteObject* owner);
  // True when the object is of the slot's item class.
  virtual bool Wears(Core::Entities::IObject* item) const;
  // Wears the item at the anchor: the item held before drops at the character's feet and is let
  // go. False for an object of another class.
  virtual bool Apply(Core::Entities::IObject* item);
  // The player took the item off: the slot is emptied when it is the held one.
  virtual void OnRemoveExternally(Core::Entities::IObject* item);
  // A creator's choice: a fresh copy of the GUID's template worn at the anchor at once. The item
  // held until now is detached and switched off where it stands (no drop); the same template keeps
  // the held item; "", "none" or an unknown GUID leave the slot empty. Returns the worn copy.
  Core::Entities::IOSimple* ApplyOption(const std::string& guid);
  virtual nlohmann::ordered_json ToJSON();
  // Remembers the entry. No "guid": unchanged; the held template's GUID: unchanged; "none": empty;
  // else the template of that GUID, or empty when none resolves (logged).
  virtual void FromJSON(const nlohmann::json& entry, Core::Systems::Palette::PaletteObject* owner);

 protected:
  // The template of the slot's item class under the GUID, or none.
  virtual Core::Entities::IOSimple* Resolve(const std::string& guid) const;
  // Whether bring-up clears the anchor's preview sprite.
  virtual bool ClearsAnchor() const { return true; }
  // Steps of the wear around attaching the item at the anchor.
  virtual void BeforeAttach(Core::Entities::IOSimple* /*item*/) {}
  virtual void AfterAttach(Core::Entities::IOSimple* /*item*/) {}
  // The step after a creator's choice is worn (the head slot's scale).
  virtual void AfterOption(Core::Entities::IOSimple* /*item*/) {}
  // The item held until now falls at the character's feet and leaves it.
  void LetGoOfCurrent(Core::Entities::IOSimple* next);
  // A copy of the restored template under the character's hub, bound to it; none without one.
  Core::Entities::IOSimple* CopyOfRestored(engine::Vec3 at);
  int AnchorOrder() const;
};

}  // namespace Core::Entities::Character_2
