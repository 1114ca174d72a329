#pragma once
// The special mix of a scripted show (the held artefact's): least form, a
// word the mixer does not read yet. Any thread.

// On / off; SoundSpecialMixIsOn reads the word.
void SoundSpecialMixOn();
void SoundSpecialMixOff();
int SoundSpecialMixIsOn();
