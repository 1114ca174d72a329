/*
 * Checks the sequence player on images built in memory: WriteSeq turns a SeqSpec into bytes, a
 * cSeqPlayer is bound to them, and flags, speed steps, events and attack windows are read back.
 * The frame tests call SetFrames first, because the previous and current frame it stores decide
 * what later queries answer. Event tests share a fixture that installs one sound table and records
 * sound calls through an observer. The last tests cover the name tables and the sixteen-slot list
 * that stops a motion's sounds.
 */
#include "fixtures/Corruption.h"
#include "fixtures/motion/MotionSweep.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/SeqNames.h"
#include "model/cMotionSoundList.h"
#include "model/cSeqPlayer.h"
#include "obj/ObjectSoundTable.h"
#include "sound/MotionSoundSink.h"
#include "sound/SoundApi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using fixtures::SeqSpec;

namespace {

// Keeps the image next to the player bound to it. Members are destroyed in reverse order, so the
// bytes outlive the player.
struct cBoundSeq {
    fixtures::Bytes bytes;
    cSeqPlayer player;
    explicit cBoundSeq(const SeqSpec& spec) : bytes(fixtures::WriteSeq(spec)) { player.Bind(bytes.data(), bytes.size()); }
};

TEST(SeqWriter, WritesTheHandComputedImage)
{
    SeqSpec spec;
    spec.ranges = {{1.0f, 2.0f, 0.5f}};
    fixtures::SeqWindowSpec w;
    w.start = 1.0f;
    w.kind = 0x14a;
    w.shape = 2;
    w.direction = 3;
    w.damage = -2;
    w.bone = -1;
    w.size[0] = 2.0f;
    spec.windows = {w};
    spec.events = {{4.0f, 1, 2}};
    spec.table3Count = 1;
    spec.flagWindows = {{0.0f, 4.0f, 0x80000000u, 0x1u}};
    // Header: counts 1 each, tables at 0x40, 0x50, 0x84, 0x94 and 0xC4.
    const std::uint32_t header[16] = {1, 0x40, 1, 0x50, 1, 0x84, 1, 0x94, 1, 0xC4, 0, 0, 0, 0, 0, 0};
    fixtures::Bytes expected;
    for (const std::uint32_t v : header)
        fixtures::PutLE(expected, v, 4);
    for (const std::uint32_t v : {0x3F800000u, 0x40000000u, 0x3F000000u, 0u}) // range
        fixtures::PutLE(expected, v, 4);
    // The third word packs kind 0x014A in its low half, shape 2 in the next byte and direction 3
    // on top. The fourth holds damage -2 as 0xFFFE below bone -1 as 0xFFFF. Size[0] is the
    // eleventh word, byte 0x28 of the 52-byte entry.
    for (const std::uint32_t v : {0x3F800000u, 0u, 0x0302014Au, 0xFFFFFFFEu, 0u, 0u, 0u, 0u, 0u, 0u, 0x40000000u, 0u, 0u})
        fixtures::PutLE(expected, v, 4); // window: kind, shape, direction, damage, bone, sizes
    for (const std::uint32_t v : {0x40800000u, 1u, 2u, 0u}) // event
        fixtures::PutLE(expected, v, 4);
    expected.resize(expected.size() + 48, 0); // table 3
    for (const std::uint32_t v : {0u, 0x40800000u, 0x80000000u, 1u}) // flag window
        fixtures::PutLE(expected, v, 4);
    EXPECT_EQ(fixtures::WriteSeq(spec), expected);
}

// Each case spoils a good image in one place. The flag window covers frames 0 to 10, so after a
// refused Bind a leftover table would show up as word A equal to 1.
TEST(SeqBind, HeaderCheckLeavesBadFilesUnbound)
{
    SeqSpec good;
    good.flagWindows = {{0.0f, 10.0f, 1u, 0u}};
    EXPECT_EQ(cBoundSeq(good).player.IsBound(), 1);
    struct Case {
        const char* what;
        SeqSpec spec;
        std::size_t cut;
    };
    std::vector<Case> cases;
    for (int t = 0; t < 5; ++t) {
        Case c{"count 129", good, 0};
        c.spec.countOverride[std::size_t(t)] = 129;
        cases.push_back(c);
    }
    for (int w = 0; w < 6; ++w) {
        Case c{"reserved word", good, 0};
        c.spec.reserved[std::size_t(w)] = 1;
        cases.push_back(c);
    }
    // The good image is a 0x40-byte header plus one 16-byte flag window, 0x50 in all. Cutting one
    // byte leaves the window incomplete; cutting 0x41 leaves 15 bytes, less than a header.
    cases.push_back({"flag table past the end", good, 1});
    cases.push_back({"header cut", good, 0x41});
    for (const Case& c : cases) {
        fixtures::Bytes bytes = fixtures::WriteSeq(c.spec);
        bytes.resize(bytes.size() - c.cut);
        cSeqPlayer player;
        player.Bind(bytes.data(), bytes.size());
        EXPECT_EQ(player.IsBound(), 0) << c.what;
        player.SetFrames(0.0f, 5.0f, 60.0f);
        EXPECT_EQ(player.FlagWordA(), 0u) << c.what;
    }
    // Attach skips the count and reserved checks but not the file's end.
    fixtures::Bytes reserved = fixtures::WriteSeq(cases[5].spec);
    // Index 5 is the first reserved-word case, after the five count cases; a case added ahead of
    // it would change which image Attach gets.
    cSeqPlayer attached;
    attached.Attach(reserved.data(), reserved.size());
    EXPECT_EQ(attached.IsBound(), 1);
    attached.Attach(reserved.data(), reserved.size() - 1);
    EXPECT_EQ(attached.IsBound(), 0);
}

// A window is on when the current frame has reached its start and the previous frame is still
// before its end: for 10..20, 9 to 10 turns it on and 20 to 21 does not. Standing still at 15
// keeps it on, as does resting on frame 20 when that is the last frame. A current frame past the
// last, 61 of 60, gives no flag.
TEST(SeqFlags, WindowsOnForTheFramesPassed)
{
    SeqSpec spec;
    spec.flagWindows = {{10.0f, 20.0f, 0x40000000u, 0u}};
    cBoundSeq s(spec);
    struct Case {
        float p, c, last;
        bool on;
    };
    const Case cases[] = {{9, 10, 60, true},    {19.5f, 20.5f, 60, true}, {20, 21, 60, false},
                          {20, 20, 20, true},   {8, 9, 60, false},        {15, 15, 60, true},
                          {5, 61, 60, false},   {0, 0, 0, false}};
    for (const Case& c : cases) {
        s.player.SetFrames(c.p, c.c, c.last);
        EXPECT_EQ(s.player.TestFlagA(1), c.on ? 1 : 0) << c.p << " -> " << c.c << " of " << c.last;
    }
}

// Going from 58 to 2 of 60 covers 58 to the end and then 0 to 2. The first window is met before
// the wrap, the second after it, and the zero-length one because the new pass starts at 0; their
// bits add up to 0xD0000000.
TEST(SeqFlags, AWrapTakesBothEndsOfTheLoop)
{
    SeqSpec spec;
    spec.flagWindows = {{50.0f, 59.0f, 0x80000000u, 0u}, {1.0f, 3.0f, 0x40000000u, 0u},
                        {20.0f, 30.0f, 0x20000000u, 0u}, {0.0f, 0.0f, 0x10000000u, 0u}};
    cBoundSeq s(spec);
    s.player.SetFrames(58.0f, 2.0f, 60.0f);
    EXPECT_EQ(s.player.FlagWordA(), 0xD0000000u);
}

// Flag n is the bit 0x80000000 >> n. Through the A calls, numbers from 32 up reach word B, so 35
// is B's flag 3. Numbers outside the range test as 0 and change nothing when set.
TEST(SeqFlags, BitsNumberFromTheTopAndSpanBothWords)
{
    SeqSpec spec;
    spec.flagWindows = {{0.0f, 10.0f, 0u, 0x10000000u}};
    cBoundSeq s(spec);
    s.player.SetFrames(1.0f, 2.0f, 60.0f);
    EXPECT_EQ(s.player.TestFlagA(35), 1);
    EXPECT_EQ(s.player.TestFlagB(3), 1);
    EXPECT_EQ(s.player.TestFlagA(3), 0);
    EXPECT_EQ(s.player.TestFlagA(64), 0);
    EXPECT_EQ(s.player.TestFlagA(-1), 0);
    s.player.SetFlagA(7);
    s.player.SetFlagA(63);
    s.player.SetFlagB(99);
    EXPECT_EQ(s.player.FlagWordA(), 0x01000000u);
    EXPECT_EQ(s.player.FlagWordB(), 0x10000001u);
    // The words are rebuilt from the windows, so a flag set by hand lasts only until the next
    // update.
    s.player.UpdateFlags();
    EXPECT_EQ(s.player.FlagWordA(), 0u);
}

TEST(SeqRanges, StepsThroughSpeedRanges)
{
    struct Case {
        float rate;
        float from;
        float speed;
        float step;
    };
    // From 9.5 at speed 1, half the step reaches frame 10 and the rest runs at rate 0.5: 0.5 +
    // 0.25 = 0.75. From 19.75, the last quarter frame of the range uses up half the step and the
    // rest runs at full rate, again 0.75. Rate 0 holds the motion at frame 10, and a negative
    // speed comes back unscaled.
    const Case cases[] = {{0.5f, 9.5f, 1.0f, 0.75f}, {0.0f, 9.5f, 1.0f, 0.5f}, {0.0f, 10.0f, 1.0f, 0.0f},
                          {0.5f, 5.0f, 1.0f, 1.0f},   {0.5f, 19.75f, 1.0f, 0.75f}, {2.0f, 12.0f, -1.0f, -1.0f}};
    for (const Case& c : cases) {
        SeqSpec spec;
        spec.ranges = {{10.0f, 20.0f, c.rate}};
        cBoundSeq s(spec);
        EXPECT_FLOAT_EQ(s.player.ComputeStep(c.from, c.speed, 60.0f), c.step) << c.rate << " from " << c.from;
    }
    cSeqPlayer unbound;
    EXPECT_EQ(unbound.ComputeStep(3.0f, 1.5f, 60.0f), 1.5f);
    // Ranges brought round again and again by a huge step: the passes end.
    SeqSpec loop;
    loop.ranges = {{0.0f, 30.0f, 1e-6f}, {30.0f, 60.0f, 1e6f}};
    cBoundSeq s(loop);
    EXPECT_TRUE(std::isfinite(s.player.ComputeStep(1.0f, 1e30f, 60.0f)));
}

// A negative part asks for the sound at the position, otherwise it plays on that part of the
// object. A negative mapped value silences the event; other values shift the entry it plays.
struct cRecordingOwner final : cSeqEventOwner {
    D3DXVECTOR4 position{1, 2, 3, 1};
    int part = -1;
    int mapped = 0;
    cMotionSoundList list;
    const void* SoundObject() const override { return this; }
    const D3DXVECTOR4* SoundPosition() const override { return &position; }
    int SoundPart() const override { return part; }
    int MapSoundIndex(std::uint32_t, int entry) override { return mapped < 0 ? mapped : entry + mapped; }
    cMotionSoundList* MotionSounds() override { return &list; }
};

// The observer captures this fixture and the sound table is a member of it, so TearDown must undo
// both installations before the fixture is destroyed.
struct SeqEvents : ::testing::Test {
    const ObjectSoundCue cues[2] = {{40, 0, 0}, {41, 1, 0}};
    const ObjectSoundTable table{0x20010, "em", cues, 2};
    std::vector<SoundSeCall> calls;
    SoundSeObserver previous;
    void SetUp() override
    {
        InstallObjectSoundTables(&table, 1);
        previous = SoundSetSeObserver([this](const SoundSeCall& c) { calls.push_back(c); });
        InstallMotionSoundSink();
    }
    void TearDown() override
    {
        SoundSetSeObserver(previous);
        InstallObjectSoundTables(nullptr, 0);
    }
};

// The interval includes the previous frame and excludes the current one, so consecutive steps 4 to
// 5 and 5 to 6 play an event at 5 exactly once. A wrap from 58 also covers 0 up to the current
// frame. The step carries the direction: zero or negative fires nothing.
TEST_F(SeqEvents, FireOnTheHalfOpenIntervalWhileMovingForward)
{
    SeqSpec spec;
    spec.events = {{5.0f, 0, 0}};
    cBoundSeq s(spec);
    cRecordingOwner owner;
    struct Case {
        float p, c, step;
        bool fires;
    };
    const Case cases[] = {{4.5f, 5.5f, 1, true}, {5, 6, 1, true},   {4, 5, 1, false}, {5, 5, 0, false},
                          {5.5f, 4.5f, -1, false}, {58, 6, 1, true}, {58, 5, 1, false}, {4, 6, 1, true}};
    for (const Case& c : cases) {
        calls.clear();
        s.player.SetFrames(c.p, c.c, 60.0f);
        s.player.FireEvents(&owner, c.step);
        EXPECT_EQ(calls.size(), c.fires ? 1u : 0u) << c.p << " -> " << c.c;
    }
    s.player.SetFrames(4.5f, 5.5f, 60.0f);
    calls.clear();
    s.player.FireEvents(nullptr, 1.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SeqEvents, PlayAtThePositionOrOnThePartAndListTheMotionsSounds)
{
    SeqSpec spec;
    spec.events = {{1.0f, 0, 0}, {2.0f, 0, 1}, {3.0f, 0, 2}, {4.0f, 1, 0}};
    cBoundSeq s(spec);
    cRecordingOwner owner;
    s.player.SetFrames(0.0f, 10.0f, 60.0f);
    s.player.FireEvents(&owner, 1.0f);
    ASSERT_EQ(calls.size(), 2u); // entry 2 and table 1 do not exist
    EXPECT_EQ(calls[0].kind, SoundSeCall::kPlayAt);
    EXPECT_EQ(calls[0].bank, "em");
    EXPECT_EQ(calls[0].cue, 40);
    EXPECT_EQ(calls[0].position, owner.position);
    EXPECT_EQ(calls[0].parameter, -1.0f);
    // Only cue 41, with 1 in its second field, is entered in the owner's list; cue 40 played but
    // left no id there. An empty slot reads as 0.
    EXPECT_EQ(owner.list.GetId(0), calls[1].id);
    EXPECT_EQ(owner.list.GetId(1), 0);

    calls.clear();
    owner.part = 3;
    owner.mapped = 1; // entry 0 plays cue entry 1, entry 1 maps past the list
    s.player.FireEvents(&owner, 1.0f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, SoundSeCall::kPlayOnObject);
    EXPECT_EQ(calls[0].cue, 41);
    EXPECT_EQ(calls[0].object, &owner);
    EXPECT_EQ(calls[0].part, 3);

    calls.clear();
    owner.mapped = -1;
    s.player.FireEvents(&owner, 1.0f);
    EXPECT_TRUE(calls.empty());
}

TEST(SeqWindows, ActiveAttackWindows)
{
    SeqSpec spec;
    fixtures::SeqWindowSpec w;
    w.start = 10.0f;
    w.end = 20.0f;
    w.kind = 0x14a;
    w.shape = 2;
    w.bone = 7;
    w.offset[1] = 1.5f;
    w.size[2] = 3.0f;
    spec.windows = {w};
    w.start = 55.0f;
    w.end = 59.0f;
    spec.windows.push_back(w);
    cBoundSeq s(spec);
    SeqWindow out[4];
    s.player.SetFrames(9.0f, 10.0f, 60.0f);
    ASSERT_EQ(s.player.GetActiveWindows(out, 4), 1);
    EXPECT_EQ(out[0].kind, 0x14a);
    EXPECT_EQ(out[0].shape, 2);
    EXPECT_EQ(out[0].bone, 7);
    EXPECT_EQ(out[0].offset[1], 1.5f);
    EXPECT_EQ(out[0].size3, 3.0f);
    // Unlike flags, attack windows need the motion to advance: standing at 15 inside 10..20 yields
    // none.
    s.player.SetFrames(15.0f, 15.0f, 60.0f);
    EXPECT_EQ(s.player.GetActiveWindows(out, 4), 0);
    // 58 is before the end of 55..59, and the wrapped part up to 12 reaches the start of 10..20,
    // hence two. The capacity argument also limits the returned count.
    s.player.SetFrames(58.0f, 12.0f, 60.0f);
    EXPECT_EQ(s.player.GetActiveWindows(out, 4), 2);
    EXPECT_EQ(s.player.GetActiveWindows(out, 1), 1);
    EXPECT_EQ(s.player.GetActiveWindows(nullptr, 4), 0);
    s.player.SetFrames(20.0f, 21.0f, 60.0f);
    EXPECT_EQ(s.player.GetActiveWindows(out, 4), 0);
}

TEST_F(SeqEvents, CorruptSequencesNeverReadOutside)
{
    const fixtures::Bytes image = fixtures::WriteSeq(fixtures::SampleSequence(60.0f));
    cRecordingOwner owner;
    auto sweep = [&owner](const fixtures::Bytes& copy) { fixtures::SweepSequence(copy.data(), copy.size(), &owner); };
    fixtures::ForEachTruncation(image, 5, sweep);
    fixtures::ForEachBitFlip(image, 41, 300, sweep);
    // Shows that the sweeps got as far as playing sounds, so the event path was really exercised
    // on altered images.
    EXPECT_FALSE(calls.empty());
}

// EXPECT_STREQ compares bytes, so these literals and the tables need the same encoding, full-width
// digits included. An index one past a table, such as 9 for 0x20200, gives null, as does an id
// without a table.
TEST(SeqNames, TablesAsGiven)
{
    EXPECT_STREQ(SeqGetFlagNameA(2), "モーションキャンセル可能");
    EXPECT_STREQ(SeqGetFlagNameA(31), "特殊フラグ２");
    EXPECT_EQ(SeqGetFlagNameA(32), nullptr);
    EXPECT_STREQ(SeqGetFlagNameB(0x10030, 0), "ダッシュ");
    EXPECT_STREQ(SeqGetFlagNameB(0x21000, 31), "武器の親子付けしない");
    EXPECT_STREQ(SeqGetFlagNameB(0x20200, 0), "右手　指１バルカン発射");
    EXPECT_STREQ(SeqGetFlagNameB(0x20200, 8), "床回転可能");
    EXPECT_EQ(SeqGetFlagNameB(0x20200, 9), nullptr);
    ASSERT_NE(SeqFindFlagNamesB(0x20400), nullptr);
    EXPECT_EQ(SeqFindFlagNamesB(0x20400)->count, 22);
    EXPECT_STREQ(SeqGetFlagNameB(0x20400, 21), "肘レーザー発射");
    EXPECT_STREQ(SeqGetFlagNameB(0x20400, 15), "左マフラーボム３発射");
    EXPECT_EQ(SeqFindFlagNamesB(0x30000), nullptr);
    EXPECT_STREQ(SeqGetAttackName(0x10020, 0x3e), "ＰＬ：刀");
    EXPECT_STREQ(SeqGetAttackName(0x20000, 0x162), "敵：飛び道具攻撃");
    EXPECT_EQ(SeqGetAttackName(0x20000, 0xb), nullptr);
    EXPECT_EQ(SeqFindAttackNames(0x10000)->count, 20);
}

TEST(MotionSoundList, SixteenSlotsStoppedWithTheirFades)
{
    std::vector<SoundSeCall> calls;
    SoundSeObserver previous = SoundSetSeObserver([&](const SoundSeCall& c) { calls.push_back(c); });
    InstallMotionSoundSink();
    {
        cMotionSoundList list;
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(list.Add(100 + k, k == 0 ? 0.0f : 10.0f), k);
        // A full list answers 16, one past the last slot index, and drops the id, so 999 is never
        // stopped below.
        EXPECT_EQ(list.Add(999, 5.0f), 16);
        list.StopAll();
        ASSERT_EQ(calls.size(), 16u);
        EXPECT_EQ(calls[0].id, 100);
        // Fades given as 0 or -1 are stopped over 3 frames, while 10 is used as given.
        EXPECT_EQ(calls[0].frames, 3.0f);
        EXPECT_EQ(calls[1].frames, 10.0f);
        for (const SoundSeCall& c : calls)
            EXPECT_NE(c.id, 999);
        calls.clear();
        list.StopAll();
        EXPECT_TRUE(calls.empty());
        list.Add(7, -1.0f);
    }
    ASSERT_EQ(calls.size(), 1u); // the destructor stops what is left
    EXPECT_EQ(calls[0].frames, 3.0f);
    // The observer refers to the local vector, so it is replaced after the list's destructor has
    // reported its stop and before the vector is gone.
    SoundSetSeObserver(previous);
}

} // namespace
