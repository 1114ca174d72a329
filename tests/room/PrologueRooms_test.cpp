// Rooms 0x1c0 and 0x1b0: the graveyard's trigger chain, the battle set-up
// on a continue, the strike tutorial's start on a hardest first play (a foe
// in range), the weapon sets saved once, the trainee spawner's timers, the
// tutorial steps' waits (page 2, the drill's window, the gun drill's
// retry), the gun tutorial's whole run on a scripted pad, the ring
// spawner, event 231's alternate meshes, the hint area and the leave on
// scene flag areas; the platform battle's entry 1, the counted actions, the
// run from the battle to the chapter end, the seal break skipped on the
// hard difficulties, the flight pieces and the camera path's segment
// choice; both rooms' phase groups and event hooks.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomGimmickObjects.h"
#include "RoomScriptRig.h"
#include "event/EventHookTables.h"
#include "event/Module.h"
#include "prop/scene/es0128.h"
#include "enemy/EnemyClassMakes.h"
#include "enemy/em0000.h"
#include "gimmick/gm03/gm030e.h"
#include "obj/ObjFactoryTable.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/ObjHeap.h"
#include "obj/ObjSetTables.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/TargetManager.h"
#include "player/PlayerDrillWords.h"
#include "player/PlayerTutorialWords.h"
#include "render/filter/cFilterManager.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR110.h"
#include "room/cR120.h"
#include "room/cR1b0.h"
#include "room/cR1c0.h"
#include "room/cR200.h"
#include "scene/BattleControl.h"
#include "scene/BattleServices.h"
#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "scene/RoomPhases.h"
#include "scene/SceneManager.h"
#include "obj/SlowMotionManager.h"
#include "sound/SoundSituation.h"
#include "sound/bgm/SoundState.h"
#include "ui/HintManager.h"
#include "ui/TutorialPanel.h"

#include <cmath>
#include <list>
#include <map>
#include <vector>

namespace {

namespace Pool = ScenarioManager;

// A made enemy that is defeated once its hit points are gone.
struct cPrologueTrainee : cGameObj {
    // The tests defeat a trainee by writing hp = 0 straight into it, with no damage dealt. A value
    // below zero counts as defeated too.
    int IsDefeated() override { return hp <= 0 ? 1 : 0; }
};

// The placements (plain objects) and the made trainees of a test; while
// `refuse` is set the room makes nothing.
struct cPrologueWorld : roomtest::cPlacementsOf<cPrologueTrainee> {
    // A list, because the placement map keeps raw pointers to these objects: adding to a std::list
    // never moves the elements it already holds, where a vector could move them as it grows.
    std::list<cGameObj> plain;
    int refuse = 0;

    // The hooks are static functions without an object argument, so they reach the current world
    // through this pointer. The constructor sets it and the destructor clears it, which allows for
    // one live world at a time.
    static inline cPrologueWorld* prologue = nullptr;

    // Registers a plain object under its id and entry, where the room's lookups can meet it.
    // Placing the same pair again replaces the map's pointer, but the earlier object lives on in
    // the list until the world goes.
    cGameObj* Place(std::uint32_t id, int entry)
    {
        cGameObj& o = plain.emplace_back();
        o.objId = id;
        placed[{id, entry}] = &o;
        return &o;
    }
    static cObj* CreateUnlessRefused(std::uint32_t id, const ObjSpawnInfo* spawn)
    {
        // Null stands for a creation that failed. Otherwise the base's own Create makes the
        // trainee, so the refusal can be switched on and off in the middle of a test.
        return prologue->refuse != 0 ? nullptr : Create(id, spawn);
    }
    // The em0000 actors of event 231 (null: none).
    static inline em0000** actors = nullptr;
    static cGameObj* Actor(int kind, int number, int id, int index)
    {
        // Answers for event 231 of kind 0, the em0000 id and index 0 or 1, and gives null for any
        // other request. The array pointer is tested first because tests that need no actors leave
        // it null.
        if (actors == nullptr || kind != 0 || number != 231 || id != static_cast<int>(OpeningRooms::kEm0000) ||
            index < 0 || index > 1)
            return nullptr;
        return actors[index];
    }
    static constexpr OpeningRooms::cHooks kPrologueHooks = {Find, CreateUnlessRefused, nullptr, Actor, nullptr};

    // The base gets the address of the static hook table, which outlives every world, so the
    // pointer cannot dangle. The hit points set here are the base of the spawner's numbers: 100 at
    // creation, 150 once the spawner has raised them by half.
    cPrologueWorld() : cPlacementsOf(&kPrologueHooks)
    {
        anyEntry = false;
        createdHp = 100;
        prologue = this;
    }
    ~cPrologueWorld()
    {
        prologue = nullptr;
        // The actor array is a local of the test that set it, so the pointer is dropped here to
        // keep a later test's hook from reading a dead stack frame.
        actors = nullptr;
    }
};

// Single steps of the tutorials as scenario tasks.
struct cR1c0Probe : cR1c0 {
    // StartScriptTask is given a member function taking an int, so each step gets a wrapper of
    // that shape. The wrappers also store a step's return value, which the test could not get from
    // a running task.
    void StepB(int) { StepComboB(); }
    void DrillHit(int) { hitResult = WaitDrillHit(); }
    void GunRound(int) { roundResult = GunDrillRound(); }
    void Strike(int) { StrikeTutorialTask(0); }
    // -1 means that the step has not returned yet. The steps themselves give 0 or 1, so a test can
    // wait for the value to leave -1.
    int hitResult = -1;
    int roundResult = -1;
};

// Joins the room factory rig to a running battle scene, an arena player and the placement world.
// Much of what the rooms read is global (player pointer, drill words, panel, hints, pad), so SetUp
// puts it into a known state before each test and TearDown takes down the parts that point into
// the fixture.
struct PrologueRoomsTest : roomtest::RoomFactoryTest {
    void SetUp() override
    {
        RoomFactoryTest::SetUp();
        ASSERT_EQ(BattleSceneInit(), 1);
        // No slow motion left running by an earlier test.
        SlowMotionManager::Init();
        gPlayer = &player;
        player.SetHp(100, 100);
        // The drill and tutorial words are reached through functions that return references to
        // shared storage. Assigning fresh structures clears what an earlier test wrote there.
        PlayerDrillWords() = cPlayerDrillWords{};
        PlayerTutorialWords() = cPlayerTutorialWords{};
        TutorialPanel::Reset();
        HintManager::Reset();
        gPadState[0] = Hw::cPadState{};
    }
    void TearDown() override
    {
        // The room ends first, while the player, the hook tables and the battle scene still exist,
        // because ending it retires its trainees and takes its hooks out of the tables. Only then
        // are those things removed, and the base's TearDown comes last.
        End();
        gPlayer = nullptr;
        gPadState[0] = Hw::cPadState{};
        SetEventHookTables(nullptr, nullptr);
        BattleSceneEnd();
        RoomFactoryTest::TearDown();
    }
    // Advances the scenario manager and so the tasks it holds, without calling a room's Update
    // from here. That lets a probe's single step run when no room was made through the factory,
    // and gives the timer tests an exact count of passes.
    static void Passes(int n)
    {
        for (int i = 0; i < n; ++i)
            Pool::Update();
    }

    // Members are destroyed in reverse order: the world goes first, then the structures its map
    // points at, then the player.
    cArenaTestPlayer player;
    roomtest::cRoomGimmicks<gm030e> structures;
    // The route structure of its own class (without a model) as entry 2.
    gm030e* PlaceStructure()
    {
        // Place would make a plain object, but the platform code needs a real gm030e. This one is
        // made by the structure rig and entered in the map by hand, under the entry at which the
        // room looks for its platform.
        gm030e* g = structures.Make(ObjClasses::gm030e, gm030e::kId);
        world.placed[{gm030e::kId, cR1b0::kPlatformEntry}] = g;
        return g;
    }
    cPrologueWorld world;
};

// ---- room 0x1c0

TEST_F(PrologueRoomsTest, AContinueAfterTheOpeningRunsTheBattleSetUpWithoutControlOrOpening)
{
    // The opening's begun flag is set before Start, which is what makes this entry a continue: the
    // first Update then goes straight to the battle set-up task.
    auto* r = Make<cR1c0>(cR1c0::kRoom, "cR1c0");
    SetProgressFlag(cR1c0::kOpeningBegun);
    r->Start();
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kStarted), 1);
    r->Update();
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kBattleSetUp), 1) << "set with the task's start";
    EXPECT_FALSE(ScriptControl()) << "the set-up takes no control";
    Frames(40);
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kPunchBegun), 1);
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kOpeningReleased), 0) << "no opening";
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kEve3Read), 0);
    // Not marked and no hardest first play: the strike tutorial is skipped.
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kStrikeBegun), 1);
    // Skipping marks the strike tutorial as begun and as ended, although none of it ran, so a test
    // must not read these two flags as proof that it was played.
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kStrikeEnd), 1);
}

// The counterpart of the continue: with no progress flag set, the first Update starts the opening
// and takes script control. The 60 frames then cover the reads and releases of both events and the
// set-up that follows them.
TEST_F(PrologueRoomsTest, AFreshEntryPlaysTheOpeningUnderControlThenTheSetUp)
{
    auto* r = Make<cR1c0>(cR1c0::kRoom, "cR1c0");
    r->Start();
    r->Update();
    EXPECT_TRUE(ScriptControl());
    Frames(60);
    for (int f : {cR1c0::kOpeningBegun, cR1c0::kEve3Read, cR1c0::kEve7Read, cR1c0::kEve3Release, cR1c0::kEve7Release,
                  cR1c0::kOpeningReleased, cR1c0::kBattleSetUp, cR1c0::kPunchBegun})
        EXPECT_EQ(IsProgressFlagSet(f), 1) << f;
}

