// Room 0x500 on fixture placements (an obi file of gm003c and gm0035 with
// their placement words): the course speed and progress, the lock-on
// table's slots and keys, the missile's cap and the fire input's burst
// lock, misses and the stage D bonus, the wave waits and the first play's
// menu page.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomScriptRig.h"
#include "enemy/CourseEnemyWords.h"
#include "fixtures/ObiWriter.h"
#include "ui/layout/IdDataManager.h"
#include "fixtures/IddWriter.h"
#include "hw/app/GameFlags.h"
#include "gimmick/CourseGimmicks.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm0033.h"
#include "gimmick/gm00/gm003d.h"
#include "gimmick/gm00/gm003e.h"
#include "obj/ObjFactoryTable.h"
#include "hw/memory/HwHeapLayout.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "hw/input/InputPoll.h"
#include "hw/math/cRandom.h"
#include "obj/ObiFile.h"
#include "player/PlayerCourseRide.h"
#include "room/CourseServices.h"
#include "hw/debug/HwDebug.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR500.h"
#include "scene/BattleControl.h"
#include "render/FadeManager.h"
#include "scene/BattleEntries.h"
#include "scene/EnemySet.h"
#include "scene/EnemySetTable.h"
#include "fixtures/EtbWriter.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/SceneFlagStore.h"
#include "sound/bgm/BgmSelector.h"

#include <cmath>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace fixtures;
namespace Pool = ScenarioManager;

// An object that is defeated once its hit points are gone.
struct cCourseFoe : cGameObj {
    int IsDefeated() override { return hp <= 0 ? 1 : 0; }
    // Only counts the call and leaves the hit points alone, so a foe the room has killed stays
    // usable and the deck test can run several cases on the same three foes.
    void ForceDeath(int) override { ++deaths; }
    int deaths = 0;
};

// The course's objects: placed ones by (id, entry), made ones in order; the
// lock-on search answers `candidate`.
struct cCourseWorld : roomtest::cPlacementsOf<cCourseFoe> {
    std::vector<ObiFile::ObiRecord> records;
    Bytes obi;
    cGameObj* candidate = nullptr;
    int liveMissiles = 0;
    // While set, creation answers null for every id, which stands for a spawn that failed.
    bool refuse = false;
    // -1 means no em0010 has been made yet; creation replaces it once with the number of menu
    // pages opened by then.
    int menuPagesAtFirstWave = -1;
    // The deck battle's set: this many foes more to send.
    int deckFoes = 0;
    // The missiles and markers made, of their own class.
    cObjHeap missileHeap;
    // These are made outside the fixture's own objects, so TearDown destroys each one by hand.
    std::vector<cObj*> missiles;
    // The hooks are plain static functions without a context argument, so they reach the current
    // world through this pointer. Two worlds alive at once would overwrite each other's.
    static inline cCourseWorld* course = nullptr;

    // A course object with its hit points, made by the test.
    cGameObj* Foe(std::uint32_t id)
    {
        cGameObj* o = New(id);
        o->SetHp(100, 100);
        return o;
    }
    // The creation hook. Missiles and markers are built through the object factory as their real
    // classes, because the tests cast to gm003d and gm003e and read their fields; every other id
    // gets a plain cCourseFoe from the base. A refused call returns before anything is recorded,
    // so it does not count as the first wave either.
    static cObj* CreateFoe(std::uint32_t id, const ObjSpawnInfo* spawn)
    {
        if (course->refuse)
            return nullptr;
        // The test for a negative value keeps the count taken at the first em0010; later ones
        // leave it alone.
        if (id == cR500::kEm0010 && course->menuPagesAtFirstWave < 0)
            course->menuPagesAtFirstWave = gCourseServiceLog.menuPages;
        if (id == gm003d::kId || id == gm003d::kAltId || id == gm003e::kId)
            if (cObj* m = ObjFactoryCreate(course->missileHeap, id)) {
                // The factory's object gets its id, build context, position and variant here.
                m->objId = id;
                m->buildContext = &ObjManager::BuildContext();
                if (spawn != nullptr) {
                    m->Position() = spawn->position;
                    m->variant = spawn->variant;
                }
                course->missiles.push_back(m);
                // It is listed twice: in missiles for the clean-up, and in made so that tests can
                // count it and take the newest with made.back().
                course->made.push_back(static_cast<cGameObj*>(m));
                return m;
            }
        return Create(id, spawn);
    }
    // Answers the first record of the id, or null without one. The pointer leads into records, so
    // it holds only until the next call of Words, which clears that vector.
    static const ObiFile::ObiRecord* Placement(std::uint32_t id)
    {
        for (const ObiFile::ObiRecord& r : course->records)
            if (r.id == id)
                return &r;
        return nullptr;
    }
    static cGameObj* Target(const D3DXVECTOR4&, const D3DXVECTOR4&, float, float) { return course->candidate; }
    // The number of live missiles is whatever the test sets, not the number made, so the cap can
    // be reached without firing four. Other ids answer 0.
    static int Live(std::uint32_t id) { return id == cR500::kGm003d ? course->liveMissiles : 0; }
    // Sends one foe of the set at the asked position and counts it off; null tells the room that
    // the set is spent.
    static cGameObj* SpawnDeckFoe(int, const D3DXVECTOR4& position, const D3DXVECTOR4&, const D3DXMATRIX*, int)
    {
        if (course->deckFoes <= 0)
            return nullptr;
        --course->deckFoes;
        cGameObj* o = course->Foe(cR500::kEm0010);
        o->Position() = position;
        return o;
    }

    static constexpr OpeningRooms::cHooks kCourseHooks = {Find, CreateFoe, SpawnDeckFoe, nullptr, nullptr};
    static constexpr cR500::cCourseHooks kCourse = {Placement, Target, Live};

    cCourseWorld() : cPlacementsOf(&kCourseHooks)
    {
        anyEntry = false;
        createdHp = 100;
        serial = 100;
        // The pointer is set before the hooks are installed, since each hook reads through it.
        course = this;
        cR500::SetCourseHooks(&kCourse);
    }
    ~cCourseWorld()
    {
        // The hooks go first, so none of them can be called once the pointer is null.
        cR500::SetCourseHooks(nullptr);
        course = nullptr;
    }
    // The obi file of gm003c (km/h) and gm0035 (seconds), read back.
    void Words(std::uint32_t kmh, std::int32_t seconds)
    {
        ObiRecordSpec speed;
        speed.id = cR500::kGm003c;
        speed.number = 0;
        speed.range = kmh;
        ObiRecordSpec length;
        length.id = cR500::kGm0035;
        length.number = 0;
        // A negative duration keeps its bit pattern in the unsigned field: -5 is stored as
        // 0xFFFFFFFB and must come back as -5 where the room reads it as signed.
        length.range = static_cast<std::uint32_t>(seconds);
        obi = BuildObi({speed, length});
        ObiFile::cObiFile file;
        // A failure here leaves this function only, not the calling test, which then goes on with
        // the records it had before.
        ASSERT_TRUE(file.Open(obi.data(), obi.size()));
        records.clear();
        for (int i = 0; i < file.RecordCount(); ++i)
            records.push_back(ObiFile::cObiFile::Decode(file.RecordData(i)));
    }
};

