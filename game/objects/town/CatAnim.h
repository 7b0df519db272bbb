#pragma once

#include <string>

#include "game/core/entities/IOSimple.h"

namespace Brindlewood {

// A small cat toy: its animator idles in the state named after the object ("<name>_idle") and a
// pick-up plays one of five numbered pick sounds.
class CatAnim : public Core::Entities::IOSimple {
 public:
  void Init() override;
  // The pick sound's key followed by a number from 1 to 5; nothing for an empty key.
  void PlayPickSound() override;

 private:
  std::string name_;
};

}  // namespace Brindlewood
