#pragma once
// What the progress record asks of the scene above it: the room being
// played, and the scene's records that reset with the progress record (the
// item inventory, the opened chapters). The scene's parts hand them in as
// they are linked (a static initialiser beside each), so a program that
// holds the inventory also resets it; with none, the room follows the
// scene's own rule (ProgressRoomId) and only the record itself resets.

// The room being played.
using ProgressRoomQuery = int (*)();
// One of the scene's records, reset at the end of cGameProgress::Clear.
// The steps write disjoint fields, so their order does not matter.
using ProgressClearStep = void (*)();

// The room being played as the query answers; with none handed in, the
// scene's own rule: the checkpoint's area room while the in-room flag
// (GameFlags word 2) is up, else -1.
int ProgressRoomId();
// Returns true, so the scene can hand it in from a static initialiser.
bool SetProgressRoomQuery(ProgressRoomQuery query);
// Returns false (and keeps the step out) when the table is full.
bool AddProgressClearStep(ProgressClearStep step);