// Runs a member of the room as a scenario task.
class cR500Probe : public cR500 {
public:
    void WaveTask(int all)
    {
        // The wait gives control back to the scenario pool between updates, so waveDone stays 0
        // until the wave is over.
        WaitWaveClear(all);
        waveDone = 1;
    }
    void DeckTask(int)
    {
        DeckBattle();
        deckDone = 1;
    }
    int waveDone = 0;
    int deckDone = 0;
};

// The fixture for all the course tests. It joins the faked world with a real room, and clears the
// state that outlives a room: statics, enemy words, gimmick words, the ride and the service log.
struct ShootingCourseTest : roomtest::RoomScriptTest {
    ShootingCourseTest() { playerHp = 0; }
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        InstallGimmickClassMakes();
        // The heap for missiles and markers, 1 MiB cut from the global heap. It has to exist
        // before the room fires or locks on.
        ASSERT_EQ(world.missileHeap.Create(std::size_t{1} << 20, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        // All of this is global, so without the resets a test would start with the missile side,
        // the music choice or the ride of the one before.
        cR500::ResetStatics();
        CourseEnemyWords::Clear();
        CourseGimmicks::Clear();
        gPlayerCourseRide.Reset();
        gCourseServiceLog = cCourseServiceLog();
        player.serial = 1;
        // The player must start alive: without vitality no new lock is taken and escaped enemies
        // read as not escaped.
        player.vitality = 1000;
        // The player stands at z 0 and the course runs towards -z, so a target at z -100 is ahead
        // and one at z 10 is behind.
        player.Position() = D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f);
        // Far more gauge than the tests spend, so the cost of a missile does not limit how many
        // can be fired.
        gGameProgress.gauge = 100000.0f;
        SetPad(0, 0);
    }
    void TearDown() override
    {
        // The room goes first, while the missiles, markers and enemies it refers to still exist.
        DropRoom();
        for (cObj* m : world.missiles)
            m->Destroy(true);
        world.missiles.clear();
        RegisteredEnemyList::UnregisterAll();
        SetPad(0, 0);
        // Starting the room raises this flag, and it is global, so it is lowered again for the
        // next test.
        SetBattleStateFlag4(0);
        RoomScriptTest::TearDown();
    }
    cR500* Make(std::initializer_list<int> flags = {cR500::SCE_FLAG_START_EVENT_START})
    {
        // The progress flags are raised before the room is made and started, so that Start already
        // finds them.
        for (int f : flags)
            SetProgressFlag(f);
        MakeRoom(cR500::kRoom, "cR500");
        room->Start();
        return static_cast<cR500*>(room);
    }
    cR500Probe* MakeProbe()
    {
        SetProgressFlag(cR500::SCE_FLAG_START_EVENT_START);
        // Does by hand what Make leaves to the room factory, because the factory would build a
        // cR500 without the probe's tasks. The object is also stored in room, so DropRoom ends it
        // like any other room.
        probe = Hw::NewZeroed<cR500Probe>(Hw::GetDefaultHeap());
        room = probe;
        // The id has to be set before Start, as no factory has done it for this object.
        room->roomId = cR500::kRoom;
        room->Start();
        return probe;
    }
    void Frame() { Steps(1); }
    void Frames(int n) { Steps(n); }
    // A foe 100 ahead of the player at its height. With queued false it stays out of the
    // registered enemy list, which is enough for lock-on tests, as those get their candidate
    // straight from the world.
    cGameObj* Queue(std::uint32_t id, bool queued = true)
    {
        cGameObj* e = world.Foe(id);
        e->Position() = D3DXVECTOR4(0.0f, 200.0f, -100.0f, 1.0f);
        if (queued) {
            EXPECT_EQ(RegisteredEnemyList::Register(e, nullptr), 1);
        }
        return e;
    }
    enum eEnd { kEscaped, kDefeated, kEmpty };
    // A wait of all defeated: not over while both fight, over once it ends.
    void WaveEnds(eEnd end)
    {
        cR500Probe* r = MakeProbe();
        // For kEmpty both pointers stay null, and neither branch below touches them in that case.
        cGameObj* a = end != kEmpty ? Queue(cR500::kEm0010) : nullptr;
        cGameObj* b = end != kEmpty ? Queue(cR500::kEm0022) : nullptr;
        ASSERT_NE(r->StartScriptTask(&cR500Probe::WaveTask, 1), 0u);
        for (int i = 0; i < 5; ++i)
            Pool::Update();
        // Five updates are plenty for a wait with nothing to wait for, so an empty queue is
        // already done here while two fighting enemies still hold it.
        EXPECT_EQ(r->waveDone, end == kEmpty ? 1 : 0);
        // Only the second enemy escapes. The first still has its 100 hit points, yet the wait has
        // to end, as the last one in the queue decides.
        if (end == kEscaped)
            CourseEnemyWords::For(b)->escaped = 1;
        if (end == kDefeated) {
            a->SetHp(0, 100);
            b->SetHp(0, 100);
        }
        for (int i = 0; i < 3; ++i)
            Pool::Update();
        EXPECT_EQ(r->waveDone, 1);
    }
    // A riding player seen from an eye 20 behind and 10 above; the eye matters for where markers
    // are drawn.
    LockOnTable::cView Riding() { return {&player, 1, D3DXVECTOR4(0.0f, 210.0f, 20.0f, 1.0f)}; }

    cCourseWorld world;
    cR500Probe* probe = nullptr;
};

