/*
 * Damages written model files by one field, one cut or one bit and requires cWmbReader to refuse
 * them or to answer only for what is still intact. A table of patches drives three of the tests:
 * WriteWmb gives fresh bytes and a manifest of offsets, a patch overwrites part of them, and the
 * reader binds the result and is queried. Two separate walks of the three-level bone map, one per
 * look-up and one for the whole map, are the yardstick for the reader's own. The walk per look-up
 * reads through the reader's file pointer, so the image bytes must outlive the queries.
 */
#include "fixtures/Corruption.h"
#include "fixtures/wmb/WmbQueries.h"
#include "fixtures/wmb/WmbWriter.h"
#include "hw/debug/HwDebug.h"
#include "model/cWmbReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

using fixtures::Bytes;
using fixtures::SetLE32;
using fixtures::WmbImage;
using fixtures::WmbManifest;
using fixtures::WmbModel;

namespace {

// Writes the low byte first, whatever the host's byte order: 0x7FF0 is stored as F0 7F. There is
// no bounds check, so the offset must come from the manifest or from the image's size.
void Set16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t Get16(const Bytes& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Map entry of a 12-bit id at level 3, found through levels 1 and 2.
std::size_t MapEntry(const Bytes& b, const WmbManifest& m, int id)
{
    // Entries are 16-bit, and the value found at one level is the index, counted in entries from
    // the map's start, where the next level's table begins. For id 0x105 the digits are 1, 0 and
    // 5: entry 1 gives the level 2 base, entry base + 0 the level 3 base, and the result is the
    // byte offset of entry base + 5. Absent levels are not recognised here, so the id must be one
    // the map holds.
    const std::size_t l1 = m.mapAt + 2 * std::size_t((id >> 8) & 0xF);
    const std::size_t l2 = m.mapAt + 2 * (std::size_t(Get16(b, l1)) + ((id >> 4) & 0xF));
    return m.mapAt + 2 * (std::size_t(Get16(b, l2)) + (id & 0xF));
}

// One way to damage a file. The patch gets the offsets of the undamaged image, which stay as they
// were while it changes the bytes, and packed chooses the sample model the image is written from.
struct cCorruption {
    const char* name;
    bool packed;
    std::function<void(Bytes&, const WmbManifest&)> patch;
    // Null: Bind refuses the file; else what still answers and what not.
    std::function<bool(const cWmbReader&)> check = {};
};

std::uint32_t Size(const Bytes& b)
{
    return static_cast<std::uint32_t>(b.size());
}

bool MeshFails(const cWmbReader& r, int n)
{
    cWmbMeshInfo info;
    return r.GetMeshInfo(&info, n) == 0;
}

// The material pointer starts out null, so this also demands that a failed call leaves no pointer
// behind for a caller to follow.
bool BatchFails(const cWmbReader& r, int n, int m)
{
    cWmbBatchInfo info;
    const void* material = nullptr;
    return r.GetBatchInfo(&material, &info, n, m) == 0 && material == nullptr;
}

// Passes null for the material, so only the batch itself is asked for.
bool BatchWorks(const cWmbReader& r, int n, int m)
{
    cWmbBatchInfo info;
    return r.GetBatchInfo(nullptr, &info, n, m) == 1;
}

bool BonesFail(const cWmbReader& r, int n, int m)
{
    // The count starts at -1, which no real table has, so a failed call that still wrote a count,
    // even 0, would be noticed.
    int count = -1;
    const std::uint8_t* table = nullptr;
    return r.GetBatchBones(&count, &table, n, m) == 0 && count == -1 && table == nullptr;
}

// Many patches place a table's start just inside the file, as in Size(b) - 2, so that a check of
// the start alone would let it through and only a check of its whole extent refuses it. The mesh
// count 0x40000000 tests the arithmetic: with entries of four bytes the table takes 2^32 bytes,
// which a 32-bit product would turn into 0. The entries with a check damage one mesh, batch or
// material, and most of those checks also ask for a neighbour that must still answer.
const cCorruption kCorruptions[] = {
    {"position stream past the end", false, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x14, Size(b) - 10); }},
    {"main stream offset past the end", true, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x18, Size(b) + 1); }},
    {"vertex count past the streams", false, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x0c, 0xFFFFFFFF); }},
    {"second stream cut", true, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x1c, Size(b) - 4); }},
    {"mesh table past the end", false, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x54, Size(b) - 2); }},
    {"mesh count past the table", false, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x50, 0x40000000); }},
    {"bone count over the id range", false, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x30, 4096); }},
    {"map names fewer bones than the count", false, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x30, 7); }},
    {"parent table past the end", false, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x34, Size(b) - 2); }},
    {"bind positions past the end", true, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x3c, Size(b) - 12); }},
    {"a bone its own parent", false, [](Bytes& b, const WmbManifest& m) { Set16(b, m.parentAt + 4, 2); }},
    {"a parent after its child", false, [](Bytes& b, const WmbManifest& m) { Set16(b, m.parentAt + 2, 3); }},
    {"rotation order 6", false, [](Bytes& b, const WmbManifest& m) { b[m.ordersAt + 3] = 6; }},
    {"rotation orders past the end", false, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x6c, Size(b) - 3); }},
    {"mirror table past the end", false, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x68, Size(b) - 2); }},
    {"map level 1 leaves the file", true, [](Bytes& b, const WmbManifest& m) { Set16(b, m.mapAt, 0x7FF0); }},
    {"map level 2 leaves the file", true,
     [](Bytes& b, const WmbManifest& m) { Set16(b, m.mapAt + 2 * std::size_t(Get16(b, m.mapAt)), 0x7FF0); }},
    {"map past the end", false, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x40, Size(b) - 2); }},
    {"two ids on one bone", false, [](Bytes& b, const WmbManifest& m) { Set16(b, MapEntry(b, m, 1), 0); }},
    {"ids out of bone order", false,
     [](Bytes& b, const WmbManifest& m) {
         // Swaps the bones of ids 0 and 1. Each bone is still named once, so a check for
         // duplicates alone would pass; the fault is that the first id gives bone 1 where bone 0
         // is due.
         Set16(b, MapEntry(b, m, 0), 1);
         Set16(b, MapEntry(b, m, 1), 0);
     }},
    {"controller entries past the end", true,
     [](Bytes& b, const WmbManifest& m) { b[m.controllerAt] = 255; }},
    {"controller offset past the end", true,
     [](Bytes& b, const WmbManifest& m) { SetLE32(b, m.controllerAt + 4, 0xFFFFFF00u); }},
    {"controller table past the end", false, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x64, Size(b) - 4); }},

    {"mesh entry past the end", false, [](Bytes& b, const WmbManifest& m) { SetLE32(b, m.meshTableAt + 4, Size(b)); },
     [](const cWmbReader& r) { return MeshFails(r, 1) && !MeshFails(r, 0) && !MeshFails(r, 2); }},
    {"batch table past the end", true, [](Bytes& b, const WmbManifest& m) { SetLE32(b, m.meshAt[0] + 8, 0xFFFF0000u); },
     [](const cWmbReader& r) { return MeshFails(r, 0) && BatchFails(r, 0, 0) && BatchWorks(r, 1, 0); }},
    {"batch entry past the end", false,
     [](Bytes& b, const WmbManifest& m) { SetLE32(b, m.batchAt[0][0] - 8, 0xFFFFFFF0u); },
     [](const cWmbReader& r) { return BatchFails(r, 0, 0) && BatchWorks(r, 0, 1); }},
    {"extended header past the end", true,
     [](Bytes& b, const WmbManifest& m) {
         // Batch 0 of mesh 2 moves to 0x20 bytes before the end, extended.
         const std::uint32_t table = m.batchAt[2][0] - 8, r = Size(b) - 0x20;
         // The stored offset counts from the batch table, not from the file's start. With the
         // table at 0x400 in a file of 0x1000 bytes, r is 0xFE0 and 0xBE0 is stored. The header's
         // first 0x20 bytes then still fit, and only the extended part runs over the end.
         SetLE32(b, table, r - table);
         Set16(b, r + 4, 1);
     },
     [](const cWmbReader& r) { return BatchFails(r, 2, 0) && r.GetBatchIndices(2, 0) == nullptr; }},
    {"a name without its end", false,
     [](Bytes& b, const WmbManifest& m) { std::fill_n(b.begin() + m.meshAt[0] + 0x20, 32, 'x'); },
     [](const cWmbReader& r) { return MeshFails(r, 0) && BatchFails(r, 0, 0) && !MeshFails(r, 1); }},
    {"index data past the end", false,
     [](Bytes& b, const WmbManifest& m) { SetLE32(b, m.batchAt[0][1] + 0x18, 0x7FFFFFFF); },
     [](const cWmbReader& r) { return r.GetBatchIndices(0, 1) == nullptr && r.GetBatchIndices(0, 0) != nullptr; }},
    {"index count past the end", true,
     [](Bytes& b, const WmbManifest& m) { SetLE32(b, m.batchAt[1][0] + 0x1c, 0x80000000u); },
     [](const cWmbReader& r) { return r.GetBatchIndices(1, 0) == nullptr; }},
    {"a bone table of 49", false, [](Bytes& b, const WmbManifest& m) { SetLE32(b, m.batchAt[0][0] + 0x20, 49); },
     [](const cWmbReader& r) { return BonesFail(r, 0, 0) && !BonesFail(r, 0, 1); }},
    {"a bone past the bone count", false, [](Bytes& b, const WmbManifest& m) { b[m.batchAt[0][1] + 0x44] = 6; },
     [](const cWmbReader& r) { return BonesFail(r, 0, 1) && !BonesFail(r, 0, 0); }},
    {"material table past the end", false, [](Bytes& b, const WmbManifest&) { SetLE32(b, 0x48, Size(b) - 4); },
     [](const cWmbReader& r) { return BatchFails(r, 0, 0) && BatchFails(r, 0, 1); }},
    {"material record past the end", true,
     [](Bytes& b, const WmbManifest& m) { SetLE32(b, m.materialTableAt + 4, Size(b)); },
     [](const cWmbReader& r) { return BatchFails(r, 0, 1) && BatchWorks(r, 0, 0); }},
};

} // namespace

