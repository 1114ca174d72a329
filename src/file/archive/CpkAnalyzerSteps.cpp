// The step-wise half of the analyzer: the archive's header and tables are
// fetched from the file through an internal loader, one state per step.

#include "file/archive/CpkAnalyzer.h"

#include "file/archive/ByteLoad.h"
#include "file/archive/CriFsLoader.h"
#include "file/archive/CriFsReport.h"

// Begins an analysis, first clearing away one that has finished or failed; while one is still
// under way it reports and returns 0. For an archive inside another file, the handle and base
// offset come from the CpkOpenFile. A return of 1 means that the first step was taken, not that it
// worked: a header load that could not start shows as kStateFailed.
int CpkAnalyzer::Start(const char* path, const CpkOpenFile* file)
{
    if (state_ == kStateReady || state_ == kStateFailed)
        Stop();
    else if (state_ != kStateIdle) {
        CriFsReport("E2007030220:Previous mount process is still working.");
        return 0;
    }
    FreeTables();
    crcStatus_ = kCrcNone;
    lastIoError_ = 0;
    path_ = file && file->path ? file->path : path;
    callerFile_ = file ? file->file : nullptr;
    baseOffset_ = file ? file->baseOffset : 0;
    // Failing here leaves state_ at kStateIdle, so Start can be called again.
    if (!path_ || criFsLoader_CreateInternal(&loader_) != 0) {
        loader_ = nullptr;
        return 0;
    }
    // The archive stays open from one table read to the next.
    criFsLoader_SetCloseAfterLoad(loader_, false);
    state_ = kStateReadHeader;
    ReadToc();
    return 1;
}

void CpkAnalyzer::Stop()
{
    // The loader goes before pending_ is freed, because a load under way writes into that buffer.
    if (loader_)
        criFsLoader_Destroy(loader_);
    loader_ = nullptr;
    file_ = nullptr;
    FreeBuffer(pending_);
    pending_ = nullptr;
    pendingSize_ = 0;
    FreeTables();
    state_ = kStateIdle;
}

// The handle is looked up once and then kept in file_. The caller's own handle wins; otherwise it
// is the loader's, which is still open after a load because Start turned closing off.
CriFsFile* CpkAnalyzer::GetFileHandle()
{
    if (!file_ && callerFile_)
        file_ = callerFile_;
    if (!file_ && loader_)
        criFsLoader_GetFileHandle(loader_, &file_);
    return file_;
}

void CpkAnalyzer::Fail()
{
    FreeBuffer(pending_);
    pending_ = nullptr;
    // Carried over FreeTables, so that the reason StepOnce stored just before failing can still be
    // read.
    const int status = crcStatus_;
    FreeTables();
    crcStatus_ = status;
    if (loader_)
        criFsLoader_GetIoError(loader_, &lastIoError_);
    state_ = kStateFailed;
}

// Allocates pending_ and starts loading size bytes into it; offset counts from the start of the
// archive. Table -1 is the header, which is read before the archive's size is known and so skips
// the range check. After a false return pending_ may still hold a buffer, which the caller
// releases through Fail.
bool CpkAnalyzer::StartTableLoad(int table, std::uint64_t offset, std::uint64_t size)
{
    static const char* const kAllocTags[3] = {"ALLOC_TOC", "ALLOC_ITOC", "ALLOC_GTOC"};
    if (table >= 0 && !ByteLoad::InRange(offset, size, archiveSize_)) {
        CriFsReport("CPK Analyzer: table %d at %llu of %llu bytes lies outside the archive of %llu bytes", table,
                    static_cast<unsigned long long>(offset), static_cast<unsigned long long>(size),
                    static_cast<unsigned long long>(archiveSize_));
        return false;
    }
    pending_ = AllocBuffer(size);
    pendingSize_ = size;
    if (!pending_) {
        if (table < 0)
            CriFsReport("E2007070502:CPK Analyzer::The work size is too poor. To inquire about the minimum size, use "
                        "CriFsBinder_GetWorkSizeBindCpk function.");
        else
            MemoryReport(kAllocTags[table]);
        return false;
    }
    // For an archive at 2048 in its container, a table at offset 512 is read from file position
    // 2560.
    const auto at = static_cast<std::int64_t>(baseOffset_ + offset);
    const auto n = static_cast<std::int64_t>(size);
    const int r = callerFile_ ? criFsLoader_LoadWithHandle(loader_, callerFile_, path_, at, n, pending_, n)
                              : criFsLoader_Load(loader_, nullptr, path_, at, n, pending_, n);
    return r == 0;
}

// Returns 0 while loading, -1 on failure and 1 when done. On 1, pendingSize_ changes from the size
// asked for to the size that arrived, which is how StepOnce notices a short read.
int CpkAnalyzer::PollLoad()
{
    int status = kLoaderLoading;
    criFsLoader_GetStatus(loader_, &status);
    if (status == kLoaderLoading)
        return 0;
    if (status != kLoaderComplete) {
        criFsLoader_GetIoError(loader_, &lastIoError_);
        return -1;
    }
    std::int64_t loaded = 0;
    criFsLoader_GetLoadSize(loader_, &loaded);
    pendingSize_ = static_cast<std::uint64_t>(loaded);
    return 1;
}

// Takes one step of whatever state is due, not just the TOC's. A caller that finds busy_ set gets
// 0 at once, so the same state is not run twice at the same time.
int CpkAnalyzer::ReadToc()
{
    if (Kit::Exchange(busy_, 1) != 0)
        return 0;
    const int moved = StepOnce();
    busy_.store(0, std::memory_order_release);
    return moved;
}

