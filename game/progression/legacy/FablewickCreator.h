#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class SceneObject;
class Slider;
class Sprite;
}

// The legacy creator's selection: the object last picked, whose size the size slider shows.
class FablewickCreator : public engine::Component {
 public:
  // One item of the creator's list.
  struct ItemObject {
    std::string name;
    engine::Ref<engine::SceneObject> Item;  // the item's template
    engine::Ref<engine::AudioClip> clip;  // its sound

    void VisitFields(engine::FieldVisitor& v);
  };

  // Content fields (keys as named):
  engine::Ref<engine::Slider> sizeSlider;  // shows the selected object's size while shown; optional
  std::vector<engine::Ref<engine::Sprite>> backgroundSprites;  // the backgrounds offered; default none
  std::vector<ItemObject> itemList;  // the items offered; default none

  // Run-time state:
  engine::Ref<engine::SceneObject> selectedObject;  // the object last picked

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnDestroy() override;

  // The creator of the open scene, or none.
  static FablewickCreator* instance();
  // Remembers the object; a shown size slider takes the object's local x scale as its value.
  void setSelectObject(engine::SceneObject* object);
};
