#pragma once
// A room intro held from a frame of play (a key of the developer settings
// file that this project adds): "[DEV_ROOM_INTRO] frame" starts the room
// intro held (RoomIntro::StartHeld) on that frame of play, once, so that
// what shows only while an intro runs (the enemies' ground rings) can be
// watched in a room that has none; the start is logged. A key that does
// not parse is logged and ignored; without the key nothing happens. Game
// task: Configure at start-up, Step once a frame before the object phase.

namespace DevRoomIntro {

void Configure();
void Step();

} // namespace DevRoomIntro
