#pragma once
// The playable ending mode. Stand-in: the mode does not exist yet, so it is
// never on.

int IsSpecialGameMode();
// The mode's sequence state (0 while it is off).
int SpecialGameModeState();
