#include "cue/AwbStreamed.h"

#include "cue/Afs2Toc.h"
#include "cue/AwbHandle.h"
#include "cue/CriAtom.h"
#include "cue/CueWork.h"

#include "file/archive/CriFs.h"
#include "file/archive/CriFsIo.h"
#include "file/archive/CriFsLoader.h"
#include "platform/kit/Kit.h"

#include <algorithm>
#include <cstring>
#include <new>

// TOC loader states: 0 idle, 1 reading, 2 binding, 3 complete, 4 error.
struct cAwbStreamBank {
    enum eKind { kAfs2, kPacked };
    enum eState { kIdle = 0, kReading = 1, kBinding = 2, kComplete = 3, kError = 4 };

    eKind kind = kAfs2;
    int state = kIdle;
    CriFsBinderHn source = nullptr;
    CriFsBinderId bindId = 0;
    bool bound = false;
    CriFsBinderHn binder = nullptr;
    CriFsLoaderHn loader = nullptr;
    // The TOC image: the buffer read from the file, or the cue sheet's copy.
    std::uint8_t* toc = nullptr;
    std::size_t tocSize = 0;
    void* tocAllocated = nullptr;
    bool workAllocated = false;
    std::int64_t fileSize = -1;
    std::uint32_t contents = 0;
    char* path = nullptr;
};

