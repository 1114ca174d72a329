// The set of hand code 3 (the long-reach weapon) on scripted pads: the
// fixture player with the set's authored motions ("wp00ab.dat",
// "em000e.dat"), a recording weapon in the hand slot and catchable test
// objects: the move table's entries, the catch search, the catch and its
// three outcomes, the fling, the throw, the flurry, the paired finisher's
// mash and the references a retired partner leaves.

#include "HandFixture.h"
#include "SetTestSteps.h"

#include "demodata/DemoEnemies.h"
#include "demodata/DemoReachMotions.h"
#include "effectobj/et0001.h"
#include "effectobj/et0003.h"
#include "file/FileRegistry.h"
#include "file/cDatPack.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "hw/input/cInputMapper.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"
#include "player/PlayerInputHooks.h"
#include "player/PlayerMoveTable.h"
#include "player/action/wset/WsetFrame.h"
#include "esp/EspCallEffect.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Stands in for the real weapon and plays nothing: it keeps the codes the player sends in order,
// so that tests can look at the last one or count them.
class cReachWeapon : public cPlayerWeapon {
public:
    int Init() override { return 1; }
    void SetMotion(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

// Has the signature of a factory row's create function, which lets SetUp swap it into the weapon
// rows.
cObj* CreateReachWeapon(cObjHeap& heap) { return ObjNew<cReachWeapon>(heap.GetHeap()); }

// The factory rows with these ids are redirected to the recording weapon in SetUp.
constexpr std::uint32_t kReachIds[] = {0x3000b, 0x30024};
constexpr int kCatchStatistic = 62;

// A catchable object: what it answers and what it was told.
class cCatchable : public cGameObj {
public:
    int IsTargetable() override { return 1; }
    int CanBeCaught() override { return caught; }
    int IsCaughtFromAfar() override { return far; }
    int CanBeFlung() override { return flung; }
    int OnCaught() override
    {
        ++caughtCalls;
        return 0;
    }
    int OnCaughtFromAfar() override
    {
        ++farCalls;
        return 0;
    }
    void OnCatchMissed() override { ++missedCalls; }
    void OnFlung() override { ++flungCalls; }
    cGameObj* CatchSubstitute() override { return substitute; }
    // By default an object accepts the catch, isn't one that is caught from afar, and lets itself
    // be flung. Tests change single answers to steer the outcome and read the call counters to see
    // which notice was sent.
    int caught = 1, far = 0, flung = 1;
    int caughtCalls = 0, farCalls = 0, missedCalls = 0, flungCalls = 0;
    cGameObj* substitute = nullptr;
};

fixtures::Bytes ReachOwnPack()
{
    std::vector<fixtures::DatMember> members{{"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
    for (fixtures::DatMember& m : demodata::HandMotionMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : demodata::ReachOwnMotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

struct ReachSetTest : ::testing::Test {
    player_test::cHandWorld w;
    // The packs are fixture members and not locals of SetUp, so the bytes passed to
    // FileRegistry::Add by pointer stay alive through the whole test.
    fixtures::Bytes setPack = fixtures::BuildDat(demodata::ReachMotionMembers());
    fixtures::Bytes pairPack = fixtures::BuildDat(demodata::ReachPairMotionMembers());
    // The marks stand on the core pack's placeholder model.
    fixtures::Bytes corePack = fixtures::BuildDat(demodata::CoreEnemyMembers());
    pl0000* p = nullptr;
    std::uint32_t H = 0;
    // Each object made by Place stays listed here until TearDown destroys it, also when a test has
    // already made the player forget it and taken it out of the TargetManager.
    std::vector<cCatchable*> objects;

    void SetUp() override
    {
        ASSERT_TRUE(w.MakeWith(ReachOwnPack()));
        p = w.p;
        H = w.Button(0);
        ASSERT_EQ(FileRegistry::Add(setPack.data(), static_cast<std::uint32_t>(setPack.size()), "wp00ab.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(pairPack.data(), static_cast<std::uint32_t>(pairPack.size()), "em000e.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(corePack.data(), static_cast<std::uint32_t>(corePack.size()), "core.dat"), 1);
        // The rows have to be redirected before CreateWeaponObjects runs, or the hand slot would
        // get another class and Weapon() would return null.
        for (ObjFactoryRow& r : w.weapons.rows)
            for (std::uint32_t id : kReachIds)
                if (r.id == id)
                    r.create = CreateReachWeapon;
        ObjFactorySetExtraRows(w.weapons.rows.data(), w.weapons.rows.size());
        gGameProgress.weaponSets.SetWeapon(0, 0, 3);
        ASSERT_EQ(p->CreateWeaponObjects(0, 0, 3u), 1);
        ASSERT_NE(Weapon(), nullptr);
        p->timeScale = 1.0f;
        // Place registers its objects with the TargetManager, so this has to come before the test
        // body.
        TargetManager::Init();
        Frame();
        Frame();
    }
    void TearDown() override
    {
        // The player's references go first, then the TargetManager, and the objects are destroyed
        // last, so that neither is left holding a pointer to a destroyed object.
        p->mAttackTarget = p->mLockTarget = nullptr;
        for (cCatchable* o : objects)
            p->ForgetObject(o);
        TargetManager::Shutdown();
        for (cCatchable* o : objects)
            o->Destroy(true);
    }
    // The cast gives null when slot 0 holds something other than the recording weapon; SetUp
    // asserts that it doesn't.
    cReachWeapon* Weapon() const { return dynamic_cast<cReachWeapon*>(p->SlotWeapon(0)); }
    void Frame(std::uint32_t down = 0, float x = 0.0f, float y = 0.0f) { w.Frame(down, x, y); }
    void Start(int action, int step = 0, int parameter = 0) { p->SetAction(pl0000::kModeNormal, action, step, parameter); }
    // An object at (side, up, ahead) in the player's frame.
    cCatchable* Place(float side, float up, float ahead)
    {
        auto* o = ObjNew<cCatchable>(ObjManager::Heap().GetHeap());
        EXPECT_NE(o, nullptr);
        // The catch search passes over an object that lacks the always-lockable flag or has no hit
        // points, so both are set here to make a placed object a valid target from the start.
        o->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagGameObj | cObj::kFlagAlwaysLockable);
        o->hp = 10;
        Move(o, side, up, ahead);
        EXPECT_EQ(TargetManager::Add(o), 1);
        objects.push_back(o);
        return o;
    }
    void Move(cGameObj* o, float side, float up, float ahead)
    {
        // Turns the offsets by the player's yaw. At yaw 0, ahead adds to z and side adds to x; at
        // a quarter turn, ahead adds to x and side subtracts from z.
        const float yaw = p->Angles().y;
        const D3DXVECTOR4& at = p->Position();
        o->Position() = D3DXVECTOR4(at.x + ahead * std::sin(yaw) + side * std::cos(yaw), at.y + up,
                                    at.z + ahead * std::cos(yaw) - side * std::sin(yaw), 1.0f);
        // The centre is a field of its own, so it has to be moved along with the position or it
        // would stay at the old place.
        o->centre = o->Position();
    }
    bool Playing(int number, const char* pack = "wp00ab.dat") { return p->IsPlayingMotion(pack, number); }
    std::string Where() const
    {
        return player_test::ActionWhere(*p);
    }
    // Frames with the button held until the action leaves `action` or the
    // limit runs out.
    int HoldThrough(int action, int limit, std::uint32_t down)
    {
        // The count returned equals the limit when the action never ended, so callers check
        // p->action afterwards.
        int f = 0;
        for (; f < limit && p->action == action; ++f)
            Frame(down);
        return f;
    }
};

TEST_F(ReachSetTest, TheMoveTableRowsAreTheSetsTable)
{
    struct cCase {
        int block;
        int code;
        bool air;
        int action;
        int parameter;
    };
    const cCase cases[] = {
        {1280, 0, false, 116, 0}, {1280, 4, false, 116, 1}, {1280, 8, false, 116, 2}, {1280, 12, false, -1, 0},
        {1280, 5, false, 119, 0}, {1280, 9, false, 118, 0}, {1280, 13, false, -1, 0}, {1280, 25, false, 119, 0},
        {1280, 45, false, 119, 0}, {1280, 0, true, 117, 0},  {1280, 4, true, 117, 1},  {1280, 8, true, 117, 2},
        {1280, 5, true, -1, 0},   {1920, 0, false, 129, 0}, {1920, 12, false, 129, 3}, {1920, 9, false, 119, 0},
        {1920, 13, false, 119, 0}, {1920, 0, true, 130, 0},  {1920, 12, true, 130, 3},  {1920, 25, true, -1, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("block " + std::to_string(c.block) + " code " + std::to_string(c.code) + (c.air ? " air" : ""));
        // A row's index is the block, plus 64 for the air half, plus the code: block 1280, code 4
        // in the air is row 1348.
        const cPlayerMove& m = PlayerMoveTable::At(c.block + (c.air ? 64 : 0) + c.code);
        EXPECT_EQ(m.action, c.action);
        // An action of -1 marks a row without a move, and its parameter isn't compared.
        if (c.action >= 0) {
            EXPECT_EQ(m.parameter, c.parameter);
        }
    }
}

TEST_F(ReachSetTest, TheCatchSearchTakesTheRegionAlongTheAim)
{
    struct cCase {
        const char* what;
        int mode;
        float pitch;
        float side, up, ahead;
        bool found;
    };
    const float q = Hw::kPi / 4.0f;
    // A negative pitch aims up. With -q the object at 4 up and 4 ahead lies right on the aim line,
    // while the one 8 ahead at floor level is about 5.7 units off it. In mode 1, 1.5 up and 0.5
    // ahead is steep but too low, and (1.9, 2.5, 1.9) stands about 47 degrees from the vertical
    // and is refused too.
    const cCase cases[] = {
        {"ahead", 0, 0.0f, 0.0f, 0.0f, 5.0f, true},
        {"far ahead", 0, 0.0f, 1.5f, 1.5f, 19.5f, true},
        {"past the depth", 0, 0.0f, 0.0f, 0.0f, 20.5f, false},
        {"behind", 0, 0.0f, 0.0f, 0.0f, -1.0f, false},
        {"beside", 0, 0.0f, 2.5f, 0.0f, 5.0f, false},
        {"above the box", 0, 0.0f, 0.0f, 4.0f, 4.0f, false},
        {"above, aimed up", 0, -q, 0.0f, 4.0f, 4.0f, true},
        {"ahead, aimed up", 0, -q, 0.0f, 0.0f, 8.0f, false},
        {"overhead", 1, 0.0f, 0.0f, 5.0f, 1.0f, true},
        {"overhead but low", 1, 0.0f, 0.0f, 1.5f, 0.5f, false},
        {"overhead, steep enough only within 60 degrees", 1, 0.0f, 1.9f, 2.5f, 1.9f, false},
    };
    // One object is moved from case to case, so the search can answer just with it or with null.
    cCatchable* o = Place(0.0f, 0.0f, 5.0f);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        Move(o, c.side, c.up, c.ahead);
        EXPECT_EQ(ObjManager::FindCatchTarget(p, c.mode, c.pitch, nullptr), c.found ? o : nullptr);
    }
    // The preferred object wins when it qualifies, the nearest otherwise.
    Move(o, 0.0f, 0.0f, 9.0f);
    cCatchable* nearer = Place(0.5f, 0.0f, 3.0f);
    EXPECT_EQ(ObjManager::FindCatchTarget(p, 0, 0.0f, nullptr), nearer);
    EXPECT_EQ(ObjManager::FindCatchTarget(p, 0, 0.0f, o), o);
    o->hp = 0;
    EXPECT_EQ(ObjManager::FindCatchTarget(p, 0, 0.0f, o), nearer) << "no hit points, no catch";
    // The farther object already has no hit points, so once the nearer one loses its flag no
    // candidate remains and the search returns null.
    nearer->flags.fetch_and(~cObj::kFlagAlwaysLockable);
    EXPECT_EQ(ObjManager::FindCatchTarget(p, 0, 0.0f, nullptr), nullptr) << "flag 0x20 needed";
}

TEST_F(ReachSetTest, AButtonHeldFromTheFirstPressCatchesInTheWindow)
{
    cCatchable* o = Place(0.0f, 0.0f, 6.0f);
    // Read beforehand so that the check compares a difference and doesn't depend on what the
    // counter held when the test began.
    const std::uint32_t before = cGameProgress::GetStatisticsWord(kCatchStatistic);
    Frame(H);
    ASSERT_EQ(p->action, 116) << Where();
    EXPECT_TRUE(Playing(0x190));
    EXPECT_NE(p->aimLayerA, nullptr);
    EXPECT_NE(p->aimLayerB, nullptr);
    ASSERT_FALSE(Weapon()->codes.empty());
    EXPECT_EQ(Weapon()->codes.back(), 1);
    // The button stays down from the press that started the string, without a second press. If the
    // hold were counted from the opening of the window, the catch would come late or not at all.
    HoldThrough(116, 40, H);
    ASSERT_EQ(p->action, 126) << "the hold of the first press counts: " << Where();
    EXPECT_EQ(p->partnerObject, o);
    EXPECT_EQ(o->caughtCalls, 1);
    EXPECT_EQ(p->interactionActive, 1);
    EXPECT_EQ(p->mAltHandBlock, 1) << "the carry block";
    EXPECT_TRUE(Playing(0x191));
    EXPECT_EQ(cGameProgress::GetStatisticsWord(kCatchStatistic), before + 1);
    const D3DXVECTOR4 point = p->mActionWorkVec;
    EXPECT_NEAR(point.z, o->Position().z, 1e-3f) << "catchPoint is the lock-on point";
}

TEST_F(ReachSetTest, AReleasedButtonNeedsTenNewFramesOfHold)
{
    // The object stands within reach, as in the test above, so a catch that doesn't happen is due
    // to the hold and not to a missing target.
    Place(0.0f, 0.0f, 6.0f);
    Frame(H);
    ASSERT_EQ(p->action, 116);
    // Released, then pressed again one frame before the window: too late
    // to reach the ten frames.
    const float catchFrom = demodata::kReachCatchFrom;
    // Frame 0 was the press above. Frames 1 and 2 are released, which must throw away the hold
    // gathered so far, and the button is then held from frame 3 until shortly after the window
    // opens.
    int f = 1;
    for (; f < 3; ++f)
        Frame(0);
    for (; f < static_cast<int>(catchFrom) + 4 && p->action == 116; ++f)
        Frame(H);
    EXPECT_EQ(p->action, 116) << "no catch without ten frames of hold: " << Where();
    EXPECT_EQ(p->attackHold, 0);
}

TEST_F(ReachSetTest, TheCatchOutcomeFollowsTheObjectAndTheStick)
{
    struct cCase {
        const char* what;
        int caught, far;
        float stickX, stickY;
        int action;
    };
    // The stick straight ahead of the player's facing (the camera looks
    // along it), pushed past 900.
    const cCase cases[] = {
        {"pulled in", 1, 0, 0.0f, 0.0f, 126},
        {"far, stick pushed hard", 1, 1, 0.0f, -1000.0f, 128},
        {"far, stick not pushed", 1, 1, 0.0f, 0.0f, 126},
        {"missed", 0, 0, 0.0f, 0.0f, 127},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cCatchable* o = Place(0.0f, 0.0f, 6.0f);
        o->caught = c.caught;
        o->far = c.far;
        Frame();
        // mStickMag2 holds the squared length, so no root is taken. The direction comes from the
        // yaw alone, set to the player's facing, and no frame runs between these lines and
        // TryCatch.
        p->stick.mStickMag2 = c.stickX * c.stickX + c.stickY * c.stickY;
        p->stick.mStickYaw = p->Angles().y;
        ASSERT_EQ(p->TryCatch(0, 0.0f, nullptr), 1);
        EXPECT_EQ(p->action, c.action);
        EXPECT_EQ(p->partnerObject, o);
        EXPECT_EQ(o->farCalls, c.action == 128 ? 1 : 0);
        EXPECT_EQ(o->missedCalls, c.action == 127 ? 1 : 0);
        // The object is taken out of the player and the search, and the action is ended, so that
        // the next case finds its own object and not this one at the same spot.
        p->ForgetObject(o);
        TargetManager::Remove(o);
        p->EndAction(1);
        Frame();
    }
}

// The set's effects come from the bank of the code 3 weapon, which the
// dispatcher copies into that code's own word, not from the bank another
// set's weapon left behind.
TEST_F(ReachSetTest, TheSetsEffectsComeFromTheReachWeaponsBank)
{
    // The two owners differ on purpose, so the checks below can tell which word HandEffectOwner
    // read.
    Weapon()->effectOwner = 0x3000b;
    p->mHandWeaponEffectOwner = 0x10000;
    Frame();
    EXPECT_EQ(p->mHandWeaponEffectOwnerB, 0x3000b);
    EXPECT_EQ(wset::HandEffectOwner(*p), 0x3000bu);
    // Changing the weapon code is enough to switch the answer: no frame runs in between, so the
    // choice is made from the current code at each call.
    gGameProgress.weaponSets.SetWeapon(0, 0, 2);
    EXPECT_EQ(wset::HandEffectOwner(*p), 0x10000u) << "codes 2 and 16 keep their word";
    gGameProgress.weaponSets.SetWeapon(0, 0, 3);
}

// With the reach weapon the parry lights effect 24 of its owner on the
// player and the weapon, and the late parry's counter effect 18 (the
// weapon's sub-variant 3).
TEST_F(ReachSetTest, TheParryAndItsCounterLightTheReachWeapon)
{
    Weapon()->effectOwner = 0x3000b;
    Frame();
    p->SetAction(0, 20, 0, 1);
    // The call count keeps running, so each part of the test compares against a value taken just
    // before it.
    int before = EspManager::EffectCallCount();
    p->DispatchAction();
    EXPECT_EQ(EspManager::EffectCallCount() - before, 2);
    EXPECT_EQ(EspManager::LastEffectCall().effect, 24);
    // Two effects were lit and the last one hangs on the weapon, so the order matters here: the
    // player's comes first.
    EXPECT_EQ(EspManager::LastEffectCall().parent, p->SlotWeapon(0));
    before = EspManager::EffectCallCount();
    for (int f = 0; f < 12 && p->step < 3; ++f)
        p->DispatchAction();
    ASSERT_EQ(p->step, 3);
    EXPECT_GE(EspManager::EffectCallCount() - before, 2);
}

// A dodge with the reach weapon sends it pose 0 and holds both combo
// timers, as the long back dodge does.
TEST_F(ReachSetTest, TheDodgesPoseTheReachWeaponAndHoldBothComboTimers)
{
    for (const int action : {17, 18}) {
        // Cleared so that the 15 checked below must have been set by this dodge and not left over
        // from the pass before.
        p->comboTimeB = 0.0f;
        Weapon()->codes.clear();
        p->SetAction(0, action, 0, 0);
        // The handlers are called directly, so the result is that of a single run of step 0
        // without the rest of a frame.
        if (action == 17)
            p->ExecDodge();
        else
            p->ExecLongDodge();
        EXPECT_EQ(p->comboTimeB, 15.0f) << action;
        if (action == 17) {
            ASSERT_FALSE(Weapon()->codes.empty());
            EXPECT_EQ(Weapon()->codes.back(), 0);
        }
    }
}

TEST_F(ReachSetTest, AFailedCatchRecoilsFifteenFramesAfterItStarts)
{
    cCatchable* o = Place(0.0f, 0.0f, 6.0f);
    // Refusing the catch sends TryCatch down its missed branch, action 127, though the object was
    // found.
    o->caught = 0;
    ASSERT_EQ(p->TryCatch(0, 0.0f, nullptr), 1);
    int f = 0;
    for (; f < 40 && p->action == 127; ++f)
        Frame();
    // The fixture sets the player's time scale to 1, so fifteen time-scaled frames are fifteen
    // passes of this loop.
    EXPECT_EQ(f, 15) << "time-scaled frames";
    EXPECT_EQ(p->action, 410);
    EXPECT_EQ(p->parameter, 4) << "the plain recoil, from its first step";
    // The frame that changes the action may already have moved the recoil on by one step, so step
    // 1 is accepted as well as 0.
    EXPECT_LE(p->step, 1);
}

TEST_F(ReachSetTest, TheFlingNeedsTheWindowAFlickAndTheStickAway)
{
    struct cCase {
        const char* what;
        int flickFrame;   // frame of the pull with the flick (-1 none)
        float awayYaw;    // the stick's yaw against the facing
        int flung;
        bool throws;
    };
    // Each row after the first takes away one condition: the flick, the stick's direction, the
    // timing, or the object's consent. The loop runs to frame 24, so the late flick at 22 is
    // really delivered and is turned down for its time.
    const cCase cases[] = {
        {"flick, stick pulled back at frame 12", 12, Hw::kPi, 1, true},
        {"no flick", -1, Hw::kPi, 1, false},
        {"stick toward the object", 12, 0.0f, 1, false},
        {"flick after the window", 22, Hw::kPi, 1, false},
        {"the object refuses", 12, Hw::kPi, 0, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cCatchable* o = Place(0.0f, 0.0f, 6.0f);
        o->flung = c.flung;
        ASSERT_EQ(p->TryCatch(0, 0.0f, nullptr), 1);
        ASSERT_EQ(p->action, 126);
        bool threw = false;
        for (int f = 1; f <= 24 && !threw; ++f) {
            const bool flick = f == c.flickFrame;
            p->stick.mFlickEvent = flick ? 1 : 0;
            // The flick lasts a single frame, but the stick stays pushed from that frame on. With
            // a flick frame of -1 it is never pushed.
            p->stick.mStickMag2 = f >= c.flickFrame && c.flickFrame >= 0 ? 1000000.0f : 0.0f;
            // Facing plus half a turn can leave the range of an angle, so the sum is wrapped
            // before it is stored.
            p->stick.mStickYaw = WrapAngle(p->Angles().y + c.awayYaw);
            // Running the action alone, without a whole frame, keeps the stick values written
            // above as its input.
            p->DispatchAction();
            threw = p->action == 124;
        }
        EXPECT_EQ(threw, c.throws);
        EXPECT_EQ(o->flungCalls, c.throws ? 1 : 0);
        p->ForgetObject(o);
        TargetManager::Remove(o);
        p->EndAction(1);
        Frame();
    }
}

TEST_F(ReachSetTest, TheThrowTakesItsMotionFromThePressWindow)
{
    struct cCase {
        const char* what;
        int pressFrame;  // frame of the swing with a press (-1 none)
        int motion;
        int swings;      // swings before the throw
    };
    // The second press falls two frames into the second half of the swing, the first two frames
    // into the first half; that half decides between motions 0x1b8 and 0x1b7.
    const int half = demodata::kReachSwingFrames / 2;
    const cCase cases[] = {
        {"press in A2", 2, 0x1b7, 0},
        {"press in A4", half + 2, 0x1b8, 0},
        {"no press: five swings", -1, 0x1b8, 5},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The action starts with parameter 1, so the 0 expected after an early press has to be
        // written by the action itself.
        Start(124, 0, 1);
        p->DispatchAction();
        ASSERT_EQ(p->action, 124);
        // Both loops share this counter, so getting to the swing and swinging together may take at
        // most 200 frames.
        int f = 0;
        for (; f < 200 && p->step < 2; ++f)
            p->DispatchAction();
        ASSERT_GE(p->step, 2);
        int swingFrame = 0;
        for (; f < 200 && p->action == 124 && p->step < 4; ++f, ++swingFrame) {
            // The press is written straight into the buffered window for one frame and cleared in
            // the others, so it can't carry over into the other half of the swing.
            p->windows.mHandPressWindow = swingFrame == c.pressFrame ? 5 : 0;
            p->DispatchAction();
        }
        ASSERT_GE(p->step, 4) << Where();
        EXPECT_EQ(p->parameter, c.motion == 0x1b7 ? 0 : 1);
        // The throw starts in the next frame.
        p->DispatchAction();
        EXPECT_TRUE(Playing(c.motion)) << Where();
        if (c.swings > 0) {
            // Without a press the throw must wait for all five swings; the bound leaves one frame
            // of slack for the changes of step at either end.
            EXPECT_GE(swingFrame, c.swings * demodata::kReachSwingFrames - 1);
        }
        p->EndAction(1);
        Frame();
    }
}

TEST_F(ReachSetTest, TheFlurryLoopsAtMostFiveTimesAndOnlyWhilePressed)
{
    struct cCase {
        const char* what;
        bool pressEveryPass;
        long loops;
    };
    const cCase cases[] = {{"pressed every pass", true, 5}, {"no press", false, 1}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, because the counts below are taken over the whole list.
        Weapon()->codes.clear();
        Start(118);
        // A press comes every fourth frame. Presses go on for as long as the loop runs, so the
        // limit of five passes has to come from the action.
        for (int f = 0; f < 400 && p->action == 118 && p->step < 4; ++f)
            Frame(c.pressEveryPass && f % 4 == 0 ? H : 0);
        EXPECT_TRUE(p->step >= 4 || p->action != 118) << Where();
        // The loop above stops as soon as step 4 is set; this frame lets that step run before the
        // codes are counted.
        Frame();
        // Weapon code 8 starts each pass of the loop, 9 the finisher.
        const auto& codes = Weapon()->codes;
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 8), c.loops);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 9), 1);
        p->EndAction(1);
        Frame();
    }
}

TEST_F(ReachSetTest, ThePairedFinishersMashRateStaysInItsBoundsAndWaitsTenFrames)
{
    cCatchable* o = Place(0.0f, 0.0f, 2.0f);
    // The partner is set by hand, so the finisher can start without a catch before it.
    p->partnerObject = o;
    Start(131);
    Frame();
    ASSERT_EQ(p->action, 131);
    // The first ten frames take no presses.
    for (int f = 0; f < 8; ++f)
        Frame(f % 2 == 0 ? H : 0);
    EXPECT_EQ(p->actionWork.Int(0), 0) << "no presses counted in the delay";
    for (int f = 0; f < 400 && p->step < 3; ++f)
        Frame(f % 2 == 0 ? H : 0);
    ASSERT_EQ(p->step, 3) << Where();
    // A press raises the rate by 0.1, a frame without one takes 0.005,
    // within 0.7 and 2.0.
    int mash = 0;
    float highest = 0.0f;
    // A press every other frame gains 0.1 - 0.005 = 0.095 per pair. Even from the lower bound of
    // 0.7, the 1.3 up to 2.0 takes about 14 pairs, or 28 frames, so 60 frames are enough to run
    // into the upper bound.
    for (; mash < 60; ++mash) {
        Frame(mash % 2 == 0 ? H : 0);
        highest = std::max(highest, p->mashSpeed);
    }
    EXPECT_FLOAT_EQ(highest, 2.0f);
    // The last frame of the loop had no press, so the rate may already stand a little under 2.0;
    // the fall is measured from here. Twenty frames take off 0.1.
    const float top = p->mashSpeed;
    for (int f = 0; f < 20; ++f, ++mash)
        Frame();
    EXPECT_NEAR(p->mashSpeed, top - 20 * 0.005f, 1e-4f);
    // The action keeps its rate in this work slot. Setting it near the lower bound saves over 200
    // frames of waiting, and five frames would take 0.71 to 0.685 if the rate weren't held at 0.7.
    p->actionWork.SetFloat(11, 0.71f);
    for (int f = 0; f < 5; ++f, ++mash)
        Frame();
    EXPECT_FLOAT_EQ(p->mashSpeed, 0.7f);
    // The mash lasts 180 frames at least, then the release.
    for (; mash < 1000 && p->step == 3; ++mash)
        Frame();
    EXPECT_GE(mash, 180);
    EXPECT_GE(p->step, 4) << Where();
    Frame();
    EXPECT_TRUE(Playing(0x562, "em000e.dat"));
}

TEST_F(ReachSetTest, ARetiredPartnerLeavesNoReferenceAtAnyStep)
{
    struct cCase {
        int action;
        int parameter;
    };
    const cCase cases[] = {{124, 1}, {126, 0}, {127, 0}, {128, 0}, {131, 0}};
    for (const cCase& c : cases) {
        // Each action is stopped at each of its first six steps, since a step may take up the
        // partner again or use it in its own way.
        for (int stepAt = 0; stepAt < 6; ++stepAt) {
            SCOPED_TRACE("action " + std::to_string(c.action) + " step " + std::to_string(stepAt));
            cCatchable* o = Place(0.0f, 0.0f, 4.0f);
            p->partnerObject = o;
            p->mAttackTarget = o;
            p->stringStartTarget = o;
            p->tetherObject = o;
            Start(c.action, 0, c.parameter);
            // An action that ends before the wanted step leaves the loop early, and the object is
            // then forgotten in whatever follows it.
            for (int f = 0; f < 200 && p->action == c.action && p->step < stepAt; ++f)
                Frame();
            p->ForgetObject(o);
            TargetManager::Remove(o);
            EXPECT_EQ(p->partnerObject, nullptr);
            EXPECT_EQ(p->tetherObject, nullptr);
            EXPECT_EQ(p->stringStartTarget, nullptr);
            // The action runs on with its partner gone, so a step that used the pointer without
            // testing it would show up here.
            for (int f = 0; f < 3; ++f)
                Frame();
            p->EndAction(1);
            Frame();
        }
    }
}

} // namespace

namespace {

TEST_F(ReachSetTest, ThreePressesPlayTheThreeHitsOfTheString)
{
    // One motion for each hit, with parameters 0 to 2 and weapon codes 1 to 3. No object is
    // placed, so a catch can't cut the string short.
    const int motions[3] = {0x190, 0x197, 0x19a};
    for (int hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        Frame(H);
        ASSERT_EQ(p->action, 116) << Where();
        EXPECT_EQ(p->parameter, hit);
        EXPECT_TRUE(Playing(motions[hit]));
        ASSERT_FALSE(Weapon()->codes.empty());
        EXPECT_EQ(Weapon()->codes.back(), hit + 1);
        // With the frame of the press, each hit gets 18 frames before the next press. The next
        // press has to find the string still open, or the parameter would fall back to 0.
        for (int f = 0; f < 17; ++f)
            Frame();
    }
}

TEST_F(ReachSetTest, TheMarksKeepTheirKindAndScaleByTheObjectsId)
{
    struct cCase {
        std::uint32_t id;
        bool repel;
        int kind;
        float factor;
    };
    // The kind follows from the mark that is attached, and the factor from the object's id. The
    // factor isn't one plain range: 0x20077 stays at 1.0 between 0x20076 and 0x20078, which both
    // give 2.0.
    const cCase cases[] = {
        {0x20000, false, 58, 1.0f}, {0x20050, false, 58, 1.5f}, {0x20051, true, 59, 1.5f},
        {0x20070, false, 58, 2.0f}, {0x20076, true, 59, 2.0f}, {0x20077, false, 58, 1.0f},
        {0x20078, false, 58, 2.0f},
    };
    cCatchable* o = Place(0.0f, 0.0f, 3.0f);
    o->Scale() = D3DXVECTOR4(1.2f, 1.2f, 1.2f, 1.0f);
    for (const cCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id));
        o->objId = c.id;
        cObj* mark = c.repel ? p->AttachRepelMark(o) : p->AttachCatchMark(o);
        et0003* m = AsEt0003(mark);
        ASSERT_NE(m, nullptr) << "an et0003";
        // The object's own scale is multiplied in: 1.2 with a factor of 1.5 gives 1.8, and with
        // 2.0 it gives 2.4.
        EXPECT_EQ(m->markKind, c.kind);
        EXPECT_FLOAT_EQ(m->markScale, 1.2f * c.factor);
    }
    // A mark retires after its frames.
    et0003* m = AsEt0003(p->AttachCatchMark(o));
    ASSERT_NE(m, nullptr);
    m->timeScale = 1.0f;
    // Counting from 1 makes one update fewer than kMarkFrames, so the mark must still live after
    // the loop and retire with the single update that follows.
    for (int f = 1; f < static_cast<int>(et0003::kMarkFrames); ++f)
        m->Update();
    EXPECT_FALSE(m->IsRetired());
    m->Update();
    EXPECT_TRUE(m->IsRetired());
}

TEST_F(ReachSetTest, AfterACatchTheHandPressesStartTheCarryStrings)
{
    Place(0.0f, 0.0f, 6.0f);
    ASSERT_EQ(p->TryCatch(0, 0.0f, nullptr), 1);
    ASSERT_EQ(p->action, 126);
    int f = 0;
    for (; f < 100 && p->action == 126; ++f)
        Frame();
    ASSERT_NE(p->action, 126) << "the pull ends with its motion";
    // A frame without the button separates the pull from the press, so the next frame counts as a
    // new press.
    Frame();
    Frame(H);
    // Action 129 with parameter 0 is the row for block 1920, code 0 in the move table, so this
    // shows that the block switched by the catch is still in use after the pull.
    EXPECT_EQ(p->action, 129) << Where();
    EXPECT_EQ(p->parameter, 0);
    EXPECT_TRUE(Playing(0x1ba));
}

// Catch after catch, past the tenth (the whip's achievement counts them),
// the pull ends with its motion whatever becomes of the caught object in it:
// kept, its hit points gone, or forgotten and removed.
TEST_F(ReachSetTest, EveryPullEndsWithItsMotionWhateverBecomesOfTheObject)
{
    enum class eFate { kKept, kNoHitPoints, kForgotten };
    constexpr eFate kFates[] = {eFate::kKept, eFate::kNoHitPoints, eFate::kForgotten};
    constexpr int kCatches = 12;
    const std::uint32_t before = cGameProgress::GetStatisticsWord(kCatchStatistic);
    for (int n = 0; n < kCatches; ++n) {
        // Twelve catches give each of the three fates four turns, and the catches past the tenth
        // cover all of them as well.
        const eFate fate = kFates[n % 3];
        SCOPED_TRACE("catch " + std::to_string(n + 1) + " fate " + std::to_string(static_cast<int>(fate)));
        cCatchable* o = Place(0.0f, 0.0f, 6.0f);
        ASSERT_EQ(p->TryCatch(0, 0.0f, nullptr), 1);
        ASSERT_EQ(p->action, 126);
        // Two frames put the pull under way, so the object's fate changes in the middle of the
        // action and not before it.
        Frame();
        Frame();
        if (fate == eFate::kNoHitPoints)
            o->hp = 0;
        if (fate == eFate::kForgotten) {
            p->ForgetObject(o);
            TargetManager::Remove(o);
        }
        int f = 0;
        for (; f < 100 && p->action == 126; ++f)
            Frame();
        ASSERT_NE(p->action, 126) << "the pull ends with its motion " << Where();
        EXPECT_LT(f, 100);
        if (fate != eFate::kForgotten)
            TargetManager::Remove(o);
        // Lifted far out of reach, so that the object can't affect the next round, which places a
        // new one at the usual spot. It is still destroyed in TearDown.
        o->Position().y += 50.0f;
        // The next TryCatch should start from rest, so the player is given up to 60 frames to come
        // back to action 0.
        for (int rest = 0; rest < 60 && p->action != 0; ++rest)
            Frame();
    }
    // The catches whose object was lost on the way count too, so the statistic belongs to the
    // catch and not to the end of the pull.
    EXPECT_EQ(cGameProgress::GetStatisticsWord(kCatchStatistic), before + kCatches);
}

TEST_F(ReachSetTest, AnAirStringThatHasLandedEndsInTheCancelWindow)
{
    ASSERT_NE(p->IsGrounded(), 0) << "the fixture stands on its floor";
    // The air string is started while the player stands on the floor, which is the state of one
    // that has just landed.
    Start(117);
    int f = 0;
    for (; f < 40 && p->action == 117; ++f)
        Frame();
    EXPECT_EQ(p->action, 11) << Where();
    EXPECT_EQ(p->parameter, 2);
    EXPECT_NEAR(static_cast<float>(f), demodata::kReachCancelFrom, 2.0f) << "at the cancel window, not the end";
}

// The offered hold's prompt (kind 11) goes through the player's prompt
// tests and counters: a hand press or a buffered one takes it while the
// running action raised the hand finisher window, a foot press while it
// raised the foot one; the entry then starts the paired finisher.
cGameObj* gOfferedPartner = nullptr;
// The prompt calls a plain function that has no place for the partner, so the partner is handed
// over through the global set just before the request.
void TakeOfferedHold(std::uint32_t) { MainPlayer()->EnterPairedFinisher(gOfferedPartner); }

TEST_F(ReachSetTest, TheOfferedHoldsPromptTakesThePressThatItsWindowAllows)
{
    const std::uint32_t F = w.Button(1);
    ASSERT_EQ(MainPlayer(), p);
    // The hooks are global, so the player's functions are filled into a copy and the old set is
    // restored at the end of the test.
    const cInputGameHooks saved = InputHooks();
    cInputGameHooks hooks = saved;
    PlayerFillInputHooks(hooks);
    SetInputGameHooks(hooks);
    // The foot press starts a different action for foot codes 7 and 15 than for the others, so the
    // expected value is taken from the player as the fixture equips it.
    const int foot = p->FootCode() == 7 || p->FootCode() == 15 ? 181 : 94;
    struct cCase {
        const char* what;
        int hand, marked, footWindow;
        std::uint32_t press;
        int buffered;
        int started;  // -1: nothing
    } cases[] = {
        {"hand window, hand press", 1, 0, 0, H, 0, 131},
        {"hand window, buffered hand press", 1, 0, 0, 0, 5, 131},
        {"the kick and gun sets' window", 0, 1, 0, H, 0, 131},
        {"no window", 0, 0, 0, H, 5, -1},
        {"hand window, no press", 1, 0, 0, 0, 0, -1},
        {"foot window, foot press", 0, 0, 1, F, 0, foot},
        {"hand window, foot press", 1, 0, 0, F, 0, -1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cCatchable* o = Place(0.0f, 0.0f, 1.5f);
        p->EndAction(1);
        Frame();
        Frame();
        // Earlier prompts are dropped so that the one requested below is the one that Update
        // judges.
        gActionPromptManager.Clear();
        const int before = p->action;
        // The frame words the running action raised this frame.
        p->frame.catchWindow = c.hand;
        p->frame.markedMoveFrame = c.marked;
        p->frame.footCatchWindow = c.footWindow;
        p->windows.mHandPressWindow = c.buffered;
        EXPECT_EQ(InputHooks().playerTest(0), c.hand | c.marked);
        EXPECT_EQ(InputHooks().playerTest(1), c.footWindow);
        EXPECT_EQ(InputHooks().playerCounter(0), c.buffered);
        gOfferedPartner = o;
        gActionPromptManager.Request(11, 0, 4, TakeOfferedHold, o->serial);
        gInputMapper.recordE = {};
        gInputMapper.recordE.pressed = gInputMapper.recordE.down = c.press;
        // The player's pad of this frame carries the same press.
        const Hw::cPadState pad = p->mPadInput;
        p->mPadInput.pressed = p->mPadInput.down = c.press;
        gActionPromptManager.Update();
        gInputMapper.recordE = {};
        p->mPadInput = pad;
        p->windows.mHandPressWindow = 0;
        if (c.started < 0) {
            EXPECT_EQ(p->action, before) << Where();
        } else {
            EXPECT_EQ(p->action, c.started) << Where();
            EXPECT_EQ(p->partnerObject, o);
            EXPECT_EQ(p->interactionActive, 1);
        }
        if (c.started == 131) {
            Frame();
            EXPECT_TRUE(Playing(0x560, "em000e.dat")) << "the paired start motion with the partner";
        }
        p->EndAction(1);
        Frame();
        p->ForgetObject(o);
        // Cleared so that an action forced by this case can't start in the next one.
        p->mForcedAction = 0;
    }
    gOfferedPartner = nullptr;
    SetInputGameHooks(saved);
}

// The flurry's loop and finisher pin the companion, its loop and the carry
// string's fourth hit note a near target; the paired finisher holds its
// hit stop at 3 and keeps the partner as the automatic target.
TEST_F(ReachSetTest, TheFlurryPinsTheCompanionAndTheLoopsNoteANearTarget)
{
    struct cCase {
        const char* what;
        int action, parameter, step;
        bool pinned;
    };
    const cCase cases[] = {
        {"flurry loop", 118, 0, 3, true},
        {"carry string, fourth hit", 129, 3, 1, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cCatchable* o = Place(0.0f, 0.0f, 2.0f);
        p->mAttackTarget = p->mLockTarget = o;
        // Emptied first, so the frames above 0 checked below must come from a note made in this
        // case.
        p->nearTargetNote = {};
        Start(c.action, 0, c.parameter);
        // The presses keep the flurry going until its wanted step; the carry string needs to reach
        // just step 1.
        for (int f = 0; f < 200 && p->action == c.action && p->step < c.step; ++f)
            Frame(f % 4 == 0 ? H : 0);
        ASSERT_EQ(p->action, c.action) << Where();
        EXPECT_EQ(p->frame.companionPinned != 0, c.pinned) << Where();
        EXPECT_GT(p->nearTargetNote.frames, 0.0f) << "a target within reach is noted";
        p->EndAction(1);
        Frame();
        p->mAttackTarget = p->mLockTarget = nullptr;
    }
    cCatchable* o = Place(0.0f, 0.0f, 2.0f);
    p->partnerObject = o;
    // With no lock target, the automatic target checked below has to come from the partner.
    p->mLockTarget = nullptr;
    Start(131);
    for (int f = 0; f < 30; ++f) {
        Frame();
        ASSERT_EQ(p->action, 131);
        // Checked in each frame, because a hit stop set once at the start would run down while
        // this one must stay at 3.
        EXPECT_FLOAT_EQ(p->hitStopFrames, 3.0f);
        EXPECT_EQ(p->autoTarget, o);
    }
}

// The demo's family pack carries the paired finisher's three motions with
// their sequences, as the set's fixture pack does.
TEST(ReachDemoPacksTest, TheFamilyPackCarriesThePairedFinishersMotions)
{
    const fixtures::Bytes bytes = demodata::FamilyPack();
    const cDatPack pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    for (const char* name : {"pl0010_560.mot", "pl0010_560_0.seq", "pl0010_561.mot", "pl0010_561_0.seq",
                             "pl0010_562.mot", "pl0010_562_0.seq"}) {
        // Starts at 0, so a lookup that finds the member but doesn't report its length fails the
        // second check.
        std::uint32_t size = 0;
        EXPECT_NE(pack.FindByName(name, &size), nullptr) << name;
        EXPECT_GT(size, 0u) << name;
    }
}

} // namespace

// The string, the pull and the special strike end at their end window only
// on a pushed stick, also when the player is off the ground: at rest they
// play to their end.
TEST_F(ReachSetTest, TheGroundRuleActionsPlayOutAtRestAlsoInTheAir)
{
    const D3DXVECTOR4 floor = p->Position();
    for (const int action : {116, 126, 122}) {
        // Index 0 holds the length on the ground and index 1 the length in the air; the test
        // compares the two and doesn't fix a number for either.
        int frames[2] = {};
        for (int air = 0; air < 2; ++air) {
            SCOPED_TRACE("action " + std::to_string(action) + (air != 0 ? " air" : " ground"));
            // The previous position is moved along with the current one, so the jump back to the
            // floor isn't taken for movement.
            p->Position() = p->previousPosition = floor;
            p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            p->EndAction(1);
            Frame();
            ASSERT_NE(p->IsGrounded(), 0);
            if (air != 0) {
                // At a height of 1000 the player can't come down to the floor within the 80 frames
                // of the loop.
                p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 1000.0f, 0.0f, 1.0f);
                p->groundFlag = 0;
            }
            Start(action);
            int f = 0;
            for (; f < 80 && p->action == action; ++f) {
                // Cleared before every frame, so the action sees a player off the ground even if
                // the frame before set the flag again.
                if (air != 0)
                    p->groundFlag = 0;
                Frame();
            }
            frames[air] = f;
        }
        EXPECT_EQ(frames[1], frames[0]) << action << " " << frames[0] << " " << frames[1] << " " << p->action;
        // Equal lengths alone would also hold if the action broke off at once in both cases; the
        // lower bound rules that out.
        EXPECT_GE(frames[0], 20) << action;
    }
}

// The first string hit and the flurry's loop spawn their props only in
// the special mode.
TEST_F(ReachSetTest, TheStringAndFlurryPropsComeOnlyInTheSpecialMode)
{
    struct cCase {
        int action, step, frames;
    };
    for (const cCase c : {cCase{116, 0, 14}, cCase{118, 2, 4}})
        for (const int mode : {0, 1}) {
            SCOPED_TRACE("action " + std::to_string(c.action) + ", mode " + std::to_string(mode));
            p->EndAction(1);
            // This timer is what the test watches: it starts at 0, and a rise above 3 is taken as
            // the sign that a prop was spawned.
            p->mNoAttackTimer = 0.0f;
            Frame();
            p->mCompanionMode = mode;
            p->specialPropTimer = 0.0f;
            Start(c.action, c.step);
            bool prop = false;
            // The first hit is followed from its start for 14 frames, the flurry from step 2 for 4
            // frames, and both stop early if the action changes.
            for (int f = 0; f < c.frames && p->action == c.action; ++f) {
                Frame();
                // The result is kept once it is true, because the timer can have fallen again by
                // the last frame.
                prop = prop || p->mNoAttackTimer > 3.0f;
            }
            EXPECT_EQ(prop, mode == 1) << Where();
        }
    p->mCompanionMode = 0;
}
