/*
 * Turns a cue sheet image into typed rows and follows a cue down to its first waveform. Load opens
 * the header, checks its version and opens the sub-tables as views into the caller's image, which
 * must stay in place and writable while the sheet is set. The row accessors check the row index,
 * then fill in defaults for columns the layout lacks. Resolve walks synths, sequences, tracks and
 * links to other sheets, applying command streams to an optional parameter set on the way. Release
 * empties the sheet, and both Set and Reload use it after a failed load.
 */
#include "cue/AcbTables.h"

#include "cue/AcbLayout.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CueExpansion.h"
#include "cue/CueLimitArea.h"
#include "cue/ParameterCommands.h"
#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "platform/kit/Kit.h"

#include <cstring>
#include <new>

const char* const CriAtomTblCsb::kSupportHigh = "\nACB Support Format High/  Ver.1.16.01 Build:\n";
const char* const CriAtomTblCsb::kSupportLow = "\nACB Support Format Low/  Ver.0.05.00 Build:\n";

namespace {

// Marks "no row" in 16-bit index columns, and is the value written to idle synth work slots.
constexpr std::uint16_t kNone = 0xFFFF;

// A sub-table: its header column, its column limit, the version it needs
// and whether the header must have more columns than its number; a table
// whose open may fail without failing the load.
struct cSubTable {
    eAcbTable table;
    int column;
    int maxColumns;
    std::uint32_t version;
    // When set, the header must have more columns than the number in column; column 30 then needs
    // a header of at least 31 columns.
    bool beyondHeader;
    // A table with this flag that does not open is closed and treated as empty, and the load goes
    // on.
    bool optional;
};

// The tables before the wave banks and those after, in load order.
const cSubTable kFirstTables[] = {
    {kAcbCues, kAcbColCues, 8, 0, false, false},
    {kAcbCueNames, kAcbColCueNames, 2, 0, false, true},
    {kAcbSynths, kAcbColSynths, 14, 0, false, false},
    {kAcbWaveforms, kAcbColWaveforms, 8, 0, false, false},
    {kAcbSequences, kAcbColSequences, 11, 0, false, false},
    {kAcbTracks, kAcbColTracks, 7, 0, false, false},
    {kAcbCommands, kAcbColCommands, 1, 0, false, false},
    {kAcbAisacs, kAcbColAisacs, 11, 0, false, false},
    {kAcbGraphs, kAcbColGraphs, 6, 0, false, false},
    {kAcbGlobalAisacRefs, kAcbColGlobalAisacRefs, 1, 0, false, false},
    {kAcbAisacControlNames, kAcbColAisacControlNames, 2, 0, false, false},
    {kAcbAutoModulations, kAcbColAutoModulations, 4, 0, false, false},
};
// Opened after the wave bank and the cue-limit area, and before the late tables.
const cSubTable kLinkTables[] = {
    {kAcbStringValues, kAcbColStringValues, 1, 0x00400000, true, false},
    {kAcbOutsideLinks, kAcbColOutsideLinks, 2, 0x00500000, true, false},
};
const cSubTable kLateTables[] = {
    {kAcbBlockSequences, kAcbColBlockSequences, 11, 0x00810100, true, false},
    {kAcbBlocks, kAcbColBlocks, 16, 0x00810100, true, false},
    {kAcbEvents, kAcbColEvents, 8, 0x01130000, false, false},
    {kAcbActionTracks, kAcbColActionTracks, 7, 0x01150000, false, false},
    {kAcbAcfReferences, kAcbColAcfReferences, 4, 0x01160000, false, false},
};

// The two stream TOC versions are inclusive upper bounds for choosing a column; the others are the
// lowest version that has the feature.
constexpr std::uint32_t kVersionCueLimits = 0x00090000;
constexpr std::uint32_t kVersionName = 0x01070000;
constexpr std::uint32_t kVersionTocOld = 0x00200000;
constexpr std::uint32_t kVersionTocMiddle = 0x00600000;
constexpr std::uint32_t kVersionAcfReferences = 0x01160000;

// Row columns read by the resolution and the accessors.
enum : int {
    kCueId = 0, kCueRefType = 1, kCueRefIndex = 2, kCueUserData = 3, kCueWork = 4, kCueMap = 5, kCueLength = 6,
    kCueMapCount = 7,
    kSynthItems = kAcbSynthItems, kSynthWork = kAcbSynthWork, kSynthCommand = kAcbSynthCommand,
    kSequenceTracks = kAcbSequenceTracks, kSequenceCommand = kAcbSequenceCommand,
    kTrackEvent = kAcbTrackEvent, kTrackCommand = kAcbTrackCommand,
    kAisacCounter = 10,
};
constexpr std::uint32_t kSynthItemSize = 4;
constexpr std::uint16_t kNoteCode = 2000, kNoteCode2 = 2003, kTrackEnd = 4000;

// The serial counter and both callbacks are shared by all sheets.
std::int32_t gSerial = 0;
AcbOutsideResolver gResolver = nullptr;
AcbLoadCallback gLoadCallback = nullptr;

// Lets callers pass the result to strcmp or store it without a null test.
const char* Text(const char* s) { return s ? s : ""; }

// Columns of the common layout: variant sheets add one column at the end.
int LayoutColumns(const UtfView& t, std::uint8_t type) { return t.Columns() - (type != 0 ? 1 : 0); }

// A row's value, or the default when the layout lacks the column.
std::uint32_t IntegerOr(const UtfView& t, std::uint8_t type, std::uint32_t row, int column, std::uint32_t fallback)
{
    return column < LayoutColumns(t, type) ? t.ReadU32(row, column) : fallback;
}

// The list points into the image and its values stay big-endian. An odd trailing byte is dropped:
// 7 bytes give 3 entries. A missing column or null data gives an empty list.
AcbU16List ListOf(const UtfView& t, std::uint8_t type, std::uint32_t row, int column)
{
    if (column >= LayoutColumns(t, type))
        return {};
    std::uint32_t size = 0;
    const std::uint8_t* data = t.ReadData(row, column, &size);
    return data ? AcbU16List{data, size / 2} : AcbU16List{};
}

// With both columns missing the result starts at 0xFFFF and has count 0, which is an empty range.
AcbRowRange RangeOf(const UtfView& t, std::uint8_t type, std::uint32_t row, int first, int count)
{
    return {static_cast<std::uint16_t>(IntegerOr(t, type, row, first, 0xFFFF)),
            static_cast<std::uint16_t>(IntegerOr(t, type, row, count, 0))};
}

} // namespace

