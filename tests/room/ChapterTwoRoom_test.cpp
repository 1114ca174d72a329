// Room 0x120, chapter 2: the special game mode's skipped story, the
// restart marker taken only on the ground, the chain's order, the cottage
// skips, the agora enemy's one drop, event 32's cues, the first battle
// from a fresh record and from phase 1, and the battle ends that wait for
// an idle battle.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomGimmickObjects.h"
#include "RoomEm0070Bodies.h"
#include "RoomScriptRig.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/em0070.h"
#include "enemy/EnemyClassMakes.h"
#include "enemy/em0030.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "event/EventPlayer.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "gimmick/gm02/gm0211.h"
#include "gimmick/StationGimmicks.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/RoomContext.h"
#include "player/PlayerChapterWords.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR120.h"
#include "save/CheckpointRequests.h"
#include "scene/BattleControl.h"
#include "scene/Checkpoint.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "scene/EndingMode.h"
#include "scene/RestartPoints.h"
#include "scene/RoomPhases.h"
#include "scene/SceneFlagStore.h"

#include <list>
#include <map>

namespace {

namespace Pool = ScenarioManager;
using namespace fixtures;

// The placements, found by id whatever the entry, and the event's actors
// of an id in placement order.
struct cChapterTwoWorld : roomtest::cPlacements {
    // Borrowed pointers, which Actor only reads. A test that destroys an actor itself has to clear
    // this list first, or a later lookup would hand out a dead object.
    std::vector<cGameObj*> actors;
    // The hooks are plain function pointers with no context argument, so Actor reaches the list
    // through this pointer. The constructor sets it and the destructor clears it, so only one such
    // world can serve the hooks at a time, and Actor must not run without one.
    static inline cChapterTwoWorld* chapter = nullptr;

    static cGameObj* Actor(int, int, int id, int index)
    {
        int n = 0;
        // The index counts only objects with the wanted id, because n++ runs only once the id has
        // matched. With ids {7, 9, 7}, id 7 and index 1 give the third entry, and index 2 runs off
        // the end and gives null.
        for (cGameObj* a : chapter->actors)
            if (static_cast<int>(a->objId) == id && n++ == index)
                return a;
        return nullptr;
    }
    static constexpr OpeningRooms::cHooks kActorHooks = {Find, nullptr, nullptr, Actor, nullptr};

    cChapterTwoWorld() : cPlacementsOf(&kActorHooks)
    {
        placedHp = 0;
        anyNumber = true;
        chapter = this;
    }
    ~cChapterTwoWorld() { chapter = nullptr; }
};

// Scene flag f round x = 10 f.
constexpr int kChapterTwoFlags[] = {0, 1, 2, 3, 4, 8, 13, 14, 18, 20, 21, 25, 26};

// Steps a real cR120 frame by frame against two kinds of state. Progress flags are the record: a
// test sets them before Make so that the room starts partway along its chain. Scene flags follow
// the tested point, which SceneAt moves into an area. Results are read from the progress flags and
// from cR120::statics.taskStarts.
struct ChapterTwoRoomTest : roomtest::RoomScriptTest {
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        player.timeScale = 1.0f;
        PlayerChapterWords() = cPlayerChapterWords{};
        StationGimmicks::Reset();
        // The counts are static and outlive the room, so without this each test would inherit the
        // starts of the one before.
        for (int& n : cR120::statics.taskStarts)
            n = 0;