// The course music is chosen by the left trigger held as event value 5
// comes: the music selector's first pair becomes (0, 86) with it, (0, 133)
// without, and a second value 5 changes nothing.
TEST_F(ShootingCourseTest, EventValueFiveSelectsTheCourseMusicByTheHeldTrigger)
{
    // 0x800 is the left trigger; the third case holds other buttons and must count as not held.
    struct cCase {
        std::uint32_t held;
        std::int32_t track;
    } cases[] = {{0u, 133}, {0x800u, 86}, {0x400u | 0x10u, 133}};
    for (const cCase& c : cases) {
        // The music is chosen once per course, so each case needs the statics cleared before it
        // can choose again.
        cR500::ResetStatics();
        // (0, 1) is neither of the two results, so a call that changed nothing would show.
        BgmSelector::SetDay(0, 1);
        SetPad(c.held);
        Hw::cDebugCapture log;
        cR500::OnEventCall(0, 0.0f, 5);
        EXPECT_EQ(BgmSelector::Day(), (BgmPair{0, c.track})) << c.held;
        EXPECT_TRUE(log.Contains("music situation (0, " + std::to_string(c.track) + ")")) << log.Text();
        BgmSelector::SetDay(0, 1);
        // The trigger is flipped, 0 to 0x800 and back, so a second choice would write the other
        // track; the pair has to stay at (0, 1).
        SetPad(c.held ^ 0x800u);
        cR500::OnEventCall(0, 0.0f, 5);
        EXPECT_EQ(BgmSelector::Day(), (BgmPair{0, 1})) << "the music is started once";
    }
    SetPad(0);
    BgmSelector::Reset();
}

// The course's start raises the battle state's flag 4: a kill on the
// course plays no finish camera.
TEST_F(ShootingCourseTest, TheStartRaisesBattleFlag4)
{
    // Lowered first, so that the check after Make proves that the start raised it.
    SetBattleStateFlag4(0);
    ASSERT_EQ(Battle().control & BattleState::kNoFinishCamera, 0u);
    Make();
    EXPECT_NE(Battle().control & BattleState::kNoFinishCamera, 0u);
    EXPECT_EQ(gCourseServiceLog.battleFlag4, 1);
}

// The course's UI layout (3, 80): without the layout cache nothing is held
// and nothing waited for; with it the load takes one reference, however
// often it runs, and the release gives it back.
TEST_F(ShootingCourseTest, TheLoadHoldsTheUiLayoutOnceUntilTheRelease)
{
    // The layout cache has not been started yet, so this load requests nothing, and the data must
    // still count as ready or the room would wait for ever.
    cR500* r = Make();
    r->BeginLoad();
    EXPECT_EQ(gCourseServiceLog.uiDataRequested, 0);
    EXPECT_EQ(CourseServices::RoomUiDataIsReady(), 1);

    Hw::cHeapSystem layoutHeap;
    ASSERT_EQ(layoutHeap.Create(1 << 20), 1);
    ASSERT_EQ(IdDataManager::Startup(&layoutHeap), 1);
    fixtures::IddSpec spec;
    spec.scenes = {{1, {}, {}}};
    const fixtures::Bytes layout = fixtures::WriteIdd(spec).bytes;
    // Registering leaves one reference with the test, so the room's single one brings the count to
    // 2 even after two loads.
    ASSERT_EQ(IdDataManager::RegisterData(3, 80, layout.data(), layout.size()), 1);
    r->BeginLoad();
    r->BeginLoad();
    const IdDataEntry* entry = IdDataManager::Get(3, 80);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->refCount, 2) << "the test's and the room's one";
    EXPECT_EQ(CourseServices::RoomUiDataIsReady(), 1);
    CourseServices::RoomUiDataRelease();
    EXPECT_EQ(entry->refCount, 1);
    // A second release must not take the test's own reference, so the count stays at 1 and the
    // entry is still there to be read.
    CourseServices::RoomUiDataRelease();
    EXPECT_EQ(entry->refCount, 1) << "given back once";
    // The test gives back its reference, then closes the cache and last the heap the cache lives
    // in.
    IdDataManager::Release(3, 80);
    IdDataManager::Shutdown();
    layoutHeap.Destroy();
}

// The word is in km/h and one unit is a metre: 100 km/h is 100000 units an hour, spread over 60 *
// 3600 = 216000 frames, about 0.463 units a frame. The ride gets the same speed, and its height
// from the placed gm003c.
TEST_F(ShootingCourseTest, TheCourseSpeedIsTheSpeedWordInUnitsPerFrame)
{
    world.Words(100, 60);
    world.Place(cR500::kGm003c)->Position().y = 123.0f;
    cR500* r = Make();
    r->UpdateCourseSpeed();
    EXPECT_FLOAT_EQ(r->courseSpeed, 100000.0f / 216000.0f);
    EXPECT_FLOAT_EQ(gPlayerCourseRide.rideSpeed, r->courseSpeed);
    EXPECT_FLOAT_EQ(gPlayerCourseRide.rideHeight, 123.0f);
}

// At 60 frames a second 10 seconds are 600 frames, so frame 300 gives 0.5 and frame 5000 would
// give 8.33 without the clamp.
TEST_F(ShootingCourseTest, ProgressIsTheFrameCountOverTheDurationClampedToOne)
{
    struct cCase {
        std::int32_t seconds;
        float frames;
        float progress;
    };
    const cCase cases[] = {
        {10, 0.0f, 0.0f}, {10, 300.0f, 0.5f}, {10, 600.0f, 1.0f}, {10, 5000.0f, 1.0f},
        {0, 300.0f, 0.0f},  // no duration: 0, no division
        {-5, 300.0f, 0.0f}, // a negative word counts as none
    };
    // The object has to be placed because the progress is also written to its gimmick words, which
    // the last check reads.
    world.Place(cR500::kGm0035);
    cR500* r = Make();
    for (const cCase& c : cases) {
        // The duration is changed while the same room runs, so the update has to read the
        // placement word anew on each call.
        world.Words(100, c.seconds);
        r->frameCounter = c.frames;
        r->UpdateCourseProgress();
        EXPECT_FLOAT_EQ(r->progress, c.progress) << c.seconds << " s at frame " << c.frames;
        EXPECT_FLOAT_EQ(CourseGimmicks::For(world.placed[{cR500::kGm0035, 0}])->progress, c.progress);
    }
}

// Keys come from a counter that wraps with the size of the table, and a slot is reused as soon as
// its target is gone.
TEST_F(ShootingCourseTest, TheThirtyThirdLockOnTakesTheFreedSlotUnderTheWrappedKey)
{
    cR500* r = Make();
    std::vector<cGameObj*> targets;
    for (int i = 0; i < LockOnTable::kEntries; ++i) {
        targets.push_back(Queue(cR500::kEm0010, false));
        // One update takes one candidate, so filling the table needs one update for each foe: foe
        // i lands in slot i under key i.
        world.candidate = targets.back();
        r->lockOn.Update(Riding());
        ASSERT_EQ(r->lockOn.HeldCount(), i + 1);
        EXPECT_EQ(r->lockOn.entries[i].key, static_cast<std::uint32_t>(i));
    }
    EXPECT_EQ(r->lockOn.keyCounter, 0u) << "the counter wraps at 32";
    cGameObj* full = Queue(cR500::kEm0010, false);
    world.candidate = full;
    r->lockOn.Update(Riding());
    EXPECT_EQ(r->lockOn.Holds(full), 0) << "no slot free";
    // The foe that found no slot is still the candidate. The same update drops the retired target
    // and then gives slot 0 to it, with key 0 from the wrapped counter and a use count of 0.
    targets[0]->Retire();
    r->lockOn.Update(Riding());
    EXPECT_EQ(r->lockOn.entries[0].target.Get(), full);
    EXPECT_EQ(r->lockOn.entries[0].key, 0u);
    EXPECT_EQ(r->lockOn.entries[0].count, 0);
    EXPECT_EQ(r->lockOn.keyCounter, 1u);
}

