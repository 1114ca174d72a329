#pragma once
// The two companions of the player in some cut-scenes (pl0021 and pl0022,
// or pl004d and pl004e while the variant class is 1).

namespace EventCompanions {
void Create();
void Remove();
int Count();
} // namespace EventCompanions