TEST_F(PrologueRoomsTest, OnAHardestFirstPlayTheSetUpKeepsTheStrikeTutorialAndANearFoeStartsIt)
{
    // Set before the room starts, since the battle set-up decides whether to skip the strike
    // tutorial. On difficulty 4 with chapter 1 not cleared there, its begun flag must still be
    // clear after 40 frames.
    gGameProgress.difficulty = 4;
    auto* r = Make<cR1c0>(cR1c0::kRoom, "cR1c0");
    SetProgressFlag(cR1c0::kOpeningBegun);
    r->Start();
    Frames(40);
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kStrikeBegun), 0) << "not skipped";
    EXPECT_EQ(cR1c0::IsHardestFirstPlay(), 1);
    EXPECT_EQ(r->CheckStrikeTutorial(), 0) << "no foe near";

    // Chapter 1, difficulty 4: this one record is enough to end the hardest first play, although
    // the difficulty itself stays at 4.
    ChapterRecordSetCleared(1, 4);
    EXPECT_EQ(cR1c0::IsHardestFirstPlay(), 0) << "chapter 1 cleared on 4";
    // Progress is cleared and the difficulty and both flags are written again, so that the null
    // player is checked with the room's set-up marked as done. The check has to return 0 without
    // reading through the pointer and without taking control.
    cGameProgress::Clear();
    gGameProgress.difficulty = 4;
    SetProgressFlag(cR1c0::kOpeningBegun);
    SetProgressFlag(cR1c0::kBattleSetUp);

    gPlayer = nullptr;
    EXPECT_EQ(r->CheckStrikeTutorial(), 0) << "a null player";
    EXPECT_FALSE(ScriptControl());
}

TEST_F(PrologueRoomsTest, OnAHardestFirstPlayAFoeWithinRange5StartsTheStrikeTutorialUnderControl)
{
    gGameProgress.difficulty = 4;
    auto* r = Make<cR1c0>(cR1c0::kRoom, "cR1c0");
    SetProgressFlag(cR1c0::kOpeningBegun);
    SetProgressFlag(cR1c0::kBattleSetUp);
    r->BeginLoad();
    r->Start();
    // With the player at the origin, the foe's x coordinate is its distance.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    cGameObj* foe = world.Place(OpeningRooms::kEm0000, 1);
    foe->SetHp(100, 100);
    // The foe has to be a valid target as well as near: it gets the lockable and targetable flags
    // and is added to the target manager before the range is tried.
    foe->flags.fetch_or(cObj::kFlagAlwaysLockable | cObj::kFlagTargetable);
    TargetManager::Init();
    ASSERT_EQ(TargetManager::Add(foe), 1);
    // The distances run from far to near because a start happens once: 20 and 8 lie outside the
    // range of 5 and must leave control alone, and 3 must start the tutorial. With 3 first, the
    // later rows would meet a tutorial that is already under way.
    const struct {
        float distance;
        int starts;
    } cases[] = {{20.0f, 0}, {8.0f, 0}, {3.0f, 1}};
    for (const auto& c : cases) {
        // Position and centre move together, so the distance is the same whichever of the two the
        // range check measures from.
        foe->Position() = foe->centre = D3DXVECTOR4(c.distance, 0.0f, 0.0f, 1.0f);
        EXPECT_EQ(r->CheckStrikeTutorial(), c.starts) << c.distance;
        EXPECT_EQ(ScriptControl(), c.starts != 0) << c.distance;
    }
    // Control is taken within the successful call itself, but the begun flag is written by the
    // task, so one pass is needed before it can be seen. After that the foe still stands at 3 and
    // the check returns 0 because of the flag.
    Passes(1);
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kStrikeBegun), 1) << "the task sets its begun flag";
    EXPECT_EQ(r->CheckStrikeTutorial(), 0) << "once";
    TargetManager::Shutdown();
}

TEST_F(PrologueRoomsTest, SoftEvents160And170SaveTheWeaponSetsOnceUntil161)
{
    auto* r = Make<cR1c0>(cR1c0::kRoom, "cR1c0");
    SetProgressFlag(cR1c0::kOpeningBegun);
    SetProgressFlag(cR1c0::kBattleSetUp);
    r->Start();
    WeaponSetState& w = gGameProgress.weaponSets;
    w.SetWeapon(0, 0, 3);
    w.SetWeapon(1, 1, 9);
    // The last argument is the function number. Function 1 must do nothing, so the save count
    // stays 0 and weapons 3 and 9 stay in their sets.
    cR1c0::OnTutorialEventCall(0, 0.0f, 1);
    EXPECT_EQ(cR1c0::statics.saveCount, 0) << "only function 0";
    cR1c0::OnTutorialEventCall(0, 0.0f, 0);
    EXPECT_EQ(w.GetWeapon(0, 0), 0) << "the prologue's bare hands";
    EXPECT_EQ(w.GetWeapon(1, 1), 0);
    // This stands for event 170 following event 160. The sets now hold the prologue's zeros, so a
    // second save would overwrite the stored 3 and 9, and the end event would give the player back
    // empty hands.
    cR1c0::OnTutorialEventCall(0, 0.0f, 0);
    EXPECT_EQ(cR1c0::statics.saveCount, 1) << "the second start saves nothing";
    // The end event puts the stored sets back and opens the way for a new save, which is why the
    // next start raises the count from 1 to 2.
    cR1c0::OnTutorialEndEventCall(0, 0.0f, 0);
    EXPECT_EQ(w.GetWeapon(0, 0), 3);
    EXPECT_EQ(w.GetWeapon(1, 1), 9);
    cR1c0::OnTutorialEventCall(0, 0.0f, 0);
    EXPECT_EQ(cR1c0::statics.saveCount, 2) << "saved again after 161";
}

TEST_F(PrologueRoomsTest, TheEm0000SpawnerSpawnsAtOnceThen130FramesAfterADefeatAndEndsTheSlowStateAt60)
{
    auto* r = Make<cR1c0>(cR1c0::kRoom, "cR1c0");
    SetProgressFlag(cR1c0::kOpeningBegun);
    SetProgressFlag(cR1c0::kBattleSetUp);
    r->Start();
    cR1c0::OnTutorialEventCall(0, 0.0f, 0);
    Passes(1);
    ASSERT_EQ(world.made.size(), 1u) << "the first trainee at once";
    EXPECT_EQ(world.made[0]->objId, OpeningRooms::kEm0000);
    // The world creates trainees with 100 hit points, and 100 * 1.5 = 150.
    EXPECT_EQ(world.made[0]->hp, 150) << "1.5 times its hit points";
    EXPECT_EQ(world.made[0]->itemDropped, 1u);
    // 200 passes is well beyond the 130-frame wait, so a spawner that counted while its trainee
    // lived would have made a second one by now.
    Passes(200);
    EXPECT_EQ(world.made.size(), 1u) << "one at a time";

    world.made[0]->hp = 0;
    // Both results are counted in passes from the defeat, starting at 1, and -1 means not seen
    // yet. The loop notes the first pass on which the slow state has ended and stops at the one
    // that brings the second trainee.
    int spawnedAfter = -1, slowAfter = -1;
    for (int frame = 1; frame <= 200 && spawnedAfter < 0; ++frame) {
        Passes(1);
        if (slowAfter < 0 && cR1c0::statics.slowEnds == 1)
            slowAfter = frame;
        if (world.made.size() == 2)
            spawnedAfter = frame;
    }
    EXPECT_EQ(slowAfter, 60);
    ASSERT_EQ(spawnedAfter, 130);

    // A refused spawn writes nothing and the spawner tries again later.
    world.made[1]->hp = 0;
    // The 140 passes run beyond the attempt due at 130, which is refused and must leave the count
    // at 2. After the refusal is lifted, 130 more passes make 270 since the defeat, enough for a
    // second full wait that began at the refusal (130 + 130 = 260).
    world.refuse = 1;
    Passes(140);
    world.refuse = 0;
    EXPECT_EQ(world.made.size(), 2u);
    Passes(130);
    ASSERT_EQ(world.made.size(), 3u);

    SetProgressFlag(cR1c0::kSpawnerStop);
    Passes(2);
    EXPECT_TRUE(world.made[2]->IsRetired()) << "the stop retires what lives";
}

