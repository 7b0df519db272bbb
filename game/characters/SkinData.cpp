/*
 * Fans each operation on a character's look out to its 24 body-part handlers. Initialising,
 * saving, loading and clearing all walk one table of key and handler pairs, so they share its
 * order and a handler missing from it would be skipped by all four. Content fields and the texture
 * handlers are listed separately and need their own entry for a new handler.
 */
#include "game/characters/SkinData.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"

namespace Core::Entities::Character_2 {

// Built anew on each call because the pointers lead into this very object; a stored table would
// still point at the old one after a copy. Position ties key to handler: Keys[19], "headTexture",
// goes with headTexturehandler, the one key that differs from its member's name.
std::array<std::pair<const char*, SkinHandler*>, 24> SkinData::Handlers() {
  return {{{Keys[0], &hairHandler},        {Keys[1], &bodyColorHandler}, {Keys[2], &mouthHandler},
           {Keys[3], &eyeHandler},         {Keys[4], &noseHandler},      {Keys[5], &eyebrowHandler},
           {Keys[6], &beardHandler},       {Keys[7], &tattooHandler},    {Keys[8], &faceHandler},
           {Keys[9], &handHandler},        {Keys[10], &legHandler},      {Keys[11], &upperBodyHandler},
           {Keys[12], &hornHandler},       {Keys[13], &earHandler},      {Keys[14], &wingHandler},
           {Keys[15], &whiskerHandler},    {Keys[16], &tailHandler},     {Keys[17], &blushHandler},
           {Keys[18], &Texturehandler},    {Keys[19], &headTexturehandler}, {Keys[20], &leftlegHandler},
           {Keys[21], &rightLeghandler},   {Keys[22], &lefthandHandler}, {Keys[23], &righthandHandler}}};
}

// This order is independent of Keys: the single-hand handlers follow handHandler here but come
// last in the saved object.
void SkinData::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, hairHandler);
  ENGINE_FIELD(v, bodyColorHandler);
  ENGINE_FIELD(v, mouthHandler);
  ENGINE_FIELD(v, eyeHandler);
  ENGINE_FIELD(v, noseHandler);
  ENGINE_FIELD(v, eyebrowHandler);
  ENGINE_FIELD(v, beardHandler);
  ENGINE_FIELD(v, tattooHandler);
  ENGINE_FIELD(v, faceHandler);
  ENGINE_FIELD(v, handHandler);
  ENGINE_FIELD(v, lefthandHandler);
  ENGINE_FIELD(v, righthandHandler);
  ENGINE_FIELD(v, legHandler);
  ENGINE_FIELD(v, leftlegHandler);
  ENGINE_FIELD(v, rightLeghandler);
  ENGINE_FIELD(v, upperBodyHandler);
  ENGINE_FIELD(v, hornHandler);
  ENGINE_FIELD(v, earHandler);
  ENGINE_FIELD(v, wingHandler);
  ENGINE_FIELD(v, whiskerHandler);
  ENGINE_FIELD(v, tailHandler);
  ENGINE_FIELD(v, Texturehandler);
  ENGINE_FIELD(v, headTexturehandler);
  ENGINE_FIELD(v, blushHandler);
}

void SkinData::Init(CharacterBehaviour* character) {
  for (auto& [key, handler] : Handlers()) handler->Init(character);
}

nlohmann::ordered_json SkinData::ToJSON() {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  // The ordered type keeps insertion order, where plain json would sort the keys by name.
  for (auto& [key, handler] : Handlers()) node[key] = nlohmann::ordered_json(handler->ToJSON());
  return node;
}

void SkinData::FromJSON(const nlohmann::json& node) {
  // A default json is null. A missing key passes it on instead of skipping the handler: a node
  // with only "hairHandler" gives that handler its value and the other 23 null.
  static const nlohmann::json absent;
  for (auto& [key, handler] : Handlers()) {
    const nlohmann::json* value = &absent;
    if (node.is_object())
      if (auto it = node.find(key); it != node.end()) value = &*it;
    handler->FromJSON(*value);
  }
}

void SkinData::OnInstantiatedByCreator() {
  for (auto& [key, handler] : Handlers()) handler->SetCustomizedData(nullptr);
}

std::vector<SkinHandler*> SkinData::TextureHandlers() {
  return {&faceHandler, &noseHandler, &earHandler, &upperBodyHandler, &handHandler, &legHandler};
}

}  // namespace Core::Entities::Character_2
