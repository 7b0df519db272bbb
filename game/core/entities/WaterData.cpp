/*
 * Gives an object its own copy of the water material and writes the water height and color to it.
 * The setters go through WaterMaterial, so whichever call comes first makes the copy. Release
 * destroys it.
 */
#include "game/core/entities/WaterData.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

void WaterData::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, waterMat);
  ENGINE_FIELD(v, defaultMat);
  ENGINE_FIELD(v, foam);
  ENGINE_FIELD(v, wave);
  ENGINE_FIELD(v, waterHeightProperty);
  ENGINE_FIELD(v, waterColorProperty);
}

engine::Material* WaterData::WaterMaterial(engine::World& world) {
  engine::Material* shared = waterMat.Get();
  // The source material is checked first: without it the result is null, and the setters then do
  // nothing.
  if (!shared) return nullptr;
  if (!instance_) instance_ = engine::Material::Create(world, *shared);
  return instance_.Get();
}

void WaterData::SetWaterHeight(engine::World& world, float y) {
  if (engine::Material* material = WaterMaterial(world)) material->SetFloat(waterHeightProperty, y);
}

void WaterData::SetWaterColor(engine::World& world, engine::Color color) {
  if (engine::Material* material = WaterMaterial(world)) material->SetColor(waterColorProperty, color);
}

void WaterData::Release(engine::World& world) {
  if (engine::Material* material = instance_.Get()) world.System<engine::RenderSystem>().DestroyAsset(material);
  // Clearing the reference lets a later WaterMaterial call make a new copy.
  instance_.Reset();
}