// The graveyard prop's mesh sets through events 95 and 31, read at the first
// frame of each cut; the player's event words around events 227 and 231.
TEST_F(PrologueRoomsTest, TheEventHooksSwitchThePropsMeshSetsAtEachCutsFirstFrameAndSetThePlayersEventWords)
{
    auto* r = Make<cR1c0>(cR1c0::kRoom, "cR1c0");
    r->Start();
    world.Place(es0128::kId, 0);
    cGameObj* captive = world.Place(cR1c0::kPl0040, 1);
    // The hooks read the current cut and frame from the module's environment, so the test can play
    // an event by writing those two values and calling the hook itself.
    Module module;
    const EventHookContext context{&module};
    const std::uint32_t set0 = es0128::MeshSetGroups(0), set1 = es0128::MeshSetGroups(1);
    cR1c0::Event95Start(context);
    EXPECT_EQ(es0128::ShownGroups(), set0);
    // The rows build on one another, since the shown set stays until a hook changes it. Cut 2 at
    // frame 0 gives set 1; cut 1 at frame 5 is past the cut's first frame and leaves set 1; cut 1
    // at frame 0 gives set 0. Cuts 0 and 1 thus choose set 0, cuts 2 and 3 set 1, and the last row
    // again changes nothing.
    const struct {
        int cut;
        float frame;
        std::uint32_t groups;
    } cases[] = {{2, 0.0f, set1}, {1, 5.0f, set1}, {1, 0.0f, set0}, {0, 0.0f, set0}, {3, 0.0f, set1}, {0, 12.0f, set1}};
    for (const auto& c : cases) {
        module.Env().cut = c.cut;
        module.Env().frame = c.frame;
        cR1c0::Event95Frame(context);
        EXPECT_EQ(es0128::ShownGroups(), c.groups) << c.cut << " " << c.frame;
    }
    // Start is called again to bring back set 0, so that the set 1 seen afterwards can only come
    // from the end hook.
    cR1c0::Event95Start(context);
    cR1c0::Event95End(context);
    EXPECT_EQ(es0128::ShownGroups(), set1);
    // Event 31 may show the set that is already up, which the group mask could not reveal, so the
    // number of shows is compared instead.
    const int shows = es0128::Shows();
    cR1c0::Event31Start(context);
    EXPECT_EQ(es0128::Shows(), shows + 1);
    EXPECT_NE(captive->flags.load() & cObj::kFlagDisabled, 0u) << "pl0040 entry 1 is put away";

    cPlayerDrillWords& d = PlayerDrillWords();
    // Both words start at 1, so a sum of 0 shows that event 227 cleared both, and the later 2 that
    // event 231's end raised them again.
    d.eventWordA = d.eventWordB = 1;
    cR1c0::Event227Start(context);
    EXPECT_EQ(d.eventWordA + d.eventWordB, 0);
    cR1c0::Event231End(context);
    EXPECT_EQ(d.eventWordA + d.eventWordB, 2);
    gPlayer = nullptr;
    cR1c0::Event227Start(context);
    EXPECT_EQ(d.eventWordA + d.eventWordB, 2) << "no player: the words stay";
}

TEST_F(PrologueRoomsTest, WithoutTheChapterMarkTheStrikeTutorialIsTheDrillAlone)
{
    gGameProgress.difficulty = 4;
    cR1c0Probe probe;
    // The probe is built directly and not by the factory, so its room id has to be filled in by
    // hand before a task starts on it.
    probe.roomId = cR1c0::kRoom;
    TutorialPanel::Load(1);
    PlayerDrillWords().evadeState = 2;
    // Nothing clears the pad during the run, so each pass sees both buttons as newly pressed and
    // no page or message is left waiting for the player.
    gPadState[0].pressed = cR1c0::kPauseButton | cR1c0::kConfirm;
    // Zeroed first, so that the 30 read at the end must have been written by the tutorial's end.
    FilterManager().SetBlendTime(0.0f);
    probe.StartScriptTask(&cR1c0Probe::Strike, 0);
    Passes(1500);
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kStrikeEnd), 1);
    EXPECT_FLOAT_EQ(FilterManager().BlendTime(), 30.0f) << "the end blends the screen filter back over 30 frames";
    FilterManager().SetBlendTime(0.0f);
    // The whole mask is compared, 1 << 4 = 0x10, so any other page shown on the way would fail the
    // check.
    EXPECT_EQ(TutorialPanel::State().pageMask, 1u << 4) << "page 4 only";
    EXPECT_EQ(HintManager::Shown(), 16);
    EXPECT_EQ(PlayerDrillWords().tutorialPairA, 0) << "cleared on the hardest first play";
}

TEST_F(PrologueRoomsTest, InStepBThePauseButtonIsIgnoredFor240FramesOfPage2)
{
    cR1c0Probe probe;
    probe.roomId = cR1c0::kRoom;
    // The exercise is marked as done from the start, so the step's wait for the player's moves
    // cannot add to the time measured on page 2.
    PlayerDrillWords().tutorialDoneB = 1;
    gPadState[0].pressed = cR1c0::kPauseButton;
    probe.StartScriptTask(&cR1c0Probe::StepB, 0);
    // The pause button counts as pressed from the first pass on, yet page 2 has to stay. One
    // counter takes the first pass that shows page 2, the other the first pass after that with no
    // page (-1), and their difference is the time for which the button was ignored.
    int page2 = -1, closed = -1;
    for (int frame = 0; frame < 600 && closed < 0; ++frame) {
        Passes(1);
        if (page2 < 0 && TutorialPanel::State().page == 2)
            page2 = frame;
        if (page2 >= 0 && TutorialPanel::State().page == -1)
            closed = frame;
    }
    ASSERT_GE(page2, 0);
    EXPECT_EQ(closed - page2, 240);
}

TEST_F(PrologueRoomsTest, AnEarlyDodgeCutsTheDrillWindowTo59FramesAndItsLast49LockDodging)
{
    cR1c0Probe probe;
    probe.roomId = cR1c0::kRoom;
    // The dodge is pressed for the first pass alone and released after it, so the shortened window
    // comes from that single early press.
    gPadState[0].pressed = cR1c0::kDodgeButton;
    probe.StartScriptTask(&cR1c0Probe::DrillHit, 0);
    Passes(1);
    gPadState[0].pressed = 0;
    int locked = -1, frames = 0;
    while (probe.hitResult < 0 && frames < 400) {
        // The lock bit is read before the pass, so the value is the number of frames already run
        // when the lock was first up. With 59 frames in all and 49 of them locked, it is first
        // seen at 10.
        if (locked < 0 && (PlayerDrillWords().tutorialLocks & 0x8u) != 0)
            locked = frames;
        Passes(1);
        ++frames;
    }
    EXPECT_EQ(probe.hitResult, 0) << "the window ran out";
    EXPECT_EQ(frames, 59);
    EXPECT_EQ(frames - locked, 49);

    // Without a dodge the whole window; a hit reaction fails at once.
    cR1c0Probe other;
    other.roomId = cR1c0::kRoom;
    PlayerDrillWords() = cPlayerDrillWords{};
    // The second probe starts from fresh drill words with the hit reaction already up, and its
    // first pass must return 0 instead of waiting for the window to run out.
    PlayerDrillWords().inHitReaction = 1;
    other.StartScriptTask(&cR1c0Probe::DrillHit, 0);
    Passes(1);
    EXPECT_EQ(other.hitResult, 0);
}

TEST_F(PrologueRoomsTest, ASpecialMoveEndingWithin60FramesFailsTheGunDrillAndPage6Returns90FramesLater)
{
    cR1c0Probe probe;
    probe.roomId = cR1c0::kRoom;
    cPlayerDrillWords& d = PlayerDrillWords();
    // The move is already running in slot 1, the hand slot, and the confirm and special buttons
    // stay pressed. The drill can therefore get through its messages to page 9 within the 300
    // passes without further input.
    d.specialMoveActive = 1;
    d.specialMoveSlot = 1;
    gPadState[0].pressed = cR1c0::kConfirm | cR1c0::kHandSpecial;
    probe.StartScriptTask(&cR1c0Probe::GunRound, 0);
    Passes(300);
    EXPECT_EQ(TutorialPanel::State().page, 9) << "the hand slot's page";
    // Ending the move now is the failed attempt: the round returns 0 and leaves 90 in the room's
    // statics. Since the statics outlive the round, the next one finds that wait there.
    d.specialMoveActive = 0;
    Passes(2);
    ASSERT_EQ(probe.roundResult, 0);
    EXPECT_EQ(cR1c0::statics.drillRetry, 90);

    // The old result is put back to -1, so the 1 expected at the end must come from the second
    // round.
    probe.roundResult = -1;
    probe.StartScriptTask(&cR1c0Probe::GunRound, 0);
    int back = -1;
    for (int frame = 1; frame <= 200 && back < 0; ++frame) {
        Passes(1);
        if (TutorialPanel::State().page == 6)
            back = frame;
    }
    EXPECT_EQ(back, 90);

    // Held for more than 60 frames: the attempt succeeds.
    d.specialMoveActive = 1;
    Passes(400);
    EXPECT_EQ(probe.roundResult, 1);
}

