// The flying mount (390) on the fixture player with a gm0033 mount: the
// fire rhythm, the roll and its locked frames, the plane's bounds, the
// speed cap, the bank, the stagger and the fall into the game over, the
// mounted word that EndAction returns by and what clears it, the facing
// the room reads; and the weapon steal (303) and the set pieces (307,
// 324) against a scripted partner.

#include "PlayerFixture.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/cScriptedPartner.h"
#include "enemy/em0090.h"
#include "enemy/em00c0.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjHeap.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "scene/ComboManager.h"
#include "scene/RoomMaskLists.h"
#include "scene/cButtonMash.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/SeqWriter.h"
#include "gimmick/gm0033.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "player/PlayerCourseRide.h"
#include "scene/GameOver.h"
#include "scene/InputMode.h"
#include "scene/ScenarioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace steal_flyer_test {

constexpr float kPi = 3.14159265f;

// Starts from the sample motion and drops its curves for bone -1, so a pack member made here
// differs from the next mostly in its length. The frame counts given by the callers matter,
// because the actions under test run on motions of these lengths.
fixtures::MotSpec StillMotion(int frames)
{
    fixtures::MotSpec spec = fixtures::SampleMotion(frames, 0);
    std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone == -1; });
    return spec;
}

// One motion of a pack. The number is text because it goes straight into the member name and may
// hold letters, as in "b13"; seq asks for an empty sequence beside the motion.
struct cMotionRow {
    std::string number;
    int frames;
    bool seq;
};

// A pack of "pl0010_NNN.mot" members (with "_0.seq" where asked).
fixtures::Bytes MotionPack(const std::vector<cMotionRow>& rows)
{
    std::vector<fixtures::DatMember> members;
    for (const cMotionRow& r : rows) {
        const std::string base = "pl0010_" + r.number;
        members.push_back({base + ".mot", "mot", fixtures::WriteMot(StillMotion(r.frames))});
        if (r.seq)
            members.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
    }
    return fixtures::BuildDat(members);
}

// The world with the player's motions and the tracked objects it placed.
struct cStealFlyerTest : ::testing::Test {
    // Owns the player and the services under it. It is destroyed in TearDown after the placed
    // objects have left the main list.
    std::unique_ptr<player_test::cPlayerWorld> world;
    pl0000* p = nullptr;
    // Pointers to the objects a test put into the main list. TearDown uses them to tell the test's
    // own entries from others in the list, so an object inserted by hand must be added here too.
    std::vector<cObj*> placed;

    void SetUp() override
    {
        // The costume pack is the shared one; the motion pack holds just the four motions named
        // here. A test that needs further motions registers its own packs, as SetPieceTest does.
        world = std::make_unique<player_test::cPlayerWorld>(
            player_test::cPlayerPacks().costume,
            MotionPack({{"000", 60, false}, {"780", 40, false}, {"400", 30, true}, {"011", 60, false}}));
        ASSERT_TRUE(world->ready);
        p = world->MakePlayer();
        ASSERT_NE(p, nullptr);
        // Hit points above zero matter to the mount tests: with none left the flying step turns
        // into the fall.
        p->hp = p->maxHp = 1000;
        p->timeScale = 1.0f;
        p->groundFlag = 1;
        InstallFlyerRiderHooks();
        // The game over state, the game flags and the input mode are global, so they are reset
        // here and again in TearDown to keep one test from leaking into the next.
        GameOverClearFlags();
        GameOverReset();
        gInputModeWord.store(1);
    }
    void TearDown() override
    {
        {
            // The guard covers the list walk alone and is released at the end of this block,
            // before the world is destroyed.
            HwLockGuard hold(ObjManager::Lock());
            cObjListBase& list = ObjManager::List(kObjListMain);
            // Erase returns the node after the one removed, so the loop goes on from there and
            // does not read a node that has left the list.
            for (auto* n = list.Begin(); n != list.End();)
                n = std::find(placed.begin(), placed.end(), cObjListBase::ObjOf(n)) != placed.end() ? list.Erase(n)
                                                                                                      : n->next;
        }
        placed.clear();
        p = nullptr;
        world.reset();
        GameOverClearFlags();
        GameOverReset();
        GameFlags::ClearBits(2, 0x2000000u);
        ScenarioManager::EndScriptControl(0);
        gInputModeWord.store(0);
    }
    // Makes an object through the factory and readies it by hand: id, build context and flag
    // first, then Activate, then its matrices, and last the insertion into the main list. Returns
    // null when the factory gives nothing or something that is not a cGameObj, so callers check
    // the result.
    cGameObj* Make(std::uint32_t id)
    {
        auto* o = dynamic_cast<cGameObj*>(ObjFactoryCreate(ObjManager::Heap(), id));
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->flags.fetch_or(cObj::kFlagGameObj);
        o->Activate();
        o->timeScale = 1.0f;
        o->UpdateMatrices();
        // Taken after Activate and UpdateMatrices, so the lock is held just for the insertion and
        // the note in placed.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        placed.push_back(o);
        return o;
    }
    // Runs one frame of the player's action and nothing else: the mount's own PreUpdate does not
    // run unless a test calls it.
    void Frame(std::uint32_t pressed = 0, std::uint32_t down = 0)
    {
        p->mPadInput.pressed = pressed;
        // A fresh press also counts as held. Frame(0x80) gives pressed 0x80 and down 0x80, while
        // Frame(0, 0x40) is a button held from before.
        p->mPadInput.down = down | pressed;
        p->DispatchAction();
    }
};

// Adds a mount well inside the flying plane, whose height runs from 8 to 408, so a few frames of
// flight do not reach a bound unless a test moves it there.
struct FlyingMountTest : cStealFlyerTest {
    gm0033* mount = nullptr;