TEST(WmbCorrupt, EveryBrokenFieldFailsCleanly)
{
    for (const cCorruption& c : kCorruptions) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so that damage from one patch never adds to the next and the
        // manifest matches the bytes being patched.
        WmbImage image = fixtures::WriteWmb(fixtures::SampleWmbModel(c.packed ? 23 : 11, c.packed));
        c.patch(image.bytes, image.manifest);
        // Opened before Bind and kept through the queries: a file that binds may give its message
        // only when the damaged part is asked for.
        Hw::cDebugCapture capture;
        cWmbReader r;
        const int bound = r.Bind(image.bytes.data(), image.bytes.size());
        // An empty check converts to false, which makes refusal the expected result.
        EXPECT_EQ(bound, c.check ? 1 : 0);
        if (c.check) {
            EXPECT_TRUE(c.check(r));
        }
        // Runs after a refused Bind as well, since a reader that took no file must still answer
        // its queries.
        EXPECT_TRUE(fixtures::QueryEverything(r));
        EXPECT_FALSE(capture.Text().empty()) << "a bad file says why";
    }
}

TEST(WmbCorrupt, TruncatedAndFlippedImagesStayInside)
{
    for (const bool packed : {false, true}) {
        WmbImage image = fixtures::WriteWmb(fixtures::SampleWmbModel(packed ? 20 : 15, packed, 5));
        Hw::cDebugCapture capture;
        int bound = 0;
        // The ASSERT inside the lambda leaves only that call, so the remaining cuts are still
        // tried after a failure.
        fixtures::ForEachTruncation(image.bytes, 1, [&](const Bytes& cut) {
            cWmbReader r;
            bound += r.Bind(cut.data(), cut.size());
            ASSERT_TRUE(fixtures::QueryEverything(r)) << cut.size();
        });
        // Some cuts may still bind, so the test sets a ceiling and not zero: for an image of 4001
        // bytes fewer than 2000 accepted cuts pass.
        EXPECT_LT(bound, static_cast<int>(image.bytes.size()) / 2) << "cuts into the tables are refused";
        fixtures::ForEachBitFlip(image.bytes, packed ? 7u : 11u, 800, [&](const Bytes& flipped) {
            cWmbReader r;
            // The result is ignored because a flipped bit may land in data that Bind has no reason
            // to refuse. What counts is that the queries hold either way.
            r.Bind(flipped.data(), flipped.size());
            ASSERT_TRUE(fixtures::QueryEverything(r));
        });
    }
}

