#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IOSimple.h"

namespace Fablewick::DidivurAvuvo {

class IOMusicInstrument;

// What the gift box's two instrument holders share (id 2015, never dragged): they take only an
// instrument (2016), each placing it its own way, and keep what they hold in their record.
class InstrumentHolder : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Vec3 baseLine;  // local place of the instrument, z its depth; (0, 0, 0)

  // Run-time state:
  engine::Ref<IOMusicInstrument> musicalInstrument;  // the instrument taken last; none

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2, int) override { return nullptr; }
  // The object record plus "children", the instruments it holds.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;

 protected:
  std::vector<engine::Ref<Core::Entities::IObject>> held_;
  virtual void Place(Core::Entities::IObject& instrument) = 0;
};

// The holder inside the box: the instrument rests at baseLine.
class IOGiftsHolder : public InstrumentHolder {
 protected:
  void Place(Core::Entities::IObject& instrument) override;
};

// A gift: the instrument stands on the gift's line, at the gift's depth.
class IOGifts : public InstrumentHolder {
 protected:
  void Place(Core::Entities::IObject& instrument) override;
};

}  // namespace Fablewick::DidivurAvuvo