TEST_F(ShootingCourseTest, TargetsGoWhenBehindDefeatedOrTheRideEnds)
{
    cR500* r = Make();
    cGameObj* t = Queue(cR500::kEm0010);
    world.candidate = t;
    r->lockOn.Update(Riding());
    ASSERT_EQ(r->lockOn.Holds(t), 1);
    // Without a candidate the update can only drop targets. Were t still offered, the freed slot
    // could be filled with it again at once.
    world.candidate = nullptr;
    t->Position().z = 10.0f; // behind the player
    r->lockOn.Update(Riding());
    EXPECT_EQ(r->lockOn.Holds(t), 0);
    t->Position().z = -100.0f;
    world.candidate = t;
    r->lockOn.Update(Riding());
    ASSERT_EQ(r->lockOn.Holds(t), 1);
    // The target is still ahead and alive here, so the riding word alone makes the table let go.
    LockOnTable::cView off = Riding();
    off.riding = 0;
    world.candidate = nullptr;
    r->lockOn.Update(off);
    EXPECT_EQ(r->lockOn.Holds(t), 0) << "ahead, but the player does not ride";
    // A freed entry carries kNoKey, so it cannot be mistaken for one holding the real key 0.
    EXPECT_EQ(r->lockOn.entries[0].key, LockOnEntry::kNoKey);
    world.candidate = t;
    r->lockOn.Update(Riding());
    ASSERT_EQ(r->lockOn.Holds(t), 1);
    world.candidate = nullptr;
    t->SetHp(0, 100);
    r->lockOn.Update(Riding());
    EXPECT_EQ(r->lockOn.Holds(t), 0) << "defeated";
}

// Without vitality the player takes no new lock; what it holds it keeps,
// and a candidate already held is not taken twice.
TEST_F(ShootingCourseTest, ADeadPlayerTakesNoNewLock)
{
    cR500* r = Make();
    cGameObj* held = Queue(cR500::kEm0010);
    world.candidate = held;
    r->lockOn.Update(Riding());
    ASSERT_EQ(r->lockOn.HeldCount(), 1);
    // The same candidate is offered again and must not use up a second slot.
    r->lockOn.Update(Riding());
    EXPECT_EQ(r->lockOn.HeldCount(), 1) << "held once";
    player.vitality = 0;
    cGameObj* fresh = Queue(cR500::kEm0010);
    world.candidate = fresh;
    r->lockOn.Update(Riding());
    EXPECT_EQ(r->lockOn.Holds(fresh), 0);
    EXPECT_EQ(r->lockOn.Holds(held), 1);
    // The candidate has not changed, so it is the vitality that kept it out before.
    player.vitality = 1000;
    r->lockOn.Update(Riding());
    EXPECT_EQ(r->lockOn.Holds(fresh), 1);
}

// An empty table is no reason to refuse the shot: the missile is made and launched with no target
// and marked aimless.
TEST_F(ShootingCourseTest, WithEveryEntryEmptyTheMissileHasNoTarget)
{
    cR500* r = Make();
    EXPECT_EQ(r->lockOn.PickLeastUsed(), nullptr);
    // Both words must be set or FireMissile does not get as far as making a missile.
    gPlayerCourseRide.riding = gPlayerCourseRide.fireReady = 1;
    ASSERT_EQ(r->FireMissile(), 1);
    ASSERT_EQ(world.Made(cR500::kGm003d), 1);
    // The cast works because the world builds gm003d as its real class.
    auto* missile = dynamic_cast<gm003d*>(world.made.back());
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->Target(), nullptr);
    EXPECT_EQ(missile->aimless, 1u);
    EXPECT_EQ(missile->action, gm003d::kActionFlight) << "launched";
}

// Each pick adds one to the count of the entry it takes, and a tie goes to the lower index: counts
// 0,0 give the first, 1,0 the second, and 1,1 the first again. What comes back is the marker, not
// the enemy behind it.
TEST_F(ShootingCourseTest, TheLeastUsedMarkerIsPickedLowestIndexFirst)
{
    cR500* r = Make();
    for (int i = 0; i < 2; ++i) {
        world.candidate = Queue(cR500::kEm0010);
        r->lockOn.Update(Riding());
    }
    cGameObj* first = static_cast<cGameObj*>(r->lockOn.entries[0].marker.Get());
    cGameObj* second = static_cast<cGameObj*>(r->lockOn.entries[1].marker.Get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(r->lockOn.PickLeastUsed(), first);
    EXPECT_EQ(r->lockOn.PickLeastUsed(), second);
    EXPECT_EQ(r->lockOn.PickLeastUsed(), first);
}

// A marker stands on its target's aim point, drawn towards the camera eye
// by 50 for em0078 and 90 for em00a0, and follows the target as it moves.
TEST_F(ShootingCourseTest, MarkersFollowTheirTargetsDrawnTowardsTheEyeByKind)
{
    cR500* r = Make();
    struct cCase {
        std::uint32_t id;
        float pull;
    };
    const cCase cases[] = {{cR500::kEm0010, 0.0f}, {cR500::kEm0078, 50.0f}, {cR500::kEm00a0, 90.0f}};
    const LockOnTable::cView view = Riding();
    for (std::size_t i = 0; i < 3; ++i) {
        cGameObj* t = Queue(cases[i].id, false);
        // The targets stand at z -100, -200 and -300 at the eye's height, so the pull is along z
        // alone: em0078 gets its marker at -150 and em00a0 at -210.
        t->Position() = D3DXVECTOR4(0.0f, 210.0f, -100.0f - 100.0f * static_cast<float>(i), 1.0f);
        world.candidate = t;
        r->lockOn.Update(view);
    }
    // No candidate from here on, so the updates below only move the three markers.
    world.candidate = nullptr;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const LockOnEntry& e = r->lockOn.entries[i];
        auto* marker = static_cast<cGameObj*>(e.marker.Get());
        auto* target = static_cast<cGameObj*>(e.target.Get());
        ASSERT_NE(marker, nullptr);
        // The eye is straight ahead of every target along +z.
        EXPECT_FLOAT_EQ(marker->Position().z, target->Position().z + cases[i].pull);
        EXPECT_FLOAT_EQ(marker->Position().y, 210.0f);
        target->Position().z -= 10.0f;
        r->lockOn.Update(view);
        EXPECT_FLOAT_EQ(marker->Position().z, target->Position().z + cases[i].pull) << "it follows";
        target->Position().x = 1.0f;
        r->lockOn.Update(view);
        // Off the axis the pull is shared between x and z. For em0078 the target is at z -210 by
        // now, so dz is 230 and the marker's x is 1 - 50 / sqrt(1 + 230 * 230), about 0.783.
        const float dz = view.eye.z - target->Position().z;
        const float x = 1.0f - cases[i].pull / std::sqrt(1.0f + dz * dz);
        EXPECT_FLOAT_EQ(marker->Position().x, x);
        // The pull is measured from the target and not from where the marker stood; otherwise it
        // would creep towards the eye with every update.
        r->lockOn.Update(view);
        EXPECT_FLOAT_EQ(marker->Position().x, x) << "a target standing still keeps its marker";
    }
}

