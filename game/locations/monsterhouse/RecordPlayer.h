#pragma once

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/locations/monsterhouse/IOGramophoneCD.h"

namespace Fablewick::DidivurAvuvo {

// What the gramophone and the CD holder share (id 2019, never dragged): one record at the hold
// point, shown playing while it is there, and kept in their own record under "child".
template <class Base>
class RecordPlayer : public Base {
 public:
  // Content fields (keys as named):
  engine::Vec3 holdPoint;                    // local rest point of the record, z its depth; (0, 0, 0)
  bool isInstrument = false;                 // it plays (animation, notes) while it holds a record
  engine::Ref<engine::SceneObject> particles;  // the notes, hidden at set-up; none: it never shows playing

  // Run-time state:
  engine::Ref<engine::Animator> anim;        // the animator that shows it playing; none
  engine::Ref<IOGramophoneCD> cd;            // the record it holds; none

  void VisitFields(engine::FieldVisitor& v) override {
    Base::VisitFields(v);
    ENGINE_FIELD(v, holdPoint);
    ENGINE_FIELD(v, isInstrument);
    ENGINE_FIELD(v, particles);
  }
  // Takes a record (2018) while it holds nothing.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override {
    auto* record = dynamic_cast<IOGramophoneCD*>(interactee);
    if (!record || record->id != DidivurAvuvo_ID::GRAMOPHONE_CD || Core::Entities::IOChair::HoldsAnyObject(*this))
      return false;
    cd = record;
    IOGramophoneCD::ShowPlaying(true, isInstrument, particles.Get(), anim.Get(), record);
    Core::Entities::IOChair::PlaceAtRestPoint(*this, *record, holdPoint);
    return true;
  }
  void OnChildRemoved(Core::Entities::IEntity* child) override {
    Base::OnChildRemoved(child);
    if (!dynamic_cast<IOGramophoneCD*>(child)) return;
    IOGramophoneCD::ShowPlaying(false, isInstrument, particles.Get(), anim.Get(), cd.Get());
    if (child == static_cast<Core::Entities::IEntity*>(cd.Get())) cd.Reset();
  }
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override {
    node = Base::ToJSON(std::move(node));
    if (node.is_object()) Core::Entities::IOChair::WriteSeated(cd.Get(), node);
    return node;
  }
  void FromJSON(const nlohmann::json& node) override {
    Base::FromJSON(node);
    Core::Entities::IOChair::RestoreSeated(*this, node);
  }

 protected:
  // The set-up both share: id 2019, static, the notes hidden.
  void InitPlayer() {
    this->id = DidivurAvuvo_ID::CD_HOLDER;
    this->isStatic = true;
    if (engine::SceneObject* notes = particles.Get()) notes->SetActive(false);
  }
};

}  // namespace Fablewick::DidivurAvuvo