namespace {

// The bone index of an id by a walk of the bound file's three-level map,
// each level checked against the file's end.
int WalkedIndex(const cWmbReader& r, int id)
{
    const auto* p = static_cast<const std::uint8_t*>(r.GetFile());
    const std::uint64_t size = r.GetFileSize();
    if (p == nullptr)
        return cWmbReader::kAbsentBone;
    // The top byte is widened before its shift; as an int, a byte of 0x80 or more would reach the
    // sign bit and spoil the 64-bit offset. In 64 bits the sums below cannot wrap.
    const std::uint64_t map = p[0x40] | (p[0x41] << 8) | (p[0x42] << 16) | (std::uint64_t{p[0x43]} << 24);
    if (map == 0)
        return cWmbReader::kAbsentBone;
    // Only the low 12 bits count, so -1 looks up 0xFFF, 4096 looks up 0, and 4096 + 0x105 looks up
    // 0x105.
    const unsigned key = static_cast<unsigned>(id) & 0xFFF;
    const unsigned digits[3] = {key >> 8, (key >> 4) & 0xF, key & 0xF};
    std::uint64_t base = 0;
    for (int level = 0; level < 3; ++level) {
        const std::uint64_t at = map + 2 * (base + digits[level]);
        // Both bytes of the entry must be inside. An entry that ends exactly at the file's end is
        // still read.
        if (at + 2 > size)
            return cWmbReader::kAbsentBone;
        const std::uint16_t value = static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8));
        // 0xFFFF marks an absent branch on the first two levels only. In a leaf it reads as -1 and
        // is turned away by the range test below.
        if (level < 2 && value == 0xFFFF)
            return cWmbReader::kAbsentBone;
        if (level == 2) {
            const int index = static_cast<std::int16_t>(value);
            return index >= 0 && index < r.GetBoneCount() ? index : cWmbReader::kAbsentBone;
        }
        base = value;
    }
    return cWmbReader::kAbsentBone;
}

