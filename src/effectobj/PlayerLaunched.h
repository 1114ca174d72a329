#pragma once
// What the objects the player launches share: their set-up beside the
// player, and the target they take: the player's first lock-on target,
// else its second, else the first of four widening searches round the
// player along the heading (30 degrees to 4, 15 to 15, all round to 4, all
// round to 15).

#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/TargetManager.h"

namespace effectobj {

// The matrices, time channel 1, mesh flag 0x10, draw layer 7 and sort key
// 2, the moving-mesh list, and the player's ground record.
inline void SetUpLaunched(cGameObj& object)
{
    object.UpdateMatrices();
    object.timeScale = object.timeScaleHandle.SetChannel(1);
    object.SetMeshFlag10(1);
    object.SetDrawLayer(7);
    object.SetSortKey(2);
    OnMoveObjList::Add(&object, 1, 1);
    if (gPlayer != nullptr)
        object.CopyGround(gPlayer);
}

// The heading the searches run along: the player's yaw, or the stick's
// heading while the stick's squared amount is above 90000 (0 without a
// player).
inline float PlayerSearchHeading()
{
    constexpr float kStickOverride = 90000.0f;
    if (gPlayer == nullptr)
        return 0.0f;
    if (gPlayerRecord.inputAmount.load(std::memory_order_relaxed) > kStickOverride)
        return gPlayerRecord.inputHeading.load(std::memory_order_relaxed);
    return gPlayer->Angles().y;
}

inline cGameObj* PlayerLockOrSearch(float heading)
{
    if (cGameObj* t = gPlayerRecord.lockOnTargets[0].load())
        return t;
    if (cGameObj* t = gPlayerRecord.lockOnTargets[1].load())
        return t;
    if (gPlayer == nullptr)
        return nullptr;
    constexpr float kPi = 3.14159265f;
    constexpr struct {
        float window, range;
    } kSearches[] = {{0.5235988f, 4.0f}, {0.2617994f, 15.0f}, {kPi, 4.0f}, {kPi, 15.0f}};
    for (const auto& s : kSearches)
        if (cGameObj* t = TargetManager::FindFromObject(gPlayer, heading, s.window, s.range, nullptr, 1, 0))
            return t;
    return nullptr;
}

} // namespace effectobj
