// The battle result tally: the clock and combo caps, the grade voice, the
// skip over the timeline's keys, the second form, the digits and medal
// shines on a fixture tally element, and the facade's state word.

#include "ScreenTest.h"

#include "scene/BattleResultTimer.h"

#include "hw/input/cInputMapper.h"
#include "state/GameProgress.h"
#include "sound/SoundMusicDuck.h"
#include "ui/element/ListTestSupport.h"
#include "ui/layout/IdDataManager.h"
#include "ui/screen/ResultScreenFacade.h"
#include "ui/screen/cHudScreenResult000.h"
#include "ui/screen/cHudScreenResult300.h"

namespace screen_test {
namespace {

// Ends in file 7, layout 1, and so has to agree with kTallyFile and with the layout number
// registered in SetUp.
constexpr std::uint32_t kTallyElement = 0x60007001u;
constexpr int kTallyFile = 7;
constexpr int kKeyFrames = 10;
constexpr std::uint32_t kSkip = 0x20u;

// Track 0 (control) of keys 0..7, ten frames each; track 2 shows the
// tally element.
fixtures::HtlSpec TallyTimeline()
{
    // The timeline ends at frame 100: eight keys of ten frames and 20 spare frames, so that there
    // is still time to run once key 7 is reached.
    fixtures::HtlSpec s;
    s.endFrame = 8 * kKeyFrames + 20;
    fixtures::HtlTrackSpec control;
    control.id = 0;
    control.control = 1;
    for (int k = 0; k < 8; ++k)
        control.keys.push_back({k, 1, k * kKeyFrames, (k + 1) * kKeyFrames});
    // Key 7 starts at frame 70 and is stretched to one past the end frame, so track 0 still stands
    // on it for the rest of the timeline. The skip test relies on this when it steps on after the
    // jump.
    control.keys.back().end = s.endFrame + 1;
    fixtures::HtlTrackSpec tally;
    tally.id = 2;
    tally.elementId = kTallyElement;
    tally.keys = {{1, 1, 0, s.endFrame + 1}};
    s.tracks = {control, tally};
    return s;
}

// The three category grades are fixed at 8, the top one, so a test varies the overall grade, the
// combo and the time alone. Fields not named here are zeroed by the braces.
cHudScreenResult300::cFigures Figures(int overall, int combo, int time)
{
    cHudScreenResult300::cFigures f{};
    f.grades[0] = static_cast<std::int8_t>(overall);
    f.grades[1] = 8;
    f.grades[2] = 8;
    f.grades[3] = 8;
    f.combo = combo;
    f.time = time;
    f.damage = 0;
    return f;
}

class cResultScreenTest : public cScreenTest {
protected:
    // The tally layout carries parts 0x0A to 0x41, which hold the digits and marks the tests read,
    // and a few single ones such as 100, the overall grade.
    void SetUp() override
    {
        cScreenTest::SetUp();
        std::vector<int> parts;
        for (int p = 0x0A; p <= 0x41; ++p)
            parts.push_back(p);
        for (int p : {100, 0x130, 0x136, 310, 311, 400})
            parts.push_back(p);
        ASSERT_EQ(Register(kTallyFile, {list_test::Numbered(1, parts)}), 1);
        // Layouts 800 and 801 go in under file 0 for the medal shines. The bytes are stored in the
        // fixture's list first, so the pointer handed to RegisterData outlives this function.
        fixtures::IddSpec medal;
        medal.scenes = {list_test::Numbered(801, {1}), list_test::Numbered(800, {1})};
        files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(medal).bytes));
        ASSERT_EQ(IdDataManager::RegisterData(0, 0, files.back()->data(), files.back()->size()), 1);
    }
    // Ducking is global sound state, and a test that stops between keys 5 and 6 would leave the
    // music lowered for the next one.
    void TearDown() override
    {
        SoundUnduckMusic();
        cScreenTest::TearDown();
    }
    // The two forms look up their timeline by different names, so the matching one must be in the
    // pack before the screen opens. The result comes from the facade and can be null, which
    // callers assert.
    cHudScreenResult300* OpenTally(int second, const cHudScreenResult300::cFigures& f)
    {
        EXPECT_EQ(pack.Register({{second != 0 ? "result302" : "result301", TallyTimeline()}}), 1);
        EXPECT_EQ(UiOpenResultScreen(f, {3, 0, 0}, 0, second), 1);
        return UiGetResultScreen();
    }
    // Steps until track 0 stands on the key.
    static void StepToKey(cHudScreen* s, int key)
    {
        // 200 steps are twice the length of the timeline. If the key isn't met the loop just ends,
        // so the checks after the call have to show it.
        for (int i = 0; i < 200 && s->GetKeyIndex(0) != key; ++i)
            Step();
    }
    // Returns the cell a part shows, which for a digit part is the digit itself. -1 stands for a
    // missing element on track 2, so it can't be mistaken for a digit.
    int Digit(int part) const
    {
        cHudWork* w = UiGetResultScreen()->GetTrackWork(2);
        return w != nullptr ? w->GetPartCell(part) : -1;
    }
};

