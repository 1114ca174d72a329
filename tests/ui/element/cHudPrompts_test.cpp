/*
 * Drives the tally, choice and info prompts frame by frame through the global menu words, then
 * checks the same screens through the continue words a scene reads. A press is a word set before
 * one Update and cleared after it, so that it acts for a single frame. Prompts share the count
 * word, the pause bit and the cursor pool, which the fixture sets up and puts back. Loops that
 * wait for a state have a frame limit, so a stuck prompt ends in a failed check.
 */
#include "ui/element/cHudPrompts.h"

#include "ElementTestSupport.h"

#include "hw/app/GameFlags.h"
#include "state/TallyCountWord.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/cHudItemCursor.h"
#include "ui/element/cHudNoticeElements.h"
#include "scene/SceneHudCalls.h"
#include "ui/element/HudContinueScreens.h"
#include "sound/SoundApi.h"
#include "sound/bgm/SoundState.h"

#include <algorithm>
#include <vector>

namespace {

using element_test::cElements;

struct PromptsTest : cElements {
    void SetUp() override
    {
        cElements::SetUp();
        HudCursorPool::Start();
    }
    // The count and the pause bit are global, so they are cleared here even when a test stopped at
    // a failed assertion. The cursor pool ends before the base fixture, the reverse of SetUp.
    void TearDown() override
    {
        TallyCountWord = 0;
        GameFlags::ClearBits(2, HudPauseBit);
        HudCursorPool::End();
        cElements::TearDown();
    }
    template <typename T>
    T* Make(std::uint32_t id)
    {
        // A work of another type makes the cast give null. The check here is not fatal, so callers
        // assert on the pointer before they use it.
        auto* work = dynamic_cast<T*>(HudWorkManager::Create(id, 100, -1));
        EXPECT_NE(work, nullptr);
        return work;
    }
};

TEST_F(PromptsTest, TallyMarkerRowsByCount)
{
    // The first argument is the marker count, the second the marker's index. One marker sits on
    // part 62, five run from 60 to 64, and index 5 of 5 is past the end and gives 0.
    EXPECT_EQ(cHudTallyPrompt::MarkerPart(1, 0), 62);
    EXPECT_EQ(cHudTallyPrompt::MarkerPart(2, 1), 63);
    EXPECT_EQ(cHudTallyPrompt::MarkerPart(4, 0), 60);
    EXPECT_EQ(cHudTallyPrompt::MarkerPart(5, 4), 64);
    EXPECT_EQ(cHudTallyPrompt::MarkerPart(5, 5), 0);

    struct cCase {
        int count;
        int markers;
        bool adds;
    };
    // A count of 7 is capped at 5 markers and adds none. Counts 0 and 3 show as many markers as
    // they say and leave room for one more.
    for (const cCase& c : {cCase{0, 0, true}, cCase{7, 5, false}, cCase{3, 3, true}}) {
        SCOPED_TRACE(c.count);
        // The count has to be in place before the tally is created, because the markers are
        // checked before any Update.
        TallyCountWord = c.count;
        cHudTallyPrompt* tally = Make<cHudTallyPrompt>(0x60);
        ASSERT_NE(tally, nullptr);
        EXPECT_EQ(tally->GetMarkerCount(), c.markers);
        for (int i = 0; i < cHudTallyPrompt::kMaxMarkers; ++i)
            EXPECT_EQ(tally->GetMarker(i) != nullptr, i < c.markers) << i;
        for (int i = 0; i < 37; ++i)
            tally->Update(); // the 35 opening frames, then sub-state 2
        // The sub-state splits here: 3 when a marker is still to be added, 4 when the row is
        // already full.
        EXPECT_EQ(tally->GetSubState(), c.adds ? 3 : 4);
        for (int i = 0; i < 25; ++i)
            tally->Update();
        EXPECT_EQ(tally->GetAddedMarker() != nullptr, c.adds);
        tally->Close();
    }
}

TEST_F(PromptsTest, TallyCancelPicksTheSecondItemAndOnlyDecideAnswers)
{
    cHudTallyPrompt* tally = Make<cHudTallyPrompt>(0x60);
    ASSERT_NE(tally, nullptr);
    // Sub-state 6 is where the tally takes input. The frames before it vary with the count, so the
    // test waits for the state and not for a fixed number.
    for (int i = 0; i < 200 && tally->GetSubState() != 6; ++i)
        tally->Update();
    ASSERT_EQ(tally->GetSubState(), 6);
    EXPECT_EQ(tally->OnGuideClick(2), 1);
    EXPECT_EQ(tally->GetChoice(), 1);
    HudMenuDirection = HudMenuInput::kLeft;
    tally->Update();
    HudMenuDirection = 0;
    EXPECT_EQ(tally->GetChoice(), 0);
    // Cancel only moves the choice to the second item. The tally stays open until a decide press,
    // which then gives answer 0.
    HudMenuTrigger = HudMenuInput::kCancelA;
    tally->Update();
    EXPECT_EQ(tally->GetChoice(), 1);
    EXPECT_EQ(tally->IsDone(), 0);
    HudMenuTrigger = HudMenuInput::kDecide;
    tally->Update();
    HudMenuTrigger = 0;
    for (int i = 0; i < 200 && tally->IsDone() == 0; ++i)
        tally->Update();
    EXPECT_EQ(tally->IsDone(), 1);
    EXPECT_EQ(tally->GetAnswer(), 0);
}

// The first item's decide voice follows the voice-language option.
TEST_F(PromptsTest, TallyFirstItemVoiceFollowsTheVoiceLanguage)
{
    std::vector<int> cues;
    const SoundSeObserver previous = SoundSetSeObserver([&cues](const SoundSeCall& c) {
        // Other kinds of sound call are ignored, so the list holds cue numbers of play calls
        // alone.
        if (c.kind == SoundSeCall::kPlay)
            cues.push_back(c.cue);
    });
    const int savedLanguage = VoiceLanguage();
    // Language 0 expects cue 1250 and language 1 cue 250. Each pass also checks that the other
    // language's cue was not played.
    for (const auto& c : {std::pair<int, int>{0, 1250}, std::pair<int, int>{1, 250}}) {
        SetVoiceLanguage(c.first);
        cHudTallyPrompt* tally = Make<cHudTallyPrompt>(0x60);
        ASSERT_NE(tally, nullptr);
        for (int i = 0; i < 200 && tally->GetSubState() != 6; ++i)
            tally->Update();
        // Sounds from the opening are dropped, so that only those of the decide frame are
        // searched.
        cues.clear();
        HudMenuTrigger = HudMenuInput::kDecide;
        tally->Update();
        HudMenuTrigger = 0;
        EXPECT_NE(std::find(cues.begin(), cues.end(), c.second), cues.end()) << "language " << c.first;
        EXPECT_EQ(std::find(cues.begin(), cues.end(), c.second == 1250 ? 250 : 1250), cues.end());
        tally->Close();
        // The closed tally is removed before the next pass creates another one under the same id.
        HudWorkManager::KillDead();
    }
    SetVoiceLanguage(savedLanguage);
    SoundSetSeObserver(previous);
}

TEST_F(PromptsTest, ChoicePromptOwningThePauseHidesAfterAnswering)
{
    cHudChoicePrompt* prompt = Make<cHudChoicePrompt>(0x61);
    ASSERT_NE(prompt, nullptr);
    // Owning the pause sets the pause bit at once. The prompt has to clear it again when it is
    // done.
    prompt->SetPauseOwner(1);
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    for (int i = 0; i < 62; ++i)
        prompt->Update();
    HudMenuTrigger = HudMenuInput::kDecide;
    prompt->Update();
    HudMenuTrigger = 0;
    for (int i = 0; i < 100 && prompt->IsDone() == 0; ++i) {
        prompt->Update();
        // The prompt waits for its cursor, and updating the prompt does not step it. Without this
        // call the wait would run to its limit of 100.
        if (cHudWork* cursor = HudCursorPool::GetCursor(0))
            cursor->Update(); // the confirm flash plays out
    }
    EXPECT_EQ(prompt->IsDone(), 1);
    // The first item gives result 2, not 0 or 1, so IsFirstChosen is the plainer test for it.
    EXPECT_EQ(prompt->GetResult(), 2);
    EXPECT_EQ(prompt->IsFirstChosen(), 1);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
}

TEST_F(PromptsTest, InfoPagePausesWhileShownAndClosesOnAnyDecide)
{
    cHudInfoPage* info = Make<cHudInfoPage>(0x903);
    ASSERT_NE(info, nullptr);
    info->SetPage(2);
    int frames = 0;
    // State 0 lasts while the page loads. The game is paused once state 1 is reached, which may
    // take at most two updates more than kLoadFrames.
    while (info->GetState() == 0 && frames < 700) {
        info->Update();
        ++frames;
    }
    EXPECT_LE(frames, cHudInfoPage::kLoadFrames + 2);
    EXPECT_EQ(info->GetState(), 1);
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    EXPECT_TRUE(SoundState::Test(0x100)) << "game sound paused for the info page";
    for (int i = 0; i < 62; ++i)
        info->Update();
    HudMenuTrigger = HudMenuInput::kAltDecide;
    info->Update();
    HudMenuTrigger = 0;
    // The press and the page's death are checked one update apart, with the trigger already
    // cleared.
    info->Update();
    EXPECT_EQ(info->IsDead(), 1);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
    EXPECT_FALSE(SoundState::Test(0x100));
}

// The scene's continue words over the game over's three screens: the continue screen answers its item once
// decided, the item screen its result (taking the pause with its
// argument), the quit screen runs out after 120 frames.
TEST_F(PromptsTest, TheGameOversScreensAnswerTheScenesContinueWords)
{
    using SceneHud::kContinueChoice;
    using SceneHud::kContinueDecided;
    using SceneHud::kContinueFinished;
    cHudWork* continueScreen = HudWorkManager::Create(0x50400000u, 230, -1);
    cHudWork* itemScreen = HudWorkManager::Create(97, 255, -1);
    cHudWork* quitScreen = HudWorkManager::Create(9, 255, -1);
    ASSERT_NE(dynamic_cast<cHudTallyPrompt*>(continueScreen), nullptr);
    ASSERT_NE(dynamic_cast<cHudChoicePrompt*>(itemScreen), nullptr);
    ASSERT_NE(dynamic_cast<cHudTimedNotice*>(quitScreen), nullptr);
    for (cHudWork* w : {continueScreen, itemScreen})
        EXPECT_EQ(HudContinueScreens::Word(w, kContinueDecided), 0);
    // The quit screen's finished word counts the other way: above 0 while it runs, below 0 once it
    // is over. The other two screens go from 0 to 1.
    EXPECT_GT(HudContinueScreens::Word(quitScreen, kContinueFinished), 0);

    // Continue: the first item decided.
    for (int i = 0; i < 200 && continueScreen->GetSubState() != 6; ++i)
        continueScreen->Update();
    HudMenuTrigger = HudMenuInput::kDecide;
    continueScreen->Update();
    HudMenuTrigger = 0;
    for (int i = 0; i < 100 && HudContinueScreens::Word(continueScreen, kContinueDecided) == 0; ++i)
        continueScreen->Update();
    EXPECT_EQ(HudContinueScreens::Word(continueScreen, kContinueDecided), 1);
    EXPECT_EQ(HudContinueScreens::Word(continueScreen, kContinueChoice), 0);

    // The item screen's second item (back): result 1.
    HudContinueScreens::Argument(itemScreen, 1);
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit)) << "it owns the pause";
    for (int i = 0; i < 62; ++i)
        itemScreen->Update();
    HudMenuDirection = HudMenuInput::kRight;
    itemScreen->Update();
    HudMenuDirection = 0;
    HudMenuTrigger = HudMenuInput::kDecide;
    itemScreen->Update();
    HudMenuTrigger = 0;
    for (int i = 0; i < 100 && HudContinueScreens::Word(itemScreen, kContinueFinished) == 0; ++i) {
        itemScreen->Update();
        if (cHudWork* cursor = HudCursorPool::GetCursor(0))
            cursor->Update();
    }
    EXPECT_EQ(HudContinueScreens::Word(itemScreen, kContinueFinished), 1);
    EXPECT_EQ(HudContinueScreens::Word(itemScreen, kContinueChoice), 1);

    // The quit screen: 120 frames, then below 0.
    int frames = 0;
    // The quit screen has not been updated before this loop, so the count covers its whole run:
    // 122 updates, two more than the 120 frames it is shown.
    for (; frames < 200 && HudContinueScreens::Word(quitScreen, kContinueFinished) > 0; ++frames)
        quitScreen->Update();
    EXPECT_EQ(frames, 122);
    EXPECT_LT(HudContinueScreens::Word(quitScreen, kContinueFinished), 0);
    // A null work is allowed and reads as 0, the same as a screen not yet decided.
    EXPECT_EQ(HudContinueScreens::Word(nullptr, kContinueDecided), 0);
    for (cHudWork* w : {continueScreen, itemScreen, quitScreen})
        w->Close();
}

} // namespace
