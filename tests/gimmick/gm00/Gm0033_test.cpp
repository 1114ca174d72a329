// The riding ship gm0033: its volumes, the mount's conditions, a bow hit
// that hurts only outside a hit-stop and slow motion, the dodge recorded in
// the window and granted in the first frame without it (0 with accessory
// 10, none in play mode 4), the thrusters by the steering words, and the flight's homing step.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"

#include "esp/EspTestSupport.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "obj/ObjEffectPort.h"

#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm0033.h"
#include "hit/cDmgWk.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cGameObj.h"
#include "state/GameProgress.h"

#include <cmath>
#include <vector>

namespace {

// Puts a test player in gPlayer and gives the ship empty rider hooks, then reads what the ship
// tells the player from the command queue. Hooks, queue, play mode and gPlayer are global, so they
// are set to a known state before each test.
struct Gm0033Test : GimmickFixture {
    cGimmickTestPlayer player;
    // The same object as player, seen through its base type.
    cGameObj* rider = &player;
    cFlyerRiderHooks saved;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        // Taken before the empty hooks go in, so TearDown can put back what was installed.
        saved = FlyerRiderHooks();
        SetFlyerRiderHooks(cFlyerRiderHooks{});
        ObjCommandQueue::Clear();
        cGameProgress::SetPlayMode(0);
        rider->hp = 100;
        gPlayer = rider;
    }
    void TearDown() override
    {
        // The player is a member of this fixture and dies with it, so the global pointer must not
        // outlast the test.
        gPlayer = nullptr;
        ObjCommandQueue::Clear();
        SetFlyerRiderHooks(saved);
        GimmickFixture::TearDown();
    }
    // With model false the ship has no bones and Init is not run at all: the return short-circuits
    // on !model and hands the ship back as it is. With a model, a failed Init gives null.
    gm0033* MakeShip(bool model = true)
    {
        auto* g = Make<gm0033>(gm0033::kId);
        if (g == nullptr)
            return nullptr;
        if (model)
            GiveModel(*g);
        g->Activate();
        return !model || g->Init() == 1 ? g : nullptr;
    }
    // PreUpdate closes the dodge window and Update clears the steering words, so a test sets
    // either of them anew before each frame that needs it.
    static void Frame(gm0033& g)
    {
        g.PreUpdate();
        g.Update();
    }
    // The player's queue, taken.
    std::vector<ObjCommandQueue::cCommand> Sent()
    {
        // Draining empties the queue, so a call returns just what was sent since the one before.
        std::vector<ObjCommandQueue::cCommand> out;
        // The callback captures nothing and gets the vector through the untyped pointer, which it
        // must cast back to the exact type passed below.
        ObjCommandQueue::Drain(
            *rider,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* to) {
                static_cast<std::vector<ObjCommandQueue::cCommand>*>(to)->push_back(c);
            },
            &out);
        return out;
    }
    // Writes a hit straight into a volume, to be read by the ship's next frame. ASSERT_NE leaves
    // only this helper when the volume is null; the calling test runs on.
    static void Strike(cDmgWk* v, int power, int type = 20)
    {
        ASSERT_NE(v, nullptr);
        v->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f));
    }
};

TEST_F(Gm0033Test, InitSetsTheBowAndHullVolumesAndTheRest)
{
    gm0033* g = MakeShip();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->restPosition, D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f));
    EXPECT_EQ(g->SmallVolume(0)->radius, 2.5f);
    EXPECT_EQ(g->SmallVolume(1)->radius, 2.5f);
    // Index 2 is the third small volume: it exists but is inactive, whereas index 5 below is past
    // the end and gives null.
    EXPECT_EQ(g->SmallVolume(2)->active, 0) << "small volumes 3-5 are never set up";
    for (int n = 0; n < gm0033::kLargeVolumes; ++n)
        EXPECT_EQ(g->LargeVolume(n)->radius, 8.0f) << n;
    EXPECT_EQ(g->LargeVolume(4), nullptr);
    EXPECT_EQ(g->SmallVolume(5), nullptr);
}

