// The em0070's actions built so far: the shared default of the rows to come,
// the base pose (5) and the player's prop mash (35).

#include "enemy/em0070.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

void em0070::ActDefault()
{
    if (ObjMarkFirstEntry(defaultReported, action))
        HwDebugPrint("[em0070] action %d is not built: base pose\n", static_cast<int>(action));
    SetAction(kModeNormal, kDefaultAction, 0, 0);
    ActBasePose();
}

// The base pose of "em007f.dat" looped; a start whose pack is missing plays
// nothing.
void em0070::ActBasePose()
{
    if (step == 0) {
        PlayMotion(0xf, 0x000, 8.0f, 0x10);
        step = 1;
    }
}

// The prop lasts while action 35 runs with the player linked to this enemy;
// leaving the action lets it go (Update's check sees the action change).
void em0070::ActPropMash()
{
    if (propMashProp.Get() == nullptr)
        return;
    const cPlayerView* player = MainPlayerView();
    if (player == nullptr || player->EnemyLink(1) != this)
        RetireChild(propMashProp);
}
