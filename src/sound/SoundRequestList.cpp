/*
 * Keeps an append-only list of up to eight saved tracks in one static object. A save fills the
 * next free record, the slot calls then edit that newest record, and a reset empties records,
 * count and flag word together.
 */
#include "sound/SoundRequestList.h"

#include "hw/debug/HwDebug.h"

namespace {

constexpr int kSoundRequestRecords = 8;
constexpr std::uint32_t kSoundRequestBattleBit = 0x10;

struct cSoundRequestList {
    SoundRequestRecord records[kSoundRequestRecords] = {};
    int count = 0;
    std::uint32_t flags = 0;
};
cSoundRequestList gSoundRequests;

} // namespace

int SaveBgmTrack(std::int32_t track, float level, std::uint32_t flags)
{
    if (gSoundRequests.count >= kSoundRequestRecords)
        return 0;
    // The new record becomes the one the slot calls edit; its slots start at 0.
    gSoundRequests.records[gSoundRequests.count++] = {track, level, flags, 0};
    HwDebugPrint("[SoundRequest] BGM track %d saved\n", track);
    return 1;
}

void SoundRequestSlotSet(int slot, int on)
{
    if (gSoundRequests.count == 0 || slot < 0 || slot >= 32)
        return;
    SoundRequestRecord& r = gSoundRequests.records[gSoundRequests.count - 1];
    // The range check above keeps the shift below 32, where it is defined. Slot 3 gives 0x8, so
    // slots 0x1 becomes 0x9 when switched on.
    const std::uint32_t bit = 1u << slot;
    r.slots = on != 0 ? (r.slots | bit) : (r.slots & ~bit);
}

void SoundRequestClearFlag()
{
    gSoundRequests.flags &= ~kSoundRequestBattleBit;
}

std::uint32_t SoundRequestFlags()
{
    return gSoundRequests.flags;
}

void SoundRequestSetFlags(std::uint32_t flags)
{
    gSoundRequests.flags = flags;
}

int SoundRequestCount()
{
    return gSoundRequests.count;
}

const SoundRequestRecord* SoundRequestAt(int i)
{
    return i >= 0 && i < gSoundRequests.count ? &gSoundRequests.records[i] : nullptr;
}

void SoundRequestReset()
{
    gSoundRequests = cSoundRequestList{};
}
