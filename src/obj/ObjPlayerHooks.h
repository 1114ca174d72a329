#pragma once
// What the object system asks of the player's code beyond the view of its
// object: the player's part of a room start (the room's position jumps,
// then the player at the room's start) and the player shot an enemy sends
// back when it reflects one. The player code fills them and src/app
// installs them; a hook not installed does nothing.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;
struct cRoomContext;

struct cObjPlayerHooks {
    void (*roomEntry)(const cRoomContext& room) = nullptr;
    // A player shot owned by the object, from the position along the
    // direction (its length the speed).
    void (*spawnAimedBullet)(const cObj* owner, int type, const D3DXVECTOR4& position, const D3DXVECTOR4& direction,
                             int power) = nullptr;
    // The marks enemies queued for the player this frame (TargetManager's
    // kPlayerMark... bits), handed over at the serial point.
    void (*enemyMarks)(std::uint32_t marks) = nullptr;
    // The finishing deaths and the wp0129 carriers killed this frame.
    void (*enemyKills)(int finishKills, int wp0129Kills) = nullptr;
    // The enemies finished by the player's paired moves this frame and the
    // combo count their hits added.
    void (*pairedFinishes)(int kills, int comboCount) = nullptr;
    // The vehicle the player rides (null: none).
    cObj* (*riddenObject)() = nullptr;
};

void SetObjPlayerHooks(const cObjPlayerHooks& hooks);
const cObjPlayerHooks& ObjPlayerHooks();