        std::vector<ScaArea> areas;
        // Each area is a cylinder of radius 2 and the centres are at least 10 apart, so SceneAt
        // can never stand in two areas at once: flag 3 covers x from 28 to 32 and flag 4 covers 38
        // to 42.
        for (int f : kChapterTwoFlags)
            areas.push_back({static_cast<std::uint16_t>(f), static_cast<std::uint16_t>(f), 0,
                             TriggerCylinder(D3DXVECTOR3(10.0f * f, 0, 0), 2, -10, 10)});
        LoadAreas(cR120::kRoom, areas);
        // Parks the point outside every area. The origin would not do, since flag 0's area is
        // centred there.
        At(-500.0f);
    }
    void TearDown() override
    {
        // The room goes before the bodies, so it is never left alive with lookups to bodies that
        // are gone.
        DropRoom();
        DropBodies();
        SpecialModeOff();
        RoomScriptTest::TearDown();
    }
    static void At(float x) { SceneFlagStore::UpdateAt(D3DXVECTOR3(x, 0, 0)); }
    static void SceneAt(int f) { At(10.0f * f); }
    // Flags that decide where the room starts must be set before this call. With load true,
    // BeginLoad runs ahead of Start; the special mode test takes that path and expects its flags
    // before a single frame has run.
    cR120* Make(bool load = false)
    {
        auto* r = static_cast<cR120*>(MakeRoom(cR120::kRoom, "cR120"));
        if (load)
            r->BeginLoad();
        r->Start();
        return r;
    }
    void Frames(int n) { Steps(n); }
    static int Starts(int task) { return cR120::statics.taskStarts[task]; }
    // A real em0070 body (made, not set up) placed as the set's member.
    em0070* PlaceBody(std::uint32_t id, int entry = 0) { return bodies.Place(world.placed, id, entry); }
    void DropBodies()
    {
        // The lookup map is emptied before the bodies are dropped, so no entry is left pointing at
        // a dropped one.
        world.placed.clear();
        bodies.Drop();
    }
    roomtest::cEm0070Bodies bodies;
    static int AllStarts()
    {
        int n = 0;
        for (int s : cR120::statics.taskStarts)
            n += s;
        return n;
    }
    // The record after the first battle.
    static void AfterFirstBattle() { Flags({384, 385, 390, 391, 389}); }
    // The record with the agora battle begun.
    static void AgoraBegun()
    {
        AfterFirstBattle();
        // Flag 416 is left clear on purpose of order: the enemy's drop to half sets it, so from
        // this record the drop is still to come.
        Flags({394, 395, 396, 397, 398, 399, 400, 401, 403, 405, 406, 407, 409, 413, 414, 415});
    }

    cChapterTwoWorld world;
};

TEST_F(ChapterTwoRoomTest, TheFactoryMakesTheRoomAndThePhasesNameTheirFlags)
{
    EnterRoomAtPhase(cR120::kRoom, 5);
    for (int f : {384, 385, 390, 395, 396, 399, 401, 403, 406})
        EXPECT_EQ(IsProgressFlagSet(f), 1) << f;
    // The two lists meet at the phase's edge: 406 is the last flag checked as set and 407 the
    // first checked as clear, so a phase that reached one step too far would show here.
    for (int f : {407, 409, 415, 426, 432})
        EXPECT_EQ(IsProgressFlagSet(f), 0) << f;
    EXPECT_STREQ(cR120::kPhaseNames[5], "cR120::ePhaseChapter02Train");
}

TEST_F(ChapterTwoRoomTest, TheSpecialModeSkipsTheStoryWithTheCrowdOffAndNoTask)
{
    Flags({385, 390, 391});
    SpecialModeSetState(1, 0);
    ASSERT_EQ(IsSpecialGameMode(), 1);
    auto* r = Make(true);
    for (int f : {395, 396, 399, 406, 426, 433, 448, 467, 389, 444, 446})
        EXPECT_EQ(IsProgressFlagSet(f), 1) << f;
    EXPECT_EQ(r->crowd.State() & RoomCrowd::kWanted, 0u) << "426 keeps the crowd off";
    // Two frames inside each area give the rules that wait for the player a chance to fire, so the
    // zero total covers them as well as the rules that need no area.
    for (int f : {0, 1, 3, 8, 13, 18, 20, 21}) {
        SceneAt(f);
        Frames(2);
    }
    EXPECT_EQ(AllStarts(), 0);
    EXPECT_FALSE(GameFlags::Test(2, cR120::kScriptBit));
}

