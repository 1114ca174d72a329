/*
 * Builds AWB images in memory, loads them with criAtomAwb_LoadFromMemory and compares the look-ups
 * with the values the image was built from. The fixture puts a counting heap under the library and
 * collects its messages, so a test can check the text of a refusal and TearDown can check that no
 * block is still held. Wave addresses point into the image itself, so the Bytes of a test must
 * outlive the handle opened on them. A handle that loads is released inside its own test, which
 * the zero block count at the end depends on.
 */
#include "CueTest.h"
#include "cue/Afs2Toc.h"
#include "cue/CriAtomAwb.h"
#include "fixtures/AwbWriter.h"

#include <gtest/gtest.h>

using namespace cuetest;
using fixtures::AwbSpec;
using fixtures::BuildAwb;
using fixtures::BuildAwbHeader;
using fixtures::Bytes;

namespace {

Bytes Cut(Bytes b, std::size_t size)
{
    // The parameter is a copy, so one built image can be cut for a case and still be used whole
    // elsewhere.
    b.resize(size);
    return b;
}

class CueAwb : public ::testing::Test {
protected:
    void SetUp() override { InstallAllocator(&heap_); }
    void TearDown() override
    {
        EXPECT_EQ(heap_.blocks, 0);
        RemoveAllocator();
    }
    CriAtomAwbHn Load(const Bytes& b) { return criAtomAwb_LoadFromMemory(b.data(), std::int32_t(b.size()), nullptr, 0); }

