// Room 0x510 through its trigger and watcher tables: the gm0507 volleys
// every 480 frames over the present entries 0-17 (off when the game
// resumes inside fight 1), the resume skip of fight 2, the restart flag,
// the finish chain's skip, the event speeds, and the event hooks that pose
// the rival's parts, pin the duel's objects for the events, follow the
// collapsing building's bone and carry objects on gm050d.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomParamValue.h"
#include "RoomScriptRig.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "hit/ColGroupSets.h"
#include "ui/ViewerUi.h"
#include "camera/CameraTrackSet.h"
#include "enemy/CourseEnemyWords.h"
#include "event/EventPlayer.h"
#include "event/Module.h"
#include "file/FileRegistry.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/PosWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/CourseGimmicks.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm05/R510Hooks.h"
#include "gimmick/gm05/gm0507.h"
#include "gimmick/gm05/gm050c.h"
#include "gimmick/gm05/gm0517.h"
#include "hit/ColMeshManager.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "model/MotFile.h"
#include "model/cModelBuildContext.h"
#include "model/node/BoneNodePool.h"
#include "obj/ObjHeap.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "player/PlayerCourseRide.h"
#include "player/PosJumpTable.h"
#include "prop/break/cBreakObj.h"
#include "room/CourseServices.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR510.h"
#include "ui/element/MenuFlow.h"
#include "scene/BattleControl.h"
#include "scene/RestartPoints.h"
#include "scene/SceneFlagStore.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <cmath>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace Pool = ScenarioManager;

// The placements, the gm0507 entries the spawner finds present, and the
// actors of the event that plays.
struct cDuelWorld : roomtest::cPlacements {
    std::set<int> volleyEntries;
    std::map<std::uint32_t, cGameObj*> actors;
    // Spawn word A and place of each gm0507 the room makes.
    std::vector<std::uint32_t> missileWords;
    std::vector<D3DXVECTOR4> missileAt;
    static inline cDuelWorld* duel = nullptr;

    // With a heap, the missiles are gm0507's own class (without a model).
    cObjHeap* missileHeap = nullptr;
    std::vector<cObj*> missiles;

    static cObj* CreateNoting(std::uint32_t id, const ObjSpawnInfo* spawn)
    {
        if (id == cR510::kGm0507 && spawn != nullptr) {
            duel->missileWords.push_back(spawn->spawnWordA);
            duel->missileAt.push_back(spawn->position);
        }
        if (id == cR510::kGm0507 && duel->missileHeap != nullptr) {
            cObj* o = ObjClassCreate<ObjClasses::gm0507>(*duel->missileHeap);
            auto* missile = dynamic_cast<cGameObj*>(o);
            if (missile == nullptr)
                return nullptr;
            missile->objId = id;
            missile->serial = ++duel->serial;
            duel->missiles.push_back(o);
            duel->made.push_back(missile);
            return o;
        }
        return Create(id, spawn);
    }
    void DestroyMissiles()
    {
        for (cObj* o : missiles) {
            std::erase(made, static_cast<cGameObj*>(o));
            o->Destroy(true);
        }
        missiles.clear();
    }

    // A present entry n of gm0507 stands at (n, 2n, 3) with parameter 7.
    static int Apply(ObjSpawnInfo* spawn, std::uint32_t id, int entry)
    {
        if (id != cR510::kGm0507 || duel->volleyEntries.count(entry) == 0)
            return 0;
        const float n = static_cast<float>(entry);
        spawn->position = D3DXVECTOR4(n, 2.0f * n, 3.0f, 1.0f);
        spawn->spawnWordA = 7;
        return 1;
    }
    static cGameObj* Actor(int, int, int id, int index)
    {
        auto at = duel->actors.find(static_cast<std::uint32_t>(id));
        return index == 0 && at != duel->actors.end() ? at->second : nullptr;
    }
    static constexpr OpeningRooms::cHooks kDuelHooks = {Find, CreateNoting, nullptr, Actor, nullptr};

    cDuelWorld() : roomtest::cPlacements(&kDuelHooks)
    {
        placedHp = 0;
        anyEntry = false;
        atSpawn = false;
        serial = 500;
        duel = this;
        cR510::SetEntryApply(Apply);
    }
    ~cDuelWorld()
    {
        cR510::SetEntryApply(nullptr);
        duel = nullptr;
    }
};

// Skeletons of n bones under the root (ids 0 to n-1) for the duel's
// objects, from a node pool of the test's own; Clear releases them before
// the pool goes.
struct cSkeletons {
    Hw::cHeapSystem heap;
    BoneNodePool nodes;
    cModelBuildContext context;
    std::list<fixtures::WmbImage> images;
    std::vector<cModel*> models;

    bool Give(cModel* model, int bones)
    {
        if (nodes.IsCreated() == 0) {
            if (heap.Create(8u << 20) != 1 || nodes.Create(1024, &heap) != 1)
                return false;
            context.SetNodePool(&nodes);
            context.SetHeap(&heap);
        }
        fixtures::WmbModel m;
        m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
        m.materials = {fixtures::WmbMaterial{0, {0}, {}}};
        m.meshes[0].boundsKind = 1;
        m.meshes[0].radius = 1.0f;
        for (int i = 0; i < bones; ++i) {
            fixtures::WmbBone b;
            b.id = i;
            m.bones.push_back(b);
        }
        const fixtures::WmbImage& image = images.emplace_back(fixtures::WriteWmb(m));
        if (model->SetupSkeleton(image.bytes.data(), image.bytes.size(), context) != 1)
            return false;
        models.push_back(model);
        return true;
    }
    // A floor of 4 x 4 at height 0 in the bone's frame, as the object's
    // collision mesh bound to that bone; null when it cannot be made.
    const cHitScr* Floor(cGameObj* object, int bone)
    {
        if (!ColMeshManager::IsStarted()) {
            if (colHeap.Create(4u << 20) != 1 || ColMeshManager::Startup(&colHeap) != 1)
                return nullptr;
        }
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-2.0f, 0.0f, -2.0f), 4.0f, 4.0f);
        const fixtures::Bytes& block = blocks.emplace_back(fixtures::BuildColBlock(spec));
        return ColMeshManager::BindBlock(block.data(), block.size(), &object->colOwner, bone, 0);
    }
    void Clear()
    {
        if (ColMeshManager::IsStarted()) {
            ColMeshManager::Shutdown();
            colHeap.Destroy();
        }
        blocks.clear();
        for (cModel* m : models)
            m->Release();
        models.clear();
        if (nodes.IsCreated() != 0) {
            nodes.Destroy();
            heap.Destroy();
        }
    }
    Hw::cHeapSystem colHeap;
    std::list<fixtures::Bytes> blocks;
};

