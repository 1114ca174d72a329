/*
 * Turns one raw event block into readers for its settings, camera cuts, actors and tracks.
 * EventData::Read first passes every piece that can refuse the block and only then stores the
 * rest, so a refused block leaves the readers as they were. The settings are copied; the actor
 * table and the tracks keep pointers into the block, which must therefore outlive them. Header
 * offsets count from the block's start, offsets inside the actor table from the table's start. A
 * motion is reached by actor, cut and take: the actor's first cut entry leads to the cut's entry,
 * that to its takes, and the take holds the motion's offset.
 */
#include "event/EventData.h"

#include "event/units/MotionPatchTable.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "model/MotFile.h"

#include <cstring>

using namespace EventLayout;

namespace {

// Subtracts instead of adding, so that no sum can overflow; the first test keeps the subtraction
// from wrapping. Offset 90 with length 20 in 100 bytes fails, as only 10 remain.
bool InRange(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return offset <= size && length <= size - offset;
}

std::uint16_t LoadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The block at a header offset: null for 0 or an offset past the end.
EventBlock BlockAt(std::uint8_t* block, std::size_t size, std::size_t field, const char* what)
{
    // Field 0 means that a track has no such block; the header's first word is the version, so 0
    // is never a real offset field.
    if (field == 0)
        return {};
    const std::uint32_t at = LoadU32(block + field);
    if (at == 0)
        return {};
    if (at >= size) {
        HwDebugPrint("[EventData] %s at %u past the end of %zu bytes: left out", what, at, size);
        return {};
    }
    // The size is all that remains of the block, an upper bound and not the piece's own length.
    return {block + at, size - at};
}

} // namespace

// Header offset of each track's table, its record bytes and its extra blocks.
const EventData::cTrackLayout EventData::kTrackLayouts[kEventTrackCount] = {
    {0x10, 128, 0, 0},    // move
    {0x14, 96, 0x18, 0},  // effect, with the effect bank
    {0x1c, 96, 0, 0},     // costume
    {0x24, 32, 0x28, 0x60}, // light, with the light block and its context
    {0x2c, 88, 0x30, 0},  // filter, with its presets
    {0x34, 40, 0, 0},     // fade
    {0x38, 292, 0, 0},    // cloth
    {0x64, 48, 0, 0},     // screen hide
    {0x68, 64, 0, 0},     // screen alpha
    {0x3c, 100, 0, 0},    // misc
    {0x40, 96, 0x48, 0},  // sound effects, with their cue table
    {0x44, 96, 0x4c, 0},  // alternative sound effects, with theirs
    {0x50, 292, 0, 0},    // music
    {0x54, 144, 0, 0},    // action
    {0x74, 64, 0, 0},     // message
    {0x78, 64, 0, 0},     // second message
    {0x58, 96, 0, 0},     // vibration
    {0x5c, 100, 0, 0},    // function
    {0x6c, 100, 0, 0},    // control
    {0x70, 164, 0, 0},    // looks
};

// ---- settings ----

int EventSettings::FrameRate() const { return present_ ? LoadS32(copy_ + kFrameRate) : 0; }
std::uint32_t EventSettings::Options() const { return present_ ? LoadU32(copy_ + kOptions) : 0; }

// Takes a private copy, so the changes below never reach the block. The caller must have checked
// that the settings lie inside it, as Read does.
void EventSettings::Set(const std::uint8_t* block)
{
    // Set first, so that settings without a root, or no settings at all, leave both matrices as
    // identity.
    D3DXMatrixIdentity(&root_);
    D3DXMatrixIdentity(&rootInverse_);
    if (block == nullptr) {
        std::memset(copy_, 0, sizeof copy_);
        present_ = false;
        return;
    }
    std::memcpy(copy_, block, sizeof copy_);
    present_ = true;
    const std::uint32_t marker = LoadU32(copy_ + kMarker);
    // Without the marker bit the bytes from kEndElement on are not taken from the block: the copy
    // reads them as zero and gets the bit.
    if ((marker & kMarkerBit) == 0) {
        StoreU32(copy_ + kMarker, marker | kMarkerBit);
        std::memset(copy_ + kEndElement, 0, kSettingsBytes - kEndElement);
    }
    if (copy_[kHasRoot] != 0) {
        // Sixteen floats, row after row: i = 6 goes to row 1, column 2.
        for (int i = 0; i < 16; ++i)
            root_.m[i / 4][i % 4] = LoadF32(copy_ + kRoot + 4 * i);
        MatrixInverse(&rootInverse_, root_);
    }
}