// The reader's look-up against the walk, for every 12-bit id and a few that
// wrap.
void ExpectLookUpsAgree(const cWmbReader& r)
{
    for (int id = 0; id < 4096; ++id)
        ASSERT_EQ(r.FindBoneIndex(id), WalkedIndex(r, id)) << "id " << id;
    for (int id : {-1, -4096, 4096, 4096 + 0x105, 0x7FFFFFFF, INT_MIN})
        ASSERT_EQ(r.FindBoneIndex(id), WalkedIndex(r, id)) << "id " << id;
}

} // namespace

TEST(WmbCorrupt, BoneIdLookUpsAgreeWithTheFileMap)
{
    WmbModel model = fixtures::SampleWmbModel(11, false);
    {
        // Declared before the reader, so the bytes are released after it.
        const WmbImage image = fixtures::WriteWmb(model);
        cWmbReader r;
        ASSERT_EQ(r.Bind(image.bytes.data(), image.bytes.size()), 1);
        ASSERT_GT(r.GetBoneCount(), 0);
        ExpectLookUpsAgree(r);
        EXPECT_EQ(r.FindBoneIndex(0x105), 4);
    }
    // Leaf entries past the bone count or negative still bind and are absent.
    model.extraMapEntries = {{0x7FF, 6}, {0x800, 100}, {0x900, -2}, {0xFFE, 0x7FFF}};
    // This image stays alive to the end of the test, as the source of the flipped copies.
    const WmbImage damaged = fixtures::WriteWmb(model);
    cWmbReader r;
    ASSERT_EQ(r.Bind(damaged.bytes.data(), damaged.bytes.size()), 1);
    ExpectLookUpsAgree(r);
    // The path to 0x900 exists and its leaf holds -2, so the absence comes from the leaf's sign
    // and not from a missing branch.
    EXPECT_EQ(r.FindBoneIndex(0x900), cWmbReader::kAbsentBone);

    Hw::cDebugCapture capture;
    for (const cCorruption& c : kCorruptions) {
        SCOPED_TRACE(c.name);
        WmbImage image = fixtures::WriteWmb(fixtures::SampleWmbModel(c.packed ? 23 : 11, c.packed));
        c.patch(image.bytes, image.manifest);
        // The result is not tested: the two look-ups must agree on a refused file too. The same
        // reader is bound over and over, so an index left from the previous file would show up as
        // a mismatch.
        r.Bind(image.bytes.data(), image.bytes.size());
        ExpectLookUpsAgree(r);
    }
    // Bits flipped across the map, whether the file still binds or not; a
    // refused file leaves every id absent either way.
    const std::size_t end = std::min(damaged.bytes.size(), std::size_t{damaged.manifest.mapAt} + 256);
    int bound = 0;
    // Bits 0, 3 and 6 of up to 256 bytes give at most 768 files, each compared over the full id
    // range.
    for (std::size_t at = damaged.manifest.mapAt; at < end; ++at)
        for (int bit = 0; bit < 8; bit += 3) {
            Bytes flipped = damaged.bytes;
            flipped[at] ^= static_cast<std::uint8_t>(1u << bit);
            bound += r.Bind(flipped.data(), flipped.size());
            ExpectLookUpsAgree(r);
        }
    // Without this the loop could pass on refused files alone, where both sides merely answer
    // absent.
    EXPECT_GT(bound, 0) << "some flips keep a map that binds";
}