// The event's playhead moved on to (cut, frame) from where it stood.
void PlayTo(Module& event, int cut, float frame)
{
    event.Env().prevCut = event.Env().cut;
    event.Env().prevFrame = event.Env().frame;
    event.Env().cut = cut;
    event.Env().frame = frame;
}

bool IsIdentity(const D3DXMATRIX& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m.m[r][c] != (r == c ? 1.0f : 0.0f))
                return false;
    return true;
}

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
        skeletons.Clear();
        EventPlayer::Instance().SetLastSkipped(0);
        MenuFlow::SetCooldown(0);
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
    // An event's actor: the fixture's, as TearDown releases its skeleton
    // after the test's body has returned.
    cGameObj eventActor;
    cSkeletons skeletons;
};

TEST_F(RivalDuelTest, TheSpawnerSendsAVolleyEvery480FramesOverThePresentEntries)
{
    InstallGimmickClassMakes();
    cObjHeap objHeap;
    ASSERT_EQ(objHeap.Create(1u << 20, &heap), 1);
    struct Destroyed {
        cDuelWorld& world;
        cObjHeap& heap;
        ~Destroyed()
        {
            world.DestroyMissiles();
            world.missileHeap = nullptr;
            heap.Destroy();
        }
    } destroyed{world, objHeap};
    world.missileHeap = &objHeap;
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
    // Only the two at angle 5 play a side's cues.
    const cWant want[] = {{0, 0.0f, -1}, {0, 5.0f, 1}, {0, 15.0f, -1}, {240, 5.0f, 0}, {240, 40.0f, -1}};
    EXPECT_EQ(world.missileWords, std::vector<std::uint32_t>(5, gm0507::kMounted)) << "each made as a mounted missile";
    const int entries[] = {0, 1, 3, 10, 17};
    ASSERT_EQ(world.missileAt.size(), 5u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        const float n = static_cast<float>(entries[i]);
        EXPECT_EQ(world.missileAt[i], D3DXVECTOR4(n, 2.0f * n, 3.0f, 1.0f)) << "made from its placement entry " << n;
        const gm0507* missile = AsGm0507(first[i]);
        ASSERT_NE(missile, nullptr) << "the missile's own class";
        EXPECT_FLOAT_EQ(missile->launchDelay, static_cast<float>(want[i].delay)) << i;
        EXPECT_FLOAT_EQ(missile->flightDelay, want[i].angle) << i;
        EXPECT_EQ(missile->side, want[i].third) << i;
        EXPECT_EQ(CourseGimmicks::For(first[i])->carrier.Get(), carrier) << "attached to gm050d";
    }
    const std::size_t made = world.made.size();
    Frames(479);
    EXPECT_EQ(r->volleys, 1);
    Frames(1);
    EXPECT_EQ(r->volleys, 2);
    EXPECT_EQ(Volley(made).size(), 5u);
}