TEST_F(ChapterTwoRoomTest, TheRestartMarkerChangesOnlyOnTheGroundAndMessageTwoUsesIt)
{
    Flags({384, 385, 390, 391, 467});
    auto* r = Make();
    EXPECT_EQ(r->restartMarker, 8);
    SceneAt(26);
    Frames(1);
    EXPECT_EQ(r->restartMarker, 14);
    player.longFall = 1;
    // The point stays in area 25 from here to the end. The marker ignores it for as long as
    // longFall is set, then changes within one frame of landing, so the area is read again on the
    // ground and not only at the moment of entry.
    SceneAt(25);
    Frames(3);
    EXPECT_EQ(r->restartMarker, 14) << "in the air the last grounded marker stays";
    Hw::cDebugCapture capture;
    room->OnMessage(2, 0);
    EXPECT_TRUE(capture.Contains("[cR120] message 2: to marker 14")) << capture.Text();
    // Without clearing, the line logged for message 2 would still match the search for "message"
    // and hide whether message 3 logs anything.
    capture.Clear();
    room->OnMessage(3, 0);
    EXPECT_FALSE(capture.Contains("message"));
    player.longFall = 0;
    Frames(1);
    EXPECT_EQ(r->restartMarker, 8);
}

TEST_F(ChapterTwoRoomTest, OfTwoRulesTrueInOneFrameOnlyTheFirstActs)
{
    // Rule 12 (the bazaar em0070 exists) and rule 13 (the battle is idle).
    AfterFirstBattle();
    Flags({394, 395, 396, 397, 398, 399, 400, 401, 403});
    em0070* foe = PlaceBody(cR120::kEm0070);
    ASSERT_NE(foe, nullptr);
    Make();
    // Both rules must already be true before the frame runs. If the battle were not idle, the
    // count of 0 for rule 13 would say nothing about the order of the chain.
    ASSERT_EQ(IsBattleIdle(), 1);
    Frames(1);
    EXPECT_EQ(IsProgressFlagSet(405), 1) << "rule 12";
    EXPECT_EQ(foe->halfHpLock, 1) << "the body's own word";
    EXPECT_EQ(Starts(cR120::kTaskBazaarBattleEnd), 0) << "rule 13 waits a frame";
    Frames(1);
    EXPECT_EQ(Starts(cR120::kTaskBazaarBattleEnd), 1);
}

// Rule 7: the wall switch gm0211 5 reports on by its switched-on word (the
// door's script lock), not by an action number.
TEST_F(ChapterTwoRoomTest, TheWallSoundWaitsForTheWallSwitchsSwitchedOnWord)
{
    AfterFirstBattle();
    Flags({394});
    roomtest::cRoomGimmicks<gm0211> switches;
    gm0211* wallSwitch = switches.Make(ObjClasses::gm0211, cR120::kGm0211);
    world.placed[{cR120::kGm0211, 5}] = wallSwitch;
    // Puts the switch into its action without touching the switched-on word, so the two can be
    // told apart: the action alone must leave 397 clear.
    wallSwitch->SetAction(cObj::kModeNormal, 1, 0, 0);
    Make();
    Frames(2);
    EXPECT_EQ(IsProgressFlagSet(397), 0) << "swinging is not switched on";
    GimmickSwitchSet(wallSwitch, 1, 2.0f);
    Frames(1);
    EXPECT_EQ(IsProgressFlagSet(397), 1);
    EXPECT_EQ(Starts(cR120::kTaskWallSound), 1);
    Frames(2);
    EXPECT_EQ(Starts(cR120::kTaskWallSound), 1) << "once";
    // The switch belongs to a local and dies with this test body, while the room and the world
    // live on until TearDown. The entry has to go first or the room could look up a dead object.
    world.placed.erase({cR120::kGm0211, 5});
}

