#pragma once
// What the collision layer reads of the scene: the area room and the
// workers of the frame phases. InstallHitSceneHooks hands them to it.

void InstallHitSceneHooks();
