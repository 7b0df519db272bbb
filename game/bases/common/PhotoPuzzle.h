#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

// The frame of a picture puzzle: counts the pieces its slots take and, when the last one is in,
// pays 4 coins if it is a paying puzzle. Nothing of it is saved: the puzzle starts afresh at each
// visit.
class PuzzlePhotoFrame_BP : public IObject {
 public:
  static constexpr int kCoins = 4;

  // Content fields (keys as named):
  int winCounter = 1;     // pieces in the puzzle; below 1 is logged and taken as 1
  bool giveCoin = false;  // completion pays kCoins; false

  // Run-time state:
  int pieceCounter = 0;  // pieces placed, from 0

  void VisitFields(engine::FieldVisitor& v) override;
  // Keeps the template's entity id; only checks winCounter.
  void Init() override;
  // A slot took a piece: counts it and pays once the last one is in.
  void PiecePlaced();
  // Pays kCoins when giveCoin is set; content may bind it.
  void GiveCoin();
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
};

// A loose piece of a picture puzzle (id PUZZLEPIECE): a prop that may also be dropped on the
// puzzle's slots.
class PuzzlePiece_BP : public IOSimple {
 public:
  // Content fields (keys as named):
  int pieceID = 0;  // the slot it fits; 0

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id PUZZLEPIECE, and it may be dropped on a slot.
  void Init() override;
};

// A numbered place in a picture puzzle's frame (id PUZZLE). It takes only its own piece, once:
// the piece snaps onto it and stays for good.
class PuzzleSlot_BP : public IObject {
 public:
  static constexpr float kInFront = 0.01f;  // how much nearer than the slot a placed piece stands
  // Content fields (keys as named):
  int slotID = 0;                           // the piece that fits; 0
  engine::Ref<PuzzlePhotoFrame_BP> puzzle;  // the frame that counts it; none: nothing is counted
  std::string puzzleSwap;                   // sound key played as a piece snaps in; "" or unknown: silent

  // Run-time state:
  engine::Ref<PuzzlePiece_BP> piece_BP;  // the piece it holds

  void VisitFields(engine::FieldVisitor& v) override;
  // Id PUZZLE; the sound key resolved.
  void Init() override;
  // Its own piece while empty: parented, moved onto the slot, made static and counted; true.
  // Anything else, or while it holds a piece: false.
  bool OnHandleInteractee(IObject* interactee) override;
  // True while a piece sits in it.
  bool IsFilled() const;
};

}  // namespace Core::Entities