namespace {

using cBank = cAwbStreamBank;
constexpr std::uint32_t kMaxContents = 65535;
constexpr std::size_t kAllocatedToc = 16;
constexpr std::size_t kPathSlack = 12;
constexpr std::size_t kFormulaSlack = 120;

struct cCodes {
    const char* small;
    const char* noPointer;
    const char* allocation;
};
constexpr cCodes kTocCodes{"E2011062007", "E2011062008", "E2011062006"};

std::size_t Round4Down(std::size_t n) { return n / 4 * 4; }
std::uintptr_t Round4Up(std::uintptr_t n) { return (n + 3) / 4 * 4; }

std::size_t RecordBytes(int maxPath)
{
    return CueWorkRound(sizeof(CriAtomAwb)) + CueWorkRound(sizeof(cBank)) +
           CueWorkRound(std::size_t(maxPath) + kPathSlack) + kCueWorkAlignment;
}

// Work of a handle: at least what the records take.
std::int64_t HandleWork(int maxPath)
{
    const std::size_t formula = criFsBinder_GetHandleSize() + 2 * std::size_t(maxPath) + kFormulaSlack;
    return static_cast<std::int64_t>(std::max(formula, RecordBytes(maxPath)));
}

cBank* Bank(CriAtomAwbHn awb) { return awb ? awb->stream : nullptr; }

// Lays the records over the given work or an allocated one. With given
// work and wantToc, the rest behind the records is the TOC buffer.
CriAtomAwbHn CreateHandle(void* work, std::int32_t workSize, bool wantToc, const cCodes& codes)
{
    std::int32_t maxPath = 0;
    if (criFs_GetMaxPath(&maxPath) != 0) {
        Kit::ReportReason("E2011041802", -6);
        return nullptr;
    }
    const std::int64_t need = HandleWork(maxPath);
    bool allocated = false;
    if (!work && workSize > 0) {
        Kit::ReportReason(codes.noPointer, -2);
        return nullptr;
    }
    if (work && workSize < need) {
        Kit::ReportReason(codes.small, -2);
        return nullptr;
    }
    if (!work) {
        work = criAtom_Allocate(static_cast<std::uint32_t>(need));
        if (!work) {
            Kit::ReportReason(codes.allocation, -3);
            return nullptr;
        }
        workSize = static_cast<std::int32_t>(need);
        allocated = true;
    }
    auto* at = reinterpret_cast<std::uint8_t*>(
        CueWorkRound(reinterpret_cast<std::uintptr_t>(work)));
    auto* end = static_cast<std::uint8_t*>(work) + workSize;
    auto* awb = new (at) CriAtomAwb;
    at += CueWorkRound(sizeof(CriAtomAwb));
    auto* bank = new (at) cBank;
    at += CueWorkRound(sizeof(cBank));
    bank->path = reinterpret_cast<char*>(at);
    at += CueWorkRound(std::size_t(maxPath) + kPathSlack);
    awb->type = CRIATOMAWB_TYPE_STREAM;
    awb->stream = bank;
    awb->allocated = allocated ? work : nullptr;
    bank->workAllocated = allocated;
    if (!wantToc)
        return awb;
    if (allocated) {
        bank->tocAllocated = criAtom_Allocate(kAllocatedToc + 4);
        if (!bank->tocAllocated) {
            Kit::ReportReason(codes.allocation, -3);
            awb->~CriAtomAwb();
            criAtom_Free(work);
            return nullptr;
        }
        bank->toc = reinterpret_cast<std::uint8_t*>(Round4Up(reinterpret_cast<std::uintptr_t>(bank->tocAllocated)));
        bank->tocSize = kAllocatedToc;
        return awb;
    }
    // The TOC buffer is what the given work holds beyond the handle's size.
    // A rest that cannot hold even the magic is refused here; one under 16
    // bytes fails at the first status step.
    at = std::max(at, static_cast<std::uint8_t*>(work) + need);
    auto* toc = reinterpret_cast<std::uint8_t*>(Round4Up(reinterpret_cast<std::uintptr_t>(at)));
    const std::size_t rest = toc < end ? Round4Down(std::size_t(end - toc)) : 0;
    if (rest < 4) {
        Kit::ReportReason(codes.small, -2);
        awb->~CriAtomAwb();
        return nullptr;
    }
    bank->toc = toc;
    bank->tocSize = rest;
    return awb;
}

void FreeHandle(CriAtomAwbHn awb)
{
    cBank* bank = Bank(awb);
    if (bank->loader)
        criFsLoader_Destroy(bank->loader);
    if (bank->bound)
        criFsBinder_Unbind(bank->bindId);
    if (bank->tocAllocated)
        criAtom_Free(bank->tocAllocated);
    void* allocated = awb->allocated;
    bank->~cBank();
    awb->~CriAtomAwb();
    if (allocated)
        criAtom_Free(allocated);
}

bool CopyPath(cBank* bank, const char* path)
{
    std::int32_t maxPath = 0;
    if (criFs_GetMaxPath(&maxPath) != 0 || std::strlen(path) >= std::size_t(maxPath) + kPathSlack)
        return false;
    std::strcpy(bank->path, path);
    return true;
}

bool BindFile(cBank* bank)
{
    bank->bound = criFsBinder_BindFile(nullptr, bank->source, bank->path, nullptr, 0, &bank->bindId) == 0;
    return bank->bound;
}

// The bank's TOC from the read bytes; a count over the limit is reported
// and taken as 0.
void TakeToc(CriAtomAwbHn awb, std::size_t bytes)
{
    ReadAfs2Toc(awb->stream->toc, bytes, &awb->toc);
    if (awb->toc.count > kMaxContents) {
        Kit::Report("E2011121201:Num contents is over specified.(%d in)", static_cast<int>(awb->toc.count));
        awb->toc.count = 0;
    }
    awb->count = awb->toc.count;
}

void Fail(cBank* bank)
{
    if (bank->loader) {
        criFsLoader_Destroy(bank->loader);
        bank->loader = nullptr;
    }
    bank->state = cBank::kError;
}

bool StartRead(cBank* bank, std::size_t bytes)
{
    const std::int64_t size = std::min<std::int64_t>(std::int64_t(bytes), bank->fileSize);
    if (!bank->loader && criFsLoader_Create(&bank->loader) != 0)
        return false;
    if (criFsLoader_Load(bank->loader, bank->binder, bank->path, 0, size, bank->toc, std::int64_t(bank->tocSize)) !=
        0)
        return false;
    bank->state = cBank::kReading;
    return true;
}

// The file is bound: read the start of it into the TOC buffer.
void Bound(cBank* bank)
{
    CriFsBinderInfo info{};
    if (criFsBinder_GetBinder(bank->bindId, &bank->binder) != 0 ||
        criFsBinder_GetBinderIdInfo(bank->bindId, &info) != 0 || info.fileSize < 0) {
        criFsBinder_Unbind(bank->bindId);
        bank->bound = false;
        Fail(bank);
        return;
    }
    bank->fileSize = info.fileSize;
    if (bank->tocSize < 16) {
        Fail(bank);
        return;
    }
    if (!StartRead(bank, bank->tocSize))
        Fail(bank);
}

// The first bytes are read: a whole AFS2 header completes the bank, a
// longer one is read again whole (allocated work) or fails; "CPK " turns the
// bank into a packed one.
void TocRead(CriAtomAwbHn awb)
{
    cBank* bank = awb->stream;
    std::int64_t loaded = 0;
    criFsLoader_GetLoadSize(bank->loader, &loaded);
    const auto bytes = static_cast<std::size_t>(std::clamp<std::int64_t>(loaded, 0, std::int64_t(bank->tocSize)));
    if (IsAfs2Image(bank->toc, bytes)) {
        const std::uint64_t header = Afs2HeaderSize(bank->toc, bytes);
        Afs2Toc peek;
        ReadAfs2Toc(bank->toc, bytes, &peek);
        if (peek.count <= kMaxContents && header > std::uint64_t(bank->fileSize)) {
            Kit::Report("E2011041901:Illegal AWB file.");
            Fail(bank);
            return;
        }
        if (bytes >= header || peek.count > kMaxContents) {
            TakeToc(awb, std::min<std::size_t>(bytes, static_cast<std::size_t>(header)));
            criFsLoader_Destroy(bank->loader);
            bank->loader = nullptr;
            bank->state = cBank::kComplete;
            return;
        }
        if (!bank->workAllocated) {
            Fail(bank);
            return;
        }
        criAtom_Free(bank->tocAllocated);
        const std::size_t size = static_cast<std::size_t>((header + 3) / 4 * 4);
        bank->tocAllocated = criAtom_Allocate(static_cast<std::uint32_t>(size + 4));
        bank->toc = nullptr;
        bank->tocSize = 0;
        if (!bank->tocAllocated) {
            Fail(bank);
            return;
        }
        bank->toc = reinterpret_cast<std::uint8_t*>(Round4Up(reinterpret_cast<std::uintptr_t>(bank->tocAllocated)));
        bank->tocSize = size;
        if (!StartRead(bank, static_cast<std::size_t>(header)))
            Fail(bank);
        return;
    }
    if (bytes >= 4 && std::memcmp(bank->toc, "CPK ", 4) == 0) {
        criFsLoader_Destroy(bank->loader);
        bank->loader = nullptr;
        criFsBinder_Unbind(bank->bindId);
        bank->bound = false;
        bank->kind = cBank::kPacked;
        bank->binder = nullptr;
        bank->bound = criFsBinder_BindCpk(nullptr, bank->source, bank->path, nullptr, 0, &bank->bindId) == 0;
        bank->state = bank->bound ? cBank::kBinding : cBank::kError;
        return;
    }
    Kit::Report("E2011041901:Illegal AWB file.");
    Fail(bank);
}

// One status step of a packed bank: its archive bind.
void PackedStep(cBank* bank)
{
    int status = kBinderError;
    criFsBinder_GetStatus(bank->bindId, &status);
    if (status == kBinderBinding)
        return;
    CriFsBinderInfo info{};
    if (status != kBinderComplete || criFsBinder_GetBinderIdInfo(bank->bindId, &info) != 0) {
        bank->state = cBank::kError;
        return;
    }
    if (info.contents == 0) {
        Kit::Report("E2011042101:Illegal AWB file.(path:%s)", bank->path);
        bank->state = cBank::kError;
        return;
    }
    bank->binder = info.binder;
    bank->contents = std::min(info.contents, kMaxContents);
    bank->state = cBank::kComplete;
}

// Each status query advances the TOC loader.
void Step(CriAtomAwbHn awb)
{
    cBank* bank = awb->stream;
    if (bank->kind == cBank::kPacked) {
        if (bank->state == cBank::kBinding)
            PackedStep(bank);
        return;
    }
    switch (bank->state) {
    case cBank::kIdle:
        bank->state = cBank::kError;
        break;
    case cBank::kBinding: {
        int status = kBinderError;
        criFsBinder_GetStatus(bank->bindId, &status);
        if (status == kBinderComplete)
            Bound(bank);
        else if (status != kBinderBinding)
            Fail(bank);
        break;
    }
    case cBank::kReading: {
        int status = kLoaderError;
        criFsLoader_GetStatus(bank->loader, &status);
        if (status == kLoaderComplete)
            TocRead(awb);
        else if (status != kLoaderLoading)
            Fail(bank);
        break;
    }
    default:
        break;
    }
}

} // namespace

