/*
 * Fills a table of callbacks through which the enemy weapons reach the player, state flags, rooms,
 * layout data and sound, and installs it in one call. Callbacks that take a player check its class
 * first and fall back to a neutral value or do nothing.
 */
#include "app/EnemyWeaponAppHooks.h"

#include "effectobj/et0001.h"
#include "state/StateFlags.h"
#include "obj/PlayerRecord.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/pl0000.h"
#include "room/cR300.h"
#include "ui/ObjectIdData.h"
#include "weapon/EnemyWeaponSe.h"

namespace {

pl0000* HookedPlayer(cGameObj* player)
{
    // Null comes back for a null pointer as well as for an object of another class, so callers
    // need one test only.
    return dynamic_cast<pl0000*>(player);
}

void RequestIdData(std::int32_t* layoutId, std::uint32_t objectId)
{
    cObjectIdData data;
    // On failure the caller's id keeps its old value.
    if (RequestObjectIdData(&data, objectId) != 0)
        *layoutId = static_cast<std::int32_t>(data.objectId);
}

void ReleaseIdData(std::int32_t* layoutId)
{
    // -1 means nothing is held. The id is set back to it after a release, so a second call does
    // nothing.
    if (*layoutId == -1)
        return;
    cObjectIdData data;
    data.objectId = static_cast<std::uint32_t>(*layoutId);
    ReleaseObjectIdData(&data);
    *layoutId = -1;
}

} // namespace

void InstallEnemyWeaponAppHooks()
{
    cEnemyWeaponHooks h;
    h.stateFlag = IsStateFlag;
    h.destroyDropped = [](cGameObj* p) { return HookedPlayer(p) != nullptr ? HookedPlayer(p)->destroyDroppedWeapons : 0; };
    h.settleDropped = [](cGameObj* p) { return HookedPlayer(p) != nullptr ? HookedPlayer(p)->settleDroppedWeapons : 0; };
    h.weaponHold = [](cGameObj* p) { return HookedPlayer(p) != nullptr ? HookedPlayer(p)->weaponHold : 0; };
    // The fallback is 1 because this is a multiplier, where 0 would stop the motion; a factor of
    // 1.5 at motion speed 2 gives 3.
    h.weaponSpeedFactor = [](cGameObj* p) {
        return HookedPlayer(p) != nullptr
                   ? HookedPlayer(p)->weaponSpeedFactor * gPlayerRecord.motionSpeed.load(std::memory_order_relaxed)
                   : 1.0f;
    };
    h.offerPickup = [](cGameObj* p, cEnemyWeapon* w) {
        if (pl0000* player = HookedPlayer(p))
            player->OfferWeaponPickup(w);
    };
    // Room310::NoteWeaponLost.
    h.noteWeaponLost = [] { cR300::MarkWeaponLostInRoom310(); };
    h.requestIdData = RequestIdData;
    h.releaseIdData = ReleaseIdData;
    h.playSe = EnemyWeaponPlaySe;
    h.setBonusTimer = [](cGameObj* p, int frames) {
        if (pl0000* player = HookedPlayer(p))
            player->bonusTimer = frames;
    };
    h.layerWeight = [](cGameObj* p) { return HookedPlayer(p) != nullptr ? HookedPlayer(p)->blendLayerWeight : 0.0f; };
    h.stopLink = et0001::StopEffect;
    // Both ends are attached before the effect starts, each with the same (0, 0, 0, 1) vector.
    h.startLink = [](cGameObj* line, cGameObj* from, int fromBone, cGameObj* weapon, int weaponBone,
                     std::uint32_t bank) {
        const D3DXVECTOR4 none(0.0f, 0.0f, 0.0f, 1.0f);
        et0001::AttachStart(line, from, fromBone, none);
        et0001::AttachEnd(line, weapon, weaponBone, none);
        et0001::StartEffect(line, bank, 0);
    };
    SetEnemyWeaponHooks(h);
}
