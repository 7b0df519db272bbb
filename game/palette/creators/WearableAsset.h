#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
class FieldVisitor;
class Image;
class SceneObject;
class Sprite;
class SpriteRenderer;
}

namespace Character::Creator {

// The buttons of one option page, in the order of its options.
using ButtonList = std::vector<engine::Ref<engine::SceneObject>>;

// One option a character creator offers (a shirt, a hair style, a skin colour...): the asset GUIDs
// of the parts it puts on a character, and how its option button looks. Options come with the
// content inside the creator catalogues and never change while the game runs; only uiButton does.
class WearableAsset {
 public:
  virtual ~WearableAsset() = default;

  // Content fields (keys as named):
  std::string identifier;  // the option's name, sent with its analytics event; default empty

  // Run-time state:
  engine::Ref<engine::Button> uiButton;  // the option's button wired last by a creator; none

  // The face shown behind mouth and nose options: the face of the character the two-legged pet
  // creator is building; none in other scenes (the button keeps its template's picture).
  static engine::Ref<engine::SpriteRenderer> faceBehindOptions;

  virtual void VisitFields(engine::FieldVisitor& v);

  // Makes the option's button under parent: the empty-option sign when the option adds nothing,
  // else a copy of the template with the option's pictures. Appends exactly one object to buttons
  // (button n of a page belongs to option n) and returns it.
  virtual engine::SceneObject* InstantiateSceneObject(const engine::SceneObject* buttonTemplate, ButtonList& buttons,
                                                      engine::SceneObject* parent);
  // The option's GUIDs as one flat object; null for the kinds without a JSON form.
  virtual nlohmann::ordered_json ToJSON() const = 0;
  // Reads the keys ToJSON writes; an absent key leaves its GUID empty.
  virtual void FromJSON(const nlohmann::json& node) = 0;
  // The asset GUID fields, for the catalogues' check of their content.
  virtual std::vector<const std::string*> Guids() const { return {}; }

  // The sprite of the GUID; the creators' transparent sprite for "", "none" and unknown GUIDs.
  static engine::Sprite* LoadSprites(std::string_view guid);

 protected:
  // Whether the option adds nothing and is shown by the empty-option sign.
  virtual bool ShowsEmptySign() const { return false; }
  virtual void FillButton(engine::SceneObject& button) const = 0;

  // The UI images of the button and of its active descendants, in hierarchy order.
  static std::vector<engine::Image*> Images(engine::SceneObject& button);
  static engine::Image* ImageAt(engine::SceneObject& button, size_t index);
  // The image on the direct child of that name.
  static engine::Image* NamedImage(engine::SceneObject& button, std::string_view child);
  // The first image on the child of that name or below it.
  static engine::Image* ImageWithin(engine::SceneObject& button, std::string_view child);
  static void SetSprite(engine::Image* image, engine::Sprite* sprite);
  // The picture of the sprite mesh of the GUID (transparent when none), drawn in opaque white.
  static void SetMeshSprite(engine::Image* image, std::string_view guid);
  static engine::Sprite* MeshSprite(std::string_view guid);
  // The own sprite of the worn-item template of the GUID, picked as the item's class (PickAs of
  // game/core/storage/AssetPick.h); transparent when none resolves or it has no sprite.
  static engine::Sprite* WornItemSprite(std::string_view guid, engine::Object* (*pick)(engine::Object*));
  // Image 1 shows the face of the character being built, when a pet creator builds one.
  static void ShowFaceBehind(engine::SceneObject& button);
  static std::string GuidAt(const nlohmann::json& node, const char* key);
};

}  // namespace Character::Creator
