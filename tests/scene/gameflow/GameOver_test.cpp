/*
 * Drives the sequence from a death to a continue or a quit, frame by frame, against fake HUD
 * screens whose answers the tests write. StartGameOver begins it, GameOverUpdate moves it one
 * frame, and GameOverEnterRoom is called by hand at the point of the room change. The sequence's
 * records, the game flags and the table of HUD calls are global, so the fixtures put them back
 * around a test. Some tests loop over cases by calling SetUp themselves, which therefore has to
 * work on a state already in use. The music checks run on the sound rig instead, without the fake
 * screens.
 */
#include "sound/bgm/BgmRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"
#include "scene/EndingMode.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "scene/BattleLookups.h"
#include "scene/SceneHudCalls.h"
#include "ui/element/cHudPrompts.h"

namespace {

// A bit of game flag word 2, up as soon as StartGameOver has been accepted.
constexpr std::uint32_t kRunning = 0x8000000;

// These values index kIds and the arrays of cFakeScreens and are also passed to ContinueScreen, so
// their order has to agree with both.
enum eScreen : int { kContinue, kItem, kQuit };

// What a continue screen answers, read each time it is asked.
struct cAnswer {
    // The defaults describe a screen that is answered at once with choice 0 and has finished. A
    // test that wants the sequence to wait has to set decided or finished to 0 before the screen
    // is asked.
    int decided = 1;
    int choice = 0;
    int finished = 1;
};

// The HUD of the continue flow's three screens (ids 0x50400000, 97, 9):
// an element of the id stands for each while it is open; the rest of the
// HUD makes nothing.
struct cFakeScreens {
    static constexpr unsigned kIds[3] = {0x50400000u, 97, 9};
    cHudTallyPrompt elements[3];
    cAnswer answers[3];
    bool open[3] = {};
    bool refused[3] = {};
    // Counts successful creations and does not fall on a close, so a test can tell a screen that
    // stayed open from one closed and made again.
    int opens[3] = {};
    int arguments[3] = {};
    cSceneHudCalls saved;

