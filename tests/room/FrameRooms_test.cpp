// Rooms 0xa00 (chapter map), 0xa40 (game over) and 0xc00 (bonus game): the
// map pieces by event, the marker's words, the entry points that go
// straight to the menu, the skip command and the trigger rows; the game
// over's kinds and the closing cues; the bonus game's shots and where it
// leaves for. Placed and made objects come from the test's hooks.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomScriptRig.h"
#include "event/EventHookArgs.h"
#include "event/Module.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/high/gm0a00.h"
#include "gimmick/high/gm1000.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjHeap.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/ObjSpawnInfo.h"
#include "prop/scene/es0075.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cRa00.h"
#include "room/cRa40.h"
#include "room/cRc00.h"
#include "ui/GalleryRoom.h"
#include "scene/GameOver.h"
#include "scene/ItemInventory.h"
#include "scene/PlayerGuide.h"
#include "scene/SceneManager.h"
#include "ui/TitleCard.h"
#include "sound/SoundApi.h"
#include "ui/GalleryHud.h"
#include "ui/HudMessageWindow.h"
#include "ui/element/HudFacade.h"

#include <algorithm>
#include <list>
#include <map>
#include <vector>

namespace {

namespace Pool = ScenarioManager;

// The placements, hidden until a room shows them, and what the rooms made
// with its variants; ids in `refused` are not made.
struct cFrameWorld : roomtest::cPlacements {
    // One entry for each object the create hook let through, in order of creation, with -1 where
    // no spawn info came. Refused ids leave no entry.
    std::vector<int> madeVariants;
    std::vector<std::uint32_t> refused;
    // The hooks are plain functions without a context argument, so they reach the world through
    // this pointer. Only one cFrameWorld can serve them at a time.
    static inline cFrameWorld* frame = nullptr;

    static cObj* CreateUnlessRefused(std::uint32_t id, const ObjSpawnInfo* spawn)
    {
        // The refusal comes before the variant is recorded, so a refused id leaves no trace in
        // madeVariants, and the caller gets null as it would from a failed creation.
        if (std::find(frame->refused.begin(), frame->refused.end(), id) != frame->refused.end())
            return nullptr;
        frame->madeVariants.push_back(spawn != nullptr ? spawn->variant : -1);
        return Create(id, spawn);
    }
    // Entry -1 stands for entry 0 when nothing is placed at -1.
    static cObj* FindOrFirst(std::uint32_t id, int entry, int room)
    {
        // An exact match at -1 wins. Only a miss at -1 falls back to entry 0, so a miss at entry 1
        // stays null.
        cObj* o = Find(id, entry, room);
        return o == nullptr && entry == -1 ? Find(id, 0, room) : o;
    }
    static constexpr OpeningRooms::cHooks kFrameHooks = {FindOrFirst, CreateUnlessRefused, nullptr, nullptr, nullptr};

