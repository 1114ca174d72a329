#pragma once
// The developer key "[DEV_EVENT] n frame" (this project's own): numbered
// event n (hex) is started through the event player once the game has
// played that many frames (decimal; 0 without it); each game frame the
// lines of its state, its cut changes and its end go to the debug log.
// Without the key nothing happens. Game task only.

namespace DevEvent {

// Reads the key (game start, after the settings are loaded).
void Configure();
// Once a game frame.
void Step();
// Game end: nothing more is started or watched.
void End();
// Whether the key asked for an event.
int IsConfigured();

} // namespace DevEvent
