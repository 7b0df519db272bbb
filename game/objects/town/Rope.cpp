/*
 * Moves the rope's points on the fixed step and copies them to the line renderer on each frame, so
 * simulation and drawing share ropeSegments but run at their own rates. Hang has to fill
 * ropeSegments and ropePositions to the same length first; while they are empty both sides have
 * nothing to do.
 */
#include "game/objects/town/Rope.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(Rope, "Rope");

void Rope::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, startpoint);
  ENGINE_FIELD(v, endpoint);
  ENGINE_FIELD(v, ropeSegLen);
  ENGINE_FIELD(v, segmentLength);
  ENGINE_FIELD(v, lineWidth);
  ENGINE_FIELD(v, localZ);
}

void Rope::OnStart() {
  lineRenderer = Owner().GetComponent<engine::LineRenderer>();
  const engine::SceneObject* start = startpoint.Get();
  Hang(start ? start->transform().Position().xy() : Owner().transform().Position().xy());
}

void Rope::Hang(engine::Vec2 start) {
  gravityForce = {0, -1.5f};
  // A negative count becomes 0, as the cast to size_t would turn it into a huge size.
  const int points = segmentLength > 0 ? segmentLength : 0;
  ropePositions.assign(static_cast<size_t>(points), engine::Vec3{});
  ropeSegments.clear();
  for (int i = 0; i < points; ++i) {
    const engine::Vec2 at{start.x, start.y - ropeSegLen * static_cast<float>(i)};
    // Equal old and new positions mean the point starts at rest. From y 3 with a length of 0.25
    // the points lie at 3, 2.75, 2.5 and so on.
    ropeSegments.push_back({at, at});
  }
}

void Rope::DrawRope() {
  engine::LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  line->SetWidth(lineWidth, lineWidth);
  for (size_t i = 0; i < ropeSegments.size() && i < ropePositions.size(); ++i)
    ropePositions[i] = {ropeSegments[i].posNow.x, ropeSegments[i].posNow.y, localZ};
  line->SetPositions(ropePositions);
}

void Rope::OnFixedStep() { Simulate(static_cast<float>(GetWorld().FixedDeltaTime())); }

void Rope::Simulate(float dt) {
  // Point 0 is left out: it follows startpoint, or stays where Hang put it.
  for (size_t i = 1; i < ropeSegments.size(); ++i) {
    RopeSegment& segment = ropeSegments[i];
    // This is the distance covered since the last step, not a speed per second, so corrections
    // made by the constraint passes carry over into the next step. At dt 0.02 gravity adds 0.03
    // downwards to it each time.
    velocity = segment.posNow - segment.posOld;
    segment.posOld = segment.posNow;
    segment.posNow = segment.posNow + velocity + gravityForce * dt;
  }
  for (int pass = 0; pass < kConstraintPasses; ++pass) ApplyConstraint();
}

void Rope::ApplyConstraint() {
  if (ropeSegments.empty()) return;
  if (const engine::SceneObject* start = startpoint.Get())
    ropeSegments.front().posNow = start->transform().Position().xy();
  // The ends are pinned again in each pass, because correcting the last pair pulls the last point
  // off its mark.
  if (const engine::SceneObject* end = endpoint.Get()) ropeSegments.back().posNow = end->transform().Position().xy();
  for (size_t i = 0; i + 1 < ropeSegments.size(); ++i) {
    RopeSegment& first = ropeSegments[i];
    RopeSegment& second = ropeSegments[i + 1];
    const engine::Vec2 apart = first.posNow - second.posNow;
    const float dist = apart.Length();
    if (dist > ropeSegLen)
      changeDir = apart * (1 / dist);
    else if (dist < ropeSegLen)
      changeDir = dist > 1e-5f ? (second.posNow - first.posNow) * (1 / dist) : engine::Vec2{};
    // changeDir points from second to first when the pair is too far apart and the other way when
    // too close, so one formula serves both. At length 0.25 and distance 0.35 the correction is
    // 0.1, and each point moves 0.05 towards the other. Points that coincide get a zero direction,
    // which avoids dividing by zero.
    const engine::Vec2 correction = changeDir * std::fabs(dist - ropeSegLen);
    if (i != 0) {
      first.posNow = first.posNow - correction * 0.5f;
      second.posNow = second.posNow + correction * 0.5f;
    } else {
      // The first point must not move, so its neighbour takes the whole correction.
      second.posNow = second.posNow + correction;
    }
  }
}

}  // namespace Core::Entities
