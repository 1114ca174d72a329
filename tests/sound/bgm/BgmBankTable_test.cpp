// The track table reader on tables the fixture writer makes: lookups of
// present, missing and 0xFFFF tracks, and the header faults that refuse a
// table (magic, version, offsets and counts outside it) or a record.

#include "fixtures/BdxWriter.h"
#include "sound/bgm/BgmBankTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace fixtures;

namespace {

// Tracks 2 and 4 leave holes at 0, 1 and 3 in an index of five entries. Track 2 has a different
// value in nearly every field, so a field read from the wrong place shows up.
BdxSpec SmallSpec()
{
    BdxSpec s;
    s.tracks = {{2, 0.5f, 0.25f, 0x8000, 600, 7, -0.5f, 3, 4, 10, 40, 0.75f, 0.125f, "two"},
                {4, 1.0f, 1.0f, 0x4000, 0, 9, 0.0f, -1, -1, 0, 0, 1.0f, 1.0f, "four"}};
    s.pack = Bytes(32, 0xAB);
    return s;
}

TEST(BgmBankTable, RecordsNamesAndCuesOfPresentTracks)
{
    // The table keeps the pointer it is given, so these bytes have to outlive it.
    const Bytes t = BuildBdx(SmallSpec());
    BgmBankTable table;
    ASSERT_TRUE(table.Attach(t.data(), static_cast<std::uint32_t>(t.size())));
    BgmTrackRecord r{};
    ASSERT_TRUE(table.Record(2, &r));
    EXPECT_FLOAT_EQ(r.level, 0.5f);
    EXPECT_FLOAT_EQ(r.levelSurround, 0.25f);
    EXPECT_EQ(r.flags, 0x8000u);
    EXPECT_EQ(r.silentHold, 600);
    EXPECT_EQ(r.cueId, 7);
    EXPECT_FLOAT_EQ(r.balance, -0.5f);
    EXPECT_EQ(r.envIndex, 3);
    EXPECT_EQ(r.envIndexClass4, 4);
    EXPECT_EQ(r.loopStart, 10u);
    EXPECT_EQ(r.loopEnd, 40u);
    EXPECT_FLOAT_EQ(r.levelAlt, 0.75f);
    EXPECT_FLOAT_EQ(r.levelAltSurround, 0.125f);
    EXPECT_EQ(table.CueId(4), 9);
    EXPECT_STREQ(table.Name(4), "four");
    EXPECT_STREQ(table.Name(2), "two");
    EXPECT_EQ(table.CueSheetImageSize(), 32u);
    EXPECT_EQ(*static_cast<const std::uint8_t*>(table.CueSheetImage()), 0xAB);
}

TEST(BgmBankTable, MissingTracksGiveNoRecordNoCueNoName)
{
    const Bytes t = BuildBdx(SmallSpec());
    BgmBankTable table;
    ASSERT_TRUE(table.Attach(t.data(), static_cast<std::uint32_t>(t.size())));
    // N = 5: 5 is one past the index; 0, 1 and 3 are 0xFFFF entries.
    for (std::uint32_t track : {0u, 1u, 3u, 5u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(track);
        BgmTrackRecord r{};
        EXPECT_FALSE(table.Record(track, &r));
        EXPECT_EQ(table.CueId(track), -1);
        EXPECT_EQ(table.Name(track), nullptr);
    }
    EXPECT_TRUE(table.HasIndex(4));
    EXPECT_FALSE(table.HasIndex(5));
}

// A named way to damage a good table; spoil edits a copy in place.
struct cBadTable {
    const char* name;
    std::function<void(Bytes&)> spoil;
};

TEST(BgmBankTable, SpoiltHeadersAreRefusedAndTheOldTableKept)
{
    const Bytes good = BuildBdx(SmallSpec());
    // Offsets used here: version at 4, index count at 24, then the index, records, pool and pack
    // offsets at 28, 32, 36 and 44. Cutting to 40 bytes therefore loses the pack offset. The huge
    // index count is chosen for its size: at 2 bytes an entry it needs 0xFFFFFFFE bytes, so adding
    // the index offset in 32 bits would wrap.
    const cBadTable cases[] = {
        {"version 2", [](Bytes& b) { SetLE32(b, 4, 2); }},
        {"version 4", [](Bytes& b) { SetLE32(b, 4, 4); }},
        {"magic", [](Bytes& b) { b[2] = 'Y'; }},
        {"short header", [](Bytes& b) { b.resize(40); }},
        {"index count past the end", [](Bytes& b) { SetLE32(b, 24, 0x7FFFFFFF); }},
        {"index offset past the end", [](Bytes& b) { SetLE32(b, 28, 0xFFFFFFF0u); }},
        {"records offset past the end", [](Bytes& b) { SetLE32(b, 32, static_cast<std::uint32_t>(b.size() + 1)); }},
        {"pool offset past the end", [](Bytes& b) { SetLE32(b, 36, 0xFFFFFFFFu); }},
        {"pack offset at the end", [](Bytes& b) { SetLE32(b, 44, static_cast<std::uint32_t>(b.size())); }},
    };
    for (const cBadTable& c : cases) {
        SCOPED_TRACE(c.name);
        BgmBankTable table;
        // A good table is attached first in each case, so that the pointer check below can tell a
        // refused Attach that changes nothing from one that clears the table.
        ASSERT_TRUE(table.Attach(good.data(), static_cast<std::uint32_t>(good.size())));
        Bytes bad = good;
        c.spoil(bad);
        EXPECT_FALSE(table.Attach(bad.data(), static_cast<std::uint32_t>(bad.size())));
        EXPECT_EQ(table.Data(), good.data());
    }
    BgmBankTable none;
    // Null data is refused even with a size that isn't zero, and the table stays unattached.
    EXPECT_FALSE(none.Attach(nullptr, 100));
    EXPECT_FALSE(none.IsAttached());
}

TEST(BgmBankTable, RecordsAndNamesOutsideTheTableAreNotRead)
{
    Bytes t = BuildBdx(SmallSpec());
    // Index entry of track 4 names record 1000, far past the table.
    const std::uint32_t indexAt = GetLE32(t, 28);
    // Index entries are 2 bytes wide, so track 4's entry is at 4 * 2 = 8.
    SetLE(t, indexAt + 8, 1000, 2);
    // Track 2's name runs into the end of the table without a terminator.
    const std::uint32_t poolAt = GetLE32(t, 36);
    const std::uint32_t packAt = GetLE32(t, 44);
    // One byte of the pack is kept, because Attach refuses a pack offset equal to the table's
    // size.
    t.resize(packAt + 1);
    std::memset(t.data() + poolAt, 'x', t.size() - poolAt);
    // The last byte is the highest pack offset that still attaches.
    SetLE32(t, 44, static_cast<std::uint32_t>(t.size() - 1));
    BgmBankTable table;
    ASSERT_TRUE(table.Attach(t.data(), static_cast<std::uint32_t>(t.size())));
    BgmTrackRecord r{};
    // These faults lie beyond what Attach checks, so they show at the lookup: track 4 loses its
    // record and cue, while track 2 keeps its record and loses only its name.
    EXPECT_FALSE(table.Record(4, &r));
    EXPECT_EQ(table.CueId(4), -1);
    EXPECT_TRUE(table.Record(2, &r));
    EXPECT_EQ(table.Name(2), nullptr);
}

} // namespace
