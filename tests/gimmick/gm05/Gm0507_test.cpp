// The missile gm0507 on its fixture pack: the mounted missile's show,
// shake and wait (the default wait keeps it on), its two passes at the
// carried point and blast, the room's ending by action and step; the
// thrown missile's fade-in, counter offer, homing cut-off and blast; the
// linked sequence's branches by the player's link result.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "effectobj/EffectClassMakes.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/Gm05PackWriter.h"
#include "gimmick/gm05/R510Hooks.h"
#include "gimmick/gm05/gm0507.h"
#include "hit/cAtHit.h"
#include "model/node/cModelNode.h"
#include "obj/catalogue/ObjClass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace {

// The player of the missile's tests: the counters it is offered and its
// paired hold.
class cLinkPlayer : public cGimmickTestPlayer {
public:
    // Replaces the player's own handling, so an offer is counted and not acted on. Other actions,
    // and an offer without an enemy, leave the count alone.
    void OfferEnemyAction(int action, cGameObj* enemy, cGameObj*) override
    {
        if (action == 350 && enemy != nullptr)
            ++counterOffers;
    }
    // Hands out the member below, so a test can write hold.linkState and the missile reads it on
    // its next frame.
    cPlayerPairedHold* PairedHold() override { return &hold; }
    cPlayerPairedHold hold;
    int counterOffers = 0;
};

// The hooks are lambdas without captures, so what they record or answer has to live in globals.
// SetUp resets both, or one test's cues would show up in the next.
std::vector<std::tuple<int, int, int>> gCues;
int gEnding = 0;
// The carrier has carried its rest frame by this much.
const D3DXVECTOR4 kCarried(20.0f, 0.0f, -10.0f, 0.0f);
// The room: a box of this half size about the origin.
constexpr float kRoomHalf = 200.0f;

