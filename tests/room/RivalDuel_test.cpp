// Room 0x510 through its trigger and watcher tables: the gm0507 volleys
// every 480 frames over the present entries 0-17 (off when the game
// resumes inside fight 1), the resume skip of fight 2, the restart flag,
// the finish chain's skip, and the event speeds.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomScriptRig.h"
#include "enemy/CourseEnemyWords.h"
#include "event/EventPlayer.h"
#include "fixtures/PosWriter.h"
#include "gimmick/CourseGimmicks.h"
#include "hw/debug/HwDebug.h"
#include "obj/catalogue/cBreakObj.h"
#include "player/PlayerCourseRide.h"
#include "player/PosJumpTable.h"
#include "room/CourseServices.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR510.h"
#include "scene/BattleControl.h"
#include "scene/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/SceneFlagStore.h"

#include <list>
#include <map>
#include <set>
#include <vector>

namespace {

namespace Pool = ScenarioManager;

// The placements, and the gm0507 entries the spawner finds present.
struct cDuelWorld : roomtest::cPlacements {
    std::set<int> volleyEntries;
    static inline cDuelWorld* duel = nullptr;

    static int Present(std::uint32_t id, int entry)
    {
        return id == cR510::kGm0507 && duel->volleyEntries.count(entry) != 0 ? 1 : 0;
    }
    cDuelWorld()
    {
        placedHp = 0;
        anyEntry = false;
        atSpawn = false;
        serial = 500;
        duel = this;
        cR510::SetEntryQuery(Present);
    }
    ~cDuelWorld()
    {
        cR510::SetEntryQuery(nullptr);
        duel = nullptr;
    }
};

struct RivalDuelTest : roomtest::RoomScriptTest {
    RivalDuelTest() { playerHp = 0; }
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        CourseEnemyWords::Clear();
        CourseGimmicks::Clear();
        gPlayerCourseRide.Reset();
        gCourseServiceLog = cCourseServiceLog();
        EventPlayer::Instance().EndSkipChain();
        EventPlayer::Instance().SetLastSkipped(0);
        player.vitality = 1000;
    }
    void TearDown() override
    {
        DropRoom();
        EventPlayer::Instance().SetLastSkipped(0);
        RoomScriptTest::TearDown();
    }
    // Every flag from 2560 up to `last`, then the room.
    cR510* Make(int last, std::initializer_list<int> more = {})
    {
        for (int f = cR510::kMissionStart; f <= last; ++f)
            SetProgressFlag(f);
        for (int f : more)
            SetProgressFlag(f);
        if (MakeRoom(cR510::kRoom, "cR510") != nullptr)
            room->Start();
        return static_cast<cR510*>(room);
    }
    void Frames(int n) { Steps(n); }
    std::vector<cGameObj*> Volley(std::size_t from) const
    {
        std::vector<cGameObj*> v;
        for (std::size_t i = from; i < world.made.size(); ++i)
            if (world.made[i]->objId == cR510::kGm0507)
                v.push_back(world.made[i]);
        return v;
    }

    cDuelWorld world;
};

TEST_F(RivalDuelTest, TheSpawnerSendsAVolleyEvery480FramesOverThePresentEntries)
{
    world.volleyEntries = {0, 1, 3, 10, 17};
    cGameObj* carrier = world.Place(cR510::kGm050d);
    cR510* r = Make(cR510::kBeginEvEnd);
    Frames(1);
    ASSERT_EQ(IsProgressFlagSet(cR510::kFight1Begin), 1) << "row 1 fired";
    EXPECT_EQ(IsProgressFlagSet(cR510::kRestartSaved), 1) << "row 1 saves restart point 10";
    ASSERT_EQ(r->volleys, 1) << "the watcher runs after the row in the same frame";
    const std::vector<cGameObj*> first = Volley(0);
    ASSERT_EQ(first.size(), 5u);
    struct cWant {
        int delay;
        float angle;
        int third;
    };
    const cWant want[] = {{0, 0.0f, 0}, {0, 5.0f, 1}, {0, 15.0f, 0}, {240, 5.0f, 0}, {240, 40.0f, 0}};
    for (std::size_t i = 0; i < first.size(); ++i) {
        const CourseGimmicks::cWords* w = CourseGimmicks::For(first[i]);
        EXPECT_EQ(w->delay, want[i].delay) << i;
        EXPECT_FLOAT_EQ(w->angle, want[i].angle) << i;
        EXPECT_EQ(w->thirdWord, want[i].third) << i;
        EXPECT_EQ(w->carrier, carrier) << "attached to gm050d";
    }
    const std::size_t made = world.made.size();
    Frames(479);
    EXPECT_EQ(r->volleys, 1);
    Frames(1);
    EXPECT_EQ(r->volleys, 2);
    EXPECT_EQ(Volley(made).size(), 5u);
}

