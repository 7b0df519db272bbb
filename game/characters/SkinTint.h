#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Component;
class SpriteRenderer;
}

namespace Core::Entities::Character_2 {

// The colour of a character's skin renderers, shared by the two-legged body colour handler and the
// four-legged body handler: set at once or faded from the reference renderer's colour, and saved as
// a colour text under ColorKey of the handler's record.
class SkinTint {
 public:
  static constexpr const char* ColorKey = "bodyColorHandler";

  // Run-time state:
  std::vector<engine::Ref<engine::SpriteRenderer>> allSkin;  // the skin renderers in order; empty until first needed
  engine::Color bodySkinColor = engine::Color::White();      // the last colour given to SetBodySkinColor; white
  engine::Color trueSkinColor = engine::Color::White();      // the reference's colour at Init; white

  // bodySkinColor becomes the colour, which is applied.
  void SetBodySkinColor(engine::Color color);
  // Every skin renderer takes the colour at once; the colour is saved.
  void Apply(engine::Color color);
  // Every skin renderer fades, on the owner's routines and in list order, from the reference's
  // colour at that moment to the colour; the target is saved at once, so a save during the fade
  // keeps it. Without an owner the colour is applied at once.
  void ApplyFadely(engine::Color color, engine::Component* owner);
  // Fades back to the reference's colour at Init.
  void SetDefaultBodyColor(engine::Component* owner);
  // Appends the handler's skin renderers to the skin list.
  virtual void AddAllElements() = 0;

  // One renderer's fade of its colour, its alpha left as it is: from 0.1 of the way, growing by
  // the frame time every 0.1 s, on target once the frame times pass 0.9 and held there until they
  // pass 4.9. Its first step is taken at once.
  static engine::Routine Fade(engine::Ref<engine::SpriteRenderer> renderer, engine::Color from, engine::Color to);

 protected:
  virtual ~SkinTint() = default;
  // The renderer fades start from, whose colour at Init is the default.
  virtual engine::SpriteRenderer* Reference() const = 0;
  // Writes the colour text into the handler's record.
  virtual void RecordTint(const std::string& colorText) = 0;
  // The skin list built anew; the reference's colour becomes the default.
  void ResetSkin();
  void EnsureSkinList();
  // Every skin renderer takes the colour at once, unsaved.
  void PaintSkin(engine::Color color);
};

}  // namespace Core::Entities::Character_2
