#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The base of the look handlers that only show an option's sprites: each renderer shows the
// sprite of its own GUID, saved under the renderer's field name, and all take part in the texture
// swap. A handler names its one or two renderers in Parts.
class SpritePartsHandler : public SkinHandler {
 public:
  // Content fields (keys as named): the renderers each handler declares, under their names.

  void VisitFields(engine::FieldVisitor& v) override;
  // The node becomes the customised data; each saved sprite that resolves goes on its renderer.
  void FromJSON(const nlohmann::json& node) override;
  void ChangeSkinTexture(engine::Material* material, engine::Texture* texture) override;
  void ChangeSkinTextureToDefault() override;

 protected:
  // One renderer of the handler and the key it is declared and saved under.
  struct Part {
    const char* key = nullptr;
    engine::Ref<engine::SpriteRenderer>* renderer = nullptr;
  };
  using Parts = std::array<Part, 2>;  // a handler of one renderer leaves the second empty

  virtual Parts GetParts() = 0;
  // An option: part i shows the sprite of guids[i] (none for an unresolved GUID), which is saved.
  void ApplyParts(const std::string& first, const std::string& second = {});

 private:
  template <class F>
  void ForEachPart(F&& f) {
    for (const Part& part : GetParts())
      if (part.key) f(part.key, *part.renderer);
  }
};

// Both upper arms, saved under "RUHand" and "LUHand".
class HandsHandler : public SpritePartsHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> RUHand;  // the right upper arm; none
  engine::Ref<engine::SpriteRenderer> LUHand;  // the left upper arm; none

  // Run-time state:
  engine::Ref<engine::Sprite> appliedSprite;  // kept for the creators; never set here

  void Apply(const std::string& rightUpperHandGuid, const std::string& leftUpperHandGuid) {
    ApplyParts(rightUpperHandGuid, leftUpperHandGuid);
  }

 protected:
  Parts GetParts() override { return {{{"RUHand", &RUHand}, {"LUHand", &LUHand}}}; }
};

// Both legs, saved under "RightLeg" and "LeftLeg".
class LegHandler : public SpritePartsHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> RightLeg;  // the right leg; none
  engine::Ref<engine::SpriteRenderer> LeftLeg;   // the left leg; none

  void Apply(const std::string& RightLegGuid, const std::string& LeftLegGuid) { ApplyParts(RightLegGuid, LeftLegGuid); }

 protected:
  Parts GetParts() override { return {{{"RightLeg", &RightLeg}, {"LeftLeg", &LeftLeg}}}; }
};

// Both ears, saved under "rightEar" and "leftEar".
class EarHandler : public SpritePartsHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> rightEar;  // the right ear; none
  engine::Ref<engine::SpriteRenderer> leftEar;   // the left ear; none

  void Apply(const std::string& rightEarGuid, const std::string& leftEarGuid) { ApplyParts(rightEarGuid, leftEarGuid); }

 protected:
  Parts GetParts() override { return {{{"rightEar", &rightEar}, {"leftEar", &leftEar}}}; }
};

// The upper body, saved under "upperBody".
class UpperBodyHandler : public SpritePartsHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> upperBody;  // the upper body; none

  void Apply(const std::string& upperBodyGuid) { ApplyParts(upperBodyGuid); }

 protected:
  Parts GetParts() override { return {{{"upperBody", &upperBody}}}; }
};

// The tail, saved under "tail".
class TailHandler : public SpritePartsHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> tail;  // the tail; none

  void Apply(const std::string& tailMeshGuid) { ApplyParts(tailMeshGuid); }

 protected:
  Parts GetParts() override { return {{{"tail", &tail}}}; }
};

// The left leg alone, saved under "LeftLeg".
class TwoLegLeftLegHandler : public SpritePartsHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> LeftLeg;  // the left leg; none

  void Apply(const std::string& LeftLegGuid) { ApplyParts(LeftLegGuid); }

 protected:
  Parts GetParts() override { return {{{"LeftLeg", &LeftLeg}}}; }
};

// The right leg alone, saved under "RightLeg".
class TwoLegRightLegHandler : public SpritePartsHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> RightLeg;  // the right leg; none

  void Apply(const std::string& RightLegGuid) { ApplyParts(RightLegGuid); }

 protected:
  Parts GetParts() override { return {{{"RightLeg", &RightLeg}}}; }
};

// The left upper arm alone, saved under "LUHand".
class TwoLegLefthandHandler : public SpritePartsHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> LUHand;  // the left upper arm; none

  // Run-time state:
  engine::Ref<engine::Sprite> appliedSprite;  // kept for the creators; never set here

  void Apply(const std::string& leftUpperHandGuid) { ApplyParts(leftUpperHandGuid); }

 protected:
  Parts GetParts() override { return {{{"LUHand", &LUHand}}}; }
};

// The right upper arm alone, saved under "RUHand".
class TwoLegRighthandHandler : public SpritePartsHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> RUHand;  // the right upper arm; none

  // Run-time state:
  engine::Ref<engine::Sprite> appliedSprite;  // kept for the creators; never set here

  void Apply(const std::string& rightUpperHandGuid) { ApplyParts(rightUpperHandGuid); }

 protected:
  Parts GetParts() override { return {{{"RUHand", &RUHand}}}; }
};

}  // namespace Core::Entities::Character_2
