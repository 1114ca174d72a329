#pragma once
// What the collision layer reads of the scene it runs in: the area room
// (-1 while there is none), which the rooms' collision group sets match,
// and the workers the frame's registered sweeps use. The scene code
// installs them (InstallHitSceneHooks); without them there is no area room
// and the sweeps use four workers.

namespace HitScene {

struct cHooks {
    int (*areaRoom)() = nullptr;
    int (*sweepWorkers)() = nullptr;
};

void SetHooks(const cHooks& hooks);
int AreaRoom();
int SweepWorkers();

} // namespace HitScene
