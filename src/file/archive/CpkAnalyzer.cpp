/*
 * Turns an archive's header and table chunks into opened UTF tables and answers look-ups of a
 * file's sizes and position by path, TOC row or id. AnalyzeImage parses the header, copies and
 * unmasks each table chunk, compares its CRC, then hands the buffer to OpenToc, OpenItoc or
 * OpenGtoc. The Find calls read what those left in the members and answer 0 until the state is
 * ready. Header fields steer them: eid picks the id scheme, sorted the path search, version and
 * align the positions. FreeTables closes the tables and frees their buffers before a new analysis.
 */
#include "file/archive/CpkAnalyzer.h"

#include "file/archive/ByteLoad.h"
#include "file/archive/CriFsReport.h"
#include "hw/debug/HwDebug.h"

#include <cstring>
#include <initializer_list>
#include <new>

using namespace ByteLoad;

bool CpkAnalyzer::sCrcSwitch = true;

namespace {

constexpr std::uint8_t kCpkSignature[4] = {'C', 'P', 'K', ' '};
constexpr std::uint8_t kMaskSeed = 0x5F;
constexpr std::uint8_t kMaskFactor = 0x15;
constexpr std::uint32_t kCrcMultiplier = 769;
// The utf reader is asked for this allocation kind by the archive code.
constexpr int kUtfKind = 1;
constexpr std::uint64_t kFileAreaBase = 2048;

// Added to the buffer parts of the work-size report.
constexpr std::uint64_t kWorkHeader = 2052, kWorkToc = 572, kWorkItoc = 1164, kWorkGtoc = 2008;

// Letters a to z become upper case and a backslash becomes a slash, so paths match whatever their
// case or separator. The result is signed: bytes from 0x80 up come out negative and order below
// the terminating zero. A TOC marked sorted has to follow this same order for the binary search to
// find its rows.
int Fold(char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    else if (c == '\\')
        c = '/';
    return static_cast<signed char>(c);
}

bool IsPowerOfTwo(std::uint64_t v) { return v != 0 && (v & (v - 1)) == 0; }

} // namespace

const UtfAllocator* CpkAnalyzer::sUserAllocator = UtfDefaultAllocator();

// The allocator record carries this object as its context, and allocator_ points into the object
// itself; a copied analyzer would go on allocating from the first one's heap.
CpkAnalyzer::CpkAnalyzer() : workAllocator_{Allocate, Release, this}, allocator_(&workAllocator_) {}

// Shared by all analyzers. Release passes a block to whichever allocator is set at that moment, so
// a change while tables are open would hand blocks to an allocator they did not come from.
void CpkAnalyzer::SetUserAllocator(const UtfAllocator* allocator)
{
    sUserAllocator = allocator;
}

bool CpkAnalyzer::HasUserAllocator()
{
    return sUserAllocator != nullptr;
}

// Release tells blocks apart by the current heap's address range. With tables still open, a
// replaced heap would no longer claim its old blocks and they would go to the user allocator.
void CpkAnalyzer::Construct(void* work, std::size_t size)
{
    // The heap stays silent because running full is no error here: Allocate moves on to the user
    // allocator and reports only when that gives nothing either.
    heap_ = work != nullptr ? CHeap::Create(work, size, CHeap::kReportSilent) : nullptr;
}

void* CpkAnalyzer::Allocate(void* context, std::size_t size, const char* tag, std::size_t alignment, int kind)
{
    auto* self = static_cast<CpkAnalyzer*>(context);
    if (void* p = CHeapAlloc(self->heap_, size, alignment))
        return p;
    if (const UtfAllocator* user = sUserAllocator)
        if (void* p = user->allocate(user->context, size, tag, alignment, kind))
            return p;
    CriFsReport("E2010011911:Cannot alloc memory.");
    return nullptr;
}

void CpkAnalyzer::Release(void* context, void* memory)
{
    auto* self = static_cast<CpkAnalyzer*>(context);
    if (memory == nullptr)
        return;
    // The owner is found by address, so the heap has to be asked first; the user allocator did not
    // hand out these blocks.
    if (self->heap_ != nullptr && self->heap_->Contains(memory)) {
        CHeapFree(self->heap_, memory);
        return;
    }
    if (const UtfAllocator* user = sUserAllocator) {
        user->free(user->context, memory);
        return;
    }
    CriFsReport("E2010011912:Cannot free memory.");
}

CpkAnalyzer::~CpkAnalyzer() { Stop(); }

// A size of 0 still gets one byte, so null means failure and nothing else. FreeBuffer uses
// delete[], so a chunk handed to one of the Open calls has to come from here.
std::uint8_t* CpkAnalyzer::AllocBuffer(std::uint64_t size)
{
    return new (std::nothrow) std::uint8_t[size ? size : 1];
}

void CpkAnalyzer::FreeBuffer(std::uint8_t* buffer) { delete[] buffer; }

// Each byte is XORed with a running key that is multiplied by 0x15 and cut to 8 bits: 0x5F, 0xCB,
// 0xA7 and so on. XOR undoes itself, so a second pass masks the data again; callers must track
// which form they hold. The key restarts with each call, so a block has to be processed whole.
void CpkAnalyzer::Unmask(void* data, std::uint64_t size)
{
    auto* p = static_cast<std::uint8_t*>(data);
    std::uint8_t key = kMaskSeed;
    for (std::uint64_t i = 0; i < size; ++i) {
        p[i] ^= key;
        key = static_cast<std::uint8_t>(key * kMaskFactor);
    }
}

