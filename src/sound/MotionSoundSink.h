#pragma once
// The sounds of the models' motions: a sequence's sound events played from
// the event owner's sound tables (at its position, or on its sound part) and
// listed with the motion when they stop with it, none in the silent room,
// and the listed sounds stopped. InstallMotionSoundSink hands it to the
// model layer.

void InstallMotionSoundSink();