// The rule depends on em00c0 being in the registered enemy list, so both foes are queued here.
TEST_F(ShootingCourseTest, WhileEm00c0IsQueuedOnlyItCanBeLockedOn)
{
    cR500* r = Make();
    cGameObj* escort = Queue(cR500::kEm0010);
    cGameObj* boss = Queue(cR500::kEm00c0);
    world.candidate = escort;
    r->lockOn.Update(Riding());
    EXPECT_EQ(r->lockOn.HeldCount(), 0);
    world.candidate = boss;
    r->lockOn.Update(Riding());
    EXPECT_EQ(r->lockOn.Holds(boss), 1);
    boss->Retire();
    // Retiring alone leaves the entry to be cleared from the list; the purge does that before the
    // escort is offered again.
    RegisteredEnemyList::Purge();
    world.candidate = escort;
    r->lockOn.Update(Riding());
    EXPECT_EQ(r->lockOn.Holds(escort), 1) << "the boss gone, escorts lock again";
}

// The result tells whether the shot passed the checks, not whether a missile exists: with four
// live it is 0 and silent, while with three live and a failed spawn it is 1, with the cue played
// and missilesMade still 0.
TEST_F(ShootingCourseTest, AFifthMissileIsRefusedWhileFourLiveButTheFireCuePlays)
{
    cR500* r = Make();
    gPlayerCourseRide.riding = gPlayerCourseRide.fireReady = 1;
    world.liveMissiles = 4;
    EXPECT_EQ(r->FireMissile(), 0);
    EXPECT_EQ(world.Made(cR500::kGm003d), 0);
    EXPECT_EQ(gCourseServiceLog.fireCues, 0) << "the cap is one of the checks before the cue";
    world.liveMissiles = 3;
    world.refuse = true;
    EXPECT_EQ(r->FireMissile(), 1);
    EXPECT_EQ(gCourseServiceLog.fireCues, 1) << "the cue plays though no missile was made";
    EXPECT_EQ(r->missilesMade, 0);
}

TEST_F(ShootingCourseTest, MissilesAlternateSidesAndASeededRunReplaysTheirVectors)
{
    cR500* r = Make();
    gPlayerCourseRide.riding = gPlayerCourseRide.fireReady = 1;
    // Both the random seed and the side are reset before each run. Three shots leave the side
    // toggled, so without the second reset the next run would start on the other side.
    auto vectors = [&]() {
        std::vector<D3DXVECTOR4> out;
        gRandom.SetSeed(1234);
        cR500::missileSide = 0;
        for (int i = 0; i < 3; ++i) {
            r->FireMissile();
            auto* m = dynamic_cast<gm003d*>(world.made.back());
            // A missile that was not made gives a zero vector, which fails the check for -8 or 8
            // below.
            out.push_back(m != nullptr ? m->velocity : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
        }
        return out;
    };
    const std::vector<D3DXVECTOR4> first = vectors();
    const std::vector<D3DXVECTOR4> again = vectors();
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_FLOAT_EQ(first[i].x, i % 2 == 0 ? -8.0f : 8.0f) << "the side toggles, the first to the left";
        EXPECT_GE(first[i].y, 1.5f);
        EXPECT_LE(first[i].y, 3.5f);
        EXPECT_FLOAT_EQ(again[i].y, first[i].y) << "the same seed, the same course";
    }
    // Two runs of three shots, so six missiles have been paid for.
    EXPECT_FLOAT_EQ(gGameProgress.gauge, 100000.0f - 6 * cR500::kMissileCost);
}

// Presses on the given frames; the frames whose press fired.
std::vector<int> Presses(cR500* r, const std::vector<int>& frames, int last)
{
    // Runs the fire input once for each frame from 0 to last. The frames must be in rising order
    // without repeats, as the next one is looked at only after the current one has come up.
    std::vector<int> taken;
    std::size_t next = 0;
    for (int f = 0; f <= last; ++f) {
        const bool press = next < frames.size() && frames[next] == f;
        SetPad(0, press ? 0x10u : 0u);
        // The cooldown is read before the update, since a press that is taken can start a new one.
        // A rest of 1 or less counts as run out within this frame.
        const float before = r->fireCooldown;
        r->UpdateMissileFire();
        if (press) {
            ++next;
            if (r->fireTimer == cR500::kBurstFrames && (before <= 1.0f))
                taken.push_back(f);
        }
    }
    SetPad(0, 0);
    return taken;
}

TEST_F(ShootingCourseTest, FivePressesInABurstLockTheNextThirteenFrames)
{
    cR500* r = Make();
    // The gaps of 1, 11, 11 and 7 frames are all short enough to keep the count, so the press at
    // frame 30 is the fifth and locks frames 31 to 43.
    const std::vector<int> burst = {0, 1, 12, 23, 30};
    std::vector<int> presses = burst;
    // A press on every locked frame shows that ignored presses do not make the lock longer: frame
    // 44 is still taken.
    for (int f = 31; f <= 43; ++f)
        presses.push_back(f);
    presses.push_back(44);
    const std::vector<int> taken = Presses(r, presses, 44);
    std::vector<int> expected = burst;
    expected.push_back(44);
    EXPECT_EQ(taken, expected) << "frames 31-43 ignored, 44 (14 after the fifth) taken";
}

