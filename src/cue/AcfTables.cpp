/*
 * Opens the tables of one ACF image in place and answers look-ups by name, id or index from them.
 * Load reads the header row, refuses an image that is too old or needs too many categories, then
 * walks kSubTables and opens each table that the version and target allow. Pointers into the image
 * are kept and the cue-limit area is written there, so the image has to stay alive and writable
 * while loaded. The finders bisect a sorted first column where they can and answer kAcfNone for a
 * miss.
 */
#include "cue/AcfTables.h"

#include "cue/CueLimitArea.h"

#include "hw/debug/HwDebug.h"
#include "platform/kit/Kit.h"

#include <cstring>

namespace {

// Header columns.
enum : int {
    kColVersion = 2, kColType = 3, kColTarget = 4, kColHash = 5, kColCueLimitArea = 22, kColCueLimitSlots = 23,
    kColCueLimitNodes = 24, kColName = 26, kColDspParameters = 29, kColCategoriesPerPlayback = 31,
    kColPlaybackFlag = 33,
};

// Target values that let the DSP tables load; with any other value Load skips them with a warning
// and carries on.
constexpr std::uint8_t kTargetAny = 0, kTargetOurs = 6;

// A sub-table: its header column, its column limit and the version it
// needs; DSP tables load only when the target matches.
struct cSubTable {
    eAcfTable table;
    int column;
    int maxColumns;
    // 0 means no gate of its own, since Load has already refused everything below
    // kAcfOldestVersion.
    std::uint32_t version;
    bool dsp;
};

// In load order.
const cSubTable kSubTables[] = {
    {kAcfVoiceLimitGroups, 6, 2, 0, false},
    {kAcfSpare, 7, 1, 0, false},
    {kAcfDspSettings, 8, 7, 0, true},
    {kAcfDspBuses, 9, 10, 0, true},
    {kAcfDspEffects, 10, 3, 0, true},
    {kAcfDspSends, 11, 4, 0, true},
    {kAcfAisacControlNames, 12, 2, 0, false},
    {kAcfGlobalAisacs, 13, 11, 0, false},
    {kAcfGraphs, 14, 6, 0, false},
    {kAcfGlobalAisacNames, 15, 2, 0, false},
    {kAcfAutoModulations, 16, 4, 0, false},
    {kAcfCategories, 17, 7, 0, false},
    {kAcfCategoryNames, 18, 2, 0, false},
    {kAcfCategoryParameters, 19, 1, 0x00060000, false},
    {kAcfCategoryReacts, 20, 9, 0x00060000, false},
    {kAcfAisacs, 25, 11, 0x00800000, false},
    {kAcfGameVariables, 27, 9, 0x00840000, false},
    {kAcfGameVariableNames, 28, 2, 0x00840000, false},
    {kAcfDspSnapshots, 30, 5, 0x00850000, false},
    {kAcfSelectors, 34, 3, 0x01050000, false},
    {kAcfSelectorLabels, 35, 1, 0x01050000, false},
};

constexpr std::uint32_t kVersionCueLimits = 0x00070000;
constexpr std::uint32_t kVersionName = 0x00830000;
constexpr std::uint32_t kVersionDspParameters = 0x00850000;
constexpr std::uint32_t kVersionCategoriesPerPlayback = 0x00870000;
constexpr std::uint32_t kVersionPlaybackFlag = 0x01030000;

// Snapshot columns of a DSP setting.
constexpr int kColFirstSnapshot = 5, kColSnapshotCount = 6;


// Turns a null string into an empty one, so strcmp and the stored names never see null.
const char* Text(const char* s) { return s ? s : ""; }

} // namespace

// Folds the stored ranges down: 10000 becomes 1000, 20000 becomes 2000, 30000 becomes 3000, and
// values below 10000 stay. The top bit is set aside and put back unchanged. The result is not
// unique, as 11000 and 20000 both give 2000. 0xFFFF comes out as 0x9687, so test for a "none"
// value before mapping.
std::uint16_t AcfMapControlId(std::uint16_t stored)
{
    const std::uint16_t high = stored & 0x8000;
    std::uint32_t v = stored & 0x7FFF;
    if (v >= 10000 && v <= 19999)
        v -= 9000;
    else if (v >= 20000 && v <= 29999)
        v -= 18000;
    else if (v >= 30000)
        v -= 27000;
    // The largest folded value is 11999, so bits 14 and 15 are free: the top bit can be merged
    // here, and AisacByReference can use 0x4000 as a mark.
    return static_cast<std::uint16_t>(high | v);
}