std::int32_t criAtomAwb_CalculateWorkSizeForLoadToc()
{
    std::int32_t maxPath = 0;
    if (criFs_GetMaxPath(&maxPath) != 0) {
        Kit::ReportReason("E2011041802", -6);
        return -1;
    }
    return static_cast<std::int32_t>(HandleWork(maxPath));
}

CriAtomAwbHn criAtomAwb_LoadTocAsync(CriFsBinderHn binder, const char* path, void* work, std::int32_t workSize)
{
    if (!path) {
        Kit::Report("AWB: a streamed bank needs a path");
        return nullptr;
    }
    const std::size_t length = std::strlen(path);
    if (length > 0x7FFFFFFFu) {
        Kit::Report("E2012022001:AWB file path is out of singned 32 bit range.(path=%s)", path);
        return nullptr;
    }
    if (criFsIo_IsMemoryPath(path)) {
        std::uint64_t address = 0, size = 0;
        if (criFs_ParseMemoryPath(path, length, &address, &size) != 0 || size > 0x7FFFFFFFu) {
            Kit::Report("E2011041901:Illegal AWB file.");
            return nullptr;
        }
        return criAtomAwb_LoadFromMemory(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address)),
                                         static_cast<std::int32_t>(size), work, workSize);
    }
    CriAtomAwbHn awb = CreateHandle(work, workSize, true, kTocCodes);
    if (!awb)
        return nullptr;
    cBank* bank = awb->stream;
    bank->source = binder;
    if (!CopyPath(bank, path)) {
        Kit::Report("AWB: the path is longer than the file system's maximum (path=%s)", path);
        FreeHandle(awb);
        return nullptr;
    }
    bank->state = BindFile(bank) ? cBank::kBinding : cBank::kError;
    return awb;
}

