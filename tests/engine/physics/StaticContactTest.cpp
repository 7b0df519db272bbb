/*
 * Plays small 2D physics scenes and compares what the listeners hear with a recorded transcript.
 * Each row of kCases pairs a scene function with the expected lists. The parameterised test runs
 * that function on the fixture, which fills a list of ContactLogs, then condenses each log and
 * compares it by position, so the order of Listen calls in a scene must match the order of its
 * expected lists. Scenes that stay silent count too: Box2D makes contacts only where at least one
 * of the two bodies is dynamic, so pairs without one must produce nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/EdgeCollider2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

// Contacts around colliders without a Rigidbody2D of their own (grounds, walls, trigger zones):
// each case plays a short scene and checks every callback each listener heard, in order.

using engine::BodyType2D;
using engine::Collider2D;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using physics_test::ContactLog;

namespace {

// The events in order, a run of the same event written once with its length ("stay:A->B x12").
std::vector<std::string> Transcript(const ContactLog& log) {
  std::vector<std::string> out;
  // i jumps from run to run. Only neighbours are merged: enter, stay, stay, exit gives three
  // entries, while an enter that returns after an exit gets an entry of its own.
  for (size_t i = 0; i < log.events.size();) {
    // The inner loop matches event i with itself first, so j ends past i and the outer loop moves
    // on.
    size_t j = i;
    while (j < log.events.size() && log.events[j] == log.events[i]) ++j;
    out.push_back(j - i == 1 ? log.events[i] : log.events[i] + " x" + std::to_string(j - i));
    i = j;
  }
  return out;
}

// Declared early because the types need each other: a case's function takes the fixture, and the
// fixture's base takes the case as its parameter type.
class StaticContactTest;
struct ContactCase;
void PrintTo(const ContactCase& c, std::ostream* os);
using Logs = std::vector<ContactLog*>;

struct ContactCase {
  const char* name;
  // Builds the scene and plays it; the listeners it adds are checked in the order they were added.
  std::function<void(StaticContactTest&, Logs&)> play;
  // One transcript per listener. An empty inner list is still a listener, one that must hear
  // nothing, so {{}} means one silent listener and not none.
  std::vector<std::vector<std::string>> heard;
};

// GoogleTest finds this by argument lookup and shows the case name in its output; without it the
// parameter would be printed as raw bytes.
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

// The using-declarations make the inherited helpers public, since the scene lambdas in kCases are
// not members and could not call protected ones.
class StaticContactTest : public physics_test::PhysicsTest, public testing::WithParamInterface<ContactCase> {
 public:
  using PhysicsTest::Body;
  using PhysicsTest::Box;
  using PhysicsTest::physics;
  using PhysicsTest::Step;
  using PhysicsTest::world;

  ContactLog* Listen(SceneObject* o, Logs& logs) {
    // The position in logs decides which expected list this listener is compared with.
    logs.push_back(o->AddComponent<ContactLog>());
    return logs.back();
  }
  SceneObject* Trigger(const std::string& name, Vec3 at, Vec2 size) {
    SceneObject* o = Box(name, at, size);
    o->GetComponent<Collider2D>()->SetIsTrigger(true);
    return o;
  }
  // Moves the object by its transform, a step per frame.
  void Walk(SceneObject* o, Vec3 by, int frames) {
    // Stepping after each small move lets physics see every position on the way, not just the last
    // one.
    for (int i = 0; i < frames; ++i) {
      o->transform().Translate(by);
      Step();
    }
  }
};

TEST_P(StaticContactTest, ListenersHearWhatTheyHeardBefore) {
  Logs logs;
  GetParam().play(*this, logs);
  // Must stop the test on a mismatch, because the loop below indexes heard by the position in
  // logs.
  ASSERT_EQ(logs.size(), GetParam().heard.size());
  for (size_t i = 0; i < logs.size(); ++i)
    EXPECT_EQ(Transcript(*logs[i]), GetParam().heard[i]) << "listener on " << logs[i]->Owner().Name();
}

using T = StaticContactTest;

const ContactCase kCases[] = {
    {"BallLandsOnAGroundThatDoesNotListen",
     [](T& t, Logs& logs) {
       // The ball spends the first part of the 60 frames falling, so the transcript holds one
       // enter and 27 stays rather than an event for each frame.
       t.Box("Ground", {0, 0, 0}, {10, 1});
       SceneObject* ball = t.Box("Ball", {0, 2, 0});
       t.Body(ball);
       t.Listen(ball, logs);
       t.Step(60);
     },
     {{"enter:Ball->Ground", "stay:Ball->Ground x27"}}},
    {"BallLandsOnAGroundThatListens",
     [](T& t, Logs& logs) {
       // Same drop as above with the listener on the bodiless ground: same counts, names swapped.
       SceneObject* ground = t.Box("Ground", {0, 0, 0}, {10, 1});
       t.Listen(ground, logs);
       SceneObject* ball = t.Box("Ball", {0, 2, 0});
       t.Body(ball);
       t.Step(60);
     },
     {{"enter:Ground->Ball", "stay:Ground->Ball x27"}}},
    {"BallBouncesBetweenListeningWalls",
     [](T& t, Logs& logs) {
       t.physics().SetGravity({0, 0});
       SceneObject* walls = t.world().CreateObject("Walls");
       // The first point is repeated at the end to close the loop into a square room.
       walls->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-3, -3}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}});
       walls->GetComponent<Collider2D>()->SetBounciness(1);
       t.Listen(walls, logs);
       SceneObject* ball = t.Box("Ball", {0, 0, 0}, {0.5f, 0.5f});
       ball->GetComponent<Collider2D>()->SetBounciness(1);
       // With gravity off, the ball's edge meets a wall after 2.75 units (3 less its half width of
       // 0.25) and the opposite wall 5.5 later, at 8.25. A third hit would take 13.75. Each bounce
       // is an enter and an exit with no stay between.
       t.Body(ball)->SetVelocity({8, 0});
       t.Listen(ball, logs);
       t.Step(90);
     },
     {{"enter:Walls->Ball", "exit:Walls->Ball", "enter:Walls->Ball", "exit:Walls->Ball"},
      {"enter:Ball->Walls", "exit:Ball->Walls", "enter:Ball->Walls", "exit:Ball->Walls"}}},
    {"DynamicBodyPassesAListeningTrigger",
     [](T& t, Logs& logs) {
       t.Listen(t.Trigger("Zone", {0, 0, 0}, {2, 2}), logs);
       SceneObject* cart = t.Box("Cart", {-4, 0, 0}, {0.5f, 0.5f});
       auto* rb = t.Body(cart);
       rb->SetGravityScale(0);
       // Zone and cart overlap while the cart's centre lies between -1.25 and 1.25. Those 2.5
       // units at speed 6 take about 0.42 seconds, the stretch covered by the enter and the 20
       // stays.
       rb->SetVelocity({6, 0});
       t.Listen(cart, logs);
       t.Step(90);
     },
     {{"trigger-enter:Zone->Cart", "trigger-stay:Zone->Cart x20", "trigger-exit:Zone->Cart"},
      {"trigger-enter:Cart->Zone", "trigger-stay:Cart->Zone x20", "trigger-exit:Cart->Zone"}}},
    {"BodilessListenerWalksThroughABodilessTrigger",
     [](T& t, Logs& logs) {
       t.Listen(t.Trigger("Zone", {0, 0, 0}, {2, 2}), logs);
       SceneObject* visitor = t.Box("Visitor", {-3, 0, 0}, {0.5f, 0.5f});
       t.Listen(visitor, logs);
       t.Step();
       // 24 moves of 0.25 take the visitor from -3 to 3, right across the zone, yet neither side
       // hears anything.
       t.Walk(visitor, {0.25f, 0, 0}, 24);
     },
     {{}, {}}},
    {"StaticBodyListenerWalksThroughABodilessTrigger",
     [](T& t, Logs& logs) {
       t.Listen(t.Trigger("Zone", {0, 0, 0}, {2, 2}), logs);
       SceneObject* visitor = t.Box("Visitor", {-3, 0, 0}, {0.5f, 0.5f});
       t.Body(visitor, BodyType2D::Static);
       t.Listen(visitor, logs);
       t.Step();
       t.Walk(visitor, {0.25f, 0, 0}, 24);
     },
     {{}, {}}},
    {"KinematicListenerWalksThroughABodilessTrigger",
     [](T& t, Logs& logs) {
       t.Listen(t.Trigger("Zone", {0, 0, 0}, {2, 2}), logs);
       SceneObject* visitor = t.Box("Visitor", {-3, 0, 0}, {0.5f, 0.5f});
       // A kinematic body is not dynamic either, so Box2D makes no contact with the bodiless zone.
       t.Body(visitor, BodyType2D::Kinematic);
       t.Listen(visitor, logs);
       t.Step();
       t.Walk(visitor, {0.25f, 0, 0}, 24);
     },
     {{}, {}}},
    {"TwoOverlappingBodilessCollidersOneListening",
     [](T& t, Logs& logs) {
       t.Listen(t.Box("Shelf", {0, 0, 0}, {2, 2}), logs);
       // The cup starts inside the shelf, so this covers an overlap present from the first step as
       // well as the walk out to x 3.5.
       SceneObject* cup = t.Box("Cup", {0.5f, 0, 0});
       t.Step(10);
       t.Walk(cup, {0.25f, 0, 0}, 12);
     },
     {{}}},
    {"BodilessColliderWalksOntoAListeningStaticBody",
     [](T& t, Logs& logs) {
       SceneObject* shelf = t.Box("Shelf", {0, 0, 0}, {2, 2});
       t.Body(shelf, BodyType2D::Static);
       t.Listen(shelf, logs);
       SceneObject* cup = t.Box("Cup", {-3, 0, 0});
       t.Step();
       t.Walk(cup, {0.25f, 0, 0}, 24);
     },
     {{}}},
    {"BallArrivesOverAGroundThatWaitedAlone",
     [](T& t, Logs& logs) {
       SceneObject* ground = t.Box("Ground", {0, 0, 0}, {10, 1});
       t.Listen(ground, logs);
       // The ground steps alone first; the ball that comes later must give the same counts as one
       // there from the start.
       t.Step(30);
       SceneObject* ball = t.Box("Ball", {0, 2, 0});
       t.Body(ball);
       t.Listen(ball, logs);
       t.Step(60);
     },
     {{"enter:Ground->Ball", "stay:Ground->Ball x27"}, {"enter:Ball->Ground", "stay:Ball->Ground x27"}}},
    {"LedgeWalksIntoASleepingBall",
     [](T& t, Logs& logs) {
       t.Box("Ground", {0, 0, 0}, {10, 1});
       SceneObject* ball = t.Box("Ball", {0, 1.2f, 0});
       t.Body(ball);
       t.Listen(ball, logs);
       // Gives the ball time to land and fall asleep before the ledge exists.
       t.Step(120);
       SceneObject* ledge = t.Box("Ledge", {-3, 1.2f, 0});
       t.Listen(ledge, logs);
       t.Step();
       t.Walk(ledge, {0.1f, 0, 0}, 30);
     },
     // Box2D does not update the contacts of a sleeping body, so the ledge goes unnoticed.
     {{"enter:Ball->Ground", "stay:Ball->Ground x115"}, {}}},
    {"KinematicTurnedDynamicFallsOntoAGround",
     [](T& t, Logs& logs) {
       SceneObject* ground = t.Box("Ground", {0, 0, 0}, {10, 1});
       t.Listen(ground, logs);
       SceneObject* ball = t.Box("Ball", {0, 2, 0});
       auto* rb = t.Body(ball, BodyType2D::Kinematic);
       // While kinematic the ball ignores gravity and hangs at its height, so the fall starts at
       // the switch and the count is again 27.
       t.Step(10);
       rb->SetBodyType(BodyType2D::Dynamic);
       t.Step(60);
     },
     {{"enter:Ground->Ball", "stay:Ground->Ball x27"}}},
    {"ABallGoesAndAnotherComes",
     [](T& t, Logs& logs) {
       SceneObject* ground = t.Box("Ground", {0, 0, 0}, {10, 1});
       t.Listen(ground, logs);
       SceneObject* first = t.Box("First", {0, 2, 0});
       t.Body(first);
       t.Step(40);
       // Destroying the ball during contact gives the ground no exit event: the transcript goes
       // from the stays with First straight to the enter with Second.
       t.world().DestroyNow(first);
       t.Step(20);
       SceneObject* second = t.Box("Second", {2, 2, 0});
       t.Body(second);
       t.Step(40);
     },
     {{"enter:Ground->First", "stay:Ground->First x10", "enter:Ground->Second", "stay:Ground->Second x10"}}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StaticContactTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

}  // namespace
