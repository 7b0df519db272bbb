#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IEntity.h"

namespace engine {
class Animator;
}
namespace _Brindlewood::Scripts {
class Cat_Character;
}

// A pet bed (id 12) for four-legged animals and the cat: the sleeper lies at the sleep point under
// the sheet. It remembers only a cat, so a second animal is taken beside another animal.
class Bed_PetS : public Core::Entities::IEntity {
 public:
  // Content fields (keys as named):
  bool ForPets = false;       // refuses everything while set; false
  bool rightOriented = false;  // the sleeper's own sleep offset is mirrored in x; false
  engine::Vec3 sleepPoint;     // where the sleeper lies, the bed's coordinates
  bool playAnimOnHandle = false;  // plays "anim1" on taking, "anim0" when a sleeper leaves; false
  std::string CharSleepSound;     // sound key played when a sleeper lies down; "": silent

  // Run-time state:
  engine::Ref<engine::SceneObject> bedSheet;  // child "BedSheet"
  engine::Ref<_Brindlewood::Scripts::Cat_Character> currentCharacter;  // the cat lying in it
  engine::Ref<engine::Animator> anim;  // its own animator

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  void OnChildRemoved(Core::Entities::IEntity* child) override;
  // The cat lying in it, or none.
  _Brindlewood::Scripts::Cat_Character* GetCharacter() const;
  // Inside a group and without a template of its own: the group's GUID; else "".
  std::string GetTemplateGuidForStaticObject() override;
};
