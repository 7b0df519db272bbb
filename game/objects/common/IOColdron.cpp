/*
 * Recolours a pot's brew to match food dropped into it. The stored colour changes at once, smoke
 * and sound follow, and a routine fades the sprites over the next frames. The boiling sound is
 * separate: a message copies clip, loop flag and volume from a template source to the pot's own.
 * Saving records the stored colour, not what the sprites show at that moment, and loading applies
 * it to both.
 */
#include "game/objects/common/IOColdron.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/IOEatableItem.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/SoundManager.h"

namespace Core::Entities {

void IOColdron::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, liquidColor);
  ENGINE_FIELD(v, liquidMat);
  ENGINE_FIELD(v, pourSound);
  ENGINE_FIELD(v, BubbleBoilSound);
  ENGINE_FIELD(v, iscookingpot);
  ENGINE_FIELD(v, liquidSprites);
  ENGINE_FIELD(v, dropsound);
  ENGINE_FIELD(v, smokeParticle);
}

void IOColdron::Init() {
  IObject::Init();
  id = Core::ID::COLDRON;
  onReleaseFilter.AddInteractors({Core::ID::GLASS, Core::ID::SIMPLE});
  GetWorld().GetLog().Info("Coldron!!");
  // A repeated Init keeps the source it already has.
  if (!audioS) {
    audioS = Owner().AddComponent<engine::AudioSource>();
    audioS->playOnEnable = false;
  }
  dropsound = SoundKey(dropsound, "");
  pourSound = SoundKey(pourSound, "");
}

bool IOColdron::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  GetWorld().GetLog().Info(interactee->Owner().Name() + "eatableitem");
  auto* food = dynamic_cast<Fablewick::DidivurAvuvo::IOEatableItem*>(interactee);
  // Anything but food, or any object when this is no cooking pot, gets the base class's answer.
  if (!iscookingpot || !food) return IObject::OnHandleInteractee(interactee);
  // Set before the fade starts, so a save or a colour query during the fade already gets the new
  // colour.
  liquidColor = food->eatableColor;
  if (engine::ParticleSystem* smoke = smokeParticle.Get()) {
    smoke->startColor = liquidColor;
    smoke->Play();
  }
  StartRoutine(ChangeColor(liquidColor));
  PlayOneShot(dropsound, 1);
  GetWorld().GetLog().Info(food->Owner().Name() + " cooked in " + Owner().Name());
  // Comes last because the food's colour and name are read above.
  food->TryDestroyEatable();
  return true;
}

// Sprites fade in turn, about a second each. Each step blends from the current colour, so the
// change speeds up: frames of 0.25 seconds blend by 0, 0.25, 0.5 and 0.75, leaving about 9 percent
// for the final exact set. References are resolved again after each wait because a sprite may be
// gone. liquidSprites must not change size meanwhile, as the loop keeps its iterators across
// waits.
engine::Routine IOColdron::ChangeColor(engine::Color target) {
  for (const auto& sprite : liquidSprites) {
    if (engine::SpriteRenderer* look = sprite.Get()) {
      GetWorld().GetLog().Info("Startcolor" + engine::ColorToHex(look->GetColor()));
      GetWorld().GetLog().Info("newcolor" + engine::ColorToHex(target));
    }
    float a = 0;
    while (a < 1) {
      engine::SpriteRenderer* look = sprite.Get();
      if (!look) break;
      look->SetColor(engine::Color::Lerp(look->GetColor(), target, std::clamp(a, 0.0f, 1.0f)));
      a += static_cast<float>(GetWorld().DeltaTime());
      co_await engine::WaitNextFrame();
    }
    if (engine::SpriteRenderer* look = sprite.Get()) look->SetColor(target);
  }
}

void IOColdron::StopFilling() {
  isPouringSoundPlayed = false;
  if (Core::Systems::SoundManager* sounds = SoundPlayer()) sounds->Stop();
}

void IOColdron::PlayBoilSound() {
  engine::AudioSource* source = audioS.Get();
  const engine::AudioSource* boil = BubbleBoilSound.Get();
  if (!source || !boil) return;
  // Stopped before the lookup, so an unknown clip leaves silence, whereas a pot without a template
  // returns above and keeps playing.
  source->Stop();
  const std::string name = boil->clip ? boil->clip->Name() : std::string();
  engine::AudioClip* clip = name.empty() ? nullptr : SoundClip(name);
  if (!clip) {
    GetWorld().GetLog().Warningf("{}: the boiling sound \"{}\" is not among the scene's sounds", Owner().Name(), name);
    return;
  }
  source->clip = clip;
  source->loop = boil->loop;
  source->volume = boil->volume;
  source->Play();
}

bool IOColdron::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != "PlayBoilSound") return IObject::OnMessage(name, arg);
  PlayBoilSound();
  return true;
}

nlohmann::ordered_json IOColdron::ToJSON(nlohmann::ordered_json node) {
  node = IObject::ToJSON(std::move(node));
  // Only a record that the base gave a guid receives the colour.
  if (node.is_object() && node.contains("guid")) node["color"] = engine::ColorToHex(liquidColor);
  return node;
}

void IOColdron::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  auto color = node.is_object() ? node.find("color") : node.end();
  // Records without a colour are accepted silently; only an unreadable one is logged.
  if (color == node.end()) return;
  std::optional<engine::Color> read = color->is_string() ? engine::ColorFromHex(color->get<std::string>()) : std::nullopt;
  if (!read) {
    GetWorld().GetLog().Warningf("{}: saved colour {} does not read; the brew keeps its colour", Owner().Name(), color->dump());
    return;
  }
  liquidColor = *read;
  for (const auto& sprite : liquidSprites)
    if (engine::SpriteRenderer* look = sprite.Get()) look->SetColor(liquidColor);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOColdron, "IOColdron");