// Leaves w out, because points carry 1 there and offsets 0, and the difference would distort the
// length.
float Distance(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// The faces look inward, so an object inside the box meets its floor and walls. At half size 200
// the floor lies at y -200.
fixtures::Bytes Box(float h)
{
    fixtures::ColBlockSpec spec;
    effectobj_test::AddInwardBox(spec, h);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

// The pack is a member because the registry and each missile's ownPack hold its address: it must
// outlive them and must not be resized during a test.
struct Gm0507Test : SmallGimmickTest {
    fixtures::Bytes pack = fixtures::Gm0507Pack();
    bool ownsRegistry = false;
    // The marker's placeholder model.
    gimmicktest::cNamedPacks core;
    cLinkPlayer linkPlayer;

    // The floor 200 below the origin.
    Gm0507Test() { room = Box(kRoomHalf); }
    // The base world comes first, then the registry and its packs, then the player and the hooks,
    // so that everything a missile looks up in Init is there before a test makes one.
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        InstallEffectClassMakes();
        // Create gives 1 when this call made the registry. Only then does TearDown destroy it,
        // which leaves one made elsewhere standing.
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm0507.dat"), 1);
        core.Start();
        core.AddPlaceholder(wmb.bytes, bank.bytes);
        gPlayer = &linkPlayer;
        gCues.clear();
        gEnding = 0;
        R510Hooks::SetPlaySideCues([](int side, int a, int b) { gCues.emplace_back(side, a, b); });
        R510Hooks::SetIsEnding([] { return gEnding; });
        // Stands in for the carrier: a point in its rest frame comes out moved by (20, 0, -10), so
        // a missile that forgot the conversion would miss by about 22 units.
        R510Hooks::SetCarrierPointToWorld([](D3DXVECTOR4* out, const D3DXVECTOR4& p) { *out = p + kCarried; });
    }
    void TearDown() override
    {
        R510Hooks::ClearAll();
        // The marker goes while its model's pack stands.
        ObjManager::RetireAll();
        // This frame has to run before the packs are given up, while the retired objects' models
        // can still be reached.
        ObjManager::UpdateFrame();
        core.Stop();
        // The registry finds the entry by its data address, the same one that was added in SetUp.
        FileRegistry::Remove(pack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        SmallGimmickTest::TearDown();
    }
    // Gives null when the object can't be made or its Init fails, so each caller asserts the
    // result before using it.
    gm0507* Missile(std::uint32_t role)
    {
        auto* g = Make<gm0507>(gm0507::kId);
        if (g == nullptr)
            return nullptr;
        // The role and the pack have to be in place before Init, which picks the first action by
        // role: appearing when mounted, homing when thrown.
        g->spawnWordA = role;
        g->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        return g->Init() == 1 ? g : nullptr;
    }
};

// The default flight delay is the point here: the missile goes through its whole show, enters the
// flight action and then waits in step 1 for as long as the test runs.
TEST_F(Gm0507Test, AMountedMissileShowsShakesAndWithTheDefaultWaitNeverLeaves)
{
    gm0507* g = Missile(gm0507::kMounted);
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->flightDelay, gm0507::kNeverLeaves);
    EXPECT_EQ(g->side, -1);
    EXPECT_EQ(g->action, gm0507::kActionAppear);
    EXPECT_EQ(g->IsActive(), 0) << "hidden until it shows";
    // Init leaves the side at -1, so it is set by hand. It comes back as the first number of each
    // recorded cue.
    g->side = 1;
    g->launchDelay = 3.0f;
    // Starts with the current action and grows only on a change, so 400 frames shrink to the order
    // of the actions.
    std::vector<int> actions = {g->action};
    for (int f = 0; f < 400; ++f) {
        Frame(*g);
        if (g->action != actions.back())
            actions.push_back(g->action);
        // Two frames have run by now, fewer than the launch delay of 3, so no cue may have
        // sounded.
        if (f == 1) {
            EXPECT_TRUE(gCues.empty()) << "hidden for its launch delay";
        }
    }
    EXPECT_EQ(actions, (std::vector<int>{gm0507::kActionAppear, gm0507::kActionShake, gm0507::kActionFlight}));
    EXPECT_EQ(g->step, 1) << "still on the launcher";
    EXPECT_EQ(g->IsRetired(), 0);
    EXPECT_EQ(g->IsActive(), 1);
    // An exact comparison: the shake moves the missile about its saved place and must put it back
    // without any drift.
    EXPECT_EQ(g->Position(), g->savedPos);
    const std::vector<std::tuple<int, int, int>> cues = {{1, 901, 902}, {1, 903, 904}, {1, 905, 906}, {1, 907, 908}};
    EXPECT_EQ(gCues, cues);
    // The fins keep their spread.
    EXPECT_GE(g->GetBone(1)->rotation.y, gm0507::kFinLimit);
    // The fins open in opposite directions: bones 1 and 4 to at least the positive limit, 2 and 3
    // to at least the negative one.
    EXPECT_GE(g->GetBone(4)->rotation.y, gm0507::kFinLimit);
    EXPECT_LE(g->GetBone(2)->rotation.y, -gm0507::kFinLimit);
    EXPECT_LE(g->GetBone(3)->rotation.y, -gm0507::kFinLimit);
}

// Flight step 5 is the approach and step 6 follows an arrival, so a change from 5 to 6 marks one
// pass.
TEST_F(Gm0507Test, ALaunchedMissileMakesTwoPassesAtTheCarriedPointAndBlows)
{
    gm0507* g = Missile(gm0507::kMounted);
    ASSERT_NE(g, nullptr);
    // Replaces the default that would keep the missile on its launcher.
    g->flightDelay = 0.0f;
    struct cArrival {
        int pass;
        float height, distance;
    };
    std::vector<cArrival> arrivals;
    int f = 0;
    for (; f < 3000 && g->IsRetired() == 0; ++f) {
        // Read before the frame, so that an arrival is recorded once, on the frame of the change,
        // and not on each frame spent in step 6.
        const int before = g->step;
        Frame(*g);
        // The target is kept in the carrier's rest frame while the missile's position is in the
        // world, so the carried offset is added before measuring.
        if (g->action == gm0507::kActionFlight && g->step == 6 && before == 5)
            arrivals.push_back({g->passCount, g->targetPoint.y, Distance(g->Position(), g->targetPoint + kCarried)});
    }
    // Stops the test here if a pass is missing, because the checks below index both entries.
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].pass, 1);
    EXPECT_FLOAT_EQ(arrivals[0].height, g->climbHeight);
    EXPECT_GE(g->climbHeight, 500.0f);
    EXPECT_LE(g->climbHeight, 1500.0f);
    EXPECT_EQ(arrivals[1].pass, 2);
    // The first pass aims high, at the climb height between 500 and 1500, and the second at the
    // low pass height, from which the missile blasts.
    EXPECT_FLOAT_EQ(arrivals[1].height, gm0507::kLowPass);
    for (const cArrival& a : arrivals)
        EXPECT_LT(a.distance, gm0507::kArrive) << "at the point the carrier carried";
    EXPECT_NE(g->IsRetired(), 0) << "gone after the blast";
    EXPECT_EQ(g->IsActive(), 0);
}