    cMessages messages_;
    cHeap heap_;
};

TEST_F(CueAwb, EveryWidthAndAlignmentRoundTrips)
{
    for (int ow : {2, 4, 8})
        for (int iw : {2, 4})
            for (std::uint32_t a : {1u, 4u, 32u, 2048u}) {
                SCOPED_TRACE(testing::Message() << ow << " " << iw << " " << a);
                AwbSpec s;
                s.offsetWidth = ow;
                s.idWidth = iw;
                s.alignment = a;
                // The ids 1, 4, 7, 10 and 13 all differ from their indexes, so returning a
                // position instead of an id would show. Lengths such as 10 and 17 do not end on a
                // multiple of 4, which forces padding before the next entry at the larger
                // alignments.
                for (std::uint32_t k = 0; k < 5; ++k)
                    s.entries.push_back({k * 3 + 1, Bytes(10 + k * 7, static_cast<std::uint8_t>(0xA0 + k))});
                const Bytes image = BuildAwb(s);
                CriAtomAwbHn awb = Load(image);
                ASSERT_NE(awb, nullptr) << messages_.Text();
                EXPECT_EQ(criAtomAwb_GetNumContents(awb), 5u);
                EXPECT_EQ(criAtomAwb_GetStatus(awb), CRIATOMAWB_STATUS_COMPLETE);
                for (std::uint32_t k = 0; k < 5; ++k) {
                    CriAtomAwbWaveInfo info;
                    ASSERT_TRUE(criAtomAwb_GetWaveInfo(awb, k * 3 + 1, &info));
                    EXPECT_EQ(info.size, 10 + k * 7);
                    EXPECT_EQ(info.offset % a, 0);
                    EXPECT_EQ(info.address, image.data() + info.offset);
                    EXPECT_EQ(info.address[0], 0xA0 + k);
                    EXPECT_EQ(criAtomAwb_GetIdByIndex(awb, k), k * 3 + 1);
                }
                criAtomAwb_Release(awb);
            }
    EXPECT_EQ(messages_.Text(), "");
}

TEST_F(CueAwb, LookupsOfTheTable)
{
    struct Case {
        const char* name;
        Bytes image;
        std::uint32_t id;
        bool found;
        std::int64_t offset;
        std::uint32_t size;
    };
    // A stored offset is rounded up to the alignment to get the start, while the next stored
    // offset is taken unrounded as the end. With alignment 32, entry 0 goes from 40 up to 64 and
    // ends at 100, giving 36 bytes; entry 1 goes from 100 to 128 and ends at 164. With alignment
    // 64, a start of 30 becomes 64, which lies past the end at 50, so the look-up misses.
    const Case cases[] = {
        {"id 7 of [3, 7, 9]", BuildAwbHeader(4, 2, 1, {3, 7, 9}, {44, 50, 60, 70}, 70), 7, true, 50, 10},
        {"id 8 of [3, 7, 9]", BuildAwbHeader(4, 2, 1, {3, 7, 9}, {44, 50, 60, 70}, 70), 8, false, -1, 0},
        {"alignment 32, entry 0", BuildAwbHeader(4, 2, 32, {0, 1}, {40, 100, 164}, 164), 0, true, 64, 36},
        {"alignment 32, entry 1", BuildAwbHeader(4, 2, 32, {0, 1}, {40, 100, 164}, 164), 1, true, 128, 36},
        {"alignment 0 counts as 1", BuildAwbHeader(4, 2, 0, {5}, {30, 41}, 41), 5, true, 30, 11},
        {"aligned start past the end", BuildAwbHeader(4, 2, 64, {5}, {30, 50}, 64), 5, false, -1, 0},
        {"entry past the image", BuildAwbHeader(4, 2, 1, {5}, {30, 500}, 100), 5, false, -1, 0},
        {"end before start", BuildAwbHeader(4, 2, 1, {5}, {60, 40}, 100), 5, false, -1, 0},
        {"header longer than the image", Cut(BuildAwbHeader(4, 4, 1, {1, 2, 3, 4}, {56, 60, 64, 68, 72}), 40), 4,
         false, -1, 0},
        {"unknown id width reads ids as 0", BuildAwbHeader(4, 3, 1, {0}, {0, 0}, 40), 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.Clear();
        CriAtomAwbHn awb = Load(c.image);
        // Even the header cut to 40 bytes loads. Its four 4-byte ids and five 4-byte offsets need
        // 16 + 16 + 20 = 52 bytes, and the shortage shows at the look-up.
        ASSERT_NE(awb, nullptr) << messages_.Text();
        CriAtomAwbWaveInfo info;
        EXPECT_EQ(criAtomAwb_GetWaveInfo(awb, c.id, &info), c.found);
        // These fields are read after a miss too, so the call has to fill them with -1 and 0 when
        // it returns false.
        EXPECT_EQ(info.offset, c.offset);
        EXPECT_EQ(info.size, c.size);
        EXPECT_EQ(messages_.Has("E2011041810:Specified ID is out of range."), !c.found);
        criAtomAwb_Release(awb);
    }
}

TEST_F(CueAwb, SixtyFourBitOffsetsStayWhole)
{
    // Id 2 sits at index 1 and runs from 0x100000100 to 0x100000200, hence 0x100 bytes. A start
    // cut to 32 bits would come out as 0x100.
    const Bytes image = BuildAwbHeader(8, 2, 16, {1, 2}, {0x100000000ull, 0x100000100ull, 0x100000200ull});
    Afs2Toc toc;
    ASSERT_TRUE(ReadAfs2Toc(image.data(), image.size(), &toc));
    std::uint32_t index = 0, size = 0;
    std::uint64_t start = 0;
    ASSERT_EQ(Afs2Find(toc, 2, 0, &index, &start, &size), kAfs2Found);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(start, 0x100000100ull);
    EXPECT_EQ(size, 0x100u);
    // In memory such an entry lies outside the image.
    CriAtomAwbHn awb = Load(image);
    CriAtomAwbWaveInfo info;
    EXPECT_FALSE(criAtomAwb_GetWaveInfo(awb, 2, &info));
    criAtomAwb_Release(awb);
}

TEST_F(CueAwb, RefusedImagesAndWork)
{
    const Bytes empty = BuildAwbHeader(4, 2, 1, {}, {20});
    ASSERT_EQ(empty.size(), 20u);
    CriAtomAwbHn awb = Load(empty);
    ASSERT_NE(awb, nullptr);
    EXPECT_EQ(criAtomAwb_GetNumContents(awb), 0u);
    CriAtomAwbWaveInfo info;
    EXPECT_FALSE(criAtomAwb_GetWaveInfo(awb, 0, &info));
    criAtomAwb_Release(awb);

    struct Case {
        const char* name;
        Bytes image;
        const char* message;
    };
    Bytes old = empty, packed(2048, 0), junk = empty;
    std::copy_n("AWB ", 4, old.begin());
    std::copy_n("CPK ", 4, packed.begin());
    std::copy_n("ABCD", 4, junk.begin());
    const Case cases[] = {
        {"16 bytes", Cut(empty, 16), "E2011042202:Invalid parameter."},
        {"older format", old, "E2011042207:The older AWB format is not supported."},
        {"packed", packed, "E2011042208"},
        {"other", junk, "E2011041901:Illegal AWB file."},
    };
    for (const Case& c : cases) {
        messages_.Clear();
        EXPECT_EQ(Load(c.image), nullptr) << c.name;
        EXPECT_TRUE(messages_.Has(c.message)) << c.name << ": " << messages_.Text();
    }
    messages_.Clear();
    EXPECT_EQ(criAtomAwb_LoadFromMemory(nullptr, 100, nullptr, 0), nullptr);
    EXPECT_TRUE(messages_.Has("E2011042203"));
    std::vector<std::uint64_t> work(64);
    const std::int32_t need = criAtomAwb_CalculateWorkSizeForLoadFromMemory();
    // One byte below the reported need is refused, and the exact need is accepted further down
    // with the same buffer. A null work pointer is accepted with size 0, as in Load, but not
    // together with a size.
    EXPECT_EQ(criAtomAwb_LoadFromMemory(empty.data(), 20, work.data(), need - 1), nullptr);
    EXPECT_TRUE(messages_.Has("E2011042205"));
    EXPECT_EQ(criAtomAwb_LoadFromMemory(empty.data(), 20, nullptr, need), nullptr);
    EXPECT_TRUE(messages_.Has("E2011042206"));
    awb = criAtomAwb_LoadFromMemory(empty.data(), 20, work.data(), need);
    ASSERT_NE(awb, nullptr);
    criAtomAwb_Release(awb);

    messages_.Clear();
    Bytes many = empty;
    // The entry count is stored at byte 8. A count of 70000 is reported but does not fail the
    // load: the handle opens and answers with no contents.
    fixtures::SetLE32(many, 8, 70000);
    awb = Load(many);
    ASSERT_NE(awb, nullptr);
    EXPECT_TRUE(messages_.Has("E2011121201:Num contents is over specified.(70000 in)"));
    EXPECT_EQ(criAtomAwb_GetNumContents(awb), 0u);
    criAtomAwb_Release(awb);
}

} // namespace
