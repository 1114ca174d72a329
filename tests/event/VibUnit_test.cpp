// The vibration unit inside a Module: envelopes frame by frame (a release
// of 0, an all-zero record), the sound patterns over a track envelope and
// the strong end pulse, a reposition and a skip to the end.

#include "UnitFixture.h"

#include "event/units/SeUnit.h"
#include "event/units/VibUnit.h"
#include "state/GameProgress.h"

using namespace unittest;

namespace {

namespace vl = VibLayout;
constexpr int kVibSlot = 16, kSeSlot = 10;

// The defaults describe an envelope that plays once with no length and no strength; each test sets
// only the fields it is about.
struct Envelope {
    std::int32_t attack = 0, hold = 0, release = 0, repeats = 1;
    float start = 0, holdLevel = 0, end = 0;
};

Body Vib(const Envelope& e)
{
    Body b(vl::kRecordBytes);
    b.Put(vl::kAttack, e.attack).Put(vl::kHold, e.hold).Put(vl::kRelease, e.release).Put(vl::kRepeats, e.repeats);
    b.Put(vl::kStartLow, e.start).Put(vl::kStartHigh, e.start).Put(vl::kHoldLow, e.holdLevel);
    // The high end strength is twice the low one, so a unit that swapped the two would be noticed:
    // an end of 0.3 must arrive as 0.3 and 0.6.
    b.Put(vl::kHoldHigh, e.holdLevel).Put(vl::kEndLow, e.end).Put(vl::kEndHigh, e.end * 2);
    return b;
}

class VibUnitTest : public UnitTest {
protected:
    // The low strengths sent, one a frame.
    std::vector<float> Lows() const
    {
        std::vector<float> out;
        for (const auto& p : units.pad)
            out.push_back(p.low);
        return out;
    }
};

TEST(VibEnvelopeRules, TheValueAlongAnEnvelope)
{
    VibEnvelope e;
    e.attack = 4;
    e.hold = 2;
    e.release = 2;
    e.startLow = 0.0f;
    e.holdLow = 1.0f;
    e.endLow = 0.5f;
    // The attack climbs from 0 to 1 over 4 frames, so frame 2 gives 0.5. Frames 4 to 6 hold 1, and
    // frame 7 is halfway through the release from 1 to 0.5, giving 0.75.
    const std::pair<int, float> cases[] = {{0, 0.0f}, {2, 0.5f}, {4, 1.0f}, {5, 1.0f}, {6, 1.0f}, {7, 0.75f}};
    for (const auto& [n, want] : cases) {
        float low = -1, high = -1;
        e.At(n, &low, &high);
        EXPECT_FLOAT_EQ(low, want) << n;
    }
    EXPECT_EQ(e.Length(), 8);
}

TEST_F(VibUnitTest, AReleaseOf0EndsAtAttackPlusHold)
{
    Envelope e;
    e.attack = 2;
    e.hold = 3;
    e.holdLevel = 1.0f;
    PlayTrack({30}, kVibSlot, {CamRec(0, 2, Vib(e))});
    PlayTo(0, 1);
    units.Clear();
    PlayTo(0, 8);
    // One value each for frames 2 to 8: two of attack, three of hold, then zeros from frame 7,
    // which is 2 + 2 + 3.
    const std::vector<float> expected = {0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
    EXPECT_EQ(Lows(), expected);
    EXPECT_EQ(units.pad.back().frames, 0) << "stopped after the envelope";
    EXPECT_EQ(units.pad[1].frames, 2);
}

TEST_F(VibUnitTest, AnAllZeroRecordSendsItsEndStrengthsOnceAndStops)
{
    Envelope e;
    e.repeats = 0;
    e.end = 0.3f;
    PlayTrack({30}, kVibSlot, {CamRec(0, 2, Vib(e))});
    PlayTo(0, 1);
    units.Clear();
    PlayTo(0, 5);
    // Frames 2 to 5 send one entry each; the first carries the end strengths and the next is
    // already a stop.
    ASSERT_EQ(units.pad.size(), 4u);
    EXPECT_FLOAT_EQ(units.pad[0].low, 0.3f);
    EXPECT_FLOAT_EQ(units.pad[0].high, 0.6f);
    EXPECT_EQ(units.pad[1].frames, 0) << "not for ever";
}

TEST_F(VibUnitTest, ASoundPatternMutesTheTrackEnvelopeWhichKeepsCounting)
{
    gGameProgress.voiceSelection = 1;
    Envelope e;
    e.hold = 120;
    e.holdLevel = 0.2f;
    Body cue(SeLayout::kRecordBytes);
    cue.Put(SeLayout::kCue, std::int32_t(57));
    fixtures::EventSpec spec = eventtest::CutsOfLength({200});
    fixtures::EventTrackSpec vib, se;
    vib.slot = kVibSlot;
    vib.records = {CamRec(0, 0, Vib(e))};
    se.slot = kSeSlot;
    se.records = {CamRec(0, 10, cue)};
    spec.tracks = {vib, se};
    Play(spec);
    PlayTo(0, 9);
    EXPECT_FLOAT_EQ(units.pad.back().low, 0.2f);
    units.Clear();
    PlayTo(0, 98);
    // The pattern starts with the cue at frame 10, so frames 10 to 98 are 89 sends. All of them
    // have the pattern's strength and none the envelope's 0.2.
    ASSERT_EQ(units.pad.size(), 89u);
    for (const auto& p : units.pad)
        ASSERT_FLOAT_EQ(p.low, 0.11f);
    units.Clear();
    PlayTo(0, 99);
    ASSERT_EQ(units.pad.size(), 2u) << "the pattern's 90th frame and its pulse";
    EXPECT_FLOAT_EQ(units.pad[1].low, 0.8f);
    EXPECT_FLOAT_EQ(units.pad[1].high, 1.0f);
    EXPECT_EQ(units.pad[1].frames, 15);
    units.Clear();
    PlayTo(0, 119);
    ASSERT_FALSE(units.pad.empty());
    // The envelope runs 120 frames from frame 0, so it still has frames left when the pattern ends
    // at 99. Had it been paused meanwhile, it would also still be sending after frame 120, which
    // the last check rules out.
    EXPECT_FLOAT_EQ(units.pad.front().low, 0.2f) << "the envelope, counted on, sends again";
    units.Clear();
    PlayTo(0, 125);
    EXPECT_TRUE(units.pad.empty()) << "after the pulse no zero is sent: it runs out";
}

TEST_F(VibUnitTest, ARepositionStopsAtOnceAndASkipToTheEndClearsThePad)
{
    Envelope e;
    e.hold = 50;
    e.holdLevel = 0.5f;
    PlayTrack({60, 60}, kVibSlot, {CamRec(0, 2, Vib(e))});
    PlayTo(0, 5);
    units.Clear();
    // Frame 30 lies inside the envelope, which would run from 2 to 52. The zeros that follow
    // therefore come from the reposition, not from the envelope reaching its end.
    module.Env().RequestSetPosition(0, 30.0f);
    Frame();
    ASSERT_FALSE(units.pad.empty());
    EXPECT_EQ(units.pad.front().low, 0.0f);
    EXPECT_EQ(units.pad.front().frames, 0);
    units.Clear();
    Frame();
    EXPECT_EQ(units.pad.back().low, 0.0f) << "the envelope was dropped";
    SkipFrame();
    PlayToEnd();
    EXPECT_TRUE(units.Has("clear pad 0"));
}

} // namespace
