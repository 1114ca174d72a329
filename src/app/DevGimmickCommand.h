#pragma once
// Commands to the room's gimmicks (a key of the developer settings file
// that this project adds): "[DEV_GIMMICK_COMMAND] frame value[, frame
// value ...]" gives, at that frame of play (decimal, counted from the
// first), the switch command `value` to every living gimmick (as room
// scripts and event data do), and logs it. Without the key nothing
// happens. Game task.

namespace DevGimmickCommand {

void Configure();
// Once a game frame: counts the frames of play and sends what is due.
void Step();

} // namespace DevGimmickCommand
