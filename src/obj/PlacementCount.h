#pragma once
// The per-area count table of the placed chests (gm0090, gm0091, gm0095)
// and its sum, taken once at start-up: the chest percentage of the game is
// computed against it.

void PlacementCountSum();
int PlacementCountTotal();
