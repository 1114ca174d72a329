#pragma once
// The two companions of the player in some cut-scenes (pl0021 and pl0022,
// or pl004d and pl004e while the variant class is 1).

class cObj;

namespace EventCompanions {
void Create();
// Creates the missing one(s) only, unless skipped (first, second).
void CreateMissing(int skipFirst, int skipSecond);
void Remove();
int Count();
// Companion 0 or 1, or null.
cObj* Get(int i);
} // namespace EventCompanions
