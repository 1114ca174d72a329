#pragma once
// ZORVANE_SOUND_CHECK=bank:cue: the developer's sound check, that cue of
// that bank played once the core pack's cue table is registered; the start
// is logged to standard error ("zorvane: sound check bank:cue sound ID",
// ID 0 when nothing started).

// Once, right after the sound's common-data hooks.
void AppEnvSoundCheck();
