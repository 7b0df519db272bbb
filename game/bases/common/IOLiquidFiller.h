#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/render/MaterialProperties.h"
#include "game/bases/common/ILiquidFiller.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace Core::Entities {

// A vessel that holds a coloured liquid and pours it: held over a partner it tilts and, once
// tilted, pours (into another vessel, or out). Its level (0 empty to 1 full) and colour are drawn
// by the liquid sprite's material, "_ClipThreshold" clipping the image "_MainTex", "_Tint"
// colouring it; the record keeps them as "fillValue", "R", "G", "B".
class IOLiquidFiller : public IOSimple, public ILiquidFiller {
 public:
  static constexpr const char* DefaultPourSound = "water or juice pouring sound";
  static constexpr const char* DefaultDrinkSound = "drinking juice sound";
  static constexpr float TiltTolerance = 7;  // degrees short of the tilt that count as tilted

  // Content fields (keys as named):
  std::string pourSound;   // sound key while pouring; "" or unknown: DefaultPourSound
  std::string drinkSound;  // sound key while emptying; "" or unknown: DefaultDrinkSound
  engine::Ref<engine::SpriteRenderer> fillerRenderer;  // the liquid's sprite; none: nothing drawn
  float fillerRotation = 0;  // pouring tilt about z, degrees; negative tilts to the right; 0
  float fillerSpeed = 1;  // level change per second; 1
  engine::Color liquidColor = engine::Color::White();  // the colour this vessel pours; white

  // Run-time state:
  engine::Ref<engine::Texture> fillerTexture;  // the liquid's image
  engine::Quat fromRotation = engine::Quat::Identity();  // upright
  engine::Quat toRotation = engine::Quat::Identity();  // the pouring tilt
  engine::MaterialPropertyBlock block;  // level, tint and image
  engine::Ref<engine::AudioClip> drinkClip, pourClip;
  double nextDrinkSoundTime = 0, nextPourSoundTime = 0;  // game-clock seconds before which it is not replayed

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, the sounds, the tilt, and the liquid shown full and white.
  void Init() override;
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A record with "fillValue" gives the level and the colour (R, G, B, alpha 1).
  void FromJSON(const nlohmann::json& node) override;
  void OnSelected() override;
  void OnReleased() override;
  bool OnHover(IEntity* entity) override;
  void OnHoverExit(IEntity* entity) override;

  IEntity* GetEntity() override { return this; }
  engine::Color GetLiquidColor() override;

  // Hooks run on release and on pick-up: a vessel may find partners through another collider.
  virtual void SetDefaultInteracteeCollider() {}
  virtual void SetNewInteracteeCollider() {}
  virtual void PlayDrinkSound();
  virtual void PlayPourSound();

  bool IsCarrierFull() const { return GetFilledValue() >= 1; }
  bool IsCarrierEmpty() const { return GetFilledValue() <= 0; }
  float GetFilledValue() const;
  void SetFillerPropertyBlock(float level, engine::Color color);
  // One frame's filling in the colour; true once within 0.01 of full.
  bool FillCarrier(engine::Color color);
  // One frame's emptying; empty, it turns upright again; true when empty.
  bool EmptyTheCarrier();
  // One frame's tilt toward the pouring tilt; true once tilted (within TiltTolerance).
  bool RotateFiller();
  // True when the z angle lies within TiltTolerance of the pouring tilt or beyond it.
  bool TiltReached() const;

 private:
  void PlayOnce(engine::AudioClip* clip, double& nextTime);
};

}  // namespace Core::Entities
