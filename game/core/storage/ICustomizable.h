#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

// An object the player customises, saved as a file of its own named by its customised GUID.
class ICustomizable {
 public:
  virtual ~ICustomizable() = default;

  // The template GUID, the customised GUID (the file's name relative to the writable root, e.g.
  // "BodyWear/" + a new GUID) and the data to keep; data left null means none.
  virtual void GetCustomizableData(std::string& templateGuid, std::string& customizedGuid, nlohmann::json& data) = 0;
  // Applies saved data ("PrefabGuid" included) to a fresh copy of the template.
  virtual void SetCustomizableData(const std::string& customizedGuid, const nlohmann::json& data) = 0;
};
