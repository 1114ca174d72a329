/*
 * Maps owner ids to effect banks: low ids pick a fixed slot directly, the others share a searched
 * array with a hash index beside it. Registering, binding and releasing run inside a cTableChange,
 * which keeps reads on other threads out and rebuilds the index when it ends; look-ups run inside
 * a cBankRead and use the index without a lock. The core pack must be handed over before the core
 * bank is registered from it. Room start and release pass through the same register and release
 * calls, with the room number turned into an owner id first.
 */
#include "esp/EspBankTable.h"

#include "esp/EspBankReads.h"
#include "obj/EspLocks.h"
#include "esp/EspRuntime.h"
#include "esp/RoomEffectSet.h"
#include "file/cDatPack.h"
#include "hw/graphic/cTextureBank.h"
#include "hw/debug/HwDebug.h"

#include <cstdio>

namespace EspManager {

namespace {

constexpr std::uint32_t kDummyRoomOwners[2] = {13, 14}; // rooms -11 and -12
constexpr int kDummyRooms[2] = {-11, -12};
constexpr std::uint32_t kSmallIds = 16;
constexpr std::uint32_t kFamilyMask = 0xFFFF0000u;
// Names of the small ids; the others are shown as unknown.
constexpr const char* kSmallIdNames[kSmallIds] = {"INVALID", "CORE", "ROOM", nullptr, nullptr, nullptr,
                                                  nullptr,   nullptr, nullptr, nullptr, nullptr, "DEBUG"};

struct cFamily {
    std::uint32_t base;
    const char* prefix;
};
// The object families that own effect banks.
constexpr cFamily kBankFamilies[] = {{0x10000, "PL"}, {0x20000, "EM"}, {0x30000, "WP"}, {0x40000, "BG"},
                                     {0x50000, "GM"}, {0x60000, "ET"}, {0xC0000, "BM"}};

// The searched slots in use by owner: open addressing, twice the slots,
// each entry a slot number + 1 (0: empty), in slot order along a probe run.
constexpr std::uint32_t kIndexBits = 9;
constexpr std::uint32_t kIndexSize = 1u << kIndexBits;
static_assert(kIndexSize >= 2 * kSearchedSlots);

struct cState {
    EspBank fixed[kFixedSlots];
    EspBank searched[kSearchedSlots];
    std::uint16_t index[kIndexSize] = {};
    cDatPack corePack;
    cTextureBank preTextures; // the core pack's "pre_texture.wtb"
};
cState gState;

// The manager lock, when it exists.
class cManagerLock : public EspLockGuard {
public:
    cManagerLock() : EspLockGuard(EspLocks::Manager()) {}
};

std::uint32_t IndexHome(std::uint32_t owner)
{
    // Multiplicative hash: the product wraps at 32 bits and its top 9 bits are the home entry.
    // Owner 0x10000 gives 0x79B10000, shifted right by 23: entry 243.
    return (owner * 0x9E3779B1u) >> (32 - kIndexBits);
}

void RebuildIndex()
{
    for (std::uint16_t& e : gState.index)
        e = 0;
    for (std::uint32_t s = 0; s < kSearchedSlots; ++s) {
        const EspBank& b = gState.searched[s];
        if (!b.IsUsed())
            continue;
        // A taken home entry sends the slot on to the next free one, from 511 round to 0. Slot 0
        // is stored as 1, because 0 marks an empty entry.
        std::uint32_t i = IndexHome(b.ownerId);
        while (gState.index[i] != 0)
            i = (i + 1) & (kIndexSize - 1);
        gState.index[i] = static_cast<std::uint16_t>(s + 1);
    }
}

// A change of the bank table: the index follows it.
class cTableChange : public cBankChange {
public:
    cTableChange() = default;
    // This body runs before the base destructor, so the index is renewed while the manager lock
    // and the change count are still held, and no read on another thread meets it half built.
    // Until then the index shows the table as it was before this change.
    ~cTableChange() { RebuildIndex(); }
    cTableChange(const cTableChange&) = delete;
    cTableChange& operator=(const cTableChange&) = delete;
};

bool IsRefused(std::uint32_t owner)
{
    // No owner (0x80000000) lies above the limit and is refused here too, so a function that
    // answers 1 for it has to test for it before this.
    return owner >= kFirstRefusedOwner;
}

bool IsRoomOwner(std::uint32_t owner)
{
    return (owner >= kRoomOwnerBase && owner < kRoomOwnerBase + kRoomIds) || owner == kDummyRoomOwners[0] ||
           owner == kDummyRoomOwners[1];
}

const cFamily* BankFamily(std::uint32_t owner)
{
    for (const cFamily& f : kBankFamilies)
        if ((owner & kFamilyMask) == f.base)
            return &f;
    return nullptr;
}

// Slot lookup under the lock; owner is neither refused nor no owner.
EspBank* SlotOf(std::uint32_t owner, bool orFree)
{
    if (owner < kFixedSlots)
        return &gState.fixed[owner];
    // The first free slot is only remembered, since the owner's own slot may come later in the
    // array; returning at once could give one owner two banks.
    EspBank* free = nullptr;
    for (EspBank& b : gState.searched) {
        if (b.IsUsed()) {
            if (b.ownerId == owner)
                return &b;
        } else if (free == nullptr) {
            free = &b;
        }
    }
    return orFree ? free : nullptr;
}

// The in-use bank of an owner by the index, within a read or a change; the
// owner is neither refused nor no owner.
EspBank* UsedSlotOf(std::uint32_t owner)
{
    if (owner < kFixedSlots)
        return gState.fixed[owner].IsUsed() ? &gState.fixed[owner] : nullptr;
    for (std::uint32_t i = IndexHome(owner);; i = (i + 1) & (kIndexSize - 1)) {
        const std::uint16_t e = gState.index[i];
        // At most 256 of the 512 entries are filled, so a probe run always meets an empty one and
        // the loop ends. The rebuild enters only slots in use, so the owner id alone decides a
        // match.
        if (e == 0)
            return nullptr;
        EspBank& b = gState.searched[e - 1];
        if (b.ownerId == owner)
            return &b;
    }
}

void RegisterIn(EspBank* slot, std::uint32_t owner, const char* name, const void* data, std::size_t size)
{
    // A null slot means the manager is not initialised or the searched slots are full; the
    // registration is then dropped.
    if (slot != nullptr)
        slot->Register(owner, name, data, size, IsRoomOwner(owner));
}

void ResetSlots()
{
    for (EspBank& b : gState.fixed)
        b.Init();
    for (EspBank& b : gState.searched)
        b.Init();
    EspBank::ResetIndexes();
}

// The first file of a pack with the extension, with its size.
const void* FirstOfExt(const cDatPack& pack, const char* ext, std::uint32_t* size)
{
    const int i = pack.IndexByExt(ext, 0);
    *size = pack.GetSize(i);
    return pack.GetData(i);
}

// The owner's own record of the number (not for the core bank), else the
// head of the number's chain.
template <typename Rec>
const Rec* FindForOwner(std::uint32_t owner, std::uint32_t number, int (EspBank::*own)(std::uint32_t, const Rec**) const,
                        const Rec* (*chained)(std::uint32_t))
{
    // One read spans both look-ups, but it ends on return: a caller that uses the record must hold
    // a read of its own around the call and the use.
    const cBankRead read;
    const Rec* found = nullptr;
    if (owner != kCoreOwner)
        if (const EspBank* bank = FindBank(owner))
            (bank->*own)(number, &found);
    return found != nullptr ? found : chained(number);
}

void ReportOwner(const char* what, std::uint32_t owner)
{
    char name[kOwnerNameSize];
    GetOwnerName(owner, name, sizeof name);
    HwDebugPrint("EspManager: %s %s", what, name);
}

} // namespace

void ResetBankTable()
{
    cTableChange change;
    ResetSlots();
}

void ForEachBank(const std::function<void(EspBank&)>& visit)
{
    // The lock keeps changes out but not the unlocked reads of other threads, and the index is not
    // rebuilt afterwards, so visit must not change which owner a slot holds.
    cManagerLock guard;
    for (EspBank& b : gState.fixed)
        if (b.IsUsed())
            visit(b);
    for (EspBank& b : gState.searched)
        if (b.IsUsed())
            visit(b);
}

int ReleaseBanksIn(const void* data, std::size_t size)
{
    const auto* begin = static_cast<const std::uint8_t*>(data);
    int released = 0;
    cTableChange change;
    const auto release = [&](EspBank& b) {
        const auto* block = static_cast<const std::uint8_t*>(b.data);
        // Tests where the block starts, not its whole length. With size 0x100 a block at data +
        // 0xFF counts as inside and one at data + 0x100 does not.
        if (!b.IsUsed() || block == nullptr || block < begin || static_cast<std::size_t>(block - begin) >= size)
            return;
        // The effects go first, while the bank still has its owner id and block.
        KillByBank(b.ownerId);
        // Repeats until the bank is out of use, or stops when Release gives anything but 1, so
        // that it cannot spin. The bank counts once in the result however many uses it had.
        while (b.Release() == 1 && b.IsUsed()) {
        }
        ++released;
    };
    for (EspBank& b : gState.fixed)
        release(b);
    for (EspBank& b : gState.searched)
        release(b);
    return released;
}

EspBank* FindBank(std::uint32_t owner)
{
    if (IsRefused(owner) || !IsInitialised())
        return nullptr;
    const cBankRead read;
    return UsedSlotOf(owner);
}

EspBank* GetBankSlot(std::uint32_t owner)
{
    if (IsRefused(owner) || !IsInitialised())
        return nullptr;
    cManagerLock guard;
    return SlotOf(owner, true);
}

int HasBank(std::uint32_t owner)
{
    if (owner == kNoOwner)
        return 1;
    return FindBank(owner) != nullptr ? 1 : 0;
}

void RegisterBank(std::uint32_t owner, const char* name, const void* data, std::size_t size)
{
    if (IsRefused(owner) || name == nullptr || data == nullptr)
        return;
    // Held across both finding the slot and filling it: otherwise another thread could claim the
    // same free slot in between.
    cTableChange change;
    RegisterIn(GetBankSlot(owner), owner, name, data, size);
}

void BindBank(std::uint32_t owner, const char* name, const void* data, std::size_t size)
{
    if (IsRefused(owner) || name == nullptr || data == nullptr)
        return;
    cTableChange change;
    if (EspBank* slot = GetBankSlot(owner))
        slot->Bind(owner, name, data, size, IsRoomOwner(owner));
}

int ReleaseBank(std::uint32_t owner, int quiet)
{
    if (owner == kNoOwner)
        return 1;
    if (IsRefused(owner))
        return 0;
    cTableChange change;
    EspBank* bank = IsInitialised() ? UsedSlotOf(owner) : nullptr;
    if (bank == nullptr) {
        if (!quiet)
            ReportOwner("no effect bank to release for", owner);
        return 0;
    }
    // While other uses remain, the effects live on and only the use is given back. A bank that was
    // bound and has no use of its own falls under this test as well.
    if (bank->useCount <= 1)
        KillByBank(owner);
    return bank->Release();
}

void SetCorePack(const cDatPack& pack)
{
    cManagerLock guard;
    gState.corePack = pack;
    // The former preset bank is let go before the search, so a pack without the file leaves none
    // bound instead of the old pack's textures.
    gState.preTextures.Unbind();
    std::uint32_t size = 0;
    const void* wtb = pack.FindByName(kPreTextureName, &size);
    if (wtb != nullptr && gState.preTextures.Bind(wtb, size) == 0)
        HwDebugPrint("EspManager: %s did not bind", kPreTextureName);
}

const cTextureBank* PresetTextures()
{
    // The pointer is to the table's own object, which the next SetCorePack unbinds, so it should
    // not be kept across a change of pack.
    return gState.preTextures.IsBound() ? &gState.preTextures : nullptr;
}

void RegisterCoreBank()
{
    cTableChange change;
    std::uint32_t size = 0;
    const void* eff = FirstOfExt(gState.corePack, "eff", &size);
    if (eff != nullptr && IsInitialised())
        gState.fixed[kCoreOwner].Register(kCoreOwner, "CORE", eff, size);
    // The surface anchor and flare layers are reset even when the pack has no such file or the
    // manager is not initialised.
    SetSurfaceAnchor(0, D3DXVECTOR4(0, 0, 0, 0), D3DXVECTOR4(0, 0, 0, 0));
    ClearFlareLayers();
}

int ValidateObjectOwnerId(std::uint32_t owner)
{
    if (BankIdOfObject(owner) != 0)
        return static_cast<int>(owner);
    ReportOwner("not an object owner id:", owner);
    return -1;
}

std::uint32_t BankIdOfObject(std::uint32_t owner)
{
    // The high half of the id decides: 0x20030 is of family 0x20000 and comes back unchanged,
    // 0x70001 matches no family and gives 0.
    return owner >= kSmallIds && BankFamily(owner) != nullptr ? owner : 0;
}

int RoomOwnerId(int room, std::uint32_t* out)
{
    if (room >= 0 && room < kRoomIds) {
        *out = kRoomOwnerBase + static_cast<std::uint32_t>(room);
        return 1;
    }
    for (int i = 0; i < 2; ++i) {
        if (room == kDummyRooms[i]) {
            *out = kDummyRoomOwners[i];
            return 1;
        }
    }
    *out = kDebugOwner;
    return 0;
}

std::uint32_t RoomOwnerId(int room)
{
    // Unlike the form above, this one does not know the dummy rooms: -11 gives 13 there and 0
    // here.
    return room >= 0 && room < kRoomIds ? kRoomOwnerBase + static_cast<std::uint32_t>(room) : 0;
}

void GetOwnerName(std::uint32_t owner, char* out, std::size_t outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    const std::size_t n = outSize < kOwnerNameSize ? outSize : kOwnerNameSize;
    const auto asSigned = static_cast<std::int32_t>(owner);
    // Compared as signed, so ids from 0x80000000 up come out negative and take this branch too;
    // they must not index the name table and are shown as unknown. Id 13 has no name in the table
    // and is shown as unknown with [000d].
    if (asSigned < static_cast<std::int32_t>(kSmallIds)) {
        const char* small = asSigned >= 0 ? kSmallIdNames[owner] : nullptr;
        if (small != nullptr)
            std::snprintf(out, n, "%s", small);
        else
            std::snprintf(out, n, "不明なＩＤ[%04x]", owner);
    } else if (owner >= kRoomOwnerBase && owner < kRoomOwnerBase + kRoomIds) {
        std::snprintf(out, n, "R%03x", owner - kRoomOwnerBase);
    } else if (const cFamily* f = BankFamily(owner)) {
        std::snprintf(out, n, "%s%04x", f->prefix, owner - f->base);
    } else if ((owner & kFamilyMask) == 0xD0000) {
        std::snprintf(out, n, "無効(D)[%04x]", owner);
    } else if ((owner & kFamilyMask) == 0xE0000) {
        std::snprintf(out, n, "無効(E)[%04x]", owner);
    } else {
        std::snprintf(out, n, "不明なＩＤ[%x]", owner);
    }
}

void RegisterRoomBank(int room, const void* data, std::size_t size)
{
    std::uint32_t owner = 0;
    if (!RoomOwnerId(room, &owner))
        return;
    char name[16];
    // A dummy room prints as its unsigned value: -11 gives "Rfffffff5", which still fits the 16
    // bytes.
    std::snprintf(name, sizeof name, "R%03x", static_cast<unsigned>(room));
    RegisterBank(owner, name, data, size);
}

void ReleaseRoomBank(int room)
{
    std::uint32_t owner = 0;
    if (RoomOwnerId(room, &owner))
        ReleaseBank(owner, 1);
}

void OnRoomStart(int room, const cDatPack& roomPack)
{
    std::uint32_t size = 0;
    // Each file is optional by itself: a pack with only triggers still registers those, and a pack
    // with neither changes nothing.
    if (const void* eff = FirstOfExt(roomPack, "eff", &size)) {
        RegisterRoomBank(room, eff, size);
        RoomEffectSet::Register(room, eff, size);
    }
    if (const void* ssd = FirstOfExt(roomPack, "ssd", &size))
        RoomEffectSet::RegisterTriggers(room, ssd, size);
}

void OnRoomRelease(int room)
{
    RoomEffectSet::ReleaseTriggers(room);
    RoomEffectSet::Release(room);
    ReleaseRoomBank(room);
}

const EspTextureRec* FindTexture(std::uint32_t owner, std::uint32_t number)
{
    return FindForOwner(owner, number, &EspBank::FindTexture, &EspBank::ChainedTexture);
}

const EspModelRec* FindModel(std::uint32_t owner, std::uint32_t number)
{
    return FindForOwner(owner, number, &EspBank::FindModel, &EspBank::ChainedModel);
}

} // namespace EspManager