// The scripted pad of the gun tutorial's run: the menu button while a page
// asks for it, the confirm bit while a message window is open, the hand
// slot's special button all along; the shot lands on page 5 and the special
// move runs for 80 frames from page 9.
TEST_F(PrologueRoomsTest, AMarkedRunWalksTheGunTutorialFromADefeatedEm0010ToTheLiftUp)
{
    gGameProgress.optionsE = 0xc0000000u; // the chapter marked
    auto* r = Make<cR1c0>(cR1c0::kRoom, "cR1c0");
    // These flags mark each stage before the gun tutorial as done or begun, which leaves the gun
    // tutorial as the next link of the chain.
    for (int f : {cR1c0::kOpeningBegun, cR1c0::kBattleSetUp, cR1c0::kStrikeBegun, cR1c0::kStrikeEnd,
                  cR1c0::kPunchBegun, cR1c0::kPunchEnd, cR1c0::kTamagoroBegun})
        SetProgressFlag(f);
    r->BeginLoad();
    r->Start();
    // Soft event 160 after the strike tutorial: the single em0010 spawner.
    cR1c0::OnTutorialEventCall(0, 0.0f, 0);
    Passes(1);
    ASSERT_EQ(world.made.size(), 1u);
    EXPECT_EQ(world.made[0]->objId, cR1c0::kEm0010);
    // Ten frames with the trainee alive show that the gun tutorial waits for a defeat, and does
    // not begin merely because the spawner runs.
    Frames(10);
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kGunBegun), 0) << "no em0010 defeated yet";
    world.made[0]->hp = 0;

    cPlayerDrillWords& d = PlayerDrillWords();
    const int watched[] = {cR1c0::kGunBegun, cR1c0::kRingSpawner, cR1c0::kGunEnd, cR1c0::kEv5eRead,
                           cR1c0::kGunBattleEnd, cR1c0::kLiftUpBegun};
    // Maps a flag to the first frame on which it was seen set. Later frames leave the entry alone,
    // so the order of the stages can be compared after the loop, which ends early once every
    // watched flag has its frame.
    std::map<int, int> setAt;
    int page9 = -1, locksInDrill = -1, endCalled = 0;
    for (int frame = 0; frame < 3000 && setAt.size() < std::size(watched); ++frame) {
        // The panel is read before the frame runs, so the pad and the drill words answer what the
        // last frame left on the screen, as a player would.
        const TutorialPanel::cState& s = TutorialPanel::State();
        if (s.page == 5)
            d.tutorialShotDone = 1;
        if (page9 < 0 && s.page == 9) {
            page9 = frame;
            locksInDrill = static_cast<int>(d.tutorialLocks);
        }
        // The move counts as active once page 6 has been shown, stays so until page 9 first
        // appears, and then lasts 80 more frames. That is 20 beyond the 60 the drill asks for, so
        // the attempt does not fail and no retry is counted.
        d.specialMoveActive = (s.pageMask & (1u << 6)) != 0 && (page9 < 0 || frame - page9 < 80) ? 1 : 0;
        d.specialMoveSlot = 1;
        gPadState[0].pressed = (s.nextPrompt != 0 ? cR1c0::kPauseButton : 0u) |
                               (s.messageOpen != 0 || s.specialOpen != 0 ? cR1c0::kConfirm : 0u) | cR1c0::kHandSpecial;
        // Soft event 162's call, as its data makes it once the end stops
        // the spawner.
        if (endCalled == 0 && IsProgressFlagSet(cR1c0::kGunBegun) && IsProgressFlagSet(cR1c0::kSpawnerStop)) {
            endCalled = 1;
            cR1c0::OnTutorialEndEventCall(0, 0.0f, 0);
        }
        BattleFrame();
        Frames(1);
        for (int f : watched)
            if (IsProgressFlagSet(f) && setAt.count(f) == 0)
                setAt[f] = frame;
    }
    for (int f : watched)
        EXPECT_EQ(setAt.count(f), 1u) << f;
    // The loop above names each missing flag, then this assertion ends the test. Going on would be
    // misleading: operator[] inserts 0 for a missing flag, and the comparisons below would work on
    // invented frames.
    ASSERT_EQ(setAt.size(), std::size(watched)) << "page " << TutorialPanel::State().page;
    EXPECT_LT(setAt[cR1c0::kGunBegun], setAt[cR1c0::kRingSpawner]) << "the ring spawner after page 5";
    EXPECT_LT(setAt[cR1c0::kRingSpawner], setAt[cR1c0::kGunEnd]);
    EXPECT_EQ(setAt[cR1c0::kGunEnd], setAt[cR1c0::kEv5eRead]);
    EXPECT_LE(setAt[cR1c0::kGunEnd], setAt[cR1c0::kGunBattleEnd]);
    EXPECT_LE(setAt[cR1c0::kGunBattleEnd], setAt[cR1c0::kLiftUpBegun]) << "the end check goes on down the chain";
    for (int page : {5, 6, 9})
        EXPECT_NE(TutorialPanel::State().pageMask & (1u << page), 0u) << page;
    EXPECT_EQ(TutorialPanel::State().pageMask & (1u << 10), 0u) << "the foot slot's page stays shut";
    EXPECT_EQ(TutorialPanel::State().retries, 0) << "the move ran its 60 frames";
    // Page 6's drill holds the dodge and the shots (0x8, 0x4) besides the
    // prologue lock (0x80); the end clears the tutorial's bits.
    EXPECT_EQ(locksInDrill & 0x8c, 0x8c);
    // The mask 0x9f joins the prologue lock 0x80 to the five low bits, so the dodge bit 0x8 and
    // the shot bit 0x4 seen during the drill must be gone as well. Bits outside the mask are not
    // checked.
    EXPECT_EQ(d.tutorialLocks & 0x9fu, 0u);
    EXPECT_EQ(d.tutorialPairA, 0);
    EXPECT_EQ(d.tutorialPairB, 0);
    EXPECT_EQ(r->tutorialRunning, 0);
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kSpawnerStop), 1) << "the end stops the spawner";
    // A trainee may end in either way: defeated during the run, with its hit points gone, or
    // retired by the spawner's stop.
    for (cGameObj* o : world.made)
        EXPECT_TRUE(o->IsRetired() || o->hp <= 0) << "no trainee is left";
}

TEST_F(PrologueRoomsTest, TheFactoryInstallPutsBothRoomsPhaseFunctionsIntoThePhaseTable)
{
    ASSERT_NE(RoomPhases::FindRow(cR1c0::kRoom), nullptr);
    // The table must hold the address of the room's own function, so the pointers themselves are
    // compared and nothing is called.
    EXPECT_EQ(RoomPhases::FindRow(cR1c0::kRoom)->phases, &cR1c0::RegisterFlagNames);
    EXPECT_EQ(RoomPhases::FindRow(cR1b0::kRoom)->phases, &cR1b0::RegisterFlagNames);
    const cEntryPlacementRow* shop = FindEntryPlacement(cR1b0::kRoom, 6);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->startRoom, 0x1b1);
    EXPECT_EQ(RoomPhases::FindRow(0x110)->phases, &cR110::RegisterFlags);
    EXPECT_EQ(RoomPhases::FindRow(0x120)->phases, &cR120::RegisterFlags);
    EXPECT_EQ(RoomPhases::FindRow(0x200)->phases, &cR200::RegisterFlagNames);
    EXPECT_EQ(RoomPhases::FindRow(0x1a0), nullptr) << "no row is added for a room the table lacks";
}

// ---- room 0x1b0

// The first row that names the id and the entry (or every entry), as the
// object sets read the rows.
const ObjSetRule* FirstRuleFor(const ObjSetRule* rules, std::uint32_t id, int entry)
{
    // A row with room -1 ends the table. The order of the rows counts: a row for any entry placed
    // before a row for one entry hides it, since the search stops at the first match. Null means
    // that no row covers the object.
    for (const ObjSetRule* r = rules; r->room != -1; ++r)
        if (r->id == id && (r->number == entry || r->number == ObjSetRule::kAnyNumber))
            return r;
    return nullptr;
}

TEST_F(PrologueRoomsTest, BothRoomsPlacementConditionsAreInTheRegistry)
{
    constexpr std::uint32_t kKeep = ObjSetRule::kAlwaysNear, kHold = ObjSetRule::kHeld;
    // A row gives the expected hook, the flag that lets the object appear, the flag that removes
    // it and the option bits, with -1 for no flag. Room 0x1b0's em0000 entry 0, for example,
    // appears with kBattleBegin, goes with kHardMode and has the keep bit alone.
    const struct {
        int room;
        std::uint32_t id;
        int entry;
        ObjSetRuleCallback hook;
        int appear, gone;
        std::uint32_t bits;
    } cases[] = {
        {cR1c0::kRoom, cR1c0::kPl0040, 0, nullptr, -1, -1, kKeep | kHold},
        {cR1c0::kRoom, OpeningRooms::kEm0000, 0, nullptr, -1, -1, kKeep | kHold},
        {cR1c0::kRoom, es0128::kId, 0, nullptr, cR1c0::kOpeningReleased, -1, 0},
        {cR1b0::kRoom, 0x411b3, 4, cR1b0::BatchHook, -1, cR1b0::kEndEventEnd, 0},
        {cR1b0::kRoom, 0x503ff, 7, cR1b0::BatchHook, -1, cR1b0::kEndEventEnd, 0},
        {cR1b0::kRoom, OpeningRooms::kEm0000, 0, cR1b0::EnemySetHook, cR1b0::kBattleBegin, cR1b0::kHardMode, kKeep},
        {cR1b0::kRoom, cR1b0::kPl0042, 3, nullptr, cR1b0::kClimaxEndDone, -1, kKeep},
        {cR1b0::kRoom, 0x503e1, 2, cR1b0::SlowPieceHook, cR1b0::kClimaxEndDone, -1, kKeep},
        {cR1b0::kRoom, 0x50308, 0, cR1b0::OwnClockHook, cR1b0::kClimaxEndDone, -1, kKeep},
        {cR1b0::kRoom, gm030e::kId, 2, cR1b0::BatchHook, cR1b0::kClimaxEndDone, cR1b0::kEndEventEnd, kKeep | kHold},
        {cR1b0::kRoom, 0x50088, 9, nullptr, cR1b0::kEndEvent, -1, kKeep},
        {cR1b0::kRoom, 0x5022f, 1, nullptr, cR1b0::kEndEvent, -1, kKeep},
    };
    for (const auto& c : cases) {
        const ObjSetArea* area = ObjSetTables::FindArea(c.room);
        ASSERT_NE(area, nullptr) << c.room;
        const ObjSetRule* r = FirstRuleFor(area->rules, c.id, c.entry);
        ASSERT_NE(r, nullptr) << std::hex << c.id;
        EXPECT_EQ(r->room, c.room);
        EXPECT_EQ(r->callback, c.hook) << std::hex << c.id;
        EXPECT_EQ(r->flagA, c.appear) << std::hex << c.id;
        EXPECT_EQ(r->flagB, c.gone) << std::hex << c.id;
        EXPECT_EQ(r->flags, c.bits) << std::hex << c.id;
    }
    // Neither room places what it does not name.
    EXPECT_EQ(FirstRuleFor(cR1b0::PlacementRules(), 0x5022d, 0), nullptr) << "gm022d has entry 1 alone";
    EXPECT_EQ(FirstRuleFor(cR1c0::kPlacementRules, cR1c0::kPl0040, 1), nullptr);
    int rows = 0;
    // Counts the rows up to the terminator, which is left out of the total, so a row added to the
    // table without its constant shows up here.
    for (const ObjSetRule* r = cR1b0::PlacementRules(); r->room != -1; ++r)
        ++rows;
    EXPECT_EQ(rows, cR1b0::kPlacementRows);
}