TEST_F(ShootingCourseTest, APressTwelveFramesLaterKeepsTheCountAndThirteenIdleFramesResetIt)
{
    struct cCase {
        std::vector<int> frames;
        bool locked;
    };
    // In the first case the count goes 1, 2, 3, then 4 at frame 22 and 5 at 27, and the lock of 13
    // frames still runs at 32. In the second it starts again at frame 23 and has reached 3 by 33.
    const cCase cases[] = {
        {{0, 5, 10, 22, 27, 32}, true},  // 12 after: the count kept, the sixth locks
        {{0, 5, 10, 23, 28, 33}, false}, // 13 idle: the count starts again
    };
    for (const cCase& c : cases) {
        // Each case gets a new room, so no count or cooldown comes over from the one before.
        cR500* r = Make();
        Presses(r, c.frames, c.frames.back());
        EXPECT_EQ(r->fireCooldown > 0.0f, c.locked) << c.frames[3];
        DropRoom();
    }
}

// The escaped enemy is retired either way; the watched boss only decides whether the escape costs
// the perfect course.
TEST_F(ShootingCourseTest, AnEscapeWhileTheStageDBossFightsIsNoMiss)
{
    cR500* r = Make();
    cGameObj* boss = Queue(cR500::kEm00c0);
    r->watchedBoss.Set(boss);
    cGameObj* escort = Queue(cR500::kEm0010);
    CourseEnemyWords::For(escort)->escaped = 1;
    r->SweepEscapedEnemies();
    EXPECT_TRUE(escort->IsRetired());
    EXPECT_EQ(IsProgressFlagSet(cR500::SCE_FLAG_MISSING_PERFECT), 0);
    cGameObj* other = Queue(cR500::kEm0010);
    CourseEnemyWords::For(other)->escaped = 1;
    // The boss itself is still queued and alive, so it is the room's handle to it that counts, not
    // the enemy list.
    r->watchedBoss.Set(nullptr);
    r->SweepEscapedEnemies();
    EXPECT_EQ(IsProgressFlagSet(cR500::SCE_FLAG_MISSING_PERFECT), 1) << "without a boss fighting, an escape is a miss";
}

// Enemies that get past a player who is down are neither swept nor held against the course.
TEST_F(ShootingCourseTest, TheEscapedWordReadsZeroWhileThePlayerIsDown)
{
    cR500* r = Make();
    cGameObj* e = Queue(cR500::kEm0010);
    CourseEnemyWords::For(e)->escaped = 1;
    player.vitality = 0;
    EXPECT_EQ(cR500::GetEscapedWord(e), 0);
    r->SweepEscapedEnemies();
    EXPECT_FALSE(e->IsRetired());
    EXPECT_EQ(IsProgressFlagSet(cR500::SCE_FLAG_MISSING_PERFECT), 0);
}

TEST_F(ShootingCourseTest, ABossWaveEndsWhenTheLastQueuedEnemyEscaped)
{
    WaveEnds(kEscaped);
}

TEST_F(ShootingCourseTest, ABossWaveEndsWhenAllQueuedEnemiesAreDefeated)
{
    WaveEnds(kDefeated);
}

TEST_F(ShootingCourseTest, ABossWaveEndsOnAnEmptyQueueWhileThePlayerLives)
{
    WaveEnds(kEmpty);
}

// The bonus needs difficulty 2 or more and neither of the two miss flags; either one alone is
// enough to lose it.
TEST_F(ShootingCourseTest, TheStageDBonusNeedsDifficultyTwoAndAFlawlessCourse)
{
    struct cCase {
        int difficulty;
        int missFlag;
        bool bonus;
    };
    const cCase cases[] = {
        {2, 0, true}, {4, 0, true}, {1, 0, false}, {0, 0, false},
        {3, cR500::SCE_FLAG_MISSING_PERFECT, false}, {3, cR500::SCE_FLAG_MISSING_NO_DAMAGE, false},
    };
    for (const cCase& c : cases) {
        // Clears the flags and currency of the previous case. It has to come before the difficulty
        // is set, or it would wipe that too.
        cGameProgress::Clear();
        gGameProgress.difficulty = c.difficulty;
        cR500* r = Make();
        // Raised after the room has started, because the bonus reads the flags when it is called.
        if (c.missFlag != 0)
            SetProgressFlag(c.missFlag);
        const std::int32_t before = gGameProgress.currency;
        r->StageDBonus();
        EXPECT_EQ(gGameProgress.currency - before, c.bonus ? cR500::kPerfectBonus : 0)
            << "difficulty " << c.difficulty << " flag " << c.missFlag;
        DropRoom();
    }
}

// The start event counts as over and the setup as begun, so 200 frames are enough to reach stage
// A.
TEST_F(ShootingCourseTest, AFirstPlayOpensMenuPageTwoBeforeStageAsFirstWave)
{
    world.Place(cR500::kGm0033);
    cR500* r = Make({cR500::SCE_FLAG_START_EVENT_START, cR500::SCE_FLAG_START_EVENT_END});
    r->setupStarted = 1;
    r->rideActive = 1;
    Frames(200);
    EXPECT_EQ(IsProgressFlagSet(cR500::SCE_FLAG_SHOOTING_A_START), 1);
    EXPECT_EQ(gCourseServiceLog.lastMenuPage, 2);
    // The world noted the page count when the first em0010 was made: 1 shows that the page came
    // first, where 0 would mean the wave did.
    EXPECT_EQ(world.menuPagesAtFirstWave, 1) << "the page opened before the first em0010";
    EXPECT_GT(world.Made(cR500::kEm0010), 0);
}

// A null from creation has to be passed on without touching the enemy, and the same room must be
// able to spawn again afterwards.
TEST_F(ShootingCourseTest, ASpawnThatFailsReturnsNullAndTheStageGoesOn)
{
    cR500* r = Make();
    world.refuse = true;
    EXPECT_EQ(r->SpawnCarrierEnemy(D3DXVECTOR4(0, 0, -400, 1), 3, 1, 1, 0.0f), nullptr);
    EXPECT_EQ(r->SpawnEscort(nullptr, 0, 1, 1), nullptr);
    world.refuse = false;
    cGameObj* e = r->SpawnCarrierEnemy(D3DXVECTOR4(0, 0, -400, 1), 3, 1, 1, 10.0f);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->objId, cR500::kEm0011);
    // The height comes from the last argument, as the position passed in has y 0.
    EXPECT_FLOAT_EQ(e->Position().y, 10.0f);
    EXPECT_FLOAT_EQ(e->Position().w, 2.0f);
    EXPECT_EQ(CourseEnemyWords::For(e)->spawnWords[2], 10) << "path 3 gives word 10";
    // The enemy's words point at a counter inside the room, so that pointer is good only as long
    // as the room lives.
    EXPECT_EQ(CourseEnemyWords::For(e)->hitCounter, &r->hitCounter);
    // Exactly one, so the refused spawns before left no marker behind.
    EXPECT_EQ(world.Made(cR500::kGm003e), 1) << "its marker";
    auto* marker = dynamic_cast<gm003e*>(world.MadeOf(cR500::kGm003e));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->variant, 2);
    EXPECT_EQ(marker->Tracked(), e) << "linked to the enemy";
}

