/*
 * Plays a puzzle in which loose pieces are dropped into the matching slots of a castle silhouette.
 * A tap on the lever moves the board away, and its arrival there makes a new random silhouette;
 * the next tap brings the board back and switches its colliders on. Each filled slot raises an
 * event that the board counts. The fourth calls back into the lever, which waits, moves the board,
 * puffs and runs the draw function the board handed over. Both set-ups must have run before the
 * first move, since they create the move and bind the callbacks.
 */
#include "game/objects/puzzles/SandCastle_Game.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/util/GameRandom.h"
#include "game/core/util/Utilities.h"
#include "game/objects/puzzles/SandCastle.h"

namespace Core::Entities {

void IOMiniGame::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, miniGameBoard);
  ENGINE_FIELD(v, moveHeight);
  ENGINE_FIELD(v, moveSpeed);
  ENGINE_FIELD(v, boardStartPos);
  ENGINE_FIELD(v, poof);
}

void IOMiniGame::Init() {
  // With boardStartPos (0, 3, 0) and moveHeight 5 the away place is (0, -2, 0): a positive height
  // puts it below, although the state is called up.
  boardEndPos = boardStartPos - engine::Vec3{0, moveHeight, 0};
  moveUp = false;
  moveFunction = Library::LerpFunction::GetLerpFunction(engine::easing::EaseInOutBack, moveSpeed / 100, std::nullopt);
  if (IObject* board = miniGameBoard.Get()) {
    board->ToggleAllColliders(false);
    if (auto* game = dynamic_cast<SandCastle_Game*>(board))
      game->onMiniGameCompleted = [this](std::function<void()> draw) { MiniGameCompleted(std::move(draw)); };
  }
  if (engine::ParticleSystem* puff = poof.Get()) puff->Stop();
}

bool IOMiniGame::OnTap(engine::Vec2, int) {
  MoveBoard();
  return true;
}

// Sends the board to the other place. moveUp flips when a move starts, not when it arrives, so a
// tap during a move turns the board round.
void IOMiniGame::MoveBoard() {
  IObject* board = miniGameBoard.Get();
  if (!board) return;
  // Each move gets its own arrival: a description's callbacks outlive the move they were added for.
  auto move = std::make_shared<Library::LerpFunction>(*moveFunction);
  move->OnFinish.RemoveAll();
  // The arrival may come after the lever is gone, so the callbacks hold a reference they can test
  // instead of a bare this.
  engine::Ref<IOMiniGame> self = this;
  if (!moveUp) {
    move->OnFinish.Add([self](IObject*) {
      if (self && self->onReachedUp) self->onReachedUp();
    });
    moveUp = true;
    board->MoveTo(boardEndPos, move, true);
    return;
  }
  // Off for the whole way back; the arrival switches them on again, even if the lever is gone by
  // then.
  board->ToggleAllColliders(false);
  move->OnFinish.Add([self](IObject* moved) {
    if (moved) moved->ToggleAllColliders(true);
    if (self && self->onReachedDown) self->onReachedDown();
  });
  moveUp = false;
  board->MoveTo(boardStartPos, move, true);
}

void IOMiniGame::MiniGameCompleted(std::function<void()> drawCastle) {
  // A second completion while one runs would move the board once more and so turn it round; it is
  // dropped.
  if (GetWorld().Routines().IsRunning(completion)) return;
  completion = StartRoutine(Complete(std::move(drawCastle)));
}

// The board starts to move at 0.5 s, and the puff and the drawing follow at 1 s. The second wait
// is a fixed time and does not look at whether the board has arrived.
engine::Routine IOMiniGame::Complete(std::function<void()> drawCastle) {
  co_await engine::WaitSeconds(CompletionPause);
  MoveBoard();
  co_await engine::WaitSeconds(CompletionPause);
  if (engine::ParticleSystem* puff = poof.Get()) puff->Play();
  if (drawCastle) drawCastle();
}

void CastleSlot::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, slotId);
}

void CastleSlot::Init() { id = Core::ID::CASTLESLOT; }

// No flag is kept: a slot is filled when a piece hangs directly under it, so parenting the piece
// is what fills it.
bool CastleSlot::IsFilled() const { return !Utilities::GetImmediateIEntities<CastlePiece>(transform()).empty(); }

bool CastleSlot::OnHandleInteractee(IObject* interactee) {
  auto* piece = dynamic_cast<CastlePiece*>(interactee);
  // Tested before the piece is parented, since afterwards the slot would count as filled by that
  // same piece.
  if (!piece || piece->MatchId() != slotId || IsFilled()) {
    OnObstructInteractee(interactee);
    return false;
  }
  piece->SetParent(this);
  piece->MoveTo({0, 0, -1}, nullptr, true);
  // With its colliders off the piece can't be picked out of the slot again. The event comes last,
  // so listeners find the piece already in place.
  piece->ToggleAllColliders(false);
  onSlotFilled();
  return true;
}

bool CastleSlot::OnObstructInteractee(IObject* interactee) {
  auto* piece = dynamic_cast<CastlePiece*>(interactee);
  if (!piece) return IObject::OnObstructInteractee(interactee);
  // The piece hangs under the slot's own parent, not under the slot, so IsFilled does not count it
  // while it flies back.
  piece->SetParent(this, transform().Parent());
  piece->MoveToOriginalPosition();
  return true;
}

void CastlePiece::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, matchId);
  ENGINE_FIELD(v, piecePicked);
  ENGINE_FIELD(v, piecePlaced);
}

