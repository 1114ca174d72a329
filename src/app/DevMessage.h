#pragma once
// One message typed on the screen (a key of the developer settings file
// that this project adds): "[DEV_MESSAGE] id [frames]" (hexadecimal
// message id) plays that message in a HUD text player at the bottom of the
// screen 60 game frames after start-up and closes it `frames` later (300
// without it; 1 to kLongestShown), its text's printable characters in the
// log. A file not yet cached is asked for and the play waits until it is
// ready (kLongestWait frames at most). Without the key nothing happens.
// Game task.

namespace DevMessage {

constexpr int kStartFrame = 60;
constexpr int kShownFrames = 300;
constexpr int kLongestShown = 36000;
constexpr int kLongestWait = 600;

void Configure();
// Once a game frame.
void Step();
// The player showing the message, or null (tests).
const void* Player();

} // namespace DevMessage
