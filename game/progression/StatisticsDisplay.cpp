/*
 * Redraws the coin label on enable, on start and whenever CatDataManager's update callback fires;
 * the subscription lasts from enable to disable.
 */
#include "game/progression/StatisticsDisplay.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/progression/CatDataManager.h"

void StatisticsDisplay::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, coinsText); }

void StatisticsDisplay::OnEnable() {
  if (CatDataManager* keeper = CatDataManager::Instance()) {
    // The callback tests this Ref first, so a call that comes after the component is gone does
    // nothing.
    engine::Ref<StatisticsDisplay> self(this);
    keeper->DataBaseUpdateCallback.Add(this, [self] {
      if (self) self->UpdateVisuals();
    });
  }
  UpdateVisuals();
}

void StatisticsDisplay::OnStart() { UpdateVisuals(); }

void StatisticsDisplay::OnDisable() {
  // Removal goes by owner, matching the this pointer passed to Add.
  if (CatDataManager* keeper = engine::ServiceSlot<CatDataManager>::Get()) keeper->DataBaseUpdateCallback.RemoveOwner(this);
}

void StatisticsDisplay::UpdateVisuals() {
  CatDataManager* keeper = CatDataManager::Instance();
  if (coinsText && keeper) coinsText->text = std::to_string(keeper->Statistics().Coins);
}

ENGINE_REGISTER_TYPE(StatisticsDisplay, "StatisticsDisplay");