// The table is an eTable value and is not range-checked; the seeds stand in that enum's order.
std::uint32_t CpkAnalyzer::CrcSeed(int table)
{
    static constexpr std::uint32_t kSeeds[3] = {0xDEADBEEF, 0xBEEFDEAD, 0x00BEEF00};
    return kSeeds[table];
}

// Each step is h * 769 + byte, modulo 2^32. With seed 2 and bytes 1, 3: 2 * 769 + 1 = 1539, then
// 1539 * 769 + 3 = 1183494. An empty image gives the seed itself.
std::uint32_t CpkAnalyzer::TableCrc(const void* image, std::uint64_t size, std::uint32_t seed)
{
    const auto* p = static_cast<const std::uint8_t*>(image);
    std::uint32_t h = seed;
    for (std::uint64_t i = 0; i < size; ++i)
        h = h * kCrcMultiplier + p[i];
    return h ? h : 1;
}

// Opens the image as a temporary table and copies row 0 into a plain record, column by column.
// Both outputs are optional and are written only when the result is kHeaderOk.
int CpkAnalyzer::ReadHeader(std::uint32_t* outFileCount, CpkHeaderInfo* header, void* buffer,
                            std::uint64_t bufferSize, const UtfAllocator* allocator)
{
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    if (!bytes || bufferSize < kChunkHeaderSize || std::memcmp(bytes, kCpkSignature, 4) != 0)
        return kHeaderNotCpk;
    // The length has 32 bits and is added up in 64, so the sums below cannot wrap. At most 2032
    // bytes of image fit behind the 16-byte chunk header.
    const std::uint64_t size = LE32(bytes + 8);
    if (size + kChunkHeaderSize > kHeaderChunkSize || size + kChunkHeaderSize > bufferSize)
        return kHeaderBroken;
    std::uint8_t* image = bytes + kChunkHeaderSize;
    // A zero in byte 4 of a chunk header marks a masked image; table chunks use the same flag.
    if (bytes[4] == 0)
        Unmask(image, size);
    UtfTable* t = UtfTable::Create(allocator, kUtfKind, image, size);
    if (!t)
        return kHeaderNoMemory;
    CpkHeaderInfo h{};
    h.updateDateTime = UtfTable::GetU64ByName(t, 0, "UpdateDateTime");
    h.contentOffset = static_cast<std::uint32_t>(UtfTable::GetU64ByName(t, 0, "ContentOffset"));
    h.contentSize = UtfTable::GetU64ByName(t, 0, "ContentSize");
    h.tocOffset = UtfTable::GetU64ByName(t, 0, "TocOffset");
    h.tocSize = UtfTable::GetU64ByName(t, 0, "TocSize");
    h.etocOffset = UtfTable::GetU64ByName(t, 0, "EtocOffset");
    h.etocSize = UtfTable::GetU64ByName(t, 0, "EtocSize");
    h.itocOffset = UtfTable::GetU64ByName(t, 0, "ItocOffset");
    h.itocSize = UtfTable::GetU64ByName(t, 0, "ItocSize");
    h.gtocOffset = UtfTable::GetU64ByName(t, 0, "GtocOffset");
    h.gtocSize = UtfTable::GetU64ByName(t, 0, "GtocSize");
    h.tocCrc = UtfTable::GetU32ByName(t, 0, "TocCrc");
    h.itocCrc = UtfTable::GetU32ByName(t, 0, "ItocCrc");
    h.gtocCrc = UtfTable::GetU32ByName(t, 0, "GtocCrc");
    h.files = UtfTable::GetU32ByName(t, 0, "Files");
    h.updates = UtfTable::GetU32ByName(t, 0, "Updates");
    h.version = UtfTable::GetU16ByName(t, 0, "Version");
    h.revision = UtfTable::GetU16ByName(t, 0, "Revision");
    h.align = UtfTable::GetU16ByName(t, 0, "Align");
    h.sorted = UtfTable::GetU16ByName(t, 0, "Sorted");
    h.eid = UtfTable::GetU16ByName(t, 0, "EID");
    h.cpkMode = UtfTable::GetU32ByName(t, 0, "CpkMode");
    h.codec = UtfTable::GetU32ByName(t, 0, "Codec");
    h.dpkItoc = UtfTable::GetU32ByName(t, 0, "DpkItoc");
    h.comment = UtfTable::GetStringByName(t, 0, "Comment");
    h.tvers = UtfTable::GetStringByName(t, 0, "Tvers");
    UtfTable::Destroy(t);
    if (header)
        *header = h;
    if (outFileCount)
        *outFileCount = h.files;
    return kHeaderOk;
}

// Look-ups and MemoryReport work from this record, so it has to be set before a table is opened.
// The TOC record points at header_, not at a copy, and so also shows the CRC fields that a failed
// open clears.
void CpkAnalyzer::SetHeader(const CpkHeaderInfo& header, std::uint64_t baseOffset)
{
    header_ = header;
    // The header image is gone after reading; its strings must not be used.
    header_.comment = nullptr;
    header_.tvers = nullptr;
    fileCount_ = header.files;
    baseOffset_ = baseOffset;
    toc_.header = &header_;
}

