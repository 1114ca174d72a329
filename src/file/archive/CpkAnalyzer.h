#pragma once
// ".cpk" archive format: the header chunk, the table chunks (TOC, ITOC,
// GTOC), their mask and checksums, and the look-ups by path, TOC index and
// file id. The tables are opened from buffers the analyzer owns, read either
// from an image in memory or step by step from a file (CpkAnalyzerSteps.cpp).

#include "file/archive/CHeap.h"
#include "file/archive/UtfTable.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

struct CriFsLoaderObj;
struct CriFsFile;

// An archive file the caller already holds open, at a base offset in it.
struct CpkOpenFile {
    CriFsFile* file;
    const char* path;
    std::uint64_t baseOffset;
};

struct CpkHeaderInfo {
    std::uint64_t updateDateTime;
    std::uint32_t contentOffset;
    std::uint64_t contentSize, tocOffset, tocSize, etocOffset, etocSize, itocOffset, itocSize, gtocOffset, gtocSize;
    std::uint32_t tocCrc, itocCrc, gtocCrc, files, updates;
    std::uint16_t version, revision, align, sorted, eid;
    std::uint32_t cpkMode, codec, dpkItoc;
    const char* comment;
    const char* tvers;
    std::uint32_t flags;
};

struct CpkFileInfo {
    const char* directory;
    const char* name;
    std::uint32_t storedSize;
    std::uint32_t extractedSize;
    std::uint64_t position;
    std::uint32_t id;
    const char* user;
    std::uint32_t crc;
};

struct CpkFileLocation {
    std::uint32_t storedSize;
    std::uint32_t extractedSize;
    std::uint64_t position;
};

struct TocInfo {
    UtfTable* rtv;
    std::uint32_t files;
    const CpkHeaderInfo* header;
};

class CpkAnalyzer {
public:
    enum eState {
        kStateFailed = -1,
        kStateIdle = 0,
        kStateReadHeader = 3,
        kStateWaitHeader = 4,
        kStateReadToc = 5,
        kStateWaitToc = 6,
        kStateReadGtoc = 7,
        kStateWaitGtoc = 8,
        kStateReadItoc = 9,
        kStateWaitItoc = 10,
        kStateReady = 18,
        kStateClosing = 19,
    };
    enum eReadHeader { kHeaderOk = 0, kHeaderBroken = 1, kHeaderNotCpk = 2, kHeaderNoMemory = 3 };
    enum eCrcStatus { kCrcNone = 0, kCrcUnreadable = 1, kCrcMismatch = 2 };
    enum eTable { kTableToc = 0, kTableItoc = 1, kTableGtoc = 2 };

    static constexpr std::uint64_t kHeaderChunkSize = 2048;
    static constexpr std::uint64_t kChunkHeaderSize = 16;
    // A table chunk holds its header and at least an @UTF header.
    static constexpr std::uint64_t kMinTableChunk = kChunkHeaderSize + UtfTable::kHeaderSize;
    static constexpr std::uint16_t kVersionContentOffset = 8;

    // Library-wide: checksums are verified and file CRCs reported while on.
    static bool sCrcSwitch;

    CpkAnalyzer();
    ~CpkAnalyzer();
    CpkAnalyzer(const CpkAnalyzer&) = delete;
    CpkAnalyzer& operator=(const CpkAnalyzer&) = delete;

    // Parses a header chunk in buffer (unmasked in place); an eReadHeader.
    static int ReadHeader(std::uint32_t* outFileCount, CpkHeaderInfo* header, void* buffer, std::uint64_t bufferSize,
                          const UtfAllocator* allocator);
    // Removes (or applies) the table mask in place.
    static void Unmask(void* data, std::uint64_t size);
    // The checksum of an unmasked @UTF image; never 0.
    static std::uint32_t TableCrc(const void* image, std::uint64_t size, std::uint32_t seed);
    static std::uint32_t CrcSeed(int table);
    // Orders a searched path against a TOC entry (directory, name): <0, 0, >0.
    static int ComparePath(const char* path, const char* directory, const char* name);

    // Work-area bytes the header read needs.
    static std::uint64_t GetHeaderWorkSize(std::uint64_t alignment, std::uint64_t readUnit);

    // Where the tables' records come from when the work area's heap is full
    // (or absent): the library's plain allocation until another is set;
    // null leaves none, and allocations then fail with a report.
    static void SetUserAllocator(const UtfAllocator* allocator);
    static bool HasUserAllocator();
    // Lays the analyzer's heap over a work area (none when it is too small;
    // null drops it). Only while no table is open.
    void Construct(void* work, std::size_t size);

    // Buffers the analyzer takes over (table chunks); plain allocation.
    static std::uint8_t* AllocBuffer(std::uint64_t size);
    static void FreeBuffer(std::uint8_t* buffer);

    // Reads header and tables of an archive lying whole in memory at the given
    // base offset of its container; checks the table CRCs when the switch is
    // on. 1 and the ready state, or 0 and the failed state.
    int AnalyzeImage(const void* archive, std::uint64_t archiveSize, std::uint64_t baseOffset = 0);

    // Begins reading an archive from a file step by step: by path, or from a
    // file the caller keeps open. 1 when started, 0 when no loader was had.
    int Start(const char* path, const CpkOpenFile* file);
    // One step of the analysis; 1 when it moved on. Re-entry answers 0.
    int ReadToc();
    // Ends the analysis: the internal loader (closing a file it opened) and
    // every table go.
    void Stop();
    CriFsFile* GetFileHandle();
    const char* GetPath() const { return path_; }
    int GetLastIoError() const { return lastIoError_; }