// The field called hours counts 3600 frames and the one called minutes 60, so 7410 frames read 2,
// 3 and 50. What remains is scaled by 100 / 60 and cut: 59 frames give 98. Negative time reads as
// zero, and from 360000 frames on the clock stays at 99, 59, 99.
TEST(ResultTallyTables, TheClockStopsAt99_59_99AndTheComboAt9999999)
{
    struct Case {
        int frames, h, m, c;
    };
    for (const Case& k : {Case{0, 0, 0, 0}, Case{59, 0, 0, 98}, Case{3600 * 2 + 60 * 3 + 30, 2, 3, 50},
                          Case{100 * 3600, 99, 59, 99}, Case{100 * 216000, 99, 59, 99}, Case{150 * 216000 + 7, 99, 59, 99}, Case{-5, 0, 0, 0}}) {
        const cHudScreenResult300::cClock c = cHudScreenResult300::Clock(k.frames);
        EXPECT_EQ(c.hours, k.h) << k.frames;
        EXPECT_EQ(c.minutes, k.m) << k.frames;
        EXPECT_EQ(c.hundredths, k.c) << k.frames;
    }
    // The first field runs to 99 before the cap (never 99 modulo 99).
    EXPECT_EQ(cHudScreenResult300::Clock(99 * 3600 + 59 * 60 + 59).hours, 99);
    // 359999 is the last frame before the cap. Its 98 tells it from the capped clock, because a
    // remainder of at most 59 frames can't produce 99.
    EXPECT_EQ(cHudScreenResult300::Clock(99 * 3600 + 59 * 60 + 59).hundredths, 98);
    EXPECT_EQ(cHudScreenResult300::ComboShown(12345678), 9999999);
    EXPECT_EQ(cHudScreenResult300::ComboShown(9999999), 9999999);
    EXPECT_EQ(cHudScreenResult300::ComboShown(4321), 4321);
}

TEST(ResultTallyTables, GradesPickVoicesPatternsAndCells)
{
    // Indexed by grade: 3 to 7 have a cue of their own, while 0 to 2 and 8 give 0.
    const int voices[] = {0, 0, 0, 274, 273, 270, 271, 272, 0};
    for (int g = 0; g <= 8; ++g)
        EXPECT_EQ(cHudScreenResult300::GradeVoiceCue(g), voices[g]) << g;
    EXPECT_EQ(cHudScreenResult300::CategoryCell(4, 1, 0), 3);
    EXPECT_EQ(cHudScreenResult300::CategoryCell(4, 0, 0), 6);
    EXPECT_EQ(cHudScreenResult300::CategoryCell(5, 0, 1), 2);
    EXPECT_EQ(cHudScreenResult300::CategoryCell(8, 0, 0), 7);
    EXPECT_EQ(cHudScreenResult300::CategoryCell(2, 1, 1), 4);
    // The second argument is the player model: grade 7 with model 2 gives 770, the pattern that
    // costume 31 shows further down.
    EXPECT_EQ(cHudScreenResult300::OverallPattern(7, 2, 0, 0), 770);
    EXPECT_EQ(cHudScreenResult300::OverallPattern(8, 0, 0, 0), 709);
    EXPECT_EQ(cHudScreenResult300::OverallPattern(5, 0, 0, 0), 716);
    EXPECT_EQ(cHudScreenResult300::OverallCell(8), 0);
    EXPECT_EQ(cHudScreenResult300::OverallCell(1), 5);
}

// Grade 2 has no cue of its own, so two fixed cues are played in its place. The list is emptied
// after opening so that it holds just what the two hooks add, and the count of 2 proves that
// neither cue is repeated.
TEST_F(cResultScreenTest, GradeTwoAtTheVoiceHookPlaysTheFallbackPairOnce)
{
    cHudScreenResult300* s = OpenTally(0, Figures(2, 0, 0));
    ASSERT_NE(s, nullptr);
    cues.clear();
    s->OnHook(10);
    s->OnHook(11);
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0], (std::pair<std::string, int>{"pl0000", 182}));
    EXPECT_EQ(cues[1], (std::pair<std::string, int>{"core", 272}));
}

