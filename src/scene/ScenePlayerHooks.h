#pragma once
// What the scenes ask of the player's code beyond the view of its object:
// the player made at a scene's start and its start point, a warp to a
// position jump, the cut-scene companions and the equipment reload's
// calls on the player, its weapons and accessories. The player code fills
// them and src/app installs them; a hook not installed does nothing (and
// answers 0).

#include "platform/math/D3DXMath.h"

struct ObjSpawnInfo;

struct cScenePlayerHooks {
    // The player with a default record, then its two helper objects.
    void (*spawnDefault)() = nullptr;
    // The current room's start (any output may be null).
    void (*startPoint)(D3DXVECTOR4* position, D3DXVECTOR4* angles, D3DXMATRIX* tilt) = nullptr;
    // 1 when the room's position jump `entry` placed the player.
    int (*warpToJump)(int entry, int resetCamera) = nullptr;
    // 1 with the room's position jump `entry`'s spot (position w 1, angles).
    int (*jumpSpot)(int entry, D3DXVECTOR4* position, D3DXVECTOR4* angles) = nullptr;
    void (*createCompanions)() = nullptr;
    void (*removeCompanions)() = nullptr;

    // The equipment reload.
    int (*exists)() = nullptr;
    void (*retireKeepingPlace)(D3DXMATRIX* rotation, D3DXVECTOR4* position, D3DXVECTOR4* angles) = nullptr;
    void (*createBody)(const ObjSpawnInfo& spawn) = nullptr;
    void (*retireWeapons)() = nullptr;
    void (*createWeapons)() = nullptr;
    void (*retireAccessories)() = nullptr;
    void (*rebuildAccessories)() = nullptr;
    void (*sendCommand)(int command) = nullptr;

    // The player HUD feed: at a game scene's start, after the object
    // phases of every play frame, and at the scene's end.
    void (*hudFeedInit)() = nullptr;
    void (*hudFeedUpdate)() = nullptr;
    void (*hudFeedShutdown)() = nullptr;
};

void SetScenePlayerHooks(const cScenePlayerHooks& hooks);
const cScenePlayerHooks& ScenePlayerHooks();
