/*
 * Shows, saves and restores the two horn sprites, and paints both horns in one colour.
 */
#include "game/characters/HornHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void HornHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, LHorn);
  ENGINE_FIELD(v, RHorn);
}

// The right horn comes first here, though the left one does in the fields; swapped strings would
// still compile.
void HornHandler::Apply(const std::string& rHornGuid, const std::string& lHornGuid) {
  ShowOption(RHorn.Get(), rHornGuid);
  ShowOption(LHorn.Get(), lHornGuid);
  Record("rHorn", rHornGuid);
  Record("lHorn", lHornGuid);
}

void HornHandler::Apply(engine::Color color) {
  Paint({LHorn.Get(), RHorn.Get()}, color);
  // Creates the data without writing a colour into it.
  EnsureData();
}

void HornHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  LoadSprite(RHorn.Get(), "rHorn");
  LoadSprite(LHorn.Get(), "lHorn");
}

}  // namespace Core::Entities::Character_2
