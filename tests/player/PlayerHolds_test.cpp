// Holds by enemies against a recording holder double (its attacker
// predicate, hold words and hurt flag scripted): the entries and their
// refusals, the carried holds' release, the lift of em0600, the fatal grab
// of em0510, the struggles; the scripted moves; the floor hazards, the fade
// near the camera and the spring bone.

#include "EventWait.h"
#include "player/pl0000.h"

#include "PlayerFixture.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "fixtures/motion/SeqWriter.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjHeap.h"
#include "obj/Player.h"
#include "obj/cEnemyObj.h"
#include "scene/ComboManager.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "state/WeaponSetState.h"
#include "scene/cButtonMash.h"
#include "weapon/cPlayerWeapon.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using player_test::cPlayerWorld;

// Puts one player into grabs, scripted moves and floor hazards and checks the state it ends in. A
// fixture resets the shared game state, registers small motion packs and builds a fresh player
// with a scripted holder for each test. A test then enters an action through a Start call or
// SetAction, advances it with DispatchAction and reads the action, step, hold state and timers.
// Many tests loop over a table of cases on the same player, so a case must first undo what the
// previous one left. The holder, the command queue and the game progress are shared in the same
// way.
constexpr float kPi = 3.14159265f;

// A holder whose attacker predicate answers as scripted, counting the asks.
class cHolderDouble : public cEnemyObj {
public:
    // Stands in for the holder's own decision, so a test chooses acceptance or refusal without
    // setting up an enemy that can really attack. With the default of 1 a grab goes through; the
    // refusal cases write 0.
    int AllowsPlayerDamageMove() override
    {
        ++asked;
        return attacker;
    }
    int attacker = 1;
    int asked = 0;
};

// Builds the sample motion of the given length and erases in place the curves whose bone is -1;
// the other curves and the remaining fields of the spec stay as the sample made them.
fixtures::MotSpec StillMotion(int frames)
{
    fixtures::MotSpec spec = fixtures::SampleMotion(frames, 0);
    std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone == -1; });
    return spec;
}