TEST_F(Gm0033Test, MountNeedsBonesZeroAndOneAndAPlayerThatIsNotBlocked)
{
    // Made without a model and therefore without Init, so bones 0 and 1 are missing and Mount has
    // to turn the player away.
    gm0033* bare = MakeShip(false);
    ASSERT_NE(bare, nullptr);
    bare->Mount(rider);
    EXPECT_EQ(bare->mounted, 0u) << "no bones";

    gm0033* g = MakeShip();
    ASSERT_NE(g, nullptr);
    cFlyerRiderHooks blocking;
    blocking.blocked = [](const cGameObj*) { return 1; };
    SetFlyerRiderHooks(blocking);
    g->Mount(rider);
    EXPECT_EQ(g->mounted, 0u) << "a blocked player";
    EXPECT_EQ(g->action, gm0033::kActionIdle);
    // With the empty hooks back, the same ship and player succeed, so the refusal above came from
    // the blocked hook alone.
    SetFlyerRiderHooks(cFlyerRiderHooks{});
    g->Mount(rider);
    EXPECT_EQ(g->mounted, 1u);
    EXPECT_EQ(g->action, gm0033::kActionCarry);
    // Asked from the ship after mounting and compared exactly: Mount must put the player on this
    // very point.
    D3DXVECTOR4 seat(0.0f, 0.0f, 0.0f, 0.0f);
    g->GetRidePoint(&seat);
    EXPECT_EQ(rider->Position(), seat) << "on the seat";
    g->Dismount(rider);
    EXPECT_EQ(g->mounted, 0u);
}

// A turned ship with a tilted bone 1: the player stands on the seat, its
// yaw the ship's plus pi (its other angles its own), its rotation bone 1's
// own turn built in that bone's order, whatever the ship's other angles.
TEST_F(Gm0033Test, ATurnedShipMountsThePlayerTurnedRoundWithBoneOnesTurn)
{
    gm0033* g = MakeShip();
    ASSERT_NE(g, nullptr);
    cModelNode* bone = g->GetBone(1);
    ASSERT_NE(bone, nullptr);
    // Ship and bone get different angles, so a player turned by the ship's rotation instead of
    // bone 1's would not match.
    g->Angles() = D3DXVECTOR4(0.3f, 0.7f, -0.2f, 1.0f);
    g->Position() = D3DXVECTOR4(4.0f, 150.0f, -6.0f, 1.0f);
    bone->rotation = D3DXVECTOR4(0.15f, -0.4f, 0.25f, 1.0f);
    // One ship is mounted twice with the same angles, first in order 5 and then in order 2. Code
    // with a fixed order would fail one of the passes.
    for (int order : {5, 2}) {
        SCOPED_TRACE(order);
        bone->order = order;
        // The seat and the bone's turn depend on values just written, so the matrices are rebuilt
        // before Mount reads them.
        g->UpdateMatrices();
        rider->Angles() = D3DXVECTOR4(0.05f, 2.0f, -0.1f, 1.0f);
        D3DXMATRIX unturned;
        D3DXMatrixIdentity(&unturned);
        // Wipes the turn left by the first pass, which could otherwise hide a Mount that doesn't
        // write the matrix.
        rider->SetRotationMatrix(unturned);
        g->Mount(rider);
        ASSERT_EQ(g->mounted, 1u);
        D3DXVECTOR4 seat(0.0f, 0.0f, 0.0f, 0.0f);
        g->GetRidePoint(&seat);
        EXPECT_EQ(rider->Position(), seat);
        // 0.7 plus pi is about 3.84, and the sum is kept as it is, not wrapped into the range of
        // -pi to pi.
        EXPECT_FLOAT_EQ(rider->Angles().y, 0.7f + 3.14159265f) << "the ship's yaw turned round";
        EXPECT_FLOAT_EQ(rider->Angles().x, 0.05f) << "its own";
        EXPECT_FLOAT_EQ(rider->Angles().z, -0.1f);
        D3DXMATRIX want;
        MatrixRotationEuler(&want, D3DXVECTOR3(0.15f, -0.4f, 0.25f), order);
        const D3DXMATRIX& got = rider->RotationMatrix();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(got.m[r][c], want.m[r][c], 1e-6f) << r << "," << c;
        D3DXMATRIX product;
        // A matrix times its inverse is the identity, so 1 and 0 are expected in the first two
        // places. An inverse left over from before the mount would not cancel the new turn.
        D3DXMatrixMultiply(&product, &got, &rider->InverseRotationMatrix());
        EXPECT_NEAR(product._11, 1.0f, 1e-5f) << "the inverse rebuilt";
        EXPECT_NEAR(product._12, 0.0f, 1e-5f);
        g->Dismount(rider);
    }
    // Guards the loop above: if orders 5 and 2 gave the same matrix for these angles, passing both
    // would say nothing about the bone's order being used.
    D3DXMATRIX orders[2];
    MatrixRotationEuler(&orders[0], D3DXVECTOR3(0.15f, -0.4f, 0.25f), 5);
    MatrixRotationEuler(&orders[1], D3DXVECTOR3(0.15f, -0.4f, 0.25f), 2);
    EXPECT_GT(std::fabs(orders[0]._13 - orders[1]._13) + std::fabs(orders[0]._21 - orders[1]._21), 1e-3f)
        << "the two orders give different turns";
}