TEST_F(PrologueRoomsTest, Entry1ClearsTheClimaxFlagsReplaysTheClimaxEndAndMovesToRoomA10)
{
    // Both flags are up as if the climax had been played before. Start has to clear them for entry
    // point 1, or the first Update would find the climax end already done and have nothing to
    // replay.
    SetProgressFlag(cR1b0::kClimaxEnd);
    SetProgressFlag(cR1b0::kClimaxEndDone);
    gGameProgress.checkpoint.entryPoint = 1;
    auto* r = Make<cR1b0>(cR1b0::kRoom, "cR1b0");
    r->Start();
    EXPECT_EQ(IsProgressFlagSet(cR1b0::kClimaxEnd), 0);
    EXPECT_EQ(IsProgressFlagSet(cR1b0::kClimaxEndDone), 0);
    r->Update();
    EXPECT_EQ(IsProgressFlagSet(cR1b0::kClimaxEnd), 1);
    // Ten frames more than the 300-frame wait, which leaves room for the task to set its done flag
    // and request the next room.
    Frames(310);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0xa10);
    EXPECT_EQ(IsProgressFlagSet(cR1b0::kClimaxEndDone), 1) << "after the 300-frame wait";
}

// The start-up events end with the platform restarting its flight; its
// start word starts the flight, which starts the platform battle: the
// music's situation becomes (0, 206).
TEST_F(PrologueRoomsTest, TheStartUpEventsStartTheFlightWhichStartsThePlatformBattle)
{
    gm030e* platform = PlaceStructure();
    world.Place(cR1b0::kPl0042, 0);
    // With the climax end marked as done, the start-up events are the next stage, and the room
    // reaches them without playing the climax.
    SetProgressFlag(cR1b0::kClimaxEnd);
    SetProgressFlag(cR1b0::kClimaxEndDone);
    // The sound state is emptied first, so that track 206 can only come from the battle this
    // flight starts.
    SoundResetSituation();
    SoundState::Clear();
    auto* r = Make<cR1b0>(cR1b0::kRoom, "cR1b0");
    r->BeginLoad();
    r->Start();
    Hw::cDebugCapture log;
    for (int frame = 0; frame < 600 && IsProgressFlagSet(cR1b0::kStartupEnd) == 0; ++frame)
        Frames(1);
    ASSERT_EQ(IsProgressFlagSet(cR1b0::kStartupEnd), 1);
    EXPECT_EQ(gm030e::StartWord(platform), 1);
    // The room's frames raise the start word but do not update the platform here. The platform
    // reads the word in its own Update, which the test calls itself, so no start is logged before
    // that.
    EXPECT_EQ(roomtest::Occurrences(log.Text(), "[gm030e] flight started"), 0) << "heard at its next Update";
    platform->Update();
    platform->Update();
    EXPECT_EQ(roomtest::Occurrences(log.Text(), "[gm030e] flight started"), 1);
    std::int32_t bank = -1, track = -1;
    SoundGetBgmSituation(&bank, &track);
    EXPECT_EQ(track, 206);
    // Writing 1 over a word that is already 1 is not a new request: the next Update must leave the
    // log at one start.
    gm030e::SetStartWord(cR1b0::Platform(), 1);
    platform->Update();
    EXPECT_EQ(roomtest::Occurrences(log.Text(), "[gm030e] flight started"), 1) << "once while the word stays up";
    r->Release();
    SoundResetSituation();
    SoundState::Clear();
}

TEST_F(PrologueRoomsTest, ADeadPlayerCountsOneActionLess)
{
    auto* r = Make<cR1b0>(cR1b0::kRoom, "cR1b0");
    r->Start();
    // A dead player takes one off the count before it is compared. With three actions landed,
    // HasThreeActions holds while the player lives; after a death the effective count is 2, so one
    // and two still hold and three does not.
    const struct {
        int count;
        int dead;
        int one, two, three;
    } cases[] = {{1, 0, 1, 0, 0}, {1, 1, 0, 0, 0}, {3, 0, 1, 1, 1}, {3, 1, 1, 1, 0}};
    for (const auto& c : cases) {
        r->actionCount = c.count;
        PlayerDrillWords().deathWord = c.dead;
        EXPECT_EQ(r->HasOneAction(), c.one) << c.count << " " << c.dead;
        EXPECT_EQ(r->HasTwoActions(), c.two) << c.count << " " << c.dead;
        EXPECT_EQ(r->HasThreeActions(), c.three) << c.count << " " << c.dead;
    }
    PlayerDrillWords().deathWord = 0;
    SetProgressFlag(cR1b0::kStartup);
    // The last table row left the count at 3. One raised action word, taken up by a single Update,
    // brings both the count and the counter on the screen to 4.
    PlayerDrillWords().actionWord = 1;
    r->Update();
    EXPECT_EQ(r->actionCount, 4);
    EXPECT_EQ(r->counterElement.Value(), 4) << "the counter shows it";
}

// A visit after the start-up: the battle, three landed actions (an action
// every 30 frames) with the seal break after the second, the end events and
// the chapter end; the flags in their order.
TEST_F(PrologueRoomsTest, ThreeLandedActionsEndTheBattleAndTheEndEventsEndTheChapter)
{
    // A difficulty below 3, so the seal break event is really played between the second and the
    // third action.
    gGameProgress.difficulty = 1;
    auto* r = Make<cR1b0>(cR1b0::kRoom, "cR1b0");
    world.Place(cR1b0::kPl0042, 0);
    for (int f : {cR1b0::kClimaxEnd, cR1b0::kClimaxEndDone, cR1b0::kStartup, cR1b0::kStartupEnd})
        SetProgressFlag(f);
    r->BeginLoad();
    r->Start();
    const int order[] = {cR1b0::kBattleBegin,   cR1b0::kSlowStarted,  cR1b0::kActionFirst,   cR1b0::kActionSecond,
                         cR1b0::kSealBreak,     cR1b0::kSealBreakEnd, cR1b0::kActionThird,   cR1b0::kActionClear,
                         cR1b0::kEndEvent,      cR1b0::kEndEvent0End, cR1b0::kEndEvent1End,  cR1b0::kEndEventEnd,
                         cR1b0::kShopEvent,     cR1b0::kClear};
    std::map<int, int> setAt;
    for (int frame = 0; frame < 2000 && setAt.size() < std::size(order); ++frame) {
        // An action lands on frames 29, 59, 89 and so on, but not before the battle has begun nor
        // after the third has been counted.
        if (frame % 30 == 29 && r->actionCount < 3 && IsProgressFlagSet(cR1b0::kBattleBegin))
            PlayerDrillWords().actionWord = 1;
        Frames(1);
        for (int f : order)
            if (IsProgressFlagSet(f) && setAt.count(f) == 0)
                setAt[f] = frame;
    }
    ASSERT_EQ(setAt.size(), std::size(order));
    // Neighbouring flags may be set within one frame, so equal frames pass. The second and third
    // actions are compared strictly below, because the seal break lies between them.
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LE(setAt[order[i - 1]], setAt[order[i]]) << order[i - 1] << " before " << order[i];
    EXPECT_LT(setAt[cR1b0::kActionSecond], setAt[cR1b0::kActionThird]);
    EXPECT_EQ(r->actionCount, 3);
    EXPECT_EQ(IsProgressFlagSet(cR1b0::kSlowOut), 0) << "the slow time had not run out";
    EXPECT_EQ(IsProgressFlagSet(cR1b0::kHardMode), 1) << "set by the end events";
    EXPECT_EQ(SceneManager::IsChapterEnded(), 1);
    // The chapter's end is global state, so it is taken back here before another test can read it.
    SceneManager::ClearChapterEnded();
}

TEST_F(PrologueRoomsTest, AnEmptiedGaugeShowsHint10For180FramesThenTheGaugesHintAndADeathHidesIt)
{
    auto* r = Make<cR1b0>(cR1b0::kRoom, "cR1b0");
    r->Start();
    // A gauge of 500 is in the upper range and gives hint 11. The second call with the same gauge
    // must not show it again, which the unchanged show count proves.
    gGameProgress.gauge = 500.0f;
    r->UpdateHint();
    EXPECT_EQ(HintManager::Shown(), 11) << "400 or more";
    EXPECT_EQ(HintManager::ShownValue(), 180);
    const int shows = HintManager::ShowCount();
    r->UpdateHint();
    EXPECT_EQ(HintManager::ShowCount(), shows) << "shown only when the state changes";

    gGameProgress.gauge = 0.0f;
    // Hint 10 takes the first 180 of the 400 calls and hint 9 the remaining 220. The total is
    // counted over the whole loop, so a hint 10 that came back later would fail the check too.
    int frames10 = 0;
    for (int frame = 0; frame < 400; ++frame) {
        r->UpdateHint();
        frames10 += HintManager::Shown() == 10 ? 1 : 0;
    }
    EXPECT_EQ(frames10, 180);
    EXPECT_EQ(HintManager::Shown(), 9) << "below 400";
    EXPECT_EQ(HintManager::ShownValue(), 600);

    PlayerDrillWords().deathWord = 1;
    r->UpdateHint();
    EXPECT_EQ(HintManager::Shown(), -1);
    PlayerDrillWords().deathWord = 0;
    // The gauge is still 0, yet hint 9 returns and not hint 10: the notice of an emptied gauge is
    // not played again after the death word clears.
    r->UpdateHint();
    EXPECT_EQ(HintManager::Shown(), 9) << "back once alive";
}