// Tables go before the buffers they were opened over. The header, base offset and CRC status
// survive, while the state becomes idle, so a caller wanting another state sets it afterwards. An
// id index is only forgotten, since its buffer belongs to the caller.
void CpkAnalyzer::FreeTables()
{
    UtfTable::Destroy(toc_.rtv);
    UtfTable::Destroy(itoc_);
    UtfTable::Destroy(dataL_.table);
    UtfTable::Destroy(dataH_.table);
    UtfTable::Destroy(gdata_);
    UtfTable::Destroy(fdata_);
    UtfTable::Destroy(attrData_);
    FreeBuffer(tocBuffer_);
    FreeBuffer(itocBuffer_);
    FreeBuffer(gtocBuffer_);
    toc_ = TocInfo{nullptr, 0, &header_};
    itoc_ = gdata_ = fdata_ = attrData_ = nullptr;
    itocFiles_ = ginfRows_ = 0;
    dataL_ = dataH_ = cIdList{};
    tocBuffer_ = itocBuffer_ = gtocBuffer_ = nullptr;
    indexStep_ = 0;
    // This value means the size is unknown and turns off the check in InsideArchive.
    archiveSize_ = UINT64_MAX;
    state_ = kStateIdle;
}

namespace {

// Works for a unit that is not a power of two: 2048 with unit 3000 gives 3000. Units 0 and 1 leave
// the value alone, which also keeps 0 out of the division.
std::uint64_t RoundTo(std::uint64_t v, std::uint64_t unit) { return unit > 1 ? (v + unit - 1) / unit * unit : v; }

} // namespace

// For alignment 32 and read unit 4096 this gives 32 + 4096 + 2052 = 6180 bytes.
std::uint64_t CpkAnalyzer::GetHeaderWorkSize(std::uint64_t alignment, std::uint64_t readUnit)
{
    return alignment + RoundTo(kHeaderChunkSize, readUnit) + kWorkHeader;
}

// Adds up all tables the header names, not just the one that failed. With a TOC of 4096 bytes and
// no other table: 4101 + 1 + 4096 + 572 = 8770.
void CpkAnalyzer::MemoryReport(const char* tag) const
{
    // Tables come from plain allocation (alignment and read unit 1), so the
    // report names the size needed.
    std::uint64_t required = GetHeaderWorkSize(1, 1);
    if (header_.tocSize)
        required += 1 + header_.tocSize + kWorkToc;
    if (header_.itocSize)
        required += 1 + header_.itocSize + kWorkItoc;
    if (header_.gtocSize)
        required += 1 + header_.gtocSize + kWorkGtoc;
    HwDebugPrint("E20090831000:CPK Analyzer::Memory can not allocated. Required memory size is %lld byte.%s",
                 static_cast<long long>(required), tag);
}

bool CpkAnalyzer::PrepareChunk(std::uint8_t* chunk, std::uint64_t chunkSize, const char* what) const
{
    if (!chunk || chunkSize < kMinTableChunk) {
        HwDebugPrint("CPK Analyzer: %s chunk of %llu bytes is too short", what,
                     static_cast<unsigned long long>(chunkSize));
        return false;
    }
    return true;
}

// The slot's old buffer is freed first, so a table opened over it must already be gone. The new
// chunk is stored before it is examined; even when this returns null, the slot owns it and
// FreeTables releases it.
UtfTable* CpkAnalyzer::AdoptChunk(std::uint8_t** slot, std::uint8_t* chunk, std::uint64_t chunkSize, const char* what)
{
    FreeBuffer(*slot);
    *slot = chunk;
    return PrepareChunk(chunk, chunkSize, what) ? OpenImage(chunk, chunkSize) : nullptr;
}

UtfTable* CpkAnalyzer::OpenImage(std::uint8_t* chunk, std::uint64_t chunkSize) const
{
    // The image handed to the reader is the chunk less its 16-byte header.
    std::uint8_t* image = chunk + kChunkHeaderSize;
    // PrepareChunk has to pass first: for a chunk shorter than its header this subtraction would
    // wrap to a huge size.
    const std::uint64_t imageSize = chunkSize - kChunkHeaderSize;
    if (chunk[4] == 0) {
        Unmask(image, imageSize);
        chunk[4] = 1; // unmasked now; a second open must not mask it again
    }
    return UtfTable::Create(allocator_, kUtfKind, image, imageSize);
}

// Opens a table stored as data in row 0 of another. The ok flag is only ever cleared here, so a
// caller can open several in a row and test it once. An optional column that is empty gives null
// and leaves ok as it was.
UtfTable* CpkAnalyzer::OpenNested(UtfTable* outer, const char* column, bool optional, bool* ok) const
{
    std::int64_t size = 0;
    const std::uint8_t* data = UtfTable::GetDataByName(outer, 0, column, &size);
    if (optional && size <= 0)
        return nullptr;
    UtfTable* t = data ? UtfTable::Create(allocator_, kUtfKind, data, static_cast<std::uint64_t>(size)) : nullptr;
    if (!t) {
        HwDebugPrint("CPK Analyzer: nested table \"%s\" cannot be opened", column);
        *ok = false;
    }
    return t;
}

