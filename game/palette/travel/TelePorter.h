#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/palette/travel/Portal.h"
#include "game/palette/travel/ScenesList.h"

namespace engine {
class ParticleSystem;
}

namespace Core::Systems::TelePort {

// A particle teleporter. It opens while on screen and closes off it; a two-legged character
// dropped into it shrinks away, the camera zooms in and a random scene of its list opens; in the
// new scene the camera zooms out of the teleporter and every traveller grows back out of it, one
// after another.
class TelePorter : public Portal {
 public:
  static constexpr float ZOOMED_SIZE = 0.5f;  // camera orthographic size inside the teleporter

  // Content fields (keys as named):
  engine::Ref<engine::ParticleSystem> particleEffect;        // the opening and closing swirl; default none
  engine::Ref<engine::ParticleSystem> particleEffectClosed;  // the closing burst; default none
  engine::Ref<engine::ParticleSystem> openParticleEffect;    // the steady open portal: active means open
  std::vector<ScenesList> scensList;                         // the destinations; default none
  bool isExitPortal = false;  // exit only: never opens with the view, takes nobody, goes after the arrivals

  // Run-time state:
  bool portalCall = false;  // busy: opening, closing or sending
  std::vector<engine::Ref<Palette::PaletteObject>> waiting;  // travellers parked until the one before is out
  float openSize = 5.76f;   // the camera's orthographic size outside the teleporter, taken on set-up

  void VisitFields(engine::FieldVisitor& v) override;
  // Id PORTAL; the three effects off; destinations the build lacks left out (logged).
  void Init() override;
  // Opens when it comes into the camera's view, closes when it leaves it.
  void IUpdate() override;
  // Takes a two-legged character (id CHARACTER) not below its bottom while idle; it shrinks away
  // and the teleport starts. A teleporter without destinations takes nobody.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // A random entry of the list; the history then leads back to the level selection. With no
  // entry nothing opens (logged).
  void OpenRandomScene() override;
  // A random scene of a catalogue world other than the current and the last visited one; with
  // none such the teleporter stays (logged).
  void OpenAllRandomScene();
  // Parks the traveller; the first one starts the arrival with the camera zoomed into the teleporter.
  void PortalOut(Palette::PaletteObject* character, const nlohmann::json& sceneState) override;
  // The arrival: the camera zooms out of the opening teleporter and every traveller, in order,
  // grows out of it and lands.
  engine::Routine OnSceneLoad(engine::Ref<Palette::PaletteObject> character) override;
  // The teleporter writes nothing into the scene file.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;

  bool IsOpen() const;

 private:
  engine::Routine PortalEnable();
  engine::Routine PortalDisable();
  engine::Routine CharacterInPortal(engine::Ref<Core::Entities::IObject> character);
  engine::Routine FadeOut();
  engine::Routine FadeIn();
  engine::Routine CharacterOutPortal(engine::Ref<Palette::PaletteObject> character);
  void SetCameraSize(float size);
  static void SetActive(engine::ParticleSystem* effect, bool active);
  static void SetSizeCurve(engine::ParticleSystem* effect, float from, float at, float to);

  // A refused load: the camera's size and the traveller (at its scale before it shrank) come back.
  void GiveBack();

  bool arriving_ = false;
  engine::Vec3 travellerScale{1, 1, 1};
};

}  // namespace Core::Systems::TelePort