// The missiles ask the room through its hooks while it stands: its ending
// is the break's flag; released, the hooks answer their defaults.
TEST_F(RivalDuelTest, TheRoomAnswersItsMissilesHooksUntilItIsReleased)
{
    Make(cR510::kMissionStart);
    EXPECT_EQ(R510Hooks::IsEnding(), 0);
    SetProgressFlag(cR510::kBreakBegin);
    EXPECT_EQ(R510Hooks::IsEnding(), 1);
    D3DXVECTOR4 out(-1.0f, -1.0f, -1.0f, 1.0f);
    R510Hooks::CarrierPointToWorld(&out, D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(out, D3DXVECTOR4(-1.0f, -1.0f, -1.0f, 1.0f)) << "no carrier: untouched";
    DropRoom();
    EXPECT_EQ(R510Hooks::IsEnding(), 0) << "cleared at the release";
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
    EXPECT_EQ(CourseGimmicks::For(building)->carrier.Get(), carrier);
    cGameObj* other = world.New(cR510::kGm0507);
    cR510::PlacementHookB(other);
    cR510::PlacementHookB(other);
    EXPECT_EQ(CourseGimmicks::For(other)->carrier.Get(), carrier) << "attached once";
    cGameObj* jet = world.New(cR510::kGm0509);
    jet->SetMeshFlag8(1);
    cR510::PlacementHookMesh(jet);
    EXPECT_EQ(jet->GetMeshFlag8(), 0) << "the jet is never culled";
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
            n += (b.parts[i].flags & BreakObjData::kBroken) != 0 ? 1 : 0;
        return n;
    };
    cR510* r = Make(cR510::kFight3Begin);
    parts.front().parts[0].flags |= BreakObjData::kBroken;
    Frames(1);
    EXPECT_EQ(broken(0, 19), 0) << "bm0512 only half broken";
    parts.front().parts[1].flags |= BreakObjData::kBroken;
    Frames(1);
    EXPECT_EQ(broken(0, 9), 10);
    EXPECT_EQ(broken(10, 19), 0);
    EXPECT_EQ(r->firstGroupBroken, 1);
    b.ResetPart(3);
    Frames(1);
    EXPECT_EQ(broken(0, 9), 9) << "the group broke once";
    for (int i = 0; i < 2; ++i)
        parts.back().parts[i].flags |= BreakObjData::kBroken;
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
    EXPECT_FLOAT_EQ(player.Position().x, 11.2f) << "beside spot 15";
    EXPECT_FLOAT_EQ(player.Position().y, 374.1f);
    EXPECT_FLOAT_EQ(player.Position().z, 18.3f);
    EXPECT_FLOAT_EQ(player.Angles().y, -2.443461f);
    EXPECT_FLOAT_EQ(player.RotationMatrix()._12, -0.644794f) << "stood on the roof's slope";
    EXPECT_FLOAT_EQ(rival->RotationMatrix()._32, 0.764356f) << "the rival too";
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

// The second building's view: every kept layer dropped, all of room
// 0x511's filter switches and filter areas off, two layers of 0x512 kept.
TEST_F(RivalDuelTest, TheSecondBuildingDropsTheKeptLayersAndTurnsRoom511sFiltersOff)
{
    world.Place(cR510::kEm1002);
    cR510* r = Make(cR510::kMissionStart);
    SetRoomLayerParam(1, 40, 0x512);
    SetRoomFilterAll(1, 0x511);
    SetRoomFilterAll2(1, 0x511);
    ASSERT_EQ(RoomParamValue(RoomObjectParams::kRoomFlag, 40, 0x512), 1);
    r->Fight2Task(0);
    EXPECT_EQ(RoomParamValue(RoomObjectParams::kRoomFlag, 40, 0x512), -1) << "the kept layer dropped";
    EXPECT_EQ(RoomParamValue(RoomObjectParams::kRoomFlag, 25, 0x512), 1);
    EXPECT_EQ(RoomParamValue(RoomObjectParams::kRoomFlag, 24, 0x512), 0);
    EXPECT_EQ(RoomParamValue(RoomObjectParams::kFilter, -1, 0x511), 0);
    EXPECT_EQ(RoomParamValue(RoomObjectParams::kFilter2, -1, 0x511), 0);
}

// The opening event shows the first building; the jets show layer 30 of
// 0x512 and hide 31 of 0x510 until the missile end turns them round and
// shows 0x513.
TEST_F(RivalDuelTest, TheOpeningAndTheJetsSetTheirLayers)
{
    cR510* r = Make(cR510::kMissionStart);
    EXPECT_EQ(ColGroupSets::QueryMask(), 0x80000u);
    struct Layer {
        int layer, room, value;
    };
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<Layer> layers;
    };
    const Case cases[] = {
        {"event 0x76", [] { cR510::OnEvent76Start(EventHookContext{}); }, {{0, 0x511, 1}, {25, 0x512, 1}, {24, 0x512, 0}}},
        {"jet", [r] { r->JetTask(0); }, {{30, 0x512, 1}, {31, 0x510, 0}}},
        {"jet to jet", [r] { r->JetToJetTask(0); }, {{30, 0x512, 1}, {31, 0x510, 0}}},
        {"jet end", [r] { r->JetEndTask(0); }, {{30, 0x512, 0}, {31, 0x510, 1}, {0, 0x513, 1}}},
    };
    for (const Case& c : cases) {
        RoomObjectParams::ClearFlagParams();
        c.run();
        for (const Layer& l : c.layers)
            EXPECT_EQ(RoomParamValue(RoomObjectParams::kRoomFlag, l.layer, l.room), l.value)
                << c.name << " layer " << l.layer << " of " << std::hex << l.room;
    }
}

