/*
 * Loads cue sheets from memory or from a file and keeps them in one list, newest first, which the
 * cue look-ups walk. Both kinds of load end in LoadImage, which puts the handle and its tables
 * into one work area, attaches a streamed wave bank where the sheet has one, and links the handle
 * last. Look-ups go through Pick under the list's lock. Release works backwards: playback stops,
 * the handle leaves the list, and only then is its memory given back. Loads and releases are also
 * counted in the ACF layer, which refuses to change its registration while sheets are loaded.
 */
#include "cue/CriAtomExAcb.h"

#include "cue/AwbStreamed.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CriAtomMonitor.h"
#include "cue/CueFileRead.h"
#include "cue/CueWork.h"
#include "cue/SoundVoice.h"
#include "hw/debug/HwDebug.h"
#include "platform/kit/Kit.h"
#include "platform/os/Thread.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>

// Characters kept of a path; the handle's arrays hold one more byte for the terminator.
constexpr std::size_t kAcbPathLength = 256;

// One loaded sheet. The handle lives inside the work area it describes, with its tables behind it,
// so giving back that area also ends the memory of the handle itself.
struct CriAtomExAcbObj {
    CriAtomExAcbObj* self = nullptr;
    CriAtomExAcbObj* next = nullptr;
    bool linked = false;
    // Constructed in the same block as the handle, hence ended with Destroy() and not with delete.
    CriAtomTblCsb* tables = nullptr;
    // The sheet's bytes are used in place: the caller's memory, or a part of the file buffer.
    // LoadImage compares this range with each new image.
    std::uint8_t* image = nullptr;
    std::uint32_t imageSize = 0;
    // Work from the user allocator, and the buffer of a file load.
    void* ownedWork = nullptr;
    // Null when the caller supplied the work area and so keeps it. When a file load allocates, the
    // handle sits inside this buffer too, and ownedWork stays null.
    void* fileBuffer = nullptr;
    // For the monitor.
    std::uint64_t time = 0;
    std::uint64_t thread = 0;
    int api = 0;
    // The wave bank's binder after a load from memory; criAtomExAcb_LoadAcbFile replaces it with
    // the binder of the sheet's own file.
    CriFsBinderHn binder = nullptr;
    char path[kAcbPathLength + 1] = {};
    char awbPath[kAcbPathLength + 1] = {};
    void* work = nullptr;
    std::int32_t workSize = 0;
};

