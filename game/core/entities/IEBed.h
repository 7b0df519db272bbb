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
  // Content fields (keys as named):
  bool rightOriented = false;  // the bed's head is on the right: sleep-point markers are mirrored
  engine::Vec3 sleepPoint;     // where a sleeper lies, in the bed's (or animParentTrans's) space
  engine::Vec3 petSleepPoint;  // where the cat pet lies instead
  engine::Ref<engine::SceneObject> animParentTrans;  // what the sleeper is parented to; none: the bed
  engine::Ref<engine::Animator> anim;  // plays "anim1" when taken, "anim0" when freed, if playAnimOnHandle
  bool playAnimOnHandle = false;
  std::string CharSleepSound;  // the sound key played as a sleeper lies down; "": silent

  // Run-time state:
  engine::Ref<engine::SceneObject> bedSheet;  // the child "BedSheet", kept just in front of the sleeper
  engine::Ref<Core::Systems::Palette::PaletteObject> currentCharacter;  // the sleeper; none: free

  void VisitFields(engine::FieldVisitor& v) override;
  // Id BED, the child "BedSheet" and the lying-down sound.
  void Init() override;
  // Refused while a character lies there; otherwise the object lies at the sleep point (the pet's
  // for the cat), shifted by its own sleep-point marker, with the sheet just in front of it.
  bool OnHandleInteractee(IObject* interactee) override;
  // Only the sleeper leaving frees the bed.
  void OnChildRemoved(IEntity* child) override;
  // The wrapper group's GUID for a bed without a template GUID of its own; empty otherwise.
  std::string GetTemplateGuidForStaticObject() override;

  Core::Systems::Palette::PaletteObject* GetCharacter() const { return currentCharacter.Get(); }
  bool IsCharacterPresent() const { return static_cast<bool>(currentCharacter); }
};

}  // namespace Core::Entities