    cFrameWorld() : cPlacementsOf(&kFrameHooks)
    {
        placedHp = 0;
        // Placements start out disabled, so a piece counts as shown only after something has
        // cleared the flag.
        placedFlags = cObj::kFlagDisabled;
        anyEntry = false;
        atSpawn = false;
        frame = this;
    }
    ~cFrameWorld() { frame = nullptr; }
    // False both for a piece that is hidden and for one that was never placed. A test that expects
    // false must place the piece first, or the check says nothing about the room.
    bool Shown(std::uint32_t id, int entry = 0) const
    {
        auto it = placed.find({id, entry});
        return it != placed.end() && (it->second->flags.load() & cObj::kFlagDisabled) == 0;
    }
};

// The entry point picks what these rooms do, so most tests run Make, some Frames and a check, with
// Drop between the rooms of one test.
struct FrameRooms : roomtest::RoomFactoryTest {
    void SetUp() override
    {
        RoomFactoryTest::SetUp();
        // These three states are global and outlive a room. Without the resets a test would start
        // from the words, shots or prop command the test before it left behind.
        es0075::Reset();
        GalleryHud::Reset();
        gm1000::MapWords() = gm1000::cMapWords{};
        player.SetHp(100, 100);
        // gPlayer points into this fixture, so TearDown has to set it back to null before the
        // member goes.
        gPlayer = &player;
    }
    void TearDown() override
    {
        // The room ends first, while gPlayer and the test's placements are still there for
        // whatever its release does with them.
        End();
        gPlayer = nullptr;
        // Drops an observer that a test has set, since its lambda may refer to locals of that
        // test's body.
        SoundSetSeObserver({});
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        cRc00::host = nullptr;
        RoomFactoryTest::TearDown();
    }
    template <typename R>
    R* Make(int id, int entryPoint)
    {
        // Has to be stored before Begin, because the rooms read it as they start: entry point 19
        // of room 0xa00 asks for the menu without a single frame being run.
        gGameProgress.checkpoint.entryPoint = entryPoint;
        Begin(id);
        // The cast is unchecked, so R must be the class that the factory makes for this id.
        return static_cast<R*>(room);
    }
    // Ends a room in the middle of a test. The state goes back to wait so that a leave seen later
    // comes from the next room. Game flags, the requested room and the saved chapter are not reset
    // here.
    void Drop()
    {
        End();
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
    }
    // The room is updated before the task pool, so a task that a trigger row starts gets its first
    // run in the same frame. The game over sequence stands still unless gameOver is true.
    void Frames(int n, bool gameOver = false)
    {
        for (int i = 0; i < n; ++i) {
            room->Update();
            if (gameOver)
                GameOverUpdate();
            Pool::Update();
        }
    }
    void PlaceMap()
    {
        for (std::uint32_t id : {cRa00::kGm0a02, cRa00::kGm0a03, cRa00::kGm0a04, cRa00::kGm0a05, cRa00::kGm0a06,
                                 cRa00::kGm0a07, cRa00::kGm0a08, cRa00::kGm0a0d, cRa00::kGm0a0e, cRa00::kGm0a09})
            world.Place(id, 0);
        world.Place(cRa00::kGm0a01, 0);
        // gm0a01 is placed twice, as entries 0 and 1, and the two have to be shown separately.
        world.Place(cRa00::kGm0a01, 1);
    }
    cArenaTestPlayer player;
    cFrameWorld world;
};

// ---- room 0xa00

TEST_F(FrameRooms, MapEventsShowThePiecesOfTheStoryUpToTheirChapter)
{
    PlaceMap();
    Make<cRa00>(cRa00::kRoom, 3);
    struct Case {
        int event;
        std::vector<std::uint32_t> shown;
    };
    // The cases run in this order with nothing hidden in between, so they also prove that
    // ShowPieces hides. From event 6 to 7, gm0a06 and gm0a07 must go while gm0a0d and gm0a0e
    // appear.
    const Case cases[] = {
        {0, {cRa00::kGm0a05, cRa00::kGm0a02, cRa00::kGm0a03, cRa00::kGm0a04, cRa00::kGm0a06, cRa00::kGm0a07}},
        {6, {cRa00::kGm0a06, cRa00::kGm0a07}},
        {7, {cRa00::kGm0a0d, cRa00::kGm0a0e}},
        {10, {cRa00::kGm0a0d, cRa00::kGm0a0e, cRa00::kGm0a05}},
        {11, {cRa00::kGm0a0d, cRa00::kGm0a0e, cRa00::kGm0a05, cRa00::kGm0a08}},
        {16, {cRa00::kGm0a0d, cRa00::kGm0a0e, cRa00::kGm0a05, cRa00::kGm0a08, cRa00::kGm0a02, cRa00::kGm0a03,
              cRa00::kGm0a04}},
    };
    const std::uint32_t pieces[] = {cRa00::kGm0a02, cRa00::kGm0a03, cRa00::kGm0a04, cRa00::kGm0a05, cRa00::kGm0a06,
                                    cRa00::kGm0a07, cRa00::kGm0a08, cRa00::kGm0a0d, cRa00::kGm0a0e};
    for (const Case& c : cases) {
        cRa00::ShowPieces(c.event);
        for (std::uint32_t id : pieces) {
            // Pieces missing from the list are checked too and must be hidden. For event 10,
            // gm0a05 is wanted and gm0a08 is not, which comes only with event 11.
            const bool want = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
            EXPECT_EQ(world.Shown(id), want) << "event " << c.event << " piece " << std::hex << id;
        }
        EXPECT_TRUE(world.Shown(cRa00::kGm0a01, 0));
        EXPECT_TRUE(world.Shown(cRa00::kGm0a01, 1));
    }
}

TEST_F(FrameRooms, Chapters10And11SetTheMarkersSecondWord)
{
    Make<cRa00>(cRa00::kRoom, 3);
    // 9 and 12 are the neighbours of the two special events and hold both edges of the range.
    for (int event : {0, 9, 10, 11, 12, 18}) {
        // A value other than 0 goes in first, so the 0 read afterwards must have been written by
        // ShowPieces.
        gm1000::MapWords().first = 5;
        cRa00::ShowPieces(event);
        EXPECT_EQ(gm1000::MapWords().first, 0);
        EXPECT_EQ(gm1000::MapWords().second, event == 10 || event == 11 ? 1 : 0) << event;
    }
}

TEST_F(FrameRooms, TheEndHookShowsTheBannerExceptOnEntryPoint0)
{
    for (int entry : {0, 5}) {
        Make<cRa00>(cRa00::kRoom, entry);
        // Cleared after the room has started, so a 1 found below was set by EndEvent and not by
        // the start.
        GameFlags::Store(TitleCard::kTitleWord, 0);
        cRa00::EndEvent(entry);
        EXPECT_EQ(GameFlags::Get(TitleCard::kTitleWord), entry == 0 ? 0u : 1u) << entry;
        Drop();
    }
}

TEST_F(FrameRooms, EntryPointsWithoutAMapEventGoStraightToTheMenu)
{
    struct Case {
        int entry;
        int menuChapter;
    };
    // Entry 19 keeps its number as the chapter, while 20, -1 and the very large value all fall
    // back to chapter 0. They test both ends of the range, where a plain table index would read
    // outside the table.
    for (const Case& c : {Case{19, 19}, Case{20, 0}, Case{-1, 0}, Case{0x40000000, 0}}) {
        Make<cRa00>(cRa00::kRoom, c.entry);
        // No frame has run yet, so the request was made while the room was starting.
        EXPECT_EQ(SceneManager::GetState(), SceneManager::kStateLeave) << c.entry;
        EXPECT_EQ(SceneManager::GetRequestedRoom(), 0xa10);
        EXPECT_EQ(SceneManager::GetSavedChapter(), c.menuChapter);
        EXPECT_EQ(cRa00::state.mapFlags & cRa00::kMapOver, cRa00::kMapOver);
        EXPECT_EQ(cRa00::state.mapEntry, nullptr);
        Drop();
    }
    // 18 is the last entry point with a map event, one below the first case above. The room must
    // therefore stay, and its map entry must be the row that begins with 18, 18, 19.
    Make<cRa00>(cRa00::kRoom, 18);
    EXPECT_NE(SceneManager::GetState(), SceneManager::kStateLeave);
    ASSERT_NE(cRa00::state.mapEntry, nullptr);
    EXPECT_EQ(cRa00::state.mapEntry->words[0], 18);
    EXPECT_EQ(cRa00::state.mapEntry->words[1], 18);
    EXPECT_EQ(cRa00::state.mapEntry->words[2], 19);
}

// Event 10 lights gm0a05 once, as it reaches cut 3 (here without a bank,
// which the effect call names).
TEST_F(FrameRooms, Event10LightsItsTowerOnceAsItReachesCut3)
{
    InstallGimmickClassMakes();
    // The object heap is created out of this one, so the two are destroyed in the reverse order at
    // the end of the test.
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(2u << 20), 1);
    cObjHeap objHeap;
    ASSERT_EQ(objHeap.Create(1u << 20, &heap), 1);
    cObj* light = ObjClassCreate<ObjClasses::gm0a00>(objHeap);
    ASSERT_NE(light, nullptr);
    light->objId = cRa00::kGm0a05;
    // Put into the table by hand instead of through Place, because this test needs a real gm0a00
    // object for the effect call to work on.
    world.placed[{cRa00::kGm0a05, 0}] = static_cast<cGameObj*>(light);
    Make<cRa00>(cRa00::kRoom, 10);
    Module module;
    // The context holds only a pointer to the module, so the cut and frame changed in the loop are
    // seen through it without making a new one.
    const EventHookContext context{&module};
    struct Step {
        int cut;
        float frame;
        bool lit;
    };
    // The steps pass from cut 2 into cut 3 and then stay there. Only the step that enters cut 3
    // may log the effect. Frame 50 of cut 2 shows that a high frame number alone does not set it
    // off.
    for (const Step& s : {Step{2, 50.0f, false}, Step{3, 0.0f, true}, Step{3, 1.0f, false}, Step{3, 2.0f, false}}) {
        module.Env().cut = s.cut;
        module.Env().frame = s.frame;
        // A fresh capture for each step, so the line logged on entering cut 3 is not found again
        // in the steps after it.
        Hw::cDebugCapture log;
        cRa00::EventFrame(10, context);
        EXPECT_EQ(log.Contains("(effect 0)"), s.lit) << "cut " << s.cut << " frame " << s.frame << log.Text();
    }
    Hw::cDebugCapture other;
    // Event 9 is taken through the same change from cut 2 to cut 3, which would light the tower if
    // the event number were not looked at.
    module.Env().cut = 2;
    cRa00::EventFrame(9, context);
    module.Env().cut = 3;
    module.Env().frame = 0.0f;
    cRa00::EventFrame(9, context);
    EXPECT_FALSE(other.Contains("(effect 0)")) << "event 10 only";
    // The entry is removed before the object and its heaps are destroyed. The room ends later, in
    // TearDown, and must not find a pointer to a dead object then.
    world.placed.erase({cRa00::kGm0a05, 0});
    light->Destroy(true);
    objHeap.Destroy();
    heap.Destroy();
}