// Builds the sheet inside the caller's memory and allocates nothing for it. The start is moved up
// to the type's alignment, so size must also cover that padding; null is returned when the object
// does not fit.
CriAtomTblCsb* CriAtomTblCsb::Construct(void* work, std::size_t size)
{
    void* at = work;
    std::size_t space = size;
    if (!work || !std::align(alignof(CriAtomTblCsb), sizeof(CriAtomTblCsb), at, space))
        return nullptr;
    std::memset(at, 0, sizeof(CriAtomTblCsb));
    auto* t = new (at) CriAtomTblCsb();
    // The value -1 is skipped, so no sheet carries it as a serial. The counter starts at 0, which
    // gives the first sheet serial 1.
    if (++gSerial == -1)
        ++gSerial;
    t->serial_ = gSerial;
    return t;
}

// Release leaves a freshly constructed object behind, so the destructor call that follows has a
// live object to end. The memory itself stays with whoever passed it to Construct.
void CriAtomTblCsb::Destroy()
{
    Release();
    this->~CriAtomTblCsb();
}

void CriAtomTblCsb::SetOutsideResolver(AcbOutsideResolver resolver) { gResolver = resolver; }
void CriAtomTblCsb::SetLoadCallback(AcbLoadCallback callback) { gLoadCallback = callback; }

// Takes an image only while the sheet is empty, with image_ serving as the loaded mark. A failed
// load is released again, so another Set may follow on the same object.
bool CriAtomTblCsb::Set(std::uint8_t* image, std::uint32_t size)
{
    if (image_) {
        Kit::Report("E2009120802:ACB File is already set.");
        return false;
    }
    if (!Load(image, size, false)) {
        Kit::Report("E2009120814:Failed to initialize CriAtomTblCsb. Maybe, This ACB file was made by newer "
                    "format. Please update ADX2 library.");
        Release();
        return false;
    }
    return true;
}

// Drops the present image before trying the new one, so a failed reload leaves the sheet empty and
// does not bring back the old data. The reload flag makes Load leave out the stream TOC, the
// stream header and the load callback.
bool CriAtomTblCsb::Reload(std::uint8_t* image, std::uint32_t size)
{
    Release();
    if (!Load(image, size, true)) {
        Release();
        return false;
    }
    return true;
}

// Returns the sheet to its empty state but keeps its identity: the serial and the use count
// survive, everything else is reset. The banks and list nodes must be let go first, because the
// reset forgets the pointers to them.
void CriAtomTblCsb::Release()
{
    if (memoryBank_)
        criAtomAwb_Release(memoryBank_);
    if (streamBank_)
        criAtomAwb_Release(streamBank_);
    for (int i = 0; i < 2; ++i) {
        // The head is read afresh on each pass, since removing a node changes it. A node is off
        // the list before DetachCue gets it.
        while (CriListNode* n = attached_[i].head) {
            CriList_Remove(&attached_[i], n);
            // Cue records of players keep no link to a sheet that is gone.
            if (i == 1)
                CueExpansion::DetachCue(n);
        }
    }
    // Saved here because constructing the object again overwrites every member.
    const std::int32_t serial = serial_;
    const int uses = uses_;
    this->~CriAtomTblCsb();
    new (this) CriAtomTblCsb();
    serial_ = serial;
    uses_ = uses;
}

// A header column that is missing its data or empty counts as success and leaves the view
// unopened. Only data that is present but does not open can fail, and then only when the table is
// required.
bool CriAtomTblCsb::OpenSub(eAcbTable table, int column, int maxColumns, bool required)
{
    std::uint32_t size = 0;
    const std::uint8_t* data = header_.ReadData(0, column, &size);
    if (!data || size == 0)
        return true;
    // The data lies inside the image, which the caller gave writable.
    if (!tables_[table].Open(const_cast<std::uint8_t*>(data), size, maxColumns)) {
        HwDebugPrint("ACB: table of header column %d does not open", column);
        // Clears whatever the failed Open may have left, so that an optional table is not used
        // half opened.
        tables_[table].Close();
        return !required;
    }
    return true;
}