// Course enemies drop neither currency nor items; the bosses keep their
// item; a deck foe keeps its item but drops no currency.
TEST_F(ShootingCourseTest, CourseEnemiesDropNothingButTheBossesItemAndDeckFoesKeepTheirItem)
{
    cR500* r = Make();
    struct Case {
        const char* name;
        cGameObj* enemy;
        std::uint32_t itemDropped;
    };
    // The boss is made before the table because the escort is spawned for it.
    cGameObj* boss = r->SpawnEm0022();
    const Case cases[] = {
        {"carrier", r->SpawnCarrierEnemy(D3DXVECTOR4(0, 0, -400, 1), 3, 0, 1, 0.0f), 1},
        {"em0000", r->SpawnEm0000(D3DXVECTOR4(0, 0, -400, 1), 2, 1, 1, 1.0f), 1},
        {"boss", boss, 0},
        {"escort", r->SpawnEscort(boss, 2, 1, 0), 1},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.enemy, nullptr) << c.name;
        // A drop is prevented by marking it as already done, so 1 means nothing will fall; for the
        // boss itemDropped stays 0 and its item is still to come.
        EXPECT_EQ(c.enemy->currencyDropped, 1u) << c.name;
        EXPECT_EQ(c.enemy->noCurrencyDrop, 1u) << c.name;
        EXPECT_EQ(c.enemy->itemDropped, c.itemDropped) << c.name;
    }
    cGameObj* foe = world.Foe(cR500::kEm0010);
    r->PrepareDeckEnemy(foe);
    EXPECT_EQ(foe->currencyDropped, 1u);
    EXPECT_EQ(foe->noCurrencyDrop, 1u);
    EXPECT_EQ(foe->itemDropped, 0u);
}

// The deck battle sends three foes at a time; a foe more than 10 below the
// vehicle, or standing on the background or another object, dies, one in
// the air above that depth or on the vehicle stays; once the battle is
// over the player walks back to the seat and boards, and the count moves on.
TEST_F(ShootingCourseTest, OnTheDeckAFoeBelowItOrOnAnythingButTheVehicleDies)
{
    cGameObj* vehicle = world.Place(cR500::kGm0033);
    vehicle->Position() = D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f);
    // Stands for any object that is not the vehicle.
    cGameObj* crate = world.New(0x50100);
    // While this bit is set the battle counts as in progress, so the deck battle does not end by
    // itself.
    GameFlags::SetBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    // One more than fits on the deck: three are sent and one has to be left over.
    world.deckFoes = 4;
    cR500Probe* r = MakeProbe();
    ASSERT_NE(r->StartScriptTask(&cR500Probe::DeckTask, 0), 0u);
    for (int i = 0; i < 45; ++i)
        Pool::Update();
    ASSERT_EQ(r->CountActiveEnemies(), 3) << "three on the deck at a time";
    EXPECT_EQ(world.deckFoes, 1);
    cCourseFoe* foes[3];
    for (int i = 0; i < 3; ++i)
        foes[i] = static_cast<cCourseFoe*>(GetQueuedEnemy(i));
    struct cCase {
        float dy;
        std::uint32_t grounded;
        cObj* ground;
        bool dies;
    };
    // The heights are relative to the vehicle at 200, so -10.5 is y 189.5 and lies past the limit
    // of 10. Grounded with a null object means the foe stands on the background.
    const cCase cases[] = {
        {-10.5f, 0, nullptr, true},   // fallen below the deck
        {-9.5f, 0, nullptr, false},   // in the air, not that low
        {0.0f, 1, vehicle, false},    // on the vehicle
        {0.0f, 1, nullptr, true},     // on the background
        {0.0f, 1, crate, true},       // on another object
        {-10.5f, 1, vehicle, true},   // on the vehicle's mesh, but below it
    };
    // Six cases on three foes, in two rounds with one case for each foe.
    for (std::size_t c = 0; c < std::size(cases); c += 3) {
        for (std::size_t i = 0; i < 3 && c + i < std::size(cases); ++i) {
            // Starts the count anew, since the foes are used again in the second round.
            foes[i]->deaths = 0;
            foes[i]->Position() = D3DXVECTOR4(0.0f, 200.0f + cases[c + i].dy, 0.0f, 1.0f);
            foes[i]->groundFlag = cases[c + i].grounded;
            foes[i]->groundObject = cases[c + i].ground;
        }
        Pool::Update();
        for (std::size_t i = 0; i < 3 && c + i < std::size(cases); ++i)
            EXPECT_EQ(foes[i]->deaths > 0, cases[c + i].dies) << "case " << c + i;
    }
    EXPECT_EQ(r->deckBattleCount, 0);
    // Ends the battle: the bit is cleared and the set has nothing more to send. Either one alone
    // would leave the other condition open.
    GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    world.deckFoes = 0;
    gPlayerCourseRide.grounded = 1;
    Pool::Update();
    EXPECT_EQ(r->deckBattleCount, 1) << "the set spent and the battle idle";
    for (int i = 0; i < 45; ++i)
        Pool::Update();
    EXPECT_EQ(r->deckDone, 0) << "waits for the walk to the seat";
    // Nothing moves the player in this test, so the arrival is reported by hand.
    gPlayerCourseRide.arrival = 1;
    for (int i = 0; i < 62; ++i)
        Pool::Update();
    EXPECT_EQ(r->deckDone, 1);
    EXPECT_EQ(gPlayerCourseRide.riding, 1) << "boarded again";
}