// One state of the analysis. Inputs: the internal loader's status and the
// buffer it fills. State: state_, the pending buffer, the tables opened so
// far. Output: 1 when the state moved on; a failure leaves kStateFailed.
int CpkAnalyzer::StepOnce()
{
    struct cTableStep {
        int read, wait, next;
        std::uint64_t CpkHeaderInfo::*offset;
        std::uint64_t CpkHeaderInfo::*size;
        int table;
    };
    // The rows form a chain: each one's next is the read state of the following row, and the last
    // leads to kStateReady.
    static const cTableStep kTables[3] = {
        {kStateReadToc, kStateWaitToc, kStateReadItoc, &CpkHeaderInfo::tocOffset, &CpkHeaderInfo::tocSize, kTableToc},
        {kStateReadItoc, kStateWaitItoc, kStateReadGtoc, &CpkHeaderInfo::itocOffset, &CpkHeaderInfo::itocSize,
         kTableItoc},
        {kStateReadGtoc, kStateWaitGtoc, kStateReady, &CpkHeaderInfo::gtocOffset, &CpkHeaderInfo::gtocSize,
         kTableGtoc},
    };
    switch (state_) {
    case kStateIdle:
    case kStateReady:
        return 0;
    case kStateReadHeader:
        // Stands as the limit until the file size is known, and remains if the loader cannot tell
        // it.
        archiveSize_ = UINT64_MAX;
        if (!StartTableLoad(-1, 0, kHeaderChunkSize)) {
            Fail();
            return 1;
        }
        state_ = kStateWaitHeader;
        return 1;
    case kStateWaitHeader: {
        const int r = PollLoad();
        if (r == 0)
            return 0;
        if (r < 0) {
            Fail();
            return 1;
        }
        std::int64_t fileSize = -1;
        criFsLoader_GetFileSize(loader_, &fileSize);
        CpkHeaderInfo header{};
        const int result = ReadHeader(nullptr, &header, pending_, pendingSize_, allocator_);
        FreeBuffer(pending_);
        pending_ = nullptr;
        switch (result) {
        case kHeaderOk: break;
        case kHeaderNotCpk:
            CriFsReport("E2011022805:CPK Analyzer::Cannot possibly analyze the CPK File. Not a CPK format.");
            Fail();
            return 1;
        case kHeaderNoMemory:
            CriFsReport("E2007070503:CPK Analyzer::Cannot possibly analyze the CPK File. To inquire about the "
                        "minimum size, use CriFsBinder_GetWorkSizeBindCpk function.");
            Fail();
            return 1;
        default:
            CriFsReport("E2011022806:CPK Analyzer::Cannot possibly analyze the CPK File. This CPK is broken.");
            Fail();
            return 1;
        }
        SetHeader(header, baseOffset_);
        // The limit is what follows the base offset: a file of 10000 bytes with the archive at
        // 2048 leaves 7952. A base beyond the end gives 0 instead of wrapping to a huge value.
        if (fileSize >= 0)
            archiveSize_ = static_cast<std::uint64_t>(fileSize) >= baseOffset_ ? fileSize - baseOffset_ : 0;
        // A GTOC alone is not enough to go on with.
        if (header.tocSize == 0 && header.itocSize == 0) {
            CriFsReport("CPK Analyzer: the archive has neither a TOC nor an ITOC");
            Fail();
            return 1;
        }
        state_ = kStateReadToc;
        return 1;
    }
    default: break;
    }
    for (const cTableStep& t : kTables) {
        if (state_ == t.read) {
            const std::uint64_t size = header_.*t.size;
            // A table the header gives no size for is passed over without a load. An archive with
            // just a TOC thus goes from kStateWaitToc through the ITOC and GTOC read states to
            // kStateReady, one step each.
            if (size == 0) {
                state_ = t.next;
                return 1;
            }
            if (!StartTableLoad(t.table, header_.*t.offset, size)) {
                if (sCrcSwitch)
                    CriFsReport("W2009051411:Cannot start the Primary CPK's TOC(%d) load.", t.table);
                Fail();
                return 1;
            }
            state_ = t.wait;
            return 1;
        }
        if (state_ == t.wait) {
            const int r = PollLoad();
            if (r == 0)
                return 0;
            const std::uint64_t size = header_.*t.size;
            // A load that completes with fewer bytes than the header promised counts as a failure
            // too, so the openers get whole tables.
            if (r < 0 || pendingSize_ != size) {
                if (sCrcSwitch) {
                    CriFsReport("W2009051420:The TOC(%d) load failure. Cannot CRC chaeck.", t.table);
                    crcStatus_ = lastIoError_ == -12 ? kCrcMismatch : kCrcUnreadable;
                }
                Fail();
                return 1;
            }
            // pending_ is cleared before the chunk is handed on; otherwise Fail or Stop would free
            // it through pending_ as well.
            std::uint8_t* chunk = pending_;
            pending_ = nullptr;
            PrepareLoaded(t.table, chunk, size);
            const int ok = t.table == kTableToc ? OpenToc(chunk, size)
                           : t.table == kTableItoc ? OpenItoc(chunk, size)
                                                   : OpenGtoc(chunk, size);
            if (!ok) {
                Fail();
                return 1;
            }
            state_ = t.next;
            return 1;
        }
    }
    // States of the primary-copy pass and unknown states end the analysis.
    Fail();
    // A step taken in kStateFailed also ends up here and returns 1, so callers have to look at the
    // state to see that the analysis is over.
    return 1;
}
