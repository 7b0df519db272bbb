#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// A merge toy (id COOKING_POT): one dropped on another of the same merge number makes both vanish
// in a puff with a sound, and a new object falls from 2 units above the dropped one's top. Toys of
// different numbers do not merge; the dropped one stays where it was let go.
class MergeFeature_Home : public IOSimple {
 public:
  static constexpr const char* DefaultMergeSound = "magic poof sound 1";
  static constexpr float SpawnHeight = 2;  // above the dropped toy's top, world units

  // Content fields (keys as named):
  int objid = 0;                              // the merge number; equal numbers merge; 0
  engine::Ref<IObject> InstaObj;              // template of what a merge makes; none: logged, no merge
  engine::Ref<engine::SceneObject> poofEffect;  // template of the puff made at the merge; none: no puff
  std::string MergeSound;                     // sound key of a merge; naming no clip: DefaultMergeSound

  // Run-time state:
  engine::Ref<MergeFeature_Home> otherObj;  // the toy being dropped on this one

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id COOKING_POT, and it may be dropped on another merge toy.
  void Init() override;
  // The boxes of the objects below it go off while it is carried, so they find no partners of their own.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  // They come back 0.1 s after it is let go.
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // Another merge toy: of the same number they merge; of another it is swallowed where it is. Any
  // other object: false.
  bool OnHandleInteractee(IObject* interactee) override;

 private:
  void SetChildBoxes(bool enabled);
  // Makes the merge's object above the dropped toy and lets it fall; false without a template.
  bool MakeMerged(MergeFeature_Home& dropped);
};

}  // namespace Core::Entities
