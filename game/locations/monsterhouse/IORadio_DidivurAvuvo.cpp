/*
 * Steps through a list of tunes with one extra state for off. Init gets the audio source and
 * counts the tunes before its first UpdateState, which applies the state to both sound and notes;
 * OnTap moves the state on and applies it again.
 */
#include "game/locations/monsterhouse/IORadio_DidivurAvuvo.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Fablewick::DidivurAvuvo {

void IORadio_DidivurAvuvo::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, data);
  ENGINE_FIELD(v, particleSystem);
}

void IORadio_DidivurAvuvo::Init() {
  IOSimple::Init();
  if (Core::Systems::InteractiveSystem* hub = GetISystem()) {
    audioSource = hub->Owner().GetComponent<engine::AudioSource>();
    // A source already on the hub is reused, and one is added only if there is none.
    if (!audioSource) audioSource = hub->Owner().AddComponent<engine::AudioSource>();
  }
  totalStates = static_cast<int>(data.size());
  UpdateState();
}

void IORadio_DidivurAvuvo::UpdateState() {
  engine::AudioSource* source = audioSource.Get();
  // This check also guards the index below; with no tunes, state 0 is already off.
  const bool off = currentState >= totalStates;
  if (source) {
    source->Stop();
    source->clip = off ? nullptr : data[static_cast<std::size_t>(currentState)];
    if (!off) source->Play();
  }
  if (engine::SceneObject* notes = particleSystem.Get()) notes->SetActive(!off);
}

bool IORadio_DidivurAvuvo::OnTap(engine::Vec2, int) {
  // With three tunes the states run 0, 1, 2, 3 (off), and the next tap gives 4 % 4 = 0.
  currentState = (currentState + 1) % (totalStates + 1);
  UpdateState();
  return true;
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IORadio_DidivurAvuvo, "IORadio_DidivurAvuvo");
