#pragma once
// The phase functions and entry placements of the rooms that have them,
// put into the scene's phase table (its built-in rows, the rooms' filled
// in). Installed with the room factory.

void InstallRoomPhaseRows();