void CastlePiece::Init() {
  id = Core::ID::CASTLEPIECE;
  onReleaseFilter.AddInteractors({Core::ID::CASTLEPIECE, Core::ID::CASTLESLOT});
  // Kept before anything reparents the piece: the local position means something only together
  // with the silhouette it was measured in.
  startPos = transform().LocalPosition();
  silhouette_ = Owner().Parent();
  piecePicked = SoundKey(piecePicked, "");
  piecePlaced = SoundKey(piecePlaced, "");
}

IObject* CastlePiece::OnPointerDown(engine::Vec2 point, int pointerId) {
  PlayOneShot(piecePicked, 1);
  return IObject::OnPointerDown(point, pointerId);
}

IObject* CastlePiece::OnPointerUp(engine::Vec2 point, int pointerId) {
  // Only the pointer that drags the piece sends it back. The sound below plays on each release,
  // whether or not a slot takes the piece.
  if (!Parent() && draggingPointerId == pointerId) MoveToOriginalPosition();
  PlayOneShot(piecePlaced, 1);
  return IObject::OnPointerUp(point, pointerId);
}

// The target is worked out anew from where the silhouette is now, so it holds after the board has
// moved: start (1, 2, 0) in an unturned, unscaled silhouette at (10, 0, 0) gives (11, 2, 0). With
// the silhouette gone, startPos itself is the target.
void CastlePiece::MoveToOriginalPosition() {
  engine::SceneObject* home = silhouette_.Get();
  engine::Vec3 target = home ? home->transform().TransformPoint(startPos) : startPos;
  MoveTo(target, nullptr, false);
}

void SandCastle_Game::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, minigame);
  ENGINE_FIELD(v, silhouettePieces);
  ENGINE_FIELD(v, castleSprite);
  ENGINE_FIELD(v, sandCastle);
}

void SandCastle_Game::Init() {
  id = Core::ID::SANDCASTLEBOARD;
  piecesCount = 0;
  engine::Log& log = GetWorld().GetLog();
  usable_.clear();
  for (size_t i = 0; i < silhouettePieces.size(); ++i) {
    engine::SceneObject* silhouette = silhouettePieces[i].Get();
    // A silhouette that is missing counts as one with no slots. With slot counts 4, 2 and 5,
    // usable_ becomes {0, 2}: it keeps the original indices, because castleSprite is looked up by
    // the same ones.
    size_t slots = silhouette ? silhouette->GetComponentsInChildren<CastleSlot>(true).size() : 0;
    if (slots < PiecesToWin) {
      log.Warningf("{}: silhouette {} has {} slots, fewer than {}; left out", Owner().Name(), i, slots, PiecesToWin);
      continue;
    }
    if (i >= castleSprite.size() || !castleSprite[i])
      log.Warningf("{}: silhouette {} has no castle picture; its castle is not drawn", Owner().Name(), i);
    usable_.push_back(static_cast<int>(i));
  }
  if (usable_.empty()) log.Warningf("{}: no silhouette to play", Owner().Name());
  if (IOMiniGame* lever = minigame.Get()) {
    lever->onReachedDown = [] {};
    lever->onReachedUp = [this] { GenerateCastleInstance(); };
  }
  placeCastle = [this] {
    SandCastle* castle = sandCastle.Get();
    size_t index = static_cast<size_t>(currCastleIndex);
    if (castle && index < castleSprite.size() && castleSprite[index]) castle->DrawCastle(castleSprite[index].Get());
  };
  // The lever may have set up first and bound its completion already; the board completes only
  // when its fourth slot is filled, never here.
}

// Hanging on the board adds nothing to the count; only a filled slot does.
bool SandCastle_Game::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee->id != Core::ID::CASTLEPIECE) return false;
  interactee->SetParent(this);
  return true;
}

void SandCastle_Game::GenerateCastleInstance() {
  if (engine::SceneObject* old = currCastle.Get()) GetWorld().Destroy(old);
  currCastle = nullptr;
  // Reset before the check for usable silhouettes, so a board with none is left empty with a count
  // of 0.
  piecesCount = 0;
  if (usable_.empty()) return;
  // The draw picks a position in usable_, not a silhouette: with {0, 2}, drawing 1 gives
  // silhouette 2. The same one may come up twice running.
  currCastleIndex = usable_[static_cast<size_t>(
      Library::Extensions::GameRandom().Range(0, static_cast<int>(usable_.size())))];
  engine::SceneObject* made =
      GetWorld().Instantiate(*silhouettePieces[static_cast<size_t>(currCastleIndex)], &Owner(),
                             transform().Position() + engine::Vec3{0, 0, -1}, engine::Quat::Identity());
  made->SetActive(true);
  currCastle = made;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  // The new parts get the board's interactive system. The listeners go on slots made just now, so
  // each slot reports once.
  for (IObject* part : made->GetComponentsInChildren<IObject>()) {
    part->SetISystem(hub);
    if (auto* slot = dynamic_cast<CastleSlot*>(part)) slot->onSlotFilled.Add([this] { PiecePlacedAtRightPos(); });
  }
}

void SandCastle_Game::PiecePlacedAtRightPos() {
  ++piecesCount;
  // Tested for equality, so a fifth slot in a larger silhouette does not complete the castle
  // again.
  if (piecesCount == PiecesToWin && onMiniGameCompleted) onMiniGameCompleted(placeCastle);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOMiniGame, "IOMiniGame");
ENGINE_REGISTER_TYPE(Core::Entities::CastleSlot, "CastleSlot");
ENGINE_REGISTER_TYPE(Core::Entities::CastlePiece, "CastlePiece");
ENGINE_REGISTER_TYPE(Core::Entities::SandCastle_Game, "SandCastle_Game");