TEST_F(FrameRooms, Command100SkipsToTheMenuExceptOnEntryPoint0)
{
    Make<cRa00>(cRa00::kRoom, 0);
    gm1000::Command(gm1000::kSkipCommand);
    EXPECT_NE(SceneManager::GetState(), SceneManager::kStateLeave);
    Drop();
    Make<cRa00>(cRa00::kRoom, 6);
    // A number next to the skip command must do nothing, which shows that the hook looks at the
    // value.
    gm1000::Command(99);
    EXPECT_NE(SceneManager::GetState(), SceneManager::kStateLeave);
    gm1000::Command(gm1000::kSkipCommand);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0xa10);
    EXPECT_EQ(SceneManager::GetSavedChapter(), 6);
    Drop();
    // Drop has set the state back to wait, so a hook that was still installed would show up here
    // as a new leave.
    gm1000::Command(gm1000::kSkipCommand);
    EXPECT_NE(SceneManager::GetState(), SceneManager::kStateLeave) << "the hook went with the room";
}

TEST_F(FrameRooms, TheTriggerRowsRunStageInThenTheMapEventThenTheChapterJump)
{
    // The old flag must not keep the jump row from running in this visit, as the menu request near
    // the end of the test still has to come.
    SetProgressFlag(cRa00::kChapterJump); // of an earlier visit
    Make<cRa00>(cRa00::kRoom, 4);
    // The range tells how far the room has come: 100 after the start, 150 once the stage-in row
    // has run, and 0 after the room has ended.
    EXPECT_FLOAT_EQ(PlayerGuide::Range(), 100.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(PlayerGuide::Range(), 150.0f);
    EXPECT_EQ(PlayerGuide::IsActive(), 1);
    EXPECT_EQ(IsProgressFlagSet(cRa00::kStageIn), 1);
    EXPECT_EQ(IsProgressFlagSet(cRa00::kMapEventBegin), 0) << "one row a frame";
    Frames(1);
    EXPECT_EQ(IsProgressFlagSet(cRa00::kMapEventBegin), 1);
    Frames(10);
    EXPECT_FALSE(ScriptControl()) << "given back after the event";
    EXPECT_EQ(cRa00::state.mapFlags & cRa00::kEventPlayed, cRa00::kEventPlayed);
    EXPECT_NE(SceneManager::GetState(), SceneManager::kStateLeave) << "the event raises the end flag";
    // The test raises the end flag in place of the event. The frames that follow let the last row
    // see it and ask for the menu with chapter 4, the entry point.
    SetProgressFlag(cRa00::kMapEventEnd);
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(cRa00::kChapterJump), 1);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0xa10);
    EXPECT_EQ(SceneManager::GetSavedChapter(), 4);
    EXPECT_FALSE(ScriptControl());
    Drop();
    EXPECT_FLOAT_EQ(PlayerGuide::Range(), 0.0f);
}

