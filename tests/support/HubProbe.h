#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/core/entities/IObject.h"

namespace hub_test {

// An object that records what the hub and the moves do to it.
class HubProbe : public Core::Entities::IObject {
 public:
  int probeId = 8;
  bool consumeBack = false;
  bool throwOnInit = false;
  int inits = 0, playInits = 0, createInits = 0, registered = 0, unregistered = 0, releases = 0, groundHits = 0;
  std::vector<int>* updates = nullptr;  // IUpdate appends GetTouchableInstanceID here
  std::function<void()> onUpdate;       // run by IUpdate after the append, when set

  void VisitFields(engine::FieldVisitor& v) override {
    IObject::VisitFields(v);
    v.Field("probeId", probeId);
  }
  void Init() override {
    ++inits;
    if (throwOnInit) throw std::runtime_error("probe init failed");
    id = probeId;
  }
  void InitInPlayMode() override { ++playInits; }
  void InitInCreateMode() override { ++createInits; }
  void OnRegistered() override {
    ++registered;
    IObject::OnRegistered();
  }
  void OnUnRegistered() override {
    ++unregistered;
    IObject::OnUnRegistered();
  }
  void IUpdate() override {
    if (updates) updates->push_back(GetTouchableInstanceID());
    if (onUpdate) onUpdate();
  }
  void OnReleased() override {
    ++releases;
    IObject::OnReleased();
  }
  void PlayGroundHitSound() override { ++groundHits; }
  bool OnBackButton() override { return consumeBack; }
};

}  // namespace hub_test
