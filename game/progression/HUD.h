#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The heads-up display kept across scenes. This form answers the progress keeper's refresh of the
// coin display.
class HUD : public engine::Component {
 public:
  // The live display, or none.
  static HUD* Instance();

  void OnCreate() override;
  void OnDestroy() override;

  // Shows the keeper's current coin count.
  void RefreshCoins();
  int ShownCoins() const { return shownCoins_; }

  engine::Event<int> CoinsShown;

 private:
  int shownCoins_ = 0;
};
