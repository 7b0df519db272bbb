/*
 * Rewrites the label's text at every fixed step from the world's current time of day, so no time
 * is kept between steps.
 */
#include "game/objects/town/IEClock.h"

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/objects/town/TimeOfDay.h"

ENGINE_REGISTER_TYPE(IEClock, "IEClock");

void IEClock::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, timer); }

void IEClock::OnFixedStep() {
  engine::Text* label = timer.Get();
  if (!label) return;
  const TimeOfDay now = TimeOfDay::Now(GetWorld());
  label->text = fmt::format("{}:{}", now.hour, now.minute);
}