// Inputs: the image and its size, the reload flag. State: the header and
// sub-table views, the wave banks, the work columns. Output: true with the
// sheet ready; false with a message (the caller releases).
bool CriAtomTblCsb::Load(std::uint8_t* image, std::uint32_t size, bool reload)
{
    // The tests run left to right: the row count is asked for only once the header has opened.
    if (!image || size == 0 || !header_.Open(image, size, kAcbHeaderMaxColumns) || header_.Rows() == 0) {
        Kit::Report("E2011053001:ACB file is made by newer format. Please update ADX2 library.");
        return false;
    }
    // Set before the remaining checks, so a failure further down leaves the sheet marked as loaded
    // until the caller releases it.
    image_ = image;
    imageSize_ = size;
    version_ = header_.ReadU32(0, kAcbColVersion);
    if (version_ < kAcbOldestVersion) {
        Kit::Report("E2010022307:ACB file is made by older format. Please update ADX2 library.");
        return false;
    }
    type_ = header_.ReadU8(0, kAcbColType);
    target_ = header_.ReadU8(0, kAcbColTarget);
    // The hash stays in the image; only the pointer and its length are kept for CheckAcf.
    hash_ = header_.ReadData(0, kAcbColAcfHash, &hashSize_);
    // A header too short for the volume column plays at 1.0.
    volume_ = header_.Columns() > kAcbColVolume ? header_.ReadF32(0, kAcbColVolume) : 1.0f;
    name_ = version_ >= kVersionName ? Text(header_.ReadString(0, kAcbColName)) : "";
    const int headerColumns = header_.Columns();
    // A table that the version or the header width rules out is reported as opened, so the loops
    // stop only on a real failure. At version 0x003FFFFF, for example, the string value table is
    // passed over and its view stays empty.
    auto open = [&](const cSubTable& s) {
        if (version_ < s.version || (s.beyondHeader && headerColumns <= s.column))
            return true;
        return OpenSub(s.table, s.column, s.maxColumns, !s.optional);
    };
    for (const cSubTable& s : kFirstTables)
        if (!open(s))
            return false;
    if (!reload) {
        // Both bounds are inclusive: version 0x00200000 still reads column 20, 0x00200001 reads
        // column 28, and anything above 0x00600000 reads column 62.
        const int column = version_ <= kVersionTocOld ? kAcbColStreamTocOld
                           : version_ <= kVersionTocMiddle ? kAcbColStreamTocMiddle
                                                           : kAcbColStreamToc;
        std::uint32_t tocSize = 0;
        const std::uint8_t* toc = header_.ReadData(0, column, &tocSize);
        if (toc && tocSize) {
            if (column == kAcbColStreamTocMiddle) {
                // The area is the image's tail of that many bytes.
                if (tocSize > size) {
                    HwDebugPrint("ACB: stream TOC area of %u bytes in an image of %u", tocSize, size);
                    return false;
                }
                // Only the length of the column is used here, not its position. With an image of
                // 1000 bytes and a TOC of 200, the area starts at byte 800. The size test above
                // keeps the subtraction from wrapping.
                toc = image + (size - tocSize);
            }
            streamToc_ = const_cast<std::uint8_t*>(toc);
            streamTocSize_ = tocSize;
        }
    }
    std::uint32_t bankSize = 0;
    const std::uint8_t* bank = header_.ReadData(0, kAcbColMemoryAwb, &bankSize);
    if (bank && bankSize) {
        // The bank is read from its place in the image, so the image must outlive memoryBank_. A
        // bank that is present but does not load fails the whole sheet.
        memoryBank_ = criAtomAwb_LoadFromMemory(bank, static_cast<std::int32_t>(bankSize), nullptr, 0);
        if (!memoryBank_)
            return false;
    }
    // The limit columns are read only if the version knows them and the header reaches past the
    // area's own column.
    if (version_ >= kVersionCueLimits && headerColumns > kAcbColCueLimitArea && !LayOutCueLimits())
        return false;
    for (const cSubTable& s : kLinkTables)
        if (!open(s))
            return false;
    // The stream header sits in column 63, the last of 64, so only a header of full width has it.
    if (!reload && version_ >= kVersionTocMiddle && headerColumns >= kAcbHeaderMaxColumns) {
        streamHeader_ = header_.ReadData(0, kAcbColStreamHeader, &streamHeaderSize_);
        // An empty column is turned into null, so a non-null pointer means there are bytes to
        // read.
        if (!streamHeaderSize_)
            streamHeader_ = nullptr;
    }
    for (const cSubTable& s : kLateTables)
        if (!open(s))
            return false;
    // These are addresses of members of this object, so the sheet must not be moved or copied
    // elsewhere in memory while the source is in use.
    aisacSource_ = {&tables_[kAcbAisacs], &tables_[kAcbGraphs], &tables_[kAcbAutoModulations]};
    // Needs the synth table open, and so comes after the table loops.
    ResetWorkColumns();
    // Called once the tables and work columns are ready, for sheets of type 2 on a first load
    // only.
    if (!reload && type_ == 2 && gLoadCallback)
        gLoadCallback(name_);
    // The check only prints warnings; a mismatch does not fail the load.
    CheckAcf();
    return true;
}

// Divides the area inside the image into alignment padding, two list headers per list, and then
// the nodes. A sheet without the area loads normally and leaves cueLimitArea_ null, which the two
// accessors below test for.
bool CriAtomTblCsb::LayOutCueLimits()
{
    std::uint32_t size = 0;
    const std::uint8_t* area = header_.ReadData(0, kAcbColCueLimitArea, &size);
    if (!area || size == 0)
        return true;
    const std::uint16_t lists = header_.ReadU16(0, kAcbColCueLimitLists);
    const std::uint16_t nodes = header_.ReadU16(0, kAcbColCueLimitNodes);
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(area);
    // Bytes up to the next multiple of 4: an address ending in 6 gives 2. The outer remainder
    // turns the 4 of an aligned address into 0.
    const std::uint64_t skip = (4 - address % 4) % 4;
    // Computed in 64 bits, so large counts from the image cannot wrap and slip past the size test.
    const std::uint64_t headers = 2ull * lists * kCueLimitListHeaderSize;
    if (skip + headers + std::uint64_t(nodes) * kCueLimitNodeSize > size) {
        HwDebugPrint("ACB: cue-limit area of %u bytes cannot hold %u lists and %u nodes", size, lists, nodes);
        return false;
    }
    std::uint8_t* base = const_cast<std::uint8_t*>(area) + skip;
    // Only the headers are cleared here; the nodes behind them are strung together into the free
    // chain below.
    std::memset(base, 0, headers);
    std::memset(cueLimitFree_, 0, sizeof cueLimitFree_);
    CueLimitChainFreeNodes(cueLimitFree_, base + headers, nodes);
    // The members are set last, so a refused area leaves them untouched. The base already includes
    // the padding, which is why CueLimitNodeBase does not add it again.
    cueLimitArea_ = base;
    cueLimitLists_ = lists;
    cueLimitNodes_ = nodes;
    return true;
}

std::uint8_t* CriAtomTblCsb::CueLimitNodeBase() const
{
    // Must match the layout in LayOutCueLimits: the nodes start behind two headers for each list.
    return cueLimitArea_ ? cueLimitArea_ + 2ull * cueLimitLists_ * kCueLimitListHeaderSize : nullptr;
}

std::uint32_t CriAtomTblCsb::CueLimitFreeNodes() const
{
    return cueLimitArea_ ? CueLimitCountFreeNodes(cueLimitFree_, CueLimitNodeBase(), cueLimitNodes_) : 0;
}

// Writes 0xFFFF to both work slots of every synth row, so that values left in the image by earlier
// use do not carry over into this load.
void CriAtomTblCsb::ResetWorkColumns()
{
    UtfView& synths = tables_[kAcbSynths];
    // A column that takes no write is refused once: its table may have no
    // bytes per row and any number of rows.
    bool refused = false;
    for (int slot = 0; slot < 2; ++slot) {
        if (!synths.Writable(kSynthWork + slot)) {
            // An empty table has nothing to reset, so it does not count as refused.
            refused |= synths.Rows() != 0;
            continue;
        }
        for (std::uint32_t row = 0; row < synths.Rows(); ++row)
            synths.WriteU16(row, kSynthWork + slot, kNone);
    }
    if (refused)
        HwDebugPrint("ACB: synth work columns are missing or constant; their writes are refused");
}

