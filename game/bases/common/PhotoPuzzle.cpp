/*
 * Runs a photo puzzle: a slot takes the piece whose pieceID equals its slotID, fixes it in place
 * and reports to its frame, which counts the pieces and gives the coins when the count reaches
 * winCounter. The frame's count starts at zero in Init, while a slot tells whether it is filled
 * from its child objects.
 */
#include "game/bases/common/PhotoPuzzle.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/core/util/Utilities.h"

namespace Core::Entities {

void PuzzlePhotoFrame_BP::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, winCounter);
  ENGINE_FIELD(v, giveCoin);
}

void PuzzlePhotoFrame_BP::Init() {
  pieceCounter = 0;
  if (winCounter >= 1) return;
  GetWorld().GetLog().Warningf("{}: winCounter {} is below 1; the puzzle takes 1 piece", Owner().Name(), winCounter);
  winCounter = 1;
}

void PuzzlePhotoFrame_BP::PiecePlaced() {
  ++pieceCounter;
  // Testing for equality gives the coins once per count: with winCounter 3 the third piece pays
  // and a fourth would not.
  if (pieceCounter == winCounter) GiveCoin();
}

void PuzzlePhotoFrame_BP::GiveCoin() {
  if (giveCoin) UpdateCoinsEarned(kCoins);
}

// The "GiveCoin" message skips the piece count but still respects giveCoin.
bool PuzzlePhotoFrame_BP::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "GiveCoin") {
    GiveCoin();
    return true;
  }
  return IObject::OnMessage(name, arg);
}

void PuzzlePiece_BP::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, pieceID);
}

void PuzzlePiece_BP::Init() {
  IOSimple::Init();
  id = Core::ID::PUZZLEPIECE;
  onReleaseFilter.AddInteractors({Core::ID::PUZZLE});
}

void PuzzleSlot_BP::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, slotID);
  ENGINE_FIELD(v, puzzle);
  ENGINE_FIELD(v, puzzleSwap);
}

void PuzzleSlot_BP::Init() {
  id = Core::ID::PUZZLE;
  puzzleSwap = SoundKey(puzzleSwap, "");
}

bool PuzzleSlot_BP::IsFilled() const {
  return !Utilities::GetImmediateIEntities<PuzzlePiece_BP>(transform()).empty();
}

bool PuzzleSlot_BP::OnHandleInteractee(IObject* interactee) {
  auto* piece = dynamic_cast<PuzzlePiece_BP*>(interactee);
  // Each check comes before the first change, so a refused object stays as it was. IsFilled must
  // run before SetParent, since afterwards the new piece itself would count.
  if (!piece || IsFilled() || piece->pieceID != slotID) return false;
  piece_BP = piece;
  piece->SetParent(this);
  // Just in front of the slot, which lights at the same sorting order while the puzzle glasses are on.
  piece->MoveTo(transform().Position() - engine::Vec3{0, 0, kInFront}, nullptr, false);
  PlayOneShot(puzzleSwap, 1);
  piece->SetIsStatic(true);
  // A slot without a frame still takes its piece; it is just not counted.
  if (PuzzlePhotoFrame_BP* frame = puzzle.Get()) frame->PiecePlaced();
  return true;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::PuzzlePhotoFrame_BP, "PuzzlePhotoFrame_BP");
ENGINE_REGISTER_TYPE(Core::Entities::PuzzlePiece_BP, "PuzzlePiece_BP");
ENGINE_REGISTER_TYPE(Core::Entities::PuzzleSlot_BP, "PuzzleSlot_BP");