// A missing or empty column counts as success and leaves the view as it was, so tables are
// optional; only data that is present but does not open fails the load.
bool AcfTables::OpenSub(eAcfTable table, int column, int maxColumns)
{
    std::uint32_t size = 0;
    const std::uint8_t* data = header_.ReadData(0, column, &size);
    if (!data || size == 0)
        return true;
    // The data lies inside the image, which the caller gave writable.
    if (!tables_[table].Open(const_cast<std::uint8_t*>(data), size, maxColumns)) {
        HwDebugPrint("ACF: table of column %d does not open", column);
        return false;
    }
    return true;
}

// Inputs: the image and its size; the categories a playback may have.
// State: the views of every table present. Output: true with every table
// that the version and target allow opened and the cue-limit area laid out.
bool AcfTables::Load(std::uint8_t* image, std::uint32_t size, std::int32_t categoriesPerPlayback)
{
    // Starting from a released object keeps a second Load from mixing two images; the failure
    // paths below release again, so no half-opened state remains.
    Release();
    if (!header_.Open(image, size, kAcfHeaderColumns) || header_.Rows() == 0) {
        HwDebugPrint("ACF: the header table does not open");
        Release();
        return false;
    }
    version_ = header_.ReadU32(0, kColVersion);
    if (version_ < kAcfOldestVersion) {
        Kit::Report("E2010031601:ACF file is made by older format.");
        Release();
        return false;
    }
    type_ = header_.ReadU8(0, kColType);
    target_ = header_.ReadU8(0, kColTarget);
    hash_ = header_.ReadData(0, kColHash, &hashSize_);
    // Images older than the column count as 4 categories, so a caller's limit of 3 refuses them
    // and a limit of 4 accepts them.
    categoriesPerPlayback_ = version_ >= kVersionCategoriesPerPlayback ? header_.ReadU8(0, kColCategoriesPerPlayback) : 4;
    playbackFlag_ = version_ >= kVersionPlaybackFlag ? header_.ReadU8(0, kColPlaybackFlag) : 0;
    name_ = version_ >= kVersionName ? Text(header_.ReadString(0, kColName)) : "";
    // A limit of zero or less turns this check off.
    if (categoriesPerPlayback > 0 && categoriesPerPlayback_ > categoriesPerPlayback) {
        Kit::Report("E2012112101:The number of categories per playback(%d) is over specified "
                    "CriAtomExConfig.categories_per_playback.",
                    categoriesPerPlayback_);
        Release();
        return false;
    }
    targetMatches_ = target_ == kTargetAny || target_ == kTargetOurs;
    // Several tables carry the DSP mark, but a mismatch is reported once per load.
    bool warned = false;
    for (const cSubTable& s : kSubTables) {
        if (version_ < s.version)
            continue;
        if (s.dsp && !targetMatches_) {
            if (!warned)
                Kit::Report("W2010071401:The target information(%d) of the ACF does not match.", target_);
            warned = true;
            continue;
        }
        if (!OpenSub(s.table, s.column, s.maxColumns)) {
            Release();
            return false;
        }
        // The cue-limit area comes between the category tables and the rest.
        if (s.table == kAcfCategoryReacts && !LayOutCueLimits()) {
            Release();
            return false;
        }
    }
    if (version_ >= kVersionDspParameters) {
        std::uint32_t dspSize = 0;
        const std::uint8_t* dsp = header_.ReadData(0, kColDspParameters, &dspSize);
        // Read with byte-safe loads, the working copy is the image's bytes.
        dspParameters_ = const_cast<std::uint8_t*>(dsp);
        dspParametersSize_ = dsp ? dspSize : 0;
    }
    // Set last, once nothing can fail any more.
    loaded_ = true;
    return true;
}

// Divides the area into padding, two list headers per slot, one free-list header and then the
// nodes. Load calls this when its walk passes kAcfCategoryReacts, so that entry has to stay in
// kSubTables. An older version or an absent area is a success that leaves the area unset.
bool AcfTables::LayOutCueLimits()
{
    if (version_ < kVersionCueLimits)
        return true;
    std::uint32_t size = 0;
    const std::uint8_t* area = header_.ReadData(0, kColCueLimitArea, &size);
    if (!area || size == 0)
        return true;
    const std::uint16_t slots = header_.ReadU16(0, kColCueLimitSlots);
    const std::uint16_t nodes = header_.ReadU16(0, kColCueLimitNodes);
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(area);
    // Bytes up to the next multiple of 4: an address ending in 2 skips 2, and the outer remainder
    // turns a skip of 4 into 0 for an aligned one.
    const std::uint64_t skip = (4 - address % 4) % 4;
    // Computed in 64 bits so that large counts cannot wrap and slip past the size test. 3 slots
    // give 7 headers: 6 for the slots and 1 for the free list.
    const std::uint64_t headers = (2ull * slots + 1) * kListHeaderSize;
    const std::uint64_t need = skip + headers + std::uint64_t(nodes) * kNodeSize;
    if (need > size) {
        HwDebugPrint("ACF: cue-limit area of %u bytes cannot hold %u slots and %u nodes", size, slots, nodes);
        return false;
    }
    std::uint8_t* base = const_cast<std::uint8_t*>(area) + skip;
    // Clears the headers only; the nodes are left to CueLimitChainFreeNodes.
    std::memset(base, 0, headers);
    std::uint8_t* freeList = base + 2ull * slots * kListHeaderSize;
    std::uint8_t* nodeBase = base + headers;
    CueLimitChainFreeNodes(freeList, nodeBase, nodes);
    cueLimitArea_ = base;
    cueLimitSlots_ = slots;
    cueLimitNodes_ = nodes;
    return true;
}