// ---- room 0xa40

TEST_F(FrameRooms, GameOverKindsSetTheSceneAndOtherKindsLeaveTheRoomEmpty)
{
    // The entry point is the game over's kind: 0 to 2 set up a scene, and 3 stands for the kinds
    // that do not.
    Make<cRa40>(cRa40::kRoom, 0);
    EXPECT_EQ(GameOverState(), 3);
    Frames(2);
    EXPECT_TRUE(player.IsAction(0, cRa40::kDeathAction));
    EXPECT_TRUE(ScriptControl());
    Drop();
    // Drop leaves the game flags alone. Word 2 is cleared by hand so that what this kind set there
    // does not carry over into the checks of the next one.
    GameFlags::Store(2, 0);

    Make<cRa40>(cRa40::kRoom, 1);
    Frames(2);
    ASSERT_EQ(world.made.size(), 2u);
    EXPECT_EQ(world.made[0]->objId, es0075::kId);
    EXPECT_EQ(world.made[1]->objId, 0x60020u);
    // Shares its index with made[1], since both lists grow in order of creation: the prop first,
    // then the pieces.
    EXPECT_EQ(world.madeVariants[1], cRa40::kPiecesVariant);
    EXPECT_EQ(es0075::State().command, es0075::kShow);
    EXPECT_NE(player.flags.load() & cObj::kFlagDisabled, 0u);
    Drop();
    GameFlags::Store(2, 0);
    // Cleared so that the empty list below speaks for kind 2 alone. madeVariants keeps its old
    // entries, so the two lists no longer share their indices from here on.
    world.made.clear();

    Make<cRa40>(cRa40::kRoom, 2);
    Frames(2);
    EXPECT_TRUE(world.made.empty());
    EXPECT_TRUE(ScriptControl());
    Drop();
    GameFlags::Store(2, 0);

    const int tasks = Pool::GetTaskCount(); // kinds 1 and 2 still wait for the answer
    Make<cRa40>(cRa40::kRoom, 3);
    Frames(2);
    EXPECT_EQ(Pool::GetTaskCount(), tasks);
    EXPECT_FALSE(ScriptControl());
    EXPECT_EQ(GameOverState(), 3) << "the sequence still runs";
}