// Rows that take no bytes hold constants only, so every row is the same
// entry; the count is then free to claim billions, each look-up walking
// them all. Such a table of more than one row is broken.
bool CpkAnalyzer::RowsApart(const UtfTable* table, const char* what)
{
    const std::uint32_t rows = UtfTable::GetNumRows(table);
    // One row without width is accepted, since a table of constants can rightly describe a single
    // entry.
    if (rows <= 1 || UtfTable::GetRowWidth(table) > 0)
        return true;
    HwDebugPrint("CPK Analyzer: %s has %u rows of no width", what, rows);
    return false;
}

int CpkAnalyzer::OpenToc(std::uint8_t* chunk, std::uint64_t chunkSize)
{
    // This must precede AdoptChunk, which frees the buffer the old table was opened over.
    UtfTable::Destroy(toc_.rtv);
    toc_.rtv = AdoptChunk(&tocBuffer_, chunk, chunkSize, "TOC");
    if (toc_.rtv && !RowsApart(toc_.rtv, "TOC")) {
        UtfTable::Destroy(toc_.rtv);
        toc_.rtv = nullptr;
        // With the stored CRC at 0, CheckCrc answers false for this table from now on. No memory
        // report follows here, as the table did open and was refused for its content.
        header_.tocCrc = 0;
        return 0;
    }
    if (!toc_.rtv) {
        header_.tocCrc = 0;
        MemoryReport("GET_TOC");
        return 0;
    }
    toc_.files = UtfTable::GetNumRows(toc_.rtv);
    toc_.header = &header_;
    return 1;
}

// Two layouts exist. With eid 1 the outer table itself maps ids to TOC rows and is kept. Otherwise
// it only wraps the lists DataL and DataH, which carry sizes but no offsets, and FindByIdInfo
// works out positions from them.
int CpkAnalyzer::OpenItoc(std::uint8_t* chunk, std::uint64_t chunkSize)
{
    UtfTable* outer = AdoptChunk(&itocBuffer_, chunk, chunkSize, "ITOC");
    bool ok = outer != nullptr;
    if (ok && header_.eid == 1) {
        itoc_ = outer;
        itocFiles_ = UtfTable::GetNumRows(outer);
        return 1;
    }
    // Rounded builds a bit mask from Align, which holds only for a power of two; 0 is refused as
    // well. The eid 1 layout returns before this because its positions come from the TOC.
    if (ok && !IsPowerOfTwo(header_.align)) {
        HwDebugPrint("CPK Analyzer: Align %u is not a power of two", header_.align);
        ok = false;
    }
    if (ok) {
        dataL_.table = OpenNested(outer, "DataL", false, &ok);
        dataH_.table = OpenNested(outer, "DataH", false, &ok);
        // The short circuit keeps RowsApart away from lists that failed to open.
        ok = ok && RowsApart(dataL_.table, "DataL") && RowsApart(dataH_.table, "DataH");
    }
    // Only the outer table goes; its chunk stays in itocBuffer_ while the nested lists are in use.
    UtfTable::Destroy(outer);
    if (!ok) {
        UtfTable::Destroy(dataL_.table);
        UtfTable::Destroy(dataH_.table);
        dataL_ = dataH_ = cIdList{};
        header_.itocCrc = 0;
        MemoryReport("GET_ITOC");
        return 0;
    }
    dataL_.rows = UtfTable::GetNumRows(dataL_.table);
    dataH_.rows = UtfTable::GetNumRows(dataH_.table);
    // DataH holds 32-bit sizes and DataL 16-bit ones; this flag tells StoredSize and FindByIdInfo
    // which width to read.
    dataH_.wide = true;
    return 1;
}

// Opens all the nested tables before looking at ok, then either keeps three of them or closes
// every one, so a failure leaves no half-opened group.
int CpkAnalyzer::OpenGtoc(std::uint8_t* chunk, std::uint64_t chunkSize)
{
    UtfTable* outer = AdoptChunk(&gtocBuffer_, chunk, chunkSize, "GTOC");
    bool ok = outer != nullptr;
    if (ok) {
        gdata_ = OpenNested(outer, "Gdata", false, &ok);
        fdata_ = OpenNested(outer, "Fdata", false, &ok);
        attrData_ = OpenNested(outer, "AttrData", false, &ok);
        // This table is opened only for its row count and closed again; an archive may lack it.
        UtfTable* ginf = OpenNested(outer, "GinfData", true, &ok);
        ginfRows_ = UtfTable::GetNumRows(ginf);
        UtfTable::Destroy(ginf);
    }
    UtfTable::Destroy(outer);
    if (!ok) {
        UtfTable::Destroy(gdata_);
        UtfTable::Destroy(fdata_);
        UtfTable::Destroy(attrData_);
        gdata_ = fdata_ = attrData_ = nullptr;
        ginfRows_ = 0;
        header_.gtocCrc = 0;
        MemoryReport("GET_GTOC");
        return 0;
    }
    return 1;
}