// The rival waits out the opening events and is back for fight 1; the far
// plane is 7000 from the second building on.
TEST_F(RivalDuelTest, TheRivalIsBackAfterTheOpeningAndTheSecondBuildingSeesTo7000)
{
    cGameObj* first = world.Place(cR510::kEm1000);
    cR510* r = Make(cR510::kMissionStart);
    cR510::OnEvent76Start(EventHookContext{});
    ASSERT_EQ(first->IsActive(), 0);
    r->BeginEventTask(0);
    EXPECT_EQ(first->IsActive(), 1);
    ShowAreaTitle(5);
    r->BuildingToBuildingTask(0);
    EXPECT_EQ(AreaTitleShown(), -1) << "the building's title closed";
    cR510::Event2Speed(0, 0.0f, 250);
    EXPECT_EQ(AreaTitleShown(), 23);
    CloseAreaTitle();
    EXPECT_FLOAT_EQ(CameraManager::MainCamera().GetFar(), 7000.0f);
    EXPECT_FLOAT_EQ(CameraManager::MainCamera().GetNear(), 0.1f);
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
    EXPECT_EQ(MenuFlow::Get().GetCooldown(), 12960000) << "the in-game menu stays shut through the collapse";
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

namespace {

constexpr int kRivalBones = 148;

// The second rival's parts: bone 145 shown, 146 and 147 scaled to nothing,
// on the event's actor (its own size kept) and, by the tasks, on the placed
// rival at scale 1.05.
TEST_F(RivalDuelTest, TheRivalsPartsShowBone145AndHideBones146And147)
{
    cGameObj& actor = eventActor;
    cGameObj* rival = world.Place(cR510::kEm1002);
    ASSERT_TRUE(skeletons.Give(&actor, kRivalBones));
    ASSERT_TRUE(skeletons.Give(rival, kRivalBones));
    world.actors[cR510::kEm1002] = &actor;
    cR510* r = Make(cR510::kMissionStart);
    for (cGameObj* o : {&actor, rival}) {
        o->Scale() = D3DXVECTOR4(0.9f, 0.9f, 0.9f, 0.0f);
        o->GetBone(145)->scale = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 0.0f);
    }
    Module event;
    cR510::Rival2PartsPose({&event});
    EXPECT_FLOAT_EQ(actor.GetBone(145)->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(actor.GetBone(146)->scale.y, 0.0f);
    EXPECT_FLOAT_EQ(actor.GetBone(147)->scale.z, 0.0f);
    EXPECT_FLOAT_EQ(actor.GetBone(144)->scale.x, 1.0f) << "other bones untouched";
    EXPECT_FLOAT_EQ(actor.Scale().x, 0.9f) << "the actor keeps its size";
    EXPECT_FLOAT_EQ(rival->GetBone(145)->scale.x, 0.5f) << "the hook poses the event's actor only";
    cR510::Rival2PartsPose({nullptr});
    gPosJumpTable.Clear();
    r->Fight3Task(0);
    EXPECT_FLOAT_EQ(rival->Scale().x, 1.05f);
    EXPECT_FLOAT_EQ(rival->Scale().z, 1.05f);
    EXPECT_FLOAT_EQ(rival->GetBone(145)->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(rival->GetBone(146)->scale.x, 0.0f);
    EXPECT_FLOAT_EQ(rival->GetBone(147)->scale.x, 0.0f);
}

// The pin hooks put their objects at the origin with identity matrices, the
// placed rival at scale 1.0; only in their own event, in the frame the
// playhead reaches theirs, do they play room effect 6.
TEST_F(RivalDuelTest, ThePinHooksSetTheirObjectsAtTheOriginAndPlayTheEffectAtTheirFrame)
{
    cGameObj* rival = world.Place(cR510::kEm1002);
    cGameObj* jet = world.Place(cR510::kGm0509);
    cGameObj jetActor;
    world.actors[cR510::kGm0509] = &jetActor;
    Make(cR510::kMissionStart);
    struct cCase {
        EventHook hook;
        int event;
        float effectFrame;
        float yaw;
        bool jets;
    };
    const cCase cases[] = {{cR510::PinPlayerAndRival, 8, 144.0f, 0.0f, false},
                           {cR510::PinWithCarrier, 6, 203.0f, 3.769911f, true}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.event);
        const D3DXVECTOR4 away(5.0f, 6.0f, 7.0f, 1.0f);
        for (cGameObj* o : {static_cast<cGameObj*>(&player), rival, jet, &jetActor}) {
            o->Position() = away;
            o->Angles() = D3DXVECTOR4(0.1f, 0.2f, 0.3f, 1.0f);
            D3DXMatrixTranslation(&o->Root().world, 5.0f, 6.0f, 7.0f);
        }
        rival->Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 0.0f);
        Module event;
        event.Play(1, c.event, 0);
        ASSERT_EQ(event.GetNumber(), c.event);
        Hw::cDebugCapture capture;
        PlayTo(event, 0, c.effectFrame - 1.0f);
        c.hook({&event});
        for (cGameObj* o : {static_cast<cGameObj*>(&player), rival}) {
            EXPECT_FLOAT_EQ(o->Position().x, 0.0f);
            EXPECT_FLOAT_EQ(o->Position().z, 0.0f);
            EXPECT_FLOAT_EQ(o->Angles().x, 0.0f);
            EXPECT_FLOAT_EQ(o->Angles().y, c.yaw);
            EXPECT_TRUE(IsIdentity(o->Root().world));
            EXPECT_TRUE(IsIdentity(o->RotationMatrix()));
        }
        EXPECT_FLOAT_EQ(rival->Scale().x, 1.0f);
        for (cGameObj* o : {jet, static_cast<cGameObj*>(&jetActor)}) {
            EXPECT_FLOAT_EQ(o->Position().x, c.jets ? 0.0f : 5.0f);
            EXPECT_EQ(IsIdentity(o->Root().world), c.jets);
        }
        EXPECT_FALSE(capture.Contains("room effect 6")) << "a frame early";
        PlayTo(event, 0, c.effectFrame);
        c.hook({&event});
        PlayTo(event, 0, c.effectFrame + 1.0f);
        c.hook({&event});
        EXPECT_EQ(roomtest::Occurrences(capture.Text(), "room effect 6"), 1) << "once, at its frame";
        Module other;
        other.Play(1, c.event == 8 ? 3 : 5, 0);
        PlayTo(other, 0, c.effectFrame);
        c.hook({&other});
        EXPECT_EQ(roomtest::Occurrences(capture.Text(), "room effect 6"), 1) << "not in the hook's other events";
    }
}

// Soft event 2: the player and both placed rivals play its motions from the
// origin, with identity matrices.
TEST_F(RivalDuelTest, SoftEventTwoPlaysItsMotionsFromTheOrigin)
{
    cGameObj* second = world.Place(cR510::kEm1002);
    cGameObj* first = world.Place(cR510::kEm1000);
    Make(cR510::kMissionStart);
    for (cGameObj* o : {static_cast<cGameObj*>(&player), second, first}) {
        o->Position() = D3DXVECTOR4(3.0f, 4.0f, 5.0f, 1.0f);
        o->Angles() = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
        D3DXMatrixTranslation(&o->Root().world, 3.0f, 4.0f, 5.0f);
    }
    const int registry = FileRegistry::Create(FileRegistry::kStartupEntries);
    MotInitHalfTable();
    fixtures::MotSpec spec;
    spec.frameCount = 20;
    fixtures::Bytes pack = fixtures::BuildDat({{"em1000_004.mot", "mot", fixtures::WriteMot(spec), false}});
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "r512.dat"), 1);
    Module event;
    cR510::Event2Frame({&event});
    for (cGameObj* o : {static_cast<cGameObj*>(&player), second, first}) {
        EXPECT_FLOAT_EQ(o->Position().y, 0.0f);
        EXPECT_FLOAT_EQ(o->Angles().y, 0.0f);
        EXPECT_TRUE(IsIdentity(o->Root().world));
    }
    EXPECT_EQ(player.overlayMotions, (std::vector<std::string>{"r512.dat\\pl0010_b0b.mot"})) << "its event layer";
    for (cGameObj* rival : {second, first}) {
        EXPECT_TRUE(rival->motion.GetMotion().IsValid()) << "both rivals play em1000_004";
        EXPECT_FLOAT_EQ(rival->motion.GetFrame(), 0.0f);
    }
    FileRegistry::Remove(pack.data());
    if (registry != 0)
        FileRegistry::Destroy();
}

