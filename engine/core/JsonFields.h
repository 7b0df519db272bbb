#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldVisitor.h"

namespace engine {

class Log;

// Turns references into JSON and back; each use (content files, copies, state dumps) has its own.
class RefCodec {
 public:
  virtual ~RefCodec() = default;
  virtual nlohmann::json Encode(Object* target) = 0;
  // The target named by a reference node; sets error when the node names nothing known.
  virtual Object* Decode(const nlohmann::json& node, std::string& error) = 0;
};

// Sets fields from a JSON object. Missing keys keep their values; a value of the wrong type, or a
// key that names no field, is logged with its context and skipped.
class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const nlohmann::json& node, RefCodec& codec, Log* log, std::string context);

  ENGINE_FIELD_VALUE_TYPES(ENGINE_FIELD_OVERRIDE)
  void Reference(std::string_view name, RefSlot& slot) override;
  void List(std::string_view name, ListSlot& slot) override;
  void Struct(std::string_view name, StructSlot& slot) override;
  using FieldVisitor::Field;

  // Logs the keys of the node that no visited field took.
  void ReportUnknownKeys() const;

 private:
  const nlohmann::json* Find(std::string_view name);
  void Bad(std::string_view name, std::string_view expected) const;

  const nlohmann::json& node_;
  RefCodec& codec_;
  Log* log_;
  std::string context_;
  std::vector<std::string> visited_;
};

// Writes fields into a JSON object.
class JsonFieldWriter final : public FieldVisitor {
 public:
  JsonFieldWriter(nlohmann::json& out, RefCodec& codec) : out_(out), codec_(codec) {}

  ENGINE_FIELD_VALUE_TYPES(ENGINE_FIELD_OVERRIDE)
  void Reference(std::string_view name, RefSlot& slot) override;
  void List(std::string_view name, ListSlot& slot) override;
  void Struct(std::string_view name, StructSlot& slot) override;
  using FieldVisitor::Field;

 private:
  nlohmann::json& Slot(std::string_view name);

  nlohmann::json& out_;
  RefCodec& codec_;
};

}  // namespace engine
