/*
 * Turns an item's definition row into its running state: flags and mode, model and textures,
 * effect bank, effects, pickup sound and ground. InitDefinition looks the row up and the later
 * steps read it, so it has to come before the model load and the bank registration. The bank
 * number stored by that registration is in turn what the glow effect needs in order to start.
 * Without a row, the file lookups fall back to the object's own pack, while row effects and the
 * pickup sound do nothing.
 */
#include "obj/cItemObj.h"

#include "obj/ObjEffectPort.h"
#include "obj/OnMoveObjList.h"

#include "file/FileRegistry.h"
#include "file/ObjectId.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/OwnerSoundTable.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kSpawnModeA = 0x1;
constexpr std::uint32_t kSpawnModeB = 0x2;
constexpr std::uint32_t kSpawnFlagBit2 = 0x4;
// The warning, vanish and pickup effects run on the player's time scale,
// past the effect pauses.
constexpr std::uint32_t kPickupEffectFlags = 0x80000000u;

// "pack\name.ext" of the row, or null when it does not fit the buffer.
const void* FindRowFile(const char* pack, const char* name, const char* ext, std::uint32_t* outSize)
{
    char path[cItemObj::kNameSize];
    const int n = std::snprintf(path, sizeof path, "%s\\%s.%s", pack, name != nullptr ? name : "", ext);
    // snprintf returns the length it wanted to write, so a result of 32 or more means the path was
    // cut; 31 characters still fit beside the terminator. This exit leaves outSize untouched,
    // which is why callers start their sizes at 0.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) {
        HwDebugPrint("[cItemObj] file name too long: %s\\%s.%s\n", pack, name != nullptr ? name : "", ext);
        return nullptr;
    }
    return FindFile(path, outSize);
}

} // namespace

void cItemObj::InitDefinition()
{
    // Cleared first because the lookup leaves the flags alone when it finds no row. The spawn bit
    // goes in after the lookup, which overwrites the whole word with the row's flags.
    itemFlags = 0;
    FindDefinition();
    if ((spawnFlags & kSpawnFlagBit2) != 0)
        SetFlags(kFlagSpawnBit2);
    // Bit 0 wins over bit 1: spawn flags 0x3 give mode 2, 0x2 gives 1 and 0x4 gives 0.
    itemMode = (spawnFlags & kSpawnModeA) != 0 ? 2 : (spawnFlags & kSpawnModeB) != 0 ? 1 : 0;
}

void cItemObj::SetupItem()
{
    InitDefinition();
    bobPhase = 0.0f;
    brightness = 1.0f;
}

void cItemObj::FindDefinition()
{
    // The currency pickup has no row by design, so it skips the search and returns below without
    // the message.
    row = objId != kCurrencyId ? ItemDef::Find(objId, variant) : nullptr;
    if (row != nullptr) {
        itemFlags = row->flags;
        return;
    }
    if (objId == kCurrencyId)
        return;
    char name[8] = "?";
    MakeObjectName(name, sizeof name, static_cast<int>(objId));
    HwDebugPrint("[cItemObj] %s variant %d: no item definition\n", name, variant);
}

const void* cItemObj::GetModelData(std::uint32_t* outSize) const
{
    // A row that names a pack settles the source: if its file is missing, the own pack is not
    // tried.
    if (row != nullptr && row->pack != nullptr)
        return FindRowFile(row->pack, row->model, "wmb", outSize);
    *outSize = ownPack.SizeByExt("wmb", 0);
    return ownPack.FindByExt("wmb", 0);
}

const void* cItemObj::GetTextureData(std::uint32_t* outSize) const
{
    if (row != nullptr && row->pack != nullptr)
        return FindRowFile(row->pack, row->texture, "wtb", outSize);
    *outSize = ownPack.SizeByExt("wtb", 0);
    return ownPack.FindByExt("wtb", 0);
}

const void* cItemObj::GetEffectData(std::uint32_t* outSize) const
{
    // Tested before the pack, so a row with this flag uses the shared file even when it names a
    // pack.
    if (row != nullptr && (row->flags & ItemDefinition::kFlagSharedEffects) != 0)
        return FindFile(kSharedEffectPath, outSize);
    if (row != nullptr && row->pack != nullptr)
        return FindRowFile(row->pack, row->model, "eff", outSize);
    *outSize = ownPack.SizeByExt("eff", 0);
    return ownPack.FindByExt("eff", 0);
}

