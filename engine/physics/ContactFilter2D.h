#pragma once

#include <cstdint>

namespace engine {

class FieldVisitor;

// Narrows the results of a physics query. The default filter lets everything through.
struct ContactFilter2D {
  // Content fields (keys as named):
  bool useLayerMask = false;  // filter by layerMask
  uint32_t layerMask = 0xFFFFFFFFu;  // bit i: colliders on layer i pass; content writes it signed
  bool useTriggers = true;  // false: trigger colliders are left out
  bool useDepth = false;  // filter by minDepth..maxDepth
  float minDepth = 0;  // lowest world z of the collider's object that passes, included
  float maxDepth = 0;  // highest world z that passes, included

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
