#pragma once
// Our own setting [DEV_WINDOW] 1: the message window (with its choice
// row) and button guide type 0 open at start-up, once the resident layout
// is ready, and stay until decide (the Enter key) closes them. The log
// shows the window's states and its answer.

namespace DevWindow {
void Configure();
void Step();
void End();
} // namespace DevWindow
