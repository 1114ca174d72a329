/*
 * Ties a prop to action 35: entering the action spawns it at the enemy's position and yaw, Update
 * retires it once the action or the player's link has ended, and Release retires it before the
 * base class's own Release.
 */
#include "enemy/em0070.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

void em0070::SetActionParam(cGameObj* enemy, int value)
{
    // Only the low byte is kept, so 0x104 is stored as 4; a null enemy is ignored.
    if (enemy != nullptr)
        enemy->parameter = value & 0xff;
}

void em0070::EnterPairedAction(int action, int step)
{
    cStandInEnemy::EnterPairedAction(action, step);
    if (action != kPropMashAction)
        return;
    // Entering the action again would otherwise overwrite the reference and leave the earlier prop
    // with nothing here to retire it.
    RetirePropMashProp();
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = Position();
    spawn.angles[1] = Angles().y;
    cObj* prop = ObjManager::Create(kPropMashPropId, &spawn, ObjManager::kCategoryAsTable);
    propMashProp.Set(prop);
    HwDebugPrint("[em0070] prop mash: et0061 %s\n", prop != nullptr ? "made" : "not made");
}

// The prop lasts while action 35 runs with the player linked to this enemy.
void em0070::Update()
{
    cStandInEnemy::Update();
    if (propMashProp.Get() == nullptr)
        return;
    const cPlayerView* player = MainPlayerView();
    if (action != kPropMashAction || player == nullptr || player->EnemyLink(1) != this)
        RetirePropMashProp();
}

void em0070::Release()
{
    RetirePropMashProp();
    cStandInEnemy::Release();
}

void em0070::RetirePropMashProp()
{
    if (cObj* prop = propMashProp.Get()) {
        if (!prop->IsRetired()) {
            prop->Deactivate();
            prop->Retire();
        }
    }
    propMashProp.Clear();
}