// ---- tracks ----

std::uint32_t EventTrack::GetTableWord() const { return header_ != nullptr ? LoadU32(header_ + 0x0c) : 0; }

// An empty table keeps its header, so GetTableWord still answers, but has null records. The extra
// blocks are not touched.
void EventTrack::Set(std::uint8_t* header, std::uint8_t* records, int count, std::size_t recordBytes)
{
    header_ = header;
    records_ = count > 0 ? records : nullptr;
    count_ = count > 0 ? count : 0;
    recordBytes_ = recordBytes;
}

void EventTrack::SetExtras(EventBlock extra, EventBlock extra2)
{
    extra_ = extra;
    extra2_ = extra2;
}

void EventTrack::Clear() { *this = EventTrack{}; }

// ---- actor table ----

ActorTable::ActorTable()
{
    // This record stands in as actor 0 while there is no table: the player's id, and a scale of 1.
    StoreS32(defaultActor_ + 0x00, kPlayerActor);
    const float scale = 1.0f;
    std::memcpy(defaultActor_ + 0x18, &scale, 4);
}

// The default actor is left alone, since GetRecord answers with it once table_ is null.
void ActorTable::Clear()
{
    table_ = nullptr;
    tableBytes_ = 0;
    count_ = cutCount_ = 0;
    actors_ = cutEntries_ = takes_ = nullptr;
}

int ActorTable::Read(std::uint8_t* block, std::size_t size, std::size_t at)
{
    // An event without an actor table is accepted and leaves the default actor in force.
    if (at == 0) {
        Clear();
        return 1;
    }
    if (!InRange(at, kActorTableHeader, size)) {
        HwDebugPrint("[EventData] actor table at %zu past the end of %zu bytes", at, size);
        return 0;
    }
    std::uint8_t* t = block + at;
    const std::size_t bytes = size - at;
    const std::int32_t count = LoadS32(t), cuts = LoadS32(t + 0x08);
    // The limit on actors also bounds the index into firstCut_ below.
    if (count < 0 || cuts < 0 || count > kMaxActors || cuts > kMaxCuts) {
        HwDebugPrint("[EventData] %d actors by %d cuts refused (at most %d by %d)", count, cuts, kMaxActors,
                     kMaxCuts);
        return 0;
    }
    const std::uint32_t actorsAt = LoadU32(t + 0x04), cutsAt = LoadU32(t + 0x10), takesAt = LoadU32(t + 0x18);
    if (!InRange(actorsAt, std::uint64_t(count) * kActorBytes, bytes)) {
        HwDebugPrint("[EventData] %d actor records at %u past the end", count, actorsAt);
        return 0;
    }
    // With no actors or no cuts the two offsets are not checked and their pointers stay null; Take
    // then fails on its range tests before it uses them.
    const bool takes = count > 0 && cuts > 0;
    // Must come before the divisions below, whose subtractions would wrap for an offset past the
    // end.
    if (takes && (cutsAt > bytes || takesAt > bytes)) {
        HwDebugPrint("[EventData] cut entries at %u or takes at %u past the end", cutsAt, takesAt);
        return 0;
    }
    // Filled apart from this object, so that a refusal half way through leaves the old table
    // whole.
    ActorTable read;
    read.table_ = t;
    read.tableBytes_ = bytes;
    read.count_ = count;
    read.cutCount_ = cuts;
    read.actors_ = t + actorsAt;
    if (takes) {
        read.cutEntries_ = t + cutsAt;
        read.takes_ = t + takesAt;
        const std::uint64_t entriesAvailable = (bytes - cutsAt) / kCutEntryBytes;
        const std::uint64_t takesAvailable = (bytes - takesAt) / kTakeBytes;
        read.takeCount_ = takesAvailable;
        for (int a = 0; a < count; ++a) {
            const std::int32_t first = LoadS32(read.actors_ + a * kActorBytes + 0x1c);
            // Added in 64 bits so that large values cannot wrap. With 100 entries available and 10
            // cuts, a first entry of 90 fits and 91 is refused.
            if (first < 0 || std::uint64_t(first) + std::uint64_t(cuts) > entriesAvailable) {
                HwDebugPrint("[EventData] actor %d: cut entries from %d past the end", a, first);
                return 0;
            }
            // Kept so that later lookups use the checked number instead of reading the record
            // again.
            read.firstCut_[a] = first;
            for (int c = 0; c < cuts; ++c) {
                const std::uint8_t* e = read.cutEntries_ + (std::size_t(first) + c) * kCutEntryBytes;
                const std::int32_t n = LoadS32(e), firstTake = LoadS32(e + 4);
                if (n < 0 || firstTake < 0 || std::uint64_t(firstTake) + std::uint64_t(n) > takesAvailable) {
                    HwDebugPrint("[EventData] actor %d cut %d: %d takes from %d past the end", a, c, n, firstTake);
                    return 0;
                }
            }
        }
    }
    // The assignment below replaces the whole object, so the present default actor is carried over
    // first.
    std::memcpy(read.defaultActor_, defaultActor_, sizeof defaultActor_);
    *this = read;
    return 1;
}