TEST_F(ChapterTwoRoomTest, ASkippedCottageEventPutsThePlayerOnMarkerTenWithTheThirtyDegreeCamera)
{
    Make();
    cCamera& camera = CameraManager::MainCamera();
    for (const int skipped : {0, 1}) {
        // Set again on each pass to a value other than the cottage one, so an unchanged camera can
        // be told from one that was set.
        camera.SetFov(1.0f);
        EventPlayer::Instance().SetLastSkipped(skipped);
        Hw::cDebugCapture capture;
        cR120::CottageSkipCamera();
        EXPECT_EQ(capture.Contains("skipped: marker 10, 30-degree camera"), skipped == 1) << capture.Text();
        EXPECT_FLOAT_EQ(camera.GetFovy(), skipped == 1 ? cR120::kCottageFov : 1.0f);
    }
    // The event player is one shared instance, so a skip left on would leak into the tests that
    // follow.
    EventPlayer::Instance().SetLastSkipped(0);
}

// The cottage task plays events 106 to 109 in turn; after each skipped one
// the player is sent to marker 10 and the camera takes 30 degrees; after
// watched ones neither happens.
TEST_F(ChapterTwoRoomTest, SkippingTheCottageEventsPutsThePlayerOnMarkerTenAfterEach)
{
    for (const int skipped : {1, 0}) {
        SCOPED_TRACE(skipped);
        // Both passes share one fixture, so the room, the record and the counts all start over.
        // Otherwise 427 would still be set from the first pass and the start count would reach 2.
        DropRoom();
        cGameProgress::Clear();
        for (int& n : cR120::statics.taskStarts)
            n = 0;
        SetFlags(384, 425);
        Make();
        cCamera& camera = CameraManager::MainCamera();
        camera.SetFov(1.0f);
        Hw::cDebugCapture capture;
        // A skip taken in the chain the task opens: the chain's events
        // after it report skipped too.
        EventPlayer::Instance().StartCounter();
        EventPlayer::Instance().SetLastSkipped(skipped);
        SceneAt(1);
        Frames(1);
        // One frame in the area is enough to start the task. The point then leaves, and the ten
        // frames that follow play the events without the area's help.
        At(-500.0f);
        Frames(10);
        EventPlayer::Instance().SetLastSkipped(0);
        EventPlayer::Instance().EndSkipChain();
        ASSERT_EQ(Starts(cR120::kTaskCottageIn), 1);
        const std::string text = capture.Text();
        int skips = 0;
        // Each search resumes one character past the last hit, so every logged skip is counted
        // once: four events give 4.
        for (auto at = text.find("skipped: marker 10, 30-degree camera"); at != std::string::npos;
             at = text.find("skipped: marker 10, 30-degree camera", at + 1))
            ++skips;
        EXPECT_EQ(skips, skipped != 0 ? 4 : 0) << text;
        for (int event : {106, 107, 108, 109})
            EXPECT_NE(text.find("[cR120] event (0, " + std::to_string(event) + ")"), std::string::npos) << event;
        // The count alone does not place the skips. Comparing the last skip line with the line of
        // event 109 shows that the final event gets its own marker move too.
        if (skipped != 0) {
            EXPECT_LT(text.find("[cR120] event (0, 109)"), text.rfind("skipped: marker 10")) << "after the last too";
        }
        EXPECT_FLOAT_EQ(camera.GetFovy(), skipped != 0 ? cR120::kCottageFov : 1.0f);
        EXPECT_EQ(IsProgressFlagSet(427), 1);
    }
}