CriAtomAwbHn criAtomAwb_LoadToc(CriFsBinderHn binder, const char* path, void* work, std::int32_t workSize)
{
    CriAtomAwbHn awb = criAtomAwb_LoadTocAsync(binder, path, work, workSize);
    while (awb) {
        const int status = criAtomAwb_GetStatus(awb);
        if (status == CRIATOMAWB_STATUS_COMPLETE)
            return awb;
        if (status == CRIATOMAWB_STATUS_ERROR) {
            criAtomAwb_Release(awb);
            return nullptr;
        }
        criFs_ExecuteServer();
        AtomServerPass();
        Kit::Sleep10ms();
    }
    return nullptr;
}

CriAtomAwbHn criAtomAwb_CreateFromAcbToc(const void* header, std::int32_t headerSize, CriFsBinderHn binder,
                                         const char* path, void* work, std::int32_t workSize)
{
    const std::size_t size = headerSize > 0 ? static_cast<std::size_t>(headerSize) : 0;
    if (!IsAfs2Image(header, size)) {
        Kit::Report("E2011061601:AWB Header is not AFS2.");
        return nullptr;
    }
    if (Afs2HeaderSize(header, size) > size) {
        Kit::Report("E2011121202:Input data size is smaller than need AFS2 header size");
        return nullptr;
    }
    if (!criFs_IsInitialized()) {
        Kit::ReportReason("E2011062101", -6);
        return nullptr;
    }
    if (!path) {
        Kit::Report("AWB: a streamed bank needs a path");
        return nullptr;
    }
    CriAtomAwbHn awb = CreateHandle(work, workSize, false, kTocCodes);
    if (!awb)
        return nullptr;
    cBank* bank = awb->stream;
    bank->source = binder;
    bank->toc = static_cast<std::uint8_t*>(const_cast<void*>(header));
    bank->tocSize = size;
    TakeToc(awb, size);
    bool ok = CopyPath(bank, path) && BindFile(bank);
    int status = kBinderBinding;
    while (ok && criFsBinder_GetStatus(bank->bindId, &status) == 0 && status == kBinderBinding) {
        criFs_ExecuteServer();
        Kit::Sleep1ms();
    }
    CriFsBinderInfo info{};
    ok = ok && status == kBinderComplete && criFsBinder_GetBinder(bank->bindId, &bank->binder) == 0 &&
         criFsBinder_GetBinderIdInfo(bank->bindId, &info) == 0 && info.fileSize >= 0;
    if (!ok) {
        Kit::Report("E2011062801:Can not create AWB handle in ACB.");
        FreeHandle(awb);
        return nullptr;
    }
    bank->fileSize = info.fileSize;
    bank->state = cBank::kComplete;
    return awb;
}

std::int32_t criAtomAwb_CalculateWorkSizeForCpk(std::int32_t count)
{
    if (count < 0 || count >= 65536)
        return -1;
    std::int32_t bind = 0;
    CriFsBinder_GetWorkSizeBindCpk(nullptr, nullptr, &bind);
    std::int32_t maxPath = 0;
    if (criFs_GetMaxPath(&maxPath) != 0)
        return -1;
    return static_cast<std::int32_t>(HandleWork(maxPath)) + bind;
}