// Soft event 1: gm0517 (the real class, without a model) reset at its
// start and started at frame 480 (the player's rotation cleared then); from
// frame 240 the first rival is put away unless the collapse already ended.
TEST_F(RivalDuelTest, SoftEventOneResetsAndStartsTheCollapsePieceAndPutsTheFirstRivalAwayFromFrame240)
{
    InstallGimmickClassMakes();
    cObjHeap objHeap;
    ASSERT_EQ(objHeap.Create(1u << 20, &heap), 1);
    struct Destroyed {
        cObj* piece;
        cObjHeap& heap;
        ~Destroyed()
        {
            if (piece != nullptr)
                piece->Destroy(true);
            heap.Destroy();
        }
    } destroyed{ObjClassCreate<ObjClasses::gm0517>(objHeap), objHeap};
    auto* piece = dynamic_cast<gm0517*>(destroyed.piece);
    ASSERT_NE(piece, nullptr);
    piece->objId = cR510::kGm0517;
    world.placed[{cR510::kGm0517, 0}] = piece;
    // A show under way: the reset ends it.
    piece->SetAction(0, gm0517::kShow, 2, 0);
    cGameObj* first = world.Place(cR510::kEm1000);
    cGameObj* building = world.Place(cR510::kGm050c);
    ASSERT_TRUE(skeletons.Give(building, 2));
    Make(cR510::kMissionStart);
    player.Angles() = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
    Module event;
    PlayTo(event, 0, 0.0f);
    cR510::Event1Frame({&event});
    EXPECT_TRUE(piece->IsActionStep(0, gm0517::kHidden, 0)) << "reset";
    piece->step = 5;
    PlayTo(event, 0, 239.0f);
    cR510::Event1Frame({&event});
    EXPECT_TRUE(piece->IsActionStep(0, gm0517::kHidden, 5)) << "reset once, not started";
    EXPECT_EQ(first->IsActive(), 1) << "before frame 240";
    PlayTo(event, 0, 240.0f);
    cR510::Event1Frame({&event});
    EXPECT_EQ(first->IsActive(), 0);
    first->Activate();
    SetProgressFlag(cR510::kBreakEnd);
    PlayTo(event, 0, 480.0f);
    cR510::Event1Frame({&event});
    EXPECT_EQ(first->IsActive(), 1) << "the collapse ended: the rival stays";
    EXPECT_TRUE(piece->IsActionStep(0, gm0517::kShow, 0)) << "started";
    EXPECT_FLOAT_EQ(player.Angles().y, 0.0f);
    piece->SetAction(0, gm0517::kHidden, 0, 0);
    PlayTo(event, 0, 481.0f);
    cR510::Event1Frame({&event});
    EXPECT_TRUE(piece->IsAction(0, gm0517::kHidden)) << "started once";
}

// A point about the standing building goes with gm050c's bone 1: into the
// bone's rest frame (kept at Init), then out through the bone. Without the building
// or its bone the output stays as it was.
TEST_F(RivalDuelTest, TheCarrierRelativePositionFollowsTheBuildingsBoneOne)
{
    const D3DXVECTOR4 point(110.0f, 0.0f, 0.0f, 1.0f);
    const D3DXVECTOR4 unset(-1.0f, -1.0f, -1.0f, 1.0f);
    D3DXVECTOR4 out = unset;
    InstallGimmickClassMakes();
    cObjHeap objHeap;
    ASSERT_EQ(objHeap.Create(1u << 20, &heap), 1);
    // The building goes before the skeletons that would release it again.
    struct Destroyed {
        cObj* building;
        cObjHeap& heap;
        cSkeletons& skeletons;
        ~Destroyed()
        {
            if (building != nullptr) {
                std::erase(skeletons.models, static_cast<cModel*>(building));
                building->Destroy(true);
            }
            heap.Destroy();
        }
    } destroyed{ObjClassCreate<ObjClasses::gm050c>(objHeap), objHeap, skeletons};
    Make(cR510::kMissionStart);
    cR510::CarrierRelativePosition(&out, point);
    EXPECT_FLOAT_EQ(out.x, unset.x) << "no building";
    world.Place(cR510::kGm050c);
    cR510::CarrierRelativePosition(&out, point);
    EXPECT_FLOAT_EQ(out.x, unset.x) << "not the carrier's class";
    auto* building = dynamic_cast<gm050c*>(destroyed.building);
    ASSERT_NE(building, nullptr);
    building->objId = cR510::kGm050c;
    world.placed[{cR510::kGm050c, 0}] = building;
    cR510::CarrierRelativePosition(&out, point);
    EXPECT_FLOAT_EQ(out.x, unset.x) << "a building without bone 1";
    ASSERT_TRUE(skeletons.Give(building, 2));
    // It stood with bone 1 at (100, 0, 0): its rest frame.
    D3DXMatrixTranslation(&building->restMatrix, 100.0f, 0.0f, 0.0f);
    D3DXMatrixTranslation(&building->Root().world, 300.0f, 0.0f, 0.0f);
    // Bone 1 fell 20, moved 5 along z and turned a quarter round.
    D3DXMATRIX turn, move;
    D3DXMatrixRotationY(&turn, 1.5707963f);
    D3DXMatrixTranslation(&move, 100.0f, -20.0f, 5.0f);
    D3DXMatrixMultiply(&building->GetBone(1)->world, &turn, &move);
    cR510::CarrierRelativePosition(&out, point);
    EXPECT_NEAR(out.x, 100.0f, 1e-4f);
    EXPECT_NEAR(out.y, -20.0f, 1e-4f);
    EXPECT_NEAR(out.z, -5.0f, 1e-4f) << "10 along x turned to -z";
}