// The header stores the complement of the checksum, taken over the unmasked image without the
// 16-byte chunk header. A masked chunk must therefore be unmasked first.
bool CpkAnalyzer::CheckCrc(int table, const std::uint8_t* chunk, std::uint64_t chunkSize) const
{
    const std::uint32_t stored = table == kTableToc ? header_.tocCrc : table == kTableItoc ? header_.itocCrc
                                                                                            : header_.gtocCrc;
    // A stored value of 0 fails the check rather than skipping it, so with the switch on such a
    // table is reported as a mismatch.
    if (stored == 0 || chunkSize < kChunkHeaderSize)
        return false;
    const std::uint32_t h = TableCrc(chunk + kChunkHeaderSize, chunkSize - kChunkHeaderSize, CrcSeed(table));
    return stored == ~h;
}

// Inputs: an archive image in memory and its base offset in the container.
// State: header record, opened tables, CRC status, analysis state.
// Output: 1 when ready; 0 when failed, with the reason reported.
void CpkAnalyzer::PrepareLoaded(int table, std::uint8_t* chunk, std::uint64_t chunkSize)
{
    // The checksum covers plain bytes, so unmasking comes first. Setting the flag keeps OpenImage
    // from applying the mask a second time.
    if (chunkSize >= kChunkHeaderSize && chunk[4] == 0) {
        Unmask(chunk + kChunkHeaderSize, chunkSize - kChunkHeaderSize);
        chunk[4] = 1;
    }
    // A mismatch is reported and remembered in crcStatus_ but does not stop the analysis; the
    // table is still opened.
    if (sCrcSwitch && !CheckCrc(table, chunk, chunkSize)) {
        CriFsReport("W2009051421:The TOC(%d)'s CRC check failure.", table);
        crcStatus_ = kCrcMismatch;
    }
}

// Works in two passes: first every chunk is range-checked, copied and compared with its CRC, then
// the copies are opened. A chunk out of range or a failed allocation thus ends the work before any
// table exists.
int CpkAnalyzer::AnalyzeImage(const void* archive, std::uint64_t archiveSize, std::uint64_t baseOffset)
{
    FreeTables();
    crcStatus_ = kCrcNone;
    // Set early so that each return below leaves the failed state; only the last lines replace it
    // with ready.
    state_ = kStateFailed;
    const auto* bytes = static_cast<const std::uint8_t*>(archive);
    // A null archive counts as an empty one and ends as "not a CPK" in ReadHeader.
    if (!bytes)
        archiveSize = 0;
    archiveSize_ = archiveSize;

    // ReadHeader unmasks in place, so it gets a copy and the caller's image stays untouched. An
    // archive shorter than 2048 bytes is fine as long as its header image fits.
    std::uint8_t headerBuffer[kHeaderChunkSize] = {};
    const std::uint64_t headerBytes = archiveSize < kHeaderChunkSize ? archiveSize : kHeaderChunkSize;
    if (headerBytes)
        std::memcpy(headerBuffer, bytes, headerBytes);
    CpkHeaderInfo header{};
    switch (ReadHeader(nullptr, &header, headerBuffer, headerBytes, allocator_)) {
    case kHeaderOk: break;
    case kHeaderNotCpk:
        HwDebugPrint("E2011022805:CPK Analyzer::Cannot possibly analyze the CPK File. Not a CPK format.");
        return 0;
    case kHeaderNoMemory:
        HwDebugPrint("E2007070503:CPK Analyzer::Cannot possibly analyze the CPK File. To inquire about the minimum "
                     "size, use CriFsBinder_GetWorkSizeBindCpk function.");
        return 0;
    default:
        HwDebugPrint("E2011022806:CPK Analyzer::Cannot possibly analyze the CPK File. This CPK is broken.");
        return 0;
    }
    SetHeader(header, baseOffset);
    // Without either table no look-up could find a file; a GTOC alone is not enough.
    if (header.tocSize == 0 && header.itocSize == 0) {
        HwDebugPrint("CPK Analyzer: the archive has neither a TOC nor an ITOC");
        return 0;
    }

    struct cChunk {
        std::uint64_t offset, size;
        std::uint8_t* buffer;
    };
    // The order must match eTable, since the loop index serves as the table number for the CRC
    // seed, the stored CRC and the choice of Open call.
    cChunk chunks[3] = {{header.tocOffset, header.tocSize, nullptr},
                        {header.itocOffset, header.itocSize, nullptr},
                        {header.gtocOffset, header.gtocSize, nullptr}};
    static const char* const kAllocTags[3] = {"ALLOC_TOC", "ALLOC_ITOC", "ALLOC_GTOC"};
    bool ok = true;
    for (int i = 0; i < 3 && ok; ++i) {
        cChunk& c = chunks[i];
        if (c.size == 0)
            continue;
        if (!InRange(c.offset, c.size, archiveSize)) {
            HwDebugPrint("CPK Analyzer: table %d at %llu of %llu bytes lies outside the archive of %llu bytes", i,
                         static_cast<unsigned long long>(c.offset), static_cast<unsigned long long>(c.size),
                         static_cast<unsigned long long>(archiveSize));
            if (sCrcSwitch) {
                HwDebugPrint("W2009051420:The TOC(%d) load failure. Cannot CRC chaeck.", i);
                crcStatus_ = kCrcUnreadable;
            }
            ok = false;
            break;
        }
        c.buffer = AllocBuffer(c.size);
        if (!c.buffer) {
            MemoryReport(kAllocTags[i]);
            ok = false;
            break;
        }
        std::memcpy(c.buffer, bytes + c.offset, c.size);
        PrepareLoaded(i, c.buffer, c.size);
    }
    for (int i = 0; i < 3 && ok; ++i) {
        if (!chunks[i].buffer)
            continue;
        // Open takes the buffer over, also when it fails.
        std::uint8_t* buffer = chunks[i].buffer;
        // Clearing the entry marks the buffer as handed over; otherwise the clean-up loop below
        // would free it a second time.
        chunks[i].buffer = nullptr;
        const std::uint64_t size = chunks[i].size;
        ok = (i == kTableToc ? OpenToc(buffer, size) : i == kTableItoc ? OpenItoc(buffer, size) : OpenGtoc(buffer, size)) != 0;
    }
    for (cChunk& c : chunks)
        FreeBuffer(c.buffer);
    if (!ok) {
        const int status = crcStatus_;
        FreeTables();
        crcStatus_ = status;
        // This has to follow FreeTables, which leaves the idle state.
        state_ = kStateFailed;
        return 0;
    }
    state_ = kStateReady;
    return 1;
}

