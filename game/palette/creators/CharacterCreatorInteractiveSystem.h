#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace engine {
class Random;
}
namespace Core::Entities {
class IECharacterSpawner;
}
namespace Core::Entities::Character_2 {
class CharacterBehaviour;
}
namespace Core::Systems::Palette {
class CharacterPalette;
}

namespace Character::Creator {

class CharacterCreator;

// The creator scene's hub: it loads the scene and a palette of its own, starts the creator, and
// switches between the room with the creator machine (scene mode) and the chamber (creator mode).
class CharacterCreatorInteractiveSystem : public Core::Systems::InteractiveSystem {
 public:
  // StartCreator waits at most this long for the chosen custom character to reach the palette.
  static constexpr double kStartWaitSeconds = 10;
  static constexpr const char* PalettePath = "Assets/_Project/Common/Other/CharacterPalette/CharacterPalette.prefab";

  // Content fields (keys as named):
  engine::Ref<CharacterCreator> characterCreator;                     // the creator panel; none
  engine::Ref<Core::Entities::IECharacterSpawner> characterSpawner;  // the machine's pad; none

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  engine::Routine OnSceneLoaded(nlohmann::json configuration) override;
  // Nothing is saved on the way out: the palette's characters are only let go.
  engine::Routine OnSceneUnload() override;
  void RegisterTouchCollider(engine::Collider2D* collider, Core::Entities::IObject* object) override;

  // Hands the character to the creator, sliding in; save: the chamber's character is saved first.
  bool SetCharacter(Core::Entities::Character_2::CharacterBehaviour* character, bool save);
  void SwitchToCreator();
  void SwitchToScene();
  engine::Routine StartCreator();
  // True when the palette's custom-characters tab names anyone besides the empty slot.
  static bool HasCustomCharacters(const Core::Systems::Palette::CharacterPalette& palette);
  // A random custom character among those the palette's shown batch holds; none when it holds none.
  static Core::Entities::Character_2::CharacterBehaviour* DrawShownCustomCharacter(
      const Core::Systems::Palette::CharacterPalette& palette, engine::Random& random);

  bool IsCreatorMode() const { return isCreatorMode_; }
  Core::Systems::Palette::CharacterPalette* palette() const { return palette_.Get(); }

 private:
  // Run-time state:
  bool isCreatorMode_ = false;
  engine::Ref<Core::Systems::Palette::CharacterPalette> palette_;
};

}  // namespace Character::Creator
