// The cue table reader on tables the fixture writer makes: the records,
// names and cue ids of present cues, absent cues, the header faults that
// refuse a table, records and names outside it, and every truncation.

#include "file/ObjectId.h"
#include "fixtures/SdxWriter.h"
#include "hw/debug/HwDebug.h"
#include "sound/SdxTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace fixtures;

namespace {

SdxSpec SmallSpec()
{
    SdxSpec s;
    SdxCue a;
    a.number = 2;
    a.flags = 0x41;
    a.volume = 0.5f;
    a.volumeMode2 = 0.25f;
    a.panAngle = 90.0f;
    a.cueId = 7;
    a.doppler = 1.5f;
    a.maxDistance = 20.0f;
    a.sendA = 0.3f;
    a.timeLength = 60;
    a.kind3d = 3;
    a.interval = 10;
    a.holdLevel = 0.4f;
    a.chainedCue = 4;
    a.battleDuck = 0.6f;
    a.slowPitch = -100.0f;
    a.slowDuck = 0.7f;
    a.sendB = 0.8f;
    a.worldSlowPitch = -200.0f;
    a.worldSlowDuck = 0.9f;
    a.category = 3;
    a.stopGroup = -5;
    a.name = "two";
    SdxCue b;
    b.number = 4;
    b.cueId = 9;
    b.name = "four";
    s.owner = "em0030";
    s.cues = {a, b};
    s.pack = Bytes(32, 0xAB);
    return s;
}

std::uint32_t Size(const Bytes& b)
{
    return static_cast<std::uint32_t>(b.size());
}

TEST(SdxTable, RecordsNamesAndCueIdsOfPresentCues)
{
    Bytes t = BuildSdx(SmallSpec());
    SdxTable table;
    ASSERT_TRUE(table.Open(t.data(), Size(t), SdxTable::kObject));
    SdxCueRecord r{};
    ASSERT_TRUE(table.Record(2, &r));
    EXPECT_EQ(r.flags, 0x41u);
    EXPECT_FLOAT_EQ(r.volume, 0.5f);
    EXPECT_FLOAT_EQ(r.volumeMode2, 0.25f);
    EXPECT_FLOAT_EQ(r.panAngle, 90.0f);
    EXPECT_EQ(r.cueId, 7);
    EXPECT_FLOAT_EQ(r.doppler, 1.5f);
    EXPECT_FLOAT_EQ(r.maxDistance, 20.0f);
    EXPECT_FLOAT_EQ(r.sendA, 0.3f);
    EXPECT_EQ(r.timeLength, 60);
    EXPECT_EQ(r.kind3d, 3);
    EXPECT_EQ(r.interval, 10);
    EXPECT_FLOAT_EQ(r.holdLevel, 0.4f);
    EXPECT_EQ(r.chainedCue, 4);
    EXPECT_FLOAT_EQ(r.battleDuck, 0.6f);
    EXPECT_FLOAT_EQ(r.slowPitch, -100.0f);
    EXPECT_FLOAT_EQ(r.slowDuck, 0.7f);
    EXPECT_FLOAT_EQ(r.sendB, 0.8f);
    EXPECT_FLOAT_EQ(r.worldSlowPitch, -200.0f);
    EXPECT_FLOAT_EQ(r.worldSlowDuck, 0.9f);
    EXPECT_EQ(r.category, 3);
    EXPECT_EQ(r.stopGroup, -5);
    EXPECT_EQ(table.RuntimeCueId(4), 9);
    EXPECT_STREQ(table.Name(2), "two");
    EXPECT_STREQ(table.Name(4), "four");
    EXPECT_EQ(table.CueCount(), 5u);
    EXPECT_STREQ(table.OwnerName(), "em0030");
    EXPECT_EQ(table.Block(), t.data());
    EXPECT_EQ(table.PackSize(), 32u);
    ASSERT_NE(table.Pack(), nullptr);
    EXPECT_EQ(*static_cast<const std::uint8_t*>(table.Pack()), 0xAB);
}

TEST(SdxTable, AbsentCuesGiveNoRecordNoNameNoId)
{
    Bytes t = BuildSdx(SmallSpec());
    SdxTable table;
    ASSERT_TRUE(table.Open(t.data(), Size(t), SdxTable::kObject));
    const Bytes before = t;
    // Five entries: 5 is the count, 0, 1 and 3 are 0xFFFF entries.
    for (std::uint32_t cue : {0u, 1u, 3u, 5u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(cue);
        SdxCueRecord r{};
        EXPECT_FALSE(table.Record(cue, &r));
        EXPECT_FALSE(table.HasRecord(cue));
        EXPECT_EQ(table.Name(cue), nullptr);
        EXPECT_EQ(table.RuntimeCueId(cue), -1);
        table.OrFlags(cue, 0xFFFFFFFFu);
    }
    EXPECT_EQ(t, before);
}

TEST(SdxTable, OwnerIdFollowsTheKind)
{
    struct Case {
        std::string owner;
        std::int32_t kind;
        std::int32_t id;
    };
    const Case cases[] = {
        {"em0030", SdxTable::kObject, ObjectNameToId("em0030")},
        {"wp0101", SdxTable::kObject, ObjectNameToId("wp0101")},
        {"r123", SdxTable::kRoom, 0},
        {"core", SdxTable::kCommon, -1},
        {"em0030", 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner + " kind " + std::to_string(c.kind));
        SdxSpec s = SmallSpec();
        s.owner = c.owner;
        Bytes t = BuildSdx(s);
        SdxTable table;
        ASSERT_TRUE(table.Open(t.data(), Size(t), c.kind));
        EXPECT_EQ(table.Kind(), c.kind);
        EXPECT_EQ(table.OwnerId(), c.id);
    }
    EXPECT_NE(ObjectNameToId("em0030"), -1);
}

TEST(SdxTable, SpoiltHeadersAreRefusedAndTheReaderCleared)
{
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"version 2.0", [](Bytes& t) { SetF32(t, kSdxVersion, 2.0f); }, "not version 3.0"},
        {"version 3.5", [](Bytes& t) { SetF32(t, kSdxVersion, 3.5f); }, "not version 3.0"},
        {"integer version 3", [](Bytes& t) { SetLE32(t, kSdxVersion, 3); }, "not version 3.0"},
        {"magic", [](Bytes& t) { t[2] = 'Y'; }, "magic"},
        {"header cut", [](Bytes& t) { t.resize(SdxTable::kHeaderSize - 1); }, "header"},
        {"count past the end", [](Bytes& t) { SetLE32(t, kSdxCount, Size(t)); }, "cue index"},
        {"count wraps", [](Bytes& t) { SetLE32(t, kSdxCount, 0x80000001u); }, "cue index"},
        {"index past the end", [](Bytes& t) { SetLE32(t, kSdxIndex, Size(t) - 2); }, "cue index"},
        {"records past the end", [](Bytes& t) { SetLE32(t, kSdxRecords, Size(t) + 1); }, "records"},
        {"names past the end", [](Bytes& t) { SetLE32(t, kSdxPool, 0xFFFFFFFFu); }, "names"},
        {"pack past the end", [](Bytes& t) { SetLE32(t, kSdxPack, Size(t) + 4); }, "pack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes good = BuildSdx(SmallSpec());
        Bytes t = good;
        c.spoil(t);
        Bytes exact(t);
        SdxTable table;
        ASSERT_TRUE(table.Open(good.data(), Size(good), SdxTable::kObject));
        Hw::cDebugCapture log;
        EXPECT_FALSE(table.Open(exact.data(), Size(exact), SdxTable::kObject));
        EXPECT_TRUE(log.Contains("cue table refused")) << log.Text();
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        EXPECT_EQ(table.Block(), nullptr);
        EXPECT_EQ(table.Kind(), SdxTable::kNone);
        EXPECT_EQ(table.OwnerId(), -1);
        EXPECT_EQ(table.Pack(), nullptr);
        EXPECT_EQ(table.RuntimeCueId(2), -1);
    }
    SdxTable table;
    Hw::cDebugCapture log;
    EXPECT_FALSE(table.Open(nullptr, 100, SdxTable::kCommon));
    EXPECT_EQ(log.Text(), "");
}

TEST(SdxTable, RecordsAndNamesOutsideTheTableAreNotRead)
{
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
        bool record;
        bool name;
    };
    const Case cases[] = {
        // Cue 2's record crosses the end of the table.
        {"records near the end", [](Bytes& t) { SetLE32(t, kSdxRecords, Size(t) - 40); }, false, false},
        // Index entry of cue 4 points far past the records.
        {"entry past the records",
         [](Bytes& t) { SetLE(t, GetLE32(t, kSdxIndex) + 2 * 4, 0xFFFE, 2); }, false, false},
        {"names at the end", [](Bytes& t) { SetLE32(t, kSdxPool, Size(t)); }, true, false},
        // The last byte of the table is not a terminator.
        {"name runs off the end",
         [](Bytes& t) {
             t.back() = 'x';
             SetLE32(t, kSdxPool, Size(t) - 5);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdxSpec s = SmallSpec();
        s.pack.clear();
        Bytes t = BuildSdx(s);
        c.spoil(t);
        SdxTable table;
        ASSERT_TRUE(table.Open(t.data(), Size(t), SdxTable::kObject));
        SdxCueRecord r{};
        EXPECT_EQ(table.Record(4, &r), c.record);
        EXPECT_EQ(table.RuntimeCueId(4) >= 0, c.record);
        EXPECT_EQ(table.Name(4) != nullptr, c.name);
    }
}

TEST(SdxTable, NoPackAndLongOwnerNames)
{
    SdxSpec s = SmallSpec();
    s.pack.clear();
    s.owner = "abcdefghijklmnop"; // 16 characters, no terminator
    Bytes t = BuildSdx(s);
    SdxTable table;
    ASSERT_TRUE(table.Open(t.data(), Size(t), SdxTable::kObject));
    EXPECT_EQ(table.Pack(), nullptr);
    EXPECT_EQ(table.PackSize(), 0u);
    EXPECT_STREQ(table.OwnerName(), "abcdefghijklmno");
    EXPECT_EQ(table.OwnerId(), -1);
}

TEST(SdxTable, OrFlagsPatchesTheRecordInPlace)
{
    Bytes t = BuildSdx(SmallSpec());
    SdxTable table;
    ASSERT_TRUE(table.Open(t.data(), Size(t), SdxTable::kObject));
    table.OrFlags(2, 0x1000);
    SdxCueRecord r{};
    ASSERT_TRUE(table.Record(2, &r));
    EXPECT_EQ(r.flags, 0x1041u);
    EXPECT_EQ(GetLE32(t, GetLE32(t, kSdxRecords)), 0x1041u);
}

// Every prefix of a table, each in a block of exactly its size: whatever
// opens answers every look-up without reading past the block.
TEST(SdxTable, EveryTruncationIsSafe)
{
    const Bytes whole = BuildSdx(SdxSampleSpec());
    int opened = 0;
    for (std::size_t n = 0; n <= whole.size(); n += (n < 2048 ? 1 : 97)) {
        Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        SdxTable table;
        Hw::cDebugCapture log;
        if (!table.Open(cut.empty() ? nullptr : cut.data(), Size(cut), SdxTable::kCommon))
            continue;
        ++opened;
        for (std::uint32_t cue = 0; cue <= table.CueCount() + 1 && cue < 300; ++cue) {
            SdxCueRecord r{};
            table.Record(cue, &r);
            if (const char* name = table.Name(cue)) {
                EXPECT_LT(reinterpret_cast<const std::uint8_t*>(name) + std::strlen(name), cut.data() + cut.size());
            }
            table.RuntimeCueId(cue);
            table.OrFlags(cue, 0x800);
        }
        EXPECT_LE(table.PackSize(), cut.size());
    }
    EXPECT_GT(opened, 0);
}

} // namespace
