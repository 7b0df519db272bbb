#pragma once

#include <array>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "game/characters/BodyColorHandler.h"
#include "game/characters/HairHandler.h"
#include "game/characters/MouthHandler.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class FieldVisitor;
}

namespace Core::Entities::Character_2 {

class CharacterBehaviour;

// A character's look: one handler per body part (24), wired in the character template, whose
// customised data the character keeps under "skin" ({handler key: data or null}, keys in a fixed
// order).
// Partial: only the hair, body-colour and mouth handlers have classes of their own yet.
class SkinData {
 public:
  // The handler keys of the "skin" object, in writing order.
  static constexpr std::array<const char*, 24> Keys = {
      "hairHandler",     "bodyColorHandler", "mouthHandler",     "eyeHandler",      "noseHandler",
      "eyebrowHandler",  "beardHandler",     "tattooHandler",    "faceHandler",     "handHandler",
      "legHandler",      "upperBodyHandler", "hornHandler",      "earHandler",      "wingHandler",
      "whiskerHandler",  "tailHandler",      "blushHandler",     "Texturehandler",  "headTexture",
      "leftlegHandler",  "rightLeghandler",  "lefthandHandler",  "righthandHandler"};

  // Content fields (keys as named):
  HairHandler hairHandler;            // front and back hair
  BodyColorHandler bodyColorHandler;  // skin colour of the body
  MouthHandler mouthHandler;          // mouth sprite
  SkinHandler eyeHandler;             // eye lid sprite
  SkinHandler noseHandler;            // nose sprite and colour
  SkinHandler eyebrowHandler;         // eyebrow sprite and colour
  SkinHandler beardHandler;           // beard sprite and colour
  SkinHandler tattooHandler;          // tattoo sprite and colour
  SkinHandler faceHandler;            // face sprite and colour
  SkinHandler handHandler;            // both upper arms
  SkinHandler lefthandHandler;        // left upper arm
  SkinHandler righthandHandler;       // right upper arm
  SkinHandler legHandler;             // both legs
  SkinHandler leftlegHandler;         // left leg
  SkinHandler rightLeghandler;        // right leg
  SkinHandler upperBodyHandler;       // upper body
  SkinHandler hornHandler;            // horns
  SkinHandler earHandler;             // ears
  SkinHandler wingHandler;            // wings
  SkinHandler whiskerHandler;         // whiskers
  SkinHandler tailHandler;            // tail
  SkinHandler Texturehandler;         // body pattern
  SkinHandler headTexturehandler;     // head pattern (key "headTexture")
  SkinHandler blushHandler;           // blush

  // Run-time state:
  engine::Color hairColor = engine::Color::White();     // where a timed hair change starts; not saved; white
  engine::Color skinColor = engine::Color::White();     // not saved, not read; white
  engine::Color eyeBrowColor = engine::Color::White();  // not saved, not read; white
  engine::Color textureColor = engine::Color::White();  // not saved, not read; white

  void VisitFields(engine::FieldVisitor& v);

  // Every handler, in the order of the keys, is initialised for the character.
  void Init(CharacterBehaviour* character);
  // {key: the handler's data or null} for the 24 keys in order.
  nlohmann::ordered_json ToJSON();
  // Each handler reads its key; a node that is not an object hands every handler absent data.
  void FromJSON(const nlohmann::json& node);
  // The handlers whose skin texture the weird medicine swaps: face, nose, ears, upper body, hands, legs.
  std::vector<SkinHandler*> TextureHandlers();

 private:
  std::array<std::pair<const char*, SkinHandler*>, 24> Handlers();
};

}  // namespace Core::Entities::Character_2