// Compares as if the entry were written "directory/name", without joining the strings. The path
// "/data/a.bin" equals directory "DATA" with name "A.BIN". One leading slash is ignored on the
// path and on the directory, and an empty directory goes straight to the name.
int CpkAnalyzer::ComparePath(const char* path, const char* directory, const char* name)
{
    const char* p = path ? path : "";
    if (*p == '/' || *p == '\\')
        ++p;
    const char* d = directory ? directory : "";
    if (*d == '/')
        ++d;
    if (*d) {
        for (; *d; ++d, ++p) {
            // A path that ends inside the directory differs here, because its zero meets a
            // non-zero byte, so p never runs past the terminator.
            const int a = Fold(*p), b = Fold(*d);
            if (a != b)
                return a - b;
        }
        const int a = Fold(*p);
        // The directory must end where a path part ends: "data2/x" against "data" gives '2' - '/'
        // = 3, so the path orders after the entry.
        if (a != '/')
            return a - '/';
        ++p;
    }
    const char* n = name ? name : "";
    for (;; ++p, ++n) {
        const int a = Fold(*p), b = Fold(*n);
        if (a != b)
            return a - b;
        if (b == 0)
            return 0;
    }
}

bool CpkAnalyzer::InsideArchive(const CpkFileInfo& info) const
{
    if (archiveSize_ == UINT64_MAX)
        return true;
    // Positions include the base offset while the archive size does not. The first test keeps the
    // subtraction from wrapping for a position before the archive's start.
    if (info.position < baseOffset_ || !InRange(info.position - baseOffset_, info.storedSize, archiveSize_)) {
        HwDebugPrint("CPK Analyzer: file at %llu of %u bytes lies outside the archive",
                     static_cast<unsigned long long>(info.position), info.storedSize);
        return false;
    }
    return true;
}

// Offsets in the TOC are relative to the file area, which starts at 2048 in versions below 8 and
// at ContentOffset from 8 on; the archive's own base offset comes on top.
bool CpkAnalyzer::Position(std::uint64_t offset, std::uint64_t* out) const
{
    const std::uint64_t area = header_.version < kVersionContentOffset ? kFileAreaBase : header_.contentOffset;
    const std::uint64_t add = area + baseOffset_;
    // The first test catches a wrap in area + baseOffset_, the second one in adding the offset.
    if (add < area || offset > UINT64_MAX - add) {
        HwDebugPrint("CPK Analyzer: file offset %llu overflows", static_cast<unsigned long long>(offset));
        return false;
    }
    *out = offset + add;
    return true;
}

// Reads the columns by number, so the TOC's column order matters here. When the position overflows
// or lies outside the archive, the output is cleared instead of left half filled.
int CpkAnalyzer::FillFromRow(std::uint32_t row, CpkFileInfo* out) const
{
    UtfTable* t = toc_.rtv;
    CpkFileInfo info{};
    info.directory = UtfTable::GetString(t, row, 0);
    info.name = UtfTable::GetString(t, row, 1);
    info.storedSize = UtfTable::GetU32(t, row, 2);
    info.extractedSize = UtfTable::GetU32(t, row, 3);
    // An extracted size of 0 means the file is stored as it is, so both sizes are the same.
    if (info.extractedSize == 0)
        info.extractedSize = info.storedSize;
    if (!Position(UtfTable::GetU64(t, row, 4), &info.position)) {
        *out = CpkFileInfo{};
        return 0;
    }
    info.id = UtfTable::GetU32(t, row, 5);
    info.user = UtfTable::GetString(t, row, 6);
    // The eighth column is optional; without it the file's CRC stays 0.
    if (sCrcSwitch && info.storedSize != 0 && UtfTable::GetNumColumns(t) >= 8)
        info.crc = UtfTable::GetU32(t, row, 7);
    if (!InsideArchive(info)) {
        *out = CpkFileInfo{};
        return 0;
    }
    *out = info;
    return 1;
}

