#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IEntity.h"

namespace engine {
class Animator;
class SceneObject;
}
namespace Core::Systems::Palette {
class PaletteObject;
}

namespace Core::Entities {

// A bed: what is dropped on it lies at its sleep point under the bed sheet. A palette character
// occupies it until it leaves; any other object lies in it without blocking the next sleeper.
class IEBed : public IEntity {
 public:
  bool rightOriented = false;
  engine::Vec3 sleepPoint;
  engine::Vec3 petSleepPoint;
  engine::Ref<engine::SceneObject> bedSheet;
  engine::Ref<engine::SceneObject> animParentTrans;
  engine::Ref<Core::Systems::Palette::PaletteObject> currentCharacter;
  engine::Ref<engine::Animator> anim;
  bool playAnimOnHandle = false;
  std::string CharSleepSound;

  void VisitFields(engine::FieldVisitor& v) override;
  // Id BED, the child "BedSheet" and the lying-down sound.
  void Init() override;
  // Refused while a character lies there; otherwise the object lies at the sleep point (the pet's
  // for the cat), shifted by its own sleep-point marker, with the sheet just in front of it.
  bool OnHandleInteractee(IObject* interactee) override;
  // Any child leaving frees the bed.
  void OnChildRemoved(IEntity* child) override;
  // The wrapper group's GUID for a bed without a template GUID of its own; empty otherwise.
  std::string GetTemplateGuidForStaticObject() override;

  Core::Systems::Palette::PaletteObject* GetCharacter() const { return currentCharacter.Get(); }
  bool IsCharacterPresent() const { return static_cast<bool>(currentCharacter); }
};

}  // namespace Core::Entities
