#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "game/palette/PaletteObject.h"

namespace engine {
class Animator;
class AudioClip;
}
class FourLeggedPart;

namespace Core::Entities::FourLegged {

// The kinds of four-legged animal the wool shearer tells apart.
enum class AnimalCategory { SHEEP = 0 };

// A four-legged palette animal (entity id 107) with parts of its own: a back seat that carries one
// rider and a mouth that eats. It has no record of its own: the palette keeps where it stands.
class FourLeggedBehaviour : public Core::Systems::Palette::PaletteObject {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Animator> animator;      // the animal's animator; may be absent
  std::vector<engine::Ref<FourLeggedPart>> parts;  // back seat, mouth; empty: every part on the animal and below
  engine::Ref<engine::AudioClip> animalSound;  // the animal's voice, for the wool shearer; may be absent
  AnimalCategory animalType = AnimalCategory::SHEEP;  // the kind; SHEEP

  // Run-time state:
  nlohmann::json partsData;  // cleared at Init; not read

  void VisitFields(engine::FieldVisitor& v) override;

  // Id 107, the places it may be dropped on, its parts.
  void Init() override;
  // The base registration, then every part joins the animal.
  void OnRegistered() override;
  // An object released over the animal drops at its feet; a character does not.
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
  // An animal without a hub joins the one above it, and so does what rides on its back seats.
  void SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform = nullptr) override;
  // The object update, then every part's update.
  void IUpdate() override;
  // On a chair that took it, the animal plays "Idle".
  bool OnHandleInteractor(Core::Entities::IEntity* place) override;
  void PlayGroundHitSound() override;
  void PlayPickSound() override;
};

}  // namespace Core::Entities::FourLegged
