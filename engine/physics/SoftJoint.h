#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/physics/JointMath.h"

namespace engine {

// A joint whose hold is softened like a spring: a frequency in hertz (0 makes it rigid) and a
// damping ratio (0 none, 1 critical). Changing either makes the joint again.
template <class Base>
class SoftJoint : public Base {
 public:
  float Frequency() const { return frequency_; }
  void SetFrequency(float hz) {
    frequency_ = hz;
    this->Rebuild();
  }
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    this->Rebuild();
  }

 protected:
  SoftJoint(float frequency, float dampingRatio) : frequency_(frequency), dampingRatio_(dampingRatio) {}

  // Content fields: "frequency" (hertz) and "dampingRatio".
  void VisitSoftness(FieldVisitor& v) {
    ENGINE_FIELD(v, frequency_);
    ENGINE_FIELD(v, dampingRatio_);
  }
  // What Box2D is given: a bad or negative value counts as 0.
  float BuildFrequency() const { return joint::NonNegative(frequency_); }
  float BuildDampingRatio() const { return joint::NonNegative(dampingRatio_); }

 private:
  // Content fields (keys as named; defaults given by each joint):
  float frequency_;  // hertz; 0 or bad: rigid
  float dampingRatio_;  // 0 none, 1 critical; negative or bad: 0
};

}  // namespace engine
