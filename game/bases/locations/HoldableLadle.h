#pragma once

namespace Fablewick::DidivurAvuvo {

// An object that hangs in a ladle stand and can turn back to the rotation it had at its set-up.
class HoldableLadle {
 public:
  virtual ~HoldableLadle() = default;
  virtual void SetStartRotation() = 0;
};

}  // namespace Fablewick::DidivurAvuvo
