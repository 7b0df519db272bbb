#include "game/characters/WearableHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/storage/AssetLoader.h"

namespace Core::Entities::Character_2 {

void WearableHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, anchor); }

void WearableHandler::Init(Core::Systems::Palette::PaletteObject* owner) {
  character = owner;
  Core::Entities::IOSimple* item = current.Get();
  if (!item || !item->Owner().IsTemplate() || !owner) return;
  current.Reset();
  engine::SceneObject* copy = owner->GetWorld().Instantiate(item->Owner(), &owner->Owner());
  auto* worn = copy ? copy->GetComponent<Core::Entities::IOSimple>() : nullptr;
  if (!worn) return;
  copy->SetName(item->Owner().Name());
  worn->SetISystem(owner->GetISystem());
  Apply(worn);
}

bool WearableHandler::Wears(Core::Entities::IObject* item) const { return dynamic_cast<Core::Entities::IOSimple*>(item); }

bool WearableHandler::Apply(Core::Entities::IObject* item) {
  Core::Systems::Palette::PaletteObject* owner = character.Get();
  if (!owner || !Wears(item)) return false;
  engine::SpriteRenderer* at = anchor.Get();
  item->SetParent(owner, at ? &at->transform() : nullptr);
  item->MoveTo({0, 0, 0}, nullptr, true);
  current = static_cast<Core::Entities::IOSimple*>(item);
  return true;
}

void WearableHandler::OnRemoveExternally(Core::Entities::IObject* item) {
  if (item && item == current.Get()) current.Reset();
}

nlohmann::ordered_json WearableHandler::ToJSON() {
  const Core::Entities::IOSimple* item = current.Get();
  return {{"guid", item && !item->TemplateGuid().empty() ? item->TemplateGuid() : std::string("none")}};
}

void WearableHandler::FromJSON(const nlohmann::json& entry, CharacterBehaviour* owner) {
  node = entry;
  if (!entry.is_object()) return;
  auto guid = entry.find("guid");
  if (guid == entry.end() || !guid->is_string() || guid->get<std::string>() == "none") return;
  AssetLoader* loader = AssetLoader::Instance();
  auto* templ = loader ? loader->LoadAssetByGUID<Core::Entities::IOSimple>(guid->get<std::string>()) : nullptr;
  if (!templ) {
    if (owner) owner->GetWorld().GetLog().Info(guid->get<std::string>() + " Not found \n JSON : " + entry.dump());
    return;
  }
  current = templ;
}

}  // namespace Core::Entities::Character_2
