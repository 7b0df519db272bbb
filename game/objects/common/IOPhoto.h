#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Texture2D;
}  // namespace engine

namespace Core::Entities {

// A printed photo: a prop showing a picture from the file store. Thrown away it goes for good and
// tells every camera of the scene that a place is free again; its picture file stays in the store.
// A picture that is missing or cannot be decoded leaves the template's blank look.
class IOPhoto : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // shows the picture; none: the first one on the photo

  // Run-time state:
  std::string photoUrl;  // the picture's file name in the writable store; "" before one is given

  void VisitFields(engine::FieldVisitor& v) override;

  // The photo's own set-up (the prop's does not run): id SIMPLE, its partners, never respawned.
  void Init() override;
  // Frees the picture's sprite and texture.
  void OnDestroy() override;
  bool OnDump() override;
  // The object record plus "spritePath" (photoUrl).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // "spritePath" names the picture, looked up in the writable store only.
  void FromJSON(const nlohmann::json& node) override;

  // Reads photoUrl's file from the store and shows it at 150 pixels a unit, pivot at its centre.
  // False (logged) when the file is missing or no picture; the photo then keeps its blank look.
  bool LoadPicture();
  engine::SpriteRenderer* Renderer();
  bool HasPicture() const { return picture_.Get() != nullptr; }

 private:
  void FreePicture();

  engine::Ref<engine::Sprite> picture_;
  engine::Ref<engine::Texture2D> pictureTexture_;
};

}  // namespace Core::Entities
