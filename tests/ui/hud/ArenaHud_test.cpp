// The arena's countdown beeps and warning and its counting time dial.

#include "../element/ListTestSupport.h"

#include "sound/SoundApi.h"
#include "ui/element/HudId.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/cHudArenaCountdown.h"
#include "ui/hud/cHudArenaHolders.h"
#include "ui/hud/cHudTimeDial.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using list_test::Numbered;

class cArenaHud : public list_test::cListElements {
protected:
    // Indexing a cue that was not played yields 0, so the tests can check for silence without
    // looking the key up first.
    std::map<int, int> cues;
    SoundSeObserver previous;
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        ASSERT_EQ(RegisterFor(cHudTimeDial::kDialId,
                              {Numbered(HudId::DecodeScene(cHudTimeDial::kDialId),
                                        {1, 10, 11, 12, 13, 14, 15, 102, 103, 301}),
                               Numbered(HudId::DecodeScene(cHudTimeDial::kPopId), {1})}),
                  1);
        // The observer captures this fixture, so TearDown must put the previous one back before
        // the fixture is destroyed. Cues from banks other than rb00 are not counted.
        previous = SoundSetSeObserver([this](const SoundSeCall& call) {
            if (call.bank == "rb00")
                ++cues[call.cue];
        });
    }
    void TearDown() override
    {
        SoundSetSeObserver(previous);
        cListElements::TearDown();
    }
};

TEST_F(cArenaHud, ACountdownFrom700PlaysItsBeepsAndWarnsFrom599)
{
    cHudArenaCountdown countdown;
    // Shows one value per frame, as in play. The beep counts below, 5 + 2 + 1 + 1 + 1, add up to
    // ten, as many as the marks passed on the way.
    for (int t = 700; t >= 0; --t) {
        countdown.Show(t);
        EXPECT_EQ(countdown.IsWarningShown(), t < 600 ? 1 : 0) << t;
    }
    EXPECT_EQ(cues[941], 5);
    EXPECT_EQ(cues[942], 2);
    EXPECT_EQ(cues[943], 1);
    EXPECT_EQ(cues[944], 1);
    EXPECT_EQ(cues[945], 1);
    EXPECT_EQ(countdown.GetMark(), 10);
    // From 600 frames up the mark is 0; below that it is 10 minus the whole seconds left at 60
    // frames each. 539 frames hold 8 whole seconds, giving mark 2, and 59 hold none, giving mark
    // 10.
    const struct {
        int frames, mark;
    } marks[] = {{600, 0}, {599, 1}, {540, 1}, {539, 2}, {300, 5}, {299, 6}, {60, 9}, {59, 10}, {0, 10}};
    for (const auto& m : marks)
        EXPECT_EQ(cHudArenaCountdown::MarkOf(m.frames), m.mark) << m.frames;
    countdown.Close();
}

TEST_F(cArenaHud, ATimeDialCountsToItsTargetInThirtyFrames)
{
    cHudTimeDial dial;
    dial.Start();
    // The first Set only places the dial at 0 with a full angle of 360. It takes 30 more calls to
    // arrive: 29 in the loop that must stay short of 600, and one after it.
    dial.Set(0, 600);
    ASSERT_NE(dial.GetDial(), nullptr);
    EXPECT_EQ(dial.GetShownNumber(), 0u);
    EXPECT_FLOAT_EQ(dial.GetAngle(), 360.0f);
    for (int i = 0; i < 29; ++i)
        dial.Set(0, 600);
    EXPECT_LT(dial.GetShown(), 600.0f);
    dial.Set(0, 600);
    EXPECT_FLOAT_EQ(dial.GetShown(), 600.0f);
    // The shown number is in hundredths of a second: 600 frames / 60 = 10 seconds, so 1000.
    EXPECT_EQ(dial.GetShownNumber(), 1000u) << "10.00 seconds";
    EXPECT_FLOAT_EQ(dial.GetAngle(), 0.0f);
    dial.Set(0, 600);
    EXPECT_FLOAT_EQ(dial.GetShown(), 600.0f) << "not beyond";
    EXPECT_EQ(cues[cHudTimeDial::kJumpCue], 0) << "not for the first value";
    dial.Pop();
    dial.Pop();
    EXPECT_NE(dial.GetPop(), nullptr);
    EXPECT_EQ(cues[cHudTimeDial::kPopCue], 1) << "once";
    dial.Close();
    // Going from 0 to 100 would be a changed value, but after a close it counts as a first one and
    // no jump cue plays.
    dial.Set(100, 600);
    dial.Close();
    EXPECT_EQ(cues[cHudTimeDial::kJumpCue], 0) << "a close forgets the last value";
}

TEST(cHudArenaMessageRules, KindsNameTheirMessageAndTheTextDropsWithMagic)
{
    // Kinds 1 and 8 end the range that has messages of its own; 9, 0 and -3 lie outside it and get
    // the message of kind 1.
    const struct {
        int kind;
        std::uint32_t id;
    } kinds[] = {{1, 0x2b000001u}, {8, 0x2b000008u}, {9, 0x2b000001u}, {0, 0x2b000001u}, {-3, 0x2b000001u}};
    for (const auto& k : kinds)
        EXPECT_EQ(cHudArenaMessage::MessageOf(k.kind), k.id) << k.kind;
    // Magic up to 8 keeps y at 187, 9 moves it down by 10 and 17 by 22. Style 1 stays at 187 even
    // with 24.
    const struct {
        int style, magic, y;
    } places[] = {{1, 24, 187}, {0, 8, 187}, {0, 9, 197}, {2, 17, 209}};
    for (const auto& p : places) {
        int x = 0, y = 0;
        cHudArenaMessage::PlaceOf(p.style, p.magic, &x, &y);
        EXPECT_EQ(x, 96);
        EXPECT_EQ(y, p.y) << p.style << " " << p.magic;
    }
    cHudArenaMessage message;
    message.Request(3);
    message.Request(5);
    EXPECT_EQ(message.GetKind(), 3) << "only when not already requested";
}

TEST_F(cArenaHud, TheIntroHolderKeepsItsRuleOnlyWhileClosed)
{
    cHudArenaIntroHolder intro;
    EXPECT_EQ(intro.IsFinished(), 1) << "not open";
    // The rule can be set only before Open: the 4 set here is kept, and the 7 sent while open is
    // ignored.
    intro.SetRule(4);
    intro.Open();
    EXPECT_EQ(cues[cHudArenaIntroHolder::kOpenCue], 1);
    intro.SetRule(7);
    EXPECT_EQ(intro.GetRule(), 4);
    intro.Close();
    EXPECT_EQ(intro.IsOpen(), 0);
}

} // namespace
