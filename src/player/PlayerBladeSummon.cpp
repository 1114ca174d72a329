/*
 * Creates et0040 blades at the player and drives them through two shared words of gPlayerRecord,
 * bladeHover and bladeLaunch. Make adds one blade and counts it; SummonGroup calls it in a loop,
 * SummonStep on a timer. Release switches the words from hover to launch, which blocks new summons
 * until Update finds no blade counted and resets the state.
 */
#include "player/PlayerBladeSummon.h"

#include "effectobj/et0040.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"

int cPlayerBladeSummon::Allowed() const
{
    // A running summon may add to its group; a released one may not.
    if (gPlayerRecord.bladeLaunch.load(std::memory_order_relaxed) != 0)
        return 0;
    // The first blade needs a field without live blades; once count is above 0 the live ones
    // belong to the running summon.
    return count > 0 || ObjManager::CountById(et0040::kId, 1) == 0 ? 1 : 0;
}

int cPlayerBladeSummon::Make(cGameObj& player, int kind)
{
    ObjSpawnInfo spawn;
    const D3DXMATRIX& root = player.Root().world;
    // Row 2 of the world matrix is the root's Y axis, so the blade starts one axis length along it
    // from the root, even when the player is tilted.
    spawn.position = D3DXVECTOR4(root._41 + root._21, root._42 + root._22, root._43 + root._23, 1.0f);
    spawn.rotation = player.RotationMatrix();
    // The count before its increment is the blade's index: a group of nine gets 0 to 8. A failed
    // create leaves no gap.
    spawn.variant = count;
    spawn.spawnWordA = static_cast<std::uint32_t>(kind);
    et0040* blade = AsEt0040(ObjManager::Create(kBladeId, &spawn, -1));
    if (blade == nullptr)
        return 0;
    if (kind == et0040::kActTarget)
        blade->target.Set(gPlayerRecord.lockOnTargets[0].load());
    ++count;
    gPlayerRecord.bladeHover.store(1, std::memory_order_relaxed);
    return 1;
}

int cPlayerBladeSummon::SummonGroup(cGameObj& player, int kind)
{
    if (count > 0 || Allowed() == 0)
        return 0;
    const int wide = kind == et0040::kActCircleWide;
    const int blades = wide != 0 ? kWideCount : kCircleCount;
    int made = 0;
    for (int i = 0; i < blades; ++i)
        made += Make(player, wide != 0 ? et0040::kActCircleWide : et0040::kActCircle);
    HwDebugPrint("[pl0000] summons %d blades of kind %d\n", made, wide != 0 ? 3 : 1);
    return made;
}

int cPlayerBladeSummon::SummonStep(cGameObj& player, float dt)
{
    if (Allowed() == 0)
        return 0;
    int made = 0;
    // With dt 1 the timer ends the calls at 1, 0, 1, 0, so blades come on calls 1, 3 and 5. It
    // restarts even when Make fails, so the next try waits too.
    if (stepTimer <= 0.0f) {
        const int kind = gPlayerRecord.lockOnTargets[0].load() != nullptr ? et0040::kActTarget : et0040::kActCloud;
        made = Make(player, kind);
        stepTimer = kStepFrames;
    }
    stepTimer -= dt;
    return made;
}

void cPlayerBladeSummon::Release()
{
    if (count == 0)
        return;
    gPlayerRecord.bladeHover.store(0, std::memory_order_relaxed);
    gPlayerRecord.bladeLaunch.store(1, std::memory_order_relaxed);
}

void cPlayerBladeSummon::Update()
{
    if (ObjManager::CountById(et0040::kId, 1) != 0)
        return;
    count = 0;
    stepTimer = 0.0f;
    gPlayerRecord.bladeHover.store(0, std::memory_order_relaxed);
    gPlayerRecord.bladeLaunch.store(0, std::memory_order_relaxed);
}
