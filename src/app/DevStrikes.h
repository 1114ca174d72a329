#pragma once
// The soldiers' own attacks held (a key of the developer settings file
// that this project adds): "[DEV_NO_STRIKES] 1" keeps every em0000 from
// starting an attack, so a scripted pad's presses meet no strike; the
// soldiers still walk, guard, react and can be hit. Without the key, or
// with 0, they fight as they would. Game task.

namespace DevStrikes {

void Configure();

} // namespace DevStrikes