const std::uint8_t* ActorTable::GetRecord(int i) const
{
    if (table_ == nullptr)
        return i == 0 ? defaultActor_ : nullptr;
    return i >= 0 && i < count_ ? actors_ + std::size_t(i) * kActorBytes : nullptr;
}

// Null for anything out of range; the take queries build on this test.
const std::uint8_t* ActorTable::Take(int actor, int cut, int take) const
{
    if (table_ == nullptr || actor < 0 || actor >= count_ || cut < 0 || cut >= cutCount_ || take < 0)
        return nullptr;
    const std::uint8_t* entry = cutEntries_ + (std::size_t(firstCut_[actor]) + cut) * kCutEntryBytes;
    const std::int32_t first = LoadS32(entry + 4);
    // The entry is read from the block again on each call, so its numbers are held against
    // takeCount_ again. A negative count fails the first test, because take is at least 0.
    if (take >= LoadS32(entry) || first < 0 || std::uint64_t(first) + std::uint64_t(take) >= takeCount_)
        return nullptr;
    return takes_ + (std::size_t(first) + take) * kTakeBytes;
}

int ActorTable::GetTakeCount(int actor, int cut) const
{
    if (table_ == nullptr || actor < 0 || actor >= count_ || cut < 0 || cut >= cutCount_)
        return 0;
    const std::int32_t takes = LoadS32(cutEntries_ + (std::size_t(firstCut_[actor]) + cut) * kCutEntryBytes);
    return takes > 0 ? takes : 0;
}

int ActorTable::GetTakeType(int actor, int cut, int take) const
{
    // The type is a signed byte. A missing take also gives 0, the type of a motion take, so
    // GetCutMotion is what tells the two apart.
    const std::uint8_t* t = Take(actor, cut, take);
    return t != nullptr ? static_cast<std::int8_t>(t[0]) : 0;
}

int ActorTable::GetCutFlags(int actor, int cut, int take) const
{
    const std::uint8_t* t = Take(actor, cut, take);
    return t != nullptr ? LoadU16(t + 2) : 0;
}

EventBlock ActorTable::Motion(std::uint32_t offset) const
{
    // Only the motion header is known to fit; data behind it must be checked against the returned
    // size.
    if (offset == 0 || !InRange(offset, MotLayout::kHeaderBytes, tableBytes_))
        return {};
    return {table_ + offset, tableBytes_ - offset};
}

EventBlock ActorTable::GetCutMotion(int actor, int cut, int take) const
{
    const std::uint8_t* t = Take(actor, cut, take);
    // Only type 0 takes give a motion; the word at 4 is not read as an offset for other types.
    if (t == nullptr || static_cast<std::int8_t>(t[0]) != 0)
        return {};
    return Motion(LoadU32(t + 4));
}

EventBlock ActorTable::GetCutColors(int actor, int cut, int take) const
{
    const std::uint8_t* t = Take(actor, cut, take);
    // Unlike the motion, the colours are given for any take type.
    return t != nullptr ? Motion(LoadU32(t + 8)) : EventBlock{};
}

int ActorTable::Find(std::int32_t id, std::int32_t index) const
{
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* r = GetRecord(i);
        // Id and index must both match; of equal records the first wins.
        if (LoadS32(r) == id && LoadS32(r + 4) == index)
            return i;
    }
    return -1;
}

int ActorTable::GetTakeLength(int actor, int cut, int take) const
{
    const EventBlock motion = GetCutMotion(actor, cut, take);
    // No motion gives length 0, so no frame from 0 on lies below it.
    return motion ? LoadU16(motion.data + MotLayout::kFrameCountField) : 0;
}

