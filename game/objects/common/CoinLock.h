#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class FieldVisitor;
class SceneObject;
class SpriteRenderer;
}  // namespace engine
namespace Core::Entities {
class IObject;
}

// The lock that the coin-unlockable objects add to their own kind: the price, the badge shown while
// locked, the grey tint, and the purchase through the progress store. The lock itself is the
// preference "<template GUID>_unlockable" (1: bought), shared by every object of the template.
class CoinLock {
 public:
  // Content fields (keys as named):
  int coinsToUnlock = 10;                         // price in coins; 10
  engine::Ref<engine::SceneObject> buyCanvasDisplay;  // the price badge shown while locked; none
  engine::Color disabledColor{0.35f, 0.33f, 0.37f, 1};  // tint of every sprite while locked

  // Run-time state:
  std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;  // the sprites tinted

  void VisitFields(engine::FieldVisitor& v);

  static std::string RecordKey(const Core::Entities::IObject& object);
  // Logs a record of another type than a whole number (it counts as locked).
  static void CheckRecord(Core::Entities::IObject& object);
  // Writes the record (1) and saves the preferences at once.
  static void WriteRecord(Core::Entities::IObject& object);

  // Every active sprite renderer of the object and its children.
  void GatherSprites(engine::SceneObject& root);
  // The set-up's last step: tinted while locked; the badge hidden once unlocked.
  void Apply(Core::Entities::IObject& object);
  void HideBadge();
  void Tint(engine::Color color);
  // Asks the progress store to sell the unlock: the record is written in the spend's own step, and
  // `unlock` runs on the object 2 s after the spend, while the object is still there.
  void Offer(Core::Entities::IObject& object, std::function<void()> unlock);
  // The badge hidden, the sprites white and the record written.
  void Unlock(Core::Entities::IObject& object);
};
