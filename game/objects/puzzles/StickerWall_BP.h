#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/core/entities/IObject.h"

namespace Core::Entities {

class IOPhoto;

// A wall photos stick to (id WALL): a printed photo dropped on it stays exactly where it was let go
// and hangs on the wall. The wall keeps nothing of its own; its record carries the photos it holds,
// each once with its picture, so that they come back on it.
class StickerWall_BP : public IObject {
 public:
  // Content fields: none (the object's).

  // Id WALL, nothing else.
  void Init() override;
  // A photo stops where it is and hangs on the wall; true. Anything else: false.
  bool OnHandleInteractee(IObject* interactee) override;
  // The object record with "name" and "children": the records of the photos on the wall.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Hangs each saved photo on the wall again where it was; a record of an unknown template, of
  // anything but a photo or of a photo whose picture is gone is logged and skipped.
  void FromJSON(const nlohmann::json& node) override;

 private:
  void Stick(IOPhoto& photo);
};

}  // namespace Core::Entities