// The flight is the dividing case: in step 5 an approach of 50 frames still retires, while one of
// 120 frames carries on, as do step 7 and the homing action.
TEST_F(Gm0507Test, TheRoomsEndingRetiresAMountedMissileUntilItDives)
{
    struct Case {
        int action, step, approach;
        bool retired;
    };
    const Case cases[] = {
        {gm0507::kActionAppear, 1, 0, true}, {gm0507::kActionShake, 1, 0, true},
        {gm0507::kActionFlight, 1, 0, true}, {gm0507::kActionFlight, 5, 50, true},
        {gm0507::kActionFlight, 5, 120, false}, {gm0507::kActionFlight, 7, 0, false},
        {gm0507::kActionHoming, 1, 0, false},
    };
    for (const Case& c : cases) {
        // The run without an ending is the control: it shows that the missile was retired by the
        // ending and not by the state it was put in.
        for (int ending : {0, 1}) {
            gm0507* g = Missile(gm0507::kMounted);
            ASSERT_NE(g, nullptr);
            g->SetAction(0, c.action, c.step, 0);
            g->approachFrames = c.approach;
            gEnding = ending;
            Frame(*g);
            EXPECT_EQ(g->IsRetired() != 0, ending != 0 && c.retired)
                << c.action << " step " << c.step << " approach " << c.approach << " ending " << ending;
        }
    }
}

TEST_F(Gm0507Test, AThrownMissileFadesInOffersTheCounterStopsHomingCloseAndBlasts)
{
    // Puts the player 30 above the floor, so a missile diving at it also comes close to the
    // ground.
    linkPlayer.Position() = D3DXVECTOR4(0.0f, -170.0f, -100.0f, 1.0f);
    linkPlayer.centre = linkPlayer.Position();
    gm0507* g = Missile(gm0507::kThrown);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->action, gm0507::kActionHoming);
    for (int f = 1; f <= 10; ++f) {
        Frame(*g);
        // Alpha grows by 0.1 a frame and is full on the tenth. The tolerance covers the rounding
        // that ten additions gather.
        EXPECT_NEAR(g->alpha, 0.1f * static_cast<float>(f), 1e-5f) << f;
    }
    EXPECT_FLOAT_EQ(g->alpha, 1.0f);
    cObj* marker = g->marker.Get();
    // Kept as a plain pointer, because the marker is looked at again after the missile has been
    // released.
    ASSERT_NE(marker, nullptr) << "a marker on the ground below its start";
    EXPECT_EQ(marker->objId, gm0507::kMarkerId);
    EXPECT_NEAR(marker->Position().y, -kRoomHalf, 0.01f);
    EXPECT_EQ(marker->spawnWordA, gm0507::kMarkerParameter);
    bool cutOff = false;
    int f = 0;
    // Ends when the blast step is reached. The cap of 400 frames makes a missile that never gets
    // there fail the step check below.
    for (; f < 400 && g->step < 3; ++f) {
        Frame(*g);
        // Homing has to drop while the missile is still in step 1: a zero seen later would only
        // show that it had blown up.
        if (g->step == 1 && g->homing == 0)
            cutOff = true;
    }
    EXPECT_GT(linkPlayer.counterOffers, 0);
    EXPECT_TRUE(cutOff) << "close to the player it stops homing";
    ASSERT_EQ(g->step, 3) << "then blasts on the ground or at its time";
    // The blast volume is reached through the object's class members, as its first attack hit.
    const auto* blast = static_cast<const cAtHit*>(ObjClassMember(*g, ObjMem::AtHit, 0));
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->attackType, gm0507::kBlastType);
    EXPECT_EQ(blast->power, gm0507::kBlastPower);
    EXPECT_FLOAT_EQ(blast->radius, gm0507::kBlastRadius);
    EXPECT_FLOAT_EQ(g->alpha, 1.0f);
    for (int n = 0; n < 121 && g->IsRetired() == 0; ++n)
        Frame(*g);
    EXPECT_NE(g->IsRetired(), 0);
    // The marker goes with the missile.
    g->Release();
    EXPECT_NE(marker->IsRetired(), 0);
}

