#pragma once
// The developer key "[DEV_EVENT] n frame" (this project's own): a Module
// plays numbered event n (hex) from the least file source once the game has
// played that many frames (decimal; 0 without it). The player's channel
// record owns it; the event system's step drives it, with the lines of
// each state, cut change and the end in the debug log. Without the key
// nothing happens. Game task only.

namespace DevEvent {

// Reads the key (game start, after the settings are loaded).
void Configure();
// Once a game frame.
void Step();
// Stops the event (game end).
void End();
// Whether the key asked for an event.
int IsConfigured();

} // namespace DevEvent
