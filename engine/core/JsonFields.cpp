/*
 * Carries the fields that a VisitFields walk names to and from JSON. When reading, each field
 * looks up its own key in one node: a missing key leaves the field as it was, and a value of the
 * wrong shape is warned about while the walk goes on. Lists and nested records recurse with a new
 * reader or writer on the sub-node, the reader's context growing into a path for the warnings.
 * References pass through the shared RefCodec in both directions.
 */
#include "engine/core/JsonFields.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/json/JsonUtil.h"
#include "engine/log/Log.h"

namespace engine {

using nlohmann::json;

JsonFieldReader::JsonFieldReader(const json& node, RefCodec& codec, Log* log, std::string context)
    : node_(node), codec_(codec), log_(log), context_(std::move(context)) {}

// An empty name means the node itself, which is how list elements are read. Other names are noted
// even when the key is absent, since ReportUnknownKeys compares the node's keys with what was
// asked for. A key holding null is still found.
const json* JsonFieldReader::Find(std::string_view name) {
  if (name.empty()) return &node_;
  visited_.emplace_back(name);
  if (!node_.is_object()) return nullptr;
  auto it = node_.find(name);
  return it == node_.end() ? nullptr : &*it;
}

void JsonFieldReader::Bad(std::string_view name, std::string_view expected) const {
  if (log_) log_->Warningf("{}{}{}: expected {}; field skipped", context_, name.empty() ? "" : ".", name, expected);
}

// Has to run after the walk: before it no name is noted, and every key would count as unknown.
void JsonFieldReader::ReportUnknownKeys() const {
  if (!log_ || !node_.is_object()) return;
  for (auto it = node_.begin(); it != node_.end(); ++it) {
    bool known = false;
    for (const auto& v : visited_) known = known || v == it.key();
    if (!known) log_->Warningf("{}: unknown field '{}' skipped", context_, it.key());
  }
}

void JsonFieldReader::Field(std::string_view name, bool& v) {
  if (const json* n = Find(name)) {
    if (n->is_boolean()) v = n->get<bool>();
    else Bad(name, "true or false");
  }
}

void JsonFieldReader::Field(std::string_view name, int& v) {
  if (const json* n = Find(name)) {
    if (n->is_number_integer()) {
      v = n->get<int>();
    } else if (n->is_number_float() && std::floor(n->get<double>()) == n->get<double>()) {
      v = static_cast<int>(n->get<double>());
    } else {
      Bad(name, "a whole number");
    }
  }
}

// Starts from the current value, so a missing or refused number comes back unchanged; the double
// overload gives the warning.
void JsonFieldReader::Field(std::string_view name, float& v) {
  double d = v;
  Field(name, d);
  v = static_cast<float>(d);
}

void JsonFieldReader::Field(std::string_view name, double& v) {
  if (const json* n = Find(name)) {
    if (n->is_number()) v = n->get<double>();
    else Bad(name, "a number");
  }
}

void JsonFieldReader::Field(std::string_view name, std::string& v) {
  if (const json* n = Find(name)) {
    if (n->is_string()) v = n->get<std::string>();
    else Bad(name, "a string");
  }
}

void JsonFieldReader::Field(std::string_view name, Vec2& v) {
  if (const json* n = Find(name)) {
    Vec3 v3{v.x, v.y, 0};
    if (FromJson(*n, v3)) v = {v3.x, v3.y};
    else Bad(name, "[x, y]");
  }
}

void JsonFieldReader::Field(std::string_view name, Vec3& v) {
  if (const json* n = Find(name))
    if (!FromJson(*n, v)) Bad(name, "[x, y, z]");
}

void JsonFieldReader::Field(std::string_view name, Quat& v) {
  if (const json* n = Find(name)) {
    // Three numbers are Euler angles in degrees; four are a quaternion.
    if (n->is_array() && n->size() == 3 && (*n)[0].is_number() && (*n)[1].is_number() && (*n)[2].is_number()) {
      v = Quat::Euler((*n)[0].get<float>(), (*n)[1].get<float>(), (*n)[2].get<float>());
    } else if (!FromJson(*n, v)) {
      Bad(name, "[x, y, z, w] or Euler degrees [x, y, z]");
    }
  }
}

void JsonFieldReader::Field(std::string_view name, Color& v) {
  if (const json* n = Find(name)) {
    if (n->is_string()) {
      if (auto c = ColorFromHex(n->get<std::string>())) v = *c;
      else Bad(name, "a colour");
    } else if (n->is_array() && (n->size() == 3 || n->size() == 4)) {
      bool ok = true;
      // Checked before any element is converted, because get<float> throws on a non-number.
      for (const auto& e : *n) ok = ok && e.is_number();
      if (!ok) return Bad(name, "a colour");
      // Three numbers make an opaque colour: [1, 0.5, 0] gets alpha 1.
      v = Color((*n)[0].get<float>(), (*n)[1].get<float>(), (*n)[2].get<float>(), n->size() == 4 ? (*n)[3].get<float>() : 1.0f);
    } else {
      Bad(name, "a colour (\"RRGGBBAA\" or [r, g, b, a])");
    }
  }
}

void JsonFieldReader::Field(std::string_view name, json& v) {
  if (const json* n = Find(name)) v = *n;
}

// An explicit null clears the reference, while an absent key keeps it. Failure to decode is told
// by the error text, not by a null target.
void JsonFieldReader::Reference(std::string_view name, RefSlot& slot) {
  const json* n = Find(name);
  if (!n) return;
  if (n->is_null()) {
    slot.Set(nullptr);
    return;
  }
  std::string error;
  Object* target = codec_.Decode(*n, error);
  if (!error.empty()) {
    if (log_) log_->Warningf("{}{}{}: {}; reference left empty", context_, name.empty() ? "" : ".", name, error);
    slot.Set(nullptr);
    return;
  }
  if (!slot.Set(target)) Bad(name, "a reference of another type");
}

void JsonFieldReader::List(std::string_view name, ListSlot& slot) {
  const json* n = Find(name);
  if (!n) return;
  if (!n->is_array()) return Bad(name, "a list");
  // The list takes the JSON's length before any element is visited: elements past it are dropped,
  // and those that stay keep their old value if theirs is refused.
  slot.Resize(n->size());
  std::string base = context_ + (name.empty() ? "" : ".") + std::string(name);
  for (size_t i = 0; i < n->size(); ++i) {
    // No unknown-key report is made on this reader: the element is visited under an empty name, so
    // nothing is noted here. A record element reports its keys through Struct. Paths come out as
    // "grid[1][0]" for a list within a list.
    JsonFieldReader element((*n)[i], codec_, log_, base + "[" + std::to_string(i) + "]");
    slot.VisitElement(i, element);
  }
}

void JsonFieldReader::Struct(std::string_view name, StructSlot& slot) {
  const json* n = Find(name);
  if (!n) return;
  if (!n->is_object()) return Bad(name, "an object");
  JsonFieldReader inner(*n, codec_, log_, context_ + (name.empty() ? "" : ".") + std::string(name));
  slot.Visit(inner);
  inner.ReportUnknownKeys();
}

// --- Writer ---------------------------------------------------------------------------------------

json& JsonFieldWriter::Slot(std::string_view name) {
  // Assigning through an empty name replaces the whole output, as list elements need. A named
  // field first turns any output that is not an object into an empty one.
  if (name.empty()) return out_;
  if (!out_.is_object()) out_ = json::object();
  return out_[std::string(name)];
}

namespace {
// Plain values are JSON as they stand; vectors, rotations and colours are lists of numbers.
template <class T>
json Encoded(const T& v) {
  return v;
}
json Encoded(Vec2 v) { return ToJson(v); }
json Encoded(Vec3 v) { return ToJson(v); }
json Encoded(Quat v) { return ToJson(v); }
// Always four numbers, a form the reader's colour field accepts.
json Encoded(Color v) { return json::array({v.r, v.g, v.b, v.a}); }
}  // namespace

// Defines one Field for each listed value type. The non-template Encoded overloads win for
// vectors, rotations and colours; the rest take the template.
#define WRITE_FIELD(T) \
  void JsonFieldWriter::Field(std::string_view name, T& v) { Slot(name) = Encoded(v); }
ENGINE_FIELD_VALUE_TYPES(WRITE_FIELD)
#undef WRITE_FIELD
void JsonFieldWriter::Reference(std::string_view name, RefSlot& slot) { Slot(name) = codec_.Encode(slot.Get()); }

void JsonFieldWriter::List(std::string_view name, ListSlot& slot) {
  json list = json::array();
  for (size_t i = 0; i < slot.Size(); ++i) {
    json element;
    JsonFieldWriter w(element, codec_);
    slot.VisitElement(i, w);
    list.push_back(std::move(element));
  }
  Slot(name) = std::move(list);
}

void JsonFieldWriter::Struct(std::string_view name, StructSlot& slot) {
  // Starts as an object, so a record without fields is written as {} and not null, which the
  // reader would refuse.
  json inner = json::object();
  JsonFieldWriter w(inner, codec_);
  slot.Visit(w);
  Slot(name) = std::move(inner);
}

}  // namespace engine