int cItemObj::LoadItemModel()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = GetModelData(&wmbSize);
    const void* wtb = GetTextureData(&wtbSize);
    if (cObjMot::LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    // Multiplies the scale already set instead of replacing it: an object scaled by 2 with a row
    // scale of 0.5 ends at 1.
    if (row != nullptr)
        Scale() = Scale() * row->scale;
    if ((itemFlags & ItemDefinition::kFlagMeshFlag4) != 0)
        SetMeshFlag4(1);
    return 1;
}

void cItemObj::RegisterItemBank()
{
    std::uint32_t size = 0;
    const void* data = GetEffectData(&size);
    // Bank 0 stands for no bank, and the glow effect refuses to start on it.
    if (data == nullptr || row == nullptr) {
        effectBank = 0;
        return;
    }
    effectBank = row->bank;
    char own[8] = "?";
    const char* name = own;
    // Same order of choice as in GetEffectData, so that the shared data is registered under the
    // shared name.
    if ((row->flags & ItemDefinition::kFlagSharedEffects) != 0)
        name = kSharedEffectName;
    else if (row->model != nullptr)
        name = row->model;
    else
        MakeObjectName(own, sizeof own, static_cast<int>(objId));
    ObjRegisterEffectBank(effectBank, name, data, size);
}

int cItemObj::PlayItemEffect(int kind)
{
    // The range test must precede the array read, since kind comes straight from the caller.
    if (row == nullptr || kind < 0 || kind >= ItemDefinition::kMoments ||
        row->effects[kind] == ItemDefinition::kNoEffect)
        return 0;
    const int effect = row->effects[kind];
    constexpr int kAny = kObjEffectAnyVariant;
    switch (kind) {
    case 0:
        // Only the glow plays from the item's own bank; the other kinds use the core or player
        // bank and can start while this is 0.
        if (effectBank == 0)
            return 0;
        // Keyed on the item, so that collection and the fade stop it.
        return ObjCallEffect(HandleHasPart() ? &effectHandle : nullptr, effectBank, effect, &timeScaleHandle, this,
                             nullptr, nullptr, 0, this, 0, kAny, 0, nullptr, kAny);
    case 1:
        return ObjCallEffect(nullptr, kCoreBank, effect, gPlayer != nullptr ? &gPlayer->timeScaleHandle : nullptr,
                             this, nullptr, nullptr, 0, nullptr, kPickupEffectFlags);
    // The vanish effect gets the root's world position and no object, unlike the warning, which is
    // given the item.
    case 2: {
        const D3DXVECTOR3 at(Root().world._41, Root().world._42, Root().world._43);
        return ObjCallEffect(nullptr, kCoreBank, effect, gPlayer != nullptr ? &gPlayer->timeScaleHandle : nullptr,
                             nullptr, &at, nullptr, 0, nullptr, kPickupEffectFlags);
    }
    default:
        // This effect is given the player as its object, so it needs one; the two cases above pass
        // a null time scale handle instead.
        if (gPlayer == nullptr)
            return 0;
        return ObjCallEffect(nullptr, kPlayerBank, effect, &gPlayer->timeScaleHandle, gPlayer, nullptr,
                             nullptr, 0, nullptr, kPickupEffectFlags);
    }
}

void cItemObj::KillEffects(int key)
{
    ObjKillEffectsByKey(key, this, 0);
}

void cItemObj::RegisterMove()
{
    OnMoveObjList::Add(this, 1, 1);
    if ((itemMode != 1 && itemMode != 2) || gPlayer == nullptr)
        return;
    // The player's ground as the frame's snapshot took it: an item made
    // on a worker runs beside the player's own update.
    if (ObjManager::CopySnapshotPlayerGround(gPlayer, *this) == 0)
        CopyGround(gPlayer);
    // Checked after both ways of taking the ground, so the refused object is dropped whichever one
    // supplied it.
    if (groundObject != nullptr && groundObject->objId == kGroundRefusedId)
        ClearGround();
}

void cItemObj::PlayPickupSound(int index)
{
    // Only index 0 has a sound here, and -1 in the row means none.
    if (index == 0 && row != nullptr && row->pickupSound != -1)
        PlayCoreSeByIndex(row->pickupSound, gPlayer);
}
