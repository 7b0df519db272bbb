#pragma once

#include "engine/core/EngineSystem.h"

// The legacy slot mode's choices, kept for the whole run of one world.
class Globals : public engine::EngineSystem {
 public:
  using engine::EngineSystem::EngineSystem;

  // The values of the running world; none without one.
  static Globals* Of();

  int slotNumber = -1;  // the chosen slot; -1: none
  int TemplateSlotNumber = -1;  // the chosen template; -1: none
  bool CameFromCreateMode = false;  // a template was opened earlier in the run (reset by a slot load)
  int createBtnIndex = 0;  // the create buttons' numbering by their first frames
  int loadBtnIndex = 0;  // the load buttons' numbering
  int templateBtnIndex = 0;  // the template buttons' numbering
};