// The thrown missile starts at the player's centre less 60 work vectors
// (0, -1, -2), turned toward the double (or by the player's own frame
// without one): 60 above and 120 out, nose on the player.
TEST_F(Gm0507Test, AThrownMissileStartsSixtyWorkVectorsFromThePlayerTowardItsDouble)
{
    linkPlayer.Position() = D3DXVECTOR4(0.0f, -50.0f, -60.0f, 1.0f);
    linkPlayer.centre = linkPlayer.Position();
    // Without a double the offset is turned by the player's own frame, so the matrices must match
    // the position just written.
    linkPlayer.UpdateMatrices();
    struct Case {
        bool owner;
        D3DXVECTOR4 offset;
    };
    // Taking away 60 * (0, -1, -2) adds (0, 60, 120). A double on the x side turns the 120 onto x
    // and leaves the height alone.
    const Case cases[] = {
        {false, D3DXVECTOR4(0.0f, 60.0f, 120.0f, 0.0f)},
        {true, D3DXVECTOR4(120.0f, 60.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        cGameObj* owner = nullptr;
        if (c.owner) {
            owner = Make<gm0507>(gm0507::kId);
            ASSERT_NE(owner, nullptr);
            // Only the direction to the double counts: it stands 40 away, yet the missile starts
            // 120 out.
            owner->Position() = linkPlayer.Position() + D3DXVECTOR4(40.0f, 0.0f, 0.0f, 0.0f);
        }
        gm0507* g = Missile(gm0507::kThrown);
        ASSERT_NE(g, nullptr);
        // Linked after Init but before the first frame, which is the one that places the missile.
        // Null stands for no double.
        g->SetOwnerLink(owner);
        Frame(*g);
        const D3DXVECTOR4 start = linkPlayer.centre + c.offset;
        EXPECT_LT(Distance(g->Position(), start), 1e-3f) << "owner " << c.owner;
        const D3DXVECTOR4 nose = g->LocalZ() * -1.0f;
        // Scaled to length 1, so the product below is the cosine of the angle between the nose and
        // the player. Above 0.999 means within about 2.6 degrees.
        const D3DXVECTOR4 in = (linkPlayer.centre - g->Position()) * (1.0f / Distance(linkPlayer.centre, g->Position()));
        EXPECT_GT(nose.x * in.x + nose.y * in.y + nose.z * in.z, 0.999f) << "facing the player, owner " << c.owner;
    }
}

// Steps 1 and 7 go to 5 on result 1 and to 9 on result 3, while step 5 goes to 7 on result 2 and
// to 9 on result 4. Other results leave a testing step where it is, and step 3 ignores even a 1.
TEST_F(Gm0507Test, TheLinkedSequenceBranchesOnTheLinkResultOnlyInItsTestingSteps)
{
    struct Case {
        int step, result, next;
    };
    // A step that plays a motion moves on at once.
    const Case cases[] = {
        {0, 1, 1}, {1, 1, 5}, {1, 3, 9}, {7, 1, 5}, {7, 3, 9}, {5, 2, 7},
        {5, 4, 9}, {5, 1, 5}, {3, 1, 3}, {1, 0, 1}, {1, 2, 1},
    };
    for (const Case& c : cases) {
        gm0507* g = Missile(gm0507::kThrown);
        ASSERT_NE(g, nullptr);
        g->StartLinked();
        EXPECT_EQ(g->action, gm0507::kActionLinked);
        // Written after StartLinked, so each case begins in the middle of the sequence without
        // playing what comes before.
        g->step = c.step;
        linkPlayer.hold.linkState = c.result;
        Frame(*g);
        EXPECT_EQ(g->step, c.next) << "step " << c.step << " result " << c.result;
    }
    // The end: retired 121 frames after step 8.
    gm0507* g = Missile(gm0507::kThrown);
    ASSERT_NE(g, nullptr);
    g->StartLinked();
    g->step = 8;
    linkPlayer.hold.linkState = 0;
    int n = 0;
    for (; n < 200 && g->IsRetired() == 0; ++n)
        Frame(*g);
    // One frame leaves step 8 and 121 more pass until the missile retires, so the loop counts 122.
    EXPECT_EQ(n, 122);
}

} // namespace

namespace {

// The starting angles differ from case to case and must not matter: the result depends on the
// wanted direction and the rotation frame alone.
TEST_F(Gm0507Test, FacingAlongADirectionSetsTheAnglesInTheRotationFrame)
{
    gm0507* g = Missile(gm0507::kThrown);
    ASSERT_NE(g, nullptr);
    D3DXMATRIX yaw;
    D3DXMatrixRotationY(&yaw, 0.7f);
    struct Case {
        D3DXVECTOR4 angles, direction;
    };
    const Case cases[] = {
        {D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), D3DXVECTOR4(0.6f, 0.0f, 0.8f, 0.0f)},
        {D3DXVECTOR4(0.4f, 1.1f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, -0.6f, 0.8f, 0.0f)},
        {D3DXVECTOR4(-0.9f, 2.5f, 0.0f, 1.0f), D3DXVECTOR4(-0.48f, 0.6f, -0.64f, 0.0f)},
    };
    for (const Case& c : cases) {
        g->SetRotationMatrix(yaw);
        // FaceAlong has to bring the direction into the rotation frame, so the inverse must be
        // rebuilt after the matrix changes and before the call.
        g->RebuildInverseRotation();
        g->Angles() = c.angles;
        g->FaceAlong(c.direction);
        // The local axis is read from the matrices, which still show the old angles until this
        // call.
        g->UpdateMatrices();
        const D3DXVECTOR4 nose = g->LocalZ() * -1.0f;
        // The directions have length 1, such as 0.6 and 0.8, so this is a cosine, and 0.9999
        // allows less than one degree.
        EXPECT_GT(nose.x * c.direction.x + nose.y * c.direction.y + nose.z * c.direction.z, 0.9999f)
            << "from angles " << c.angles.x << ", " << c.angles.y;
    }
}

} // namespace