std::uint32_t AcfTables::CueLimitFreeNodes() const
{
    if (!cueLimitArea_)
        return 0;
    // Repeats the address arithmetic of LayOutCueLimits, so a change of layout has to be made in
    // both.
    const std::uint8_t* freeList = cueLimitArea_ + 2ull * cueLimitSlots_ * kListHeaderSize;
    const std::uint8_t* nodeBase = freeList + kListHeaderSize;
    return CueLimitCountFreeNodes(freeList, nodeBase, cueLimitNodes_);
}

const std::uint8_t* AcfTables::DspParameters(std::uint32_t* outSize) const
{
    if (outSize)
        *outSize = dspParametersSize_;
    return dspParameters_;
}

// Needs column 0 in ascending strcmp order; in an unsorted table a name that is present can be
// missed. With duplicate names the row met first by the halving wins, which need not be the
// lowest.
std::uint16_t AcfTables::Bisect(eAcfTable table, const char* name) const
{
    const UtfView::StringColumn names = tables_[table].Strings(0);
    if (!name)
        return kAcfNone;
    // The cap keeps a found row from ever equalling kAcfNone.
    std::uint32_t lo = 0, hi = names.rows < kAcfNone ? names.rows : kAcfNone;
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        const int order = std::strcmp(Text(names.Get(mid)), name);
        if (order == 0)
            return static_cast<std::uint16_t>(mid);
        if (order < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return kAcfNone;
}

// A name table's index column for the name.
std::uint16_t AcfTables::NameToIndex(eAcfTable table, const char* name) const
{
    // The index read from column 1 is not checked against the table it points into;
    // FindGlobalAisac and FindGameVariable do that themselves, FindCategoryByName passes it on as
    // it is.
    const std::uint16_t row = Bisect(table, name);
    return row == kAcfNone ? kAcfNone : tables_[table].ReadU16(row, 1);
}

std::uint16_t AcfTables::FindVoiceLimitGroup(const char* name) const { return Bisect(kAcfVoiceLimitGroups, name); }

// The same halving over unsigned ids, which have to ascend in column 0.
std::uint16_t AcfTables::BisectId(eAcfTable table, std::uint32_t id) const
{
    const UtfView& t = tables_[table];
    std::uint32_t lo = 0, hi = t.Rows() < kAcfNone ? t.Rows() : kAcfNone;
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        const std::uint32_t at = t.ReadU32(mid, 0);
        if (at == id)
            return static_cast<std::uint16_t>(mid);
        if (at < id)
            lo = mid + 1;
        else
            hi = mid;
    }
    return kAcfNone;
}

std::uint16_t AcfTables::FindCategoryById(std::uint32_t id) const { return BisectId(kAcfCategories, id); }

std::uint16_t AcfTables::FindCategoryByName(const char* name) const { return NameToIndex(kAcfCategoryNames, name); }

bool AcfTables::CategoryInfo(std::uint16_t index, AcfCategoryInfo* out) const
{
    const UtfView& t = tables_[kAcfCategories];
    if (!out || index >= t.Rows())
        return false;
    *out = AcfCategoryInfo{};
    out->id = t.ReadU32(index, 0);
    out->groupIndex = t.ReadU16(index, 1);
    const UtfView& names = tables_[kAcfCategoryNames];
    // The name table is searched by name elsewhere, so going from index to name takes a linear
    // scan; the first row that points at the category wins.
    for (std::uint32_t r = 0; r < names.Rows() && r < kAcfNone; ++r)
        if (names.ReadU16(r, 1) == index) {
            out->name = Text(names.ReadString(r, 0));
            break;
        }
    return true;
}

