#pragma once

#include <array>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "game/characters/FourLegged_BodyPartsHandler.h"
#include "game/characters/FourLegged_MouthHandler.h"
#include "game/characters/FourLegged_SkinHandler.h"

namespace engine {
class FieldVisitor;
}

namespace Core::Entities::Character_2 {

// A four-legged pet's look: one handler per body part, wired in the pet's template, read under
// "skin" ({handler key: record or null}). The whisker handler is neither brought up nor saved.
class Cat_SkinData {
 public:
  // The handler keys of the "skin" object, in writing order.
  static constexpr std::array<const char*, 7> Keys = {"bodyPartsHandler", "mouthHandler", "eyeHandler",
                                                      "noseHandler",      "eyebrowHandler", "hornsHandler",
                                                      "tailHandler"};

  // Content fields (keys as named):
  Wearable::FourLegged_BodyPartsHandler bodyPartsHandler;  // the whole body's colour
  Wearable::FourLegged_MouthHandler mouthHandler;          // the mouth sprite
  Wearable::FourLegged_EyeHandler eyeHandler;              // the eyes (record only)
  Wearable::FourLegged_NoseHandler noseHandler;            // the nose (record only)
  Wearable::FourLegged_EyebrowHandler eyebrowHandler;      // the eyebrows (record only)
  Wearable::FourLegged_WhiskerHandler whiskerHandler;      // the whiskers (neither brought up nor saved)
  Wearable::FourLegged_HornsHandler hornsHandler;          // the horns (record only)
  Wearable::FourLegged_TailHandler tailHandler;            // the tail (record only)

  void VisitFields(engine::FieldVisitor& v);

  // Every handler but the whiskers', in the order of the keys, is brought up for the pet.
  void Init(_Brindlewood::Scripts::Cat_Character* cat);
  // {key: the handler's record or null} for the seven keys in order.
  nlohmann::ordered_json ToJSON();
  // Each handler reads its key; a node that is not an object hands every handler absent data.
  void FromJSON(const nlohmann::json& node);

 private:
  std::array<std::pair<const char*, FourLegged_SkinHandler*>, 7> Handlers();
};

}  // namespace Core::Entities::Character_2
