#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;

// Something the content holds that is not a scene object: sprites, clips, data assets, texts...
class Asset : public Object {
 public:
  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  void SetIdentity(std::string name, std::string path) {
    name_ = std::move(name);
    path_ = std::move(path);
  }

 private:
  std::string name_, path_;
};

// A data asset: a record of fields declared like a component's, set from content.
class DataAsset : public Asset {
 public:
  virtual void VisitFields(FieldVisitor&) {}
  // Called once after the fields were set.
  virtual void OnLoaded() {}
};

// A text resource.
class TextAsset : public Asset {
 public:
  std::string text;
};

}  // namespace engine
