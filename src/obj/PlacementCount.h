#pragma once
// The placement count table's sum, taken once at start-up. Stand-in: the
// table of the object system does not exist yet, so it is empty.

void PlacementCountSum();
int PlacementCountTotal();
