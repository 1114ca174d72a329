// The "obi" reader on images from the fixture writer: every field read back,
// and the corrupt headers that refuse a file.

#include "fixtures/Corruption.h"
#include "fixtures/ObiWriter.h"
#include "obj/ObiFile.h"

#include <gtest/gtest.h>

namespace {

using fixtures::Bytes;
using fixtures::ObiRecordSpec;

TEST(ObiFileTest, RecordsAndFileRoomsReadBack)
{
    // The full record comes second, behind a default one, so a wrong record size or start would
    // shift the fields read below. The second table row has a negative room, which must come back
    // signed.
    const Bytes image = fixtures::BuildObi({ObiRecordSpec{}, fixtures::EveryFieldRecord()}, {{0x40001, 0x121}, {0xC0040, -1}});
    ObiFile::cObiFile f;
    ASSERT_TRUE(f.Open(image.data(), image.size()));
    ASSERT_EQ(f.RecordCount(), 2);
    EXPECT_FLOAT_EQ(f.Version(), 1.0f);
    const ObiFile::ObiRecord r = ObiFile::cObiFile::Decode(f.RecordData(1));
    EXPECT_EQ(r.id, 0x50090u);
    EXPECT_EQ(r.number, 7);
    EXPECT_EQ(r.flags, 0x20618u);
    EXPECT_EQ(r.label, -3);
    EXPECT_FLOAT_EQ(r.position[0], 1.5f);
    EXPECT_FLOAT_EQ(r.rotation[2], 0.3f);
    EXPECT_FLOAT_EQ(r.scale[1], 3);
    EXPECT_EQ(r.range, 30u);
    EXPECT_EQ(r.sortMode, 1);
    EXPECT_EQ(r.brightness, 50);
    EXPECT_EQ(r.meshSwitches, 3);
    EXPECT_EQ(r.linkKey, -5);
    EXPECT_EQ(r.parameter, 0xABCDu);
    EXPECT_EQ(r.drawLayer, 14);
    EXPECT_EQ(r.fadeAlphaCode, 130);
    EXPECT_EQ(r.visibilityBit, 9);
    EXPECT_EQ(r.variant, 255u);
    EXPECT_EQ(r.spawnWord, 0x1234u);
    EXPECT_EQ(r.visibilityKey, 0x121u);
    EXPECT_EQ(r.partWord, 0x77);
    EXPECT_EQ(r.linkId, 4);
    EXPECT_EQ(r.parentLinkId, 2);
    EXPECT_EQ(r.attachBone, 12);
    EXPECT_EQ(r.dropNumber, 213);
    EXPECT_EQ(r.difficultyRule, 8);
    EXPECT_EQ(r.collectible, 21);
    ASSERT_EQ(f.FileRoomCount(), 2);
    std::uint32_t id;
    std::int32_t room;
    f.FileRoom(1, &id, &room);
    EXPECT_EQ(id, 0xC0040u);
    EXPECT_EQ(room, -1);
}

TEST(ObiFileTest, CorruptHeadersAreRefused)
{
    const Bytes good = fixtures::BuildObi({ObiRecordSpec{}, ObiRecordSpec{}}, {{0x40001, 0x120}});
    // Each row overwrites one header field in a copy of the good image, which holds two records
    // and one table row. A table offset of size - 4 leaves four bytes, too few for a row's id and
    // room. The offset 0xFFFFFFF8 wraps past zero once eight bytes are added in 32 bits, so a
    // plain sum would look small enough to pass.
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int width;
        bool accepted;
    } cases[] = {
        {"negative count", fixtures::kObiCountField, 0xFFFFFFFF, 4, false},
        {"one record too many", fixtures::kObiCountField, 4, 4, false},
        {"count past any size", fixtures::kObiCountField, 0x7FFFFFFF, 4, false},
        {"no records", fixtures::kObiCountField, 0, 4, true},
        {"table past the end", fixtures::kObiTableOffsetField, static_cast<std::uint32_t>(good.size() - 4), 4, false},
        {"table offset wraps", fixtures::kObiTableOffsetField, 0xFFFFFFF8, 4, false},
        {"table rows past the end", fixtures::kObiTableCountField, 2, 2, false},
        {"empty table anywhere", fixtures::kObiTableCountField, 0, 2, true},
    };
    for (const auto& c : cases) {
        Bytes image = good;
        fixtures::SetLE(image, c.at, c.value, c.width);
        // An empty table has no rows to read, so its offset must not matter: this case also points
        // it far past the end and still expects the file to open.
        if (c.at == fixtures::kObiTableCountField && c.value == 0)
            fixtures::SetLE32(image, fixtures::kObiTableOffsetField, 0xFFFFFFF0);
        // A new reader for each case, so IsOpen can only report the result of this Open.
        ObiFile::cObiFile f;
        EXPECT_EQ(f.Open(image.data(), image.size()), c.accepted) << c.what;
        EXPECT_EQ(f.IsOpen(), c.accepted) << c.what;
    }
    ObiFile::cObiFile f;
    // One byte less than the header must be refused before a header field is read.
    EXPECT_FALSE(f.Open(good.data(), ObiFile::kHeaderSize - 1)) << "short header";
    EXPECT_FALSE(f.Open(nullptr, 0));
}

// Whatever the damage, an accepted file's records and table lie inside it
// (ASan sees every read).
TEST(ObiFileTest, DamagedImagesNeverReadOutside)
{
    const Bytes good = fixtures::BuildObi({fixtures::EveryFieldRecord(), fixtures::EveryFieldRecord(), ObiRecordSpec{}}, {{0x40001, 0x120}});
    // Walks all that an accepted image offers, with the counts the file itself reports. Nothing is
    // expected of the values, so only a crash or a sanitizer report can fail this test.
    const auto check = [](const Bytes& image) {
        ObiFile::cObiFile f;
        // A refused image is a good outcome too, and its counts are not used.
        if (!f.Open(image.data(), image.size()))
            return;
        for (int i = 0; i < f.RecordCount(); ++i)
            static_cast<void>(ObiFile::cObiFile::Decode(f.RecordData(i)));
        for (int i = 0; i < f.FileRoomCount(); ++i) {
            std::uint32_t id;
            std::int32_t room;
            f.FileRoom(i, &id, &room);
        }
    };
    fixtures::ForEachTruncation(good, 7, check);
    fixtures::ForEachBitFlip(good, 42, 300, check, ObiFile::kHeaderSize);
}

} // namespace