// em1001 that reports finished ends the first battle (rule 4), also while
// the hints (rule 3) wait for the player's hint states and change nothing.
TEST_F(ChapterTwoRoomTest, TheFirstBattleEndsOnEm1001sFinishedReportWhileTheHintsWait)
{
    struct cJaenne : cGameObj {
        int finished = 0;
        int IsFinished() override { return finished; }
    };
    cJaenne jaenne;
    jaenne.objId = cR120::kEm1001;
    // Hp stays at 100 of 100 throughout, so lost health cannot be what ends the battle; only the
    // finished report changes.
    jaenne.SetHp(100, 100);
    ASSERT_EQ(SendCommandAndRegister(&jaenne, 0), 1);
    // Declared after the enemy, so it is destroyed before it: the enemy is unregistered while
    // still alive, even when a failed ASSERT leaves the test early.
    struct cUnregister {
        cGameObj* o;
        ~cUnregister() { UnregisterEnemy(o); }
    } unregister{&jaenne};
    Flags({384, 385, 390, 386, 387});
    Make();
    Frames(5);
    EXPECT_EQ(Starts(cR120::kTaskJaenneBattleEnd), 0) << "not finished";
    EXPECT_EQ(IsProgressFlagSet(391), 0);
    jaenne.finished = 1;
    Frames(1);
    EXPECT_EQ(Starts(cR120::kTaskJaenneBattleEnd), 1) << "the waiting hints do not hold the chain";
    EXPECT_EQ(IsProgressFlagSet(391), 1);
}

// The first battle's end clears the camera's overrides; in the special
// game mode it ends the section there, and once the section has ended the
// task goes no further.
TEST_F(ChapterTwoRoomTest, TheFirstBattlesEndClearsTheCameraOverridesAndEndsTheSpecialSection)
{
    struct cJaenne : cGameObj {
        int IsFinished() override { return 1; }
    };
    for (bool special : {false, true}) {
        cJaenne jaenne;
        jaenne.objId = cR120::kEm1001;
        jaenne.SetHp(100, 100);
        ASSERT_EQ(SendCommandAndRegister(&jaenne, 0), 1);
        struct cUnregister {
            cGameObj* o;
            ~cUnregister() { UnregisterEnemy(o); }
        } unregister{&jaenne};
        Flags({384, 385, 390, 386, 387, 389});
        if (special) {
            SpecialModeSetState(1, 0);
            // Called before the room is made, so the section is already ending when the battle's
            // end task comes to check it.
            SpecialModeOnDeath(); // the section's end already under way
        }
        Make();
        cCamera& camera = CameraManager::MainCamera();
        camera.SetDistanceOverride(5.0f);
        // The in-progress bit is cleared before every frame, so a battle that raises it again
        // cannot keep the task waiting. The 400 frames are a generous allowance for the task to
        // run through.
        for (int i = 0; i < 400; ++i) {
            GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kInProgress); // the battle winds down
            Frames(1);
        }
        EXPECT_EQ(IsProgressFlagSet(391), 1) << special;
        // 391 is set in both passes, as the task starts either way. 392 comes later in the task,
        // so it shows whether the task went on past the section's end.
        EXPECT_EQ(IsProgressFlagSet(392), special ? 0 : 1) << special;
        if (!special) {
            EXPECT_EQ(camera.overrides.distanceOn, 0);
        }
        DropRoom();
        SpecialModeOff();
        // The second pass needs 391 clear again, or the first battle would already count as ended
        // and its task would not start.
        ClearProgressFlag(391);
        ClearProgressFlag(392);
    }
}

TEST_F(ChapterTwoRoomTest, TheAgoraEnemyDropsToHalfOnce)
{
    AgoraBegun();
    em0070* foe = PlaceBody(cR120::kEm0070, 2);
    ASSERT_NE(foe, nullptr);
    // The numbers separate half of the maximum from half of what is left: 700 of 1000 must become
    // 500, not 350.
    foe->SetHp(700, 1000);
    Make();
    Frames(1);
    EXPECT_EQ(foe->hp, 500);
    EXPECT_EQ(IsProgressFlagSet(416), 1);
    EXPECT_EQ(foe->pieceDamage & em0070::kAllPieces, em0070::kAllPieces & ~em0070::kPiece31) << "all armour broken";
    EXPECT_EQ(foe->thirdHpArmour, 1);
    // Undoes both effects by hand while 416 stays set. If the rule acted again in the next five
    // frames, hp would return to 500 and the pieces would break once more.
    foe->hp = 900;
    foe->pieceDamage = 0;
    Frames(5);
    EXPECT_EQ(foe->hp, 900) << "once";
    EXPECT_EQ(foe->pieceDamage, 0u);
}