// Attached to gm050d an object keeps its world place and its angles
// relative to the carrier's (wrapped), and then goes where the carrier goes.
TEST_F(RivalDuelTest, AnObjectOnTheCarrierKeepsItsPlaceAndFollowsIt)
{
    cGameObj* carrier = world.Place(cR510::kGm050d);
    Make(cR510::kMissionStart);
    carrier->Position() = D3DXVECTOR4(50.0f, 0.0f, 0.0f, 1.0f);
    carrier->Angles() = D3DXVECTOR4(0.0f, 1.5707963f, 0.0f, 1.0f);
    carrier->UpdateMatrices();
    struct cCase {
        float yaw;
        float relative;
    };
    const cCase cases[] = {{1.6707963f, 0.1f}, {-3.0f, -4.5707963f + 6.2831853f}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.yaw);
        cGameObj* o = world.New(cR510::kGm0507);
        o->Position() = D3DXVECTOR4(50.0f, 2.0f, 10.0f, 1.0f);
        o->Angles() = D3DXVECTOR4(0.0f, c.yaw, 0.0f, 1.0f);
        EXPECT_EQ(CourseGimmicks::For(o)->follow, 0);
        cR510::AttachToCarrier(o, 1);
        ASSERT_EQ(o->GetAttachParent(), carrier);
        EXPECT_EQ(CourseGimmicks::For(o)->follow, 1) << "the follow value kept with the carrier";
        EXPECT_NEAR(o->Angles().y, c.relative, 1e-5f);
        o->UpdateMatrices();
        EXPECT_NEAR(o->Root().world._41, 50.0f, 1e-4f) << "the world place kept";
        EXPECT_NEAR(o->Root().world._42, 2.0f, 1e-4f);
        EXPECT_NEAR(o->Root().world._43, 10.0f, 1e-4f);
        const D3DXVECTOR4 local = o->Position();
        cR510::AttachToCarrier(o, 1);
        EXPECT_FLOAT_EQ(o->Position().x, local.x) << "attached once";
    }
    carrier->Position().x += 10.0f;
    carrier->UpdateMatrices();
    for (cGameObj& each : world.objects) {
        if (each.objId != cR510::kGm0507)
            continue;
        each.UpdateAttach();
        each.UpdateMatrices();
        EXPECT_NEAR(each.Root().world._41, 60.0f, 1e-4f) << "carried along";
    }
}

// Soft event 16: at the start of cuts 0 and 1 the player and the event's
// rival (scale 1.05) are set down on the last building; the jet actor goes
// to the origin at the event's start; the rival takes each cut's motion.
TEST_F(RivalDuelTest, SoftEventSixteenSetsThePairDownOnTheLastBuilding)
{
    cGameObj rival, jet;
    world.actors[cR510::kEm1002] = &rival;
    world.actors[cR510::kGm0509] = &jet;
    Make(cR510::kMissionStart);
    jet.Position() = D3DXVECTOR4(9.0f, 9.0f, 9.0f, 1.0f);
    Module event;
    Hw::cDebugCapture capture;
    PlayTo(event, 0, 0.0f);
    cR510::Event16Frame({&event});
    EXPECT_FLOAT_EQ(player.Position().x, -454.2828f);
    EXPECT_FLOAT_EQ(player.Position().z, 188.5402f);
    EXPECT_FLOAT_EQ(rival.Position().z, 183.1718f);
    EXPECT_FLOAT_EQ(rival.Position().y, 367.58f);
    EXPECT_FLOAT_EQ(rival.Scale().x, 1.05f);
    EXPECT_FLOAT_EQ(jet.Position().x, 0.0f);
    EXPECT_TRUE(capture.Contains("pl0010_7ad.mot"));
    player.Position() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    jet.Position().x = 9.0f;
    PlayTo(event, 1, 0.0f);
    cR510::Event16Frame({&event});
    EXPECT_FLOAT_EQ(player.Position().x, -454.2828f) << "again at cut 1";
    EXPECT_FLOAT_EQ(jet.Position().x, 9.0f) << "the jet only at the start";
    EXPECT_TRUE(capture.Contains("pl0010_7ae.mot"));
    player.Position() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    PlayTo(event, 4, 0.0f);
    cR510::Event16Frame({&event});
    EXPECT_FLOAT_EQ(player.Position().x, 1.0f) << "cut 4 sets nothing down";
    EXPECT_TRUE(capture.Contains("pl0010_7af.mot"));
}

