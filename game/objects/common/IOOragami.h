#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/bases/common/IOSimpleTap.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities {

// A folded paper toy (id ORAGAMI 4142): each tap folds it into its next shape, one sprite per
// state on its own sprite renderer. It may also be pinned to a poster board.
class IOOragami : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::Sprite>> sprites;  // the look of each state, by state index; none

  // Run-time state:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the renderer on its own object

  void VisitFields(engine::FieldVisitor& v) override;
  // The tap object's set-up, id 4142, also taken by a poster board.
  void Init() override;
  // Wraps the state and shows its sprite; no state objects, animator, positional sound or event.
  // A state without a sprite leaves the look as it is (logged).
  void UpdateState() override;
};

}  // namespace Core::Entities