std::uint16_t AcfTables::FindAisacControl(const char* name) const
{
    const std::uint16_t id = NameToIndex(kAcfAisacControlNames, name);
    // A miss has to be caught before mapping, which would otherwise alter it into something that
    // looks like an id.
    return id == kAcfNone ? kAcfNone : AcfMapControlId(id);
}

std::uint16_t AcfTables::FindGlobalAisac(const char* name) const
{
    const std::uint16_t row = NameToIndex(kAcfGlobalAisacNames, name);
    // This comparison also turns a miss from the name table into kAcfNone.
    return row < tables_[kAcfGlobalAisacs].Rows() ? row : kAcfNone;
}

// Bit 15 picks the global table and leaves 15 bits of row; otherwise bit 14 is ignored and 14 bits
// remain. 0x8003 is row 3 of the global table, 0x4003 is row 3 of kAcfAisacs. A row out of range
// gives a default result, without the global flag set above.
AcfAisacRow AcfTables::AisacByReference(std::uint16_t reference) const
{
    AcfAisacRow out;
    out.global = (reference & 0x8000) != 0;
    const std::uint16_t row = out.global ? (reference & 0x7FFF) : (reference & 0x3FFF);
    const UtfView& t = tables_[out.global ? kAcfGlobalAisacs : kAcfAisacs];
    if (row >= t.Rows())
        return AcfAisacRow{};
    out.row = row;
    out.controlId = AcfMapControlId(t.ReadU16(row, 2));
    // Column 4 may be absent from narrower tables, hence the column test before the read.
    if (!out.global && t.Columns() > 4 && t.ReadU16(row, 4) != kAcfNone)
        out.controlId |= 0x4000;
    return out;
}

std::uint16_t AcfTables::FindGameVariableById(std::uint32_t id) const { return BisectId(kAcfGameVariables, id); }

std::uint16_t AcfTables::FindGameVariable(const char* name) const
{
    const std::uint16_t row = NameToIndex(kAcfGameVariableNames, name);
    return row < tables_[kAcfGameVariables].Rows() ? row : kAcfNone;
}

float AcfTables::GameVariableValue(std::uint16_t row) const { return tables_[kAcfGameVariables].ReadF32(row, 1); }

std::uint16_t AcfTables::FindSelector(const char* name) const { return Bisect(kAcfSelectors, name); }

std::uint16_t AcfTables::FindSelectorLabel(std::uint16_t selector, const char* name) const
{
    const UtfView& labels = tables_[kAcfSelectorLabels];
    if (!name || selector >= tables_[kAcfSelectors].Rows())
        return kAcfNone;
    const std::uint32_t count = tables_[kAcfSelectors].ReadU16(selector, 1);
    for (std::uint32_t r = 0; r < count && r < labels.Rows(); ++r)
        if (std::strcmp(Text(labels.ReadString(r, 0)), name) == 0)
            return static_cast<std::uint16_t>(r);
    return kAcfNone;
}

std::uint16_t AcfTables::FindDspSetting(const char* name) const { return Bisect(kAcfDspSettings, name); }

std::uint16_t AcfTables::DspSnapshotByIndex(std::uint16_t setting, std::uint16_t index) const
{
    const UtfView& settings = tables_[kAcfDspSettings];
    // Tables without the two snapshot columns have no snapshots to offer.
    if (setting >= settings.Rows() || settings.Columns() <= kColSnapshotCount)
        return kAcfNone;
    const std::uint32_t first = settings.ReadU16(setting, kColFirstSnapshot);
    // The count includes the setting's own row. With first 10 and count 3, index 0 gives row 11,
    // index 1 gives row 12 and index 2 gives kAcfNone.
    const std::uint32_t count = settings.ReadU16(setting, kColSnapshotCount);
    // The first snapshot row is the setting's own.
    if (count == 0 || std::uint32_t(index) + 1 >= count)
        return kAcfNone;
    // The sum can exceed 16 bits, so it is held in 32 and narrowed only after the range check.
    const std::uint32_t row = first + 1 + index;
    return row < tables_[kAcfDspSnapshots].Rows() ? static_cast<std::uint16_t>(row) : kAcfNone;
}

// Walks the snapshots in order until DspSnapshotByIndex runs out. The count is 16 bits wide, so
// that happens before i can wrap. The setting's own first row is never compared, and a null name
// skips the loop.
std::uint16_t AcfTables::FindDspSnapshot(std::uint16_t setting, const char* name) const
{
    for (std::uint16_t i = 0; name; ++i) {
        const std::uint16_t row = DspSnapshotByIndex(setting, i);
        if (row == kAcfNone)
            break;
        if (std::strcmp(Text(tables_[kAcfDspSnapshots].ReadString(row, 0)), name) == 0)
            return row;
    }
    return kAcfNone;
}
