#include "game/objects/common/IOSimpleCamera.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Core {

ENGINE_REGISTER_TYPE(IOSimpleCamera, "IOSimpleCamera");

void IOSimpleCamera::VisitFields(engine::FieldVisitor& v) {
  IOCamera::VisitFields(v);
  ENGINE_FIELD(v, cameraClickSound);
  ENGINE_FIELD(v, defaultClick);
}

void IOSimpleCamera::Init() {
  IOCamera::Init();
  cameraClickSound = SoundKey(cameraClickSound, defaultClick);
}

bool IOSimpleCamera::OnTap(engine::Vec2, int) {
  if (!cameraClickSound.empty()) PlayOneShot(cameraClickSound, 1);
  // A second shot over a running one would write the same picture twice and lose the first photo.
  if (!screenshotRoutine) screenshotRoutine = StartRoutine(TakeScreenshot());
  return true;
}

}  // namespace Core
