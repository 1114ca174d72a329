/*
 * Forwards each call to its table entry, or supplies the fallback when that entry is null.
 */
#include "obj/EnemyPartnerCalls.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

#include <atomic>

cEnemyPartnerCalls gEnemyPartnerCalls;

namespace EnemyPartnerCalls {

D3DXVECTOR4 Em0603PointToward(cGameObj& body, const D3DXVECTOR4& p)
{
    return gEnemyPartnerCalls.em0603PointToward != nullptr ? gEnemyPartnerCalls.em0603PointToward(body, p)
                                                           : body.centre;
}

int Em0603NearestLivePart(cGameObj& body, const D3DXVECTOR4& p, D3DXVECTOR4* at)
{
    if (gEnemyPartnerCalls.em0603NearestLivePart != nullptr)
        return gEnemyPartnerCalls.em0603NearestLivePart(body, p, at);
    // Only this fallback checks for a null at; a filled entry receives the pointer as it came.
    if (at != nullptr)
        body.AimPoint(0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), at);
    return 0;
}

int Em0603IsPartDead(cGameObj& body, int part)
{
    return gEnemyPartnerCalls.em0603IsPartDead != nullptr ? gEnemyPartnerCalls.em0603IsPartDead(body, part) : 0;
}

int LaunchHomingMissile(cObj* missile, const D3DXVECTOR4& start, const D3DXVECTOR4& velocity,
                        const D3DXVECTOR4& carried)
{
    if (missile == nullptr)
        return 0;
    if (gEnemyPartnerCalls.launchHomingMissile != nullptr)
        return gEnemyPartnerCalls.launchHomingMissile(missile, start, velocity, carried);
    static std::atomic<bool> logged{false};
    // The exchange returns false to exactly one caller, so the message prints once even when
    // several threads arrive together.
    if (!logged.exchange(true))
        HwDebugPrint("[obj] no missile launch: the missile %05x goes\n", missile->objId);
    // With no launch to take it over, the missile is retired here; after a 0 the caller should not
    // count on it still being live.
    missile->Deactivate();
    missile->Retire();
    return 0;
}

} // namespace EnemyPartnerCalls