// An unsorted TOC is scanned from the start and gives the first match. A sorted one is searched by
// halves, where duplicates may give any of the equal rows.
int CpkAnalyzer::FindRowByName(const char* path) const
{
    UtfTable* t = toc_.rtv;
    const std::int64_t rows = toc_.files;
    auto compare = [&](std::int64_t row) {
        const auto r = static_cast<std::uint32_t>(row);
        return ComparePath(path, UtfTable::GetString(t, r, 0), UtfTable::GetString(t, r, 1));
    };
    if (header_.sorted == 0) {
        for (std::int64_t row = 0; row < rows; ++row)
            if (compare(row) == 0)
                return static_cast<int>(row);
        return -1;
    }
    if (rows == 0)
        return -1;
    std::int64_t lo = 0, hi = rows - 1, mid = hi / 2;
    for (;;) {
        const int c = compare(mid);
        if (c == 0)
            return static_cast<int>(mid);
        // Tested after the comparison, so the last remaining row is still looked at.
        if (lo >= hi)
            return -1;
        if (c > 0) {
            lo = mid + 1;
        } else if (mid == 0) {
            hi = 0;
        } else if (mid == lo) {
            return -1;
        } else {
            // Here mid is above lo, so hi stays at or above lo; the two branches before this one
            // cover the cases where mid - 1 would fall below it.
            hi = mid - 1;
        }
        mid = (lo + hi) / 2;
    }
}

int CpkAnalyzer::FindByName(const char* path, CpkFileInfo* out) const
{
    *out = CpkFileInfo{};
    if (state_ != kStateReady || !toc_.rtv || !path)
        return 0;
    const int row = FindRowByName(path);
    return row >= 0 ? FillFromRow(static_cast<std::uint32_t>(row), out) : 0;
}

int CpkAnalyzer::FindByIndex(std::uint32_t index, CpkFileInfo* out) const
{
    *out = CpkFileInfo{};
    if (state_ != kStateReady)
        return 0;
    if (!toc_.rtv) {
        HwDebugPrint("E2007032001:TocInfo::rtv is null.");
        return 0;
    }
    if (index >= toc_.files) {
        HwDebugPrint("E2007032002:Specified num is more than the number of files(TocInfo::files).");
        return 0;
    }
    return FillFromRow(index, out);
}

namespace {

// The info is taken by reference and so is read after the look-up in the same call has filled it.
// The look-ups clear it first, so a file that is not found gives a location of zeros.
int ToLocation(int found, const CpkFileInfo& info, CpkFileLocation* out)
{
    *out = CpkFileLocation{info.storedSize, info.extractedSize, info.position};
    return found;
}

} // namespace

int CpkAnalyzer::FindByName(const char* path, CpkFileLocation* out) const
{
    CpkFileInfo info;
    return ToLocation(FindByName(path, &info), info, out);
}

int CpkAnalyzer::FindByIndex(std::uint32_t index, CpkFileLocation* out) const
{
    CpkFileInfo info;
    return ToLocation(FindByIndex(index, &info), info, out);
}

int CpkAnalyzer::FindById(std::uint32_t id, CpkFileLocation* out) const
{
    CpkFileInfo info;
    return ToLocation(FindById(id, &info), info, out);
}

// With Align 2048 a size of 5000 becomes 7047 & ~2047 = 6144, and 0 stays 0. OpenItoc has made
// sure that Align is a power of two.
std::uint64_t CpkAnalyzer::Rounded(std::uint64_t size) const
{
    const std::uint64_t a = header_.align;
    return (size + a - 1) & ~(a - 1);
}

std::uint32_t CpkAnalyzer::StoredSize(const cIdList& list, std::uint32_t row) const
{
    return list.wide ? UtfTable::GetU32(list.table, row, 1) : UtfTable::GetU16(list.table, row, 1);
}

// A lower-bound search over ascending ids, so lo ends as the number of smaller ids even when the
// id is absent. For ids 3, 7, 9: searching 7 returns row 1 with 1 smaller, searching 8 returns -1
// with 2 smaller.
std::int64_t CpkAnalyzer::SearchId(const cIdList& list, std::uint16_t id, std::uint32_t* outSmaller)
{
    std::uint32_t lo = 0, hi = list.rows;
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (UtfTable::GetU16(list.table, mid, 0) < id)
            lo = mid + 1;
        else
            hi = mid;
    }
    *outSmaller = lo;
    return (lo < list.rows && UtfTable::GetU16(list.table, lo, 0) == id) ? std::int64_t(lo) : -1;
}

// Starts from the nearest recorded total, if there is an index, and adds the remaining rows one by
// one. With step 3 and n = 6: j = 7 / 3 = 2, so index[1] holds the total before row 5 and only row
// 5 is added.
std::uint64_t CpkAnalyzer::PrefixSize(const cIdList& list, std::uint32_t n) const
{
    std::uint64_t total = 0;
    std::uint32_t row = 0;
    const std::uint32_t k = indexStep_;
    if (list.index && k) {
        const std::uint64_t j = (std::uint64_t(n) + 1) / k;
        const std::uint64_t first = j * k - 1; // row the recorded total stops before
        if (j > 0 && first >= 1) {
            // BuildIdIndex writes no entry before row 0, where the total is 0. With step 1 the
            // entries thus begin at row 1 and lie one place lower, hence the extra 1.
            total = list.index[j - 1 - (k == 1 ? 1 : 0)];
            row = static_cast<std::uint32_t>(first);
        }
    }
    for (; row < n; ++row)
        total += Rounded(StoredSize(list, row));
    return total;
}

