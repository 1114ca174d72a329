#pragma once
// The stage rooms' placement rule rows and preload points, put into the
// placement registry's area index (its built-in rows, the rooms' filled
// in), and the rooms' talk points into the message areas' conditions.
// Installed with the room factory.

void InstallRoomAreaRules();
