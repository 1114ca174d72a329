#pragma once
// The event player's per-frame step that the object phases run after the
// post-update; the event system installs it when it starts.

using EventPlayerFrameFunc = void (*)();

void SetEventPlayerFrameHook(EventPlayerFrameFunc hook);
// Runs the installed step, if any.
void RunEventPlayerFrameHook();