TEST_F(RivalDuelTest, ResumedInsideFightOneTheSpawnerStaysOff)
{
    world.volleyEntries = {0, 1, 2};
    world.Place(cR510::kGm050d);
    cR510* r = Make(cR510::kFight1Begin);
    EXPECT_EQ(r->spawnerOff, 1);
    Frames(600);
    EXPECT_EQ(r->volleys, 0);
    EXPECT_TRUE(Volley(0).empty());
}

TEST_F(RivalDuelTest, WithoutTheCarrierNoVolleyIsSent)
{
    world.volleyEntries = {0};
    cR510* r = Make(cR510::kBeginEvEnd);
    Frames(10);
    EXPECT_EQ(r->volleys, 0);
}

TEST_F(RivalDuelTest, AResumeInFightTwoEndsItAtOnce)
{
    cR510* r = Make(cR510::kFight2Begin, {cR510::kRestartSaved});
    EXPECT_EQ(r->resumeSkip, 1);
    Frames(1);
    EXPECT_EQ(IsProgressFlagSet(cR510::kFight2End), 1);
    EXPECT_EQ(r->resumeSkip, 0);
}

TEST_F(RivalDuelTest, TheRivalBelowSixtyPercentEndsFightTwoUnlessInvulnerable)
{
    cGameObj* rival = world.Place(cR510::kEm1002);
    rival->SetHp(700, 1000);
    cR510* r = Make(cR510::kFight2Begin);
    EXPECT_EQ(r->Fight2Done(), 0);
    rival->SetHp(590, 1000);
    CourseEnemyWords::For(rival)->invulnerable = 1;
    EXPECT_EQ(r->Fight2Done(), 0);
    CourseEnemyWords::For(rival)->invulnerable = 0;
    gPlayerCourseRide.actionLock = 1;
    EXPECT_EQ(r->Fight2Done(), 0) << "refused while the player's action lock is set";
    gPlayerCourseRide.actionLock = 0;
    EXPECT_EQ(r->Fight2Done(), 1);
}

TEST_F(RivalDuelTest, TheFinishChainPlaysEveryEventUnlessOneIsSkipped)
{
    for (const int skipped : {0, 1}) {
        SCOPED_TRACE(skipped);
        // A skip chain already holding a skip: the first event counts skipped.
        EventPlayer::Instance().EndSkipChain();
        if (skipped != 0)
            EventPlayer::Instance().StartCounter();
        EventPlayer::Instance().SetLastSkipped(skipped);
        Hw::cDebugCapture capture;
        Make(cR510::kFight3End);
        Frames(3);
        for (int f = 2575; f <= 2579; ++f)
            EXPECT_EQ(IsProgressFlagSet(f), 1) << f;
        EXPECT_TRUE(capture.Contains("finish event 0x77"));
        for (const char* later : {"0x78", "0x79", "0x83", "0x84"})
            EXPECT_EQ(capture.Contains(std::string("finish event ") + later), skipped == 0) << later;
        EXPECT_EQ(gCourseServiceLog.chapterEnds, 1);
        room->Release();
        Hw::Delete(room);
        room = nullptr;
        cGameProgress::Clear();
        gCourseServiceLog = cCourseServiceLog();
    }
}

TEST_F(RivalDuelTest, TheCarrierTakesTheBuildingPiecesWhenPlaced)
{
    cGameObj* carrier = world.Place(cR510::kGm050d);
    cGameObj* building = world.Place(cR510::kGm050c);
    Make(cR510::kMissionStart);
    cR510::PlacementHookA(carrier);
    EXPECT_EQ(CourseGimmicks::For(building)->carrier, carrier);
    cGameObj* other = world.New(cR510::kGm0507);
    cR510::PlacementHookB(other);
    cR510::PlacementHookB(other);
    EXPECT_EQ(CourseGimmicks::For(other)->carrier, carrier) << "attached once";
    int hooked = 0;
    for (const ObjSetRule* r = cR510::PlacementRules(); r->room != -1; ++r)
        hooked += r->callback != nullptr ? 1 : 0;
    EXPECT_EQ(hooked, 18) << "gm050c, bm0510, gm0507 0-5, gm050d, bg0200-bg0204, gm0630, gm0509, em1000, em1002";
}