// The agora's reinforcement scene starts on the body's own word (not a
// word of the room's).
TEST_F(ChapterTwoRoomTest, TheReinforcementSceneStartsOnTheAgoraBodysOwnThirdHpWord)
{
    AgoraBegun();
    em0070* agora = PlaceBody(cR120::kEm0070, 2);
    ASSERT_NE(agora, nullptr);
    agora->SetHp(1000, 1000);
    Make();
    Frames(3);
    EXPECT_EQ(Starts(cR120::kTaskAgoraReinforce), 0) << "not yet at a third";
    // Hp is never brought down to a third here. Even the drop to half leaves 500 of 1000, above
    // 333, so the word on the body is the only thing that can start the scene.
    agora->thirdHpReached = 1;
    Frames(2);
    EXPECT_EQ(Starts(cR120::kTaskAgoraReinforce), 1);
}

TEST_F(ChapterTwoRoomTest, EventThirtyTwoCuesOtherThanOneAndTwoChangeNothing)
{
    // Takes every progress flag from 384 to 467, so a stray cue that changed any of the 84 would
    // make the two lists differ.
    const auto snapshot = [] {
        std::vector<int> flags;
        for (int f = 384; f <= 467; ++f)
            flags.push_back(IsProgressFlagSet(f));
        return flags;
    };
    const auto before = snapshot();
    for (int value : {0, 3, -1, 32, 1000})
        cR120::Event32Cue(0, 0.0f, value);
    EXPECT_EQ(snapshot(), before);
    cR120::Event32Cue(0, 0.0f, 1);
    EXPECT_EQ(IsProgressFlagSet(410), 1);
    EXPECT_EQ(IsProgressFlagSet(411), 0);
    cR120::Event32Cue(0, 0.0f, 2);
    EXPECT_EQ(IsProgressFlagSet(411), 1);
}

