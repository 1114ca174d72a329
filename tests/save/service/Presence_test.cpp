/*
 * Drives the presence and profile load code frame by frame and checks the codes derived from room,
 * chapter and difficulty. The fixture resets flags, progress and start inputs before starting
 * presence, because they are globals that outlive a single test. The profile test then alternates
 * PresenceUpdate and ProfileLoadStep until the load goes idle.
 */
#include <gtest/gtest.h>

#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "save/Presence.h"

namespace {

// The slot must lie in 0 to kUserSlots - 1, as StartFlag indexes this array directly.
bool gStart[Presence::kUserSlots] = {};
bool StartFlag(int slot) { return gStart[slot]; }

struct PresenceTest : ::testing::Test {
    void SetUp() override
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        cGameProgress::Clear();
        for (bool& s : gStart)
            s = false;
        Presence::SetStartFlagQuery(StartFlag);
        ASSERT_EQ(PresenceStartup(), 1);
    }
    void TearDown() override
    {
        PresenceShutdown();
        Presence::SetStartFlagQuery(nullptr);
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
};

TEST_F(PresenceTest, KindsOfTheScene)
{
    struct Case {
        bool inRoom, bit400;
        int room, chapter, kind;
    };
    // Being out of a room gives -1 even with bit400 set; room 0 gives 4 with the bit and 5
    // without. In room 0x500 the chapter decides: 19 gives 2, 4 and 0 give 1, -1 gives 0.
    const Case cases[] = {
        {false, true, 0x100, 3, -1}, {true, true, 0, 3, 4},      {true, false, 0, 3, 5},
        {true, false, 0xA00, 3, 3},  {true, false, 0xA10, -1, 3}, {true, false, 0xA30, 3, 0},
        {true, false, 0xF00, 3, -1}, {true, false, 0x500, 19, 2}, {true, false, 0x500, 4, 1},
        {true, false, 0x500, 0, 1},  {true, false, 0x500, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Presence::KindFor(c.inRoom, c.bit400, c.room, c.chapter), c.kind) << std::hex << c.room;

    // Values 0 to 4 map to themselves, while 5 and -1 fall back to 2.
    const int difficulty[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 2}, {-1, 2}};
    for (const auto& d : difficulty)
        EXPECT_EQ(Presence::DifficultyCode(d[0]), d[1]) << d[0];
    // The index is chapter - 1, except that 0 shares index 0 with chapter 1, and 19, -1 and 40
    // fall back to 1.
    const int chapter[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {18, 17}, {19, 1}, {-1, 1}, {40, 1}};
    for (const auto& c : chapter)
        EXPECT_EQ(Presence::ChapterIndex(c[0]), c[1]) << c[0];
}

TEST_F(PresenceTest, RefreshEverySixtyFrames)
{
    GameFlags::SetBits(2, 0x1000);
    gGameProgress.chapter = 5;
    gGameProgress.difficulty = 3;
    PresenceUpdate();
    EXPECT_EQ(Presence::RefreshCount(), 1);
    EXPECT_EQ(Presence::DifficultyCodeNow(), 3);
    EXPECT_EQ(Presence::ChapterIndexNow(), 4);
    EXPECT_EQ(Presence::User(0).signedIn, 1);
    EXPECT_EQ(Presence::User(0).kind, Presence::Kind());
    EXPECT_EQ(Presence::User(1).kind, -1);
    // The first update refreshed at once, so calls 2 to 60 are quiet and call 61 refreshes again;
    // 120 more calls add two refreshes.
    for (int i = 0; i < 59; ++i)
        PresenceUpdate();
    EXPECT_EQ(Presence::RefreshCount(), 1) << "not every frame";
    PresenceUpdate();
    EXPECT_EQ(Presence::RefreshCount(), 2);
    for (int i = 0; i < 120; ++i)
        PresenceUpdate();
    EXPECT_EQ(Presence::RefreshCount(), 4);
}

TEST_F(PresenceTest, ProfileLoadNeedsAFlaggedUser)
{
    EXPECT_EQ(ProfileLoadStart(), 0) << "no slot's start input is flagged";
    EXPECT_EQ(ProfileLoadIsIdle(), 1);
    // Flagging slot 2 instead of 0 shows that the active user comes from the flagged slot and is
    // no default.
    gStart[2] = true;
    EXPECT_EQ(ProfileLoadStart(), 1);
    EXPECT_EQ(Presence::ActiveUser(), 2);
    EXPECT_EQ(ProfileLoadStart(), 0) << "one load at a time";
    EXPECT_EQ(IsSystemDataReady(), 0);
    // The system data's load runs over frames: the presence update carries
    // the save layer's frame step.
    for (int i = 0; i < 100 && !ProfileLoadIsIdle(); ++i) {
        PresenceUpdate();
        ProfileLoadStep();
    }
    // A load that never ends leaves the loop after 100 frames and fails here instead of hanging
    // the test.
    EXPECT_EQ(ProfileLoadIsIdle(), 1);
    EXPECT_EQ(IsSystemDataReady(), 1);
    EXPECT_EQ(IsProfilePresent(), 1);
    ResetSystemData();
    EXPECT_EQ(IsSystemDataReady(), 0);
}

} // namespace
