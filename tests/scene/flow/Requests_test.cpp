/*
 * Checks how a scene change is requested and how the checkpoint request queued with it is later
 * carried out. The request functions only record what comes next (room, entry kind, value,
 * argument, a pending checkpoint action) in global state, which the tests read back through
 * getters. ProcessCheckpointRequest then applies the pending action to gGameProgress. The rest
 * covers decisions taken from that same state: fades, quick entry, chapter tally and marks, and
 * where a checkpoint may be written. As the state outlives a test, the order of set-up calls
 * matters and several tests undo their changes at the end.
 */
#include "SceneTestSupport.h"

#include "save/CheckpointRequests.h"
#include "save/ProgressSnapshot.h"
#include "save/SaveRecord.h"
#include "scene/BattleResults.h"
#include "scene/ChallengeTable.h"
#include "scene/ComboManager.h"
#include "scene/Checkpoint.h"
#include "scene/CheckpointPoint.h"
#include "scene/StageRoomState.h"

#include <cstring>
#include <functional>

namespace {

using namespace SceneManager;

struct Requests : SceneTest {
    void SetUp() override
    {
        SceneTest::SetUp();
        // Setting a request changes no progress yet; the call after it does the work and leaves
        // kCheckpointNone pending. The first test relies on that when it expects no request after
        // RequestRoom.
        SetCheckpointRequest(kCheckpointFullReset);
        ProcessCheckpointRequest();
    }
};

TEST_F(Requests, RequestRowsSetTheirFieldsAndCheckpointRequests)
{
    // The second and third parameters land in different fields: 3 becomes the entry argument and 7
    // the entry value. No sub-room is passed, so it reads -1.
    RequestRoom(0x120, 3, 7);
    EXPECT_EQ(GetRequestedRoom(), 0x120);
    EXPECT_EQ(GetRequestedSubRoom(), -1);
    EXPECT_EQ(GetEntryKind(), 1);
    EXPECT_EQ(GetEntryValue(), 7);
    EXPECT_EQ(GetEntryArgument(), 3);
    EXPECT_TRUE(IsLeaving());
    EXPECT_EQ(GetStep(), 0);
    EXPECT_EQ(GetCheckpointRequest(), kCheckpointNone);

    // 0xf00 sets up the point and asks for a write when nothing is pending.
    const D3DXVECTOR4 at(1.0f, 2.0f, 3.0f, 1.0f);
    // Must run while nothing is pending, as it is after the plain room request above; only then
    // does the write get queued.
    RequestRoomF00(&at, nullptr, nullptr);
    EXPECT_EQ(GetCheckpointRequest(), kCheckpointWrite);
    EXPECT_EQ(cCheckpointPoint::Load().position.y, 2.0f);
    // A00 keeps the pending write; the saved chapter and kind are its own.
    RequestRoomA00(3);
    EXPECT_EQ(GetCheckpointRequest(), kCheckpointWrite);
    EXPECT_EQ(GetRequestedRoom(), 0xa00);
    EXPECT_EQ(GetSavedChapter(), 3);
    EXPECT_EQ(GetEntryKind(), 2);
    EXPECT_EQ(GetEntryValue(), 3);
    // Room 0 with value 0 always overwrites.
    RequestBootRoom();
    // The write queued by 0xf00 is still pending here, so this shows the boot request replacing it
    // rather than filling an empty slot.
    EXPECT_EQ(GetCheckpointRequest(), kCheckpointFullReset);
    EXPECT_EQ(GetRestartFlag(), 0);
    RequestBootRoomAndRestart();
    EXPECT_EQ(GetRestartFlag(), 1);
    RequestRoomA10(2);
    EXPECT_EQ(GetEntryKind(), 4);
    // 0xa10 brings no checkpoint action that displaces the pending full reset left by the boot
    // requests.
    EXPECT_EQ(GetCheckpointRequest(), kCheckpointFullReset);
    RequestResumeA();
    EXPECT_EQ(GetEntryKind(), 5);
    EXPECT_EQ(GetEntryValue(), -1);
    // The -1 given as second parameter does not reach the entry argument, which reads 0.
    SetEntryRoom(0x310, -1);
    EXPECT_EQ(GetRequestedRoom(), 0x310);
    EXPECT_EQ(GetEntryArgument(), 0);
}

// The encounter request enters the challenge row of (the room it leaves, the
// number), not the number itself.
TEST_F(Requests, TheEncounterRequestEntersTheChallengeRowOfItsRoomAndNumber)
{
    // Number 1 gives row 0 from room 0x003 but row 1 from 0x191, so the room is part of the key.
    // Pairs without a row, such as 0x003 with 2, are expected to give kChallengeRows.
    const struct {
        int room; // -1: not in a room
        int number;
        int entryValue;
    } cases[] = {{0x003, 1, 0}, {0x191, 1, 1}, {0, 1, 30}, {0x003, 2, kChallengeRows}, {0x120, 1, kChallengeRows}};
    for (const auto& c : cases) {
        GameFlags::ClearBits(2, GameFlags::kInRoom);
        if (c.room >= 0) {
            GameFlags::SetBits(2, GameFlags::kInRoom);
            // RequestRoomB00 is not told which room is being left. It finds it in the progress
            // state, so both the in-room bit and areaRoom have to be in place before the call.
            gGameProgress.checkpoint.areaRoom = c.room;
        }
        RequestRoomB00(nullptr, nullptr, nullptr, c.number);
        EXPECT_EQ(GetRequestedRoom(), 0xB00);
        EXPECT_EQ(GetEntryKind(), 1);
        EXPECT_EQ(GetEntryValue(), c.entryValue) << std::hex << c.room << " " << c.number;
    }
    GameFlags::ClearBits(2, GameFlags::kInRoom);
}

TEST_F(Requests, ANewGameInTheStandInRoomIsInChapterZero)
{
    // A game before was in chapter 3.
    gGameProgress.chapter = 3;
    // Makes 0x100 the room that the start of chapter 0 asks for. The setting stays until changed,
    // hence the -1 at the end of the test.
    SetNewGameRoom(0x100);
    RequestChapterStart(0, 0);
    // The chapter is checked after the queued action has run, so an action that left the old 3 in
    // place would show.
    ProcessCheckpointRequest();
    EXPECT_EQ(GetRequestedRoom(), 0x100);
    EXPECT_EQ(GetEntryArgument(), 0);
    EXPECT_EQ(gGameProgress.chapter, 0);
    SetNewGameRoom(-1);
}

// A chapter's start resets its tally (rank 2, no time, off until a room of
// the chapter starts); its end grades a tally still on, once, and leaves
// one already graded (off) as it stands.
TEST_F(Requests, AChapterStartResetsItsTallyAndItsEndGradesATallyStillOnOnce)
{
    // The grading commits the combo scoring, made at scene set-up.
    ComboManager::Restore();
    ChapterTally before{};
    before.time = 5000;
    before.damage = 70;
    // The progress record holds the tally as raw words, so the struct goes in as bytes. Its time
    // of 5000 and damage of 70 make the reset visible.
    std::memcpy(gGameProgress.chapterTally, &before, sizeof before);
    SetChapterTallyEnabled(1);
    SetNewGameRoom(0x100);
    RequestChapterStart(0, 0);
    SetNewGameRoom(-1);
    // ProcessCheckpointRequest has not been called here: the reset is done by RequestChapterStart
    // itself.
    EXPECT_EQ(ChapterTallyNow().rank, 2);
    EXPECT_EQ(ChapterTallyNow().time, 0);
    EXPECT_EQ(ChapterTallyNow().damage, 0);
    EXPECT_EQ(IsChapterTallyEnabled(), 0);

    // The chapter start left the tally off, so it has to be turned on before there is anything to
    // grade. Twelve ticks then give a time of 12.
    SetChapterTallyEnabled(1);
    for (int i = 0; i < 12; ++i)
        ChapterTickTime();
    ChapterAddDamage(40);
    RequestChapterEnd();
    const ChapterTally graded = ChapterTallyNow();
    // Grades run from 3 to 8, above the 2 a fresh tally starts with, so this bound tells a graded
    // tally from an untouched one.
    EXPECT_GE(graded.rank, 3) << "graded as the chapter ends";
    EXPECT_LE(graded.rank, 8);
    EXPECT_EQ(graded.time, 12);
    EXPECT_EQ(graded.damage, 40);
    EXPECT_EQ(IsChapterTallyEnabled(), 0);
    EXPECT_EQ(ChapterBonusNow().flags & 1u, 1u) << "its bonus awarded";
    ClearChapterEnded();

    // Graded by its room before (the tally off): the end keeps that grade.
    ChapterTally kept = graded;
    kept.rank = 6;
    std::memcpy(gGameProgress.chapterTally, &kept, sizeof kept);
    RequestChapterEnd();
    EXPECT_EQ(ChapterTallyNow().rank, 6);
    ClearChapterEnded();
    ChapterTallyReset();
    ComboManager::Shutdown();
}

TEST_F(Requests, FadeKindsAndTheirFades)
{
    struct Case {
        std::function<void()> request;
        int kind;
        // Start colours of the loading and the play fade, end colour of the
        // fade-out (it holds there); 1 = no fade.
        std::uint32_t loading, outColour, inColour;
        // Number of updates until the loading fade is done; 0 means it is done as soon as it is
        // made, as for room 0x000.
        int loadingFrames;
    };
    // Cannot be mistaken for a real result, since each colour expected in the table has 0xff in
    // its top byte.
    constexpr std::uint32_t kNone = 1;
    const Case cases[] = {
        {[] { SetEntryRoom(0x120, 0); }, 0, 0xff000000, 0xff000000, 0xff000000, 30},
        {[] { SetEntryRoom(0xf00, 0); }, 1, 0xff000000, 0xff000000, 0xff000000, 30},
        {[] { SetEntryRoom(0xb00, 0); }, 2, 0xffddddd0, 0xffddddd0, 0xffddddd0, 30},
        {[] { SetEntryRoom(0x000, 0); }, 3, 0xff000000, kNone, 0xff000000, 0},
        {[] { SetEntryRoom(0xa30, 0); }, 4, 0xff000000, kNone, kNone, 30},
        {[] { RequestRoomA10KeepHud(1); }, 4, 0xff000000, kNone, kNone, 30},
        {[] { SetEntryRoom(0xa40, 0); }, 5, 0xff000000, kNone, kNone, 30},
    };
    // Runs one fade function on an emptied manager, so a count of zero afterwards proves that it
    // made no fade. Otherwise it advances the given number of frames and returns the screen fade's
    // colour.
    auto colourAfter = [](void (*fade)(), int frames) -> std::uint32_t {
        cFadeManager::RemoveAll();
        fade();
        if (cFadeManager::Count() == 0)
            return kNone;
        for (int i = 0; i < frames; ++i)
            cFadeManager::Update();
        std::uint32_t c = 0;
        cFadeManager::GetColour(cFadeManager::kScreenFadeId, &c);
        return c;
    };
    auto startColour = [&](void (*fade)()) { return colourAfter(fade, 0); };
    for (const Case& c : cases) {
        c.request();
        EXPECT_EQ(GetEntryFadeKind(), c.kind) << std::hex << GetRequestedRoom();
        EXPECT_EQ(ShowsLoadingScreen(), c.kind <= 2 ? 1 : 0) << c.kind;
        // Leaves the loading fade in the manager at frame 0, and the loop below measures that very
        // fade. Another colour check placed between them would replace it and the count would be
        // of the wrong fade.
        EXPECT_EQ(startColour(FadeForLoading), c.loading) << c.kind;
        int frames = 0;
        // The limit of 100 ends the loop for a fade that never finishes, so the test fails on the
        // count instead of hanging.
        while (!cFadeManager::IsDone(cFadeManager::kScreenFadeId) && frames < 100) {
            cFadeManager::Update();
            ++frames;
        }
        EXPECT_EQ(frames, c.loadingFrames) << c.kind;
        // The fade-out holds its last colour, so 40 updates may run past its end and still read
        // the end colour.
        EXPECT_EQ(colourAfter(FadeOutForEntry, 40), c.outColour) << c.kind;
        EXPECT_EQ(startColour(FadeInForEntry), c.inColour) << c.kind;
    }
}

TEST_F(Requests, QuickEntryRooms)
{
    // Some rooms depend on more than their number: 0x5a0 is quick only with a non-zero swap word,
    // 0xc00 in chapter 17 but not 16, and 0xf00 in chapter 18 but not 17.
    struct Case {
        int room;
        int chapter;
        std::uint32_t swapWord;
        int expected;
    };
    const Case cases[] = {
        {0x1a0, 0, 0, 1}, {0x1c0, 0, 0, 1},  {0x5d0, 0, 0, 1},  {0x120, 0, 0, 0},  {0x5a0, 0, 0, 0},
        {0x5a0, 0, 1, 1}, {0xb00, 0, 1, 1},  {0xc00, 17, 0, 1}, {0xc00, 16, 0, 0}, {0xf00, 18, 0, 1},
        {0xf00, 17, 0, 0}, {0x1b0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GameFlags::SetBits(2, GameFlags::kInRoom);
        StageRoomState::SetAreaRoom(c.room);
        gGameProgress.chapter = c.chapter;
        gGameProgress.variantSwapActive = c.swapWord;
        EXPECT_EQ(IsQuickEntryRoom(), c.expected) << std::hex << c.room << " chapter " << std::dec << c.chapter;
    }
    // 0x1b0 after 0x1a0: the last room is recorded when a scene ends.
    StageRoomState::SetAreaRoom(0x1a0);
    // Ending the scene is what records 0x1a0 as the last room. Without this call 0x1b0 would give
    // 0, as in its table row.
    Stop();
    EXPECT_EQ(GetRoomId(), -1);
    // After Stop the room reads -1, so the in-room bit and the area room are set up anew.
    GameFlags::SetBits(2, GameFlags::kInRoom);
    StageRoomState::SetAreaRoom(0x1b0);
    EXPECT_EQ(IsQuickEntryRoom(), 1);
    GameFlags::Store(2, 0);
}

TEST_F(Requests, ChapterMarkOfChapterMinusOneIsZero)
{
    // Marks entry 0 on purpose: a chapter of -1 that was clamped to 0 would then give 1 and fail
    // the check.
    gGameProgress.chapterMarks[0] = 1;
    gGameProgress.chapter = -1;
    EXPECT_EQ(IsChapterMarked(), 0);
    gGameProgress.chapter = 0;
    EXPECT_EQ(IsChapterMarked(), 1);
    // This bit alone hides the mark. With 0x80000000 set as well, as in 0xC0000000 below, the mark
    // counts again.
    gGameProgress.optionsE = 0x40000000;
    EXPECT_EQ(IsChapterMarked(), 0);
    gGameProgress.optionsE = 0xC0000000;
    EXPECT_EQ(IsChapterMarked(), 1);
}

TEST_F(Requests, StageAreaIndices)
{
    // Room 0x220 has no index and gives -1, so a caller must test the result before using it as an
    // index.
    const struct {
        int room, index;
    } cases[] = {{0x1D0, 0}, {0x210, 9}, {0x220, -1}, {0xB00, 22}};
    for (const auto& c : cases) {
        StageRoomState::SetAreaRoom(c.room);
        EXPECT_EQ(cGameProgress::StageAreaIndex(), c.index) << std::hex << c.room;
    }
}

TEST_F(Requests, WriteCheckpointHereOnlyWhereTheRoomAllows)
{
    // 0xF05 and 0x005 are refused like 0xF00, so the refusal is not tied to one exact room number.
    // 0xA30 and 0xA40 are refused while 0xA10 is allowed, so the 0xA rooms are not treated alike.
    const struct {
        int room;
        bool writes;
    } cases[] = {{0xA40, false}, {0xF00, false}, {0xF05, false}, {0x005, false}, {0xB00, false},
                 {0xA30, false}, {0x120, true},  {0xA10, true}};
    for (const auto& c : cases) {
        StageRoomState::SetAreaRoom(c.room);
        // The live point and its copy get different fill bytes, 0x5A and 0xA5. If nothing is
        // written they stay unequal; they match only when the point was written and then captured.
        std::memset(gGameProgress.checkpoint.point, 0x5A, sizeof gGameProgress.checkpoint.point);
        std::uint8_t* copied = GetCheckpointCopy() + kRecordCheckpointAt;
        std::memset(copied, 0xA5, sizeof gGameProgress.checkpoint.point);
        WriteCheckpointHere();
        EXPECT_EQ(gGameProgress.checkpoint.point[0] == 0x5A, !c.writes) << std::hex << c.room;
        // A written point is captured into the checkpoint copy with the rest
        // of the chapter part.
        EXPECT_EQ(std::memcmp(copied, gGameProgress.checkpoint.point, sizeof gGameProgress.checkpoint.point) == 0,
                  c.writes)
            << std::hex << c.room;
        if (c.writes) {
            EXPECT_EQ(cCheckpointPoint::Load().position.w, 1.0f);
        }
    }
}

// The checkpoint requests on a record built for each case.
TEST_F(Requests, ProcessCheckpointRequestCases)
{
    // build prepares the progress record, the request is processed, and expect then looks at the
    // result. The number opening a name is the request's value.
    struct Case {
        const char* name;
        int request;
        std::function<void()> build;
        std::function<void()> expect;
    };
    auto chapterWork = [] { return gGameProgress.chapterTally[0]; };
    const Case cases[] = {
        {"0 changes nothing", kCheckpointNone, [] { gGameProgress.checkpoint.areaRoom = 0x120; },
         [] { EXPECT_EQ(gGameProgress.checkpoint.areaRoom, 0x120); }},
        {"1 clears the chapter work and the block", kCheckpointReset,
         [] {
             gGameProgress.chapterTally[0] = 9;
             gGameProgress.checkpoint.areaRoom = 0x120;
             gGameProgress.checkpointValid = 1;
         },
         [&] {
             EXPECT_EQ(chapterWork(), 0);
             EXPECT_EQ(gGameProgress.valuePair[0], -1);
             // A reset leaves -1 in the area room, whereas the write request further down leaves 0
             // there; the two ways of clearing the block are not interchangeable.
             EXPECT_EQ(gGameProgress.checkpoint.areaRoom, -1);
             EXPECT_EQ(gGameProgress.checkpoint.roomOverride, -1);
             EXPECT_EQ(gGameProgress.checkpointValid, 0u);
         }},
        {"2 restores the retry data", kCheckpointRestoreRetry,
         [] {
             gGameProgress.checkpoint.areaRoom = 0x310;
             gGameProgress.currency = 55;
             // Keeps the state as it stands at this call. The values set afterwards, 0x120 and 1,
             // must be overwritten by the kept 0x310 and 55.
             SaveKeepRetryData();
             gGameProgress.checkpoint.areaRoom = 0x120;
             gGameProgress.currency = 1;
         },
         [] {
             EXPECT_EQ(gGameProgress.checkpoint.areaRoom, 0x310);
             EXPECT_EQ(gGameProgress.currency, 55);
             EXPECT_EQ(gGameProgress.checkpointValid, 1u);
         }},
        {"3 restores the block from the continue image", kCheckpointRestoreContinue,
         [] {
             cCheckpointBlock b{};
             b.areaRoom = 0x520;
             // The copy begins at the game part, without the first kSystemSize bytes of
             // cGameProgress, so that size is taken off each member's offset.
             std::memcpy(GetCheckpointCopy() + (offsetof(cGameProgress, checkpoint) - cGameProgress::kSystemSize), &b,
                         sizeof b);
             // Lies outside the block and must survive: this request restores the checkpoint block
             // alone, unlike the retry restore, which also brings the currency back.
             gGameProgress.currency = 3;
         },
         [] {
             EXPECT_EQ(gGameProgress.checkpoint.areaRoom, 0x520);
             EXPECT_EQ(gGameProgress.currency, 3);
             EXPECT_EQ(gGameProgress.checkpointValid, 1u);
         }},
        {"4 copies the game part into the continue image and clears the block", kCheckpointWrite,
         [] {
             gGameProgress.currency = 77;
             gGameProgress.checkpoint.areaRoom = 0x130;
             gGameProgress.checkpointValid = 1;
         },
         [] {
             std::int32_t currency = 0;
             std::memcpy(&currency, GetCheckpointCopy() + (offsetof(cGameProgress, currency) - cGameProgress::kSystemSize),
                         sizeof currency);
             EXPECT_EQ(currency, 77);
             EXPECT_EQ(gGameProgress.checkpoint.areaRoom, 0);
             EXPECT_EQ(gGameProgress.checkpointValid, 0u);
         }},
        {"5 loads the chapter record", kCheckpointLoadChapter,
         [] {
             // Fills the pending record from the live state first, so that the chapter patched in
             // next is the only difference the load can bring.
             std::memcpy(GetPendingLoad(), reinterpret_cast<const std::uint8_t*>(&gGameProgress) + cGameProgress::kSystemSize,
                         kChapterRecordSize);
             const std::int32_t chapter = 12;
             std::memcpy(GetPendingLoad() + (offsetof(cGameProgress, chapter) - cGameProgress::kSystemSize), &chapter,
                         sizeof chapter);
         },
         [] {
             EXPECT_EQ(gGameProgress.chapter, 12);
             EXPECT_EQ(gGameProgress.checkpointValid, 1u);
         }},
        {"6 resets all but the options", kCheckpointFullReset,
         [] {
             gGameProgress.currency = 5;
             gGameProgress.optionsA = 0x1234;
             gGameProgress.checkpointValid = 1;
         },
         [] {
             EXPECT_EQ(gGameProgress.currency, 0);
             EXPECT_EQ(gGameProgress.optionsA, 0x1234u);
             EXPECT_EQ(gGameProgress.checkpointValid, 0u);
         }},
        {"the restart word restarts at 0xa10 in chapter 1", kCheckpointNone,
         [] {
             // The restart word works without a queued request: processing kCheckpointNone is
             // enough to move chapter 6 to chapter 1 and clear the word.
             gGameProgress.checkpoint.restartRequest = 1;
             gGameProgress.chapter = 6;
             gGameProgress.checkpointValid = 1;
         },
         [] {
             EXPECT_EQ(gGameProgress.checkpoint.areaRoom, 0xA10);
             EXPECT_EQ(gGameProgress.chapter, 1);
             EXPECT_EQ(gGameProgress.checkpoint.restartRequest, 0);
             EXPECT_EQ(gGameProgress.checkpointValid, 0u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGameProgress::Clear();
        SetCheckpointRequest(kCheckpointFullReset);
        ProcessCheckpointRequest();
        // Clears before build runs, so no case sees values left by the one before it; build has to
        // come after this or its values would be lost.
        cGameProgress::Clear();
        c.build();
        // Set after build so that it is raised in each case. Processing must lower it whatever the
        // request, even for kCheckpointNone.
        gGameProgress.checkpoint.recomputeVitality = 1;
        SetCheckpointRequest(c.request);
        ProcessCheckpointRequest();
        c.expect();
        EXPECT_EQ(GetCheckpointRequest(), kCheckpointNone);
        EXPECT_EQ(gGameProgress.checkpoint.recomputeVitality, 0u);
    }
}

} // namespace
