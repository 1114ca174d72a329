#pragma once
// The event player's per-frame step that the object phases run after the
// post-update. Stand-in: no event player is installed until events exist.

using EventPlayerFrameFunc = void (*)();

void SetEventPlayerFrameHook(EventPlayerFrameFunc hook);
// Runs the installed step, if any.
void RunEventPlayerFrameHook();