namespace {

constexpr std::uint64_t kFileAlignment = 2048;

// Where both are held, the cue layer's lock (criAtomEx_Lock) is taken
// before the list's.
struct cList {
    // Recursive because calls nest: ResolveOutside holds it while it calls FindAcbByCueId, and
    // criAtomExAcb_ReleaseAll while it calls criAtomExAcb_Release.
    std::recursive_mutex lock;
    CriAtomExAcbObj* head = nullptr;
    CriAtomExAcbObj* tail = nullptr;
    std::int32_t count = 0;
    std::int32_t loaded = 0;
};
cList gList;

std::uint64_t RoundUp(std::uint64_t v, std::uint64_t a) { return (v + a - 1) / a * a; }

// Handle, tables and eight spare bytes. The spare bytes let LoadImage move the handle up to its
// alignment when the work area starts at an odd address.
std::size_t HandleWorkSize() { return CueWorkRound(sizeof(CriAtomExAcbObj)) + CriAtomTblCsb::WorkSize() + 8; }

void CopyPath(char* to, const char* from)
{
    std::strncpy(to, from ? from : "", kAcbPathLength);
    // strncpy writes no terminator when the source has 256 or more characters, so the last byte is
    // set by hand; longer paths are cut.
    to[kAcbPathLength] = '\0';
}

// Half-open ranges, so neighbours do not collide: 50 bytes at 100 and 50 bytes at 150 give false,
// since 150 < 150 fails, while a second range starting at 149 gives true.
bool Overlaps(const std::uint8_t* a, std::uint32_t aSize, const std::uint8_t* b, std::uint32_t bSize)
{
    const auto a0 = reinterpret_cast<std::uintptr_t>(a), b0 = reinterpret_cast<std::uintptr_t>(b);
    return a0 < b0 + bSize && b0 < a0 + aSize;
}

// The streamed wave bank of a sheet. Inputs: the binder and path of the
// bank, the sheet's copy of the bank's header (newer sheets) and its TOC
// work area (8-aligned). Output: the bank, or null. Newer sheets carry the
// header; older ones open the bank from the file alone.
CriAtomAwbHn CreateStreamedBankForSheet(CriFsBinderHn binder, const char* path, const std::uint8_t* header,
                                        std::uint32_t headerSize, std::uint8_t* tocWork, std::uint32_t tocSize,
                                        std::uint32_t version)
{
    // The bank calls take signed sizes, so larger values are clamped instead of turning negative.
    const auto work = static_cast<std::int32_t>(std::min<std::uint32_t>(tocSize, INT32_MAX));
    if (version >= 0x01000000) {
        if (header == nullptr || headerSize == 0) {
            HwDebugPrint("ACB: streamed wave bank \"%s\": the sheet carries no bank header", path);
            return nullptr;
        }
        return criAtomAwb_CreateFromAcbToc(header, static_cast<std::int32_t>(std::min<std::uint32_t>(headerSize, INT32_MAX)),
                                           binder, path, tocWork, work);
    }
    return criAtomAwb_LoadToc(binder, path, tocWork, work);
}

// Inputs: the sheet's tables, the bank's binder and path. Output: true
// with the bank attached (or nothing to attach); false when it would not
// open.
bool AttachStreamWaveBank(CriAtomTblCsb& t, CriFsBinderHn binder, const char* path)
{
    std::uint32_t tocSize = 0;
    // A sheet without TOC work only gets a report here. The result is still true, so LoadImage
    // keeps the sheet, without a stream bank.
    std::uint8_t* toc = t.StreamTocWork(&tocSize);
    if (!toc) {
        Kit::Report("E2010030401:An ACB file corresponding to the stream playback is not yet loaded.");
        return true;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(toc);
    // Moves the work area up to the next multiple of 8 and shortens it by the same amount: an
    // address ending in 5 skips 3 bytes, and 100 bytes become 97. An area smaller than the skip
    // becomes null with size 0.
    const std::uint32_t skip = static_cast<std::uint32_t>(RoundUp(address, 8) - address);
    toc = skip <= tocSize ? toc + skip : nullptr;
    tocSize = skip <= tocSize ? tocSize - skip : 0;
    std::uint32_t headerSize = 0;
    const std::uint8_t* header = t.Version() >= 0x01000000 ? t.StreamHeader(&headerSize) : nullptr;
    CriAtomAwbHn bank = CreateStreamedBankForSheet(binder, path, header, headerSize, toc, tocSize, t.Version());
    if (!bank)
        return false;
    t.SetStreamBank(bank);
    return true;
}

// Adds at the head, which is what makes a walk from the head meet the newest sheet first. The tail
// changes only when the list was empty.
void Link(CriAtomExAcbObj* a)
{
    a->next = gList.head;
    gList.head = a;
    if (!gList.tail)
        gList.tail = a;
    a->linked = true;
    ++gList.count;
    ++gList.loaded;
}

void Unlink(CriAtomExAcbObj* a)
{
    // The flag makes a second call harmless: without it the two counts would drop again for a
    // handle that already left the list.
    if (!a->linked)
        return;
    CriAtomExAcbObj* previous = nullptr;
    for (CriAtomExAcbObj* at = gList.head; at; previous = at, at = at->next) {
        if (at != a)
            continue;
        (previous ? previous->next : gList.head) = a->next;
        // When the last entry goes, its predecessor becomes the tail, or null if it was also the
        // first.
        if (gList.tail == a)
            gList.tail = previous;
        break;
    }
    a->next = nullptr;
    a->linked = false;
    --gList.count;
    --gList.loaded;
}

// Frees what a handle holds; the caller has unlinked it.
void Dispose(CriAtomExAcbObj* a)
{
    if (a->tables)
        a->tables->Destroy();
    // Both pointers are copied out before the destructor runs, because the handle lies inside one
    // of these blocks when it was allocated here. Reading them from the handle after the first
    // free would touch released memory.
    void* owned = a->ownedWork;
    void* buffer = a->fileBuffer;
    a->~CriAtomExAcbObj();
    if (owned)
        criAtom_Free(owned);
    if (buffer)
        criAtom_Free(buffer);
}

// The sheet whose tables answer: the handle's own, or the most recently
// loaded one for which has() holds.
template <typename Has>
CriAtomExAcbObj* Pick(CriAtomExAcbHn acb, Has has)
{
    // A given handle is never widened to a search: if its sheet lacks the cue the result is null,
    // even when another loaded sheet has it. Callers hold the list's lock.
    if (acb)
        return acb->tables && has(*acb->tables) ? acb : nullptr;
    for (CriAtomExAcbObj* at = gList.head; at; at = at->next)
        if (at->tables && has(*at->tables))
            return at;
    return nullptr;
}

// Lets one sheet's tables reach a cue in another loaded sheet. An id of 0xFFFFFFFF selects the
// search by name; other ids from 0x80000000 up turn negative in the cast and find nothing. The
// index is written only on success, and the returned tables last only as long as their sheet stays
// loaded.
const CriAtomTblCsb* ResolveOutside(std::uint32_t id, const char* name, std::int32_t* index)
{
    std::lock_guard<std::recursive_mutex> guard(gList.lock);
    CriAtomExAcbObj* a = id != 0xFFFFFFFFu ? FindAcbByCueId(static_cast<std::int32_t>(id)) : FindAcbByCueName(name);
    if (!a)
        return nullptr;
    *index = id != 0xFFFFFFFFu ? a->tables->CueIndexById(static_cast<std::int32_t>(id))
                               : a->tables->CueIndexByName(name);
    return a->tables;
}

// Several reference types share a code: 4 and 12 both give 0x10001, 8 and 11 both give 0x10002.
// Types 3 and 5 have no code of their own and fall to the unknown one.
std::int32_t TypeCode(std::uint8_t refType)
{
    switch (refType) {
    case 0: return kCueInfoType1;
    case 1: return kCueInfoType2;
    case 2: return kCueInfoType3;
    case 6: return kCueInfoType4;
    case 4: case 7: case 9: case 10: case 12: return kCueInfoTypeMany;
    case 8: case 11: return kCueInfoTypeBlock;
    default: return kCueInfoTypeUnknown;
    }
}

// The common end of both loads. Nothing is linked or counted until the tables and the bank are in
// place, so a failure only has to dispose of the handle. The image and a supplied work area must
// stay valid until release.
CriAtomExAcbHn LoadImage(std::uint8_t* image, std::int32_t size, CriFsBinderHn awbBinder, const char* awbPath,
                         void* work, std::int32_t workSize, int api)
{
    if (!image || size <= 0) {
        Kit::ReportReason("E2011091420", -2);
        return nullptr;
    }
    criAtomEx_Lock();
    std::lock_guard<std::recursive_mutex> guard(gList.lock);
    // Gives the cue layer's lock back on every return below, the refusals included.
    struct cUnlock {
        ~cUnlock() { criAtomEx_Unlock(); }
    } unlockLater;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(size);
    // Since images are used in place and written to, two handles must not share bytes. Loading the
    // same image twice is refused here as well.
    for (CriAtomExAcbObj* at = gList.head; at; at = at->next)
        if (Overlaps(at->image, at->imageSize, image, imageSize)) {
            Kit::Report("E2011112901:Specified data area is already locked by other handle.");
            return nullptr;
        }
    const std::size_t need = HandleWorkSize();
    void* owned = nullptr;
    if (!work) {
        owned = criAtom_Allocate(static_cast<std::uint32_t>(need));
        work = owned;
        workSize = static_cast<std::int32_t>(need);
    }
    // Catches a failed allocation and a supplied area that is too small with one check. After it,
    // the alignment step below has enough room to succeed.
    if (!work || workSize < 0 || static_cast<std::size_t>(workSize) < need) {
        Kit::ReportReason("E2010030110", -3);
        return nullptr;
    }
    void* at = work;
    std::size_t space = static_cast<std::size_t>(workSize);
    at = std::align(alignof(CriAtomExAcbObj), sizeof(CriAtomExAcbObj), at, space);
    auto* a = new (at) CriAtomExAcbObj();
    a->self = a;
    // Set before the tables are built, so that Dispose returns an allocated block when they fail.
    a->ownedWork = owned;
    a->image = image;
    a->imageSize = imageSize;
    // The tables start after the rounded handle size, the same rounding HandleWorkSize adds up;
    // the two must change together.
    a->tables = CriAtomTblCsb::Construct(static_cast<std::uint8_t*>(at) + CueWorkRound(sizeof(CriAtomExAcbObj)),
                                         space - CueWorkRound(sizeof(CriAtomExAcbObj)));
    if (!a->tables || !a->tables->Set(image, imageSize)) {
        Dispose(a);
        return nullptr;
    }
    if (a->tables->HasStream()) {
        // A missing path costs only the streamed data and the sheet still loads. A path that is
        // given but does not open fails the whole load.
        if (!awbPath || !awbPath[0]) {
            Kit::Report("W2010062801:AWB file's path is invalid. Streaming data is unavailable.");
        } else if (!AttachStreamWaveBank(*a->tables, awbBinder, awbPath)) {
            Kit::Report("W2010053111:Failed to load AWB file.");
            Dispose(a);
            return nullptr;
        }
    }
    CriAtomTblCsb::SetOutsideResolver(ResolveOutside);
    // From here look-ups can find the sheet once the lock is free, and the ACF layer counts it.
    // Every Link needs its Unlink and AcfNoteCueSheetReleased on release.
    Link(a);
    AcfNoteCueSheetLoaded();
    a->time = Kit::ReadMicroCounter();
    a->thread = Platform::GetCurrentOsThreadId();
    a->api = api;
    a->binder = awbBinder;
    CopyPath(a->awbPath, awbPath);
    a->work = work;
    a->workSize = workSize;
    MonitorLogApi(kMonitorHandle, api, "%p, %s, %s", static_cast<void*>(a), a->tables->Name(), a->awbPath);
    return a;
}

} // namespace

std::int32_t criAtomExAcb_CalculateWorkSizeForLoadAcbData() { return static_cast<std::int32_t>(HandleWorkSize()); }

CriAtomExAcbHn criAtomExAcb_LoadAcbData(void* image, std::int32_t size, CriFsBinderHn awbBinder,
                                        const char* awbPath, void* work, std::int32_t workSize)
{
    return LoadImage(static_cast<std::uint8_t*>(image), size, awbBinder, awbPath, work, workSize,
                     kApiExAcbLoadAcbData);
}

std::int64_t criAtomExAcb_CalculateWorkSizeForLoadAcbFile(CriFsBinderHn binder, const char* path)
{
    const std::int64_t size = CueFileSize(binder, path);
    // Room for the rounded file, one unit to align its start, and the handle. A file of 5000 bytes
    // needs 6144 + 2048 plus the handle's work size.
    return size < 0 ? -1
                    : static_cast<std::int64_t>(RoundUp(static_cast<std::uint64_t>(size), kFileAlignment) +
                                                kFileAlignment + HandleWorkSize());
}

CriAtomExAcbHn criAtomExAcb_LoadAcbFile(CriFsBinderHn binder, const char* path, CriFsBinderHn awbBinder,
                                        const char* awbPath, void* work, std::int32_t workSize)
{
    const std::int64_t fileSize = CueFileSize(binder, path);
    if (fileSize < 0 || fileSize > 0x7FFFFFFF) {
        Kit::Report("E2010052670:Can not open ACB file. (path = %s)", path ? path : "");
        return nullptr;
    }
    // If the second sizing fails, its -1 turns into the largest 64-bit value, which the work area
    // check and the allocator branch below both refuse.
    const std::uint64_t need = static_cast<std::uint64_t>(criAtomExAcb_CalculateWorkSizeForLoadAcbFile(binder, path));
    std::uint8_t* buffer = nullptr;
    void* owned = nullptr;
    if (work) {
        if (workSize < 0 || static_cast<std::uint64_t>(workSize) < need) {
            Kit::ReportReason("E2011122703", -2);
            return nullptr;
        }
        buffer = static_cast<std::uint8_t*>(work);
    } else {
        owned = need <= 0xFFFFFFFFu ? criAtom_Allocate(static_cast<std::uint32_t>(need)) : nullptr;
        if (!owned) {
            Kit::ReportReason("E2010031631", -3);
            return nullptr;
        }
        buffer = static_cast<std::uint8_t*>(owned);
    }
    const auto address = reinterpret_cast<std::uintptr_t>(buffer);
    std::uint8_t* image = buffer + (RoundUp(address, kFileAlignment) - address);
    const std::int64_t read = CueReadWholeFile(binder, path, image, fileSize, true);
    CriAtomExAcbHn a = nullptr;
    // An empty file counts as unreadable too.
    if (read > 0) {
        std::uint8_t* rest = image + RoundUp(static_cast<std::uint64_t>(fileSize), kFileAlignment);
        // What is left behind the image. With 5000 bytes and 2032 bytes skipped for alignment, the
        // image takes 6144 and the remainder is 2048 - 2032 = 16 bytes more than the handle needs.
        const std::int64_t restSize = static_cast<std::int64_t>(need) - (rest - buffer);
        a = LoadImage(image, static_cast<std::int32_t>(read), awbBinder, awbPath, rest,
                      static_cast<std::int32_t>(restSize), kApiExAcbLoadAcbFile);
    } else {
        Kit::Report("E2010052670:Can not open ACB file. (path = %s)", path ? path : "");
    }
    // LoadImage never learns of this buffer, so a failed load must free it here. On success the
    // handle takes it over below, and Dispose frees it.
    if (!a) {
        if (owned)
            criAtom_Free(owned);
        return nullptr;
    }
    a->fileBuffer = owned;
    a->binder = binder;
    CopyPath(a->path, path);
    return a;
}

// Stops everything that uses the sheet, then unlinks and frees it. The handle is gone afterwards
// and must not be passed again. A null handle is logged and reported, nothing more.
void criAtomExAcb_Release(CriAtomExAcbHn acb)
{
    MonitorLogApi(kMonitorHandle, kApiExAcbRelease, "%p", static_cast<void*>(acb));
    if (!acb) {
        Kit::ReportReason("E2010053120", -2);
        return;
    }
    criAtomEx_Lock();
    {
        std::lock_guard<std::recursive_mutex> guard(gList.lock);
        // Playbacks that read the sheet go, and players lose it as data.
        ExPlayer_ReleaseCueSheet(acb);
        // What plays from the sheet's wave banks falls silent first.
        for (CriAtomAwbHn bank : {acb->tables->MemoryBank(), acb->tables->StreamBank()})
            if (bank)
                SoundVoice::DropVoicesOfWaveBank(bank);
        // Must follow the player and voice steps above, since Dispose destroys the tables they
        // were still reading the banks from.
        Unlink(acb);
        AcfNoteCueSheetReleased();
        Dispose(acb);
    }
    criAtomEx_Unlock();
}

void criAtomExAcb_ReleaseAll()
{
    MonitorLogApi(kMonitorHandle, kApiExAcbReleaseAll, "%s", "");
    criAtomEx_Lock();
    {
        std::lock_guard<std::recursive_mutex> guard(gList.lock);
        // Each release unlinks the head, so the loop ends with an empty list. Both locks are taken
        // again inside, and holding them here keeps other threads from loading in between.
        while (gList.head)
            criAtomExAcb_Release(gList.head);
    }
    criAtomEx_Unlock();
}

std::int32_t criAtomExAcb_GetNumLoaded()
{
    std::lock_guard<std::recursive_mutex> guard(gList.lock);
    return gList.loaded;
}

std::int32_t criAtomExAcb_GetCueIdByName(CriAtomExAcbHn acb, const char* name)
{
    if (!name) {
        Kit::ReportReason("E2010053101", -2);
        return -1;
    }
    std::lock_guard<std::recursive_mutex> guard(gList.lock);
    // The test asks for the index, not the id, so a sheet qualifies by having a cue of that name.
    CriAtomExAcbObj* a = Pick(acb, [&](const CriAtomTblCsb& t) { return t.CueIndexByName(name) >= 0; });
    if (!a) {
        Kit::ReportReason("E2010053100", -2);
        return -1;
    }
    return a->tables->CueIdByName(name);
}

std::int32_t criAtomExAcb_GetCueIndexById(CriAtomExAcbHn acb, std::int32_t id)
{
    if (id < 0) {
        Kit::ReportReason("E2010053107", -2);
        return -1;
    }
    std::lock_guard<std::recursive_mutex> guard(gList.lock);
    CriAtomExAcbObj* a = Pick(acb, [&](const CriAtomTblCsb& t) { return t.CueIndexById(id) >= 0; });
    if (!a) {
        Kit::ReportReason("E2010053106", -2);
        return -1;
    }
    return a->tables->CueIndexById(id);
}

std::int32_t criAtomExAcb_GetCueIndexByName(CriAtomExAcbHn acb, const char* name)
{
    if (!name) {
        Kit::ReportReason("E2010053103", -2);
        return -1;
    }
    std::lock_guard<std::recursive_mutex> guard(gList.lock);
    CriAtomExAcbObj* a = Pick(acb, [&](const CriAtomTblCsb& t) { return t.CueIndexByName(name) >= 0; });
    if (!a) {
        Kit::ReportReason("E2010053102", -2);
        return -1;
    }
    return a->tables->CueIndexByName(name);
}

std::int64_t criAtomExAcb_GetCueLengthById(CriAtomExAcbHn acb, std::int32_t id)
{
    if (id < 0) {
        Kit::ReportReason("E2010072930", -2);
        return -1;
    }
    std::lock_guard<std::recursive_mutex> guard(gList.lock);
    CriAtomExAcbObj* a = Pick(acb, [&](const CriAtomTblCsb& t) { return t.CueIndexById(id) >= 0; });
    if (!a) {
        Kit::ReportReason("E2010072911", -2);
        return -1;
    }
    return a->tables->CueLengthById(id);
}

bool criAtomExAcb_GetCueInfoById(CriAtomExAcbHn acb, std::int32_t id, CriAtomExCueInfo* info)
{
    if (id < 0) {
        Kit::ReportReason("E2010100100", -2);
        return false;
    }
    if (!info) {
        Kit::ReportReason("E2010100101", -2);
        return false;
    }
    std::lock_guard<std::recursive_mutex> guard(gList.lock);
    CriAtomExAcbObj* a = Pick(acb, [&](const CriAtomTblCsb& t) { return t.CueIndexById(id) >= 0; });
    AcbCueRow row;
    // The row is fetched by index, so the id is translated first. *info is written only after this
    // succeeds; a failed look-up leaves it as it was.
    if (!a || !a->tables->CueRow(static_cast<std::uint32_t>(a->tables->CueIndexById(id)), &row)) {
        Kit::ReportReason("E2010100102", -2);
        return false;
    }
    *info = CriAtomExCueInfo{};
    info->id = static_cast<std::int32_t>(row.id);
    info->type = TypeCode(row.refType);
    info->userData = row.userData;
    info->work = row.work;
    info->length = row.length;
    info->mapCount = row.mapCount;
    return true;
}

// The quiet form of the look-up: a negative id or a missing cue gives false with no report.
bool criAtomExAcb_ExistsId(CriAtomExAcbHn acb, std::int32_t id)
{
    if (id < 0)
        return false;
    std::lock_guard<std::recursive_mutex> guard(gList.lock);
    return Pick(acb, [&](const CriAtomTblCsb& t) { return t.CueIndexById(id) >= 0; }) != nullptr;
}

// Here a null handle is an error, not a search through the loaded sheets; the same holds for the
// stream bank below.
CriAtomAwbHn criAtomExAcb_GetAwbHandleForMemory(CriAtomExAcbHn acb)
{
    if (!acb) {
        Kit::ReportReason("E2011011110", -2);
        return nullptr;
    }
    return acb->tables->MemoryBank();
}

CriAtomAwbHn criAtomExAcb_GetAwbHandleForStream(CriAtomExAcbHn acb)
{
    if (!acb) {
        Kit::ReportReason("E2011011111", -2);
        return nullptr;
    }
    return acb->tables->StreamBank();
}

const char* criAtomExAcb_GetName(CriAtomExAcbHn acb) { return acb && acb->tables ? acb->tables->Name() : nullptr; }
const CriAtomTblCsb* criAtomExAcb_GetTables(CriAtomExAcbHn acb) { return acb ? acb->tables : nullptr; }
CriAtomTblCsb* criAtomExAcb_GetWritableTables(CriAtomExAcbHn acb) { return acb ? acb->tables : nullptr; }

CriAtomExAcbHn FindAcbByCueId(std::int32_t id)
{
    std::lock_guard<std::recursive_mutex> guard(gList.lock);
    // Negative ids are turned away before the search, which keeps the all-ones id of
    // ResolveOutside from matching a cue.
    return id < 0 ? nullptr : Pick(nullptr, [&](const CriAtomTblCsb& t) { return t.CueIndexById(id) >= 0; });
}

CriAtomExAcbHn FindAcbByCueName(const char* name)
{
    std::lock_guard<std::recursive_mutex> guard(gList.lock);
    return name ? Pick(nullptr, [&](const CriAtomTblCsb& t) { return t.CueIndexByName(name) >= 0; }) : nullptr;
}

CriAtomExAcbHn FindAcbByName(const char* name)
{
    std::lock_guard<std::recursive_mutex> guard(gList.lock);
    return name ? Pick(nullptr, [&](const CriAtomTblCsb& t) { return std::strcmp(t.Name(), name) == 0; }) : nullptr;
}