// A placement of variant 1 stands the player aboard: at the ship's local
// (0, 3.76, 20), with the ship's yaw, rotation and inverse, in its mounted
// state; the ship idles (action 2) and is not mounted itself. Without a
// player, or for another variant, nothing is placed.
TEST_F(Gm0033Test, AVariant1PlacementStandsThePlayerAboardWithTheShipsTurn)
{
    // Static because the hook below captures nothing and so can't reach ordinary locals. Statics
    // outlive the test body, so both are reset in case it runs again in the same process.
    static cGameObj* mountedRider = nullptr;
    static int mounts = 0;
    mountedRider = nullptr;
    mounts = 0;
    cFlyerRiderHooks hooks;
    hooks.mount = [](cGameObj* r, gm0033*) {
        mountedRider = r;
        ++mounts;
    };
    SetFlyerRiderHooks(hooks);
    D3DXMATRIX turn;
    MatrixRotationEuler(&turn, D3DXVECTOR3(0.2f, 0.9f, -0.1f), 5);
    // The variant and the transform go in before Init, since Init is what places the player. The
    // matrix is turned by a yaw of 0.9 while Angles says 0.6, so the checks can tell the copied
    // yaw from the copied matrix.
    const auto make = [this, &turn](int variant) {
        auto* g = Make<gm0033>(gm0033::kId);
        if (g == nullptr)
            return g;
        GiveModel(*g);
        g->Activate();
        g->variant = variant;
        g->Angles() = D3DXVECTOR4(0.0f, 0.6f, 0.0f, 1.0f);
        g->SetRotationMatrix(turn);
        // Setting the matrix is followed by rebuilding its inverse, which the player's inverse is
        // compared with below.
        g->RebuildInverseRotation();
        return g->Init() == 1 ? g : nullptr;
    };
    // A marker position no placement would produce, so an unwanted one shows.
    rider->Position() = D3DXVECTOR4(-1.0f, -1.0f, -1.0f, 1.0f);
    ASSERT_NE(make(0), nullptr);
    ASSERT_NE(make(2), nullptr);
    EXPECT_EQ(mounts, 0) << "only variant 1";
    EXPECT_EQ(rider->Position(), D3DXVECTOR4(-1.0f, -1.0f, -1.0f, 1.0f));

    gm0033* g = make(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->action, gm0033::kActionIdle2);
    EXPECT_EQ(g->mounted, 0u);
    EXPECT_EQ(mounts, 1);
    EXPECT_EQ(mountedRider, rider);
    D3DXVECTOR3 want;
    const D3DXVECTOR3 local(0.0f, 3.76f, 20.0f);
    // The local point goes through the root's world matrix, so the ship's turn and position both
    // count.
    D3DXVec3TransformCoord(&want, &local, &g->Root().world);
    EXPECT_NEAR(rider->Position().x, want.x, 1e-4f);
    EXPECT_NEAR(rider->Position().y, want.y, 1e-4f);
    EXPECT_NEAR(rider->Position().z, want.z, 1e-4f);
    // Guards the position checks: an unturned ship at the origin would leave x at 0 and z at 20,
    // and the sum would be 0.
    EXPECT_GT(std::fabs(want.x) + std::fabs(want.z - 20.0f), 1.0f) << "the ship's turn moves the point";
    // The ship's own yaw, without the half turn that Mount adds.
    EXPECT_FLOAT_EQ(rider->Angles().y, 0.6f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(rider->RotationMatrix().m[r][c], g->RotationMatrix().m[r][c]) << r << "," << c;
            EXPECT_NEAR(rider->InverseRotationMatrix().m[r][c], g->InverseRotationMatrix().m[r][c], 1e-5f);
        }

    // Init still succeeds with no player; it just places nobody, and the mount count stays at 1.
    gPlayer = nullptr;
    ASSERT_NE(make(1), nullptr) << "without a player";
    EXPECT_EQ(mounts, 1);
    gPlayer = rider;
}