// The second rival's placement takes the battle's focus off the first one;
// a focus on another enemy, and the first rival's own placement, keep it.
TEST_F(RivalDuelTest, TheSecondRivalsPlacementClearsTheFocusOnTheFirst)
{
    cGameObj* first = world.Place(cR510::kEm1000);
    cGameObj* second = world.Place(cR510::kEm1002);
    cGameObj* other = world.New(0x20000);
    Make(cR510::kMissionStart);
    Battle().focus.Set(other);
    cR510::PlacementHookRival(second);
    EXPECT_EQ(Battle().Focus(), other) << "only a focus on em1000 is cleared";
    Battle().focus.Set(first);
    cR510::PlacementHookRival(first);
    EXPECT_EQ(Battle().Focus(), first) << "em1000's own placement keeps it";
    cR510::PlacementHookRival(second);
    EXPECT_EQ(Battle().Focus(), nullptr);
    EXPECT_EQ(CourseEnemyWords::For(second)->stateWords[2], 1);
    Battle().focus.Clear();
}

// While fight 3 runs, the building's pieces 0-9 break once every piece of
// bm0512 is broken and 10-19 once bm0513's are; each group breaks once (a
// piece put back whole stays so), a part not wholly broken breaks nothing.
TEST_F(RivalDuelTest, TheBuildingBreaksAGroupOfTenOnceItsLinkedPartIsBroken)
{
    std::list<cBreakObjN<20>> building(1);
    std::list<cBreakObjN<2>> parts(2);
    const std::uint32_t partIds[2] = {cR510::kBm0512, cR510::kBm0513};
    building.front().objId = cR510::kBm0511;
    world.placed[{cR510::kBm0511, 0}] = &building.front();
    auto part = parts.begin();
    for (std::uint32_t id : partIds) {
        part->objId = id;
        world.placed[{id, 0}] = &*part;
        ++part;
    }
    cBreakObj& b = building.front();
    auto broken = [&b](int first, int last) {
        int n = 0;
        for (int i = first; i <= last; ++i)
            n += (b.pieces[i].flags & BreakObjPiece::kBroken) != 0 ? 1 : 0;
        return n;
    };
    cR510* r = Make(cR510::kFight3Begin);
    parts.front().pieces[0].flags |= BreakObjPiece::kBroken;
    Frames(1);
    EXPECT_EQ(broken(0, 19), 0) << "bm0512 only half broken";
    parts.front().pieces[1].flags |= BreakObjPiece::kBroken;
    Frames(1);
    EXPECT_EQ(broken(0, 9), 10);
    EXPECT_EQ(broken(10, 19), 0);
    EXPECT_EQ(r->firstGroupBroken, 1);
    b.RestorePieces(3);
    Frames(1);
    EXPECT_EQ(broken(0, 9), 9) << "the group broke once";
    for (int i = 0; i < 2; ++i)
        parts.back().pieces[i].flags |= BreakObjPiece::kBroken;
    Frames(1);
    EXPECT_EQ(broken(10, 19), 10);
    EXPECT_EQ(r->secondGroupBroken, 1);
    DropRoom();
    world.placed.clear();
}

// The rival's places come from the room's position table: on the building
// (key 14) at the building's height turned to face the player, in fight 3
// at the spot of key 17 with its own angles; without the keys it stays.
// Soft event 2's end puts it and the player (key 15) on the building.
TEST_F(RivalDuelTest, TheRivalTakesItsSpotsFromThePositionTable)
{
    cGameObj* rival = world.Place(cR510::kEm1002);
    const D3DXVECTOR4 start(1.0f, 2.0f, 3.0f, 1.0f);
    rival->Position() = start;
    cR510* r = Make(cR510::kMissionStart);
    gPosJumpTable.Clear();
    r->Fight3Task(0);
    EXPECT_FLOAT_EQ(rival->Position().x, start.x) << "no table: the rival stays";
    EXPECT_FLOAT_EQ(rival->Position().y, start.y);
    const fixtures::Bytes spots = fixtures::PosFile({{14, {10.0f, 0.0f, 20.0f}, {0.0f, 1.0f, 0.0f}, 0, "building"},
                                                     {15, {12.0f, 0.0f, 18.0f}, {0.0f, 1.0f, 0.0f}, 0, "player"},
                                                     {17, {-5.0f, 300.0f, 7.0f}, {0.0f, 0.5f, 0.0f}, 0, "fight3"}});
    ASSERT_TRUE(gPosJumpTable.Set(spots.data(), spots.size()));
    r->Fight2Task(0);
    EXPECT_FLOAT_EQ(rival->Position().x, 10.0f);
    EXPECT_FLOAT_EQ(rival->Position().y, 374.1f) << "the building's height";
    EXPECT_FLOAT_EQ(rival->Position().z, 20.0f);
    EXPECT_FLOAT_EQ(rival->Angles().y, 3.054326f) << "turned to the player, not the spot's angles";
    r->Fight3Task(0);
    EXPECT_FLOAT_EQ(rival->Position().x, -5.0f);
    EXPECT_FLOAT_EQ(rival->Position().y, 300.0f);
    EXPECT_FLOAT_EQ(rival->Position().z, 7.0f);
    EXPECT_FLOAT_EQ(rival->Angles().y, 0.5f);
    // The end of soft event 2 puts both back on the building.
    cR510::Event2End(EventHookContext{});
    EXPECT_FLOAT_EQ(rival->Position().x, 10.0f);
    EXPECT_FLOAT_EQ(rival->Position().y, 374.1f);
    EXPECT_FLOAT_EQ(player.Position().x, 12.0f);
    EXPECT_FLOAT_EQ(player.Position().y, 374.1f);
    EXPECT_FLOAT_EQ(player.Position().z, 18.0f);
    EXPECT_FLOAT_EQ(player.Angles().y, -2.443461f);
    gPosJumpTable.Clear();
}

