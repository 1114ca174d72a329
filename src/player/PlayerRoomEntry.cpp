#include "player/PlayerRoomEntry.h"

void PlayerRoomEntry(const cRoomContext&) {}
