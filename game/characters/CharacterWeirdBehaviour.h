#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
class SceneObject;
class Texture;
}

namespace Core::Entities::Character_2 {

class CharacterBehaviour;

// The timed body effects of a character: a part (head, mouth, the whole character, any transform,
// both hands, both legs) eases to a size over about a second and, after a hold, back to (1, 1);
// the character fades in to a transparency and back; hair colour and skin texture change. One
// routine runs per kind of effect; a new request of a kind replaces the running one where it stands.
class CharacterWeirdBehaviour : public engine::Component {
 public:
  enum class Kind { Head, Mouth, EntireCharacter, AnyTransform, Transparency, Hands, Legs, Count };

  // Content fields (keys as named): none.

  // Run-time state:
  engine::Ref<CharacterBehaviour> characterBehaviour;  // the owner, bound at its Init
  engine::RoutineHandle routines[static_cast<int>(Kind::Count)];

  void Init(CharacterBehaviour* character);

  // Each eases its part(s) to (x, y, 0) over about a second of frame time and, when
  // backToNormalTime > 0, holds that long and eases back to (1, 1, 0).
  void ScaleHead(float x, float y, float backToNormalTime);
  void ScaleMouth(float x, float y, float backToNormalTime);
  void ScaleEntireCharacter(float x, float y, float backToNormalTime);
  void ScaleAnyTransform(engine::SceneObject* target, float x, float y, float backToNormalTime);
  void ScaleHands(engine::SceneObject* left, engine::SceneObject* right, float x, float y, float backToNormalTime);
  void ScaleLegs(engine::SceneObject* left, engine::SceneObject* right, float x, float y, float backToNormalTime);
  // Fades from fully transparent up to the alpha in steps of 0.1 a frame; with a hold, then back to 1.
  void TransparentCharacter(float alphaValue, float backToNormalTime);
  void ChangeHairColor(engine::Color color, const std::string& animationName);
  // The face, nose, ear, upper-body, hands and leg handlers take the material and texture.
  void ChangeSkinTexture(engine::Material* material, engine::Texture* texture);
  void ChangeToDefault();

  engine::RoutineHandle Running(Kind kind) const { return routines[static_cast<int>(kind)]; }

 private:
  void StartScale(Kind kind, std::vector<engine::SceneObject*> targets, float x, float y, float backToNormalTime,
                  bool exactEnd);
  engine::Routine Scale(Kind kind, std::vector<engine::Ref<engine::SceneObject>> targets, float x, float y,
                        float backToNormalTime, bool exactEnd);
  engine::Routine ChangeAlpha(float alphaValue, float backToNormalTime);
  // A worn plaster stays invisible after a fade: the plaster sprites of its place show instead.
  void HideWornPlaster();
};

}  // namespace Core::Entities::Character_2