TEST_F(ChapterTwoRoomTest, EventOneSixtyOneStopsTheBodyEffectOfItsEm0030ActorsOnly)
{
    // The class makes have to be installed before the factory is asked for an em0030.
    InstallEnemyClassMakes();
    cObjHeap heap;
    ASSERT_EQ(heap.Create(std::size_t{8} << 20, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    em0030* crawlers[2] = {};
    for (em0030*& c : crawlers) {
        cObj* o = ObjFactoryCreate(heap, em0030::kId);
        ASSERT_NE(o, nullptr);
        // Written by hand because Actor finds its objects by this id.
        o->objId = em0030::kId;
        c = AsEm0030(o);
    }
    ASSERT_NE(crawlers[0], nullptr);
    ASSERT_NE(crawlers[1], nullptr);
    // Another object of the set's number is no em0030: it is passed over.
    cGameObj* stranger = &world.objects.emplace_back();
    // The stranger comes first in the list, so a loop that stopped at the first object that is no
    // em0030 would miss both real ones behind it.
    stranger->objId = cR120::kEm0030;
    world.actors = {stranger, crawlers[0], crawlers[1]};
    crawlers[0]->bodyEffectOn = 1;
    cR120::Event161Start(EventHookContext{});
    EXPECT_EQ(crawlers[0]->bodyEffectOn, 0) << "stopped";
    EXPECT_EQ(crawlers[1]->bodyEffectOn, 0);
    crawlers[1]->bodyEffectOn = 1;
    EXPECT_EQ(crawlers[0]->bodyEffectOn, 0) << "kept per actor";
    // The list is emptied before the actors are destroyed, and they are destroyed before the local
    // heap that holds them goes out of scope.
    world.actors.clear();
    for (em0030* c : crawlers)
        c->Destroy(true);
}

TEST_F(ChapterTwoRoomTest, AFreshRecordPlaysTheEncounterAfterSavingRestartPointZero)
{
    Hw::cDebugCapture capture;
    Make();
    Frames(1);
    EXPECT_EQ(Starts(cR120::kTaskJaenneEncounter), 1);
    const std::string text = capture.Text();
    // Positions in the log stand for order in time: the restart point's line must come before that
    // of event 16.
    const auto saved = text.find("[cR120] restart point 0");
    ASSERT_NE(saved, std::string::npos) << text;
    EXPECT_LT(saved, text.find("[cR120] event (0, 16)")) << "saved before 385 and the events";
    EXPECT_EQ(IsProgressFlagSet(385), 1);
    Frames(20);
    EXPECT_EQ(Starts(cR120::kTaskJaenneBattle), 1) << "the encounter goes on into the battle";
    EXPECT_EQ(IsProgressFlagSet(390), 1);
}

// Restart point 0 is saved before 385: a continue from it has 385 clear,
// and the room plays the encounter again.
TEST_F(ChapterTwoRoomTest, AContinueFromRestartPointZeroReplaysTheEncounter)
{
    AttachPoints(cR120::kRoom, {{0, cR120::kRoom, {-327.0f, -29.8f, 319.0f}}});
    Make();
    Frames(1);
    ASSERT_EQ(Starts(cR120::kTaskJaenneEncounter), 1);
    ASSERT_EQ(IsProgressFlagSet(385), 1);
    // The request only notes what is wanted; the record is put back when the request is processed,
    // which is why 385 is checked after the second call.
    RequestRetryRestore();
    ProcessCheckpointRequest();
    EXPECT_EQ(IsProgressFlagSet(385), 0) << "clear in the saved record";
    // The scene starts again: no task, no script control.
    DropRoom();
    // The first room's encounter task and its script control bit would otherwise carry over into
    // the new room. The start counts are kept, so the replay shows as 2.
    Pool::Reset();
    ASSERT_EQ(Pool::Init(), 1);
    GameFlags::ClearBits(cR120::kControlWord, cR120::kScriptBit);
    Make();
    Frames(1);
    EXPECT_EQ(Starts(cR120::kTaskJaenneEncounter), 2) << "the encounter again";
    EXPECT_EQ(IsProgressFlagSet(385), 1);
}

TEST_F(ChapterTwoRoomTest, PhaseOneStartsTheBattleDirectly)
{
    EnterRoomAtPhase(cR120::kRoom, 1);
    // This pair is what picks the path: 385 set means the encounter has been played, and 390 clear
    // means the battle has not begun.
    ASSERT_EQ(IsProgressFlagSet(385), 1);
    ASSERT_EQ(IsProgressFlagSet(390), 0);
    Make();
    Frames(3);
    EXPECT_EQ(Starts(cR120::kTaskJaenneEncounter), 0);
    EXPECT_EQ(Starts(cR120::kTaskJaenneBattle), 1);
    EXPECT_EQ(IsProgressFlagSet(390), 1);
}

TEST_F(ChapterTwoRoomTest, TheBattleEndsStartOnlyWhenTheBattleIsIdle)
{
    AfterFirstBattle();
    // 405 is already set, so rule 12 is behind the chain and the idle test of rule 13 is the one
    // thing left to hold it.
    Flags({394, 395, 396, 397, 398, 399, 400, 401, 403, 405});
    Make();
    // Holds the battle in progress by hand. Five frames pass with no start, and clearing the same
    // bit is the only change before the task runs.
    GameFlags::SetBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    ASSERT_EQ(IsBattleIdle(), 0);
    Frames(5);
    EXPECT_EQ(Starts(cR120::kTaskBazaarBattleEnd), 0);
    GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    ASSERT_EQ(IsBattleIdle(), 1);
    Frames(2);
    EXPECT_EQ(Starts(cR120::kTaskBazaarBattleEnd), 1);
    EXPECT_EQ(IsProgressFlagSet(406), 1);
}

} // namespace
