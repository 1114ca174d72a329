/*
 * Keeps one record of switch words per owner in a fixed array, filled in the order the owners
 * first appear. The setters find the owner's record or claim the next one, then change a bit or
 * the active word; with the array full they only print a line. BankGroups hands out a copy and
 * claims nothing, and ResetBankGroups empties the array by its count. No lock is taken here, so
 * the callers must not overlap on different threads.
 */
#include "esp/EspBankGroups.h"

#include "esp/RoomEffectSet.h"
#include "hw/debug/HwDebug.h"

namespace EspManager {

namespace {

constexpr int kGroupOwners = 16;
cBankGroups gGroupOwners[kGroupOwners];
int gGroupOwnerCount = 0;

cBankGroups* GroupsOf(std::uint32_t owner)
{
    for (int i = 0; i < gGroupOwnerCount; ++i)
        if (gGroupOwners[i].owner == owner)
            return &gGroupOwners[i];
    if (gGroupOwnerCount == kGroupOwners) {
        HwDebugPrint("[EspBankGroups] no slot for owner %x\n", owner);
        return nullptr;
    }
    cBankGroups& g = gGroupOwners[gGroupOwnerCount++];
    // A record claimed after a reset still holds its former owner's words, so the defaults are put
    // back first.
    g = cBankGroups{};
    g.owner = owner;
    return &g;
}

void SwitchBit(std::uint32_t& mask, int bit, int on)
{
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such a bit
    // leaves the mask as it is.
    if (bit < 0 || bit > 31)
        return;
    const std::uint32_t b = 1u << bit;
    mask = on != 0 ? (mask | b) : (mask & ~b);
}

} // namespace

void SetBankGroupA(std::uint32_t owner, int group, int on)
{
    if (cBankGroups* g = GroupsOf(owner))
        SwitchBit(g->maskA, group, on);
}

void SetBankGroupB(std::uint32_t owner, int group, int on)
{
    if (cBankGroups* g = GroupsOf(owner))
        SwitchBit(g->maskB, group, on);
}

void SetBankGroupC(std::uint32_t owner, int group, int on)
{
    if (cBankGroups* g = GroupsOf(owner))
        SwitchBit(g->maskC, group, on);
}

void SetBankActive(std::uint32_t owner, int on)
{
    cBankGroups* g = GroupsOf(owner);
    if (g == nullptr || g->active == (on != 0 ? 1 : 0))
        return;
    g->active = on != 0 ? 1 : 0;
    HwDebugPrint("[EspBankGroups] bank %x %s\n", owner, on != 0 ? "active" : "inactive");
}

void SetBankSetShown(std::uint32_t owner, int set, int on)
{
    if (cBankGroups* g = GroupsOf(owner))
        SwitchBit(g->setsShown, set, on);
}

cBankGroups BankGroups(std::uint32_t owner)
{
    for (int i = 0; i < gGroupOwnerCount; ++i)
        if (gGroupOwners[i].owner == owner)
            return gGroupOwners[i];
    cBankGroups g;
    g.owner = owner;
    return g;
}

void ResetBankGroups()
{
    gGroupOwnerCount = 0;
}

} // namespace EspManager

void EspSetRoomEffectGroup(int room, int group, int on)
{
    if (RoomEffectSet::SlotOf(room) < 0)
        return;
    EspManager::SetBankGroupA(static_cast<std::uint32_t>(room), group, on);
}
