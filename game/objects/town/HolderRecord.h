#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Core::Entities {

class IObject;

// The record the one-object holders of a wrapper share (the beach chair, the hanger, the ball
// stand): {"child": the held object's record} for a held object that is no character; otherwise
// the node handed in. The wrapper keeps it among its parts' records, since it names no template.
namespace HolderRecord {

nlohmann::ordered_json Write(IObject* held, nlohmann::ordered_json node);
// A saved "child" is rebuilt and offered to the holder again; a record that is no object, names no
// template or is a character is logged and skipped.
void Read(IObject& holder, const nlohmann::json& node);

}  // namespace HolderRecord

}  // namespace Core::Entities