namespace {

// Whether the file's bone-id map is one a reader takes, read id by id: every
// level an id reaches lies inside the file, and the ids name the bones 0, 1,
// ... in id order, each once, all of them.
bool MapTakenIdById(const Bytes& b)
{
    const std::uint64_t map = b[0x40] | (b[0x41] << 8) | (b[0x42] << 16) | (std::uint64_t{b[0x43]} << 24);
    const int bones = static_cast<int>(b[0x30] | (b[0x31] << 8) | (b[0x32] << 16) | (std::uint32_t{b[0x33]} << 24));
    if (map == 0)
        return true;
    // The bone the next valid leaf must name, which is also the number of bones named so far.
    int next = 0;
    for (int id = 0; id < 4096; ++id) {
        const unsigned digits[3] = {unsigned(id) >> 8, (unsigned(id) >> 4) & 0xF, unsigned(id) & 0xF};
        std::uint64_t base = 0;
        for (int level = 0; level < 3; ++level) {
            const std::uint64_t at = map + 2 * (base + digits[level]);
            if (at + 2 > b.size())
                return false;
            const std::uint16_t value = static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
            // Leaves the level loop only: the id is absent, next stays as it is, and the following
            // id is tried.
            if (level < 2 && value == 0xFFFF)
                break;
            if (level == 2) {
                const int index = static_cast<std::int16_t>(value);
                // The order of the tests matters, as next advances only for an index in range.
                // With six bones, leaves 0, 1, 100, 2 pass because 100 is skipped, while 0, 0
                // fails since the second is compared with 1.
                if (index >= 0 && index < bones && index != next++)
                    return false;
            }
            base = value;
        }
    }
    // Catches bones that no id names: a count raised to 7 over a map naming six leaves next at 6.
    return next == bones;
}

} // namespace

// The map check walks the three levels whole, passing over absent ones: it
// takes and refuses what a check of each of the 4096 ids in turn would.
TEST(WmbCorrupt, TheMapCheckTakesWhatAnIdByIdCheckTakes)
{
    WmbModel model = fixtures::SampleWmbModel(11, false);
    model.extraMapEntries = {{0x7FF, 6}, {0x800, 100}, {0x900, -2}, {0xFFE, 0x7FFF}};
    const WmbImage image = fixtures::WriteWmb(model);
    // The undamaged image must pass first, or the refusals counted below would say nothing about
    // the flips.
    ASSERT_TRUE(MapTakenIdById(image.bytes));
    const std::size_t end = std::min(image.bytes.size(), std::size_t{image.manifest.mapAt} + 512);
    int refused = 0;
    for (std::size_t at = image.manifest.mapAt; at < end; ++at)
        for (int bit = 0; bit < 8; ++bit) {
            Bytes flipped = image.bytes;
            flipped[at] ^= static_cast<std::uint8_t>(1u << bit);
            // Created inside the loop so that its text belongs to this flip alone.
            Hw::cDebugCapture capture;
            cWmbReader r;
            const int bound = r.Bind(flipped.data(), flipped.size());
            const bool taken = MapTakenIdById(flipped);
            refused += taken ? 0 : 1;
            // Refused by the map, or by another check before or after it,
            // but never refused for its map when an id-by-id check takes it.
            if (!taken) {
                EXPECT_EQ(bound, 0) << "byte " << at << " bit " << bit;
            } else {
                // The reader may refuse such a file for another reason, so the test looks at the
                // message and not at the result of Bind.
                EXPECT_FALSE(capture.Contains("bone-id map") || capture.Contains("maps to bone"))
                    << "byte " << at << " bit " << bit << ": " << capture.Text();
            }
        }
    EXPECT_GT(refused, 0) << "some flips break the map";
    // A file whose only fault is in the map is taken exactly when its map is.
    for (const cCorruption& c : kCorruptions) {
        SCOPED_TRACE(c.name);
        WmbImage bad = fixtures::WriteWmb(fixtures::SampleWmbModel(c.packed ? 23 : 11, c.packed));
        c.patch(bad.bytes, bad.manifest);
        // Cases whose map passes are left alone here, as their damage lies elsewhere and Bind may
        // take or refuse them.
        if (!MapTakenIdById(bad.bytes)) {
            cWmbReader r;
            EXPECT_EQ(r.Bind(bad.bytes.data(), bad.bytes.size()), 0);
        }
    }
}
