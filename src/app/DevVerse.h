#pragma once
// A developer verse (a key of the developer settings file that this project
// adds): "[DEV_VERSE] room set group verse bonus" (room in hex) binds verse
// `verse` (1-255, both difficulty classes) to enemy set `set` of `room` in
// every chapter, beside the game's own rows: it starts when the set arms
// and is graded and closed once the set is cleared, its limits keyed by
// `group` in the room's result table, its clear bonus `bonus`. The demo's
// rooms belong to no chapter, so a battle there finds its verse whatever
// chapter the game is in. Without the key the game's tables stand.
// Game task only.

namespace DevVerse {

// Reads the key (game start, after the settings are loaded).
void Configure();

} // namespace DevVerse
