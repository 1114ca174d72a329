/*
 * Checks the pack reader against a pack written out byte by byte, then against packs from
 * BuildDat, and last against damaged ones. The hand-made pack also checks the writer, so the later
 * tests can build their input with BuildDat. A reader is given a pointer and a size, and lookups
 * by index, name or extension lead to a member's data and size. A failed lookup shows as null, 0
 * or -1 depending on the call. The damaged packs are patched copies of one good pack.
 */
#include "file/cDatPack.h"

#include "fixtures/Corruption.h"
#include "fixtures/DatWriter.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace fixtures;

namespace {

// One member "ab" of extension "bin" holding "xyz", laid out by hand.
const Bytes kHandPack = {
    'D', 'A', 'T', 0,  1, 0, 0, 0,  24, 0, 0, 0,  28, 0, 0, 0,  32, 0, 0, 0,  40, 0, 0, 0,
    44, 0, 0, 0,                 // member offsets
    'b', 'i', 'n', 0,            // extensions
    4, 0, 0, 0, 'a', 'b', 0, 0,  // name entry size 4, names
    3, 0, 0, 0,                  // sizes
    'x', 'y', 'z',
};

// The order matters, as the tests use these positions as indices: 1 and 2 are the two "wtb"
// members, 3 has no data offset, and 4 has an offset but no bytes. The differing lengths 10, 20
// and 30 show which member a size came from.
std::vector<DatMember> Members()
{
    return {{"pl0010.mot", "mot", Bytes(10, 1)}, {"tex_a.wtb", "wtb", Bytes(20, 2)}, {"tex_b.wtb", "wtb", Bytes(30, 3)},
            {"hole", "bin", {}, true},          {"empty", "bin", {}}};
}

} // namespace

// The header is 24 bytes, so the one member offset sits at 24, the extension at 28, the name table
// at 32 and the size at 40. The data follows at 44 and the pack ends at 47.
TEST(cDatPack, HandBuiltPackReadsAsLaidOut)
{
    cDatPack p(kHandPack.data(), static_cast<std::uint32_t>(kHandPack.size()));
    EXPECT_EQ(p.Count(), 1);
    ASSERT_NE(p.GetData(0), nullptr);
    EXPECT_EQ(0, std::memcmp(p.GetData(0), "xyz", 3));
    EXPECT_EQ(p.GetSize(0), 3u);
    EXPECT_EQ(p.IndexByName("ab"), 0);
    EXPECT_EQ(p.IndexByExt("bin", 0), 0);
    DatWriterOptions o;
    o.nameEntrySize = 4;
    o.alignment = 1;
    EXPECT_EQ(BuildDat({{"ab", "bin", {'x', 'y', 'z'}}}, o), kHandPack);
}

TEST(cDatPack, NamesExtensionsOffsetsAndSizes)
{
    const Bytes pack = BuildDat(Members());
    cDatPack p(pack.data(), static_cast<std::uint32_t>(pack.size()));
    EXPECT_EQ(p.IndexByName("tex_b.wtb"), 2);
    EXPECT_EQ(p.IndexByName("tex_b"), -1) << "names compare whole";
    EXPECT_EQ(p.IndexByName("TEX_B.WTB"), -1) << "and case-sensitive";
    // The second argument counts only members with that extension: "wtb" 0 is member 1, "wtb" 1 is
    // member 2, and there is no "wtb" 2.
    EXPECT_EQ(p.FindByExt("wtb", 1), p.GetData(2));
    EXPECT_EQ(p.FindByExt("wtb", 2), nullptr);
    EXPECT_EQ(p.SizeByExt("wtb", 0), 20u);
    EXPECT_EQ(p.SizeByName("pl0010.mot"), 10u);
    EXPECT_EQ(p.SizeByName(""), 0u);
    std::uint32_t size = 0;
    EXPECT_EQ(p.FindByName("", &size), pack.data()) << "an empty name is the pack";
    EXPECT_EQ(size, pack.size());
    EXPECT_EQ(p.IndexByName("hole"), 3);
    EXPECT_EQ(p.FindByName("hole"), nullptr) << "offset 0 has no data";
    EXPECT_NE(p.FindByName("empty"), nullptr);
    // Eight bytes hold seven characters and the NUL, so "tex_a.wtb" loses its last two.
    char name[8];
    ASSERT_EQ(p.NameOf(name, sizeof(name), p.GetData(1)), 1);
    EXPECT_STREQ(name, "tex_a.w") << "cut to the destination";
    // NameOf goes from a data pointer back to its member, and a pointer that is no member's start
    // gives 0.
    EXPECT_EQ(p.NameOf(name, sizeof(name), pack.data() + 1), 0);
    cDatPack none;
    EXPECT_EQ(none.FindByName("x"), nullptr);
    EXPECT_EQ(none.GetSize(0), 0u);
    // Five members make 0 to 4 the valid indices, so these two lie just outside at either end.
    EXPECT_EQ(p.GetData(-1), nullptr);
    EXPECT_EQ(p.GetData(5), nullptr);
    DatWriterOptions bare;
    // A pack may leave out these two tables: data is still found by name, while sizes read as 0
    // and extension searches find nothing.
    bare.sizeTable = bare.extTable = false;
    const Bytes noSizes = BuildDat(Members(), bare);
    cDatPack q(noSizes.data(), static_cast<std::uint32_t>(noSizes.size()));
    EXPECT_NE(q.FindByName("tex_a.wtb"), nullptr);
    EXPECT_EQ(q.SizeByName("tex_a.wtb"), 0u);
    EXPECT_EQ(q.IndexByExt("wtb", 0), -1);
}

