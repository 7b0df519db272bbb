#pragma once

#include <cstdint>

namespace engine {

class FieldVisitor;

// Narrows the results of a physics query. The default filter lets everything through.
struct ContactFilter2D {
  bool useLayerMask = false;
  uint32_t layerMask = 0xFFFFFFFFu;  // bit i: colliders on layer i pass
  bool useTriggers = true;           // false: trigger colliders are left out
  bool useDepth = false;
  float minDepth = 0;  // world z of the collider's object, both ends included
  float maxDepth = 0;

  static ContactFilter2D NoFilter() { return {}; }
  ContactFilter2D& SetLayerMask(uint32_t mask) {
    useLayerMask = true;
    layerMask = mask;
    return *this;
  }
  ContactFilter2D& SetDepth(float min, float max) {
    useDepth = true;
    minDepth = min;
    maxDepth = max;
    return *this;
  }
  bool PassesLayer(int layer) const {
    return !useLayerMask || (layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u));
  }
  bool PassesDepth(float z) const { return !useDepth || (z >= minDepth && z <= maxDepth); }
  // Lets a component keep a filter among its content fields.
  void VisitFields(FieldVisitor& v);
};

}  // namespace engine