TEST_F(Gm0033Test, ABowHitHurtsOnlyOutsideAHitStopAndSlowMotion)
{
    gm0033* g = MakeShip();
    ASSERT_NE(g, nullptr);
    g->Mount(rider);
    ASSERT_EQ(g->mounted, 1u);
    // The step takes 3 to 2, still above 1, so the hit is ignored.
    g->hitStopLength = 3.0f; // above 1 after this frame's step
    Strike(g->SmallVolume(0), 7);
    Frame(*g);
    EXPECT_EQ(g->hurts, 0) << "hit-stop above 1";
    g->hitStopLength = 0.0f;
    SlowMotionManager::primaryRunning.store(1);
    Strike(g->SmallVolume(1), 7);
    Frame(*g);
    // Switched off straight after the one frame that needs it, for the flag is global and would
    // block the last hit as well.
    SlowMotionManager::primaryRunning.store(0);
    EXPECT_EQ(g->hurts, 0) << "slow motion";
    // The hit does no harm in slow motion but still starts a hit-stop, here 30 less one frame's
    // step.
    EXPECT_EQ(g->hitStopLength, 29.0f) << "slow motion holds a hit-stop of 30";
    EXPECT_TRUE(Sent().empty());
    // The 29 left over would block the next hit by itself, so it is cleared to leave nothing in
    // the way.
    g->hitStopLength = 0.0f;
    Strike(g->SmallVolume(1), 7);
    Frame(*g);
    EXPECT_EQ(g->hurts, 1);
    EXPECT_EQ(g->hitStopLength, 44.0f);
    // The queue was drained by the check above, so this holds the last hit's commands alone; the
    // value 7 is the power given to Strike.
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, kPlayerFlyerHurt);
    EXPECT_EQ(sent[0].value, 7);
}

TEST_F(Gm0033Test, ADodgeInTheWindowIsGrantedInTheFirstFrameWithoutIt)
{
    struct Case {
        bool accessory;
        int playMode;
        int granted; // -1: no grant
    };
    // Accessory 10 still gets a grant, but of value 0, which is not the same as no grant at all
    // (-1) in play mode 4. Mode 2 behaves like mode 0.
    for (const Case c : {Case{false, 0, 12}, Case{true, 0, 0}, Case{false, 2, 12}, Case{false, 4, -1}}) {
        SCOPED_TRACE(c.playMode);
        gm0033* g = MakeShip();
        ASSERT_NE(g, nullptr);
        g->Mount(rider);
        gGameProgress.weaponSets.accessorySlots[0] = c.accessory ? 10 : 0;
        cGameProgress::SetPlayMode(c.playMode);
        // Opened by hand before the frame because PreUpdate closes it again; a window the test
        // doesn't reopen is gone in the next frame.
        g->dodgeWindow = 1;
        Frame(*g);
        EXPECT_EQ(g->hitStopLength, 20.0f) << "a window with no dodge";
        g->dodgeWindow = 1;
        // A hit on a large volume while the window is open is recorded as a dodge.
        Strike(g->LargeVolume(2), 12);
        Frame(*g);
        EXPECT_EQ(g->dodgeRecorded, 1u);
        EXPECT_EQ(g->dodgeWindow, 0u) << "closed by every PreUpdate";
        // Held open for one more frame to show that the recorded dodge waits. The frame after it
        // runs without a window, and that is where the grant falls.
        g->dodgeWindow = 1;
        Frame(*g);
        EXPECT_EQ(g->dodgeGrants, 0) << "not while the window is open";
        Frame(*g);
        // Both globals are reset before the assertions, since a failing ASSERT leaves the test at
        // once and would pass them on to the next one.
        cGameProgress::SetPlayMode(0);
        gGameProgress.weaponSets.accessorySlots[0] = 0;
        EXPECT_EQ(g->dodgeRecorded, 0u) << "spent, granted or not";
        // The commands of all four frames in order: the slow world of 20 comes first, then the
        // grant if there is one.
        const auto sent = Sent();
        ASSERT_GE(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, kPlayerFlyerSlowWorld);
        EXPECT_EQ(sent[0].value, 20);
        // Without a grant the slow world is the sole command, and the checks after this block
        // would look for a second one.
        if (c.granted < 0) {
            EXPECT_EQ(g->dodgeGrants, 0) << "nothing in play mode 4";
            EXPECT_EQ(sent.size(), 1u);
            continue;
        }
        EXPECT_EQ(g->dodgeGrants, 1);
        EXPECT_EQ(g->grantedValue, c.granted) << c.accessory;
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1].command, kPlayerFlyerDodgeGrant);
        EXPECT_EQ(sent[1].value, c.granted);
    }
}