    // Open a table chunk (16-byte header + masked or plain image). The
    // analyzer owns the buffer from here on, also on failure. 1 or 0.
    int OpenToc(std::uint8_t* chunk, std::uint64_t chunkSize);
    int OpenItoc(std::uint8_t* chunk, std::uint64_t chunkSize);
    int OpenGtoc(std::uint8_t* chunk, std::uint64_t chunkSize);
    // Checks one unmasked table chunk against the header's stored CRC.
    bool CheckCrc(int table, const std::uint8_t* chunk, std::uint64_t chunkSize) const;

    void FreeTables();
    void SetHeader(const CpkHeaderInfo& header, std::uint64_t baseOffset);
    void SetState(int state) { state_ = state; }
    int State() const { return state_; }
    int CrcStatus() const { return crcStatus_; }
    const CpkHeaderInfo& Header() const { return header_; }
    const TocInfo& Toc() const { return toc_; }
    bool HasItoc() const { return itoc_ || dataL_.table || dataH_.table; }
    std::uint32_t FileCount() const { return fileCount_; }

    int FindByName(const char* path, CpkFileInfo* out) const;
    int FindByName(const char* path, CpkFileLocation* out) const;
    int FindByIndex(std::uint32_t index, CpkFileInfo* out) const;
    int FindByIndex(std::uint32_t index, CpkFileLocation* out) const;
    int FindById(std::uint32_t id, CpkFileInfo* out) const;
    int FindById(std::uint32_t id, CpkFileLocation* out) const;

    // Entries of an id index with the given step, and building it into a
    // buffer the caller keeps alive; 1 or 0 when it does not fit.
    std::uint64_t GetIdIndexSize(std::uint32_t step) const;
    int BuildIdIndex(std::uint64_t* buffer, std::uint64_t capacity, std::uint32_t step);

private:
    struct cIdList {
        UtfTable* table = nullptr;
        std::uint32_t rows = 0;
        bool wide = false;
        const std::uint64_t* index = nullptr; // running totals, when built
    };

    // Unmasks a loaded table chunk and checks its CRC when the switch is on.
    void PrepareLoaded(int table, std::uint8_t* chunk, std::uint64_t chunkSize);
    int StepOnce();
    // Starts the load of a table (or the header, table -1) into a new buffer.
    bool StartTableLoad(int table, std::uint64_t offset, std::uint64_t size);
    // 1 loaded, 0 still loading, -1 failed.
    int PollLoad();
    void Fail();
    bool PrepareChunk(std::uint8_t* chunk, std::uint64_t chunkSize, const char* what) const;
    // Takes the chunk into the buffer slot and opens its @UTF image.
    UtfTable* AdoptChunk(std::uint8_t** slot, std::uint8_t* chunk, std::uint64_t chunkSize, const char* what);
    UtfTable* OpenImage(std::uint8_t* chunk, std::uint64_t chunkSize) const;
    UtfTable* OpenNested(UtfTable* outer, const char* column, bool optional, bool* ok) const;
    static bool RowsApart(const UtfTable* table, const char* what);
    void MemoryReport(const char* tag) const;
    int FillFromRow(std::uint32_t row, CpkFileInfo* out) const;
    int FindRowByName(const char* path) const;
    int FindByIdInfo(std::uint32_t id, CpkFileInfo* out) const;
    std::uint64_t Rounded(std::uint64_t size) const;
    std::uint32_t StoredSize(const cIdList& list, std::uint32_t row) const;
    // Sum of the rounded stored sizes of the first n rows of a list.
    std::uint64_t PrefixSize(const cIdList& list, std::uint32_t n) const;
    // Row of the id, or -1 with the number of rows whose id is smaller.
    static std::int64_t SearchId(const cIdList& list, std::uint16_t id, std::uint32_t* outSmaller);
    bool Position(std::uint64_t offset, std::uint64_t* out) const;
    bool InsideArchive(const CpkFileInfo& info) const;

    int state_ = kStateIdle;
    int crcStatus_ = kCrcNone;
    std::uint64_t baseOffset_ = 0;
    // Size of the archive when it is known (in memory); look-ups stay inside it.
    std::uint64_t archiveSize_ = UINT64_MAX;
    std::uint32_t fileCount_ = 0;
    CpkHeaderInfo header_{};
    TocInfo toc_{};
    UtfTable* itoc_ = nullptr;
    std::uint32_t itocFiles_ = 0;
    cIdList dataL_, dataH_;
    UtfTable* gdata_ = nullptr;
    UtfTable* fdata_ = nullptr;
    UtfTable* attrData_ = nullptr;
    std::uint32_t ginfRows_ = 0;
    std::uint8_t* tocBuffer_ = nullptr;
    std::uint8_t* itocBuffer_ = nullptr;
    std::uint8_t* gtocBuffer_ = nullptr;
    std::uint32_t indexStep_ = 0;
    static void* Allocate(void* context, std::size_t size, const char* tag, std::size_t alignment, int kind);
    static void Release(void* context, void* memory);
    static const UtfAllocator* sUserAllocator;
    CHeap* heap_ = nullptr;
    UtfAllocator workAllocator_;
    const UtfAllocator* allocator_;

    CriFsLoaderObj* loader_ = nullptr;
    CriFsFile* file_ = nullptr;
    CriFsFile* callerFile_ = nullptr;
    const char* path_ = nullptr;
    std::uint8_t* pending_ = nullptr;
    std::uint64_t pendingSize_ = 0;
    std::atomic<int> busy_{0};
    int lastIoError_ = 0;
};
