#pragma once
// The scripted pad (a key of the developer settings file that this project
// adds): "[DEV_PAD] start frames bits x y, ..." (Hw::ParsePadScript) holds
// on pad 0 the frame record bits and the left stick of each step from that
// frame of play for that many frames. The pad is a device over the real
// one, read by the input layer as a pad would be, so the presses and
// releases come from its edges. "[DEV_KEYS] start frames code, ..."
// (Hw::ParseKeyScript) holds keyboard keys the same way, read through the
// keyboard; the log then shows "[DevPad] key CODE down" as each step begins
// and "[DevPad] player action N pP" at every change of the player's action.
// Without the keys nothing changes. Game task and input poll (one thread).

namespace DevPad {

constexpr int kMaxSteps = 160;

// Reads the key; with steps, lays the scripted pad over the input device.
void Configure();
// Once a game frame: counts the frames of play.
void Step();
// Takes the scripted pad away again.
void End();

} // namespace DevPad