// A pack of still motions (each name "pl0010_NNN" with its frames), every
// one with an empty sequence.
fixtures::Bytes MotionPack(const std::vector<std::pair<std::string, int>>& motions)
{
    // Two members go in per motion, and the sequence name adds "_0" to the motion name:
    // {"pl0010_540", 20} becomes pl0010_540.mot with 20 frames and pl0010_540_0.seq.
    std::vector<fixtures::DatMember> entries;
    for (const auto& [name, frames] : motions) {
        entries.push_back({name + ".mot", "mot", fixtures::WriteMot(StillMotion(frames))});
        entries.push_back({name + "_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
    }
    return fixtures::BuildDat(entries);
}

// The player belongs to the world, while the holder is destroyed by the fixture itself in
// TearDown.
struct PlayerHoldsTest : ::testing::Test {
    std::unique_ptr<cPlayerWorld> world;
    pl0000* p = nullptr;
    cHolderDouble* holder = nullptr;
    // The registry receives pointers into these buffers, so they are members rather than locals of
    // SetUp: they must stay valid while the test body runs actions that use the packs.
    fixtures::Bytes em0600, em0510, em0200, wire;

    void SetUp() override
    {
        // These states are global to the process, so an earlier test could have left a running
        // game over, a half-counted mash or a combo. They are reset before the world and the
        // player are built.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameOverReset();
        SlowMotionManager::Init();
        cButtonMash::Reset();
        ComboManager::Restore();
        // The frame counts are kept short so that steps that end with their motion finish within
        // the frame limits the tests use.
        const fixtures::Bytes own = MotionPack({{"pl0010_000", 60},
                                                {"pl0010_540", 20},
                                                {"pl0010_7e0", 60},
                                                {"pl0010_7e1", 20},
                                                {"pl0010_417", 20},
                                                {"pl0010_419", 20},
                                                {"pl0010_437", 5},
                                                {"pl0010_438", 5},
                                                {"pl0010_439", 5},
                                                {"pl0010_435", 5},
                                                {"pl0010_412", 5},
                                                {"pl0010_003", 60}});
        world = std::make_unique<cPlayerWorld>(player_test::cPlayerPacks().costume, own);
        // A fatal failure in SetUp skips the test body but still runs TearDown, which is why
        // TearDown has to cope with a holder that was not made yet.
        ASSERT_TRUE(world->ready);
        em0600 = MotionPack({{"pl0010_7d5", 10}, {"pl0010_7d6", 10}, {"pl0010_7d7", 10}, {"pl0010_7d8", 10}});
        em0510 = MotionPack({{"pl0010_995", 10}, {"pl0010_996", 10}, {"pl0010_997", 10}, {"pl0010_998", 10}});
        ASSERT_EQ(FileRegistry::Add(em0600.data(), static_cast<std::uint32_t>(em0600.size()), "em0600.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(em0510.data(), static_cast<std::uint32_t>(em0510.size()), "em0510.dat"), 1);
        wire = MotionPack({{"pl0010_191", 30}, {"pl0010_193", 30}, {"pl0010_196", 30}});
        ASSERT_EQ(FileRegistry::Add(wire.data(), static_cast<std::uint32_t>(wire.size()), "wp00ab.dat"), 1);
        em0200 = MotionPack({{"pl0010_642", 10}});
        ASSERT_EQ(FileRegistry::Add(em0200.data(), static_cast<std::uint32_t>(em0200.size()), "em0200.dat"), 1);
        p = world->MakePlayer();
        ASSERT_NE(p, nullptr);
        // The struggles depend on the difficulty: at 2 a mash timeout is lost and a press boosts
        // for 10 frames. Tests about other difficulties overwrite this value.
        gGameProgress.difficulty = 2;
        p->hp = p->vitality = 1000;
        p->maxHp = 1000;
        // A delay far longer than the few hundred frames a test runs, so regeneration does not
        // disturb the vitality being compared.
        p->regenDelay = 1.0e9f;
        p->groundFlag = 1;
        holder = ObjNew<cHolderDouble>(ObjManager::Heap().GetHeap());
        ASSERT_NE(holder, nullptr);
        // Any id other than 0x20510 will do for most holds; StartHold450 refuses this one, so its
        // tests change the id first.
        holder->objId = 0x20100;
    }
    void TearDown() override
    {
        // The holder is destroyed while the world still stands, in the reverse order of creation.
        if (holder != nullptr)
            holder->Destroy(true);
        world.reset();
        cButtonMash::Reset();
        ComboManager::Shutdown();
    }
    // Calls DispatchAction and nothing else. Tests that depend on matrices, hazards, the fade or
    // the spring bone call those updates themselves.
    void Run(int frames)
    {
        for (int f = 0; f < frames; ++f)
            p->DispatchAction();
    }
    // Runs until the action changes or the step reaches `step`; the frames
    // taken.
    int RunUntilStep(int action, int step, int limit = 600)
    {
        for (int f = 0; f < limit; ++f) {
            // Both ways out return the same kind of count, so a result below the limit does not
            // tell whether the step was reached or the action was left. Callers check IsActionStep
            // afterwards. If the step is already reached, 0 comes back and nothing is dispatched.
            if (!p->IsAction(0, action) || p->step >= step)
                return f;
            p->DispatchAction();
        }
        return limit;
    }
};

// Each entry is tried with a null holder, with a holder that refuses, and with one that accepts. A
// refusal must leave both the action and the link partner untouched.
TEST_F(PlayerHoldsTest, CheckedEntriesGripTheHolderOrRefuse)
{
    struct cCase {
        const char* name;
        int (*start)(pl0000*, cObj*);
        int action;
        // The player's expected noDamageTimer after the entry: 3 for the holds 427, 428 and 450,
        // 30 for the others. The holder's own timer is 30 in all cases.
        float protect;
    };
    // Lambdas without captures convert to plain function pointers, which lets entries with
    // different names share one table field.
    const cCase cases[] = {
        {"carried", [](pl0000* q, cObj* h) { return q->StartHold425(h); }, 425, 30.0f},   {"squeezed", [](pl0000* q, cObj* h) { return q->StartHold426(h); }, 426, 30.0f},
        {"struggle", [](pl0000* q, cObj* h) { return q->StartHold427(h); }, 427, 3.0f},   {"lifted struggle", [](pl0000* q, cObj* h) { return q->StartHold428(h); }, 428, 3.0f},
        {"choked", [](pl0000* q, cObj* h) { return q->StartHold429(h); }, 429, 30.0f},    {"held", [](pl0000* q, cObj* h) { return q->StartHold430(h); }, 430, 30.0f},
        {"gripped", [](pl0000* q, cObj* h) { return q->StartHold431(h); }, 431, 30.0f},   {"swallowed", [](pl0000* q, cObj* h) { return q->StartHold432(h); }, 432, 30.0f},
        {"thrown", [](pl0000* q, cObj* h) { return q->StartHold433(h); }, 433, 30.0f},    {"carried off", [](pl0000* q, cObj* h) { return q->StartHold437(h); }, 437, 30.0f},
        {"fatal grab", [](pl0000* q, cObj* h) { return q->StartHold450(h); }, 450, 3.0f},
    };
    for (const cCase& c : cases) {
        // The fatal grab accepts just the id 0x20510, so without this switch its row would fail at
        // the accepted entry.
        holder->objId = c.action == 450 ? 0x20510 : 0x20100;
        for (int refusal = 0; refusal < 2; ++refusal) {
            p->SetAction(0, 0, 0, 0);
            p->linkPartner = nullptr;
            holder->attacker = 0;
            EXPECT_EQ(c.start(p, refusal == 0 ? nullptr : holder), 0) << c.name;
            EXPECT_TRUE(p->IsAction(0, 0)) << c.name << ": refused";
            EXPECT_EQ(p->linkPartner, nullptr) << c.name;
        }
        holder->attacker = 1;
        // The fields are first given values the entry must not leave, such as hold state 5 and
        // forced action 0. The checks below then pass only if the entry wrote them itself.
        holder->mHolding = 0;
        holder->noDamageTimer = 0.0f;
        p->mHoldState = 5;
        p->mForcedAction = 0;
        EXPECT_EQ(c.start(p, holder), 1) << c.name;
        EXPECT_TRUE(p->IsAction(0, c.action)) << c.name;
        EXPECT_EQ(p->linkPartner, holder) << c.name;
        EXPECT_EQ(holder->mHolding, 1) << c.name;
        EXPECT_FLOAT_EQ(holder->noDamageTimer, 30.0f) << c.name;
        EXPECT_FLOAT_EQ(p->noDamageTimer, c.protect) << c.name;
        EXPECT_EQ(p->mHoldState, 0) << c.name;
        EXPECT_EQ(p->mForcedAction, 1) << c.name;
    }
    // The core's catch (430): the catcher's caught flag is queued for the
    // next frame, not written from the player's worker.
    {
        // The table above has already run 430 and 450, which both queue commands; clearing drops
        // those so that the count of 1 below belongs to this catch.
        ObjCommandQueue::Clear();
        holder->objId = 0x20100;
        p->SetAction(0, 0, 0, 0);
        holder->mHolding = 0;
        ASSERT_EQ(p->StartHold430(holder), 1);
        std::vector<ObjCommandQueue::cCommand> seen;
        // The queue hands its context back as an untyped pointer, so the collector needs no
        // capture and casts it to the vector given to Drain.
        const auto take = [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
            static_cast<std::vector<ObjCommandQueue::cCommand>*>(context)->push_back(c);
        };
        ObjCommandQueue::Drain(*holder, take, &seen);
        EXPECT_TRUE(seen.empty()) << "not in the frame of the catch";
        // Starting the next frame is what makes the queued command deliverable: the drain before
        // it finds nothing, the one after it finds exactly one.
        ObjCommandQueue::BeginFrame();
        ObjCommandQueue::Drain(*holder, take, &seen);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].command, kCatcherCaught);
        EXPECT_EQ(seen[0].value, 1);
        ObjCommandQueue::Clear();
    }
    // 450 takes only em0510, and tells it.
    holder->objId = 0x20100;
    p->SetAction(0, 0, 0, 0);
    EXPECT_EQ(p->StartHold450(holder), 0);
    holder->objId = 0x20510;
    ObjCommandQueue::Clear();
    EXPECT_EQ(p->StartHold450(holder), 1);
    std::vector<ObjCommandQueue::cCommand> told;
    // There is no BeginFrame between the entry and this drain. Unlike the catch of 430, the grab
    // start of 450 can be taken in the same frame.
    ObjCommandQueue::Drain(
        *holder,
        [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
            static_cast<std::vector<ObjCommandQueue::cCommand>*>(context)->push_back(c);
        },
        &told);
    ASSERT_EQ(told.size(), 1u) << "its grab start, through its queue";
    EXPECT_EQ(told[0].command, kCatcherCaught);
}

// A taker on another worker waits for the one holding the player's lock,
// then sees the state it left.
TEST_F(PlayerHoldsTest, EntriesFromOtherWorkersTakeTheLockInTurn)
{
    // The entries return 0 or 1, so -1 can only mean that the taker has not answered yet.
    std::atomic<int> answer{-1};
    std::atomic<pid_t> takerId{0};
    // Declared outside the locked block because the join has to come after the lock is released;
    // joining inside would wait forever for a thread that itself waits for the lock.
    std::thread taker;
    {
        std::lock_guard<std::recursive_mutex> first(p->mLock);
        // The mutex is recursive, so the entry can lock it again on the thread that already holds
        // it. This fatal check also comes before the thread starts: returning with a joinable
        // std::thread would terminate the process.
        ASSERT_EQ(p->StartHold431(holder), 1) << "re-entrant on the holding worker";
        taker = std::thread([&] {
            // Published before the blocking call, since the waiting side needs the id to see this
            // thread asleep.
            takerId = testwait::ThisThreadId();
            answer = p->StartHold425(holder);
        });
        // Until the taker sleeps on the lock (or, without one, answers).
        testwait::UntilAsleepOr(takerId, [&] { return answer.load() != -1; });
        EXPECT_EQ(answer.load(), -1) << "the second taker waits";
        EXPECT_TRUE(p->IsAction(0, 431));
    }
    taker.join();
    EXPECT_EQ(answer.load(), 1);
    // Being held in 431 does not refuse a second entry; once the lock is free, 425 replaces it.
    EXPECT_TRUE(p->IsAction(0, 425));
}

TEST_F(PlayerHoldsTest, EntryParametersAndKeepAlive)
{
    // The entry reads the holder's sub-mode when it is called, so the same holder gives parameter
    // 1 with sub-mode 8 and parameter 0 with sub-mode 0.
    holder->mSubMode = 8;
    p->StartHold426(holder);
    EXPECT_EQ(p->parameter, 1) << "sub-mode 8";
    holder->mSubMode = 0;
    p->StartHold426(holder);
    EXPECT_EQ(p->parameter, 0);

    // With both counters at 0 the entry raises each to 1, so the struggle does not begin with a
    // dead player.
    p->vitality = 0;
    p->hp = 0;
    p->StartHold427(holder);
    EXPECT_EQ(p->vitality, 1) << "the struggle starts alive";
    EXPECT_EQ(p->hp, 1);
}

// These entries return nothing, so acceptance shows only in the player's state. A null holder must
// change nothing; a real one links the player and protects it for 60.
TEST_F(PlayerHoldsTest, UncheckedPairedEntries)
{
    struct cCase {
        void (*start)(pl0000*, cObj*, int);
        int kind;
        int action;
        int parameter;
        bool damaged;
    };
    // The kind becomes the action parameter, and kinds outside an entry's range fall back to 0:
    // 446 keeps 6 but turns 7 into 0, and 447 keeps 4 but turns 5 into 0. For 444, kind 3 gives 2,
    // and kind 7 gives 0 and also costs vitality.
    const cCase cases[] = {
        {[](pl0000* q, cObj* h, int k) { q->StartHold444(h, k); }, 1, 444, 1, false}, {[](pl0000* q, cObj* h, int k) { q->StartHold444(h, k); }, 2, 444, 0, false},
        {[](pl0000* q, cObj* h, int k) { q->StartHold444(h, k); }, 3, 444, 2, false}, {[](pl0000* q, cObj* h, int k) { q->StartHold444(h, k); }, 7, 444, 0, true},
        {[](pl0000* q, cObj* h, int k) { q->StartHold445(h, k); }, 2, 445, 2, false}, {[](pl0000* q, cObj* h, int k) { q->StartHold445(h, k); }, 3, 445, 0, false},
        {[](pl0000* q, cObj* h, int k) { q->StartHold446(h, k); }, 6, 446, 6, false}, {[](pl0000* q, cObj* h, int k) { q->StartHold446(h, k); }, 7, 446, 0, false},
        {[](pl0000* q, cObj* h, int k) { q->StartHold447(h, k); }, 4, 447, 4, false}, {[](pl0000* q, cObj* h, int k) { q->StartHold447(h, k); }, 5, 447, 0, false},
    };
    for (const cCase& c : cases) {
        p->SetAction(0, 0, 0, 0);
        // Refilled for each row because kind 7 of 444 takes vitality, which would make the later
        // rows look damaged.
        p->hp = p->vitality = 1000;
        p->linkPartner = nullptr;
        c.start(p, nullptr, c.kind);
        EXPECT_TRUE(p->IsAction(0, 0)) << c.action << ": a null holder does nothing";
        EXPECT_EQ(p->linkPartner, nullptr);
        c.start(p, holder, c.kind);
        EXPECT_TRUE(p->IsActionStepParam(0, c.action, 0, c.parameter)) << c.action << " kind " << c.kind;
        EXPECT_EQ(p->linkPartner, holder);
        EXPECT_FLOAT_EQ(p->noDamageTimer, 60.0f);
        EXPECT_EQ(p->vitality < 1000, c.damaged) << c.action << " kind " << c.kind;
    }
}

// A hold ends in one of two ways. A hurt holder sends 431 and 433 to action 417 and 437 to 419,
// while a holder that clears its holding flag sends 431 and 433 to 419.
TEST_F(PlayerHoldsTest, CarriedHoldsLetGoWhenTheHolderIsHurtOrReleases)
{
    struct cCase {
        int (*start)(pl0000*, cObj*);
        int action;
        bool hurt;
        int release;
    };
    const cCase cases[] = {
        {[](pl0000* q, cObj* h) { return q->StartHold431(h); }, 431, true, 417}, {[](pl0000* q, cObj* h) { return q->StartHold433(h); }, 433, true, 417},
        {[](pl0000* q, cObj* h) { return q->StartHold437(h); }, 437, true, 419}, {[](pl0000* q, cObj* h) { return q->StartHold431(h); }, 431, false, 419},
        {[](pl0000* q, cObj* h) { return q->StartHold433(h); }, 433, false, 419},
    };
    for (const cCase& c : cases) {
        // The previous row may have left the flag at 1, which would end this hold at once. The
        // holding flag needs no reset here, as an accepted entry sets it to 1.
        holder->mHurtFlag = 0;
        ASSERT_EQ(c.start(p, holder), 1);
        Run(3);
        EXPECT_TRUE(p->IsAction(0, c.action)) << c.action << ": carried while held";
        EXPECT_EQ(p->mGripped, 1);
        if (c.hurt)
            holder->mHurtFlag = 1;
        else
            holder->mHolding = 0;
        // One dispatch is enough: the hold looks at the holder's flags every frame and changes
        // action in that same frame.
        p->DispatchAction();
        EXPECT_EQ(p->action, c.release) << c.action << (c.hurt ? " hurt holder" : " released");
        if (c.hurt) {
            EXPECT_EQ(p->linkPartner, nullptr);
        }
        EXPECT_EQ(p->IsAttached(), 0);
    }
}

TEST_F(PlayerHoldsTest, LiftOfEm0600PlacesByKind)
{
    struct cCase {
        int kind;
        D3DXVECTOR4 at;
    };
    const cCase cases[] = {{1, {0.0f, 18.0f, 90.0f, 1.0f}}, {0, {0.0f, 0.0f, 70.0f, 1.0f}}};
    for (const cCase& c : cases) {
        // The start pose differs from the expected one in position and yaw, so a match can come
        // only from the lift placing the player.
        p->Position() = D3DXVECTOR4(5.0f, 1.0f, 5.0f, 1.0f);
        p->Angles().y = 0.5f;
        p->StartLift435(c.kind, 0);
        EXPECT_TRUE(p->IsActionStepParam(0, 435, 0, c.kind != 0 ? 1 : 0));
        EXPECT_EQ(RunUntilStep(435, 3) < 100, true);
        // Step 3 is the survivor's branch. RunUntilStep would also stop at a later step such as
        // the 5 of a killed player, so the exact step is checked.
        ASSERT_TRUE(p->IsActionStep(0, 435, 3)) << "survived: step 3";
        EXPECT_FLOAT_EQ(p->Position().x, c.at.x) << c.kind;
        EXPECT_FLOAT_EQ(p->Position().y, c.at.y) << c.kind;
        EXPECT_FLOAT_EQ(p->Position().z, c.at.z) << c.kind;
        EXPECT_FLOAT_EQ(p->Angles().y, kPi) << c.kind;
    }
    // Killed during the lift: the other fall, then the game over.
    p->hp = 0;
    // Entering with hp already at 0 selects the death branch: the action reaches step 5 and 30
    // more frames start the game over.
    p->StartLift435(1, 0);
    RunUntilStep(435, 5);
    EXPECT_TRUE(p->IsActionStep(0, 435, 5));
    Run(30);
    EXPECT_EQ(GameOverIsIdle(), 0);
}

TEST_F(PlayerHoldsTest, FatalGrabOfEm0510SurvivedByTheReviveItem)
{
    holder->objId = 0x20510;
    // The same grab is run with one revive item and then with none. With the item the hold state
    // ends at 2, hp is above 0 and the game over stays idle; without it the state is 1 and the
    // game over starts.
    for (int revive : {1, 0}) {
        GameOverReset();
        gGameProgress.itemCounts[pl0000::kReviveItem] = revive;
        // Below the vitality a killing blow leaves at 1.
        p->hp = p->vitality = 5;
        ASSERT_EQ(p->StartHold450(holder), 1);
        // 600 is the limit of RunUntilStep, so a smaller result means that it did not run out of
        // frames.
        EXPECT_LT(RunUntilStep(450, 5), 600);
        ASSERT_TRUE(p->IsActionStep(0, 450, 5)) << revive;
        EXPECT_EQ(p->mHoldState, revive != 0 ? 2 : 1);
        EXPECT_EQ(p->hp > 0, revive != 0);
        Run(30);
        EXPECT_EQ(GameOverIsIdle(), revive != 0 ? 1 : 0) << revive;
        if (revive != 0) {
            EXPECT_NE(p->action, 450) << "the survivor stands up";
            EXPECT_EQ(p->mPairedProp[1], nullptr) << "the pair props are released";
        }
    }
}

TEST_F(PlayerHoldsTest, TwentyPressesEndTheStruggleEarly)
{
    for (bool press : {true, false}) {
        ASSERT_EQ(p->StartHold427(holder), 1);
        // The counter is compared with its value before the step, because the second pass starts
        // with whatever the first one added.
        const int vibrations = p->vibrations;
        p->DispatchAction();
        ASSERT_TRUE(p->IsActionStep(0, 427, 1));
        EXPECT_EQ(p->vibrations, vibrations + 1) << "the struggle's step runs in its first frame";
        int frames = 0;
        while (p->IsActionStep(0, 427, 1) && frames < 200) {
            // A press is given on even frames only. The twentieth falls on frame index 38, so the
            // loop ends after 39 frames, just inside the limit of 40.
            p->mPadInput.pressed = press && frames % 2 == 0 ? 0x10u : 0u;
            p->DispatchAction();
            ++frames;
        }
        if (press) {
            EXPECT_LE(frames, 40) << "twenty presses, one every other frame";
        } else {
            EXPECT_GE(frames, 55) << "without presses it ends with the motion";
        }
        p->mPadInput.pressed = 0;
    }
}

// The struggle's progress: +0.02 a frame while pressing, the boost of the
// last press (10 frames, 15 at difficulty 0 and 1), then -0.01 a frame.
TEST_F(PlayerHoldsTest, StruggleProgressByPresses)
{
    struct cCase {
        int difficulty;
        float boost;
    };
    for (const cCase& c : {cCase{2, 10.0f}, cCase{1, 15.0f}}) {
        gGameProgress.difficulty = c.difficulty;
        p->timeScale = 1.0f;
        // Starting from the middle keeps the sums clear of the floor at 0, which is tested
        // separately at the end.
        p->mRunLean = 0.5f;
        p->actionWork.SetTimer(3, 0.0f);
        p->actionWork.SetWordA(0, -1);
        p->mPadInput.pressed = 0x10u;
        // Five pressing frames at 0.02 add 0.1, taking the progress from 0.5 to 0.6.
        for (int f = 0; f < 5; ++f)
            p->StepStruggle();
        EXPECT_NEAR(p->mRunLean, 0.6f, 1e-4f);
        p->mPadInput.pressed = 0;
        // The last pressing frame already uses one frame of the boost, hence the minus 1. At
        // difficulty 2 that leaves 9 frames of +0.01, from 0.6 to 0.69, and ten falling frames
        // then bring it to 0.59. At difficulty 1 it is 14 frames up to 0.74 and then down to 0.64.
        const int boostFrames = static_cast<int>(c.boost) - 1;
        for (int f = 0; f < boostFrames; ++f)
            p->StepStruggle();
        EXPECT_NEAR(p->mRunLean, 0.6f + 0.01f * boostFrames, 1e-4f) << "the boost";
        for (int f = 0; f < 10; ++f)
            p->StepStruggle();
        EXPECT_NEAR(p->mRunLean, 0.5f + 0.01f * boostFrames, 1e-4f) << "then it falls";
        // One step of -0.01 would take 0.005 below 0, so the first call has to clamp and the
        // second has to stay there.
        p->mRunLean = 0.005f;
        p->StepStruggle();
        p->StepStruggle();
        EXPECT_FLOAT_EQ(p->mRunLean, 0.0f) << "never below 0";
    }
}

// The three mash struggles with no press at all: at difficulty 0 the
// timeout escapes, above it the holder wins.
TEST_F(PlayerHoldsTest, StrugglesAtTheirTimeout)
{
    struct cCase {
        int (*start)(pl0000*, cObj*);
        int action;
        int difficulty;
        int outcome;  // the hold state the player leaves
    };
    // The same result has different numbers: 426 and 430 leave 2 for an escape and 3 for a loss,
    // while 429 uses 3 and 4.
    const cCase cases[] = {
        {[](pl0000* q, cObj* h) { return q->StartHold426(h); }, 426, 0, 2}, {[](pl0000* q, cObj* h) { return q->StartHold426(h); }, 426, 2, 3},
        {[](pl0000* q, cObj* h) { return q->StartHold429(h); }, 429, 0, 3}, {[](pl0000* q, cObj* h) { return q->StartHold429(h); }, 429, 2, 4},
        {[](pl0000* q, cObj* h) { return q->StartHold430(h); }, 430, 0, 2}, {[](pl0000* q, cObj* h) { return q->StartHold430(h); }, 430, 2, 3},
    };
    for (const cCase& c : cases) {
        cButtonMash::Reset();
        gGameProgress.difficulty = c.difficulty;
        p->hp = p->vitality = 1000;
        holder->mHolding = 1;
        holder->mHurtFlag = 0;
        ASSERT_EQ(c.start(p, holder), 1);
        Run(2);
        // Writes the struggle's state directly after two frames, so the wait below measures the
        // struggle alone and not whatever leads up to it.
        p->mHoldState = 1;
        int frames = 0;
        // Three ways out: the hold state changes, the action is left, or 400 frames pass. The
        // checks below tell them apart, since an outcome is a new state within the same action.
        while (p->IsAction(0, c.action) && p->mHoldState == 1 && frames < 400) {
            p->DispatchAction();
            ++frames;
        }
        EXPECT_EQ(p->mHoldState, c.outcome) << c.action << " at difficulty " << c.difficulty;
        EXPECT_GE(frames, 170) << c.action << ": the struggle lasts its time";
        EXPECT_TRUE(p->IsAction(0, c.action));
    }
}

TEST_F(PlayerHoldsTest, ChokeScaleFromTheHoldersParent)
{
    cHolderDouble* body = ObjNew<cHolderDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(body, nullptr);
    // The player takes the reciprocal of the parent's x scale, so 2 gives 0.5. For 0, infinity and
    // NaN the reciprocal is unusable as a scale, and 1 is expected instead.
    const float scales[][2] = {{2.0f, 0.5f}, {0.0f, 1.0f}, {INFINITY, 1.0f}, {NAN, 1.0f}};
    for (const auto& s : scales) {
        body->Scale() = D3DXVECTOR4(s[0], 1.0f, 1.0f, 1.0f);
        holder->attachParent = body;
        ASSERT_EQ(p->StartHold429(holder), 1);
        p->DispatchAction();
        EXPECT_FLOAT_EQ(p->Scale().x, s[1]) << s[0];
        EXPECT_TRUE(std::isfinite(p->Scale().y));
    }
    // The link is cut before the body is destroyed, because the holder lives on until TearDown and
    // would otherwise keep a dangling pointer.
    holder->attachParent = nullptr;
    body->Destroy(true);
}

TEST_F(PlayerHoldsTest, SwallowedWithoutItsHolderLeaves)
{
    ASSERT_EQ(p->StartHold432(holder), 1);
    Run(3);
    EXPECT_TRUE(p->IsActionStep(0, 432, 1));
    // Drops the player's reference to the holder while the holder object itself stays alive, which
    // allows the same double to be used again below.
    p->ForgetObject(holder);
    p->DispatchAction();
    EXPECT_FALSE(p->IsAction(0, 432)) << "the exit rule";
    p->hp = 0;
    GameOverReset();
    ASSERT_EQ(p->StartHold432(holder), 1);
    Run(2);
    p->ForgetObject(holder);
    p->DispatchAction();
    EXPECT_EQ(GameOverIsIdle(), 0) << "dead: the game over";

    // The paired hold 446 waits on its last pose for the holder.
    GameOverReset();
    p->hp = p->vitality = 1000;
    p->StartHold446(holder, 1);
    // Unlike the exits above, step 2 of 446 has no end of its own, so the holder has to be
    // forgotten before the action is left.
    RunUntilStep(446, 2);
    ASSERT_TRUE(p->IsActionStep(0, 446, 2));
    Run(5);
    EXPECT_TRUE(p->IsActionStep(0, 446, 2)) << "it never ends by itself";
    p->ForgetObject(holder);
    p->DispatchAction();
    EXPECT_FALSE(p->IsAction(0, 446));
}

TEST_F(PlayerHoldsTest, WalkToAPointArrives)
{
    p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The target is about 0.71 units away, the square root of 0.5, so the walk ends in its first
    // frame and the limit of 600 plays no part.
    p->StartMoveTo463(D3DXVECTOR4(0.5f, 0.0f, 0.5f, 1.0f), 600.0f);
    EXPECT_EQ(p->mScriptArrived, 0);
    p->DispatchAction();
    EXPECT_EQ(p->mScriptArrived, 1) << "within 1 unit: at once";
    EXPECT_TRUE(p->IsAction(0, 0));

    // About 141 units away with a limit of 5 frames: four dispatches leave the walk running and
    // the fifth ends it. The arrived flag therefore means that the walk is over, not that the
    // point was reached.
    p->StartMoveTo463(D3DXVECTOR4(100.0f, 0.0f, 100.0f, 1.0f), 5.0f);
    Run(4);
    EXPECT_EQ(p->mScriptArrived, 0);
    EXPECT_TRUE(p->IsAction(0, 463));
    Run(1);
    EXPECT_EQ(p->mScriptArrived, 1) << "the time limit";
    EXPECT_TRUE(p->IsAction(0, 0));
}

TEST_F(PlayerHoldsTest, ThrownOntoTheArenaFloor)
{
    struct cCase {
        int parameter;
        D3DXVECTOR4 at;
        float yaw;
    };
    // The parameter selects the landing spot and the yaw: 120 degrees for 0 and 60 degrees for 1,
    // in radians.
    const cCase cases[] = {{0, {36.0f, 447.0f, -21.5f, 1.0f}, 2.0943952f}, {1, {36.0f, 447.0f, 20.16f, 1.0f}, 1.0471976f}};
    for (const cCase& c : cases) {
        p->SetAction(0, 325, 0, c.parameter);
        p->DispatchAction();
        EXPECT_FLOAT_EQ(p->Position().x, c.at.x);
        EXPECT_FLOAT_EQ(p->Position().y, c.at.y);
        EXPECT_FLOAT_EQ(p->Position().z, c.at.z);
        EXPECT_FLOAT_EQ(p->Angles().y, c.yaw);
    }
    // The 500 of the landing kills a weak player: the game over follows.
    GameOverReset();
    p->hp = p->vitality = 5;
    p->SetAction(0, 325, 0, 0);
    Run(200);
    EXPECT_EQ(GameOverIsIdle(), 0);
}

// The wire pull gives the hand weapon its motion code (10 on the ground,
// 14 for the second variant) and no owner command.
class cWireWeaponDouble : public cPlayerWeapon {
public:
    // Succeeds without doing anything, so the double needs no weapon data; the two overrides after
    // it only record what the player sends.
    int Init() override { return 1; }
    void OnOwnerCommand(int command) override { commands.push_back(command); }
    void SetMotion(int code) override { motions.push_back(code); }
    std::vector<int> commands;
    std::vector<int> motions;
};

TEST_F(PlayerHoldsTest, WirePullCommandsTheHandWeapon)
{
    auto* wire = ObjNew<cWireWeaponDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(wire, nullptr);
    const int set = gGameProgress.weaponSets.GetActiveSet();
    // The real weapon goes back into the slot before the double is destroyed, so the player is not
    // left pointing at a dead object.
    cObj* kept = p->mWeaponObj[set][0];
    p->mWeaponObj[set][0] = wire;
    p->SetAction(0, 127, 0, 0);
    p->DispatchAction();
    p->SetAction(0, 127, 0, 1);
    p->DispatchAction();
    p->mWeaponObj[set][0] = kept;
    // The first code depends on the ground state, 10 when grounded and 12 otherwise; the second
    // variant expects 14 in either case. Comparing whole vectors also catches an extra or repeated
    // call.
    EXPECT_EQ(wire->motions, (std::vector<int>{p->IsGrounded() != 0 ? 10 : 12, 14}));
    EXPECT_TRUE(wire->commands.empty());
    wire->Destroy(true);
}

// The wire pull aims by the height of the caught point: layer A in full
// at 45 degrees or more above, layer B at 60 or more below.
TEST_F(PlayerHoldsTest, WirePullAimsAtItsTarget)
{
    // A second player object serves as the target. Its id, variant and build context are filled in
    // before Setup is called.
    auto* target = dynamic_cast<pl0000*>(ObjFactoryCreate(ObjManager::Heap(), 0x10000));
    ASSERT_NE(target, nullptr);
    target->objId = 0x10000;
    target->variant = pl0000::kSecondaryInstance;
    target->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(target->Setup(), 1);
    struct cCase {
        bool withTarget;
        float height;
        float up;
        float down;
    };
    // The target stands 10 units ahead and 100 above or below, an angle of roughly 84 degrees,
    // well past both limits, so one layer is at full weight and the other at 0. Without a partner
    // both stay at 0, although a target point is still stored.
    const cCase cases[] = {{true, 100.0f, 1.0f, 0.0f}, {true, -100.0f, 0.0f, 1.0f}, {false, 0.0f, 0.0f, 0.0f}};
    for (const cCase& c : cases) {
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->UpdatePlayerMatrices();
        target->Position() = D3DXVECTOR4(0.0f, c.height, 10.0f, 1.0f);
        // Positions are written directly, so the matrices have to be refreshed before the target
        // point is asked for and the aim is worked out.
        target->UpdatePlayerMatrices();
        p->partnerObject = c.withTarget ? target : nullptr;
        target->GetTargetPos(&p->mActionWorkVec);
        p->SetAction(0, 127, 0, 0);
        p->DispatchAction();
        ASSERT_NE(p->aimLayerA, nullptr);
        ASSERT_NE(p->aimLayerB, nullptr);
        EXPECT_NEAR(p->aimLayerA->weight, c.up, 1e-4f) << c.height;
        EXPECT_NEAR(p->aimLayerB->weight, c.down, 1e-4f) << c.height;
    }
    // Cleared before the target is destroyed, so the player does not keep a pointer to it.
    p->partnerObject = nullptr;
    target->Release();
    target->Destroy(true);
}

// The order matters: a request must be made and answered before the cooldown begins, and the grace
// is tested last, once the cooldown has run out.
TEST_F(PlayerHoldsTest, FloorHazardRequestsAndCooldown)
{
    p->groundSurfaceFlags = 0x100;
    p->groundFlag = 1;
    gGameProgress.weaponSets.SetWeapon(0, 1, 8);
    p->UpdateFloorHazards();
    EXPECT_EQ(p->mStatusHit[pl0000::kStatusA].request, 0) << "foot code 8 walks on it";
    EXPECT_EQ(p->walkWord[1], 1);

    gGameProgress.weaponSets.SetWeapon(0, 1, 0);
    p->UpdateFloorHazards();
    ASSERT_EQ(p->mStatusHit[pl0000::kStatusA].request, 1);
    p->mStatusHit[pl0000::kStatusA].fired = 1;  // the check reacted
    // Leaving the floor must not lose the reaction: the next update still takes the fired mark and
    // starts the cooldown of 120.
    p->groundSurfaceFlags = 0;
    p->UpdateFloorHazards();
    EXPECT_EQ(p->mStatusHit[pl0000::kStatusA].fired, 0);
    EXPECT_FLOAT_EQ(p->hazard[pl0000::kStatusA].cooldown, 120.0f);
    int requested = 0;
    // Switching the surface on and off must neither restart nor skip the cooldown. At one per
    // update, 118 updates leave 2 of the 120, and the three updates after the loop are enough to
    // run it out and request again.
    for (int f = 0; f < 118; ++f) {
        p->groundSurfaceFlags = f % 2 == 0 ? 0x100 : 0;
        p->UpdateFloorHazards();
        requested += p->mStatusHit[pl0000::kStatusA].request;
    }
    EXPECT_EQ(requested, 0) << "on and off the floor while it cools down";
    p->groundSurfaceFlags = 0x100;
    for (int f = 0; f < 3; ++f)
        p->UpdateFloorHazards();
    EXPECT_EQ(p->mStatusHit[pl0000::kStatusA].request, 1);
    p->mHazardGrace = 10.0f;
    // The request is still 1 from the check above, so it is cleared by hand; otherwise the old
    // value would look like a new request made during the grace.
    p->mStatusHit[pl0000::kStatusA].request = 0;
    p->UpdateFloorHazards();
    EXPECT_EQ(p->mStatusHit[pl0000::kStatusA].request, 0) << "the grace";
}

TEST_F(PlayerHoldsTest, FadesWhenTheCameraComesClose)
{
    cModelNode* head = p->GetBone(4);
    ASSERT_NE(head, nullptr);
    const D3DXVECTOR4 at(head->world._41, head->world._42, head->world._43, 1.0f);
    // The eye is put exactly on the head bone, the closest it can be. Ten updates give the alpha
    // time to settle at its lower limit of 0.3, and the view from 10 units away then has to bring
    // it back to 1.
    CameraManager::MainCamera().View().Set(at, D3DXVECTOR4(at.x, at.y, at.z + 1.0f, 1.0f),
                                           D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    for (int f = 0; f < 10; ++f)
        p->UpdateFade();
    EXPECT_FLOAT_EQ(p->playerAlpha, 0.3f);
    CameraManager::MainCamera().View().Set(D3DXVECTOR4(at.x, at.y, at.z - 10.0f, 1.0f), at,
                                           D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    for (int f = 0; f < 10; ++f)
        p->UpdateFade();
    EXPECT_FLOAT_EQ(p->playerAlpha, 1.0f);
}

TEST_F(PlayerHoldsTest, SpringBoneLagsWithinItsStretch)
{
    cModelNode* bone = p->GetBone(pl0000::cSpringBone::kBone);
    ASSERT_NE(bone, nullptr);
    p->UpdateSpringBone();  // the reset of set-up
    float largest = 0.0f;
    for (int f = 0; f < 20; ++f) {
        // The player moves 0.2 a frame, 4 units in all, while the applied offset may not exceed
        // 0.0051. A lag that grew with the distance covered would break the bound.
        p->Position().x += 0.2f;
        p->UpdatePlayerMatrices();
        p->UpdateSpringBone();
        const D3DXVECTOR4& a = p->spring.applied;
        // The longest offset of all the frames is kept, so one overshoot in the middle of the move
        // is caught even if the bone has settled by the end.
        largest = std::max(largest, std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z));
    }
    EXPECT_GT(largest, 0.0f) << "it moves";
    EXPECT_LE(largest, 0.0051f);
}

} // namespace
