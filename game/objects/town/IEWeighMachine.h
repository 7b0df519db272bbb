#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/objects/town/IEShelf.h"

namespace engine {
class Text;
}

namespace Core::Entities {

// The checkout's scale: a shelf that takes every object and weighs it. An object's amount is its
// collider's width x height x 20, whole; the display always reads a tenth of the total, whole,
// followed by ".00" (2.00 for a 1 x 1 box on a scale that starts at 0). Objects its record brings
// back count in the total without being placed or weighed again.
class IEWeighMachine : public IEShelf {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Text> weighingText;  // the display; may be absent
  int w = 0;                               // the weight total; its content value is the starting total; 0

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 7, then the display shows the starting total.
  void Init() override;
  // Every object is placed, its amount added and the reading shown; a rebuilt one is only kept.
  bool OnHandleInteractee(IObject* interactee) override;
  // A weighed object leaving takes its amount off the total, and the reading follows.
  void OnChildRemoved(IEntity* child) override;

  // The display reads the total divided by 10 (whole) followed by ".00".
  void SetText(int total);
  // Width x height x 20 of the object's collider, truncated toward zero.
  static int AmountOf(IObject& obj);

 protected:
  void OnRestored(IObject& obj) override;

 private:
  struct Weighed {
    engine::Ref<IObject> object;
    int amount;
  };
  void Weigh(IObject& obj);
  std::vector<Weighed> weighed_;  // what lies on the scale with the amount it added
};

}  // namespace Core::Entities