std::int32_t ActorTable::FindIdOf(int actor) const
{
    const std::uint8_t* r = GetRecord(actor);
    return r != nullptr ? LoadS32(r) : -1;
}

std::int32_t ActorTable::FindIndexOf(int actor) const
{
    const std::uint8_t* r = GetRecord(actor);
    return r != nullptr ? LoadS32(r + 4) : -1;
}

int ActorTable::IsRecordValid(const EventRecord& record) const
{
    const int actor = record.ActorNumber();
    if (actor == -1 || !GetCutMotion(actor, record.Cut(), record.Take()))
        return 0;
    // The length itself is already outside: a motion of 50 frames accepts frame 49 and refuses 50.
    return record.Frame() < GetTakeLength(actor, record.Cut(), record.Take()) ? 1 : 0;
}

// ---- reader ----

void EventData::Clear()
{
    block_ = nullptr;
    size_ = 0;
    settings_.Clear();
    cutSet_.Clear();
    actors_.Clear();
    for (EventTrack& t : tracks_)
        t.Clear();
}

// EventData::Read. In: the block and its size. Out: every reader pointing
// into the block, or nothing changed and 0 for a block that is refused:
// null, a version other than 1.3, a header, settings block, cut set or
// actor table that does not fit. A track that does not fit is absent.
int EventData::Read(std::uint8_t* block, std::size_t size)
{
    if (block == nullptr)
        return 0;
    // Fresh bytes: no motion in them is patched yet.
    MotionPatchTable::ForgetRange(block, size);
    // The reads of header fields below rest on this size test.
    if (size < kHeaderBytes) {
        HwDebugPrint("[EventData] event %d:%02x: block of %zu bytes has no header", kind_, number_, size);
        return 0;
    }
    if (LoadU32(block) != kVersionBits) {
        HwDebugPrint("[EventData] event %d:%02x: version bits %08x are not 1.3", kind_, number_, LoadU32(block));
        return 0;
    }
    const std::uint32_t settingsAt = LoadU32(block + 0x04);
    if (settingsAt != 0 && !InRange(settingsAt, kSettingsBytes, size)) {
        HwDebugPrint("[EventData] event %d:%02x: settings at %u past the end", kind_, number_, settingsAt);
        return 0;
    }
    // Read into a local, because the cut set can still refuse the block after it.
    ActorTable actors;
    if (!actors.Read(block, size, LoadU32(block + 0x0c)))
        return 0;
    // The cut set is read last of the refusing pieces: it is left as it was
    // when it refuses.
    const EventBlock cutBlock = BlockAt(block, size, 0x08, "camera cut set");
    // BlockAt gives an empty block both for offset 0 and for one past the end; only the second is
    // refused. In 4096 bytes, 0 means no cut set and 5000 fails.
    if (LoadU32(block + 0x08) != 0 && !cutBlock)
        return 0;
    if (!cutSet_.Read(cutBlock.data, cutBlock.size))
        return 0;

    // Nothing returns 0 from here on, so all readers change together.
    block_ = block;
    size_ = size;
    settings_.Set(settingsAt != 0 ? block + settingsAt : nullptr);
    actors_ = actors;
    for (int i = 0; i < kEventTrackCount; ++i) {
        const cTrackLayout& layout = kTrackLayouts[i];
        EventTrack& track = tracks_[i];
        track.Clear();
        // Set before the table is checked, so a track keeps its extra blocks even when its table
        // is absent.
        track.SetExtras(BlockAt(block, size, layout.extra, "extra block"),
                        BlockAt(block, size, layout.extra2, "extra block"));
        const std::uint32_t at = LoadU32(block + layout.header);
        if (at == 0)
            continue;
        if (!InRange(at, kTableHeaderBytes, size)) {
            HwDebugPrint("[EventData] track %d: table at %u past the end: absent", i, at);
            continue;
        }
        std::uint8_t* header = block + at;
        const std::int32_t count = LoadS32(header + 4);
        // The sign is tested first because the cast would turn a negative count into a huge one.
        // Three fade records of 40 bytes need 120 bytes behind the table header; if they do not
        // fit, the track is left out whole, not shortened.
        if (count < 0 || !InRange(at + kTableHeaderBytes, std::uint64_t(count) * layout.recordBytes, size)) {
            HwDebugPrint("[EventData] track %d: %d records at %u do not fit: absent", i, count, at);
            continue;
        }
        track.Set(header, header + kTableHeaderBytes, count, layout.recordBytes);
    }
    return 1;
}