    // The replacement calls are lambdas without captures and cannot carry an object, so they reach
    // the fake through this pointer. Only one fake may be installed at a time.
    static cFakeScreens* current;
    // Turns an element's address back into its index. Any other pointer, null included, gives -1,
    // which the callers check before they touch an array.
    static int IndexOf(const cHudWork* work)
    {
        for (int i = 0; i < 3; ++i)
            if (work == &current->elements[i])
                return i;
        return -1;
    }
    cFakeScreens()
    {
        current = this;
        // The table is copied before it is changed; the destructor writes this copy back.
        saved = SceneHudCalls();
        cSceneHudCalls& calls = SceneHudCalls();
        // Creating a screen that is already open returns null and leaves its count alone, just
        // like a refused one. The argument restarts at 0, so a value read later was sent to this
        // opening and not to an earlier one.
        calls.createWork = [](unsigned id, int) -> cHudWork* {
            for (int i = 0; i < 3; ++i)
                if (id == kIds[i] && !current->open[i] && !current->refused[i]) {
                    current->open[i] = true;
                    ++current->opens[i];
                    current->arguments[i] = 0;
                    return &current->elements[i];
                }
            return nullptr;
        };
        calls.closeWork = [](cHudWork* work) {
            if (const int i = IndexOf(work); i >= 0)
                current->open[i] = false;
        };
        // The elements are members of the fake, so there is nothing to free.
        calls.releaseWork = [](cHudWork*) {};
        // A closed or unknown screen answers 0 to every word. For an open one the answer is read
        // afresh, so a test can change it between two frames; any word other than the two named
        // here gets finished.
        calls.continueScreenWord = [](cHudWork* work, int word) {
            const int i = IndexOf(work);
            if (i < 0 || !current->open[i])
                return 0;
            const cAnswer& a = current->answers[i];
            return word == SceneHud::kContinueDecided ? a.decided
                   : word == SceneHud::kContinueChoice ? a.choice
                                                       : a.finished;
        };
        calls.continueScreenArgument = [](cHudWork* work, int argument) {
            if (const int i = IndexOf(work); i >= 0)
                current->arguments[i] = argument;
        };
    }
    ~cFakeScreens()
    {
        SceneHudCalls() = saved;
        current = nullptr;
    }
};
cFakeScreens* cFakeScreens::current = nullptr;

// The game over's records, the continue screens and the special mode at
// their start, the game-over room's predecessor 0x100.
void ResetGameOverState()
{
    GameOverClearFlags();
    GameOverReset();
    SpecialModeReset();
    // The rule for the last chapter looks at this room. A test that needs another one has to set
    // it after SetUp, which comes through here and would overwrite it.
    SceneManager::SetLastRoomForTest(0x100);
}

class GameOverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int w = 0; w < GameFlags::kWordCount; ++w)
            GameFlags::Store(w, 0);
        cGameProgress::Clear();
        ResetGameOverState();
        // The old fake has to go before the new one is built. Otherwise the new one would save the
        // fake's own table as the original, and the old destructor would then set current to null
        // under it.
        screens.reset();
        screens = std::make_unique<cFakeScreens>();
        // The observer captures this fixture, so it must be taken out before the fixture is
        // destroyed; TearDown does that first.
        SoundSetSwitchObserver([this](const SoundSwitchCall& c) { switches.push_back(c); });
    }
    void TearDown() override
    {
        SoundSetSwitchObserver(nullptr);
        ResetGameOverState();
        screens.reset();
        for (int w = 0; w < GameFlags::kWordCount; ++w)
            GameFlags::Store(w, 0);
    }
    // Frames of the play frame until the state is reached (at most limit).
    int RunUntilState(int state, int limit = 400)
    {
        // Counts the updates made: 0 if the state is already there, and limit if it never came.
        // Reaching the limit is no failure by itself, so callers compare the count or check the
        // state.
        int n = 0;
        while (GameOverState() != state && n < limit) {
            GameOverUpdate();
            ++n;
        }
        return n;
    }
    // Death, the display, the room change, the game-over room's entry.
    void DieAndEnterRoom(int kind = 0)
    {
        StartGameOver(kind);
        // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
        // from whatever state was reached.
        ASSERT_EQ(GameOverState(), 1);
        EXPECT_EQ(RunUntilState(2), 61) << "the display's 60 frames, then the request";
        EXPECT_EQ(SceneManager::GetRequestedRoom(), GameOver::kGameOverRoom);
        // The kind of death travels to the game-over room as the entry value of the request.
        EXPECT_EQ(SceneManager::GetEntryValue(), GameOverKind());
        // The scene change: the flags stay with the sequence.
        GameOverEnterRoom();
        EXPECT_EQ(RunUntilState(4), 121);
    }

    std::vector<SoundSwitchCall> switches;
    std::unique_ptr<cFakeScreens> screens;
};

// The same start-up state on the sound set-up, with music banks.
class GameOverMusicTest : public bgmtest::cBgmTest {
protected:
    void SetUp() override
    {
        // The sound set-up comes first and goes last, so the game over's state is reset while the
        // sound system is up.
        cBgmTest::SetUp();
        ResetGameOverState();
        SoundSetSwitchObserver([this](const SoundSwitchCall& c) { switches.push_back(c); });
    }
    void TearDown() override
    {
        SoundSetSwitchObserver(nullptr);
        ResetGameOverState();
        cBgmTest::TearDown();
    }
    std::vector<SoundSwitchCall> switches;
};

TEST_F(GameOverMusicTest, BeginStopsTheMusicOnceAndIgnoresASecondDeath)
{
    Bank({bgmtest::TrackOf(1, 0, 0, 600), bgmtest::TrackOf(3, 1, 0, 600)});
    // The track is playing before the death, so its later stop can only come from StartGameOver.
    const std::uint32_t music = BgmManager::Play(0, 1, 0);
    MusicFrame(2);
    EXPECT_EQ(GameOverIsIdle(), 1);
    // An update while idle answers 0 and starts nothing.
    EXPECT_EQ(GameOverUpdate(), 0);
    // Difficulty 4 is saved, then overwritten with 1; the death has to bring the 4 back.
    GameOverSaveDifficulty(4);
    gGameProgress.difficulty = 1;
    StartGameOver(5);
    EXPECT_EQ(GameOverIsIdle(), 0);
    EXPECT_TRUE(GameFlags::Test(2, kRunning));
    EXPECT_EQ(gGameProgress.difficulty, 4) << "the extra-boss room's difficulty back";
    ASSERT_NE(Track(music), nullptr);
    EXPECT_TRUE(Track(music)->IsStopping()) << "every track stops";
    EXPECT_FLOAT_EQ(Track(music)->VolumeTarget(), 0.0f);
    EXPECT_TRUE(switches.empty());
    GameOverUpdate();
    GameOverUpdate();
    // This track starts after the first death. If the second StartGameOver ran its opening again,
    // it would be stopping too, and the kind would have become 7.
    const std::uint32_t later = BgmManager::Play(0, 3, 0);
    MusicFrame(2);
    StartGameOver(7);
    EXPECT_EQ(GameOverKind(), 5);
    ASSERT_NE(Track(later), nullptr);
    EXPECT_FALSE(Track(later)->IsStopping()) << "no second stop";
    ASSERT_EQ(switches.size(), 1u) << "only the level ramp of state 1 came since";
    EXPECT_EQ(switches[0].kind, SoundSwitchCall::kLevelRamp);
    EXPECT_EQ(switches[0].frames, 60);
    EXPECT_FLOAT_EQ(switches[0].start, kSoundRampFromCurrent);
}