// Compares the 16-byte hash in the sheet with that of the registered ACF. It says nothing when no
// ACF is registered, or when the hash is absent, shorter than 16 bytes or all zero.
void CriAtomTblCsb::CheckAcf() const
{
    if (!IsAcfRegistered(false) || !hash_ || hashSize_ < 16)
        return;
    bool zero = true;
    for (std::uint32_t i = 0; i < 16; ++i)
        zero &= hash_[i] == 0;
    if (zero)
        return;
    const std::uint8_t* registered = GetAcfConsistencyBlock();
    if (!registered) {
        Kit::Report("W2010030405:ACF file is not registered.");
        return;
    }
    // Equal hashes settle the matter, and the references are not looked at.
    if (std::memcmp(registered, hash_, 16) == 0)
        return;
    bool ok = false;
    // A differing hash is a mismatch for older sheets. From version 0x01160000 on, the sheet lists
    // the names it depends on, and the ACF is still accepted if every one of them is found; an
    // empty list passes.
    if (version_ >= kVersionAcfReferences) {
        ok = true;
        for (std::uint32_t i = 0; i < tables_[kAcbAcfReferences].DistinctRows(); ++i) {
            AcbAcfReferenceRow r;
            AcfReference(i, &r);
            // Types 1 and 2 are the game variables, by id and by name.
            switch (r.type) {
            case 1: ok &= AcfGameVariableExistsById(r.id); break;
            case 2: ok &= AcfGameVariableExists(r.name); break;
            case 3: ok &= AcfCategoryMatches(r.id, r.name); break;
            case 4: ok &= AcfGlobalAisacExists(r.name); break;
            case 5: ok &= AcfAisacControlExists(r.name); break;
            case 6: ok &= AcfVoiceLimitGroupExists(r.name); break;
            case 7: ok &= AcfSelectorLabelExists(r.name, r.second); break;
            case 8: ok &= AcfSelectorExists(r.name); break;
            // A reference type not known here counts as a failed match.
            default: ok = false; break;
            }
        }
    }
    if (!ok)
        Kit::ReportError(Kit::kLevelWarning, "E2010022306:Failed in the consistency check of the ACF file.");
}

bool CriAtomTblCsb::HasStream() const
{
    if (!image_) {
        Kit::Report("E2010031902:An ACB file is not yet loaded.");
        return false;
    }
    return streamToc_ != nullptr;
}

// Hands out the writable area in the image itself, not a copy. Without a TOC the result is null.
std::uint8_t* CriAtomTblCsb::StreamTocWork(std::uint32_t* size) const
{
    if (size)
        *size = streamTocSize_;
    return streamToc_;
}

const std::uint8_t* CriAtomTblCsb::StreamHeader(std::uint32_t* size) const
{
    if (size)
        *size = streamHeaderSize_;
    return streamHeader_;
}