// The end of events 6 and 8: the player and the rival stand 1.25 below
// their bone 0, the jet at its bone 1 (each bone's own offset cleared); the
// player faces back unless the jump to the second jet was made; the jet
// launches.
TEST_F(RivalDuelTest, TheCarrierEventsEndWithThePairSetDownUnderTheirBonesAndTheJetLaunched)
{
    cGameObj* rival = world.Place(cR510::kEm1002);
    cGameObj* jet = world.Place(cR510::kGm0509);
    ASSERT_TRUE(skeletons.Give(&player, 1));
    ASSERT_TRUE(skeletons.Give(rival, 1));
    ASSERT_TRUE(skeletons.Give(jet, 2));
    Make(cR510::kMissionStart);
    for (const int jumped : {0, 1}) {
        SCOPED_TRACE(jumped);
        if (jumped != 0)
            SetProgressFlag(cR510::kJetToJet);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        for (cGameObj* o : {static_cast<cGameObj*>(&player), rival}) {
            o->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            o->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            o->Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 0.0f);
            o->SetRotationMatrix(identity);
            o->GetBone(0)->translation = D3DXVECTOR4(5.0f, 10.0f, 5.0f, 1.0f);
            o->UpdateMatrices();
        }
        jet->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        jet->GetBone(1)->translation = D3DXVECTOR4(-3.0f, 4.0f, 0.0f, 1.0f);
        jet->UpdateMatrices();
        const int launches = CourseGimmicks::For(jet)->launches;
        cR510::EndAttachToCarrier({nullptr});
        for (cGameObj* o : {static_cast<cGameObj*>(&player), rival}) {
            EXPECT_FLOAT_EQ(o->Position().x, 5.0f);
            EXPECT_FLOAT_EQ(o->Position().y, 8.75f);
            EXPECT_FLOAT_EQ(o->GetBone(0)->translation.y, 0.0f) << "the bone's offset cleared";
        }
        EXPECT_FLOAT_EQ(jet->Position().x, -3.0f);
        EXPECT_FLOAT_EQ(jet->Position().y, 4.0f);
        EXPECT_FLOAT_EQ(rival->Scale().x, 1.05f);
        EXPECT_FLOAT_EQ(player.Angles().y, jumped != 0 ? 0.0f : 3.14159265f);
        EXPECT_EQ(CourseGimmicks::For(jet)->launches, launches + 1);
    }
}

} // namespace

namespace {

// The speed hooks give their speed to the motions of the objects they list
// (the event's jet and rival actors, the player, the placed jet and rival).
// Event 2's value 110 first puts the
// player and the rivals where their bone 0 stands.
TEST_F(RivalDuelTest, TheSpeedHooksGiveTheirSpeedToTheirObjects)
{
    cGameObj* rival = world.Place(cR510::kEm1002);
    cGameObj* jet = world.Place(cR510::kGm0509);
    cGameObj* first = world.Place(cR510::kEm1000);
    cGameObj jetActor, rivalActor;
    world.actors[cR510::kGm0509] = &jetActor;
    world.actors[cR510::kEm1002] = &rivalActor;
    Make(cR510::kMissionStart);
    struct cCase {
        EventParamHook hook;
        int value;
        float speed;
        // player, placed rival, placed jet, jet actor, rival actor, first rival
        bool gets[6];
    };
    const cCase cases[] = {
        {cR510::SetEventSpeedA, 50, 0.5f, {true, true, false, true, false, false}},
        {cR510::SetEventSpeedB, 100, 0.025f, {true, true, true, true, false, false}},
        {cR510::SetEventSpeedC, 110, 1.1f, {true, false, false, true, true, false}},
        {cR510::Event2Speed, 30, 0.3f, {true, true, false, false, false, true}},
    };
    cGameObj* objects[6] = {&player, rival, jet, &jetActor, &rivalActor, first};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.value);
        for (cGameObj* o : objects)
            o->motion.SetSpeed(7.0f);
        c.hook(0, 0.0f, c.value);
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(objects[i]->motion.GetSpeed(), c.gets[i] ? c.speed : 7.0f) << i;
    }
    ASSERT_TRUE(skeletons.Give(&player, 1));
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    player.GetBone(0)->translation = D3DXVECTOR4(4.0f, 2.0f, -6.0f, 1.0f);
    player.GetBone(0)->rotation = D3DXVECTOR4(0.0f, 0.75f, 0.0f, 1.0f);
    player.UpdateMatrices();
    rival->Position() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    cR510::Event2Speed(0, 0.0f, 110);
    EXPECT_FLOAT_EQ(player.Position().x, 4.0f);
    EXPECT_FLOAT_EQ(player.Position().z, -6.0f);
    EXPECT_FLOAT_EQ(player.Angles().y, 0.75f);
    EXPECT_FLOAT_EQ(rival->Position().x, 1.0f) << "no bone 0: the rival stays";
    EXPECT_FLOAT_EQ(player.motion.GetSpeed(), 1.0f);
}

} // namespace

namespace {

bool SameRotation(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(a.m[r][c] - b.m[r][c]) > 1e-5f)
                return false;
    return true;
}

