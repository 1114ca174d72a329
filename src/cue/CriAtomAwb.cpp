/*
 * Opens wave banks from "AFS2" images in memory and answers queries on banks of both kinds,
 * passing those with a stream part on to the AwbStream functions. A handle is a small record built
 * in the caller's work area or in allocated memory, with the table of contents read from the
 * image. The work has room for that record alone, not for wave data. Release stops the players of
 * a bank before its record goes.
 */
#include "cue/CriAtomAwb.h"

#include "cue/Afs2Toc.h"
#include "cue/AtomPlayer.h"
#include "cue/AwbHandle.h"
#include "cue/AwbStreamed.h"
#include "cue/CriAtom.h"

#include "platform/kit/Kit.h"

#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t kMaxContents = 65535;
constexpr std::size_t kRecordAlignment = alignof(CriAtomAwb);

// Rounds up to the record's alignment: with an alignment of 8, address 0x1003 becomes 0x1008 and
// 0x1008 stays.
void* AlignUp(void* p)
{
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    return reinterpret_cast<void*>((at + kRecordAlignment - 1) / kRecordAlignment * kRecordAlignment);
}

} // namespace

std::int32_t criAtomAwb_CalculateWorkSizeForLoadFromMemory()
{
    // The extra alignment bytes make up for what AlignUp may skip at the front of an unaligned
    // work area.
    return static_cast<std::int32_t>(sizeof(CriAtomAwb) + kRecordAlignment);
}

CriAtomAwbHn criAtomAwb_LoadFromMemory(const void* image, std::int32_t size, void* work, std::int32_t workSize)
{
    if (!image) {
        Kit::ReportReason("E2011042203", -2);
        return nullptr;
    }
    // Also keeps negative sizes out of the unsigned cast below, and ensures that the four
    // signature bytes can be read.
    if (size <= 16) {
        Kit::ReportReason("E2011042202", -2);
        return nullptr;
    }
    Afs2Toc toc;
    if (!ReadAfs2Toc(image, static_cast<std::size_t>(size), &toc)) {
        // The signature only chooses the message; each of the three cases ends in null.
        if (std::memcmp(image, "AWB ", 4) == 0)
            Kit::Report("E2011042207:The older AWB format is not supported.");
        else if (std::memcmp(image, "CPK ", 4) == 0)
            Kit::Report("E2011042208:Packed AWB images in memory are not supported.");
        else
            Kit::Report("E2011041901:Illegal AWB file.");
        return nullptr;
    }
    const std::int32_t need = criAtomAwb_CalculateWorkSizeForLoadFromMemory();
    void* allocated = nullptr;
    if (work && workSize < need) {
        Kit::ReportReason("E2011042205", -2);
        return nullptr;
    }
    // Null work with a positive size is taken as a contradiction. With a size of 0 or less it asks
    // for the allocator.
    if (!work && workSize > 0) {
        Kit::ReportReason("E2011042206", -2);
        return nullptr;
    }
    if (!work) {
        allocated = criAtom_Allocate(static_cast<std::uint32_t>(need));
        if (!allocated) {
            Kit::ReportReason("E2011042204", -3);
            return nullptr;
        }
        work = allocated;
    }
    auto* awb = new (AlignUp(work)) CriAtomAwb;
    awb->toc = toc;
    // Keeps the address as the allocator gave it, because AlignUp may have moved the record and
    // the free function needs the first address.
    awb->allocated = allocated;
    if (toc.count > kMaxContents) {
        Kit::Report("E2011121201:Num contents is over specified.(%d in)", static_cast<int>(toc.count));
        // A bank with too many entries is still returned, but as an empty one: 65535 entries are
        // kept as they are, 65536 become 0.
        awb->toc.count = 0;
    }
    awb->count = awb->toc.count;
    return awb;
}

CriAtomAwbType criAtomAwb_GetType(CriAtomAwbHn awb) { return awb ? awb->type : CRIATOMAWB_TYPE_STREAM; }

int criAtomAwb_GetStatus(CriAtomAwbHn awb)
{
    if (!awb) {
        Kit::ReportReason("E2009102001", -2);
        return CRIATOMAWB_STATUS_ERROR;
    }
    // A memory bank is complete as soon as it has a handle, since loading ends within the call.
    return awb->stream ? AwbStreamStatus(awb) : CRIATOMAWB_STATUS_COMPLETE;
}

std::uint32_t criAtomAwb_GetNumContents(CriAtomAwbHn awb)
{
    if (!awb) {
        Kit::ReportReason("E2010100701", -2);
        return 0;
    }
    return awb->stream ? AwbStreamCount(awb) : awb->count;
}

bool criAtomAwb_GetWaveInfo(CriAtomAwbHn awb, std::uint32_t id, CriAtomAwbWaveInfo* info)
{
    // Reset before the checks, so a call refused here leaves an id of 0xFFFFFFFF and an offset of
    // -1 instead of old values.
    if (info)
        *info = CriAtomAwbWaveInfo{};
    if (!awb || !info) {
        Kit::ReportReason("E2011041807", -2);
        return false;
    }
    if (awb->stream)
        return AwbStreamWaveInfo(awb, id, info);
    if (awb->type != CRIATOMAWB_TYPE_ONMEMORY) {
        Kit::Report("E2011041808:AWB type mismatch.");
        return false;
    }
    std::uint32_t index = 0, bytes = 0;
    std::uint64_t start = 0;
    if (Afs2Find(awb->toc, id, awb->toc.size, &index, &start, &bytes) != kAfs2Found) {
        Kit::Report("E2011041810:Specified ID is out of range.");
        return false;
    }
    info->wave_id = id;
    info->size = bytes;
    info->offset = static_cast<std::int64_t>(start);
    info->address = awb->toc.data + start;
    return true;
}

std::uint32_t criAtomAwb_GetIdByIndex(CriAtomAwbHn awb, std::uint32_t index)
{
    if (awb && awb->stream)
        return AwbStreamIdByIndex(awb, index);
    return awb && index < awb->count ? Afs2IdAt(awb->toc, index) : 0;
}

void criAtomAwb_Release(CriAtomAwbHn awb)
{
    if (!awb) {
        Kit::ReportReason("E2011051801", -2);
        return;
    }
    // Must come before either release path, while the bank that the players read from still
    // exists.
    AtomPlayer::StopPlayersOfBank(awb);
    if (awb->stream) {
        AwbStreamRelease(awb);
        return;
    }
    // Read before the destructor call, which ends the record holding it. The record was built by
    // placement new, so it is destroyed by hand, and memory given by the caller stays with the
    // caller.
    void* allocated = awb->allocated;
    awb->~CriAtomAwb();
    if (allocated)
        criAtom_Free(allocated);
}