TEST_F(Gm0033Test, AThrusterFadesOnlyWhenBothOfItsWordsAreClear)
{
    gm0033* g = MakeShip();
    ASSERT_NE(g, nullptr);
    g->Mount(rider);
    // Words A 0, B 1, C 2, D 3; thrusters 12 (B|D), 13 (B|C), 10 (A|D), 11 (A|C).
    auto steer = [&](std::initializer_list<int> words) {
        for (int w : words)
            g->flyerDirFlags[w] = 1;
        Frame(*g);
        EXPECT_EQ(g->flyerDirFlags[0] | g->flyerDirFlags[1] | g->flyerDirFlags[2] | g->flyerDirFlags[3], 0)
            << "cleared by Update";
    };
    using T = std::vector<std::uint32_t>;
    // The array's order is thrusters 12, 13, 10, 11, so word B alone, feeding 12 and 13, reads as
    // 1, 1, 0, 0.
    auto running = [&] { return T(std::begin(g->thrusters), std::end(g->thrusters)); };
    steer({1});
    EXPECT_EQ(running(), (T{1, 1, 0, 0}));
    steer({3});
    EXPECT_EQ(running(), (T{1, 0, 1, 0})) << "12 keeps running on D";
    // D feeds 12 and 10, C feeds 13 and 11; together they light all four.
    steer({3, 2});
    EXPECT_EQ(running(), (T{1, 1, 1, 1}));
    steer({});
    EXPECT_EQ(running(), (T{0, 0, 0, 0}));
}

TEST_F(Gm0033Test, TheHomingStepMovesZForwardAtUpTo48AFrame)
{
    gm0033* g = MakeShip();
    ASSERT_NE(g, nullptr);
    // The player is behind the ship on z, to one side and a little lower. A step homing on all
    // three axes would turn back; this one drifts in x and y and keeps going forward.
    rider->Position() = D3DXVECTOR4(30.0f, 180.0f, -500.0f, 1.0f);
    // Enters the flight at its step 4, which one frame turns into the homing step 5.
    g->SetAction(0, gm0033::kActionFlight, 4, 0);
    Frame(*g);
    ASSERT_EQ(g->step, 5);
    g->Position().z = -400.0f;
    // Just under the limit, so the next frame's gain has to be cut to exactly 48 and stay there
    // for the following two.
    g->speed = 47.995f;
    for (int f = 0; f < 3; ++f) {
        const float z = g->Position().z;
        const float x = g->Position().x;
        Frame(*g);
        EXPECT_EQ(g->speed, 48.0f);
        EXPECT_NEAR(g->Position().z - z, 48.0f, 1e-3f) << "the player behind does not turn it";
        EXPECT_GT(g->Position().x, x) << "x and y drift toward the player";
    }
    // From -400 at 48 a frame, ten frames reach 80 and the eleventh reaches 128, the first z above
    // 100. One more frame then retires the ship.
    while (g->step == 5)
        Frame(*g);
    EXPECT_GT(g->Position().z, 100.0f);
    Frame(*g);
    EXPECT_TRUE(g->IsRetired());
}

