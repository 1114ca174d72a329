#pragma once
// ZORVANE_SOUND_CHECK=bank:cue: the developer's sound check, that cue of
// that bank played once the core pack's cue table is registered; the start
// is logged to standard error ("zorvane: sound check bank:cue sound ID",
// ID 0 when nothing started). A bank not registered then (a room's or an
// object's, whose pack comes later) is asked again every game frame, and
// the cue played, with a second line, once it is.

// Once, right after the sound's common-data hooks.
void AppEnvSoundCheck();
// Every game frame: the check still waiting for its bank.
void AppEnvSoundCheckStep();
