#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/bases/common/IOSimpleTap.h"

namespace Core::Entities {

// A ticket machine: a tap steps its state and, after a delay, prints a ticket beside it. It takes
// no touch between the tap and the new ticket.
class TicketMachine : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  engine::Ref<IObject> ticket;  // template of the ticket; none: nothing is printed
  float delay = 0;              // seconds before the ticket is made; 0
  std::string name = "ticket";  // the new ticket's object name; "ticket"
  float x = -1.01f, y = -1.88f, z = -0.1f;  // the ticket's offset from the machine, world units

  void VisitFields(engine::FieldVisitor& v) override;
  // The tap state steps, then the ticket is printed; always handled.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  engine::Routine CreateTicket();
};

}  // namespace Core::Entities
