#pragma once
// What the model layer reads and moves of the cameras: the cameras its
// draws see by number and the current one, the mirror camera it keeps on
// the mirror plane, and the current camera its motions' camera tracks
// steer. InstallCameraModelHooks hands them to it.

void InstallCameraModelHooks();
