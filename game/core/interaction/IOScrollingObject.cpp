#include "game/core/interaction/IOScrollingObject.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Easing.h"
#include "game/core/interaction/InteractionStatics.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

using Core::Systems::InteractiveSystem;

void IOScrollingObject::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  v.Field("lockX", lockX);
  v.Field("lockY", lockY);
}

void IOScrollingObject::Init() {
  isStatic = true;
  InteractiveSystem* hub = GetISystem();
  engine::Camera* camera = hub ? hub->Camera.Get() : nullptr;
  engine::Vec3 cam = camera ? camera->transform().LocalPosition() : engine::Vec3{};
  multiLevels = hub ? hub->multilevelCameraTracks : std::vector<float>{};
  multiLevelIndex = 0;
  for (size_t i = 1; i < multiLevels.size(); ++i)
    if (std::abs(multiLevels[i] - cam.y) < std::abs(multiLevels[multiLevelIndex] - cam.y))
      multiLevelIndex = static_cast<int>(i);
  float levelY = multiLevels.empty() ? cam.y : multiLevels[multiLevelIndex];
  camPosition = {cam.x, levelY, 0};
  targetPosition = camPosition;

  engine::BoxCollider2D* hubBox = hub ? hub->GetComponent<engine::BoxCollider2D>() : nullptr;
  engine::BoxCollider2D* box = MainCollider();
  if (hubBox && box) {
    box->SetOffset(hubBox->Offset());
    box->SetSize(hubBox->Size());
    engine::Bounds2D bounds = hubBox->Bounds();
    float halfView = std::min(hub->cameraSize.x, bounds.Size().x) * 0.5f;
    leftLimit = leftLimitSoft = bounds.min.x + halfView;
    rightLimit = rightLimitSoft = bounds.max.x - halfView;
  } else {
    leftLimit = leftLimitSoft = rightLimit = rightLimitSoft = cam.x;
  }
  bottomLimit = bottomLimitSoft = multiLevels.empty() ? cam.y : multiLevels.front();
  topLimit = topLimitSoft = multiLevels.empty() ? cam.y : multiLevels.back();
}

void IOScrollingObject::IUpdate() {
  if (pointerId == EMPTY) {
    targetPosition.x = std::clamp(targetPosition.x, std::min(leftLimitSoft, rightLimitSoft),
                                  std::max(leftLimitSoft, rightLimitSoft));
    targetPosition.y = std::clamp(targetPosition.y, std::min(bottomLimitSoft, topLimitSoft),
                                  std::max(bottomLimitSoft, topLimitSoft));
  }
  if (!lockX)
    camPosition.x = std::clamp(targetPosition.x, std::min(leftLimit, rightLimit), std::max(leftLimit, rightLimit));
  if (!lockY) {
    float factor = pointerId == EMPTY ? 0.2f : 1.0f;
    camPosition.y += (targetPosition.y - camPosition.y) * factor;
    camPosition.y = std::clamp(camPosition.y, std::min(bottomLimit, topLimit), std::max(bottomLimit, topLimit));
  }
}

void IOScrollingObject::StartPanning(float start, float end) {
  StopPanning();
  pan_ = StartRoutine(Pan(start, end));
}

void IOScrollingObject::StopPanning() {
  if (pan_) StopRoutine(pan_);
  pan_ = {};
}

engine::Routine IOScrollingObject::Pan(float start, float end) {
  end = std::clamp(end, std::min(leftLimitSoft, rightLimitSoft), std::max(leftLimitSoft, rightLimitSoft));
  targetPosition.x = camPosition.x = start;
  float progress = 0;
  while (pointerId == EMPTY) {
    targetPosition.x = engine::easing::EaseOutQuad(start, end, progress);
    if (progress >= 1) break;
    progress = std::min(1.0f, progress + 0.01f);
    co_await engine::WaitNextFrame();
  }
  pan_ = {};
}

std::string IOScrollingObject::CameraKey(const nlohmann::json& configuration) const {
  engine::Scene* active = GetWorld().ActiveScene();
  std::string key = active ? active->Name() : std::string();
  if (configuration.is_object() && configuration.contains("sceneId")) {
    const auto& id = configuration["sceneId"];
    key += id.is_string() ? id.get<std::string>() : id.dump();
  }
  return key;
}

void IOScrollingObject::InitializeCameraPosition(const nlohmann::json& sceneData) {
  InteractiveSystem* hub = GetISystem();
  auto& remembered = Core::Systems::InteractionStatics::Of(GetWorld()).camPositions;
  std::string key = CameraKey(hub ? hub->_configData() : nlohmann::json());
  if (auto it = remembered.find(key); it != remembered.end()) {
    camPosition.x = it->second;
  } else if (sceneData.is_object() && sceneData.contains("cameraPosition") &&
             sceneData["cameraPosition"].is_number() && sceneData["cameraPosition"].get<double>() != 0) {
    camPosition.x = sceneData["cameraPosition"].get<float>();
  }
  targetPosition = camPosition;
}

void IOScrollingObject::SaveCameraPosition(const nlohmann::json& configuration) {
  Core::Systems::InteractionStatics::Of(GetWorld()).camPositions[CameraKey(configuration)] = camPosition.x;
}

}  // namespace Core::Entities

using Core::Entities::IOScrollingObject;
ENGINE_REGISTER_TYPE(IOScrollingObject, "IOScrollingObject");
