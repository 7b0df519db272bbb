/*
 * Supplies both ends of the save and rebuild path. On saving it gives out a fixed template GUID,
 * the file name from savedAs and its colour; on rebuilding it keeps the whole JSON it was handed
 * beside the one field it applies.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "game/core/storage/ICustomizable.h"

namespace storage_test {

// A customisable prop for the custom-asset tests: saves its colour, remembers what it was given.
class StorageTestCloth : public engine::Component, public ICustomizable {
 public:
  void VisitFields(engine::FieldVisitor& v) override { v.Field("colour", colour); }

  void GetCustomizableData(std::string& templateGuid, std::string& customizedGuid, nlohmann::json& data) override {
    templateGuid = "storage-cloth";
    customizedGuid = savedAs;
    if (!saveNoData) data = {{"colour", colour}};
  }
  void SetCustomizableData(const std::string& customizedGuid, const nlohmann::json& data) override {
    appliedGuid = customizedGuid;
    applied = data;
    // A missing or non-text colour leaves the current value in place; get would throw on another
    // type.
    if (data.contains("colour") && data["colour"].is_string()) colour = data["colour"].get<std::string>();
  }

  std::string colour;
  std::string savedAs;
  bool saveNoData = false;
  std::string appliedGuid;
  nlohmann::json applied;
};

}  // namespace storage_test