CriFsFileHn criAtomAwb_GetFileHandle(CriAtomAwbHn awb)
{
    if (!awb) {
        Kit::ReportReason("E2013040804", -2);
        return nullptr;
    }
    cBank* bank = Bank(awb);
    if (!bank || bank->kind != cBank::kAfs2) {
        Kit::Report("E2013040805:AWB type mismatch.");
        return nullptr;
    }
    if (bank->state != cBank::kComplete)
        return nullptr;
    CriFsBinderFileInfo info{};
    int found = 0;
    criFsBinder_Find(bank->binder, bank->path, &info, &found);
    return found ? info.fileHandle : nullptr;
}

int AwbStreamStatus(CriAtomAwbHn awb)
{
    cBank* bank = Bank(awb);
    Step(awb);
    switch (bank->state) {
    case cBank::kIdle: return CRIATOMAWB_STATUS_STOP;
    case cBank::kReading:
    case cBank::kBinding: return CRIATOMAWB_STATUS_LOADING;
    case cBank::kComplete: return CRIATOMAWB_STATUS_COMPLETE;
    default: return CRIATOMAWB_STATUS_ERROR;
    }
}

std::uint32_t AwbStreamCount(CriAtomAwbHn awb)
{
    cBank* bank = Bank(awb);
    if (bank->state != cBank::kComplete) {
        Kit::Report(bank->kind == cBank::kPacked ? "E2010100706:Load Toc before calling function."
                                                 : "E2011041814:Load Toc before calling function.");
        return 0;
    }
    return bank->kind == cBank::kPacked ? bank->contents : awb->count;
}

namespace {

// The wave's place in the file; reports why not.
int Locate(CriAtomAwbHn awb, std::uint32_t id, std::uint64_t* offset, std::uint32_t* size)
{
    cBank* bank = Bank(awb);
    const bool packed = bank->kind == cBank::kPacked;
    if (bank->state != cBank::kComplete) {
        Kit::Report(packed ? "E2010100706:Load Toc before calling function."
                           : "E2011041814:Load Toc before calling function.");
        return kAwbSourceFailed;
    }
    if (packed) {
        CriFsBinderFileInfo info{};
        int found = 0;
        if (id > 0x7FFFFFFFu || criFsBinder_FindById(bank->binder, static_cast<std::int32_t>(id), &info, &found) != 0 ||
            !found || info.readSize < 0 || info.readSize > 0xFFFFFFFFll) {
            Kit::Report("E2010012701:Specified ID is out of range.");
            return kAwbSourceOutOfRange;
        }
        *offset = static_cast<std::uint64_t>(info.offset);
        *size = static_cast<std::uint32_t>(info.readSize);
        return kAwbSourceFound;
    }
    std::uint32_t index = 0;
    if (Afs2Find(awb->toc, id, static_cast<std::uint64_t>(bank->fileSize), &index, offset, size) != kAfs2Found) {
        Kit::Report("E2011041810:Specified ID is out of range.");
        return kAwbSourceOutOfRange;
    }
    return kAwbSourceFound;
}

} // namespace

bool AwbStreamWaveInfo(CriAtomAwbHn awb, std::uint32_t id, CriAtomAwbWaveInfo* info)
{
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
    if (Locate(awb, id, &offset, &size) != kAwbSourceFound)
        return false;
    info->wave_id = id;
    info->size = size;
    info->offset = static_cast<std::int64_t>(offset);
    info->address = nullptr;
    return true;
}

int AwbGetStreamSource(CriAtomAwbHn awb, std::uint32_t id, AwbStreamSource* out)
{
    cBank* bank = Bank(awb);
    if (!bank || !out)
        return kAwbSourceFailed;
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
    const int found = Locate(awb, id, &offset, &size);
    if (found != kAwbSourceFound)
        return found;
    *out = AwbStreamSource{};
    out->binder = bank->binder;
    out->size = size;
    if (bank->kind == cBank::kPacked) {
        // The content is read by id: offsets are inside it.
        out->contentId = static_cast<std::int32_t>(id);
    } else {
        out->path = bank->path;
        out->offset = offset;
    }
    return kAwbSourceFound;
}

std::uint32_t AwbStreamIdByIndex(CriAtomAwbHn awb, std::uint32_t index)
{
    cBank* bank = Bank(awb);
    if (bank->kind != cBank::kAfs2 || bank->state != cBank::kComplete || index >= awb->count)
        return 0;
    return Afs2IdAt(awb->toc, index);
}

void AwbStreamRelease(CriAtomAwbHn awb) { FreeHandle(awb); }