// Bisection of the ascending id column, the middle rounded up.
std::int32_t CriAtomTblCsb::CueIndexById(std::int32_t id) const
{
    const UtfView& cues = tables_[kAcbCues];
    // Negative ids are refused before the cast, as they would otherwise become large unsigned
    // keys.
    if (!image_ || id < 0 || cues.Rows() == 0)
        return -1;
    const std::uint32_t key = static_cast<std::uint32_t>(id);
    // Signed and wider than the row number, so hi can reach -1 when the key is below the first id
    // and the loop then ends.
    std::int64_t lo = 0, hi = std::int64_t(cues.Rows()) - 1;
    while (lo <= hi) {
        // For rows 0 to 3 the first probe is row 2. With two equal ids in rows 0 and 1 the first
        // probe is row 1, so that is the row returned: a duplicate id does not resolve to its
        // first row.
        const std::int64_t mid = lo + (hi - lo + 1) / 2;
        const std::uint32_t v = cues.ReadU32(static_cast<std::uint32_t>(mid), kCueId);
        if (v == key)
            return static_cast<std::int32_t>(mid);
        if (v < key)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

// Bisects the name table, which must be in ascending strcmp order, and then takes the cue's row
// from the second column. The two tables are ordered independently, so the position of the name is
// not the cue index.
std::int32_t CriAtomTblCsb::CueIndexByName(const char* name) const
{
    const UtfView& names = tables_[kAcbCueNames];
    if (!image_ || !name || names.Rows() == 0)
        return -1;
    const UtfView::StringColumn column = names.Strings(0);
    std::int64_t lo = 0, hi = std::int64_t(column.rows) - 1;
    while (lo <= hi) {
        const std::int64_t mid = lo + (hi - lo + 1) / 2;
        const int order = std::strcmp(Text(column.Get(static_cast<std::uint32_t>(mid))), name);
        if (order == 0) {
            const std::uint16_t index = names.ReadU16(static_cast<std::uint32_t>(mid), 1);
            // The row number comes from the image, so it is checked against the cue table before
            // it is returned.
            return IsCueIndex(index) ? index : -1;
        }
        if (order < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

// Also turns away the -1 that the lookups return for "not found", so their results can be passed
// on without a test.
bool CriAtomTblCsb::IsCueIndex(std::int32_t index) const
{
    return image_ && index >= 0 && static_cast<std::uint32_t>(index) < tables_[kAcbCues].Rows();
}

std::int32_t CriAtomTblCsb::CueIdByName(const char* name) const
{
    const std::int32_t index = CueIndexByName(name);
    return index < 0 ? -1 : static_cast<std::int32_t>(tables_[kAcbCues].ReadU32(static_cast<std::uint32_t>(index), kCueId));
}

std::uint32_t CriAtomTblCsb::CueLengthById(std::int32_t id) const
{
    AcbCueRow row;
    // A failed lookup gives -1, which becomes 0xFFFFFFFF here. CueRow casts it back to -1 and
    // refuses it, so an unknown cue has length 0.
    return CueRow(static_cast<std::uint32_t>(CueIndexById(id)), &row) ? row.length : 0;
}

std::uint32_t CriAtomTblCsb::CueLengthByName(const char* name) const
{
    AcbCueRow row;
    return CueRow(static_cast<std::uint32_t>(CueIndexByName(name)), &row) ? row.length : 0;
}

// Fills the row from its defaults upward and returns false without touching the output when the
// index is out of range. The pointers in the row lead into the image and live no longer than it
// does.
bool CriAtomTblCsb::CueRow(std::uint32_t index, AcbCueRow* out) const
{
    const UtfView& cues = tables_[kAcbCues];
    if (!out || !IsCueIndex(static_cast<std::int32_t>(index)))
        return false;
    *out = AcbCueRow{};
    out->id = cues.ReadU32(index, kCueId);
    out->refType = cues.ReadU8(index, kCueRefType);
    out->refIndex = cues.ReadU16(index, kCueRefIndex);
    out->userData = Text(cues.ReadString(index, kCueUserData));
    out->work = cues.ReadU16(index, kCueWork);
    // Tables with fewer than 8 columns have no separate entry count, and the map is then always
    // four entries long.
    if (cues.Columns() < 8) {
        // The column's own four bytes are the map.
        const std::uint32_t word = cues.ReadU32(index, kCueMap);
        for (int i = 0; i < 4; ++i)
            out->inlineMap[i] = static_cast<std::uint8_t>(word >> (24 - 8 * i));
        out->mapCount = 4;
    } else {
        std::uint32_t size = 0;
        out->map = cues.ReadData(index, kCueMap, &size);
        const std::uint32_t count = cues.ReadU8(index, kCueMapCount);
        // The count is cut to the bytes present: 6 entries named in 4 bytes become 4, and the
        // message below reports it. Null data gives no entries.
        out->mapCount = out->map ? (count < size ? count : size) : 0;
        if (count > out->mapCount)
            HwDebugPrint("ACB: cue %u names %u control map entries in %u bytes", out->id, count, size);
    }
    out->length = cues.Columns() > kCueLength ? cues.ReadU32(index, kCueLength) : 0;
    return true;
}

bool CriAtomTblCsb::WaveformRow(std::uint32_t index, AcbWaveformInfo* out) const
{
    const UtfView& w = tables_[kAcbWaveforms];
    if (!out || !image_ || index >= w.Rows())
        return false;
    *out = AcbWaveformInfo{};
    out->waveId = w.ReadU16(index, 0);
    const std::uint8_t encoding = w.ReadU8(index, 1);
    // Codes 14 to 17 pack a format and a variant into one number: 15 becomes format 0, variant 1,
    // and 16 becomes format 2, variant 2. Other codes are passed through as the format with
    // variant 0.
    switch (encoding) {
    case 14: out->format = 0; out->variant = 2; break;
    case 15: out->format = 0; out->variant = 1; break;
    case 16: out->format = 2; out->variant = 2; break;
    case 17: out->format = 2; out->variant = 1; break;
    default: out->format = encoding; out->variant = 0; break;
    }
    // The column numbers come from the shared layout table, so a change there reaches this reader
    // without an edit here.
    const AcbWaveformFields& f = kAcbWaveformFields;
    out->channels = w.ReadU8(index, f.channels.column);
    out->loop = w.ReadU8(index, f.loop.column);
    out->streaming = w.ReadU8(index, f.streaming.column);
    out->rate = w.ReadU16(index, f.rate.column);
    out->samples = w.ReadU32(index, f.samples.column);
    out->extra = w.ReadData(index, f.extra.column, &out->extraSize);
    return true;
}

// Finds the cue and starts the walk at depth 0. The set may be null, in which case the waveform is
// looked up without running any commands.
bool CriAtomTblCsb::WaveformInfoById(std::int32_t id, AcbWaveformInfo* out, ParameterSet* set) const
{
    AcbCueRow row;
    return CueRow(static_cast<std::uint32_t>(CueIndexById(id)), &row) &&
           Resolve(row.refType, row.refIndex, out, set, 0);
}

bool CriAtomTblCsb::WaveformInfoByName(const char* name, AcbWaveformInfo* out, ParameterSet* set) const
{
    AcbCueRow row;
    return CueRow(static_cast<std::uint32_t>(CueIndexByName(name)), &row) &&
           Resolve(row.refType, row.refIndex, out, set, 0);
}

// A null set or an index of 0xFFFF means there is nothing to run.
void CriAtomTblCsb::ApplyCommands(std::uint16_t index, ParameterSet* set) const
{
    if (!set || index == kNone)
        return;
    std::uint32_t size = 0;
    const std::uint8_t* stream = CommandStream(index, &size);
    // The stream lies in the writable image.
    if (stream)
        InterpretParameterCommands(*set, const_cast<std::uint8_t*>(stream), size, nullptr, nullptr, 0);
}

// Inputs: a reference (type, row), the depth of the chain so far. Output:
// true with the first waveform the reference reaches; false for nothing,
// a row out of range, or a chain deeper than kAcbMaxReferenceDepth.
bool CriAtomTblCsb::Resolve(int type, std::uint32_t index, AcbWaveformInfo* out, ParameterSet* set, int depth) const
{
    // References may form a loop, such as a synth that lists itself as an item. The depth limit is
    // what ends such a chain, so each nested Resolve call has to pass on depth + 1.
    if (depth >= kAcbMaxReferenceDepth) {
        HwDebugPrint("ACB: reference chain of \"%s\" deeper than %d; resolved to nothing", name_,
                     kAcbMaxReferenceDepth);
        return false;
    }
    switch (type) {
    case kAcbRefWaveform:
        return WaveformRow(index, out);
    case kAcbRefSynth:
    case kAcbRefSynth2: {
        const UtfView& synths = tables_[kAcbSynths];
        if (index >= synths.Rows())
            return false;
        if (LayoutColumns(synths, type_) > kSynthCommand)
            ApplyCommands(synths.ReadU16(index, kSynthCommand), set);
        const std::uint32_t count = SynthItemCount(static_cast<std::uint16_t>(index));
        for (std::uint32_t n = 0; n < count; ++n) {
            std::uint16_t t = 0, i = 0;
            // The items are tried in stored order, and the first one that reaches a waveform ends
            // the search.
            if (SynthItem(static_cast<std::uint16_t>(index), n, &t, &i) && Resolve(t, i, out, set, depth + 1))
                return true;
        }
        return false;
    }
    case kAcbRefSequence:
    case kAcbRefSequence2:
    case kAcbRefBlockSequence: {
        // The two tables keep their track list and command in the same columns, 2 and 3, which is
        // why one branch can read both.
        const UtfView& s = tables_[type == kAcbRefBlockSequence ? kAcbBlockSequences : kAcbSequences];
        if (index >= s.Rows())
            return false;
        ApplyCommands(s.ReadU16(index, kSequenceCommand), set);
        std::uint32_t size = 0;
        const std::uint8_t* list = s.ReadData(index, kSequenceTracks, &size);
        // The depth is passed on unchanged, because ScanEvents adds one when it follows a note.
        return list && ResolveTracks(list, size / 2, out, set, depth);
    }
    case kAcbRefOutsideLink: {
        AcbOutsideLinkRow link;
        // Starts at -1, so CueRow refuses it if the resolver leaves it unset.
        std::int32_t cue = -1;
        if (!OutsideLink(static_cast<std::uint16_t>(index), &link) || !gResolver)
            return false;
        const CriAtomTblCsb* sheet = gResolver(link.id, link.name, &cue);
        AcbCueRow row;
        return sheet && sheet->CueRow(static_cast<std::uint32_t>(cue), &row) &&
               sheet->Resolve(row.refType, row.refIndex, out, set, depth + 1);
    }
    default:
        return false;
    }
}

bool CriAtomTblCsb::ResolveTracks(const std::uint8_t* list, std::uint32_t count, AcbWaveformInfo* out,
                                  ParameterSet* set, int depth) const
{
    const UtfView& tracks = tables_[kAcbTracks];
    for (std::uint32_t n = 0; n < count; ++n) {
        const std::uint16_t track = ByteLoad::BE16(list + 2 * n);
        // A track number outside the table is passed over, and the tracks after it are still
        // tried.
        if (track >= tracks.Rows())
            continue;
        // Runs before the events are scanned, so the track's parameters are in the set ahead of
        // those of anything its notes refer to.
        ApplyCommands(tracks.ReadU16(track, kTrackCommand), set);
        if (ScanEvents(track, out, set, depth))
            return true;
    }
    return false;
}

// The track's event stream: notes are followed, 0 and 4000 end the track,
// anything else is skipped by its size.
bool CriAtomTblCsb::ScanEvents(std::uint16_t track, AcbWaveformInfo* out, ParameterSet* set, int depth) const
{
    std::uint32_t size = 0;
    const std::uint8_t* stream = CommandStream(tables_[kAcbTracks].ReadU16(track, kTrackEvent), &size);
    if (!stream)
        return false;
    // Each event is a two-byte code, a one-byte payload size and the payload. The bytes 07 D0 04
    // 00 02 00 05 are code 2000 with 4 payload bytes, naming type 2 and row 5; the next event
    // starts at byte 7.
    for (std::uint32_t at = 0; at + 3 <= size;) {
        const std::uint16_t code = ByteLoad::BE16(stream + at);
        const std::uint32_t payload = stream[at + 2];
        // A payload that would run past the end of the stream also ends the track.
        if (code == 0 || code == kTrackEnd || at + 3 + payload > size)
            return false;
        // Four payload bytes are needed for the type and the row. A note that resolves to nothing
        // does not stop the scan.
        if ((code == kNoteCode || code == kNoteCode2) && payload >= 4 &&
            Resolve(ByteLoad::BE16(stream + at + 3), ByteLoad::BE16(stream + at + 5), out, set, depth + 1))
            return true;
        at += 3 + payload;
    }
    return false;
}

const std::uint8_t* CriAtomTblCsb::CommandStream(std::uint16_t index, std::uint32_t* size) const
{
    if (size)
        *size = 0;
    const UtfView& c = tables_[kAcbCommands];
    return index < c.Rows() ? c.ReadData(index, 0, size) : nullptr;
}

const char* CriAtomTblCsb::StringValue(std::uint16_t index) const
{
    const UtfView& s = tables_[kAcbStringValues];
    return index < s.Rows() ? s.ReadString(index, 0) : nullptr;
}

// A link names its sheet by id, or by a row of the string value table when the id is 0xFFFFFFFF.
// It returns false when the id is that marker and the string cannot be found, so a true result has
// either an id or a name.
bool CriAtomTblCsb::OutsideLink(std::uint16_t index, AcbOutsideLinkRow* out) const
{
    const UtfView& l = tables_[kAcbOutsideLinks];
    if (!out || index >= l.Rows())
        return false;
    out->id = l.ReadU32(index, 0);
    out->name = out->id == 0xFFFFFFFFu ? StringValue(l.ReadU16(index, 1)) : nullptr;
    return out->id != 0xFFFFFFFFu || out->name;
}

bool CriAtomTblCsb::AcfReference(std::uint32_t index, AcbAcfReferenceRow* out) const
{
    const UtfView& r = tables_[kAcbAcfReferences];
    if (!out || index >= r.Rows())
        return false;
    out->type = r.ReadU8(index, 0);
    out->name = Text(r.ReadString(index, 1));
    out->second = Text(r.ReadString(index, 2));
    out->id = r.ReadU32(index, 3);
    return true;
}

std::uint32_t CriAtomTblCsb::SynthItemCount(std::uint16_t synth) const
{
    const UtfView& s = tables_[kAcbSynths];
    std::uint32_t size = 0;
    if (synth >= s.Rows() || !s.ReadData(synth, kSynthItems, &size))
        return 0;
    // An item takes 4 bytes, a type and a row. Synths of type 2 keep a second copy of the list
    // behind the first, so 24 bytes are 6 items normally but 3 for type 2.
    return size / (s.ReadU8(synth, 0) == 2 ? 2 * kSynthItemSize : kSynthItemSize);
}

bool CriAtomTblCsb::SynthItem(std::uint16_t synth, std::uint32_t n, std::uint16_t* type, std::uint16_t* index) const
{
    const UtfView& s = tables_[kAcbSynths];
    std::uint32_t size = 0;
    const std::uint8_t* items = synth < s.Rows() ? s.ReadData(synth, kSynthItems, &size) : nullptr;
    // The doubled width only lowers the bound, so that the second copy is not counted. The reads
    // below still step by 4 bytes: item 2 of a 24-byte type 2 list is at bytes 8 to 11.
    const std::uint32_t width = s.ReadU8(synth, 0) == 2 ? 2 * kSynthItemSize : kSynthItemSize;
    if (!items || n >= size / width)
        return false;
    *type = ByteLoad::BE16(items + n * kSynthItemSize);
    *index = ByteLoad::BE16(items + n * kSynthItemSize + 2);
    return true;
}

// A slot other than 0 or 1 reads as 0xFFFF, as an idle slot does; without the test it would reach
// into neighbouring columns.
std::uint16_t CriAtomTblCsb::SynthWork(std::uint16_t synth, int slot) const
{
    return slot == 0 || slot == 1 ? tables_[kAcbSynths].ReadU16(synth, kSynthWork + slot) : kNone;
}

// Changes the image itself. False means a slot out of range or a write that the view refused.
bool CriAtomTblCsb::WriteSynthWork(std::uint16_t synth, int slot, std::uint16_t value)
{
    return (slot == 0 || slot == 1) && tables_[kAcbSynths].WriteU16(synth, kSynthWork + slot, value);
}

// Sheets without the counter column read as 0, and WriteAisacCounter refuses to write there. Both
// use the layout's column count, so the extra column of a variant sheet is not mistaken for the
// counter.
std::uint8_t CriAtomTblCsb::AisacCounter(std::uint16_t aisac) const
{
    const UtfView& a = tables_[kAcbAisacs];
    return LayoutColumns(a, type_) > kAisacCounter ? a.ReadU8(aisac, kAisacCounter) : 0;
}

bool CriAtomTblCsb::WriteAisacCounter(std::uint16_t aisac, std::uint8_t value)
{
    UtfView& a = tables_[kAcbAisacs];
    return LayoutColumns(a, type_) > kAisacCounter && a.WriteU8(aisac, kAisacCounter, value);
}

// Collects one synth row; its lists are pointers into the image, not copies.
bool CriAtomTblCsb::SynthRow(std::uint16_t index, AcbSynthRow* out) const
{
    const UtfView& s = tables_[kAcbSynths];
    if (!out || index >= s.Rows())
        return false;
    *out = AcbSynthRow{};
    out->type = s.ReadU8(index, kAcbSynthType);
    out->groupName = Text(s.ReadString(index, kAcbSynthGroupName));
    // The main command is in column 10 and the second one in column 2, so the array order is not
    // the column order.
    out->commands[0] = static_cast<std::uint16_t>(IntegerOr(s, type_, index, kAcbSynthCommand, kNone));
    out->commands[1] = static_cast<std::uint16_t>(IntegerOr(s, type_, index, kAcbSynthCommand2, kNone));
    std::uint32_t size = 0;
    const std::uint8_t* items = s.ReadData(index, kSynthItems, &size);
    if (items) {
        const bool shuffle = out->type == 2;
        // The same division as in SynthItemCount; the two must agree on how many items a list
        // holds.
        out->itemCount = size / (shuffle ? 2 * kSynthItemSize : kSynthItemSize);
        out->items = items;
        // The copy lies in the writable image.
        if (shuffle && out->itemCount)
            out->shuffled = const_cast<std::uint8_t*>(items) + out->itemCount * kSynthItemSize;
    }
    out->values = ListOf(s, type_, index, kAcbSynthValues);
    out->curves = ListOf(s, type_, index, kAcbSynthCurves);
    out->globalCurves = RangeOf(s, type_, index, kAcbSynthGlobalFirst, kAcbSynthGlobalCount);
    out->actions = RangeOf(s, type_, index, kAcbSynthActionFirst, kAcbSynthActionCount);
    return true;
}

namespace {

// The tracks of a sequence row: the count column bounds the list, and a
// list of twice that many holds the shuffled copy behind it.
void ReadTracks(const UtfView& t, std::uint8_t type, std::uint32_t row, int countColumn, int listColumn,
                AcbSequenceRow* out)
{
    // Counts every entry in the column, including a shuffled copy if there is one.
    const AcbU16List all = ListOf(t, type, row, listColumn);
    const std::uint32_t count = t.ReadU16(row, countColumn);
    // The smaller number wins, so a count column that claims more than the data holds cannot lead
    // past its end.
    out->tracks = {all.data, count < all.count ? count : all.count};
    // Without room for a copy, the shuffled list is the ordered list itself.
    out->shuffled = out->tracks;
    if (all.count >= 2 * out->tracks.count && out->tracks.count)
        out->shuffled = {all.data + 2 * out->tracks.count, out->tracks.count};
}

} // namespace

bool CriAtomTblCsb::SequenceRow(std::uint16_t index, AcbSequenceRow* out) const
{
    const UtfView& s = tables_[kAcbSequences];
    if (!out || index >= s.Rows())
        return false;
    *out = AcbSequenceRow{};
    ReadTracks(s, type_, index, kAcbSequenceTrackCount, kAcbSequenceTracks, out);
    out->type = static_cast<std::uint8_t>(IntegerOr(s, type_, index, kAcbSequenceType, 0));
    out->commands[0] = s.ReadU16(index, kAcbSequenceCommand);
    out->values = ListOf(s, type_, index, kAcbSequenceValues);
    out->curves = ListOf(s, type_, index, kAcbSequenceCurves);
    out->globalCurves = RangeOf(s, type_, index, kAcbSequenceGlobalFirst, kAcbSequenceGlobalCount);
    out->actions = RangeOf(s, type_, index, kAcbSequenceActionFirst, kAcbSequenceActionCount);
    return true;
}

// Fills the same row type as SequenceRow, so both kinds can be handled alike. Block sequences add
// a block list and a second command, and leave the global curves at their defaults.
bool CriAtomTblCsb::BlockSequenceRow(std::uint16_t index, AcbSequenceRow* out) const
{
    const UtfView& s = tables_[kAcbBlockSequences];
    if (!out || index >= s.Rows())
        return false;
    *out = AcbSequenceRow{};
    ReadTracks(s, type_, index, kAcbBlockSequenceTrackCount, kAcbBlockSequenceTracks, out);
    out->type = static_cast<std::uint8_t>(IntegerOr(s, type_, index, kAcbBlockSequenceType, 0));
    out->commands[0] = s.ReadU16(index, kAcbBlockSequenceCommand);
    out->commands[1] = static_cast<std::uint16_t>(IntegerOr(s, type_, index, kAcbBlockSequenceCommand2, kNone));
    out->blocks = ListOf(s, type_, index, kAcbBlockSequenceBlocks);
    out->values = ListOf(s, type_, index, kAcbBlockSequenceValues);
    out->curves = ListOf(s, type_, index, kAcbBlockSequenceCurves);
    out->actions = RangeOf(s, type_, index, kAcbBlockSequenceActionFirst, kAcbBlockSequenceActionCount);
    return true;
}

bool CriAtomTblCsb::BlockRow(std::uint16_t index, AcbBlockRow* out) const
{
    const UtfView& b = tables_[kAcbBlocks];
    if (!out || index >= b.Rows())
        return false;
    *out = AcbBlockRow{};
    const AcbU16List all = ListOf(b, type_, index, kAcbBlockTracks);
    const std::uint32_t count = b.ReadU16(index, kAcbBlockTrackCount);
    // Bounded as in ReadTracks, but a block has no shuffled copy to look for.
    out->tracks = {all.data, count < all.count ? count : all.count};
    out->number = b.ReadU16(index, kAcbBlockNumber);
    out->transition = b.ReadU8(index, kAcbBlockTransition);
    out->next = static_cast<std::uint16_t>(IntegerOr(b, type_, index, kAcbBlockNext, kNone));
    out->second = b.ReadU8(index, kAcbBlockSecond);
    out->previous = b.ReadU8(index, kAcbBlockPrevious);
    out->divisions = b.ReadU16(index, kAcbBlockDivisions);
    out->lengthMs = b.ReadU32(index, kAcbBlockLength);
    out->curves = ListOf(b, type_, index, kAcbBlockCurves);
    out->actions = RangeOf(b, type_, index, kAcbBlockActionFirst, kAcbBlockActionCount);
    return true;
}

bool CriAtomTblCsb::TrackRow(std::uint16_t index, AcbTrackRow* out) const
{
    const UtfView& t = tables_[kAcbTracks];
    if (!out || index >= t.Rows())
        return false;
    *out = AcbTrackRow{};
    out->eventIndex = t.ReadU16(index, kAcbTrackEvent);
    // Both commands fall back to 0xFFFF, which ApplyCommands treats as nothing to run.
    out->commands[0] = static_cast<std::uint16_t>(IntegerOr(t, type_, index, kAcbTrackCommand, kNone));
    out->commands[1] = static_cast<std::uint16_t>(IntegerOr(t, type_, index, kAcbTrackCommand2, kNone));
    out->curves = ListOf(t, type_, index, kAcbTrackCurves);
    return true;
}

bool CriAtomTblCsb::EventRow(std::uint16_t index, AcbEventRow* out) const
{
    const UtfView& e = tables_[kAcbEvents];
    if (!out || index >= e.Rows())
        return false;
    *out = AcbEventRow{};
    out->kind = e.ReadU8(index, kAcbEventKind);
    out->sheet = Text(e.ReadString(index, kAcbEventSheet));
    // Passed on as stored; the value 0xFFFFFFFF tells the caller to go by cueName.
    out->cueId = e.ReadU32(index, kAcbEventCueId);
    out->cueName = Text(e.ReadString(index, kAcbEventCueName));
    out->command = static_cast<std::uint16_t>(IntegerOr(e, type_, index, kAcbEventCommand, kNone));
    return true;
}

// Action tracks are returned in the row type used for events, with the target kind stored in kind.
bool CriAtomTblCsb::ActionTrackRow(std::uint16_t index, AcbEventRow* out) const
{
    const UtfView& a = tables_[kAcbActionTracks];
    if (!out || index >= a.Rows())
        return false;
    *out = AcbEventRow{};
    out->kind = a.ReadU8(index, kAcbActionTarget);
    out->sheet = Text(a.ReadString(index, kAcbActionSheet));
    // The column is read as 32 bits, and only the low 16 are kept as the command row.
    out->command = static_cast<std::uint16_t>(a.ReadU32(index, kAcbActionCommand));
    out->cueName = Text(a.ReadString(index, kAcbActionCueName));
    const std::uint16_t id = static_cast<std::uint16_t>(IntegerOr(a, type_, index, kAcbActionCueId, kNone));
    // Widens the 16-bit "no id" mark to the 32-bit one that EventRow uses: 0xFFFF becomes
    // 0xFFFFFFFF, while 0x0012 stays 0x12. A table without the id column takes the same path and
    // goes by name.
    out->cueId = id == kNone ? 0xFFFFFFFFu : id;
    return true;
}

// Returns a row of the AISAC control name table, which AisacControlName turns into text, or 0xFFFF
// when the given row is out of range.
std::uint16_t CriAtomTblCsb::GlobalAisacReference(std::uint32_t row) const
{
    const UtfView& g = tables_[kAcbGlobalAisacRefs];
    return row < g.Rows() ? g.ReadU16(row, 0) : kNone;
}

const char* CriAtomTblCsb::AisacControlName(std::uint16_t row) const
{
    const UtfView& n = tables_[kAcbAisacControlNames];
    return row < n.Rows() ? n.ReadString(row, 0) : nullptr;
}

// Looks up a cue from what it refers to, the reverse of the usual direction. No column is ordered
// for this, so the rows are read one by one; if several cues share the reference, the first one's
// id is returned, and -1 if there is none.
std::int32_t CriAtomTblCsb::CueIdOfReference(std::uint8_t type, std::uint16_t index) const
{
    const UtfView& cues = tables_[kAcbCues];
    for (std::uint32_t row = 0; row < cues.DistinctRows(); ++row)
        if (cues.ReadU8(row, kCueRefType) == type && cues.ReadU16(row, kCueRefIndex) == index)
            return static_cast<std::int32_t>(cues.ReadU32(row, kCueId));
    return -1;
}
