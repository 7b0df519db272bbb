/*
 * Drives seven of a pet's look handlers through one key-to-handler table, so bring-up, saving and
 * reading go over the same handlers in the same order. The table points into the object itself and
 * is built anew for each pass.
 */
#include "game/characters/Cat_SkinData.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"

namespace Core::Entities::Character_2 {

void Cat_SkinData::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, bodyPartsHandler);
  ENGINE_FIELD(v, mouthHandler);
  ENGINE_FIELD(v, eyeHandler);
  ENGINE_FIELD(v, noseHandler);
  ENGINE_FIELD(v, eyebrowHandler);
  ENGINE_FIELD(v, whiskerHandler);
  ENGINE_FIELD(v, hornsHandler);
  ENGINE_FIELD(v, tailHandler);
}

// Each pair takes its name from Keys by index, so a change in the order of Keys must be matched
// here, or records would go to the wrong handler.
std::array<std::pair<const char*, FourLegged_SkinHandler*>, 7> Cat_SkinData::Handlers() {
  return {{{Keys[0], &bodyPartsHandler},
           {Keys[1], &mouthHandler},
           {Keys[2], &eyeHandler},
           {Keys[3], &noseHandler},
           {Keys[4], &eyebrowHandler},
           {Keys[5], &hornsHandler},
           {Keys[6], &tailHandler}}};
}

void Cat_SkinData::Init(_Brindlewood::Scripts::Cat_Character* cat) {
  for (auto& [key, handler] : Handlers()) handler->Init(cat);
}

nlohmann::ordered_json Cat_SkinData::ToJSON() {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  for (auto& [key, handler] : Handlers()) node[key] = nlohmann::ordered_json(handler->ToJSON());
  return node;
}

void Cat_SkinData::FromJSON(const nlohmann::json& node) {
  // Shared null value for a missing key: the handler is called even then, not skipped.
  static const nlohmann::json absent;
  if (!node.is_null() && !node.is_object())
    if (engine::World* world = engine::World::Current())
      world->GetLog().Warningf("Pet look {} is no object and is skipped", node.dump());
  for (auto& [key, handler] : Handlers()) {
    auto it = node.is_object() ? node.find(key) : node.end();
    handler->FromJSON(node.is_object() && it != node.end() ? *it : absent);
  }
}

}  // namespace Core::Entities::Character_2