    void SetUp() override
    {
        cStealFlyerTest::SetUp();
        mount = gm0033::Of(Make(gm0033::kId));
        ASSERT_NE(mount, nullptr);
        mount->Position() = D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f);
    }
    // Mounted through the mount's routine, into the flying step.
    void Fly()
    {
        // Mounting puts the action at step 0 and the frame below takes it to step 1. Tests may
        // call this again for each case of a table. A failed ASSERT here leaves this helper but
        // not the test that called it.
        mount->MountRider(p);
        ASSERT_TRUE(p->IsAction(0, 390));
        ASSERT_EQ(p->flyerRecord.mounted, 1);
        Frame();
        ASSERT_EQ(p->step, 1);
    }
    // The stick held at the tilt (0-1000) toward the angle (0 up).
    void Stick(float tilt, float angle)
    {
        // The player keeps the tilt squared: a tilt of 500 is stored as 250000. The raw axes in
        // mPadInput are separate and stay as they were; the roll's direction and the bank are
        // tested through those.
        p->stickMagSq = tilt * tilt;
        p->stickAngle = angle;
    }
    // Length of the velocity that the flying action keeps in actVec, in units a frame.
    float Speed() const
    {
        const float* v = p->actionWork.actVec;
        return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
};

// ---- the operations

TEST_F(FlyingMountTest, TheMountRoutineSeatsThePlayerAndMountsIt)
{
    mount->MountRider(p);
    EXPECT_TRUE(p->IsAction(0, 390));
    EXPECT_EQ(p->step, 0);
    EXPECT_EQ(p->FlyerMount(), mount);
    EXPECT_NE(p->inputBlockBits & 0x20u, 0u);
    EXPECT_FLOAT_EQ(p->flyerRecord.fireInterval, 10.0f);
    // The mount is at height 200 and not turned, so the seat offset is simply added: 1.5 up and
    // 8.2 back along z. The rider faces the other way from the mount, hence the half turn below.
    EXPECT_NEAR(p->Position().y, 201.5f, 1e-4f);
    EXPECT_NEAR(p->Position().z, -8.2f, 1e-4f);
    EXPECT_NEAR(p->Angles().y, kPi, 1e-5f) << "turned half a turn";
    // The two settings below are checked after a frame has run, since they belong to the action's
    // first step and not to MountRider.
    Frame();
    EXPECT_FLOAT_EQ(p->flyerRecord.settingA, 100000.0f);
    EXPECT_FLOAT_EQ(p->flyerRecord.settingB, 120.0f);
    mount->Dismount(p);
    EXPECT_TRUE(p->IsAction(0, 0));
    EXPECT_EQ(p->flyerRecord.mounted, 0);
    EXPECT_EQ(p->inputBlockBits & 0x20u, 0u);
    EXPECT_FLOAT_EQ(p->fallFactor, 0.01f);
}

