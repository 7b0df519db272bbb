#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

// A tree top (id 4117) that grows a crop of fruit on its spots, 0.25 s apart, 3 s after it starts
// or after its last fruit was picked. A fruit grows only on a free spot and only one crop grows at
// a time; a crop never has more fruit than the tree has spots. Nothing of it is saved: a reloaded
// room grows a new crop. The tree itself can never be grabbed.
class IOTreeTop : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<Core::Entities::IObject> fruits;  // the template of one fruit; none: nothing grows
  std::vector<engine::Ref<engine::SceneObject>> fruitPosition;  // the fruit spots; none: nothing grows
  int fruitCount = 0;  // fruit per crop, at most the number of spots; 0
  float scalingLerpSpeed = 1;  // growth progress per second; 1
  std::string FruitePluckingSound;  // sound key played when a fruit is picked; "": the default
  std::string Default_FruitePluckingSound = "object picking sound";  // the fallback key

  // Run-time state:
  int positionCount = 0;  // fruit now on the tree
  std::vector<engine::Ref<Core::Entities::IObject>> child;  // the fruit on the tree

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // A picked fruit frees its spot; the last one picked starts a new crop.
  void OnChildRemoved(Core::Entities::IEntity* removed) override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2, int) override { return nullptr; }
  Core::Entities::IObject* OnPointerDrag(engine::Vec2, int) override { return nullptr; }
  Core::Entities::IObject* OnPointerUp(engine::Vec2, int) override { return nullptr; }
  // Starts a crop unless one grows already.
  void StartCrop();
  engine::Routine SpawnFruits();
  // Grows the fruit from the start to the end scale with an ease-out-back, clamped.
  engine::Routine Scale(engine::Ref<Core::Entities::IObject> fruit, engine::Vec3 from, engine::Vec3 to);

  bool Growing() const { return static_cast<bool>(crop_); }

 private:
  // The first free spot in the shuffled order, or -1.
  int FreeSpot() const;

  std::vector<engine::Ref<Core::Entities::IObject>> onSpot_;  // the fruit on each spot
  engine::RoutineHandle crop_;
};