TEST_F(cResultScreenTest, ASkipOnKey3JumpsToKey7AndRevealsAllThenNothing)
{
    // Both figures lie beyond their caps, so the digits read after the jump also prove that the
    // skip path shows capped values.
    cHudScreenResult300* s = OpenTally(0, Figures(7, 12345678, 100 * 216000));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(UiGetResultScreenState(), 1);
    StepToKey(s, 3);
    ASSERT_EQ(s->GetKeyIndex(0), 3);
    MenuPress(kSkip);
    Step();
    MenuPress(0);
    EXPECT_EQ(s->GetKeyIndex(0), 7);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s->IsRevealed(i), 1) << i;
    EXPECT_EQ(s->IsSkipped(), 0);
    // The digits are read one step after the jump. Parts 0x0A to 0x10 are the seven combo digits,
    // and the clock's 99 59 99 ends at 0x19, with 0x16 holding the 5.
    Step();
    // The tally digits: the combo capped, the clock stopped.
    EXPECT_EQ(Digit(0x0A), 9);
    EXPECT_EQ(Digit(0x0D), 9);
    EXPECT_EQ(Digit(0x10), 9);
    EXPECT_EQ(Digit(0x15), 9);
    EXPECT_EQ(Digit(0x16), 5);
    EXPECT_EQ(Digit(0x19), 9);
    EXPECT_EQ(Digit(0x2C), 3);
    // A second skip on key 7 has nowhere to jump. The frame must still advance, which shows that
    // the press neither restarts the timeline nor stops it.
    const float frame = s->GetFrame();
    MenuPress(kSkip);
    Step();
    MenuPress(0);
    EXPECT_EQ(s->GetKeyIndex(0), 7);
    EXPECT_EQ(s->IsSkipped(), 0);
    EXPECT_GT(s->GetFrame(), frame);
}

TEST_F(cResultScreenTest, TheScoresRevealRestartsTheResultCodesTimerOnce)
{
    // The timer is global, so it is reset before the test and again at the end.
    BattleResultTimer::Reset();
    cHudScreenResult300* s = OpenTally(0, Figures(7, 100, 600));
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 3; ++i)
        s->OnHook(i);
    EXPECT_EQ(BattleResultTimer::Frames(), 0) << "the other categories leave it";
    s->OnHook(cHudScreenResult300::kScoreFlag);
    EXPECT_EQ(BattleResultTimer::Frames(), BattleResultTimer::kFrames);
    for (int i = 0; i < 10; ++i)
        BattleResultTimer::Step();
    // Repeating the hook must not refill the timer: ten steps were spent, and the count stays at
    // kFrames - 10. The 200 steps after that are enough to empty it, and it then reads 0.
    s->OnHook(cHudScreenResult300::kScoreFlag);
    EXPECT_EQ(BattleResultTimer::Frames(), BattleResultTimer::kFrames - 10) << "revealed already";
    for (int i = 0; i < 200; ++i)
        BattleResultTimer::Step();
    EXPECT_EQ(BattleResultTimer::Frames(), 0);
    BattleResultTimer::Reset();
}

TEST_F(cResultScreenTest, TopGradesMakeMedalShinesAfterTheirDelays)
{
    cHudScreenResult300* s = OpenTally(0, Figures(8, 10, 10));
    ASSERT_NE(s, nullptr);
    // The hooks are called directly, so the delays count from here and not from the timeline's
    // keys. Nothing is there after 15 steps, three shines after 25, and the fourth has joined by
    // 65.
    for (int i = 0; i < 4; ++i)
        s->OnHook(i);
    Step(15);
    EXPECT_EQ(s->GetMedalCount(), 0);
    Step(10);
    EXPECT_EQ(s->GetMedalCount(), 3);
    Step(40);
    EXPECT_EQ(s->GetMedalCount(), 4);
}