// EndAction comes back to the mount while the word is set; the dismount,
// the quiet reset and the scene reset (the game over's too) clear it.
TEST_F(FlyingMountTest, TheMountedWordBringsEveryEndBackUntilItIsCleared)
{
    // One way of clearing the mounted word. The lambdas capture nothing, so they fit a plain
    // function pointer.
    struct cCase {
        const char* what;
        void (*clear)(pl0000& p);
        // Whether the mount pointer outlives the clearing. The mounted word and the pointer are
        // separate: the dismount and the quiet reset clear the word and keep the pointer, the
        // scene reset drops both.
        bool mountKept;
    };
    const cCase cases[] = {
        {"dismount", [](pl0000& q) { q.LeaveMountedState(); }, true},
        {"quiet reset", [](pl0000& q) { q.ClearRideFlags(0); }, true},
        {"scene reset", [](pl0000& q) { q.ClearRideFlags(1); }, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fly();
        // Another action is forced while the word is still set, so the EndAction that follows has
        // something to come back from.
        p->SetPlayerAction(0, 5, 0, 0);
        p->EndAction(0);
        EXPECT_TRUE(p->IsAction(0, 390)) << "back to the mount";
        c.clear(*p);
        p->EndAction(0);
        EXPECT_TRUE(p->IsAction(0, 0));
        EXPECT_EQ(p->flyerRecord.mounted, 0);
        EXPECT_EQ(p->FlyerMount() != nullptr, c.mountKept);
    }
}

TEST_F(FlyingMountTest, TheFacingIsOneLevelAndFallsAsTheMountTurnsAside)
{
    EXPECT_FLOAT_EQ(p->GetFlyerFacingZ(), 1.0f) << "no mount";
    EXPECT_FLOAT_EQ(GetRideLateralFactor(), 1.0f);
    mount->MountRider(p);
    // Above any cosine, so the first comparison (1.0 at yaw 0) passes and the later ones check a
    // strict fall down to about 0 at a quarter turn.
    float last = 2.0f;
    for (float yaw : {0.0f, 0.3f, 0.7f, 1.2f, 1.5707964f}) {
        mount->Angles() = D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f);
        const float z = p->GetFlyerFacingZ();
        EXPECT_LT(z, last);
        EXPECT_NEAR(z, std::cos(yaw), 1e-5f);
        last = z;
    }
    // GetRideLateralFactor takes no player and goes by the global one, so the fixture's player
    // stands in for the call and the old pointer is put back afterwards.
    cGameObj* const was = gPlayer;
    gPlayer = p;
    // A pitch alone lowers the value as a yaw does: 0.5 radians gives cos 0.5, about 0.878.
    mount->Angles() = D3DXVECTOR4(0.5f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(GetRideLateralFactor(), std::cos(0.5f), 1e-5f) << "the course's name for it";
    gPlayer = was;
}

TEST_F(FlyingMountTest, TheDeadZoneReadersAndTheDecayKeepToTheirRanges)
{
    struct cCase {
        int axis;
        float raw, deadZone, want;
    };
    // Past the dead zone the rest of the travel is scaled to 0-1 and the sign is turned round: raw
    // 650 with dead zone 300 gives -(650 - 300) / (1000 - 300) = -0.5. A dead zone of 1000 or more
    // leaves no travel to divide by and must read 0, as must an axis outside 0-3.
    const cCase cases[] = {
        {0, 1000.0f, 300.0f, -1.0f},   {0, 650.0f, 300.0f, -0.5f},   {1, -1000.0f, 300.0f, 1.0f},
        {2, 200.0f, 300.0f, 0.0f},     {3, -300.0f, 300.0f, 0.0f},   {0, 1000.0f, 1000.0f, 0.0f},
        {1, 1000.0f, 1500.0f, 0.0f},   {2, 500.0f, 0.0f, -0.5f},     {4, 1000.0f, 0.0f, 0.0f},
        {-1, 1000.0f, 0.0f, 0.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.axis * 10000 + static_cast<int>(c.raw));
        p->mPadInput.leftX = p->mPadInput.leftY = p->mPadInput.rightX = p->mPadInput.rightY = 0.0f;
        float* axes[] = {&p->mPadInput.leftX, &p->mPadInput.leftY, &p->mPadInput.rightX, &p->mPadInput.rightY};
        // Keeps the cases with axis 4 and -1 from indexing past the array; they call the reader
        // with all four axes at zero.
        if (c.axis >= 0 && c.axis < 4)
            *axes[c.axis] = c.raw;
        const float got = p->AxisWithDeadZone(c.axis, c.deadZone);
        EXPECT_TRUE(std::isfinite(got));
        EXPECT_NEAR(got, c.want, 1e-5f);
    }
    // A zero vector has no direction, so scaling it by its own length would divide by zero; the
    // result must still be a number.
    const D3DXVECTOR4 still = p->DecayMountVelocity(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(still.x, 0.0f);
    EXPECT_EQ(still.y, 0.0f);
    EXPECT_FALSE(std::isnan(still.z));
    const D3DXVECTOR4 fast = p->DecayMountVelocity(D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(fast.y, 2.0f) << "3 a frame at most";
    // Taking the full 3 from a speed of 1 would turn the velocity round to -2, so the decay has to
    // stop at zero.
    const D3DXVECTOR4 slow = p->DecayMountVelocity(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(slow.x, 0.0f) << "a slow mount stops";
}

// ---- the flying step

TEST_F(FlyingMountTest, HeldFireShootsEveryTenFramesInTurnAndAFreshPressAtOnce)
{
    Fly();
    std::vector<int> fired;
    std::vector<int> sides;
    for (int f = 0; f < 35; ++f) {
        const int before = p->flyerShots;
        // The first frame presses 0xc0; 0x40 stays down in every frame of the loop, which keeps
        // the fire held.
        Frame(f == 0 ? 0xc0u : 0u, 0x40u);
        if (p->flyerShots != before) {
            fired.push_back(f);
            sides.push_back(p->actionWork.actInt[1]);
        }
        EXPECT_EQ(p->flyerRecord.shooting, 1);
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 10, 20, 30})) << "the press at once, then every 10 frames";
    // The counter's values 1, 2, 3, 4 have the low bits 1, 0, 1, 0, so neighbouring shots differ
    // in slot.
    EXPECT_EQ(sides, (std::vector<int>{1, 2, 3, 4})) << "the counter's low bit takes the slots in turn";
    // Released, then pressed again: at once.
    Frame();
    // Two frames without fire. The last shot was in frame 30 and the press below comes in frame
    // 37, before the ten-frame rhythm would allow one at 40, so that shot can come from the press
    // alone.
    Frame();
    const int before = p->flyerShots;
    Frame(0x80u);
    EXPECT_EQ(p->flyerShots, before + 1);
}

TEST_F(FlyingMountTest, ARollTowardPlusTwoPiWithTheStickLeftIsLockedForFortyFrames)
{
    Fly();
    // The sign of the raw axis picks the roll's direction as it starts: negative sets actInt[0] to
    // 1, while the positive 400 used further down sets it to 0.
    p->mPadInput.leftX = -500.0f;
    Frame(0x800u);
    EXPECT_EQ(p->step, 4);
    EXPECT_EQ(p->actionWork.actInt[0], 1) << "raw x negative";
    p->mPadInput.leftX = 0.0f;
    float last = mount->Angles().z;
    for (int frames = 1; frames <= 40; ++frames) {
        // 0x4000 starts a roll as 0x800 does. Pressing it in each locked frame shows that the
        // lock, and not a lack of input, keeps the roll from restarting.
        Frame(0x4000u);
        ASSERT_EQ(p->step, 5) << "no restart in the locked frames (" << frames << ")";
        EXPECT_EQ(mount->dodgeWindow, 1u);
        EXPECT_GE(mount->Angles().z, last);
        last = mount->Angles().z;
    }
    EXPECT_GT(mount->Angles().z, 4.0f) << "on its way to 2 pi";
    p->mPadInput.leftX = 400.0f;
    // The 41st frame after the start. The same press that was ignored for 40 frames now brings
    // back step 4.
    Frame(0x4000u);
    EXPECT_EQ(mount->dodgeWindow, 0u) << "from frame 40 on";
    EXPECT_EQ(p->step, 4) << "restarted in the movable tail";
    EXPECT_EQ(p->actionWork.actInt[0], 0);
}

// The roll's locked frames are the ship's dodge window: a hull hit then
// records a dodge, granted in the first frame of the ship without the window.
TEST_F(FlyingMountTest, TheRollsLockedFramesOpenTheMountsDodgeWindow)
{
    // The global player is set for the mount's own update, which this test runs by hand, and is
    // restored at the end.
    cGameObj* const was = gPlayer;
    gPlayer = p;
    p->hp = 100;
    Fly();
    Frame();
    EXPECT_EQ(mount->dodgeWindow, 0u) << "flying: no window";
    Frame(0x800u);
    ASSERT_EQ(p->step, 4);
    Frame();
    ASSERT_EQ(p->step, 5);
    EXPECT_EQ(mount->dodgeWindow, 1u);
    cDmgWk* hull = mount->LargeVolume(1);
    ASSERT_NE(hull, nullptr);
    // The 9 passed here is the value expected back in grantedValue once the dodge is granted.
    hull->SetHit(20, 9, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), mount->Position());
    // The mount closes the window itself when it records the dodge. The roll opens it again in its
    // next locked frame, so the grant has to wait for the roll to end.
    mount->PreUpdate();
    EXPECT_EQ(mount->dodgeRecorded, 1u);
    EXPECT_EQ(mount->dodgeWindow, 0u) << "closed by the ship";
    int frames = 0;
    // Player first, then mount, so PreUpdate sees the window as this frame's roll left it. One
    // locked frame has already run above, so passes 1 to 39 are locked frames 2 to 40, and pass 40
    // is the first without the window. The limit of 60 ends the loop if no grant comes.
    while (mount->dodgeGrants == 0 && frames < 60) {
        Frame();
        mount->PreUpdate();
        ++frames;
    }
    EXPECT_EQ(mount->dodgeGrants, 1);
    EXPECT_EQ(mount->grantedValue, 9);
    EXPECT_EQ(frames, 40) << "only once the roll's 40 locked frames are over";
    gPlayer = was;
}

TEST_F(FlyingMountTest, TheMountStaysInItsPlaneAndFlagsTheClampedFrameOnly)
{
    struct cCase {
        const char* what;
        D3DXVECTOR4 at;
        float angle;
        float x, y;
    };
    // Each start lies one unit inside a bound with the stick pushed toward it, so the mount
    // reaches it early in the 20 frames. Angles grow from up toward -x: a quarter turn positive
    // flies to the left edge, negative to the right.
    const cCase cases[] = {
        {"right edge", {299.0f, 200.0f, 0.0f, 1.0f}, -kPi / 2.0f, 300.0f, 200.0f},
        {"left edge", {-299.0f, 200.0f, 0.0f, 1.0f}, kPi / 2.0f, -300.0f, 200.0f},
        {"top", {0.0f, 407.0f, 0.0f, 1.0f}, 0.0f, 0.0f, 408.0f},
        {"bottom", {0.0f, 9.0f, 0.0f, 1.0f}, kPi, 0.0f, 8.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fly();
        mount->Position() = c.at;
        Stick(1000.0f, c.angle);
        for (int f = 0; f < 20; ++f) {
            Frame();
            ASSERT_GE(mount->Position().x, -300.0f);
            ASSERT_LE(mount->Position().x, 300.0f);
            ASSERT_GE(mount->Position().y, 8.0f);
            ASSERT_LE(mount->Position().y, 408.0f);
        }
        EXPECT_NEAR(mount->Position().x, c.x, 1e-3f);
        EXPECT_NEAR(mount->Position().y, c.y, 1e-3f);
        // Still set after 20 frames because the stick keeps pushing the mount against the bound,
        // so each new frame is clamped again.
        EXPECT_EQ(p->flyerRecord.outOfBounds, 1);
        Stick(0.0f, 0.0f);
        // Leftover velocity is wiped along with the stick and the mount is moved back inside, so
        // the next frame has nothing to clamp and must clear the flag.
        p->actionWork.actVec[0] = p->actionWork.actVec[1] = 0.0f;
        mount->Position() = D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f);
        Frame();
        EXPECT_EQ(p->flyerRecord.outOfBounds, 0) << "that frame only";
    }
}

// The rider is carried with the mount as it flies and turns, and does not
// fall off it (this mount has no mesh to stand on).
TEST_F(FlyingMountTest, TheRiderStaysOnTheSeatAsTheMountFliesAndTurns)
{
    Fly();
    const D3DXVECTOR4 start = mount->Position();
    Stick(1000.0f, -kPi / 4.0f);
    for (int f = 0; f < 12; ++f) {
        // The pitch grows from 0 to 0.22 radians over the run, so a seat offset that was added
        // without turning it would miss the expected place.
        mount->Angles().x = 0.02f * static_cast<float>(f);
        // A downward speed is put in before each frame; the action must zero it or the rider would
        // start to sink off the seat.
        p->mVelocity.y = -0.5f;
        Frame();
        const D3DXVECTOR4& at = mount->Position();
        const D3DXVECTOR4& a = mount->Angles();
        // The expected seat is the mount's fixed offset turned by its angles, in the rotation
        // order of its root, and then added to its position.
        const D3DXVECTOR3 seat = TurnByEuler(D3DXVECTOR3(gm0033::kSeat[0], gm0033::kSeat[1], gm0033::kSeat[2]),
                                             D3DXVECTOR3(a.x, a.y, a.z), mount->Root().order);
        ASSERT_NEAR(p->Position().x, at.x + seat.x, 1e-4f) << "frame " << f;
        ASSERT_NEAR(p->Position().y, at.y + seat.y, 1e-4f) << "frame " << f;
        ASSERT_NEAR(p->Position().z, at.z + seat.z, 1e-4f) << "frame " << f;
        ASSERT_NEAR(p->Angles().y, a.y + kPi, 1e-5f);
        ASSERT_FLOAT_EQ(p->mVelocity.y, 0.0f) << "no fall on the mount";
    }
    // Guards against a hollow pass: a mount that never moved would keep its rider seated too.
    // Twelve frames at up to 6 a frame on a diagonal leave well over 20 on both axes.
    EXPECT_GT(std::fabs(mount->Position().x - start.x), 20.0f) << "the mount flew";
    EXPECT_GT(std::fabs(mount->Position().y - start.y), 20.0f);
}

TEST_F(FlyingMountTest, FullTiltSettlesAtSixAndTheDeadZoneGivesNone)
{
    Fly();
    Stick(1000.0f, 0.0f);
    for (int f = 0; f < 10; ++f)
        Frame();
    EXPECT_NEAR(Speed(), 6.0f, 1e-4f);
    // The stored velocity points against the travel: actVec[1] is negative while the height rises
    // by 6 a frame, as checked below.
    EXPECT_LT(p->actionWork.actVec[1], 0.0f) << "stick up flies up";
    const float y = mount->Position().y;
    Frame();
    EXPECT_NEAR(mount->Position().y - y, 6.0f, 1e-3f);
    Stick(300.0f, 0.0f);
    for (int f = 0; f < 3; ++f)
        Frame();
    EXPECT_FLOAT_EQ(Speed(), 0.0f) << "30 % is the dead zone";
    // Half tilt: 3 a frame along the stick, cut to about 1.055 past 6.
    Stick(500.0f, 0.0f);
    std::vector<float> speeds;
    for (int f = 0; f < 6; ++f) {
        Frame();
        speeds.push_back(Speed());
    }
    // 160000 is 500 squared less 300 squared, and the factor is 1 / (1000 squared - 300 squared) =
    // 1 / 910000. Half tilt thus allows 0.1758 of 6, about 1.055; full tilt gives a factor of 1
    // and the whole 6.
    const float low = 160000.0f * 1.0989011e-6f * 6.0f;
    // From rest the speed goes 3, then 6, then 9, which is past 6 and is cut to 1.055 at index 2.
    // Adding 3 gives 4.055 at index 3, and the next 7.055 is cut again at index 4.
    EXPECT_NEAR(speeds[2], low, 1e-3f);
    EXPECT_NEAR(speeds[3], low + 3.0f, 1e-3f);
    EXPECT_NEAR(speeds[4], low, 1e-3f);
}

TEST_F(FlyingMountTest, TheBankFollowsTheSideStickWithinFortyFiveDegrees)
{
    Fly();
    p->mPadInput.leftX = 1000.0f;
    float last = 0.0f;
    // At 1.5 degrees a frame, 45 degrees take at least 30 frames; 100 leave room for an approach
    // that slows near the end.
    for (int f = 0; f < 100; ++f) {
        Frame();
        // The bank lives in bodyAngles, apart from the z of Angles() that the roll turns, so the
        // two can be checked separately.
        const float b = mount->bodyAngles.z;
        ASSERT_LE(std::fabs(b - last), 0.02617994f + 1e-6f) << "1.5 degrees a frame at most";
        last = b;
    }
    EXPECT_NEAR(mount->bodyAngles.z, -45.0f * kPi / 180.0f, 2e-3f) << "full right banks to -45 degrees";
    p->mPadInput.leftX = 0.0f;
    for (int f = 0; f < 200; ++f)
        Frame();
    EXPECT_NEAR(mount->bodyAngles.z, 0.0f, 2e-3f);
}

// ---- hits and the fall

TEST_F(FlyingMountTest, AHitStaggersSixFramesWithoutControl)
{
    Fly();
    // The reaction sets step 2 at once, without a frame. The next frame enters step 3, where the
    // timer holds off control.
    mount->HitReaction(p);
    EXPECT_EQ(p->step, 2);
    Frame();
    EXPECT_EQ(p->step, 3);
    Stick(1000.0f, 0.0f);
    // Read after step 3 is entered and with the stick already pushed, so any movement in the six
    // frames would show.
    const float y = mount->Position().y;
    for (int f = 0; f < 6; ++f)
        Frame();
    EXPECT_FLOAT_EQ(mount->Position().y, y) << "not movable while the timer runs";
    Frame();
    EXPECT_GT(mount->Position().y, y);
}

TEST_F(FlyingMountTest, NoHitPointsFallEightyFramesThenTheDownLeadsToOneGameOver)
{
    Fly();
    p->hp = 0;
    Frame();
    EXPECT_EQ(p->step, 10);
    EXPECT_EQ(p->vitality, 0);
    // The longer hit stop belongs to the frame that starts the fall; from step 11 on the value is
    // 2.
    EXPECT_FLOAT_EQ(p->hitStopFrames, 30.0f);
    Frame();
    EXPECT_EQ(p->step, 11);
    EXPECT_FLOAT_EQ(p->hitStopFrames, 2.0f) << "the frame's guard from then on";
    int frames = 0;
    // The limits here and in the later loop are far above the expected counts, so a stuck step
    // fails the count instead of hanging the test.
    while (p->step == 11 && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 80);
    EXPECT_EQ(mount->wrecked, 0u);
    // The mount is still whole when step 11 ends; it is marked as wrecked in the frame that brings
    // step 7.
    Frame();
    EXPECT_EQ(p->step, 7);
    EXPECT_EQ(mount->wrecked, 1u);
    frames = 0;
    while (GameOverState() == 0 && frames < 300) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(p->step, 7) << "held under the game over";
}

TEST_F(FlyingMountTest, ARetiredMountLeavesTheActionRunningWithNothingToMove)
{
    Fly();
    mount->Retire();
    Stick(1000.0f, 0.0f);
    // Both roll buttons are pressed in the first frame, so either one starting a roll without a
    // mount would show in the step below.
    for (int f = 0; f < 5; ++f)
        Frame(f == 0 ? 0x4800u : 0u);
    EXPECT_EQ(p->FlyerMount(), nullptr);
    EXPECT_TRUE(p->IsAction(0, 390));
    EXPECT_EQ(p->step, 1) << "no roll without a mount";
    // Has no expectation of its own: it must simply return when there is no mount. The facing then
    // falls back to the 1.0 it has before any mounting.
    p->RedirectTarget(p);
    EXPECT_FLOAT_EQ(p->GetFlyerFacingZ(), 1.0f);
}

// The traces of one flight: mounted, a roll, a hit, the fall with the
// mount's end, the game over.
TEST_F(FlyingMountTest, AFlightLeavesItsTracesInOrder)
{
    // The last argument 0 keeps a value already set in the environment. The variable is set before
    // the capture and the flight so that the traces are written.
    setenv(kDebugLogVariable, "1", 0);
    Hw::cDebugCapture log;
    Fly();
    p->mPadInput.leftX = -600.0f;
    Frame(0x800u);
    p->mPadInput.leftX = 0.0f;
    // Runs well past the roll's 40 locked frames before the hit is given.
    for (int f = 0; f < 70; ++f)
        Frame();
    mount->HitReaction(p);
    for (int f = 0; f < 5; ++f)
        Frame();
    p->hp = 0;
    // The fall and the down take about 203 frames (2 to enter, 80 falling, 1 to step 7, 120 down),
    // so 220 is enough for the game over to come.
    for (int f = 0; f < 220 && GameOverState() == 0; ++f)
        Frame();
    const std::string& t = log.Text();
    std::size_t at = 0;
    for (const char* line : {"[gm0033] rider mounted", "[Player] flying mount: mounted",
                             "[Player] flying mount: roll toward +2 pi", "[Player] flying mount: hit",
                             "[Player] flying mount: the fall", "[gm0033] destroyed",
                             "[Player] flying mount: down, game over"}) {
        const std::size_t found = t.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        // The next search starts behind this match, so a line that came too early is not found and
        // the order is checked as well as the presence.
        at = found + std::string(line).size();
    }
    EXPECT_EQ(t.find("game over", at), std::string::npos) << "one game over";
}

// ---- 303, 307 and 324

struct SetPieceTest : cStealFlyerTest {
    // The registry is given pointers into these bytes, so they are members and live as long as the
    // fixture, not just through SetUp.
    fixtures::Bytes em0060Pack, em0090Pack, em00c0Pack;
    cScriptedPartner* e = nullptr;
    Hw::cHeapSystem colHeap;
    fixtures::Bytes box;

    void SetUp() override
    {
        cStealFlyerTest::SetUp();
        em0060Pack = MotionPack({{"690", 10, true}, {"691", 10, true}, {"692", 10, true}, {"693", 10, true},
                                 {"694", 40, false}, {"695", 40, false}, {"696", 10, true}, {"b13", 10, false},
                                 {"b14", 10, false}, {"b15", 10, false}, {"b16", 10, false}, {"b18", 10, false}});
        std::vector<fixtures::DatMember> members;
        for (const char* n : {"990", "992", "993", "994"}) {
            members.push_back({std::string("pl0010_") + n + ".mot", "mot", fixtures::WriteMot(StillMotion(10))});
            members.push_back({std::string("pl0010_") + n + "_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
        }
        // 991 raises flag A6 for three frames.
        fixtures::SeqSpec prompt;
        // Flags count from the top bit, so shifting 0x80000000 down by 6 gives flag 6. The window
        // from 3 to 6 covers frames 3, 4 and 5, and the prompt test expects one attempt in each of
        // them.
        prompt.flagWindows.push_back({3.0f, 6.0f, 0x80000000u >> 6, 0});
        members.push_back({"pl0010_991.mot", "mot", fixtures::WriteMot(StillMotion(20))});
        members.push_back({"pl0010_991_0.seq", "seq", fixtures::WriteSeq(prompt)});
        members.push_back({"pl0010_b1d.mot", "mot", fixtures::WriteMot(StillMotion(10))});
        em0090Pack = fixtures::BuildDat(members);
        em00c0Pack = MotionPack({{"643", 10, false}});
        std::vector<fixtures::DatMember> c0 = {
            {"pl0010_643.mot", "mot", fixtures::WriteMot(StillMotion(10))},
            {"pl0010_643_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})}};
        em00c0Pack = fixtures::BuildDat(c0);
        ASSERT_EQ(FileRegistry::Add(em0060Pack.data(), static_cast<std::uint32_t>(em0060Pack.size()), "em0060.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(em0090Pack.data(), static_cast<std::uint32_t>(em0090Pack.size()), "em0090.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(em00c0Pack.data(), static_cast<std::uint32_t>(em00c0Pack.size()), "em00c0.dat"), 1);
        // The partner is built directly and not through Make, so id, context, matrices, list entry
        // and the note in placed are all done by hand. It stands two units from the origin along
        // z.
        auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        o->objId = 0x20060;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = o->centre = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
        o->UpdateMatrices();
        {
            HwLockGuard hold(ObjManager::Lock());
            ObjManager::List(kObjListMain).Insert(o, false);
        }
        placed.push_back(o);
        e = o;
        // The button prompts, the combo manager and the room masks are global, so each test starts
        // them afresh.
        cButtonMash::Reset();
        ComboManager::Restore();
        RoomMaskLists::ClearAll();
        // The stolen weapon is made as the test's object (no pack of its own).
        gMaker = this;
        // The lambda captures nothing and reaches the fixture through gMaker, which has to be set
        // first. Going through Make also puts the weapon into placed, so TearDown takes it off the
        // list.
        pl0000::stolenWeaponMaker = [](std::uint32_t id) -> cObj* { return gMaker->Make(id); };
    }
    static inline SetPieceTest* gMaker = nullptr;
    void TearDown() override
    {
        // The held object is one of the test's (or the world's) objects.
        p->mPartner = nullptr;
        pl0000::stolenWeaponMaker = nullptr;
        ComboManager::Shutdown();
        cButtonMash::Reset();
        RoomMaskLists::ClearAll();
        gGameProgress.checkpoint.areaRoom = 0;
        // Collision runs only in tests that called BoxIn. The heap goes last because the mesh
        // manager was started on it.
        if (colStarted) {
            ColckList::Shutdown();
            ColMeshManager::Shutdown();
            colHeap.Destroy();
        }
        cStealFlyerTest::TearDown();
    }
    bool colStarted = false;
    // A closed box round the player's chest: every sight line is blocked.
    void BoxIn()
    {
        ASSERT_EQ(colHeap.Create(16 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
        colStarted = true;
        const D3DXVECTOR4& at = p->Position();
        fixtures::ColBlockSpec spec;
        // Half the edge: a cube of side 1 centred one unit above the player's position, so it
        // reaches from 0.5 to 1.5 above it.
        const float h = 0.5f;
        const D3DXVECTOR3 c(at.x, at.y + 1.0f, at.z);
        D3DXVECTOR3 v[8];
        // The bits of the corner's index choose its sides: bit 0 for x, bit 1 for y, bit 2 for z.
        // Corner 5 is +x, -y, +z.
        for (int i = 0; i < 8; ++i)
            v[i] = D3DXVECTOR3(c.x + ((i & 1) ? h : -h), c.y + ((i & 2) ? h : -h), c.z + ((i & 4) ? h : -h));
        // The corners of a face are listed in order round its edge, so 0-1-2 and 0-2-3 of the
        // entry split it into two triangles without overlap.
        const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (const auto& f : faces) {
            // Each triangle is added in both windings, four to a face and 24 in all, so a line is
            // stopped whichever side it comes from. The sight lines start inside the box.
            fixtures::AddColTriangle(spec, v[f[0]], v[f[1]], v[f[2]]);
            fixtures::AddColTriangle(spec, v[f[0]], v[f[2]], v[f[3]]);
            fixtures::AddColTriangle(spec, v[f[0]], v[f[2]], v[f[1]]);
            fixtures::AddColTriangle(spec, v[f[0]], v[f[3]], v[f[2]]);
        }
        box = fixtures::BuildColBlock(spec);
        ASSERT_NE(ColMeshManager::Register(box.data(), box.size(), nullptr, 0), nullptr);
    }
    // 303 run to its end (at most the frames given); the weapon commands seen.
    std::vector<int> Steal(int most = 400)
    {
        std::vector<int> commands;
        p->EnterAction303(e);
        for (int n = 0; p->IsAction(0, 303) && n < most; ++n) {
            Frame();
            if (cEnemyWeapon* w = p->LinkWeapon(); w != nullptr && (commands.empty() || commands.back() != w->playerCommand))
                commands.push_back(w->playerCommand);
        }
        return commands;
    }
};

TEST_F(SetPieceTest, TheStolenWeaponBecomesTheHeldObjectInTheKeepingHand)
{
    // Remembered in the loop because the link is cleared when the action ends, and the weapon is
    // examined after that.
    cEnemyWeapon* stolen = nullptr;
    p->EnterAction303(e);
    ASSERT_TRUE(p->IsAction(0, 303));
    std::vector<int> commands;
    int n = 0;
    while (p->IsAction(0, 303) && n++ < 400) {
        Frame();
        if (cEnemyWeapon* w = p->LinkWeapon()) {
            stolen = w;
            // Notes a command just when it changes, so the expected 0 to 5 means each came once
            // and in this order, however many frames it lasted.
            if (commands.empty() || commands.back() != w->playerCommand)
                commands.push_back(w->playerCommand);
            // Up to step 9 the weapon hangs on bone 18; by the end of the action it must have
            // changed over to bone 12.
            if (p->step <= 9) {
                EXPECT_EQ(w->gripABone, 18) << "the struggling hand";
            }
        }
    }
    ASSERT_NE(stolen, nullptr) << "wp0170 made";
    EXPECT_FALSE(p->IsAction(0, 303));
    EXPECT_EQ(commands, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(p->HeldObject(), stolen);
    EXPECT_EQ(stolen->gripABone, 12);
    EXPECT_EQ(stolen->action, cEnemyWeapon::kHeldByPlayer);
    EXPECT_EQ(p->LinkWeapon(), nullptr) << "linkWeapon cleared";
}

TEST_F(SetPieceTest, HoldingAnObjectAlreadyTheStolenWeaponIsDropped)
{
    auto* old = AsEnemyWeapon(Make(0x30170));
    ASSERT_NE(old, nullptr);
    // With the hand already taken, the steal still runs in full and the new weapon still changes
    // to bone 12, but it is not made the held object.
    p->mPartner = old;
    cEnemyWeapon* stolen = nullptr;
    p->EnterAction303(e);
    for (int n = 0; p->IsAction(0, 303) && n < 400; ++n) {
        Frame();
        if (cEnemyWeapon* w = p->LinkWeapon())
            stolen = w;
    }
    ASSERT_NE(stolen, nullptr);
    EXPECT_EQ(p->HeldObject(), old) << "heldObject kept";
    EXPECT_NE(stolen->action, cEnemyWeapon::kHeldByPlayer) << "the new weapon let go";
    EXPECT_EQ(stolen->gripABone, 12);
    EXPECT_EQ(p->LinkWeapon(), nullptr);
}

TEST_F(SetPieceTest, TheCameraPathByTheSightLinesWritesTwiceThePath)
{
    struct cCase {
        bool boxed;
        int base;
    };
    // The track base is twice the path number: free sight lines take path 0 and base 0, blocked
    // ones path 3 and base 6.
    for (const cCase& c : {cCase{false, 0}, cCase{true, 6}}) {
        SCOPED_TRACE(c.boxed);
        p->EnterAction303(e);
        for (int n = 0; p->step < 3 && n < 50; ++n)
            Frame();
        if (c.boxed) {
            BoxIn();
            // The box goes round the place the player has by now, so it is built late. Step 2 is
            // then run again with the sight lines blocked, which brings the action back to step 3.
            p->step = 2;
            Frame();
        }
        ASSERT_EQ(p->step, 3);
        Frame();
        EXPECT_EQ(p->motion.CameraTrackBase(), c.base);
        EXPECT_EQ(p->actionWork.actInt[4], c.base / 2);
        p->EndAction(0);
    }
}

TEST_F(SetPieceTest, TheStealEndsAtOnceWithoutItsPartner)
{
    p->EnterAction303(e);
    ASSERT_TRUE(p->IsAction(0, 303));
    // Retired before the first frame, so the action must notice the loss before it makes a weapon.
    e->Retire();
    Frame();
    EXPECT_FALSE(p->IsAction(0, 303));
    EXPECT_EQ(p->LinkWeapon(), nullptr) << "no weapon was made";
}

TEST_F(SetPieceTest, TheFlagWindowStartsTwoPromptsAndAThirdFrameGetsNoSlot)
{
    e->objId = em0090::kId;
    em0090::StartSetPiece(e, p);
    ASSERT_TRUE(p->IsAction(0, 307));
    std::vector<int> slots;
    // A mark that differs from the slots 0 and 1 and from -1, so the list shows the value before
    // the first prompt as well as what each prompt wrote.
    p->actionWork.actInt[0] = -2;
    int cameraFrames = 0;
    for (int n = 0; p->IsAction(0, 307) && n < 600; ++n) {
        // Cleared before every frame so that the sum counts the frames that set the word anew, and
        // a value left standing is not counted twice.
        CameraManager::MainCamera().adjustOffFrame = 0;
        Frame();
        cameraFrames += CameraManager::MainCamera().adjustOffFrame;
        if (p->step == 5 && (slots.empty() || slots.back() != p->actionWork.actInt[0]))
            slots.push_back(p->actionWork.actInt[0]);
    }
    // The three frames of the flag window each ask for a prompt: the first gets slot 0, the second
    // slot 1, the third -1.
    EXPECT_EQ(slots, (std::vector<int>{-2, 0, 1, -1})) << "two prompts, then no slot";
    EXPECT_EQ(cameraFrames, 10) << "the opening's ten frames of the camera's adjust-off word";
    EXPECT_EQ(cButtonMash::Slot(0).gaugeMax, 14);
    EXPECT_EQ(cButtonMash::Slot(1).gaugeMax, 14);
    EXPECT_FALSE(p->IsAction(0, 307)) << "ended with EndAction(0)";
}

TEST_F(SetPieceTest, TheRoomPlacesThePlayerAndThePartnerAndRoom520SetsItsMasks)
{
    struct cCase {
        int room;
        float x, y, z;
        bool masks;
    };
    // The masks are cleared in SetUp and not between the cases, so the room that expects none has
    // to stay ahead of 0x520.
    for (const cCase& c : {cCase{0x310, 628.25f, 833.04f, 1135.06f, false},
                           cCase{0x520, -23.95f, 1009.34f, 49.8f, true}}) {
        SCOPED_TRACE(c.room);
        gGameProgress.checkpoint.areaRoom = c.room;
        em0090::StartSetPiece(e, p);
        Frame();
        EXPECT_NEAR(p->Position().x, c.x, 1e-3f);
        EXPECT_NEAR(p->Position().y, c.y, 1e-3f);
        EXPECT_NEAR(p->Position().z, c.z, 1e-3f);
        EXPECT_NEAR(e->Position().x, c.x, 1e-3f) << "the partner at the same place";
        EXPECT_FLOAT_EQ(p->cameraRefBlend, 1.0f);
        // MaskByte gives -1 where the room has no entry and the byte itself where it has one; 0xff
        // is a byte with all bits set.
        EXPECT_EQ(RoomMaskLists::MaskByte(0, 0x523, 0), c.masks ? 0xff : -1);
        EXPECT_EQ(RoomMaskLists::MaskByte(1, 0x524, 127), c.masks ? 0xff : -1);
        p->EndAction(0);
    }
    // Elsewhere the player keeps its place.
    gGameProgress.checkpoint.areaRoom = 0x100;
    // A position unlike either room's, so a placement that wrongly ran would show.
    p->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    em0090::StartSetPiece(e, p);
    Frame();
    EXPECT_NEAR(p->Position().z, 3.0f, 1e-3f);
}

TEST_F(SetPieceTest, Em00c0sSetPieceStandsByItsParameter)
{
    struct cCase {
        int flag;
        float x, z;
    };
    // The flag changes x and z; the height of 447 and the quarter turn are the same for both.
    for (const cCase& c : {cCase{1, 36.9f, 7.53f}, cCase{0, 34.5f, -10.56f}}) {
        SCOPED_TRACE(c.flag);
        p->EnterAction324(c.flag);
        ASSERT_TRUE(p->IsAction(0, 324));
        Frame();
        EXPECT_NEAR(p->Position().x, c.x, 1e-3f);
        EXPECT_NEAR(p->Position().y, 447.0f, 1e-3f);
        EXPECT_NEAR(p->Position().z, c.z, 1e-3f);
        EXPECT_NEAR(p->Angles().y, kPi / 2.0f, 1e-5f);
        // Starts at 1 for the frame already run above, which entered the pose.
        int n = 1, posed = 0;
        while (p->IsAction(0, 324) && n < 200) {
            Frame();
            // Counts the frames that end still in step 1. The entering frame is not among them: 59
            // follow it there, and the 60th leaves the step.
            posed += p->IsAction(0, 324) && p->step == 1 ? 1 : 0;
            ++n;
        }
        EXPECT_GE(n, 60) << "60 frames in the first pose";
        EXPECT_EQ(posed, 59) << "the 60th frame of the pose moves on";
        // Shows that the action ended by itself and not at the loop's limit.
        EXPECT_LT(n, 200);
    }
}

} // namespace steal_flyer_test