TEST_F(Gm0033Test, AWreckedShipGoesInactiveOnceAndItsTableClampsToIdle)
{
    gm0033* g = MakeShip();
    ASSERT_NE(g, nullptr);
    g->Wreck();
    // A second call must change nothing: the flag stays 1 and does not count up.
    g->Wreck();
    EXPECT_EQ(g->wrecked, 1u);
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 0);
    // One value past the table's end and one below its start; both must end in the idle action,
    // not index outside the table.
    for (int a : {5, -1}) {
        gm0033* s = MakeShip();
        ASSERT_NE(s, nullptr);
        s->SetAction(0, a, 0, 0);
        Frame(*s);
        EXPECT_EQ(s->action, gm0033::kActionIdle) << a;
    }
}

// The hit-stop after a dodge or a hurt is the long one for a hit of attack
// type 356, whoever made it.
TEST_F(Gm0033Test, TheHitStopIsTheLongOneForAHitOfAttackType356)
{
    struct Case {
        bool window;
        int type;
        float hitStop;
    };
    // Without the window the strike lands on a small volume and hurts; with it, on a large one and
    // counts as a dodge. The ordinary type 20 gives 44 either way, while type 356 gives 100 for a
    // hurt and 75 for a dodge.
    for (const Case c : {Case{false, 356, 100.0f}, Case{false, 20, 44.0f}, Case{true, 356, 75.0f},
                         Case{true, 20, 44.0f}}) {
        SCOPED_TRACE(testing::Message() << c.window << " " << c.type);
        gm0033* g = MakeShip();
        ASSERT_NE(g, nullptr);
        g->Mount(rider);
        g->dodgeWindow = c.window ? 1u : 0u;
        Strike(c.window ? g->LargeVolume(0) : g->SmallVolume(0), 7, c.type);
        Frame(*g);
        EXPECT_EQ(g->hitStopLength, c.hitStop);
        // The result is dropped on purpose; the call empties the queue before the next case.
        Sent();
    }
}

// The ship's effect bank comes from its pack; the set-piece flight pitches
// its rotation matrix a quarter turn about x and the homing step rights it.
TEST_F(Gm0033Test, InitRegistersTheBankAndTheFlightTurnsTheRotationMatrix)
{
    esp_test::cEffectSystem fx;
    ASSERT_TRUE(fx.Ready());
    // Create returning 1 means the registry was made here and is destroyed below; one that already
    // existed is kept.
    const bool ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
    // Holds nothing but an effect bank. The ship's model comes from GiveModel.
    fixtures::Bytes pack =
        fixtures::BuildDat({{"gm0033.eff", "eff", fixtures::BuildEf2(fixtures::SampleEf2Spec()), false}});
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm0033.dat"), 1);
    gm0033* g = MakeShip();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(ObjHasEffectBank(gm0033::kBank), 1);
    // The ship goes before the pack its bank was registered from is removed.
    g->Release();
    FileRegistry::Remove(pack.data());
    if (ownsRegistry)
        FileRegistry::Destroy();

    // Made with "gm0033.dat" removed again, so a ship without its effect bank must still pass
    // Init.
    gm0033* f = MakeShip();
    ASSERT_NE(f, nullptr);
    // Step 0 of the flight. A quarter turn about x has sine 1 and cosine 0, which in this
    // row-vector layout puts 1 in _23 and -1 in _32.
    f->SetAction(0, gm0033::kActionFlight, 0, 0);
    Frame(*f);
    EXPECT_NEAR(f->RotationMatrix()._23, 1.0f, 1e-6f);
    EXPECT_NEAR(f->RotationMatrix()._32, -1.0f, 1e-6f);
    f->SetAction(0, gm0033::kActionFlight, 4, 0);
    Frame(*f);
    // Compared exactly: the homing step must give clean values of 1 and 0, without the small rest
    // that turning back by an angle can leave.
    EXPECT_EQ(f->RotationMatrix()._22, 1.0f);
    EXPECT_EQ(f->RotationMatrix()._23, 0.0f);
}

} // namespace