TEST_F(GameOverTest, KindZeroDuringAVariantSwapIsKindTwo)
{
    struct Case {
        int kind;
        std::uint32_t swapActive;
        int stored;
    };
    // The swap changes kind 0 only: 0 with an active swap is stored as 2, while 1 with the same
    // swap stays 1.
    const Case cases[] = {{0, 0, 0}, {0, 1, 2}, {1, 1, 1}, {3, 0, 3}};
    for (const Case& c : cases) {
        gGameProgress.variantSwapActive = c.swapActive;
        GameOverBegin(c.kind);
        EXPECT_EQ(GameOverKind(), c.stored) << c.kind << " " << c.swapActive;
        // Puts the sequence back to idle, so the next case begins like a first death.
        GameOverClearFlags();
    }
}

// The continue screen's answers and where each leads.
TEST_F(GameOverTest, ContinueFlowChoices)
{
    struct Case {
        const char* what;
        int screenChoice;
        int revivalItems;
        int choice;     // the sequence's own
        int itemsAfter;
        int finalState; // after Resolve and one more frame
    };
    // The screen's choice is not the sequence's: 0 and 2 both become 1, and 1 becomes 2. Choice 2
    // also takes one revival item, so 2 items become 1, but a count of 0 stays at 0 and the choice
    // is still 1.
    const Case cases[] = {
        {"continue", 0, 2, 1, 2, 0},
        {"quit", 1, 2, 2, 2, 0},
        {"revival item", 2, 2, 1, 1, 0},
        {"revival item, none left", 2, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case needs fresh fakes and an idle sequence. Chapter, items and answers are set
        // afterwards because SetUp clears the progress and replaces the screens.
        SetUp();
        gGameProgress.chapter = 3;
        ItemSetCount(GameOver::kRevivalItem, c.revivalItems);
        // Neither decided nor finished, so the sequence has to stop in state 5 until the test
        // decides.
        screens->answers[kContinue] = cAnswer{0, c.screenChoice, 0};
        DieAndEnterRoom();
        GameOverUpdate();
        EXPECT_EQ(GameOverState(), 5) << c.what;
        EXPECT_TRUE(screens->open[kContinue]) << c.what;
        EXPECT_EQ(ContinueScreen(kContinue), &screens->elements[kContinue]) << c.what;
        for (int i = 0; i < 5; ++i)
            GameOverUpdate();
        EXPECT_EQ(GameOverState(), 5) << c.what << ": waits while undecided";
        EXPECT_EQ(GameOverIsDecided(), 0) << c.what;
        screens->answers[kContinue].decided = 1;
        GameOverUpdate();
        EXPECT_EQ(GameOverIsDecided(), 1) << c.what;
        EXPECT_EQ(GameOverChoice(), c.choice) << c.what;
        EXPECT_EQ(GameOverIsQuit(), c.choice == 2 ? 1 : 0) << c.what;
        EXPECT_EQ(ItemGetCount(GameOver::kRevivalItem), c.itemsAfter) << c.what;
        EXPECT_FALSE(screens->open[kContinue]) << c.what << ": closed once decided";
        EXPECT_EQ(ContinueScreen(kContinue), nullptr) << c.what;
        // Choice 1 passes through state 7 and ends in state 0 by itself. Choice 2 opens the quit
        // screen in state 9 and goes on when GameOverResolve is called.
        if (c.choice == 1) {
            GameOverUpdate();
            EXPECT_EQ(GameOverState(), 7) << c.what;
            GameOverUpdate();
        } else {
            GameOverUpdate();
            EXPECT_EQ(GameOverState(), 9) << c.what;
            EXPECT_TRUE(screens->open[kQuit]) << c.what;
            EXPECT_EQ(ContinueFinished(), 0) << c.what;
            // Any nonzero word counts as finished, and ContinueFinished turns the -1 into 1.
            screens->answers[kQuit].finished = -1;
            EXPECT_EQ(ContinueFinished(), 1) << c.what;
            // Nonzero values, so that the zeros checked below prove the quit cleared both.
            gGameProgress.bonusA = gGameProgress.bonusB = 3;
            GameOverResolve();
            GameOverUpdate();
            EXPECT_EQ(gGameProgress.bonusA, 0) << c.what;
            EXPECT_EQ(gGameProgress.bonusB, 0) << c.what;
            EXPECT_EQ(SceneManager::GetRequestedRoom(), 0xA10) << c.what;
        }
        EXPECT_EQ(GameOverState(), c.finalState) << c.what;
        EXPECT_FALSE(screens->open[kQuit]) << c.what << ": the quit screen closed";
        EXPECT_EQ(GameOverIsIdle(), 0) << c.what << ": the flag stays until the scene ends";
        // The sequence is back in state 0 here but still not idle; only lowering the flags makes
        // it so.
        GameOverClearFlags();
        EXPECT_EQ(GameOverIsIdle(), 1) << c.what;
        TearDown();
    }
}

TEST_F(GameOverTest, LastChapterAfterTheLastRoomQuitsWithoutTheContinueScreen)
{
    // Both conditions have to hold for the direct quit. The loop below breaks one at a time, and
    // each time the continue screen comes back.
    gGameProgress.chapter = GameOver::kLastChapter;
    SceneManager::SetLastRoomForTest(GameOver::kLastRoom);
    DieAndEnterRoom();
    GameOverUpdate();
    EXPECT_EQ(GameOverState(), 8);
    EXPECT_EQ(GameOverIsQuit(), 1);
    EXPECT_EQ(screens->opens[kContinue], 0);

    // Chapter 19 from another room, or room 0xb00 in another chapter: the
    // continue screen.
    for (const auto& [chapter, room] : {std::pair{19, 0xB01}, std::pair{18, 0xB00}}) {
        SetUp();
        gGameProgress.chapter = chapter;
        SceneManager::SetLastRoomForTest(room);
        DieAndEnterRoom();
        GameOverUpdate();
        EXPECT_EQ(GameOverState(), 5) << chapter << " " << room;
        TearDown();
    }
}

TEST_F(GameOverTest, ItemScreenBackReopensTheContinueScreen)
{
    gGameProgress.chapter = 2;
    ItemSetCount(GameOver::kRevivalItem, 1);
    screens->answers[kContinue] = cAnswer{0, 0, 0};
    DieAndEnterRoom();
    GameOverUpdate();
    // The item screen over the continue screen, owning the pause; still
    // open it is asked, then it backs out.
    screens->answers[kItem] = cAnswer{0, 1, 0};
    OpenItemScreenIfItem13Held();
    EXPECT_TRUE(screens->open[kItem]);
    EXPECT_EQ(screens->arguments[kItem], 1);
    GameOverUpdate();
    EXPECT_TRUE(screens->open[kItem]) << "unfinished";
    screens->answers[kItem].finished = 1;
    GameOverUpdate();
    EXPECT_FALSE(screens->open[kItem]);
    EXPECT_TRUE(screens->open[kContinue]);
    EXPECT_EQ(screens->opens[kContinue], 1) << "open already: made once";
    // Backing out decides nothing, so the continue screen goes on waiting for its own answer.
    EXPECT_EQ(GameOverIsDecided(), 0);
    // Spending the item from the item screen.
    screens->answers[kItem] = cAnswer{0, 2, 1};
    OpenItemScreenIfItem13Held();
    GameOverUpdate();
    EXPECT_EQ(GameOverChoice(), 1);
    EXPECT_EQ(ItemGetCount(GameOver::kRevivalItem), 0);
}

// A continue screen the HUD cannot make is skipped: decided at once, the
// choice falls to the quit; without the revival item no item screen opens.
TEST_F(GameOverTest, AContinueScreenThatCannotBeMadeQuitsAndNoItemNoItemScreen)
{
    gGameProgress.chapter = 2;
    // createWork now answers null for this screen. State 5 is still entered, and the next update
    // takes the quit.
    screens->refused[kContinue] = true;
    DieAndEnterRoom();
    GameOverUpdate();
    EXPECT_EQ(GameOverState(), 5);
    GameOverUpdate();
    EXPECT_EQ(GameOverIsDecided(), 1);
    EXPECT_EQ(GameOverIsQuit(), 1);
    GameOverUpdate();
    EXPECT_EQ(GameOverState(), 9);

    // A second SetUp drops the refusal together with the old fake.
    SetUp();
    gGameProgress.chapter = 2;
    ItemSetCount(GameOver::kRevivalItem, 0);
    screens->answers[kContinue] = cAnswer{0, 0, 0};
    DieAndEnterRoom();
    GameOverUpdate();
    OpenItemScreenIfItem13Held();
    EXPECT_EQ(screens->opens[kItem], 0);
    EXPECT_EQ(ContinueScreen(kItem), nullptr);
}

TEST_F(GameOverTest, DeathCameraSpeedGrowsToItsCap)
{
    CameraManager::Init();
    DeathCameraStart(1);
    EXPECT_TRUE(GameFlags::Test(2, 0x20000000));
    EXPECT_TRUE(GameFlags::Test(14, 0x10000000));
    EXPECT_FLOAT_EQ(DeathCamera().height, 0.2f);
    EXPECT_FLOAT_EQ(DeathCamera().distance, 1.2f);
    // Starting again replaces the values of the first start: height 0.2 becomes 0.5 and distance
    // 1.2 becomes 2.6.
    DeathCameraStart(0);
    EXPECT_FLOAT_EQ(DeathCamera().height, 0.5f);
    EXPECT_FLOAT_EQ(DeathCamera().distance, 2.6f);
    EXPECT_FLOAT_EQ(DeathCamera().yaw, -154.0f);
    EXPECT_EQ(DeathCamera().speed, 0.0f);
    // The yaw is moved by the old speed, which is 0, and only then does the speed grow to 0.001.
    DeathCameraUpdate();
    EXPECT_EQ(DeathCamera().yaw, -154.0f) << "the first frame turns by the speed before it grows";
    EXPECT_NEAR(DeathCamera().speed, 0.001f, 1e-6f);
    float last = 0.0f;
    // The speed is compared with the cap before a step is added, so it may end up to one step
    // above the cap. At 0.001 a frame, 400 updates suffice only for a cap up to about 0.4.
    for (int i = 0; i < 400; ++i) {
        DeathCameraUpdate();
        EXPECT_LE(DeathCamera().speed, GameOver::kDeathCameraSpeedCap + GameOver::kDeathCameraSpeedStep);
        last = DeathCamera().speed;
    }
    const float yaw = DeathCamera().yaw;
    DeathCameraUpdate();
    EXPECT_EQ(DeathCamera().speed, last) << "no longer growing";
    // Near 154 neighbouring floats lie about 0.000015 apart, so the difference of two yaws is
    // inexact and gets a wider tolerance than the speed.
    EXPECT_NEAR(DeathCamera().yaw - yaw, last, 1e-4f);
    EXPECT_GE(last, GameOver::kDeathCameraSpeedCap);
    // Lowering the game over's flags also lowers both flags of the death camera.
    GameOverClearFlags();
    EXPECT_FALSE(GameFlags::Test(2, 0x20000000));
    EXPECT_FALSE(GameFlags::Test(14, 0x10000000));
    CameraManager::Release();
}

TEST_F(GameOverTest, DeathInTheSpecialModeEndsItsSectionInstead)
{
    SpecialModeStartAt(1);
    ASSERT_EQ(IsSpecialGameMode(), 1);
    SpecialModeUpdate(); // the hold state clears death-once
    // In this mode the death must not start the sequence: it stays idle in state 0.
    StartGameOver(0);
    EXPECT_EQ(GameOverIsIdle(), 1);
    EXPECT_EQ(GameOverState(), 0);
}

} // namespace
