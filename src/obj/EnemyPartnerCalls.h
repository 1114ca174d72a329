#pragma once
// What the player's holds and flights ask of the enemy families that stand
// in as functions until their classes exist: em0070's prop-mash phase,
// em0100's release after the arena hold, em0300's stand point and its
// action 35, em0600's em0612 and the rows of its attack parts that carry
// the player, and the launch of an em00a2 a gimmick made. The enemy library fills the table as it installs its class
// makes (InstallEnemyClassMakes); an empty entry does nothing and answers
// 0 or null.

#include "platform/math/D3DXMath.h"

class cGameObj;
class cObj;

struct cEnemyPartnerCalls {
    void (*setActionParam)(cGameObj* enemy, int value) = nullptr;
    void (*releaseAfterHold)(cGameObj* boss, const D3DXVECTOR4& player) = nullptr;
    int (*standPoint)(cGameObj* boss, D3DXVECTOR4* position, D3DXVECTOR4* rotation) = nullptr;
    void (*startAction35)(cGameObj* boss) = nullptr;
    cGameObj* (*spawnEm0612)(cGameObj* boss, int gameMode) = nullptr;
    int (*carrierStopWord)(cObj* carrier) = nullptr;
    void (*setCarrierTilt)(cObj* carrier, float pitch, float yaw) = nullptr;
    // em0603's queries: its point toward p, its live part nearest p (its
    // place in *at), whether a part is dead, and the frame's carry.
    D3DXVECTOR4 (*em0603PointToward)(cGameObj& body, const D3DXVECTOR4& p) = nullptr;
    int (*em0603NearestLivePart)(cGameObj& body, const D3DXVECTOR4& p, D3DXVECTOR4* at) = nullptr;
    int (*em0603IsPartDead)(cGameObj& body, int part) = nullptr;
    int (*carryOf)(cObj* body, D3DXMATRIX out[3]) = nullptr;
    // em0000 as a rider: its carrying vehicle, and a gimmick's sweep off
    // the road (queued for the enemy's next frame).
    void (*setRiderCarrier)(cGameObj* enemy, cObj* carrier) = nullptr;
    void (*sweptByGimmick)(cGameObj* enemy, const D3DXVECTOR4& push) = nullptr;
    // em0300's (and em00d0's) ring alert words, A (which 0) and B (1): what
    // its platforms read; no enemy fills it yet, so both read 0.
    int (*ringAlert)(const cObj* boss, int which) = nullptr;
    // An em00a2 made by another object sent off from start at velocity,
    // carried along by `carried` a frame and homing with the values
    // (5, 300, 0.2, 0.06981317); 0 when the object is no em00a2.
    int (*launchHomingMissile)(cObj* missile, const D3DXVECTOR4& start, const D3DXVECTOR4& velocity,
                               const D3DXVECTOR4& carried) = nullptr;
};

extern cEnemyPartnerCalls gEnemyPartnerCalls;

namespace EnemyPartnerCalls {

inline void SetActionParam(cGameObj* enemy, int value)
{
    if (gEnemyPartnerCalls.setActionParam != nullptr)
        gEnemyPartnerCalls.setActionParam(enemy, value);
}
inline void ReleaseAfterHold(cGameObj* boss, const D3DXVECTOR4& player)
{
    if (gEnemyPartnerCalls.releaseAfterHold != nullptr)
        gEnemyPartnerCalls.releaseAfterHold(boss, player);
}
inline int StandPoint(cGameObj* boss, D3DXVECTOR4* position, D3DXVECTOR4* rotation)
{
    return gEnemyPartnerCalls.standPoint != nullptr ? gEnemyPartnerCalls.standPoint(boss, position, rotation) : 0;
}
inline void StartAction35(cGameObj* boss)
{
    if (gEnemyPartnerCalls.startAction35 != nullptr)
        gEnemyPartnerCalls.startAction35(boss);
}
inline cGameObj* SpawnEm0612(cGameObj* boss, int gameMode)
{
    return gEnemyPartnerCalls.spawnEm0612 != nullptr ? gEnemyPartnerCalls.spawnEm0612(boss, gameMode) : nullptr;
}
inline int CarrierStopWord(cObj* carrier)
{
    return gEnemyPartnerCalls.carrierStopWord != nullptr ? gEnemyPartnerCalls.carrierStopWord(carrier) : 0;
}
inline void SetCarrierTilt(cObj* carrier, float pitch, float yaw)
{
    if (gEnemyPartnerCalls.setCarrierTilt != nullptr)
        gEnemyPartnerCalls.setCarrierTilt(carrier, pitch, yaw);
}

// Without em0603's class: the body's centre, part 0 at its aim point, no
// part dead, no carry.
D3DXVECTOR4 Em0603PointToward(cGameObj& body, const D3DXVECTOR4& p);
int Em0603NearestLivePart(cGameObj& body, const D3DXVECTOR4& p, D3DXVECTOR4* at);
int Em0603IsPartDead(cGameObj& body, int part);
inline int RingAlert(const cObj* boss, int which)
{
    return boss != nullptr && gEnemyPartnerCalls.ringAlert != nullptr ? gEnemyPartnerCalls.ringAlert(boss, which) : 0;
}
// Without the entry the missile is retired (the first time logged): 0.
int LaunchHomingMissile(cObj* missile, const D3DXVECTOR4& start, const D3DXVECTOR4& velocity,
                        const D3DXVECTOR4& carried);
inline int CarryOf(cObj* body, D3DXMATRIX out[3])
{
    return gEnemyPartnerCalls.carryOf != nullptr ? gEnemyPartnerCalls.carryOf(body, out) : 0;
}

inline void SetRiderCarrier(cGameObj* enemy, cObj* carrier)
{
    if (gEnemyPartnerCalls.setRiderCarrier != nullptr)
        gEnemyPartnerCalls.setRiderCarrier(enemy, carrier);
}
inline void SweptByGimmick(cGameObj* enemy, const D3DXVECTOR4& push)
{
    if (gEnemyPartnerCalls.sweptByGimmick != nullptr)
        gEnemyPartnerCalls.sweptByGimmick(enemy, push);
}

} // namespace EnemyPartnerCalls