// The end of events 6 and 8 grounds the player and the rival on the jet's
// deck, the mesh bound to its bone 1 (not the one on bone 0), and gives
// both the turn of the jet's angles with its bones' angles added (order
// z, y, x), not the jet's own matrix.
TEST_F(RivalDuelTest, TheCarrierEventsEndWithThePairGroundedOnTheDeckAndTurnedWithTheJet)
{
    cGameObj* rival = world.Place(cR510::kEm1002);
    cGameObj* jet = world.Place(cR510::kGm0509);
    ASSERT_TRUE(skeletons.Give(&player, 1));
    ASSERT_TRUE(skeletons.Give(rival, 1));
    ASSERT_TRUE(skeletons.Give(jet, 2));
    const cHitScr* hull = skeletons.Floor(jet, 0);
    const cHitScr* deck = skeletons.Floor(jet, 1);
    ASSERT_NE(hull, nullptr);
    ASSERT_NE(deck, nullptr);
    Make(cR510::kMissionStart);
    jet->Angles() = D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f);
    jet->GetBone(0)->rotation = D3DXVECTOR4(0.25f, 0.0f, 0.125f, 1.0f);
    jet->GetBone(1)->rotation = D3DXVECTOR4(0.0f, 2.0f, 0.0f, 1.0f);
    jet->UpdateMatrices();
    for (cGameObj* o : {static_cast<cGameObj*>(&player), rival})
        o->ClearGround();
    cR510::EndAttachToCarrier({nullptr});
    D3DXMATRIX want;
    // Bone 1's own angles were cleared as the jet went to it.
    MatrixRotationEuler(&want, D3DXVECTOR3(0.25f, 0.5f, 0.125f), EULER_ZYX);
    for (cGameObj* o : {static_cast<cGameObj*>(&player), rival}) {
        EXPECT_EQ(o->groundObject, jet);
        EXPECT_EQ(o->groundMesh, deck) << "the mesh on bone 1";
        EXPECT_TRUE(SameRotation(o->RotationMatrix(), want));
        EXPECT_FALSE(SameRotation(o->RotationMatrix(), jet->RotationMatrix()));
    }
    // Without the deck mesh nobody is grounded.
    skeletons.Clear();
    ASSERT_TRUE(skeletons.Give(&player, 1));
    ASSERT_TRUE(skeletons.Give(rival, 1));
    ASSERT_TRUE(skeletons.Give(jet, 2));
    ASSERT_NE(skeletons.Floor(jet, 0), nullptr);
    player.ClearGround();
    cR510::EndAttachToCarrier({nullptr});
    EXPECT_EQ(player.groundObject, nullptr);
}

// Event 8's start stops the jet's engine cue and plays it again on the
// event's jet; without the jet actor only the stop.
TEST_F(RivalDuelTest, EventEightRestartsTheJetsEngineCueOnTheEventsJet)
{
    cGameObj jetActor;
    world.actors[cR510::kGm0509] = &jetActor;
    Make(cR510::kMissionStart);
    std::vector<std::string> calls;
    SoundSetSwitchObserver([&](const SoundSwitchCall& c) {
        if (c.kind == SoundSwitchCall::kStopCue)
            calls.push_back("stop " + std::to_string(c.a) + " in " + std::to_string(c.frames));
    });
    SoundSetSeObserver([&](const SoundSeCall& c) {
        calls.push_back("play " + c.bank + " " + std::to_string(c.cue) + (c.object == &jetActor ? " on the jet" : ""));
    });
    Module event;
    event.Play(1, 8, 0);
    cR510::Event8Start({&event});
    const std::vector<std::string> want = {"stop 0 in 0", "play gm0509 0 on the jet"};
    EXPECT_EQ(calls, want);
    calls.clear();
    world.actors.clear();
    cR510::Event8Start({&event});
    EXPECT_EQ(calls, std::vector<std::string>{"stop 0 in 0"});
    SoundSetSeObserver({});
    SoundSetSwitchObserver({});
}

// The duel's script views reach the camera with their flags and blend
// frames: soft event 1 on the player before frame 240 (300 in, 480 out),
// on the falling building after it (300, 30), the end of the start events
// on the rival (2, 30); the main camera takes the eye and target in script
// mode.
TEST_F(RivalDuelTest, TheScriptViewsCarryTheirFlagsAndBlendFrames)
{
    cGameObj* building = world.Place(cR510::kGm050c);
    ASSERT_TRUE(skeletons.Give(building, 2));
    Make(cR510::kMissionStart);
    CameraTrackSet::Init();
    player.Position() = D3DXVECTOR4(1040.0f, 410.0f, 1040.0f, 1.0f);
    struct cCase {
        float frame;
        D3DXVECTOR4 eye;
        float blendIn, blendOut;
    };
    const cCase cases[] = {{10.0f, {990.0f, 418.0f, 1086.0f, 1.0f}, 300.0f, 480.0f},
                           {250.0f, {1037.0f, 264.0f, 1175.0f, 1.0f}, 300.0f, 30.0f}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.frame);
        Module event;
        PlayTo(event, 0, c.frame);
        cR510::Event1Frame({&event});
        cCamera& camera = CameraManager::MainCamera();
        EXPECT_EQ(camera.controlMode, cCamera::kModeScript);
        EXPECT_FLOAT_EQ(camera.NewEye.x, c.eye.x);
        EXPECT_FLOAT_EQ(camera.NewEye.z, c.eye.z);
        CameraTrackSet::Update();
        const CameraTrack* cut = CameraTrackSet::Current();
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(cut->GetFlags(), 0x10000080u);
        EXPECT_FLOAT_EQ(cut->GetBlendIn(), c.blendIn);
        EXPECT_FLOAT_EQ(cut->GetBlendOut(), c.blendOut);
        EXPECT_FLOAT_EQ(cut->GetPoint(CameraTrackLayout::kEye).y, c.eye.y);
    }
    // The start events end on the view of the rival over 2 frames in and
    // 30 out.
    Frames(3);
    ASSERT_EQ(IsProgressFlagSet(cR510::kBeginEvEnd), 1);
    CameraTrackSet::Update();
    ASSERT_NE(CameraTrackSet::Current(), nullptr);
    EXPECT_FLOAT_EQ(CameraTrackSet::Current()->GetPoint(CameraTrackLayout::kEye).x, 1054.49f);
    EXPECT_EQ(CameraTrackSet::Current()->GetFlags(), 0x10000080u);
    EXPECT_FLOAT_EQ(CameraTrackSet::Current()->GetBlendIn(), 2.0f);
    EXPECT_FLOAT_EQ(CameraTrackSet::Current()->GetBlendOut(), 30.0f);
    CameraTrackSet::Release();
    CameraTrackSet::Init();
}

} // namespace
