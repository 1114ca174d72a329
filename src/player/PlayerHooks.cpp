/*
 * Connects the object and scene layers to the player code through two tables of functions, so
 * those layers can call it by hook. InstallPlayerHooks fills each table and hands it over, then
 * installs the weapon and flyer rider hooks. The small functions above it adapt calls that need
 * the main player or a global object.
 */
#include "player/PlayerHooks.h"

#include "gimmick/gm0033.h"
#include "obj/ObjPlayerHooks.h"
#include "player/PlayerOffers.h"
#include "player/EventCompanions.h"
#include "player/PlayerCourseRide.h"
#include "player/PlayerEquipment.h"
#include "player/PlayerRoomEntry.h"
#include "player/PlayerSpawn.h"
#include "player/PosJumpTable.h"
#include "player/SpawnAimedBullet.h"
#include "player/pl0000.h"
#include "player/side/hudfeed/PlayerHudFeed.h"
#include "scene/ScenePlayerHooks.h"

namespace {

void TakeEnemyMarks(std::uint32_t marks)
{
    if (pl0000* p = MainPlayer())
        p->TakeEnemyMarks(marks);
}

// Counts that arrive while there is no main player are dropped, not kept for later.
void TakeEnemyKills(int finishKills, int wp0129Kills)
{
    pl0000* p = MainPlayer();
    if (p == nullptr)
        return;
    p->finishTally += finishKills;
    p->finishKillCount += finishKills;
    // The timer is set, not added to: one kill or five both give 600, and a further kill during
    // the count starts it at 600 again.
    if (wp0129Kills != 0)
        p->wp0129Timer = 600;
}

void TakePairedFinishes(int kills, int comboCount)
{
    pl0000* p = MainPlayer();
    if (p == nullptr)
        return;
    // The tally grows even when comboCount is zero; only the combo record is left alone then.
    p->pairedHold.pairedKillTally += kills;
    if (comboCount != 0)
        p->AddComboCount(comboCount);
}

// The vehicle the player rides: its flying mount while mounted, else the
// course's ridden object.
cObj* PlayerRiddenObject()
{
    pl0000* p = MainPlayer();
    // A mounted word that is set while FlyerMount() answers null falls through to the course's
    // object, so the mount wins only when it is really there.
    if (cObj* m = p != nullptr && p->flyerRecord.mounted != 0 ? p->FlyerMount() : nullptr)
        return m;
    cObj* r = gPlayerCourseRide.ridden.Get();
    // A retired object can still be referenced, so it is answered as null.
    return r != nullptr && !r->IsRetired() ? r : nullptr;
}

int WarpToJump(int entry, int resetCamera)
{
    return gPosJumpTable.WarpPlayer(entry, resetCamera);
}

int JumpSpot(int entry, D3DXVECTOR4* position, D3DXVECTOR4* angles)
{
    return gPosJumpTable.FindEntryPos(entry, position, angles);
}

} // namespace

void InstallPlayerHooks()
{
    // Each table is filled completely before its setter is called.
    cObjPlayerHooks obj;
    obj.roomEntry = PlayerRoomEntry;
    obj.spawnAimedBullet = SpawnAimedBullet;
    obj.enemyMarks = TakeEnemyMarks;
    obj.enemyKills = TakeEnemyKills;
    obj.pairedFinishes = TakePairedFinishes;
    obj.riddenObject = PlayerRiddenObject;
    SetObjPlayerHooks(obj);

    cScenePlayerHooks scene;
    scene.spawnDefault = SpawnPlayerDefault;
    scene.startPoint = GetPlayerStartPoint;
    scene.warpToJump = WarpToJump;
    scene.jumpSpot = JumpSpot;
    scene.createCompanions = EventCompanions::Create;
    scene.removeCompanions = EventCompanions::Remove;
    scene.exists = PlayerExists;
    scene.retireKeepingPlace = PlayerRetireKeepingPlace;
    scene.createBody = PlayerCreateBody;
    scene.retireWeapons = PlayerRetireWeapons;
    scene.createWeapons = PlayerCreateWeapons;
    scene.retireAccessories = PlayerRetireAccessories;
    scene.rebuildAccessories = PlayerRebuildAccessories;
    scene.sendCommand = PlayerSendCommand;
    scene.hudFeedInit = PlayerHudFeed::Init;
    scene.hudFeedUpdate = PlayerHudFeed::Update;
    scene.hudFeedShutdown = PlayerHudFeed::Shutdown;
    SetScenePlayerHooks(scene);

    InstallPlayerWeaponHooks();
    InstallFlyerRiderHooks();
}
