#pragma once
// em0300's calls of the player under the names its actions use. The
// entries that lock the player (326, 327, 332) are called directly; what
// would move or re-action the player from the boss's worker, or write its
// words, is queued (kPlayerBossRequest) and taken at its next Update.

#include "gimmick/gm03/gm0370.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/PropCommands.h"
#include "obj/cGameObj.h"
#include "player/PlayerOffers.h"
#include "player/pl0000.h"
#include "state/GameProgress.h"

inline void SetLinkedAction326(pl0000* player, cGameObj* boss, int side)
{
    player->EnterAction326(boss, side);
}

inline void SetLinkedAction332(pl0000* player, cGameObj* boss)
{
    player->EnterAction332(boss);
}

// A request of the player for the boss (a serial too high for the request
// word is refused: false).
inline bool PushBossRequest(cGameObj* player, int kind, const cGameObj* boss)
{
    if (player == nullptr || boss == nullptr || boss->serial > PlayerBossRequest::kLowMask)
        return false;
    ObjCommandQueue::Push(player, kPlayerBossRequest, PlayerBossRequest::Make(kind, boss->serial));
    return true;
}

// The fall's catch (331 from its start) and the catch's answer (331).
inline bool SetLinkedAction331(cGameObj* player, const cGameObj* boss)
{
    return PushBossRequest(player, PlayerBossRequest::kFall, boss);
}

inline bool EnterCatchOf(cGameObj* player, const cGameObj* boss)
{
    return PushBossRequest(player, PlayerBossRequest::kCatch, boss);
}

inline bool EnterCrushedDeath(cGameObj* player, const cGameObj* boss)
{
    return PushBossRequest(player, PlayerBossRequest::kCrushedDeath, boss);
}

inline void OfferLinkA(cGameObj* boss) { OfferAction329(boss); }
inline void OfferLinkB(cGameObj* boss) { OfferAction330(boss); }
inline void OfferCatch(cGameObj* boss) { OfferAction331(boss); }
inline void OfferCrush(cGameObj* boss) { OfferAction333(boss); }

// The slow world's length: 40 frames on difficulties 3 and 4 and 80 on the
// others, or the reverse (the catch).
inline int SlowWorldFrames(bool reverse)
{
    const bool hard = gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4;
    return hard != reverse ? 40 : 80;
}

inline void SlowWorldFor(cGameObj* player, bool reverse)
{
    if (player != nullptr)
        ObjCommandQueue::Push(player, kPlayerSlowWorld, SlowWorldFrames(reverse));
}

// The ring the player stands on (either ring id), else null.
inline cObj* FindRingUnderPlayer() { return ObjManager::FindPlatformUnderPlayer(); }

// The ring calls, queued for the ring's own Update: the drop of a ring the
// body made (it falls and retires 180 frames later), attribute bit 0 on the
// bound ring's collision before the others sink, and a ring made whole.
inline void BeginDrop(cObj* ring) { gm0370::QueueBreakAway(ring); }
inline void ClearCollisionAttributes(cObj* ring) { gm0370::QueueSetCollisionAttr0(ring); }
inline void ResetRing(cObj* ring) { gm0370::QueueResetBlock(ring); }

// The link prop's paired motion n: its step n, queued (the prop maps it to
// its own step as its Update starts).
inline void PlayPairMotion(cObj* prop, int n)
{
    if (prop != nullptr)
        ObjCommandQueue::Push(prop, PropCommands::kSetStep, n);
}
