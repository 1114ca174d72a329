/*
 * Carries out the equipment reload's requests on whatever player object is current. The weapon and
 * accessory calls ask MainPlayer() first: if it answers a pl0000, that object does the work,
 * otherwise the references held here do. Creation reads gGameProgress.weaponSets, so that state
 * has to be filled in before the create calls.
 */
#include "player/PlayerEquipment.h"

#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/PlayerSpawn.h"
#include "player/pl0000.h"
#include "scene/EquipIds.h"
#include "state/GameProgress.h"
#include "obj/cObjRef.h"

namespace {

// They clear themselves when their objects go.
// The reload keeps the objects of the two sets it loads (A and B).
constexpr int kReloadedSets = 2;
cObjRef gWeapons[kReloadedSets][WeaponSetState::kSlotsPerSet];
cObjRef gAccessories[WeaponSetState::kAccessorySlots];

// The reference is cleared even when its object is already gone, so the slot ends empty either
// way.
void RetireRef(cObjRef& r)
{
    if (cObj* o = r.Get())
        o->Retire();
    r.Clear();
}

cObj* CreateOrNull(int id)
{
    // The id -1 stands for an empty slot and is tested before the cast, which would turn it into
    // 0xFFFFFFFF.
    return id == -1 ? nullptr : ObjManager::Create(static_cast<std::uint32_t>(id), nullptr, ObjManager::kCategoryAsTable);
}

} // namespace

int PlayerExists()
{
    return gPlayer != nullptr ? 1 : 0;
}

void PlayerRetireKeepingPlace(D3DXMATRIX* rotation, D3DXVECTOR4* position, D3DXVECTOR4* angles)
{
    // With no player the three outputs stay unwritten, so the caller needs PlayerExists() or
    // values of its own.
    if (gPlayer == nullptr)
        return;
    *rotation = gPlayer->RotationMatrix();
    *position = gPlayer->Position();
    *angles = gPlayer->Angles();
    // Retired last, after its place has been copied out.
    gPlayer->Retire();
}

void PlayerCreateBody(const ObjSpawnInfo& spawn)
{
    SpawnPlayerObject(&spawn);
}

void PlayerRetireWeapons()
{
    if (pl0000* p = MainPlayer()) {
        for (unsigned set = 0; set < kReloadedSets; ++set)
            for (int slot = 0; slot < WeaponSetState::kSlotsPerSet; ++slot)
                p->DropWeaponObjects(set, slot);
        return;
    }
    for (auto& set : gWeapons)
        for (cObjRef& r : set)
            RetireRef(r);
}

void PlayerCreateWeapons()
{
    if (pl0000* p = MainPlayer()) {
        p->RebuildWeaponObjects();
        return;
    }
    const int second = EquipIds::UsesSecondWeaponTable(gGameProgress.variant);
    const WeaponSetState& w = gGameProgress.weaponSets;
    for (int set = 0; set < kReloadedSets; ++set)
        for (int slot = 0; slot < WeaponSetState::kSlotsPerSet; ++slot) {
            // The old object is retired before its reference is overwritten; otherwise a repeated
            // call would lose hold of an object still in play.
            RetireRef(gWeapons[set][slot]);
            gWeapons[set][slot].Set(CreateOrNull(EquipIds::WeaponOf(w.GetWeapon(set, slot), slot, second)));
        }
}

void PlayerRetireAccessories()
{
    if (pl0000* p = MainPlayer()) {
        for (int i = 0; i < WeaponSetState::kAccessorySlots; ++i)
            p->ReleaseAccessoryObject(i);
        return;
    }
    for (cObjRef& r : gAccessories)
        RetireRef(r);
}

// The costume part has no object of its own in the stand-in.
void PlayerRebuildAccessories()
{
    if (pl0000* p = MainPlayer()) {
        p->CreateAccessoryObjects();
        return;
    }
    const WeaponSetState& w = gGameProgress.weaponSets;
    for (int i = 0; i < WeaponSetState::kAccessorySlots; ++i) {
        RetireRef(gAccessories[i]);
        gAccessories[i].Set(CreateOrNull(EquipIds::AccessoryOf(w.accessorySlots[i])));
    }
}

void PlayerSendCommand(int command)
{
    if (gPlayer != nullptr)
        gPlayer->OnCommand(command);
}
