#pragma once

#include "engine/core/Ref.h"
#include "game/characters/LookHandler.h"

namespace engine {
class SpriteRenderer;
}
namespace _Brindlewood::Scripts {
class Cat_Character;
}

// The base of the look handler of one body part of a four-legged pet: it remembers its pet and
// keeps its customised data, which the pet reads under "skin".
class FourLegged_SkinHandler : public Core::Entities::Character_2::LookHandler {
 public:
  // Content fields (keys as named): none here; each handler declares its renderers.

  // Run-time state:
  engine::Ref<_Brindlewood::Scripts::Cat_Character> character;  // the owner, set by Init

  virtual void Init(_Brindlewood::Scripts::Cat_Character* owner);
};

namespace Core::Entities::Character_2::Wearable {

// The handlers below only hold their renderers, for the pet creator: they keep whatever record
// they were given.

class FourLegged_EyeHandler : public FourLegged_SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> lEye, rEye;  // the eyes; none
  void VisitFields(engine::FieldVisitor& v) override;
};

class FourLegged_NoseHandler : public FourLegged_SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> nose;  // the nose; none
  void VisitFields(engine::FieldVisitor& v) override;
};

class FourLegged_EyebrowHandler : public FourLegged_SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> eyebrow;  // the eyebrows; none
  void VisitFields(engine::FieldVisitor& v) override;
};

class FourLegged_WhiskerHandler : public FourLegged_SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> leftWhisker, rightWhisker;  // the whiskers; none
  void VisitFields(engine::FieldVisitor& v) override;
};

class FourLegged_HornsHandler : public FourLegged_SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> lHorn, rHorn;  // the horns; none
  void VisitFields(engine::FieldVisitor& v) override;
};

class FourLegged_TailHandler : public FourLegged_SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> tail;  // the tail; none
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Core::Entities::Character_2::Wearable