TEST_F(PrologueRoomsTest, OnDifficulties3And4TheSealBreakEventNeverPlays)
{
    // Difficulty 2 is the control case, where the event plays. On 3 and 4 the same flags must be
    // set while the event itself is skipped, so the chain goes on in the same way.
    for (int difficulty : {2, 3, 4}) {
        cGameProgress::Clear();
        gGameProgress.difficulty = difficulty;
        auto* r = Make<cR1b0>(cR1b0::kRoom, "cR1b0");
        // A new partner for each round, standing at the origin with its flags untouched. The test
        // tells whether the event played by finding the partner disabled or moved away from x = 0.
        cGameObj* partner = world.Place(cR1b0::kPl0042, 0);
        for (int f : {cR1b0::kClimaxEnd, cR1b0::kClimaxEndDone, cR1b0::kStartup, cR1b0::kStartupEnd,
                      cR1b0::kBattleBegin})
            SetProgressFlag(f);
        r->Start();
        // Two landed actions are written in directly, which brings the battle to the point of the
        // seal break without playing the first two.
        r->actionCount = 2;
        Frames(20);
        EXPECT_EQ(IsProgressFlagSet(cR1b0::kActionSecond), 1) << difficulty;
        EXPECT_EQ(IsProgressFlagSet(cR1b0::kSealBreak), 1) << difficulty;
        EXPECT_EQ(IsProgressFlagSet(cR1b0::kSealBreakEnd), 1) << difficulty;
        // The seal-break task hides pl0042 while its event plays.
        const bool played = (partner->flags.load() & cObj::kFlagDisabled) != 0 || partner->Position().x != 0.0f;
        EXPECT_EQ(played, difficulty <= 2) << difficulty;
        // The fixture ends one room per test, so the loop ends its own. The pointer is set to null
        // after the delete so that TearDown does not meet a dead room, and the map is cleared so
        // that the next round cannot find the old partner.
        room->Release();
        Hw::Delete(room);
        room = nullptr;
        world.placed.clear();
    }
}

TEST_F(PrologueRoomsTest, TheCameraPathPicksTheSegmentMostInTheCameraToPlayerDirection)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // The eye stays fixed while the player is moved to the middle of the line from the eye to a
    // segment's midpoint. The camera-to-player direction then points exactly at that segment,
    // which makes it the expected choice.
    const D3DXVECTOR4 eye(-50.0f, 15.0f, 30.0f, 1.0f);
    for (int want = 0; want < cR1b0::kSegments; ++want) {
        const cR1b0::cSegment& s = cR1b0::kPath[want];
        const D3DXVECTOR4 mid((s.start.x + s.end.x) / 2, (s.start.y + s.end.y) / 2, (s.start.z + s.end.z) / 2, 1);
        // The player halfway toward that segment's midpoint.
        const D3DXVECTOR4 player((eye.x + mid.x) / 2, (eye.y + mid.y) / 2, (eye.z + mid.z) / 2, 1);
        // -1 lies outside the valid range of 0 to 1, so the two range checks also show that the
        // position was written.
        float t = -1.0f;
        EXPECT_EQ(cR1b0::PickPathSegment(eye, player, identity, &t), want);
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 1.0f);
    }
    // The eye on a segment's start gives 0, at its end 1; a segment of no
    // length gives 0.
    const cR1b0::cSegment one[] = {{{0, 0, 0, 1}, {10, 0, 0, 1}, 12.0f}};
    float t = -1.0f;
    cR1b0::PickSegmentOf(one, 1, D3DXVECTOR4(2.5f, 3.0f, 0, 1), D3DXVECTOR4(5, 0, 0, 1), identity, &t);
    EXPECT_FLOAT_EQ(t, 0.25f);
    // Start and end are the same point, so dividing by the length would be a division by zero. The
    // variable still holds 0.25 from the call before, which shows that the 0 is really written.
    const cR1b0::cSegment none[] = {{{4, 0, 0, 1}, {4, 0, 0, 1}, 12.0f}};
    cR1b0::PickSegmentOf(none, 1, D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(5, 0, 0, 1), identity, &t);
    EXPECT_EQ(t, 0.0f);
}

// The progress flags of each phase group; entering at a phase sets the
// groups before it and no other.
TEST_F(PrologueRoomsTest, EnteringAtAPhaseSetsTheFlagsOfTheEarlierGroupsAlone)
{
    // The outer index is the phase. Entering 0x1c0 at phase 1 sets the first list, 1153 to 1158
    // with 1174 to 1178 as listed, and leaves 1159 and everything in the later lists clear.
    const std::vector<std::vector<int>> c0Groups = {
        {1153, 1175, 1176, 1177, 1178, 1174, 1155, 1156, 1157, 1158},
        {1159, 1161, 1162, 1163, 1179},
        {1164, 1180, 1183},
    };
    // The second group is empty, so entering at phase 2 sets the same flags as at phase 1, namely
    // 1025 and 1026.
    const std::vector<std::vector<int>> b0Groups = {
        {1025, 1026}, {}, {1027, 1028, 1029, 1030, 1031, 1032}, {1033, 1035, 1036},
        {1037, 1038, 1039, 1041}, {1042, 1043, 1044, 1045}, {1046, 1047, 1052},
    };
    const struct {
        int room;
        const std::vector<std::vector<int>>* groups;
    } rooms[] = {{cR1c0::kRoom, &c0Groups}, {cR1b0::kRoom, &b0Groups}};
    for (const auto& r : rooms) {
        const int phases = static_cast<int>(r.groups->size());
        // The last value is one past the last group, the case in which every group counts as
        // earlier and all listed flags are set.
        for (int phase = 0; phase <= phases; ++phase) {
            // The flags are cleared before each entry, since those left by the previous phase
            // would hide a group that is no longer set.
            cGameProgress::Clear();
            EnterRoomAtPhase(r.room, phase);
            for (int g = 0; g < phases; ++g)
                for (int flag : (*r.groups)[g])
                    EXPECT_EQ(IsProgressFlagSet(flag), g < phase ? 1 : 0)
                        << std::hex << r.room << std::dec << " phase " << phase << " flag " << flag;
        }
        // Flags without a name stay clear at every phase.
        for (int flag : {1152, 1154, 1165, 1166, 1167, 1169, 1170, 1172, 1173, 1181, 1182, 1034, 1048, 1049, 1050, 1051})
            EXPECT_EQ(IsProgressFlagSet(flag), 0) << flag;
    }
}

