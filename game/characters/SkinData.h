#pragma once

#include <array>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "game/characters/BeardHandler.h"
#include "game/characters/BlushHandler.h"
#include "game/characters/BodyColorHandler.h"
#include "game/characters/BodyTexturehandler_2Legged.h"
#include "game/characters/EyeHandler.h"
#include "game/characters/EyebrowHandler.h"
#include "game/characters/FaceHandler.h"
#include "game/characters/HairHandler.h"
#include "game/characters/HeadPatternHandler_2Legged.h"
#include "game/characters/HornHandler.h"
#include "game/characters/MouthHandler.h"
#include "game/characters/NoseHandler.h"
#include "game/characters/SkinHandler.h"
#include "game/characters/SpritePartsHandler.h"
#include "game/characters/TattooHandler.h"
#include "game/characters/WhiskerHandler.h"
#include "game/characters/WingHandler.h"

namespace engine {
class FieldVisitor;
}

namespace Core::Entities::Character_2 {

class CharacterBehaviour;

// A character's look: one handler per body part (24), wired in the character template, whose
// customised data the character keeps under "skin" ({handler key: data or null}, keys in a fixed
// order).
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
  HairHandler hairHandler;                        // front and back hair
  BodyColorHandler bodyColorHandler;              // skin colour of the body
  MouthHandler mouthHandler;                      // mouth sprite
  EyeHandler eyeHandler;                          // eye lid sprite
  NoseHandler noseHandler;                        // nose sprite and colour
  EyebrowHandler eyebrowHandler;                  // eyebrow sprite and colour
  BeardHandler beardHandler;                      // beard sprite and colour
  TattooHandler tattooHandler;                    // tattoo sprite and colour
  FaceHandler faceHandler;                        // face sprite and colour
  HandsHandler handHandler;                       // both upper arms
  TwoLegLefthandHandler lefthandHandler;          // left upper arm
  TwoLegRighthandHandler righthandHandler;        // right upper arm
  LegHandler legHandler;                          // both legs
  TwoLegLeftLegHandler leftlegHandler;            // left leg
  TwoLegRightLegHandler rightLeghandler;          // right leg
  UpperBodyHandler upperBodyHandler;              // upper body
  HornHandler hornHandler;                        // horns
  EarHandler earHandler;                          // ears
  WingHandler wingHandler;                        // wings
  WhiskerHandler whiskerHandler;                  // whiskers (carries its data only)
  TailHandler tailHandler;                        // tail
  BodyTexturehandler_2Legged Texturehandler;      // body pattern on five renderers
  HeadPatternHandler_2Legged headTexturehandler;  // head pattern (key "headTexture")
  BlushHandler blushHandler;                      // blush (carries its data only)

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
  // Makes the customised data of every handler absent (a character just made by a creator).
  void OnInstantiatedByCreator();
  // The handlers whose skin texture the weird medicine swaps: face, nose, ears, upper body, hands, legs.
  std::vector<SkinHandler*> TextureHandlers();

 private:
  std::array<std::pair<const char*, SkinHandler*>, 24> Handlers();
};

}  // namespace Core::Entities::Character_2
