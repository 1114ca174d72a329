#pragma once
// The medal art of the chapter records: the cell of a medal kind in the
// two medal patterns and the pattern of a player model variant, with the
// progress record's medal-art flags (A: unlock bit 8, B: unlock bit 9 of
// the first bit set, the word's value bits 23 and 22). Kinds and variants
// come from save data: anything outside the table takes the default cell.

namespace MedalArt {

constexpr int kNoMedal = 255;

int FlagA();
int FlagB();
// The player model variant (the progress record's variant class), 0
// outside 0..2.
int Variant();

int CellA(int kind, int flagA, int flagB);
int CellB(int kind, int flagA, int flagB);
// bit4, bit5: bits 4 and 5 of the first progress bit set.
int PatternA(int variant, int bit5);
int PatternB(int variant, int bit4, int bit5);

} // namespace MedalArt

// The names the result elements call, over the progress record.
int MedalCellA(int kind);
int MedalCellB(int kind);
int MedalPatternA(int variant);
int MedalPatternB(int variant);
int MedalPatternA();
int MedalPatternB();
