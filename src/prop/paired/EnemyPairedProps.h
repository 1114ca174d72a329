#pragma once
// The catalogue's make steps of the enemy partners' paired props (et0060,
// et0061, et0065-et0067, et0068 with its parts et0069, et006a).

void InstallEnemyPairedPropMakes();
