#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCopy.h"
#include "engine/core/JsonFields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"

namespace {

// References pass through as the target's address; fresh instances rarely hold any.
class AddressCodec final : public engine::RefCodec {
 public:
  nlohmann::json Encode(engine::Object* target) override {
    if (!target) return nullptr;
    return reinterpret_cast<std::uintptr_t>(target);
  }
  engine::Object* Decode(const nlohmann::json& node, std::string& error) override {
    if (!node.is_number_unsigned()) {
      error = "not an address";
      return nullptr;
    }
    return reinterpret_cast<engine::Object*>(node.get<std::uintptr_t>());
  }
};

// Records every key a VisitFields declares, per nested record, and each one declared twice.
class KeyCounter final : public engine::FieldVisitor {
 public:
  using Vec2 = engine::Vec2;
  using Vec3 = engine::Vec3;
  using Quat = engine::Quat;
  using Color = engine::Color;
#define KEY_COUNTER_FIELD(T) \
  void Field(std::string_view name, T&) override { Note(name); }
  ENGINE_FIELD_VALUE_TYPES(KEY_COUNTER_FIELD)
#undef KEY_COUNTER_FIELD
  void Reference(std::string_view name, engine::RefSlot&) override { Note(name); }
  void List(std::string_view name, engine::ListSlot&) override { Note(name); }
  void Struct(std::string_view name, engine::StructSlot& slot) override {
    Note(name);
    KeyCounter inner;
    slot.Visit(inner);
    for (const auto& key : inner.repeated) repeated.insert(std::string(name) + "." + key);
  }
  using FieldVisitor::Field;

  std::set<std::string> repeated;

 private:
  void Note(std::string_view name) {
    if (!name.empty() && !seen_.insert(std::string(name)).second) repeated.insert(std::string(name));
  }
  std::set<std::string> seen_;
};

// A registered type made by the registry; a component sits on a template object, where no hook runs.
class Made {
 public:
  Made(engine::World& world, const std::string& type) : holder_(world, "Holder") {
    holder_.MarkTemplate();
    object_ = engine::TypeRegistry::Global().Create(type);
    if (auto* c = dynamic_cast<engine::Component*>(object_.get())) {
      object_.release();
      component_ = holder_.AddComponent(std::unique_ptr<engine::Component>(c));
    }
  }
  bool Visitable() const { return component_ || dynamic_cast<engine::DataAsset*>(object_.get()); }
  engine::SceneObject& Holder() { return holder_; }
  engine::Component* component() const { return component_; }
  void Visit(engine::FieldVisitor& v) {
    if (component_) component_->VisitFields(v);
    else static_cast<engine::DataAsset&>(*object_).VisitFields(v);
  }

 private:
  engine::SceneObject holder_;
  std::unique_ptr<engine::Object> object_;
  engine::Component* component_ = nullptr;
};

class FieldRoundTrip : public testing_support::WorldTest, public testing::WithParamInterface<std::string> {};

// Whatever a type writes, a fresh instance reads back without complaint and writes the same again.
TEST_P(FieldRoundTrip, WritesWhatItReads) {
  AddressCodec codec;
  Made first(world(), GetParam());
  ASSERT_TRUE(first.Visitable()) << GetParam() << " is neither a component nor a data asset";

  KeyCounter keys;
  first.Visit(keys);
  EXPECT_TRUE(keys.repeated.empty()) << "keys declared twice: " << testing::PrintToString(keys.repeated);

  nlohmann::json written = nlohmann::json::object();
  engine::JsonFieldWriter writer(written, codec);
  first.Visit(writer);

  log().Clear();
  Made second(world(), GetParam());
  engine::JsonFieldReader reader(written, codec, &log(), GetParam());
  second.Visit(reader);
  reader.ReportUnknownKeys();
  EXPECT_TRUE(log().Lines().empty()) << testing::PrintToString(log().Lines());

  nlohmann::json rewritten = nlohmann::json::object();
  engine::JsonFieldWriter rewriter(rewritten, codec);
  second.Visit(rewriter);
  EXPECT_EQ(written.dump(2), rewritten.dump(2));
}

// Gives every field a value unlike a fresh instance's: numbers and texts from a running count,
// flags and whole numbers flipped in their lowest bit (enums among them stay in range), two elements
// in every list, each nested record filled the same way. References are left as they are.
class Scrambler final : public engine::FieldVisitor {
 public:
  void Field(std::string_view, bool& v) override { v = !v; }
  void Field(std::string_view, int& v) override { v ^= 1; }
  void Field(std::string_view, float& v) override { v = Next() + 0.25f; }
  void Field(std::string_view, double& v) override { v = Next() + 0.5; }
  void Field(std::string_view, std::string& v) override { v = fmt::format("scrambled text number {}", Next()); }
  void Field(std::string_view, engine::Vec2& v) override { v = {Next(), Next()}; }
  void Field(std::string_view, engine::Vec3& v) override { v = {Next(), Next(), Next()}; }
  void Field(std::string_view, engine::Quat& v) override { v = {Next(), Next(), Next(), Next()}; }
  void Field(std::string_view, engine::Color& v) override { v = {Next(), Next(), Next(), Next()}; }
  void Field(std::string_view, nlohmann::json& v) override { v = {{"n", Next()}, {"list", {1, 2}}}; }
  void Reference(std::string_view, engine::RefSlot&) override {}
  void List(std::string_view, engine::ListSlot& slot) override {
    slot.Resize(2);
    for (size_t i = 0; i < 2; ++i) slot.VisitElement(i, *this);
  }
  void Struct(std::string_view, engine::StructSlot& slot) override { slot.Visit(*this); }
  using FieldVisitor::Field;

 private:
  float Next() { return static_cast<float>(++count_); }
  int count_ = 0;
};

// A copy of a component holds every field of its original, whatever the values.
TEST_P(FieldRoundTrip, CopyHoldsEveryFieldOfItsOriginal) {
  AddressCodec codec;
  Made original(world(), GetParam());
  if (!original.component()) return;  // data assets are not copied with objects
  Scrambler scrambler;
  original.Visit(scrambler);
  nlohmann::json expected = nlohmann::json::object();
  engine::JsonFieldWriter writer(expected, codec);
  original.Visit(writer);

  std::unique_ptr<engine::SceneObject> copy = engine::CopyObjectTree(world(), original.Holder());
  ASSERT_EQ(copy->Components().size(), 1u);
  nlohmann::json copied = nlohmann::json::object();
  engine::JsonFieldWriter copyWriter(copied, codec);
  copy->Components()[0]->VisitFields(copyWriter);
  EXPECT_EQ(expected.dump(2), copied.dump(2));
}

INSTANTIATE_TEST_SUITE_P(Registered, FieldRoundTrip, testing::ValuesIn(engine::TypeRegistry::Global().Names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
