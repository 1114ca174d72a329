#pragma once
// What the room area code (exits, event triggers, message areas) asks of
// and does to the player, behind one table so that tests can stand in for
// the player. The default table reads and moves the main player.

#include "platform/math/D3DXMath.h"

struct cRoomPlayerProbe {
    // 1 while a player exists.
    int (*present)() = nullptr;
    D3DXVECTOR4 (*centre)() = nullptr;
    int (*vitality)() = nullptr;
    // The player's two reference points (feet and centre).
    void (*triggerPoints)(D3DXVECTOR3 out[2]) = nullptr;
    // The player's state allows a trigger area to fire.
    int (*canTrigger)() = nullptr;
    int (*isGrounded)() = nullptr;
    // The player may start an interaction of the kind.
    int (*canStartInteraction)(int kind) = nullptr;
    // The player to the pose in its idle action.
    void (*warpToIdle)(const D3DXVECTOR4& position, const D3DXVECTOR4& direction, const D3DXMATRIX& matrix) = nullptr;
    void (*applyDamage)(int amount) = nullptr;
};

// The table in use; never null.
const cRoomPlayerProbe& RoomPlayer();
// Tests: another table (null: the main player's again).
void SetRoomPlayerProbe(const cRoomPlayerProbe* probe);
