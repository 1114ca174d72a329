/*
 * Holds the editable cloth and sequence tables of a model tool and moves them between three forms:
 * tables in memory, packed images and dumps. Points are stored sparsely, indexed by slot and bone,
 * and need AllocPoints first; spheres and winds are fixed arrays per slot, and sequences are five
 * counted tables shared by all slots. The Pack methods squeeze out unused records, the Dump
 * methods pack first and then write field by field, and the Load methods read a block back. An
 * unused record is marked by its bone being kNoBone.
 */
#include "obj/catalogue/ModelToolTables.h"

#include "hw/debug/HwDebug.h"
#include "hw/debug/cBedWriter.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"

#include <algorithm>
#include <cstring>

namespace ModelTool {

namespace {

// Objects with these ids get the longer stretch and a follow pull in DefaultParams; any other id
// keeps 1.5 and a follow strength of zero.
constexpr std::uint32_t kStretchIds[] = {0x10011, 0x10031};
constexpr float kDefaultStretch = 1.5f;
constexpr float kLongStretch = 2.5f;
constexpr float kFollowPull = 0.005f;
constexpr float kSeqDefaultSize = 0.1f;
// The gravity frame of a point file written without points.
constexpr std::int32_t kEmptyGravityFrame = -2;
// Byte offsets into raw sequence records, which must agree with kSeqFields. In the window string
// "ffhbbhhfffffffff" two floats, a short, two bytes and another short take 14 bytes, so the bone
// short is at 0x0E. Nine floats start at 16, and the seventh is at 16 + 6 * 4 = 0x28.
constexpr std::size_t kSeqRateField = 0x08;
constexpr std::size_t kSeqBoneField = 0x0E;
constexpr std::size_t kSeqSizeField = 0x28;

// Copies the bytes because the address inside a dump need not be aligned for a 32-bit read. The
// value is taken in the machine's own byte order.
std::uint32_t ReadU32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void WriteU32(std::uint8_t* p, std::uint32_t v)
{
    std::memcpy(p, &v, sizeof v);
}

// Maps the older "no bone" mark to the current one. The whole word is compared, so a word that
// names a bone passes through unchanged.
std::uint16_t OldBone(std::uint16_t bone)
{
    return bone == kOldNoBone ? kNoBone : bone;
}

// The number of records of `bytes` each after `head` that both the count
// word and the block allow, at most `max`.
std::uint32_t Fitting(std::uint32_t count, std::size_t size, std::size_t head, std::size_t bytes, std::uint32_t max)
{
    // Without this check the unsigned subtraction below would wrap and allow a huge count.
    if (size < head)
        return 0;
    // The division drops a record that is cut short: with a head of 4, records of 36 bytes and a
    // size of 100, 96 / 36 gives 2, even if the count word says 5.
    const std::size_t fit = (size - head) / bytes;
    return static_cast<std::uint32_t>(std::min<std::size_t>({count, fit, max}));
}

// Record field layouts of the sequence tables for the dump: 'f' f4, 'u' u4,
// 's' s4, 'h' s2, 'b' u1.
constexpr const char* kSeqFields[SeqLayout::kTables] = {"ffff", "ffhbbhhfffffffff", "fuuu", "fuusfffuuuuu", "ffuu"};

// Walks the record by its format string, and each letter moves r on by the width it wrote. The
// widths must add up to the record size of that table, or later fields are read from the wrong
// place.
void DumpSeqRecord(cBedWriter& out, const char* fields, const std::uint8_t* r)
{
    for (const char* f = fields; *f != '\0'; ++f) {
        switch (*f) {
        case 'f': {
            float v;
            std::memcpy(&v, r, 4);
            out.WriteF4(v);
            r += 4;
            break;
        }
        case 'u':
            out.WriteU4(ReadU32(r));
            r += 4;
            break;
        case 's':
            out.WriteS4(static_cast<std::int32_t>(ReadU32(r)));
            r += 4;
            break;
        case 'h': {
            std::int16_t v;
            std::memcpy(&v, r, 2);
            out.WriteS2(v);
            r += 2;
            break;
        }
        // Any letter not handled above counts as one byte, which is how 'b' gets here.
        default:
            out.WriteU1(*r);
            r += 1;
            break;
        }
    }
}

// Writes the header fields one by one, 80 bytes in all by their widths. LoadClp copies the header
// back as one block, so the order here has to follow the struct.
void DumpHeader(cBedWriter& out, const cClothHeader& h)
{
    out.WriteU4(h.count);
    out.WriteF4(h.angleBlend);
    out.WriteF4(h.velocityKeep);
    out.WriteF4(h.sideStiffness);
    out.WriteU2(h.outerIterations);
    out.WriteU2(h.innerIterations);
    out.WriteF4(h.collisionMargin);
    out.WriteF4Array(h.gravity, 3);
    out.WriteS4(h.gravityFrame);
    out.WriteF4(h.parentPull);
    out.WriteF4Array(h.blockA, 3);
    out.WriteS4(h.blockBone);
    out.WriteF4Array(h.blockB, 3);
    out.WriteF4(h.blockC);
    out.WriteF4(h.pushOut);
}

} // namespace

cClothSlotParams DefaultParams(std::uint32_t objectId)
{
    // Value initialisation zeroes everything first, so fields not set below, such as count and
    // parentPull, start at zero.
    cClothSlotParams p{};
    cClothHeader& h = p.header;
    h.angleBlend = 0.7f;
    h.velocityKeep = 0.9f;
    h.sideStiffness = 0.1f;
    h.outerIterations = 1;
    h.innerIterations = 1;
    h.gravity[1] = -0.01f;
    h.gravityFrame = -2;
    h.blockBone = -1;
    h.pushOut = 1.0f;
    p.maxStretch = kDefaultStretch;
    for (std::uint32_t id : kStretchIds)
        if (id == objectId) {
            p.maxStretch = kLongStretch;
            p.followStrength = kFollowPull;
        }
    return p;
}

// kNoBone in the first field, ownBone, is what makes Point treat the entry as unused.
cPointRecord EmptyPoint()
{
    return {kNoBone, kNoBone, kNoBone, kNoBone, kNoBone, kNoBone, kPointMaxAngle, {0.0f, -0.1f, 0.0f}};
}

cSphereRecord EmptySphere()
{
    return {kNoBone, kNoBone, 1.0f, 0.1f, {}, {}};
}

cWindRecord EmptyWind()
{
    cWindRecord w{};
    w.bone = kNoBone;
    w.radius = 0.1f;
    w.baseStrength = 0.01f;
    w.period = 60.0f;
    return w;
}

// seqTables_ points into this object's own arrays. Their order is the table index used for the
// record sizes, the field strings and the dump header, so it can't be changed in one place alone.
// Slots start with object id 0, which is not in kStretchIds.
cTables::cTables() : seqTables_{seqRanges_, seqWindows_, seqEvents_, seqUnread_, seqFlagWindows_}
{
    for (int s = 0; s < kClothSlots; ++s)
        ResetSlot(s, 0);
    ResetSeq();
    std::memset(sphereImages_, 0, sizeof sphereImages_);
    std::memset(windImages_, 0, sizeof windImages_);
    std::memset(seqImage_, 0, sizeof seqImage_);
}

cTables::~cTables()
{
    FreePoints();
}

// Allocates one block for all slots, with the points first and the cloth images behind them. The
// old block goes first, so its contents are lost, and a refused size or failed allocation returns
// 0 with no tables at all. Pointers from Entry or Point don't survive this call.
int cTables::AllocPoints(int entries)
{
    FreePoints();
    if (entries <= 0 || entries > kMaxBoneId + 1)
        return 0;
    const std::size_t pointBytes = sizeof(cPointRecord) * std::size_t(entries) * kClothSlots;
    // Rounds up to a multiple of 16 so that the images start aligned within the block: 100 bytes
    // become 115 / 16 * 16 = 112.
    const std::size_t imageOffset = (pointBytes + 15) / 16 * 16;
    const std::size_t bytes = imageOffset + sizeof(cClothImage) * kClothSlots;
    Hw::cHeap* heap = ObjManager::Heap().GetHeap();
    void* block = heap != nullptr ? heap->Alloc(bytes, 16, Hw::kAllocNormal) : nullptr;
    // Falls back to the default allocator when the object heap is absent or has no room.
    if (block == nullptr)
        block = Hw::DefaultAlloc(bytes, 16);
    if (block == nullptr)
        return 0;
    std::memset(block, 0, bytes);
    block_ = block;
    points_ = static_cast<cPointRecord*>(block);
    images_ = reinterpret_cast<cClothImage*>(static_cast<std::uint8_t*>(block) + imageOffset);
    entries_ = entries;
    // Zeroed memory doesn't mean unused, since ownBone 0 is a bone index, so each entry is set
    // explicitly.
    for (int i = 0; i < entries * kClothSlots; ++i)
        points_[i] = EmptyPoint();
    return 1;
}

// points_ and images_ lie inside block_ and are cleared with it. With entries_ at 0, the loops
// over bones do nothing until the next AllocPoints, and a repeated call frees nothing.
void cTables::FreePoints()
{
    if (block_ != nullptr)
        Hw::Free(block_);
    block_ = nullptr;
    points_ = nullptr;
    images_ = nullptr;
    entries_ = 0;
}

// Before AllocPoints the bone loop is empty, so this resets just the spheres, winds and
// parameters, as in the constructor. objectId matters for the default stretch and follow strength
// only.
void cTables::ResetSlot(int slot, std::uint32_t objectId)
{
    if (!ValidSlot(slot))
        return;
    for (int b = 0; b < entries_; ++b)
        ClearPoint(slot, b);
    for (cSphereRecord& s : spheres_[slot])
        s = EmptySphere();
    for (cWindRecord& w : winds_[slot])
        w = EmptyWind();
    params_[slot] = DefaultParams(objectId);
}

cPointRecord* cTables::Entry(int slot, int bone)
{
    if (!ValidSlot(slot) || points_ == nullptr || bone < 0 || bone >= entries_)
        return nullptr;
    // Slots lie one after another: with 100 entries per slot, bone 5 of slot 2 is entry 205.
    return &points_[std::size_t(slot) * std::size_t(entries_) + std::size_t(bone)];
}

const cPointRecord* cTables::Entry(int slot, int bone) const
{
    return const_cast<cTables*>(this)->Entry(slot, bone);
}

// Unlike Entry, which returns any entry in range, this returns null for an unused one as well. Use
// Entry to create a point and Point to read one.
cPointRecord* cTables::Point(int slot, int bone)
{
    cPointRecord* r = Entry(slot, bone);
    return r != nullptr && r->ownBone != kNoBone ? r : nullptr;
}

const cPointRecord* cTables::Point(int slot, int bone) const
{
    return const_cast<cTables*>(this)->Point(slot, bone);
}

// A point already stored for this bone is overwritten, links included. Returns 0 if the slot or
// bone is out of range or no table is allocated.
int cTables::AddPoint(int slot, int bone)
{
    cPointRecord* r = Entry(slot, bone);
    if (r == nullptr)
        return 0;
    *r = EmptyPoint();
    r->ownBone = static_cast<std::uint16_t>(bone);
    return 1;
}

// Links from other points to this bone stay as they are until CheckLinks removes them.
void cTables::ClearPoint(int slot, int bone)
{
    if (cPointRecord* r = Entry(slot, bone))
        *r = EmptyPoint();
}

// Repairs the links of one slot after points were added, cleared or loaded. Links to unused
// entries go first, then parent and tip links that aren't mutual. Side and quad links need no link
// back, and followBone is left alone. Dropping a one-sided link can't break a mutual pair, so one
// pass is enough.
void cTables::CheckLinks(int slot)
{
    for (int b = 0; b < entries_; ++b) {
        cPointRecord* p = Point(slot, b);
        if (p == nullptr)
            continue;
        // The words may carry bits outside kBoneMask, so lookups use the masked value, while a
        // link that holds keeps its full word.
        std::uint16_t* links[] = {&p->parentBone, &p->tipBone, &p->sideBone, &p->quadBone};
        for (std::uint16_t* link : links)
            if ((*link & kBoneMask) != kNoBone && Point(slot, *link & kBoneMask) == nullptr)
                *link = kNoBone;
        // A pair holds only when the partner links back.
        const cPointRecord* parent = Point(slot, p->parentBone & kBoneMask);
        // If bone 5 names 4 as its parent but the tip of 4 is bone 6, the parent link of 5 is
        // cleared.
        if (p->parentBone != kNoBone && (parent == nullptr || (parent->tipBone & kBoneMask) != p->ownBone))
            p->parentBone = kNoBone;
        const cPointRecord* tip = Point(slot, p->tipBone & kBoneMask);
        if (p->tipBone != kNoBone && (tip == nullptr || (tip->parentBone & kBoneMask) != p->ownBone))
            p->tipBone = kNoBone;
    }
}

int cTables::CountPoints(int slot) const
{
    int n = 0;
    for (int b = 0; b < entries_; ++b)
        n += Point(slot, b) != nullptr ? 1 : 0;
    return n;
}

void cTables::CopySpheres(int from, int to)
{
    // Equal slots are skipped because memcpy must not be given overlapping ranges.
    if (ValidSlot(from) && ValidSlot(to) && from != to)
        std::memcpy(spheres_[to], spheres_[from], sizeof spheres_[to]);
}

void cTables::CopyWinds(int from, int to)
{
    if (ValidSlot(from) && ValidSlot(to) && from != to)
        std::memcpy(winds_[to], winds_[from], sizeof winds_[to]);
}

// Copies the header alone; maxStretch and followStrength are not part of it. SetParams likewise
// leaves those two as they were.
void cTables::GetParams(int slot, void* header80) const
{
    if (ValidSlot(slot) && header80 != nullptr)
        std::memcpy(header80, &params_[slot].header, kClpHeaderBytes);
}

void cTables::SetParams(int slot, const void* header80)
{
    if (ValidSlot(slot) && header80 != nullptr)
        std::memcpy(&params_[slot].header, header80, kClpHeaderBytes);
}

// Copies the used points in rising bone order without gaps, so bones 3 and 7 become points[0] and
// points[1]. The count is zeroed first and set at the end, so with more than kMaxBuiltPoints
// points the image holds a header with count 0. Records past the count keep their old content.
int cTables::PackPoints(int slot, cClothImage* out) const
{
    if (!ValidSlot(slot) || out == nullptr)
        return 0;
    out->header = params_[slot].header;
    out->header.count = 0;
    if (CountPoints(slot) > kMaxBuiltPoints)
        return 0;
    int n = 0;
    for (int b = 0; b < entries_; ++b)
        if (const cPointRecord* p = Point(slot, b))
            out->points[n++] = *p;
    out->header.count = static_cast<std::uint32_t>(n);
    return n;
}

int cTables::PackSpheres(int slot, cSphereImage* out) const
{
    if (!ValidSlot(slot) || out == nullptr)
        return 0;
    int n = 0;
    // One bone is enough for a sphere to count as used; it is dropped when both are kNoBone.
    for (const cSphereRecord& s : spheres_[slot])
        if (s.boneA != kNoBone || s.boneB != kNoBone)
            out->spheres[n++] = s;
    out->count = static_cast<std::uint32_t>(n);
    return n;
}

int cTables::PackWinds(int slot, cWindImage* out) const
{
    if (!ValidSlot(slot) || out == nullptr)
        return 0;
    int n = 0;
    for (const cWindRecord& w : winds_[slot])
        if (w.bone != kNoBone)
            out->winds[n++] = w;
    out->count = static_cast<std::uint32_t>(n);
    return n;
}

// Packs into the slot's own image and writes from there, so the call overwrites that image
// although the method is const. Returns 0 and writes nothing when no points were packed, unless
// writeEmpty asks for a header alone.
int cTables::DumpClp(int slot, bool writeEmpty, cBedWriter& out) const
{
    cClothImage* image = const_cast<cTables*>(this)->Image(slot);
    if (image == nullptr)
        return 0;
    const int n = PackPoints(slot, image);
    if (n == 0 && !writeEmpty)
        return 0;
    // Works on a copy, so the gravity frame forced for an empty dump reaches neither the image nor
    // the slot parameters.
    cClothHeader header = image->header;
    if (n == 0)
        header.gravityFrame = kEmptyGravityFrame;
    DumpHeader(out, header);
    for (int i = 0; i < n; ++i) {
        const cPointRecord& p = image->points[i];
        const std::uint16_t bones[] = {p.ownBone, p.parentBone, p.tipBone, p.sideBone, p.quadBone, p.followBone};
        for (std::uint16_t b : bones)
            out.WriteU2(b);
        out.WriteF4(p.maxAngle);
        out.WriteF4Array(p.restOffset, 3);
    }
    return 1;
}

int cTables::DumpClh(int slot, bool writeEmpty, cBedWriter& out) const
{
    cSphereImage* image = const_cast<cTables*>(this)->SphereImage(slot);
    if (image == nullptr)
        return 0;
    const int n = PackSpheres(slot, image);
    if (n == 0 && !writeEmpty)
        return 0;
    out.WriteU4(image->count);
    for (int i = 0; i < n; ++i) {
        const cSphereRecord& s = image->spheres[i];
        out.WriteU2(s.boneA);
        out.WriteU2(s.boneB);
        out.WriteF4(s.t);
        out.WriteF4(s.radius);
        out.WriteF4Array(s.offsetA, 3);
        out.WriteF4Array(s.offsetB, 3);
    }
    return 1;
}

int cTables::DumpClw(int slot, bool writeEmpty, cBedWriter& out) const
{
    cWindImage* image = const_cast<cTables*>(this)->WindImage(slot);
    if (image == nullptr)
        return 0;
    const int n = PackWinds(slot, image);
    if (n == 0 && !writeEmpty)
        return 0;
    out.WriteU4(image->count);
    for (int i = 0; i < n; ++i) {
        const cWindRecord& w = image->winds[i];
        out.WriteU4(w.kind);
        out.WriteS4(w.bone);
        out.WriteF4Array(w.pointA, 3);
        out.WriteF4Array(w.pointB, 3);
        const float rest[] = {w.radius, w.baseStrength, w.period, w.amplitude, w.phaseSpeed, w.pause};
        out.WriteF4Array(rest, 6);
    }
    return 1;
}

void cTables::DumpSeq(cBedWriter& out)
{
    // Must come first: it renews the counts and offsets in the header words written next. The
    // records are then taken from the tables in the same order and without gaps, which is what
    // those offsets describe.
    PackSeq();
    for (int w = 0; w < kSeqHeaderWords; ++w)
        out.WriteU4(ReadU32(seqImage_ + 4 * w));
    for (int t = 0; t < SeqLayout::kTables; ++t)
        for (std::uint32_t k = 0; k < seqCounts_[t]; ++k)
            DumpSeqRecord(out, kSeqFields[t], seqTables_[t] + SeqLayout::kRecordBytes[t] * k);
}

// Replaces the slot's header and points, but not maxStretch or followStrength. A block no longer
// than the header is refused before anything changes. Links are not checked here; that is left to
// CheckLinks.
int cTables::LoadClp(int slot, const void* block, std::size_t size)
{
    if (!ValidSlot(slot) || block == nullptr || points_ == nullptr)
        return 0;
    if (size <= kClpHeaderBytes) {
        HwDebugPrint("[ModelTool] a point dump of %zu bytes holds no points\n", size);
        return 0;
    }
    const auto* b = static_cast<const std::uint8_t*>(block);
    cClothHeader h;
    std::memcpy(&h, b, kClpHeaderBytes);
    const std::uint32_t n = Fitting(h.count, size, kClpHeaderBytes, sizeof(cPointRecord), 0xFFFFFFFFu);
    // The stored header keeps a count of 0, because PackPoints counts the table itself.
    h.count = 0;
    params_[slot].header = h;
    for (int bone = 0; bone < entries_; ++bone)
        ClearPoint(slot, bone);
    for (std::uint32_t i = 0; i < n; ++i) {
        cPointRecord p;
        std::memcpy(&p, b + kClpHeaderBytes + sizeof(cPointRecord) * i, sizeof p);
        std::uint16_t* bones[] = {&p.ownBone, &p.parentBone, &p.tipBone, &p.sideBone, &p.quadBone, &p.followBone};
        for (std::uint16_t* bw : bones)
            *bw = OldBone(*bw);
        // The record goes to the entry of its own bone, not to position i. A bone outside the
        // table is dropped, and of two records for one bone the later one stays.
        if (cPointRecord* at = Entry(slot, p.ownBone))
            *at = p;
    }
    return 1;
}

int cTables::LoadClh(int slot, const void* block, std::size_t size)
{
    if (!ValidSlot(slot) || block == nullptr || size < 4)
        return 0;
    const auto* b = static_cast<const std::uint8_t*>(block);
    // Capped at kSpheres, the length of the slot's array, so a larger count word can't write past
    // it.
    const std::uint32_t n = Fitting(ReadU32(b), size, 4, sizeof(cSphereRecord), kSpheres);
    for (cSphereRecord& s : spheres_[slot])
        s = EmptySphere();
    for (std::uint32_t i = 0; i < n; ++i) {
        cSphereRecord& s = spheres_[slot][i];
        std::memcpy(&s, b + 4 + sizeof(cSphereRecord) * i, sizeof s);
        s.boneA = OldBone(s.boneA);
        s.boneB = OldBone(s.boneB);
    }
    return 1;
}

int cTables::LoadClw(int slot, const void* block, std::size_t size)
{
    if (!ValidSlot(slot) || block == nullptr || size < 4)
        return 0;
    const auto* b = static_cast<const std::uint8_t*>(block);
    const std::uint32_t n = Fitting(ReadU32(b), size, 4, sizeof(cWindRecord), kWinds);
    for (cWindRecord& w : winds_[slot])
        w = EmptyWind();
    for (std::uint32_t i = 0; i < n; ++i) {
        cWindRecord& w = winds_[slot][i];
        std::memcpy(&w, b + 4 + sizeof(cWindRecord) * i, sizeof w);
        // The wind bone is a signed 32-bit field, so OldBone, which takes 16 bits, doesn't fit and
        // the mark is widened for the comparison.
        if (w.bone == static_cast<std::int32_t>(kOldNoBone))
            w.bone = kNoBone;
    }
    return 1;
}

// Checks every table before it changes any, so a refused dump leaves the present sequences as they
// were. The header holds a count and an offset for each table, so table 2 has them at bytes 16 and
// 20.
int cTables::LoadSeq(const void* block, std::size_t size)
{
    if (block == nullptr || size < SeqLayout::kHeaderBytes)
        return 0;
    const auto* b = static_cast<const std::uint8_t*>(block);
    for (int t = 0; t < SeqLayout::kTables; ++t) {
        // Held in 64 bits so that the sum below can't wrap: in 32 bits, offset 0xFFFFFFF0 plus two
        // 16-byte records would come out as 0x10 and pass.
        const std::uint64_t count = ReadU32(b + 8 * t);
        const std::uint64_t offset = ReadU32(b + 8 * t + 4);
        if (count > SeqLayout::kMaxCount || offset + count * SeqLayout::kRecordBytes[t] > size) {
            HwDebugPrint("[ModelTool] sequence dump table %d does not fit its %zu bytes\n", t, size);
            return 0;
        }
    }
    ResetSeq();
    for (int t = 0; t < SeqLayout::kTables; ++t) {
        seqCounts_[t] = ReadU32(b + 8 * t);
        std::memcpy(seqTables_[t], b + ReadU32(b + 8 * t + 4), SeqLayout::kRecordBytes[t] * seqCounts_[t]);
    }
    return 1;
}

// Ranges start with rate 1.0, windows with bone -1 and three sizes of 0.1. Records of the other
// tables start as zeroes.
void cTables::DefaultSeqRecord(int table, std::uint8_t* record) const
{
    std::memset(record, 0, SeqLayout::kRecordBytes[table]);
    if (table == SeqLayout::kRanges) {
        const float rate = 1.0f;
        std::memcpy(record + kSeqRateField, &rate, 4);
    } else if (table == SeqLayout::kWindows) {
        const std::int16_t bone = -1;
        std::memcpy(record + kSeqBoneField, &bone, 2);
        for (int k = 0; k < 3; ++k)
            std::memcpy(record + kSeqSizeField + 4 * k, &kSeqDefaultSize, 4);
    }
}

void cTables::ResetSeq()
{
    for (int t = 0; t < SeqLayout::kTables; ++t) {
        seqCounts_[t] = 0;
        // Fills the whole capacity, not just the used part, so records past the count hold
        // defaults too.
        for (std::uint32_t k = 0; k < SeqLayout::kMaxCount; ++k)
            DefaultSeqRecord(t, seqTables_[t] + SeqLayout::kRecordBytes[t] * k);
    }
}

// An index equal to the count appends. With three records, inserting at 1 moves 1 and 2 to 2 and
// 3, puts a default record at 1 and makes the count 4.
int cTables::InsertSeq(int table, int index)
{
    if (table < 0 || table >= SeqLayout::kTables || index < 0)
        return 0;
    const std::uint32_t count = seqCounts_[table];
    if (static_cast<std::uint32_t>(index) > count || count >= SeqLayout::kMaxCount)
        return 0;
    const std::size_t rb = SeqLayout::kRecordBytes[table];
    std::uint8_t* at = seqTables_[table] + rb * std::size_t(index);
    // The ranges overlap, hence memmove. The check against kMaxCount above leaves room for the
    // extra record.
    std::memmove(at + rb, at, rb * (count - std::uint32_t(index)));
    DefaultSeqRecord(table, at);
    seqCounts_[table] = count + 1;
    return 1;
}

int cTables::DeleteSeq(int table, int index)
{
    if (table < 0 || table >= SeqLayout::kTables || index < 0)
        return 0;
    const std::uint32_t count = seqCounts_[table];
    if (static_cast<std::uint32_t>(index) >= count)
        return 0;
    const std::size_t rb = SeqLayout::kRecordBytes[table];
    std::uint8_t* at = seqTables_[table] + rb * std::size_t(index);
    std::memmove(at, at + rb, rb * (count - std::uint32_t(index) - 1));
    // After the move the old last place still holds a copy, so it goes back to defaults before the
    // count drops.
    DefaultSeqRecord(table, seqTables_[table] + rb * (count - 1));
    seqCounts_[table] = count - 1;
    return 1;
}

// Zeroes the record rather than giving it defaults, so a range ends with rate 0 and a window with
// bone 0. The count stays the same.
int cTables::ClearSeq(int table, int index)
{
    std::uint8_t* r = SeqRecord(table, index);
    if (r == nullptr)
        return 0;
    std::memset(r, 0, SeqLayout::kRecordBytes[table]);
    return 1;
}

int cTables::SeqCount(int table) const
{
    return table >= 0 && table < SeqLayout::kTables ? static_cast<int>(seqCounts_[table]) : 0;
}

// Valid indexes stop at the count, not at the capacity. InsertSeq and DeleteSeq shift records, so
// a pointer kept across them may show a different record.
std::uint8_t* cTables::SeqRecord(int table, int index)
{
    if (table < 0 || table >= SeqLayout::kTables || index < 0 || static_cast<std::uint32_t>(index) >= seqCounts_[table])
        return nullptr;
    return seqTables_[table] + SeqLayout::kRecordBytes[table] * std::size_t(index);
}

// Lays the tables out back to back after the header and returns the bytes used. With one 16-byte
// range and two 52-byte windows, the first three tables start 0, 16 and 120 bytes after the
// header. An empty table gets the offset where the next one starts. Bytes past the returned size
// may be left from an earlier, longer pack.
std::size_t cTables::PackSeq()
{
    std::memset(seqImage_, 0, SeqLayout::kHeaderBytes);
    std::size_t offset = SeqLayout::kHeaderBytes;
    for (int t = 0; t < SeqLayout::kTables; ++t) {
        const std::size_t bytes = SeqLayout::kRecordBytes[t] * seqCounts_[t];
        WriteU32(seqImage_ + 8 * t, seqCounts_[t]);
        WriteU32(seqImage_ + 8 * t + 4, static_cast<std::uint32_t>(offset));
        std::memcpy(seqImage_ + offset, seqTables_[t], bytes);
        offset += bytes;
    }
    return offset;
}

} // namespace ModelTool