TEST_F(FrameRooms, QuittingKind1PlaysBothCuesOnceAndFinishesAfterTheProp)
{
    std::vector<int> cues;
    // Keeps only the play calls on the "core" bank, so other sounds cannot disturb the two counts.
    SoundSetSeObserver([&](const SoundSeCall& c) {
        if (c.kind == SoundSeCall::kPlay && c.bank == "core")
            cues.push_back(c.cue);
    });
    // No HUD: the continue screen cannot be made, so the answer is quit.
    es0075::State().motionHeld = true;
    Make<cRa40>(cRa40::kRoom, 1);
    // Runs until the prop has been told to close. A result of 600 or more means the quit never got
    // that far, and the steps below would have no meaning.
    const int n = FramesUntil([&] { room->Update(); GameOverUpdate(); }, [] { return es0075::State().command == es0075::kClose; });
    ASSERT_LT(n, 600);
    // The prop's frame is moved on by 5 in each pass, 60 over the whole loop. Steps this large may
    // jump over a cue's exact frame, and the passes after it must not play the cue again.
    for (int f = 0; f < 12; ++f) {
        es0075::State().frame += 5.0f;
        Frames(1, true);
    }
    EXPECT_EQ(std::count(cues.begin(), cues.end(), cRa40::kFirstCue), 1);
    EXPECT_EQ(std::count(cues.begin(), cues.end(), cRa40::kSecondCue), 1);
    EXPECT_NE(GameOverState(), 10) << "waits for the prop's end word";
    // The end word is what the sequence was waiting for: one frame later the state is 10, and one
    // more frame brings the room request.
    es0075::State().endWord = 1;
    Frames(1, true);
    EXPECT_EQ(GameOverState(), 10);
    Frames(1, true);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0xa10) << "quit: the chapter menu";
}

TEST_F(FrameRooms, WithoutThePropQuittingFinishesAtOnce)
{
    // Has to be listed before Make, so that the room's own attempt to create the prop gets null.
    world.refused.push_back(es0075::kId);
    Make<cRa40>(cRa40::kRoom, 1);
    // With no prop there is no end word to wait for, so the sequence must reach state 10 without
    // the help the test before this one gave it.
    const int n = FramesUntil([&] { room->Update(); GameOverUpdate(); }, [] { return GameOverState() == 10; });
    EXPECT_LT(n, 600);
}

// ---- room 0xc00