// Event 231's every-frame hook, read at the first frame of each cut: both
// em0000 actors take their alternate mesh groups in cuts 38-40 alone.
TEST_F(PrologueRoomsTest, InCuts38To40OfEvent231BothEm0000ActorsUseTheirAlternateMeshGroups)
{
    // The actors have to be real em0000 objects, because the hook switches a field of that class.
    // The class makers are installed before the factory is asked for them, and both actors live in
    // a heap of 8 MiB owned by the test.
    InstallEnemyClassMakes();
    cObjHeap heap;
    ASSERT_EQ(heap.Create(std::size_t{8} << 20, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    cObj* made[2] = {ObjFactoryCreate(heap, OpeningRooms::kEm0000), ObjFactoryCreate(heap, OpeningRooms::kEm0000)};
    ASSERT_NE(made[0], nullptr);
    ASSERT_NE(made[1], nullptr);
    em0000* actors[2] = {AsEm0000(made[0]), AsEm0000(made[1])};
    ASSERT_NE(actors[0], nullptr);
    cPrologueWorld::actors = actors;
    Module module;
    const EventHookContext context{&module};
    // State carries over between the rows. Cut 39 at frame 4 keeps the 1 that cut 38 set, cut 41
    // at frame 0 goes back to 0, and cut 2 at frame 3 still shows the 1 from the row before, until
    // its own frame 0 clears it.
    const struct {
        int cut;
        float frame;
        int alt;
    } cases[] = {{37, 0.0f, 0}, {38, 0.0f, 1}, {39, 4.0f, 1}, {40, 0.0f, 1}, {40, 9.0f, 1}, {41, 0.0f, 0},
                 {39, 0.0f, 1}, {2, 3.0f, 1}, {2, 0.0f, 0}};
    for (const auto& c : cases) {
        module.Env().cut = c.cut;
        module.Env().frame = c.frame;
        cR1c0::Event231Frame(context);
        for (em0000* e : actors)
            EXPECT_EQ(e->partLookAlt, c.alt) << c.cut << " " << c.frame;
    }
    // Without its actors the hook touches nothing.
    cPrologueWorld::actors = nullptr;
    module.Env().cut = 38;
    module.Env().frame = 0.0f;
    cR1c0::Event231Frame(context);
    // The actors are destroyed while their heap, a local of this test, still exists.
    for (cObj* o : made)
        o->Destroy(true);
}

// The room's Release ends a running trainee spawner (its trainee retired,
// nothing made after it) and forgets the saved weapon sets.
TEST_F(PrologueRoomsTest, ReleaseEndsTheSpawnerAndClearsTheStatics)
{
    auto* r = Make<cR1c0>(cR1c0::kRoom, "cR1c0");
    SetProgressFlag(cR1c0::kOpeningBegun);
    SetProgressFlag(cR1c0::kBattleSetUp);
    r->Start();
    gGameProgress.weaponSets.SetWeapon(0, 0, 5);
    cR1c0::OnTutorialEventCall(0, 0.0f, 0);
    Passes(1);
    ASSERT_EQ(world.made.size(), 1u);
    EXPECT_EQ(cR1c0::statics.weaponsSaved, 1);
    End();
    EXPECT_TRUE(world.made[0]->IsRetired());
    EXPECT_EQ(cR1c0::statics.weaponsSaved, 0);
    EXPECT_EQ(cR1c0::statics.trainees[0].Get(), nullptr);
    // A defeated trainee is what makes a running spawner fill its place after 130 frames. With 300
    // passes and no new object, the spawner task must have ended, and is not merely waiting.
    world.made[0]->hp = 0;
    Passes(300);
    EXPECT_EQ(world.made.size(), 1u) << "the spawner has ended";
    // A tutorial's start after the room has gone starts no spawner.
    cR1c0::OnTutorialEventCall(0, 0.0f, 0);
    Passes(300);
    EXPECT_EQ(world.made.size(), 1u);
    cR1c0::OnTutorialEndEventCall(0, 0.0f, 0);
}

// The four-slot spawner after the gun tutorial's first page: each slot at
// its place round the centre, and off the target list while no special
// move runs.
TEST_F(PrologueRoomsTest, TheRingSpawnerFillsFourSlotsRoundTheCentreUntargetableOutsideASpecialMove)
{
    auto* r = Make<cR1c0>(cR1c0::kRoom, "cR1c0");
    // The strike tutorial's end together with the ring flag selects the four-slot spawner; in the
    // gun tutorial's run, without the ring flag, the same call gave a single trainee.
    for (int f : {cR1c0::kOpeningBegun, cR1c0::kBattleSetUp, cR1c0::kStrikeEnd, cR1c0::kRingSpawner})
        SetProgressFlag(f);
    r->Start();
    cR1c0::OnTutorialEventCall(0, 0.0f, 0);
    Passes(1);
    ASSERT_EQ(world.made.size(), 4u) << "every slot at once";
    // These are x and z. Their mean is the centre, (-1.5, 0), and the offsets from it are (2.3,
    // 1.2), (-2.3, -1.2), (-1.2, 2.3) and (1.2, -2.3): one offset turned by quarter turns, so the
    // four trainees stand equally far from the centre.
    const float places[4][2] = {{0.8f, 1.2f}, {-3.8f, -1.2f}, {-2.7f, 2.3f}, {-0.3f, -2.3f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(world.made[i]->objId, cR1c0::kEm0010);
        EXPECT_EQ(world.made[i]->variant, 3);
        EXPECT_NEAR(world.made[i]->Position().x, places[i][0], 1e-5f) << i;
        EXPECT_NEAR(world.made[i]->Position().z, places[i][1], 1e-5f) << i;
        // The flag is raised by hand, so that the passes below can show whether the spawner leaves
        // it up or clears it.
        world.made[i]->flags.fetch_or(cObj::kFlagTargetable);
    }
    PlayerDrillWords().specialMoveActive = 1;
    Passes(1);
    EXPECT_NE(world.made[0]->flags.load() & cObj::kFlagTargetable, 0u) << "a special move may aim at them";
    PlayerDrillWords().specialMoveActive = 0;
    Passes(1);
    for (cGameObj* o : world.made)
        EXPECT_EQ(o->flags.load() & cObj::kFlagTargetable, 0u);
    // A defeated slot alone is filled again, 130 frames on.
    world.made[2]->hp = 0;
    // One pass short of the wait nothing may appear, and the next pass brings the fifth object. It
    // has to stand at the place of slot 2, the one that was emptied, while the other three slots
    // keep their trainees.
    Passes(129);
    EXPECT_EQ(world.made.size(), 4u);
    Passes(1);
    ASSERT_EQ(world.made.size(), 5u);
    EXPECT_NEAR(world.made[4]->Position().x, places[2][0], 1e-5f);
}

// The flight pieces start as the platform's flight passes their marks;
// without the platform none starts.
TEST_F(PrologueRoomsTest, TheFlightPiecesStartAsThePlatformPassesTheirMarks)
{
    auto* r = Make<cR1b0>(cR1b0::kRoom, "cR1b0");
    r->Start();
    const struct {
        std::uint32_t id;
        int entry;
        float mark;
    } pieces[] = {{0x503fd, 0, 0.0f},     {0x503fa, 1, 850.0f},   {0x503ff, 2, 7480.0f},
                  {0x503f5, 3, 10200.0f}, {0x503f9, 4, 14000.0f}, {0x503f1, 5, 17730.0f},
                  {0x503f7, 6, 22540.0f}, {0x503fa, 7, 25720.0f}, {0x503f3, 8, 30060.0f}};
    // Kept in the order of the table, so that one index serves for a piece and for its mark.
    std::vector<cGameObj*> placed;
    for (const auto& p : pieces)
        placed.push_back(world.Place(p.id, p.entry));
    r->StartFlightPieces();
    for (cGameObj* o : placed)
        EXPECT_FALSE(o->IsAction(cObj::kModeNormal, 1)) << "no platform";
    gm030e* platform = PlaceStructure();
    // The values lie just below and exactly on the marks: at 849 the piece marked 850 must still
    // wait, and at 850 it starts. The progress rises throughout, so pieces started earlier are
    // expected to be still in their action.
    for (float progress : {0.0f, 849.0f, 850.0f, 14000.0f, 30059.0f, 30060.0f}) {
        platform->routeFrameBase = progress;
        r->StartFlightPieces();
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_EQ(placed[i]->IsAction(cObj::kModeNormal, 1), progress >= pieces[i].mark) << progress << " " << i;
    }
}

// The camera rig along its path: pathT steps by 0.005 and is held at 1 for
// a frame before the next segment (7 wraps to 0); the distance eases
// toward the segment's by 0.02; the blend eases down, jumps to 150 on the
// right stick and reads 30 under script control; the low camera narrows
// the field of view for 10 frames after its word.
TEST_F(PrologueRoomsTest, TheCameraRigStepsAlongThePathAndEasesItsDistanceBlendAndFieldOfView)
{
    auto* r = Make<cR1b0>(cR1b0::kRoom, "cR1b0");
    r->Start();
    player.Position() = D3DXVECTOR4(-50.0f, 10.0f, 30.0f, 1.0f);
    // With reselection off, the rig walks on from the segment and position given here instead of
    // picking a segment from the camera's direction.
    r->pathReselect = 0;
    r->pathSegment = 7;
    r->pathT = 0.985f;
    r->cameraDistance = 14.0f;
    // From 0.985 the steps give 0.99, 0.995 and 1.0. The segment is still 7 at 1.0, and the fourth
    // call moves to segment 0 with t back at 0.
    const float ts[] = {0.99f, 0.995f, 1.0f, 0.0f, 0.005f};
    const int segments[] = {7, 7, 7, 0, 0};
    for (int i = 0; i < 5; ++i) {
        r->UpdateCamera();
        EXPECT_NEAR(r->pathT, ts[i], 1e-5f) << i;
        EXPECT_EQ(r->pathSegment, segments[i]) << i;
    }
    // Segment 7 eases toward 12, then segment 0 holds 12 (snapped within 0.02).
    EXPECT_NEAR(r->cameraDistance, 14.0f - 5 * 0.02f, 1e-4f);
    EXPECT_NEAR(r->cameraBlend, 60.0f - 5 * 0.5f, 1e-4f);
    // The rig looks at a point 0.5 above the player's position, so the distance of the eye is
    // measured from there.
    const D3DXVECTOR4 target(player.Position().x, player.Position().y + 0.5f, player.Position().z, 1.0f);
    const D3DXVECTOR4 away(r->cameraEye.x - target.x, r->cameraEye.y - target.y, r->cameraEye.z - target.z, 0.0f);
    EXPECT_LE(std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z), r->cameraDistance + 1e-3f)
        << "the eye is pulled in to the distance";

    gPadState[0].rightX = 0.5f;
    r->UpdateCamera();
    EXPECT_EQ(r->pathReselect, 1);
    EXPECT_EQ(r->cameraBlend, 150.0f);
    gPadState[0].rightX = 0.0f;

    // This bit of word 2 puts the game under script control. The blend must read 30 while the eye
    // stays where it was, so an event's own camera is not fought over.
    GameFlags::SetBits(2, 0x80000000u);
    const D3DXVECTOR4 eye = r->cameraEye;
    r->UpdateCamera();
    EXPECT_EQ(r->cameraBlend, 30.0f);
    EXPECT_EQ(r->cameraEye.x, eye.x) << "nothing placed under script control";
    GameFlags::ClearBits(2, 0x80000000u);

    // The two angles in radians are 55 and 28 degrees. The narrowing step of 0.02094395 is 1.2
    // degrees a frame, the widening step of 0.0034906585 is 0.2 degrees.
    constexpr float kWide = 0.9599311f, kNarrow = 0.4886922f;
    EXPECT_FLOAT_EQ(r->cameraFov, kWide);
    PlayerDrillWords().lowCameraWord = 1;
    r->UpdateCamera();
    EXPECT_EQ(r->lowCameraTimer, 10);
    EXPECT_NEAR(r->cameraFov, kWide - 0.02094395f, 1e-5f);
    // Held: the view narrows by that step a frame and snaps to the goal.
    int frames = 1;
    while (r->cameraFov != kNarrow && frames < 100) {
        r->UpdateCamera();
        ++frames;
    }
    EXPECT_EQ(frames, 23);
    // Let go: the timer of 10 counts down, narrow while above 0, then the
    // view widens by the smaller step.
    PlayerDrillWords().lowCameraWord = 0;
    // Nine calls take the timer from 10 to 1 and the view stays narrow. The tenth brings it to 0
    // and already widens the view by the first small step.
    for (int i = 0; i < 9; ++i) {
        r->UpdateCamera();
        EXPECT_EQ(r->cameraFov, kNarrow) << i;
    }
    r->UpdateCamera();
    EXPECT_EQ(r->lowCameraTimer, 0);
    EXPECT_NEAR(r->cameraFov, kNarrow + 0.0034906585f, 1e-5f);
}

// Soft event 16 (the slow time ran out): at its point (cut 0) the slow
// motion stops; the platform moves on by 10 a frame except in cut 2.
TEST_F(PrologueRoomsTest, TheTimeUpEventStopsTheSlowMotionAtItsPointAndMovesThePlatformOutsideCut2)
{
    auto* r = Make<cR1b0>(cR1b0::kRoom, "cR1b0");
    r->Start();
    Module module;
    const EventHookContext context{&module};
    // The slow motion is started first, so the stop can be observed. The first call is at the
    // right cut and frame but has no platform, and must leave it running.
    SlowMotionManager::Start(0);
    module.Env().cut = 0;
    cR1b0::SoftEvent16Frame(context);
    EXPECT_EQ(SlowMotionManager::IsRunning(), 1) << "no platform: nothing";
    cGameObj* platform = PlaceStructure();
    // The platform's z goes 0, 10, 10, 20, 30. Cut 2 adds nothing, and cut 3 shows that the move
    // is not tied to a cut's first frame. Cut 0 comes last because it stops the slow motion, which
    // nothing here starts again.
    const struct {
        int cut;
        float frame;
        float z;
    } cases[] = {{1, 0.0f, 10.0f}, {2, 0.0f, 10.0f}, {3, 5.0f, 20.0f}, {0, 0.0f, 30.0f}};
    for (const auto& c : cases) {
        module.Env().cut = c.cut;
        module.Env().frame = c.frame;
        cR1b0::SoftEvent16Frame(context);
        EXPECT_EQ(platform->Position().z, c.z) << c.cut;
        EXPECT_EQ(SlowMotionManager::IsRunning(), c.cut == 0 ? 0 : 1) << c.cut;
    }
}

// The entry of (kind, number) in the event hook tables: the global lists'
// last (a later list wins), or the room's list.
EventHookEntry* HookEntry(int kind, int room, int number)
{
    EventHookEntry* found = nullptr;
    // Kind 0 looks through the global lists without stopping at a match, so the last list naming
    // the number wins. Other kinds look in the list of the given room, whose table ends at room
    // -1. Null means that no entry carries the number.
    if (kind == 0) {
        for (EventHookEntry* const* list = CurrentGlobalEventHookTable(); *list != nullptr; ++list)
            if (EventHookEntry* e = FindEventHookEntry(*list, number))
                found = e;
        return found;
    }
    for (const RoomEventHookList* r = CurrentRoomEventHookTable(); r->room != -1; ++r)
        if (r->room == room)
            found = FindEventHookEntry(r->list, number);
    return found;
}

// Start puts both rooms' hooks into the events' entries (the soft events
// 160 and 170 start the spawner, 161 and 162 end it); Release takes them
// out again.
TEST_F(PrologueRoomsTest, StartRegistersTheEventHooksAndReleaseRemovesThem)
{
    // The null columns are expectations too: a hook put into the wrong slot fails, even if the
    // right slot is also filled. Events 227 and 231 share one start hook.
    const struct {
        int room, kind, number;
        EventHook start, frame;
        EventParamHook param;
        EventHook end;
    } cases[] = {
        {cR1c0::kRoom, 0, 227, cR1c0::Event227Start, nullptr, nullptr, nullptr},
        {cR1c0::kRoom, 0, 231, cR1c0::Event227Start, cR1c0::Event231Frame, nullptr, cR1c0::Event231End},
        {cR1c0::kRoom, 0, 94, nullptr, nullptr, cR1c0::Event94Call, nullptr},
        {cR1c0::kRoom, 0, 95, cR1c0::Event95Start, cR1c0::Event95Frame, nullptr, cR1c0::Event95End},
        {cR1c0::kRoom, 0, 31, cR1c0::Event31Start, nullptr, nullptr, nullptr},
        {cR1c0::kRoom, 1, 160, nullptr, nullptr, cR1c0::OnTutorialEventCall, nullptr},
        {cR1c0::kRoom, 1, 170, nullptr, nullptr, cR1c0::OnTutorialEventCall, nullptr},
        {cR1c0::kRoom, 1, 161, nullptr, nullptr, cR1c0::OnTutorialEndEventCall, nullptr},
        {cR1c0::kRoom, 1, 162, nullptr, nullptr, cR1c0::OnTutorialEndEventCall, nullptr},
        {cR1b0::kRoom, 0, 133, cR1b0::StartupEventStart, cR1b0::Event133Frame, nullptr, cR1b0::Event133End},
        {cR1b0::kRoom, 0, 201, cR1b0::StartupEventStart, nullptr, nullptr, nullptr},
        {cR1b0::kRoom, 0, 135, cR1b0::StartupEventStart, nullptr, nullptr, nullptr},
        {cR1b0::kRoom, 0, 228, cR1b0::EndEventStart, nullptr, nullptr, nullptr},
        {cR1b0::kRoom, 0, 34, cR1b0::Event34Start, nullptr, cR1b0::Event34Call, nullptr},
        {cR1b0::kRoom, 1, 1, nullptr, cR1b0::SoftEvent1Frame, nullptr, nullptr},
        {cR1b0::kRoom, 1, 16, nullptr, cR1b0::SoftEvent16Frame, nullptr, nullptr},
    };
    for (int roomId : {cR1c0::kRoom, cR1b0::kRoom}) {
        // Made through the base class, since the loop handles two room classes and needs nothing
        // but Start from them.
        auto* r = Make<cRoom>(roomId, roomId == cR1c0::kRoom ? "cR1c0" : "cR1b0");
        ASSERT_NE(r, nullptr);
        r->Start();
        for (const auto& c : cases) {
            if (c.room != roomId)
                continue;
            const EventHookEntry* e = HookEntry(c.kind, c.room, c.number);
            ASSERT_NE(e, nullptr) << c.number;
            EXPECT_EQ(e->start, c.start) << c.number;
            EXPECT_EQ(e->frame, c.frame) << c.number;
            EXPECT_EQ(e->param, c.param) << c.number;
            EXPECT_EQ(e->end, c.end) << c.number;
        }
        End();
        // The entries must still be found after the room has ended, with their four slots empty:
        // the release takes out the functions and leaves the tables in place.
        for (const auto& c : cases)
            if (c.room == roomId) {
                const EventHookEntry* e = HookEntry(c.kind, c.room, c.number);
                EXPECT_TRUE(e->start == nullptr && e->frame == nullptr && e->param == nullptr && e->end == nullptr)
                    << c.number;
            }
    }
}

// ---- room 0x1c0 on its scene flag areas: area 0 (the hint area) at x = 0,
// area 1 (the area event's) at x = 10.
struct PrologueAreasTest : roomtest::RoomScriptTest {
    void SetUp() override
    {
        // The base rig is set up before the areas are loaded, and the hints are reset so that -1
        // can be read as "none shown". The world member supplies the placement hooks, as in the
        // other fixture.
        RoomScriptTest::SetUp();
        HintManager::Reset();
        LoadAreas(cR1c0::kRoom, roomtest::AreasOnLine({{0, 0}, {1, 1}}));
    }
    cPrologueWorld world;
};

TEST_F(PrologueAreasTest, AfterTheLiftUpArea0ShowsHint12AndArea1StartsTheAreaEventThenTheLeave)
{
    auto* r = static_cast<cR1c0*>(MakeRoom(cR1c0::kRoom, "cR1c0"));
    ASSERT_NE(r, nullptr);
    // Every stage up to the lift-up's beginning is marked, but not its end. The first three frames
    // inside area 0 can then show that the hint waits for that last flag.
    for (int f : {cR1c0::kOpeningBegun, cR1c0::kBattleSetUp, cR1c0::kStrikeBegun, cR1c0::kStrikeEnd,
                  cR1c0::kPunchBegun, cR1c0::kPunchEnd, cR1c0::kTamagoroBegun, cR1c0::kGunBegun, cR1c0::kGunEnd,
                  cR1c0::kGunBattleEnd, cR1c0::kLiftUpBegun})
        SetProgressFlag(f);
    r->Start();
    At(0);
    Frames(3);
    EXPECT_EQ(HintManager::Shown(), -1) << "not before the lift-up is done";
    SetProgressFlag(cR1c0::kLiftUpDone);
    Frames(3);
    EXPECT_EQ(HintManager::Shown(), 12);
    EXPECT_EQ(r->areaHintShown, 1);
    const int shows = HintManager::ShowCount();
    Frames(3);
    EXPECT_EQ(HintManager::ShowCount(), shows) << "shown once while inside";
    where = -1000.0f;
    Frames(1);
    EXPECT_EQ(HintManager::Shown(), -1) << "hidden on leaving";
    EXPECT_EQ(r->areaHintShown, 0);
    // The area event has not begun by now, although the lift-up is done: standing in area 0 and
    // leaving it must not set it off.
    EXPECT_EQ(IsProgressFlagSet(cR1c0::kAreaEventBegun), 0);

    At(1);
    const int order[] = {cR1c0::kAreaEventBegun, cR1c0::kAreaEventDone, cR1c0::kEv1fRead, cR1c0::kLeaving};
    std::map<int, int> setAt;
    for (int frame = 0; frame < 400 && setAt.size() < std::size(order); ++frame) {
        Frames(1);
        for (int f : order)
            if (IsProgressFlagSet(f) && setAt.count(f) == 0)
                setAt[f] = frame;
    }
    ASSERT_EQ(setAt.size(), std::size(order));
    EXPECT_LE(setAt[cR1c0::kAreaEventBegun], setAt[cR1c0::kAreaEventDone]);
    // The event's end and the read of the next one fall in the same frame, while the leave has to
    // come at least one frame later.
    EXPECT_EQ(setAt[cR1c0::kAreaEventDone], setAt[cR1c0::kEv1fRead]);
    EXPECT_LT(setAt[cR1c0::kAreaEventDone], setAt[cR1c0::kLeaving]);
    // The leaving flag comes before the room request, so some frames are run before the requested
    // room is read.
    Frames(60);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), cR1c0::kNextRoom);
}

} // namespace
