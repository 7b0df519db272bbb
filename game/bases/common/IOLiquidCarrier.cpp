/*
 * Fills a carrier after a delay: FillLiquid records the source and starts FillRoutine, which
 * counts down frame by frame and then copies the source's colour to the sprite. A non-null
 * liquidFiller marks the fill as pending, and the routine stops when it finds it cleared.
 */
#include "game/bases/common/IOLiquidCarrier.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/ILiquidFiller.h"

namespace Core::Entities {

void IOLiquidCarrier::Init() {
  IOSimple::Init();
  if (engine::SceneObject* child = Owner().FindChild("filler")) filler = child->GetComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* liquid = filler.Get()) liquid->SetColor(engine::Color::Clear());
}

void IOLiquidCarrier::FillLiquid(ILiquidFiller* source, float waitTime) {
  if (!source || liquidFiller) return;
  liquidFiller = source;
  fillerEntity_ = source->GetEntity();
  StartRoutine(FillRoutine(waitTime));
}

engine::Routine IOLiquidCarrier::FillRoutine(float waitTime) {
  float left = waitTime;
  while (left > 0) {
    co_await engine::WaitNextFrame();
    // Checked after each wait, because CancelFill may clear the pointer or the source may be gone
    // by then. The raw pointer cannot notice the second case; fillerEntity_ does.
    if (!liquidFiller || !fillerEntity_) {
      liquidFiller = nullptr;
      co_return;
    }
    left -= static_cast<float>(GetWorld().DeltaTime());
  }
  // With a waitTime of 0 or less the loop never runs, so this is the only check.
  if (!liquidFiller || !fillerEntity_) {
    liquidFiller = nullptr;
    co_return;
  }
  const engine::Color color = liquidFiller->GetLiquidColor();
  if (engine::SpriteRenderer* liquid = filler.Get()) liquid->SetColor(color);
  GetWorld().GetLog().Info(Owner().Name() + " filled with " + engine::ColorToHex(color));
  liquidFiller = nullptr;
}

engine::Routine IOLiquidCarrier::FillIt() { co_return; }

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOLiquidCarrier, "IOLiquidCarrier");