TEST_F(RivalDuelTest, ThePlayerOffTheJetsDeckRelaunchesIt)
{
    cGameObj* jet = world.Place(cR510::kGm0509);
    world.Place(cR510::kEm1002);
    cR510* r = Make(cR510::kMissionStart);
    // The jet at (100, 50, 0) turned a quarter round: its local z is world
    // +x and its local x world +z.
    D3DXMATRIX turn, move;
    D3DXMatrixRotationY(&turn, 1.5707963f);
    D3DXMatrixTranslation(&move, 100.0f, 50.0f, 0.0f);
    D3DXMatrixMultiply(&jet->Root().world, &turn, &move);
    struct cCase {
        D3DXVECTOR4 at;
        int relaunches;
    };
    const cCase cases[] = {
        {{100.0f, 55.0f, 0.0f, 1.0f}, 0},  // on the deck
        {{125.0f, 55.0f, 0.0f, 1.0f}, 0},  // 25 ahead along the jet
        {{75.0f, 55.0f, 0.0f, 1.0f}, 1},   // 25 behind it
        {{100.0f, 45.0f, 0.0f, 1.0f}, 1},  // below the deck
        {{100.0f, 55.0f, 25.0f, 1.0f}, 1}, // off its side
    };
    for (const cCase& c : cases) {
        CourseGimmicks::For(jet)->relaunches = 0;
        player.Position() = c.at;
        r->KeepOnJet();
        EXPECT_EQ(CourseGimmicks::For(jet)->relaunches, c.relaunches) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
}

TEST_F(RivalDuelTest, TheBrokenFirstRivalStartsTheCollapseWhichEndsAfter660Frames)
{
    cGameObj* first = world.Place(cR510::kEm1000);
    first->SetHp(900, 1000);
    cGameObj* building = world.Place(cR510::kGm050c);
    Make(cR510::kFight1Begin);
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(cR510::kBreakBegin), 0) << "above 80%";
    first->SetHp(790, 1000);
    Frames(2);
    ASSERT_EQ(IsProgressFlagSet(cR510::kBreakBegin), 1);
    EXPECT_EQ(cR510::IsBreakBegun(), 1);
    EXPECT_EQ(CourseEnemyWords::For(first)->stateWords[1], 1) << "state word B";
    EXPECT_EQ(gCourseServiceLog.menuLockFrames, 12960000);
    Frames(640);
    EXPECT_EQ(IsProgressFlagSet(cR510::kBreakEnd), 0);
    Frames(30);
    EXPECT_EQ(IsProgressFlagSet(cR510::kBreakEnd), 1);
    EXPECT_EQ(building->IsActive(), 0) << "gm050c disabled after the collapse";
    EXPECT_EQ(IsProgressFlagSet(cR510::kFight1End), 1) << "the building-to-building row follows";
}

TEST_F(RivalDuelTest, EventValuesGiveTheirSpeeds)
{
    struct cCase {
        int value;
        float at110;
        float speed;
    };
    const cCase cases[] = {{0, 1.0f, 1.0f}, {101, 1.0f, 1.0f}, {100, 1.0f, 0.025f}, {50, 1.0f, 0.5f},
                           {110, 1.0f, 1.0f}, {110, 1.1f, 1.1f}};
    for (const cCase& c : cases)
        EXPECT_FLOAT_EQ(cR510::EventSpeed(c.value, c.at110), c.speed) << c.value;
}

} // namespace
