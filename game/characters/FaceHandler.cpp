/*
 * Puts a face sprite and colour on one renderer and records both under the keys that FromJSON
 * reads back. The Apply overloads are the writing side, and showing, painting, recording and
 * loading are done by helpers of SkinHandler.
 */
#include "game/characters/FaceHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void FaceHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, face); }

void FaceHandler::Apply(const std::string& faceGuid) {
  ShowOption(face.Get(), faceGuid);
  // Without a renderer faceColor keeps its earlier value, and that value is what gets recorded.
  if (engine::SpriteRenderer* shown = face.Get()) faceColor = shown->GetColor();
  Record("face", faceGuid);
  Record("color", engine::ColorToHex(faceColor));
}

void FaceHandler::Apply(const std::string& faceGuid, engine::Color color) {
  // The option goes first because it records the renderer's present colour under "color"; the
  // chosen colour has to be recorded after it.
  Apply(faceGuid);
  Paint({face.Get()}, color);
  Record("color", engine::ColorToHex(color));
}

void FaceHandler::Apply(engine::Color color) {
  Paint({face.Get()}, color);
  Record("color", engine::ColorToHex(color));
}

void FaceHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  // Without a saved object neither sprite nor colour is loaded here.
  if (!customizedData.is_object()) return;
  LoadSprite(face.Get(), "face");
  LoadColor({face.Get()}, "color");
}

void FaceHandler::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  SwapTexture({face.Get()}, material, texture);
}

void FaceHandler::ChangeSkinTextureToDefault() { SwapToDefault({face.Get()}); }

}  // namespace Core::Entities::Character_2