TEST_F(cResultScreenTest, TheSecondFormIgnoresSkipsAndMakesNoShines)
{
    cHudScreenResult300* s = OpenTally(1, Figures(8, 10, 10));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->IsSecondForm(), 1);
    EXPECT_EQ(s->GetScreenId(), cHudScreenResult300::kSecondFormId);
    // Key 3 is where the first form accepts a skip and jumps to key 7. Here the key must stay and
    // nothing may be revealed.
    StepToKey(s, 3);
    MenuPress(kSkip);
    Step();
    MenuPress(0);
    EXPECT_EQ(s->GetKeyIndex(0), 3);
    EXPECT_EQ(s->IsRevealed(0), 0);
    for (int i = 0; i < 4; ++i)
        s->OnHook(i);
    // 70 steps outlast the 65 in which the first form makes its four shines, so a count of 0 means
    // none are coming, not that they are late.
    Step(70);
    EXPECT_EQ(s->GetMedalCount(), 0);
}

// The category marks follow the player model of the costume, not the
// costume's own number: costumes 15..30 are model 1, 31 model 2.
TEST_F(cResultScreenTest, TheCategoryMarksFollowTheCostumesPlayerModel)
{
    // 15 and 30 are the two ends of model 1's range and 31 is the first costume past it, so a
    // boundary moved by one shows up here.
    const struct {
        int costume, mark, overall;
    } cases[] = {{0, 702, 710}, {1, 702, 710}, {2, 702, 710}, {15, 742, 717}, {30, 742, 717}, {31, 743, 770}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.costume);
        // The costume is set before the screen opens, so the tally is built with it in place.
        cGameProgress::SetVariant(c.costume);
        cHudScreenResult300* s = OpenTally(0, Figures(7, 10, 10));
        ASSERT_NE(s, nullptr);
        Step(2);
        cHudWork* w = s->GetTrackWork(2);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetPartPattern(19), c.mark);
        EXPECT_EQ(w->GetPartPattern(100), c.overall);
        // Closes the tally so that the next costume opens a fresh one. The variant outlives the
        // screens and is put back to 0 after the loop.
        HudScreenManager::EndAll();
    }
    cGameProgress::SetVariant(0);
}

TEST_F(cResultScreenTest, TheMusicDucksAfterTheCountdownAndComesBackOnKey6)
{
    cHudScreenResult300* s = OpenTally(0, Figures(5, 0, 0));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SoundIsMusicDucked(), 0);
    // The music is lowered by the time key 5 is reached. Key 6 gets one more step before the
    // check, so that its own handling has run.
    StepToKey(s, 5);
    EXPECT_EQ(SoundIsMusicDucked(), 1);
    StepToKey(s, 6);
    Step();
    EXPECT_EQ(SoundIsMusicDucked(), 0);
    HudScreenManager::EndAll();
    EXPECT_EQ(UiGetResultScreenState(), 0);
    EXPECT_EQ(UiGetResultScreen(), nullptr);
}

} // namespace
} // namespace screen_test

namespace screen_test {
namespace {

// The variant picks between title sets, 520 and 540 for weapon 0, but weapon 4 gives 540 for both.
// A negative code falls back to 540 as well.
TEST(WeaponCardTables, TitlesByWeaponAndVariant)
{
    struct Case {
        int code, variant, pattern;
    };
    for (const Case& c : {Case{0, 1, 540}, Case{0, 0, 520}, Case{11, 1, 551}, Case{10, 2, 531}, Case{13, 0, 534},
                          Case{18, 1, 550}, Case{4, 1, 540}, Case{4, 0, 540}, Case{-3, 0, 540}})
        EXPECT_EQ(cHudScreenResult000::TitlePattern(c.code, c.variant), c.pattern) << c.code << "/" << c.variant;
}

// The same call gives two different cards depending on whether weapon 18 is owned, so ownership is
// cleared first and granted between the calls. Showing weapon 7 on the same card afterwards proves
// that the special mode doesn't stick.
TEST_F(cResultScreenTest, Weapon18ShowsTheSpecialCardOnceOwned)
{
    cGameProgress::Clear();
    gGameProgress.weaponSets.Reset();
    cHudScreenResult000 card;
    Result000ShowWeaponCard(&card, 18);
    EXPECT_EQ(card.GetMode(), cHudScreenResult000::kWeaponCard);
    EXPECT_EQ(card.GetWeapon(), 18);
    gGameProgress.weaponSets.SetWeaponOwned(18);
    Result000ShowWeaponCard(&card, 18);
    EXPECT_EQ(card.GetMode(), cHudScreenResult000::kSpecialCard);
    EXPECT_EQ(card.GetSpecial(), 13);
    Result000ShowWeaponCard(&card, 7);
    EXPECT_EQ(card.GetMode(), cHudScreenResult000::kWeaponCard);
    cGameProgress::Clear();
}

} // namespace
} // namespace screen_test