// A player who falls off the deck is put back behind a black screen held
// until the fade back in.
TEST_F(ShootingCourseTest, APlayerFallenOffTheDeckIsPutBackBehindAHeldBlackScreen)
{
    ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    // A guard object, so the fade manager is shut down even when a failed assertion leaves the
    // test early.
    struct cShutdown {
        ~cShutdown() { cFadeManager::Shutdown(); }
    } shutdown;
    cGameObj* vehicle = world.Place(cR500::kGm0033);
    vehicle->Position() = D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f);
    cGameObj* foe = Queue(cR500::kEm0010);
    foe->Position() = vehicle->Position();
    // The foe stands on the vehicle, so the deck rules leave it alive while the player falls.
    foe->groundFlag = 1;
    foe->groundObject = vehicle;
    GameFlags::SetBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    cR500Probe* r = MakeProbe();
    ASSERT_NE(r->StartScriptTask(&cR500Probe::DeckTask, 0), 0u);
    auto step = [] {
        // The script runs before the fades, so a fade the task asks for is already advanced in the
        // same step.
        Pool::Update();
        cFadeManager::Update();
    };
    for (int i = 0; i < 42; ++i)
        step();
    // 15 below the vehicle at 200, which counts as fallen off.
    player.Position() = D3DXVECTOR4(0.0f, 185.0f, 0.0f, 1.0f);
    for (int i = 0; i < 26; ++i)
        step();
    std::uint32_t colour = 0;
    EXPECT_EQ(cFadeManager::GetColour(-1, &colour), 1) << "the black stays while the player is moved";
    EXPECT_EQ(colour, 0xff000000u);
    for (int i = 0; i < 8; ++i)
        step();
    EXPECT_GT(player.Position().y, 190.0f) << "back on the vehicle";
    GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
}

// The deck battle's set is disabled and kept from spawning by itself: the
// room sends its enemies.
TEST_F(ShootingCourseTest, TheDeckBattleStopsItsSetsOwnSpawning)
{
    LoadAreas(cR500::kRoom, {}, {RoomMember(cR500::kRoom, "etb", BuildEtb(SampleEtbSets()))});
    gGameProgress.checkpoint.areaRoom = cR500::kRoom;
    // The in-room flag is global, so its old state is kept and the bit is cleared at the end only
    // if this test raised it.
    const bool inRoom = GameFlags::Test(2, GameFlags::kInRoom);
    GameFlags::SetBits(2, GameFlags::kInRoom);
    EnemySetTable::Load(cR500::kRoom, cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
    EnemySet* set = FindSetInCurrentRoom(1);
    ASSERT_NE(set, nullptr);
    // Both bits are cleared first, so finding them set later proves that the deck battle did it.
    set->flags &= ~(EnemySet::kDisabled | EnemySet::kSpawnsStopped);
    cR500Probe* r = MakeProbe();
    r->deckBattleCount = 1;
    ASSERT_NE(r->StartScriptTask(&cR500Probe::DeckTask, 0), 0u);
    // A single update is enough: the set must be stopped at the very start of the battle, before
    // it can send anything itself.
    Pool::Update();
    EXPECT_NE(set->flags & EnemySet::kDisabled, 0u);
    EXPECT_NE(set->flags & EnemySet::kSpawnsStopped, 0u);
    if (!inRoom) {
        GameFlags::ClearBits(2, GameFlags::kInRoom);
    }
}

// The course vehicle is the ship gm0033 and the room works it through the
// ship's own operations: boarding is its Mount (nothing on a ship without
// bones 0 and 1), parking its Dismount, the walks go to its bow point and
// its ride point (its position without bone 1).
TEST_F(ShootingCourseTest, TheRoomParksARealShipThroughItsDismountAndWalksToItsBowPoint)
{
    cObj* made = ObjFactoryCreate(world.missileHeap, gm0033::kId);
    ASSERT_NE(made, nullptr);
    made->objId = gm0033::kId;
    made->buildContext = &ObjManager::BuildContext();
    // Listed with the missiles so that TearDown destroys the ship as well.
    world.missiles.push_back(made);
    gm0033* ship = gm0033::Of(made);
    ASSERT_NE(ship, nullptr);
    ship->Position() = D3DXVECTOR4(3.0f, 200.0f, -6.0f, 1.0f);
    // Entered as the placed gm0033, so the room's own search for its vehicle finds this ship.
    world.placed[{cR500::kGm0033, 0}] = ship;
    player.hp = 100;
    cR500::BoardVehicle(ship);
    EXPECT_EQ(ship->mounted, 0u) << "no bones 0 and 1: Mount does nothing";
    // Set by hand because Mount did nothing; Dismount now has a mounted ship to work on.
    ship->mounted = 1;
    // The capture starts before the task, as the dismount and the first walk are checked by their
    // log lines.
    Hw::cDebugCapture log;
    cR500Probe* r = MakeProbe();
    ASSERT_NE(r->StartScriptTask(&cR500Probe::DeckTask, 0), 0u);
    for (int i = 0; i < 45; ++i)
        Pool::Update();
    EXPECT_EQ(ship->mounted, 0u) << "parked through Dismount";
    EXPECT_NE(log.Text().find("[gm0033] rider dismounted"), std::string::npos) << log.Text();
    // Nothing to fight: the walk to the deck, then at once the walk back to
    // the seat (its ride point, the ship's place too without bone 1).
    EXPECT_NE(log.Text().find("player walks to (3.00, 200.00, -6.00) in 60 frames"), std::string::npos)
        << log.Text();
    // By now the first walk of 60 frames has been replaced by the one back to the seat, so the
    // ride holds the second walk's target and its 180 frames.
    EXPECT_EQ(gPlayerCourseRide.walkTarget, ship->Position());
    EXPECT_EQ(gPlayerCourseRide.walkFrames, 180);
    gPlayerCourseRide.arrival = 1;
    // The limit of 200 updates keeps a task that does not finish from hanging the test.
    for (int i = 0; i < 200 && r->deckDone == 0; ++i)
        Pool::Update();
    EXPECT_EQ(r->deckDone, 1);
    EXPECT_EQ(gPlayerCourseRide.riding, 1) << "boarded again";
}

// Difficulty comes first and the argument decides only in between. For a carrier 3 and 4 fire
// whatever the argument, 2 fires only with argument 1, and 0 and 1 do not fire; for em0000 the
// argument already counts at difficulty 1.
TEST_F(ShootingCourseTest, FireFlagsFollowTheDifficultyBeforeTheArgument)
{
    struct cCase {
        cR500::eFireRule rule;
        int argument;
        int flags[5]; // difficulty 0-4
    };
    const cCase cases[] = {
        {cR500::kFireCarrier, 0, {0, 0, 0, 1, 1}}, {cR500::kFireCarrier, 1, {0, 0, 1, 1, 1}},
        {cR500::kFireEm0000, 1, {0, 1, 1, 1, 1}},  {cR500::kFireEm0000, 0, {0, 0, 0, 1, 1}},
        {cR500::kFireArgument, 0, {0, 0, 0, 0, 0}}, {cR500::kFireRule24, 0, {0, 0, 1, 1, 1}},
    };
    for (const cCase& c : cases)
        for (int d = 0; d < 5; ++d) {
            gGameProgress.difficulty = d;
            EXPECT_EQ(cR500::FireFlag(c.rule, c.argument), c.flags[d]) << c.rule << " " << d;
        }
}

} // namespace