TEST_F(FrameRooms, TheBonusGameHasThreeShotsATokenAndNoneWithout)
{
    for (int tokens : {0, 2}) {
        ItemSetCount(cRc00::kTokenItem, tokens);
        cRc00::ShotsHook(0, 0.0f, 1);
        EXPECT_EQ(GalleryHud::State().shots, tokens * 3);
        // The third argument decides: 1 sets the shots from the tokens, while 2 leaves them. With
        // two tokens the count is 6 after the first call and still 6 after this one.
        cRc00::ShotsHook(0, 0.0f, 2);
        EXPECT_EQ(GalleryHud::State().shots, tokens * 3) << "other values hand nothing";
    }
    ItemSetCount(cRc00::kTokenItem, 0);
    cRc00::host = nullptr;
    Make<cRc00>(cRc00::kRoom, 0);
    Frames(1);
    EXPECT_EQ(IsProgressFlagSet(cRc00::kIntroFlag), 1);
    // Flags are counted from the top bit of a word: 3713 = 116 * 32 + 1, and 31 - 1 = 30 gives the
    // mask 0x40000000.
    EXPECT_EQ(cRc00::BonusState() & 0x40000000u, 0x40000000u) << "flag 3713 is bit 30";
    Frames(4);
    EXPECT_EQ(IsProgressFlagSet(cRc00::kGameFlag), 1);
    EXPECT_EQ(GalleryRoom::Gallery().Score().ShotsLeft(), 0);
    EXPECT_TRUE(player.warps.empty());
    Drop();

    // Set before the room is made, because the warp happens during its start and no frame is run
    // before the check.
    gGameProgress.chapter = cRc00::kWarpChapter;
    Make<cRc00>(cRc00::kRoom, 0);
    ASSERT_EQ(player.warps.size(), 1u) << "chapter 17 puts the player at (0, 4, 0)";
    EXPECT_FLOAT_EQ(player.warps[0].position.y, 4.0f);
}

TEST_F(FrameRooms, WithNoFreeTaskTheBonusGameGivesTheControlItTookBack)
{
    // Static so that the task's lambda needs no capture and can be passed as a plain function
    // pointer.
    static int idle = 0;
    idle = 1;
    // Takes up the whole pool with tasks that wait until idle is 0, so the room finds no record
    // for its intro.
    while (Pool::HasFreeTask() != 0)
        ASSERT_NE(Pool::StartTask([](void*) {
                      while (idle != 0)
                          Pool::Wait(1);
                      Pool::ExitTask();
                  }, nullptr, 0, -1),
                  0u);
    cRc00::host = nullptr;
    Make<cRc00>(cRc00::kRoom, 0);
    // The failed start must undo itself: control is given back and the intro flag stays clear, or
    // the row would count as done and the intro would never play.
    Frames(1);
    EXPECT_FALSE(ScriptControl());
    EXPECT_EQ(IsProgressFlagSet(cRc00::kIntroFlag), 0);
    // Two frames are needed because the room is updated before the pool. In the first the waiting
    // tasks end, and in the second the room finds a free record.
    idle = 0;
    Frames(2);
    EXPECT_EQ(IsProgressFlagSet(cRc00::kIntroFlag), 1) << "started once a record is free";
}

TEST_F(FrameRooms, LeavingTheBonusGameRoomClosesAnOpenMessageWindow)
{
    cRc00::host = nullptr;
    Make<cRc00>(cRc00::kRoom, 0);
    HudSetMessageWindowAnswer(0);
    HudSystem::OpenMessageWindow(0x10000009, 255, 0, 0, -1, 1);
    ASSERT_EQ(HudSystem::IsMessageWindowOpen(), 1);
    Drop();
    EXPECT_EQ(HudSystem::IsMessageWindowOpen(), 0);
    // Runs even when the check above fails, so an open window and the preset answer do not reach
    // the next test.
    HudSystem::CloseMessageWindow();
    HudSetMessageWindowAnswer(-1);
}

TEST_F(FrameRooms, LeavingTheBonusGameAsksTheNextMapOrTheMenuAfter19)
{
    struct Case {
        int chapter;
        int room;
        int requested;
    };
    // Chapters 5 and 17 go on by one, to 6 and 18. Chapter 18 stays at 18, 19 goes to the menu,
    // and -1 is passed on unchanged.
    for (const Case& c : {Case{5, 0xa00, 6}, Case{17, 0xa00, 18}, Case{18, 0xa00, 18}, Case{19, 0xa10, 19},
                          Case{-1, 0xa00, -1}}) {
        gGameProgress.chapter = c.chapter;
        cRc00::Leave();
        EXPECT_EQ(SceneManager::GetRequestedRoom(), c.room) << c.chapter;
        EXPECT_EQ(SceneManager::GetSavedChapter(), c.requested) << c.chapter;
        // Leave is called here without a room, so there is no Drop to put the state back between
        // the cases.
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
    }
}

} // namespace
