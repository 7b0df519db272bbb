#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

// The bedside clock: "hh : mm am" (or pm) on its label, the hour counted 00 to 11.
class BedTimeClock : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Text> label;  // the label; none: nothing shown

  void VisitFields(engine::FieldVisitor& v) override;
  // Spawn after 1 s and then every 0.7 s.
  void OnStart() override;
  void Spawn();
  std::string getTime() const;
  // The text at a time of day: 12:30 is "00 : 30 pm", 13:05 "01 : 05 pm".
  static std::string TextAt(int hour, int minute);
  // Two digits below 10 ("07"), the number itself from 10 on.
  static std::string dualNumber(int n);

 private:
  engine::Routine Tick();
};