int CpkAnalyzer::FindById(std::uint32_t id, CpkFileInfo* out) const
{
    *out = CpkFileInfo{};
    if (state_ != kStateReady)
        return 0;
    return FindByIdInfo(id, out);
}

int CpkAnalyzer::FindByIdInfo(std::uint32_t id, CpkFileInfo* out) const
{
    if (header_.eid == 1) {
        if (!toc_.rtv || !itoc_)
            return 0;
        // This search needs the ITOC rows in ascending id order; column 1 then gives the TOC row,
        // which FindByIndex checks against the row count.
        std::uint32_t lo = 0, hi = itocFiles_;
        while (lo < hi) {
            const std::uint32_t mid = lo + (hi - lo) / 2;
            const std::uint32_t v = UtfTable::GetU32(itoc_, mid, 0);
            if (v == id)
                return FindByIndex(UtfTable::GetU32(itoc_, mid, 1), out);
            if (v < id)
                lo = mid + 1;
            else
                hi = mid;
        }
        return 0;
    }
    if (!dataL_.table && !dataH_.table)
        return 0;
    // The lists hold 16-bit ids; a wider id is in neither.
    if (id > 0xFFFF)
        return 0;
    const auto id16 = static_cast<std::uint16_t>(id);
    std::uint32_t smallerL = 0, smallerH = 0;
    const std::int64_t rowL = SearchId(dataL_, id16, &smallerL);
    const std::int64_t rowH = SearchId(dataH_, id16, &smallerH);
    const cIdList* list = rowL >= 0 ? &dataL_ : rowH >= 0 ? &dataH_ : nullptr;
    if (!list)
        return 0;
    const auto row = static_cast<std::uint32_t>(rowL >= 0 ? rowL : rowH);
    // File data lies in id order across both lists, so the offset is the rounded size of every
    // file with a smaller id in either. With Align 2048, ids 0 and 2 in DataL and id 1 in DataH,
    // sizes 100 and 5000 before id 2 give 2048 + 6144 = 8192.
    const std::uint64_t offset = PrefixSize(dataL_, smallerL) + PrefixSize(dataH_, smallerH);
    CpkFileInfo info{};
    info.id = id;
    info.storedSize = StoredSize(*list, row);
    info.extractedSize = list->wide ? UtfTable::GetU32(list->table, row, 2) : UtfTable::GetU16(list->table, row, 2);
    info.position = std::uint64_t(header_.contentOffset) + baseOffset_ + offset;
    if (sCrcSwitch && info.storedSize != 0 && UtfTable::GetNumColumns(list->table) >= 4)
        info.crc = UtfTable::GetU32(list->table, row, 3);
    if (!InsideArchive(info))
        return 0;
    *out = info;
    return 1;
}

// What BuildIdIndex writes: for each list longer than the step, one entry
// before every row i > 0 with (i + 1) a multiple of the step, and one after
// the last row.
std::uint64_t CpkAnalyzer::GetIdIndexSize(std::uint32_t step) const
{
    if (step == 0)
        return 0;
    std::uint64_t entries = 0;
    for (const cIdList* list : {&dataL_, &dataH_}) {
        // For 10 rows and step 3 this is 10 / 3 + 1 = 4: entries before rows 2, 5 and 8 and one
        // after the last. Step 1 has no entry before row 0, hence rows - 1.
        if (step < list->rows)
            entries += (step == 1 ? list->rows - 1 : list->rows / step) + 1;
    }
    return entries;
}

// Capacity counts entries, not bytes. Lists no longer than the step get no entries and are still
// summed row by row; when that holds for both, the result is still 1.
int CpkAnalyzer::BuildIdIndex(std::uint64_t* buffer, std::uint64_t capacity, std::uint32_t step)
{
    // The old index is dropped first and the new one set only once both lists are written, so a
    // build that runs out of room leaves look-ups correct, just without an index.
    dataL_.index = dataH_.index = nullptr;
    indexStep_ = 0;
    if (!buffer || step == 0 || (!dataL_.table && !dataH_.table))
        return 0;
    std::uint64_t used = 0;
    cIdList* lists[2] = {&dataL_, &dataH_};
    const std::uint64_t* starts[2] = {nullptr, nullptr};
    for (int l = 0; l < 2; ++l) {
        cIdList& list = *lists[l];
        if (step >= list.rows)
            continue;
        starts[l] = buffer + used;
        std::uint64_t total = 0;
        for (std::uint32_t i = 0; i < list.rows; ++i) {
            if (i > 0 && (std::uint64_t(i) + 1) % step == 0) {
                if (used >= capacity)
                    return 0;
                buffer[used++] = total;
            }
            total += Rounded(StoredSize(list, i));
        }
        if (used >= capacity)
            return 0;
        // The closing total is needed when rows + 1 is a multiple of the step: with 11 rows and
        // step 3, PrefixSize for all 11 computes j = 4 and reads index[3], which is this entry.
        buffer[used++] = total;
    }
    dataL_.index = starts[0];
    dataH_.index = starts[1];
    indexStep_ = step;
    return 1;
}
