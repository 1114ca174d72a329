// "[DEV_CHAPTER_CLEARED] chapter": the chapter is recorded as cleared on
// every difficulty as each play begins (a new game's cleared progress record
// gets it again), so chapter 0's pause screen opens its quit entry; a bad
// value or no key records nothing.

#include "app/DevSave.h"
#include "hw/os/DevSettings.h"
#include "scene/ChapterRecords.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "ui/element/cHudPauseSubScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DevChapterClearedTest : ::testing::Test {
    void SetUp() override
    {
        NewGame();
        SceneManager::ResetForTest();
    }
    // A new game's cleared progress record, in chapter 0.
    static void NewGame()
    {
        cGameProgress::Clear();
        gGameProgress.chapter = 0;
    }
    void TearDown() override
    {
        DevSettings::Clear();
        DevSave::AfterStartupLoad();
        SceneManager::ResetForTest();
        cGameProgress::Clear();
    }
    static void Load(const std::string& text)
    {
        DevSettings::SetText(text.data(), text.size());
        DevSettings::Parse();
        DevSave::AfterStartupLoad();
    }
    // Frames of the state given.
    static void Run(int state, int frames)
    {
        SceneManager::SetStateForTest(state, 0);
        for (int i = 0; i < frames; ++i)
            DevSave::Step();
    }
    static int ClearedEverywhere(int chapter)
    {
        for (int d = 0; d < cGameProgress::kDifficulties; ++d)
            if (ChapterRecordIsCleared(chapter, d) == 0)
                return 0;
        return 1;
    }
};

TEST_F(DevChapterClearedTest, TheChapterIsClearedAsEachPlayBeginsAndABadValueClearsNothing)
{
    const struct {
        const char* text;
        int chapter; // -1: none recorded
    } cases[] = {
        {"[DEV_CHAPTER_CLEARED] 0\n", 0}, {"[DEV_CHAPTER_CLEARED] 3\n", 3}, {"[DEV_CHAPTER_CLEARED] 19\n", 19},
        {"[DEV_CHAPTER_CLEARED] 20\n", -1}, {"[DEV_CHAPTER_CLEARED] -1\n", -1}, {"[DEV_CHAPTER_CLEARED] x\n", -1},
        {"[DEV_CHAPTER_CLEARED] 0 1\n", -1}, {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        NewGame();
        Load(c.text);
        Run(SceneManager::kStateEntry, 3);
        EXPECT_EQ(ChapterRecordIsCleared(c.chapter < 0 ? 0 : c.chapter, 0), 0) << "nothing before play";
        // Recorded as the play begins: a menu room started then reads it.
        Run(SceneManager::kStateBeginPlay, 1);
        for (int chapter : {0, 3, 19})
            EXPECT_EQ(ClearedEverywhere(chapter), chapter == c.chapter ? 1 : 0) << "chapter " << chapter;
    }
}

TEST_F(DevChapterClearedTest, ANewGamesClearedRecordGetsItAgainAndChapterZeroOpensTheQuitEntry)
{
    Load("[DEV_CHAPTER_CLEARED] 0\n");
    EXPECT_EQ(cHudPauseSubScreen::IsEntry2Allowed(), 0) << "chapter 0 not cleared yet";
    Run(SceneManager::kStatePlay, 1);
    EXPECT_EQ(cHudPauseSubScreen::IsEntry2Allowed(), 1);
    // The title's new game clears the progress record; the next play
    // records the chapter again, only as it begins.
    Run(SceneManager::kStateEntry, 1);
    NewGame();
    EXPECT_EQ(cHudPauseSubScreen::IsEntry2Allowed(), 0);
    Run(SceneManager::kStatePlay, 1);
    EXPECT_EQ(ClearedEverywhere(0), 1);
    EXPECT_EQ(cHudPauseSubScreen::IsEntry2Allowed(), 1);
    NewGame();
    Run(SceneManager::kStatePlay, 5);
    EXPECT_EQ(ClearedEverywhere(0), 0) << "within one play the record is left to the game";
}

} // namespace
