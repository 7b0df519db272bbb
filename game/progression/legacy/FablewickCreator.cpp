/*
 * Publishes itself in a ServiceSlot for other code to find through instance(), and mirrors the
 * picked object's scale into the size slider.
 */
#include "game/progression/legacy/FablewickCreator.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"

void FablewickCreator::ItemObject::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, name);
  ENGINE_FIELD(v, Item);
  ENGINE_FIELD(v, clip);
}

void FablewickCreator::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, sizeSlider);
  ENGINE_FIELD(v, backgroundSprites);
  ENGINE_FIELD(v, itemList);
}

void FablewickCreator::OnCreate() { engine::ServiceSlot<FablewickCreator>::Set(this); }

void FablewickCreator::OnDestroy() {
  // Clears the slot only while it still holds this creator, so one destroyed late does not remove
  // its successor.
  if (instance() == this) engine::ServiceSlot<FablewickCreator>::Clear();
}

FablewickCreator* FablewickCreator::instance() { return engine::ServiceSlot<FablewickCreator>::Get(); }

void FablewickCreator::setSelectObject(engine::SceneObject* object) {
  selectedObject = object;
  engine::Slider* slider = sizeSlider.Get();
  // The selection is already stored by now, even when it is null or the slider is hidden; only x
  // is read, so it stands for the whole size.
  if (object && slider && slider->Owner().ActiveInHierarchy())
    slider->SetValue(object->transform().LocalScale().x);
}

ENGINE_REGISTER_TYPE(FablewickCreator, "FablewickCreator");
