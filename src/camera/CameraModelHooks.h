#pragma once
// What the model layer reads and moves of the cameras: the cameras its
// draws see by number and the current one, the mirror camera it keeps on
// the mirror plane, and the current camera its motions' camera tracks
// steer; and the eye the ordering tables sort translucent draws from.
// InstallCameraModelHooks hands them to them.

void InstallCameraModelHooks();
