#pragma once
// The cut-scene's hidden and shown background pieces: per room key (12
// bits) a show mask and a hide mask of 1024 piece numbers. The scene's
// per-frame piece visibility starts from the room's layers, sets the pieces
// of the show masks and clears those of the hide masks. Up to 16 keys; once
// all are taken, further keys share the last. Game task only.

#include <cstdint>

namespace RoomPieceMask {

constexpr int kKeys = 16;
constexpr int kPieces = 1024;
constexpr std::uint32_t kKeyMask = 0xfff;

void Clear();
void HidePiece(int room, int n);
void ShowPiece(int room, int n);
// Pieces 10g .. 10g + 9, and 100g .. 100g + 99; pieces past the mask are
// skipped.
void HidePieceTens(int room, int g);
void ShowPieceTens(int room, int g);
void HidePieceHundreds(int room, int g);
void ShowPieceHundreds(int room, int g);
// The piece's visibility after the masks (the scene's visibility filter).
int Apply(int room, int piece, int visible);
// Whether any key is in use.
int IsEmpty();

} // namespace RoomPieceMask
