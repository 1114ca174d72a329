#pragma once
// The arena edge of the tower's bosses: two segment queries at the arena's
// depth toward the player's place (from x 0, then from the player's x);
// the last hit is where the player is put back. The boss keeps the point in
// its link record and queues kPlayerArenaPushOut with its serial: the
// player takes it at its next Update (never moved from the boss's worker).

#include "hit/ColQueryThread.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cLinkedPartnerOps.h"

namespace ArenaEdge {

// 1 when a push-out was queued.
inline int QueuePushOut(cGameObj& boss, cLinkedPartnerOps& ops, float depth)
{
    if (gPlayer == nullptr || gPlayer->IsAttached() != 0 || boss.serial > PlayerBossRequest::kLowMask)
        return 0;
    const D3DXVECTOR4 p = gPlayer->Position();
    D3DXVECTOR4 at = p;
    bool moved = false;
    const D3DXVECTOR4 froms[2] = {D3DXVECTOR4(0.0f, p.y, depth, 1.0f), D3DXVECTOR4(p.x, p.y, depth, 1.0f)};
    for (const D3DXVECTOR4& from : froms) {
        D3DXVECTOR4 hit;
        if (ColQueryThreadSegmentPos(&hit, from, at, 0, 0, nullptr) != 0) {
            at = hit;
            moved = true;
        }
    }
    if (!moved)
        return 0;
    ops.bossLink.pushOutPoint = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    ObjCommandQueue::Push(gPlayer, kPlayerArenaPushOut, static_cast<std::int32_t>(boss.serial));
    return 1;
}

} // namespace ArenaEdge
