#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Core::Entities {

class IEntity;

// What the skinned wall and floor share for their scene-file key.
namespace SkinnedSurface {

// The record's GUID under key as text; empty when the record has none.
std::string_view GuidOf(const nlohmann::json& node, std::string_view key);
// Makes the covering of the record's GUID under the surface, binds it to the surface's hub and
// offers it to the surface. The copy is removed afterwards: the surface keeps only its sprite and
// GUID. Nothing happens for a null record (an uncovered surface) or an empty GUID; a record without
// a GUID text under key and a GUID that names no template are logged.
void PutOn(IEntity& surface, const nlohmann::json& node, std::string_view key);
// The node with the GUID under key when one is applied (a new object for a null node).
nlohmann::ordered_json Record(nlohmann::ordered_json node, std::string_view key, const std::string& guid);

}  // namespace SkinnedSurface
}  // namespace Core::Entities
