#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class Sprite;
}
namespace Library {
class LerpFunction;
}

namespace Core::Entities {

class SandCastle;
class SandCastle_Game;

// The lever of the castle puzzle: each tap sends its board one way or the other between its place
// in play (boardStartPos, colliders on) and its place away (boardEndPos, colliders off). Once a
// castle is built it sends the board away itself, puffs, and has the castle drawn.
class IOMiniGame : public IObject {
 public:
  static constexpr double CompletionPause = 0.5;  // seconds before the board goes and before the puff

  // Content fields (keys as named):
  engine::Ref<IObject> miniGameBoard;       // the board it moves; none: taps do nothing
  float moveHeight = 0;                     // how far below boardStartPos the board goes away, world units
  float moveSpeed = 1;                      // the move's alpha step per frame, in hundredths
  engine::Vec3 boardStartPos;               // the board's local place in play
  engine::Ref<engine::ParticleSystem> poof;  // the puff of a built castle; none

  // Run-time state:
  engine::Vec3 boardEndPos;  // boardStartPos lowered by moveHeight
  bool moveUp = false;       // the board is away or on its way there
  std::shared_ptr<Library::LerpFunction> moveFunction;  // EaseInOutBack, step moveSpeed / 100
  engine::RoutineHandle completion;  // the running completion, if any
  std::function<void()> onReachedDown;  // the board arrived in play
  std::function<void()> onReachedUp;    // the board arrived away

  void VisitFields(engine::FieldVisitor& v) override;
  // Computes the away place and the move, switches the board's colliders off, hears a board's
  // completion, stops the puff.
  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // Starts the completion (away, puff, draw) unless one runs.
  void MiniGameCompleted(std::function<void()> drawCastle);

 private:
  void MoveBoard();
  engine::Routine Complete(std::function<void()> drawCastle);
};

// A slot of a castle silhouette (id CASTLESLOT): takes the piece that matches it for good.
class CastleSlot : public IObject {
 public:
  // Content fields (keys as named):
  int slotId = 0;  // the piece that fits; 0

  // Run-time state:
  engine::Event<> onSlotFilled;

  void VisitFields(engine::FieldVisitor& v) override;
  // Id CASTLESLOT.
  void Init() override;
  // Its piece while empty: held at (0, 0, -1) with its colliders off, and the slot is filled;
  // true. Anything else is obstructed; false.
  bool OnHandleInteractee(IObject* interactee) override;
  // A piece goes back to its start, hanging on the slot on the way; true. Others: the base answer.
  bool OnObstructInteractee(IObject* interactee) override;
  bool IsFilled() const;
};

// A loose piece of a castle silhouette (id CASTLEPIECE): dropped on its slot it snaps in; let go
// anywhere else it flies back to where it started.
class CastlePiece : public IObject {
 public:
  // Content fields (keys as named):
  int matchId = 0;          // the slot it fits; 0
  std::string piecePicked;  // sound key when picked; "" or unknown: silent
  std::string piecePlaced;  // sound key when let go; "" or unknown: silent

  // Run-time state:
  engine::Vec3 startPos;  // its local position at set-up

  int MatchId() const { return matchId; }
  void VisitFields(engine::FieldVisitor& v) override;
  // Id CASTLEPIECE, dropped only on pieces' board and slots; start kept, sounds resolved.
  void Init() override;
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  // Loose, it heads back to its start; the drop that follows may take it instead.
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // Back to where it started in its silhouette.
  void MoveToOriginalPosition();

 private:
  engine::Ref<engine::SceneObject> silhouette_;  // the object it started under
};

// The castle board (id SANDCASTLEBOARD): each time its lever sends it away it takes a new castle
// silhouette at random; the fourth filled slot completes it and the lever draws that castle.
class SandCastle_Game : public IObject {
 public:
  static constexpr int PiecesToWin = 4;

  // Content fields (keys as named):
  engine::Ref<IOMiniGame> minigame;                            // its lever; none: no silhouettes
  std::vector<engine::Ref<engine::SceneObject>> silhouettePieces;  // silhouette templates; one with fewer
                                                               // than PiecesToWin slots is logged and left out
  std::vector<engine::Ref<engine::Sprite>> castleSprite;      // the finished castle of each silhouette;
                                                               // missing: logged, that castle is not drawn
  engine::Ref<SandCastle> sandCastle;                          // shows the result; none: nothing drawn

  // Run-time state:
  engine::Ref<engine::SceneObject> currCastle;  // the silhouette in play
  int currCastleIndex = 0;
  int piecesCount = 0;  // slots filled
  std::function<void()> placeCastle;  // draws the finished castle of currCastleIndex
  std::function<void(std::function<void()>)> onMiniGameCompleted;  // bound by the lever

  void VisitFields(engine::FieldVisitor& v) override;
  // Id SANDCASTLEBOARD; hears its lever's arrivals; checks its silhouettes and pictures.
  void Init() override;
  // A piece dropped on the board hangs on it; true. Anything else: false.
  bool OnHandleInteractee(IObject* interactee) override;
  // Discards the silhouette in play and makes a new one at random.
  void GenerateCastleInstance();
  // One slot more is filled; the fourth completes the castle.
  void PiecePlacedAtRightPos();

 private:
  std::vector<int> usable_;  // indices of silhouettes with enough slots
};

}  // namespace Core::Entities