TEST(cDatPack, CorruptPacksFailCleanly)
{
    const Bytes pack = BuildDat(Members());
    // One header field to spoil: the value is written over the four bytes at offset "at".
    struct cCase {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    // Some values would pass a check done in 32 bits: a count of 0x40000000 times 4 wraps to 0,
    // and 0xFFFFFFF0 plus 20 bytes of offsets wraps to 4.
    const cCase cases[] = {
        {"huge count", kDatCount, 0x40000000},        {"offset table outside", kDatOffsets, 0xFFFFFFF0},
        {"ext table outside", kDatExts, static_cast<std::uint32_t>(pack.size() - 2)},
        {"name table outside", kDatNames, static_cast<std::uint32_t>(pack.size())},
        {"size table outside", kDatSizes, 0xFFFFFFFF},
    };
    Hw::cDebugCapture capture;
    for (const cCase& c : cases) {
        Bytes b = pack;
        SetLE32(b, c.at, c.value);
        cDatPack p(b.data(), static_cast<std::uint32_t>(b.size()));
        // Both lookups must fail in every case, even where the spoiled table is not the one they
        // read.
        EXPECT_EQ(p.FindByName("tex_a.wtb"), nullptr) << c.what;
        EXPECT_EQ(p.GetData(1), nullptr) << c.what;
    }
    // Name entry size 0, and a name without its NUL.
    Bytes b = pack;
    // Two bytes of the offset are enough while the table starts below 65536, as it does in this
    // small pack.
    const std::uint32_t names = b[kDatNames] | (b[kDatNames + 1] << 8);
    SetLE32(b, names, 0);
    EXPECT_EQ(cDatPack(b.data(), static_cast<std::uint32_t>(b.size())).IndexByName("tex_a.wtb"), -1);
    DatWriterOptions tight;
    tight.nameEntrySize = 9; // "tex_a.wtb" fills it without a terminator
    const Bytes t = BuildDat(Members(), tight);
    EXPECT_EQ(cDatPack(t.data(), static_cast<std::uint32_t>(t.size())).IndexByName("tex_a.wtb"), -1);
    // A member running past the pack.
    b = pack;
    const std::uint32_t sizes = b[kDatSizes] | (b[kDatSizes + 1] << 8);
    // Entries are four bytes, so this is the size of member 1, "tex_a.wtb".
    SetLE32(b, sizes + 4, 0x7FFFFFFF);
    EXPECT_EQ(cDatPack(b.data(), static_cast<std::uint32_t>(b.size())).FindByName("tex_a.wtb"), nullptr);
    ForEachTruncation(pack, 3, [](const Bytes& cut) {
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[cut.size() + 1]);
        // An empty vector may return a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!cut.empty())
            std::memcpy(copy.get(), cut.data(), cut.size());
        cDatPack p(copy.get(), static_cast<std::uint32_t>(cut.size()));
        // What can still be found depends on the cut, so no result is compared; the calls only
        // have to return.
        for (int i = 0; i < 5; ++i) {
            p.GetData(i);
            p.GetSize(i);
        }
        p.IndexByName("empty");
        p.IndexByExt("bin", 1);
    });
    ForEachBitFlip(pack, 77, 2000, [](const Bytes& f) {
        // The block is exactly the pack's size, so a memory checker can report a read even one
        // byte past the end.
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[f.size()]);
        std::memcpy(copy.get(), f.data(), f.size());
        cDatPack p(copy.get(), static_cast<std::uint32_t>(f.size()));
        char name[32];
        for (int i = 0; i < 6; ++i) {
            const auto* d = static_cast<const std::uint8_t*>(p.GetData(i));
            const std::uint32_t n = p.GetSize(i);
            // Reading the last byte tests that pointer and size together stay inside the pack.
            if (d && n)
                (void)d[n - 1];
            p.NameOf(name, sizeof(name), d);
        }
        p.FindByName("tex_b.wtb");
        p.FindByExt("wtb", 1);
    });
}
