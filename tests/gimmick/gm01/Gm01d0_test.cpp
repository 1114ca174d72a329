// The opening's flying body gm01d0 with its head, arms and tail, made by the
// object manager on small packs (44 bones, short em0100 motions): the
// carried objects and their activity, the dispatcher's reset, the circling
// choices, the hover's decay, the fade's range, the window attacks, the
// detach on a target point, the arms' idle modes, the tail's held attack
// motion and a part whose body went.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/Gm0180Packs.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/motion/SeqWriter.h"
#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "effectobj/EffectClassMakes.h"
#include "effectobj/et0002.h"
#include "gimmick/gm01/gm01d0/gm01d0.h"
#include "gimmick/gm01/gm01d0/gm01d2.h"
#include "gimmick/gm01/r1a0/gm01c0.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeap.h"
#include "model/cCloth.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gm01d0test {

// Fixture for the body tests: the object manager makes real objects from small packs, and each
// test then drives Update, PostUpdate or a single method by hand, so a frame contains just the
// calls the test writes. The fixture's player stands in as the followed object and as the target
// of the shots.
struct Gm01d0Test : SmallGimmickTest {
    gimmicktest::cGimmickPackWorld packs;
    gimmicktest::cNamedPacks named;

    // The base world comes up first because the later steps use its heap and object manager. The
    // default heap is set before the packs start, and the packs must be running before MakeBody
    // can create anything.
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        InstallEffectClassMakes();
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        std::vector<test::cObjectPackFiles::cOwnPack> own;
        for (auto& [id, bytes] : fixtures::Gm01d0Packs())
            own.push_back({id, bytes});
        const std::vector<std::uint32_t> ids = {gm01d0::kId, gm01d0::kHeadId, gm01d0::kLeftArmId,
                                                gm01d0::kRightArmId, gm01d0::kTailId};
        // A failed assertion returns from SetUp at once, so the named packs may not be started
        // when TearDown runs; packs.started tells TearDown whether there are objects and packs to
        // stop.
        ASSERT_TRUE(packs.Start(ids, own));
        // The shots' placeholder model.
        named.Start();
        named.Add("core.dat", {{"et0000.wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(1)).bytes, false},
                               {"et0000.wtb", "wtb", bank.bytes, false}});
    }
    void TearDown() override
    {
        // Orders a test pushed but no Update took would otherwise stay in the shared queue for the
        // next test.
        ObjCommandQueue::Clear();
        // 0xC0000000 is 0x40000000 and 0x80000000 together, the two bits the fade test sets one at
        // a time. Clearing both here covers a test that ended while one was still set.
        GameFlags::ClearBits(2, 0xC0000000u);
        if (packs.started)
            packs.StopAfterObjects(
                {gm01d0::kId, gm01d0::kHeadId, gm01d0::kLeftArmId, gm01d0::kRightArmId, gm01d0::kTailId}, &env.heap);
        named.Stop();
        Hw::ClearDefaultHeap();
        SmallGimmickTest::TearDown();
    }
    // The parameter travels in the spawn info's first word, the way a room would pass it: 0 starts
    // the hover, 1 the stationary action. The result is null if creation fails or gives another
    // class, so callers assert it before use.
    static gm01d0* MakeBody(int parameter = 0)
    {
        ObjSpawnInfo spawn;
        spawn.spawnWordA = static_cast<std::uint32_t>(parameter);
        return dynamic_cast<gm01d0*>(ObjManager::Create(gm01d0::kId, &spawn, -1));
    }
    // Enters the action at step 0, so the next Update runs its entry step. Counters such as
    // circling are left as they are, which the circling test relies on.
    static void Start(gm01d0& g, int action, int parameter = 0)
    {
        g.SetAction(cObj::kModeNormal, action, 0, parameter);
    }
};

TEST_F(Gm01d0Test, TheBodyCarriesItsFourPartsOnItsBonesAndStartsByItsParameter)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->action, gm01d0::kActHover);
    EXPECT_EQ(g->hp, 1);
    EXPECT_FLOAT_EQ(g->maxSpeed, 0.2f);
    EXPECT_EQ(g->Followed(), &player);
    ASSERT_NE(g->PartAt(gm01d0::kPartHead), nullptr);
    ASSERT_NE(g->Arm(0), nullptr);
    ASSERT_NE(g->Arm(1), nullptr);
    ASSERT_NE(g->Tail(), nullptr);
    EXPECT_EQ(g->Arm(0)->link.Bone(), 1);
    EXPECT_EQ(dynamic_cast<gm01d1*>(g->PartAt(gm01d0::kPartHead))->link.Bone(), 42);
    EXPECT_EQ(g->Arm(0)->motionMode, 0);
    EXPECT_EQ(g->Arm(1)->motionMode, 1);
    EXPECT_EQ(g->Arm(1)->playedFlags, gm01d2::kMirror) << "the right arm mirrors the left's motion";
    gm01d0* stationary = MakeBody(1);
    ASSERT_NE(stationary, nullptr);
    EXPECT_EQ(stationary->action, gm01d0::kActStationary);

    // Disabled together; the parts follow the body's activity.
    g->SetDisabledAll(1);
    // No update runs between the call and these checks, so SetDisabledAll itself has to write the
    // flag on the parts. Activity works differently: the body changes only its own, and each part
    // picks it up in its own PostUpdate.
    EXPECT_NE(g->flags.load() & cObj::kFlagDisabled, 0u);
    for (int p = 0; p < 4; ++p)
        EXPECT_NE(g->PartAt(static_cast<gm01d0::ePart>(p))->flags.load() & cObj::kFlagDisabled, 0u) << p;
    g->SetDisabledAll(0);
    g->Deactivate();
    for (int p = 0; p < 4; ++p) {
        cGameObj* part = g->PartAt(static_cast<gm01d0::ePart>(p));
        part->PostUpdate();
        EXPECT_EQ(part->IsActive(), 0) << "an inactive body: every part off in its next PostUpdate " << p;
    }
    // Only the body is activated; the arm becomes active again through its own PostUpdate, the
    // same route by which it went off.
    g->Activate();
    g->Arm(0)->PostUpdate();
    EXPECT_EQ(g->Arm(0)->IsActive(), 1);
    // The arms' and the tail's bones onto the body.
    g->Arm(1)->GetBone(1)->world._41 = 77.0f;
    g->Tail()->GetBone(5)->world._42 = 55.0f;
    // The body's PostUpdate does the copying: bone 1 of the right arm goes to body bone 40, bone 5
    // of the tail to body bone 41. Different values on different axes, 77 in x and 55 in y, keep
    // the two copies from being mistaken for each other.
    g->PostUpdate();
    EXPECT_FLOAT_EQ(g->GetBone(40)->world._41, 77.0f);
    EXPECT_FLOAT_EQ(g->GetBone(41)->world._42, 55.0f);
}

// Covers both ends of the range: 11 is the first number past the last action, and -1 must not be
// used as an index either.
TEST_F(Gm01d0Test, AnActionAbove10RunsAction0)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    for (int a : {11, 1000, -1}) {
        // Action and step are written directly, so the bad number reaches the dispatcher as it is.
        // Step 1 after a single Update shows that the same call both fell back to action 0 and ran
        // its entry step, without losing a frame.
        g->action = a;
        g->step = 0;
        g->Update();
        EXPECT_EQ(g->action, 0) << a;
        EXPECT_EQ(g->step, 1) << "the hover ran " << a;
    }
}

TEST_F(Gm01d0Test, TheCirclingCounterChoosesVolleyLungeVolleyDiveAndTheFifthRepeatsTheFirst)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    // One row per pass through the circling. The volley comes up twice in a cycle of four and is
    // told apart by its parameter, 0 the first time and 1 the second, so both fields have to be
    // compared.
    const struct {
        int action, parameter;
    } expected[] = {{gm01d0::kActVolley, 0}, {gm01d0::kActLunge, 0}, {gm01d0::kActVolley, 1},
                    {gm01d0::kActDive, 0},   {gm01d0::kActVolley, 0}};
    for (const auto& e : expected) {
        Start(*g, gm01d0::kActCircle);
        g->Update();
        // The first Update enters the circling; cutting the timer to 0.5 afterwards lets the
        // second Update end it, so a pass takes two frames. The counter survives each Start and
        // reaches 5 after the five rows.
        g->timer = 0.5f;
        g->Update();
        EXPECT_EQ(g->action, e.action) << g->circling;
        EXPECT_EQ(g->parameter, e.parameter) << g->circling;
    }
    EXPECT_EQ(g->circling, 5);
}

// The volley swings the body round the followed object on its orbit, facing
// it: the orbit point is (0, 0, -40) turned by the yaw.
TEST_F(Gm01d0Test, TheVolleysOrbitKeepsTheBodyFacingTheFollowedObject)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    // This is the orbit point for yaw 0, so the body starts on its orbit and already faces the
    // origin, and the volley has no distance to make up first.
    g->Position() = D3DXVECTOR4(0.0f, -6.0f, -40.0f, 1.0f);
    g->Angles().y = 0.0f;
    g->action = gm01d0::kActVolley;
    g->step = 0;
    g->parameter = 1;
    for (int f = 0; f < 200 && g->action == gm01d0::kActVolley; ++f)
        g->Update();
    const D3DXVECTOR4& p = g->Position();
    // Asserted first because the facing check alone would also hold for a body that had not moved.
    // A yaw of -0.05 on a radius of 40 gives x = 40 * sin(0.05), about 2.0, so the bound of 1
    // below follows from this one. Then atan2(-2.0, 39.95) gives -0.05 back, equal to the yaw.
    ASSERT_LT(g->Angles().y, -0.05f) << "the yaw turned";
    EXPECT_GT(p.x, 1.0f) << "swung to the side the turn faces";
    EXPECT_NEAR(std::atan2(-p.x, -p.z), g->Angles().y, 0.06f) << "facing the followed object";
}

TEST_F(Gm01d0Test, TheHoverNearItsTargetOnlyDecaysAndFarFromItNeverPassesTheMaximumSpeed)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    g->targetPoint = D3DXVECTOR4(2.0f, 0.0f, 0.0f, 1.0f);
    g->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // Runs the hover's entry step before the speed is planted, so that the loop below sees only
    // its steady step.
    g->Update();
    g->velocity = D3DXVECTOR4(0.1f, 0.0f, 0.0f, 0.0f);
    float last = 0.1f;
    for (int f = 0; f < 30; ++f) {
        g->Update();
        EXPECT_LT(g->velocity.x, last) << "within 3: decay only, frame " << f;
        EXPECT_GE(g->velocity.x, 0.0f);
        last = g->velocity.x;
    }
    // At a steady 0.1 a frame, 30 frames would cover 3 units and pass the target at 2; staying
    // short of it therefore depends on the decay.
    EXPECT_LT(g->Position().x, 2.0f) << "no overshoot from the decaying speed";
    // At 0.2 a frame the 60 frames cover about 12 of the 500 units, so the body stays far outside
    // the near range and must still be at full speed at the end. The target lies along x, so that
    // component carries nearly all of the speed.
    g->targetPoint = D3DXVECTOR4(500.0f, 0.0f, 0.0f, 1.0f);
    for (int f = 0; f < 60; ++f) {
        g->Update();
        const float speed = std::sqrt(g->velocity.x * g->velocity.x + g->velocity.y * g->velocity.y +
                                      g->velocity.z * g->velocity.z);
        EXPECT_LE(speed, g->maxSpeed + 1e-5f) << f;
    }
    EXPECT_NEAR(g->velocity.x, g->maxSpeed, 1e-4f);
}

TEST_F(Gm01d0Test, TheFadeStaysIn0To1AndIs1WhileAScriptHoldsControl)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // Brings the bone matrices up to date, since the camera and the player are placed relative to
    // bone 0's world position below.
    g->UpdateMatrices();
    const cModelNode* bone = g->GetBone(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // Each row is one UpdateFade call. With the eye 1 unit away the value drops by 0.1: 1.0
    // becomes 0.9, while 0.05 stops at 0 instead of going to -0.05. With the eye 100 away it
    // rises, and 0.95 stops at 1. Starts of -3 and 7 show that a value already out of range is
    // brought back in the same call.
    const struct {
        float start;
        float eyeOffset;
        float expected;
    } cases[] = {{1.0f, 1.0f, 0.9f}, {0.05f, 1.0f, 0.0f}, {-3.0f, 1.0f, 0.0f}, {7.0f, 100.0f, 1.0f},
                 {0.95f, 100.0f, 1.0f}};
    // The player behind the camera: no fade for being in front of it.
    player.centre = D3DXVECTOR4(at.x + 500.0f, at.y, at.z, 1.0f);
    for (const auto& c : cases) {
        camera->View().Set(D3DXVECTOR4(at.x + c.eyeOffset, at.y, at.z, 1.0f), at, D3DXVECTOR4(0, 1, 0, 0));
        g->fadeAlpha = c.start;
        g->UpdateFade();
        EXPECT_NEAR(g->fadeAlpha, c.expected, 1e-5f) << c.start << " at " << c.eyeOffset;
    }
    // Between the camera and the player, in line: down to 0.3.
    player.centre = D3DXVECTOR4(at.x - 500.0f, at.y, at.z, 1.0f);
    camera->View().Set(D3DXVECTOR4(at.x + 100.0f, at.y, at.z, 1.0f), at, D3DXVECTOR4(0, 1, 0, 0));
    // The last row left the value at 1.0, and at this distance it would stay there without the
    // player in line behind the body. Twenty calls are enough to reach the lower limit and also
    // show that the fade holds there.
    for (int f = 0; f < 20; ++f)
        g->UpdateFade();
    EXPECT_NEAR(g->fadeAlpha, gm01d0::kFadeBehind, 1e-5f);
    camera->View().Set(D3DXVECTOR4(at.x + 1.0f, at.y, at.z, 1.0f), at, D3DXVECTOR4(0, 1, 0, 0));
    // With the eye back at 1 unit the distance alone would keep the value at 0. Reaching 1 from 0
    // in one call shows that either bit by itself overrides both the distance and the gradual
    // step. Each bit is cleared before the next so that they are tested separately.
    for (std::uint32_t bit : {0x40000000u, 0x80000000u}) {
        GameFlags::SetBits(2, bit);
        g->fadeAlpha = 0.0f;
        g->UpdateFade();
        EXPECT_FLOAT_EQ(g->fadeAlpha, 1.0f) << std::hex << bit;
        GameFlags::ClearBits(2, bit);
    }
}

TEST_F(Gm01d0Test, TheLungeWindowsBuildBothListsAndNoneAtAFrameFactorOf0Point01)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    Start(*g, gm01d0::kActLunge);
    g->Update();
    EXPECT_EQ(g->clothPauseRequest, 1);
    EXPECT_EQ(g->clothLoaded, 1);
    cCloth* cloth = g->Cloth();
    ASSERT_NE(cloth, nullptr);
    ASSERT_GT(cloth->GetPointCount(), 0);
    // The lunge only leaves a request; UpdateCloth turns it into the pause for this one call. No
    // Update of the body follows, so no new request is made and the next UpdateCloth ends the
    // pause.
    g->UpdateCloth();
    EXPECT_EQ(g->clothPaused, 1) << "paused while lunging";
    // The first frame after the pause asks the cloth itself for the reset:
    // a cloth that cannot step keeps the request, one that steps takes it
    // and starts from the bones.
    cloth->enabled = 0;
    g->UpdateCloth();
    EXPECT_EQ(g->clothPaused, 0);
    EXPECT_EQ(cloth->resetRequest, 1u) << "the cloth's own request, set on the first frame after the pause";
    cloth->enabled = 1;
    // Every point turned over its parent: a step keeps the lengths, so
    // without the request the points stay turned over; the step that takes
    // it starts from the bones.
    const auto turnOver = [cloth] {
        // Each point is mirrored through its pivot, for example a pivot at 1 and a point at 3 give
        // 2 * 1 - 3 = -1, still 2 away but on the other side. Points without a parent use their
        // bone's origin. The previous position is set to the same place so that the jump does not
        // count as movement.
        for (int i = 0; i < cloth->GetPointCount(); ++i) {
            ClothPoint& p = cloth->GetPoints()[i];
            const D3DXVECTOR4 pivot = p.parentPosition != nullptr ? *p.parentPosition : p.boneOrigin;
            p.position = D3DXVECTOR4(2.0f * pivot.x - p.position.x, 2.0f * pivot.y - p.position.y,
                                     2.0f * pivot.z - p.position.z, 1.0f);
            p.previousPosition = p.position;
        }
    };
    // Returns the largest distance any point has moved from the snapshot, which must hold the
    // points in the same order and number.
    const auto farthest = [cloth](const std::vector<D3DXVECTOR4>& from) {
        float most = 0.0f;
        for (int i = 0; i < cloth->GetPointCount(); ++i) {
            const D3DXVECTOR4 d = cloth->GetPoints()[i].position - from[static_cast<std::size_t>(i)];
            most = std::max(most, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        }
        return most;
    };
    std::vector<D3DXVECTOR4> before;
    for (int i = 0; i < cloth->GetPointCount(); ++i)
        before.push_back(cloth->GetPoints()[i].position);
    turnOver();
    g->UpdateCloth();
    EXPECT_EQ(cloth->resetRequest, 0u) << "taken by the cloth's step";
    const float afterReset = farthest(before);
    // The same disturbance again, now with the request already used up. Both results are measured
    // against the one snapshot, so the request is what separates them.
    turnOver();
    g->UpdateCloth();
    const float withoutReset = farthest(before);
    EXPECT_LT(afterReset, 5.0f) << "the step started from the bones";
    EXPECT_GT(withoutReset, 15.0f) << "without the request the points stay turned over";
    g->timeScale = 1.0f;
    // An assertion rather than an expectation, because the first entry of each list is read right
    // after it.
    ASSERT_EQ(g->UpdateAttackHits(), 2) << "the fixture's two strike windows";
    EXPECT_EQ(g->AttackA(0)->active, 1);
    EXPECT_EQ(g->AttackA(0)->attackType, gm01d0::kTypeA);
    EXPECT_EQ(g->AttackB(0)->active, 1);
    EXPECT_EQ(g->AttackB(0)->attackType, gm01d0::kTypeB);
    // List B's volumes hit once, list A's do not: the word the victim is
    // given with the hit.
    for (int list = 0; list < 2; ++list) {
        SCOPED_TRACE(list);
        cAtHit* h = list == 0 ? g->AttackA(0) : g->AttackB(0);
        EXPECT_EQ(h->lockableAttacker, list);
        // The volume's world place is computed first because the victim's sphere is centred on it;
        // that way the hit does not depend on where the player stands.
        h->UpdateWorld();
        cDmgWk victim;
        victim.SetSphere(2, &player.hitOwner, 240, h->worldA, 100.0f);
        victim.UpdateWorld();
        ASSERT_EQ(h->TestDmgWk(victim), 1);
        EXPECT_EQ(victim.lockableAttacker, list);
    }
    // 0.01 is itself still too small, so the limit is exclusive. Volumes left active by the
    // full-speed call above must be switched off as well, not merely left unbuilt.
    for (float f : {0.01f, 0.0f}) {
        g->timeScale = f;
        EXPECT_EQ(g->UpdateAttackHits(), 0) << f;
        EXPECT_EQ(g->AttackA(0)->active, 0);
        EXPECT_EQ(g->AttackB(0)->active, 0);
    }
}

TEST_F(Gm01d0Test, ATargetPointDetachesAnAttachedBodyAtBone0sWorldPlace)
{
    gm01d0* host = MakeBody();
    gm01d0* g = MakeBody();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(g, nullptr);
    host->Position() = D3DXVECTOR4(10.0f, 20.0f, 30.0f, 1.0f);
    // The host was moved by hand, so its matrices are refreshed before the join attaches to its
    // bone 0.
    host->UpdateMatrices();
    g->SetFollowed(host);
    Start(*g, gm01d0::kActJoin);
    g->Update();
    ASSERT_EQ(g->GetAttachParent(), host) << "joined on the followed object's bone 0";
    g->PostUpdate();
    const cModelNode* bone = g->GetBone(0);
    ASSERT_NE(bone, nullptr);
    // Copied by value before the detach, so the expected place cannot change with the bone. No
    // update follows SetTargetPoint, which means the call itself has to write the world place into
    // Position.
    const D3DXVECTOR3 world(bone->world._41, bone->world._42, bone->world._43);
    g->SetTargetPoint(D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(g->GetAttachParent(), nullptr);
    EXPECT_NEAR(g->Position().x, world.x, 1e-3f);
    EXPECT_NEAR(g->Position().y, world.y, 1e-3f);
    EXPECT_NEAR(g->Position().z, world.z, 1e-3f);
    EXPECT_FLOAT_EQ(g->targetPoint.z, 3.0f);
}

TEST_F(Gm01d0Test, TheArmModesPlayTheirMotionsAndACurrentIdleModeIsNotRestarted)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    gm01d2* left = g->Arm(0);
    gm01d2* right = g->Arm(1);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    for (gm01d2* arm : {left, right}) {
        // -1 is no motion number, so finding it unchanged proves that the request for the current
        // idle returned before playing anything.
        arm->playedNumber = -1;
        arm->PlayPartMotion(arm->motionMode);
        EXPECT_EQ(arm->playedNumber, -1) << "the idle it is in";
    }
    // Switching between the two idles takes no blend, returning to idle from an attack mode takes
    // 5, and the attack modes bring their own. The ended flag is set before each call so that its
    // clearing can be seen.
    const struct {
        int from, mode, number;
        float blend;
    } cases[] = {{0, 1, 0x001, 0.0f}, {1, 0, 0x000, 0.0f}, {3, 0, 0x000, 5.0f}, {4, 1, 0x001, 5.0f},
                 {0, 2, 0x059, 30.0f}, {0, 3, 0x05a, 1.0f}, {0, 4, 0x05b, 30.0f}, {0, 8, 0x803, 30.0f}};
    for (gm01d2* arm : {left, right})
        for (const auto& c : cases) {
            arm->motionMode = c.from;
            arm->motionEnded = 1;
            arm->PlayPartMotion(c.mode);
            EXPECT_EQ(arm->playedNumber, c.number) << c.from << " -> " << c.mode;
            EXPECT_FLOAT_EQ(arm->playedBlend, c.blend) << c.from << " -> " << c.mode;
            EXPECT_EQ(arm->playedFlags, arm == right ? gm01d2::kMirror : 0u);
            EXPECT_EQ(arm->motionMode, c.mode);
            EXPECT_EQ(arm->motionEnded, 0);
        }
    // The body's order lands as the arm's Update starts; after an attack
    // motion each arm goes back to its own idle.
    Start(*g, gm01d0::kActVolley);
    g->Update();
    left->Update();
    EXPECT_EQ(left->motionMode, 2);
    EXPECT_EQ(left->playedNumber, 0x059);
    // Both arms get the same ended attack mode, so the different idles they return to, 0 on the
    // left and 1 on the right, come from the arm's side and not from the mode it was in.
    left->motionMode = 4;
    right->motionMode = 4;
    left->motionEnded = right->motionEnded = 1;
    left->Update();
    right->Update();
    EXPECT_EQ(left->motionMode, 0);
    EXPECT_EQ(right->motionMode, 1);
    EXPECT_EQ(right->playedNumber, 0x001);
}

// Nothing clears the tail's idle-started flag, so the tail keeps its attack
// motion while the arms go back to idle.
TEST_F(Gm01d0Test, TheTailStaysOnItsAttackMotionAfterItEnds)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    gm01d4* tail = g->Tail();
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->idleStarted, 1);
    Start(*g, gm01d0::kActArmShots);
    g->Update();
    // More frames than the short fixture motion lasts, so the tail has had many updates after the
    // end in which it could have gone back to idle.
    for (int f = 0; f < 20; ++f)
        tail->Update();
    EXPECT_EQ(tail->playedNumber, 0x800);
    EXPECT_NE(tail->motion.GetEnded(), 0);
    EXPECT_EQ(tail->idleStarted, 1);
}

TEST_F(Gm01d0Test, APartWhoseBodyRetiredKeepsItsStateAndWritesNoBones)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    gm01d2* arm = g->Arm(1);
    ASSERT_NE(arm, nullptr);
    arm->PlayPartMotion(6);
    // Switched on explicitly, so that being inactive at the end is the work of the updates after
    // the body retired and not a leftover of the start.
    arm->Activate();
    g->Retire();
    for (int f = 0; f < 3; ++f) {
        arm->PreUpdate();
        arm->Update();
        arm->PostUpdate();
    }
    EXPECT_EQ(arm->link.Parent(), nullptr);
    EXPECT_EQ(arm->IsActive(), 0);
    EXPECT_EQ(arm->motionMode, 6) << "its own state stays";
}

TEST_F(Gm01d0Test, ShotsLeaveTheArmsBone8AndWithoutTheArmNoneIsMade)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    g->lookPoint = D3DXVECTOR4(0.0f, 10.0f, 50.0f, 1.0f);
    const struct {
        int side;
        int type;
        float speed;
    } cases[] = {{0, gm01d0::kVolleyType, gm01d0::kVolleySpeed}, {1, gm01d0::kVolleyType, gm01d0::kVolleySpeed}};
    for (const auto& c : cases) {
        g->FireTargetShot(c.side);
        // The index counts the shots made so far, and it equals the side only because side 0 fires
        // first and each call makes one shot.
        et0002* shot = AsEt0002(ObjManager::FindByIdIndex(et0002::kId, c.side));
        ASSERT_NE(shot, nullptr) << c.side;
        EXPECT_EQ(shot->emitterType, c.type);
        const D3DXVECTOR4 v = shot->velocity;
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), c.speed, 1e-4f);
    }
    // Without a player the aimed shots take the look point.
    gPlayer = nullptr;
    g->FireVolleyShot(1);
    g->FireAimedShot(1);
    gPlayer = &player;
    // Two target shots from the loop plus one volley and one aimed shot without a player make 4.
    // The eight calls after the arms retire, four with a player and four without, must leave that
    // count unchanged.
    EXPECT_EQ(g->shotsFired, 4);
    g->Arm(0)->Retire();
    g->Arm(1)->Retire();
    for (cGameObj* aim : {static_cast<cGameObj*>(&player), static_cast<cGameObj*>(nullptr)}) {
        gPlayer = aim;
        g->FireVolleyShot(1);
        g->FireAimedShot(1);
        g->FireTargetShot(0);
        g->FireTargetShot(1);
    }
    gPlayer = &player;
    EXPECT_EQ(g->shotsFired, 4) << "no arm: no shot";
}

TEST_F(Gm01d0Test, TheArmShotsFireFromBothArmsOnFlag6AndSetTheArmsAndTheTailMoving)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    Start(*g, gm01d0::kActArmShots);
    int frames = 0;
    // The body updates before the arms, so the modes it orders are taken by the arms in the same
    // frame. The cap of 10 only keeps a motion that does not end from looping forever.
    while (g->step < 2 && frames++ < 10) {
        g->Update();
        for (gm01d2* arm : {g->Arm(0), g->Arm(1)})
            arm->Update();
    }
    EXPECT_EQ(g->step, 2) << "the motion ended within its 4 frames";
    EXPECT_GE(g->shotsFired, 2);
    EXPECT_EQ(g->shotsFired % 2, 0) << "both arms each flagged frame";
    EXPECT_NE(ObjManager::FindByIdIndex(et0002::kId, 1), nullptr);
    EXPECT_EQ(g->Arm(0)->playedNumber, 0x800) << "mode 5";
    EXPECT_EQ(g->Arm(1)->playedNumber, 0x801) << "mode 6";
}

// The opening's carried-piece tasks on the fixture pack: gm01e4's drag
// lands through the body's queue at its next Update, the room's target
// point sends it off, it closes on the point at no more than its maximum
// speed, and its arm shots fire.
TEST_F(Gm01d0Test, TheCarriedBodyIsDraggedThenSentToItsPointAndFires)
{
    gm01d0* g = MakeBody();
    ASSERT_NE(g, nullptr);
    g->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    ObjCommandQueue::Push(g, gm01c0::kCommandDragX, PlayerCommandFloat(2.0f));
    ObjCommandQueue::Push(g, gm01c0::kCommandDragZ, PlayerCommandFloat(-1.0f));
    EXPECT_FLOAT_EQ(g->Position().x, 0.0f) << "queued, not written";
    g->Update();
    // The same Update also runs the hover, which may add a little movement of its own; the
    // tolerance of 0.5 leaves room for it.
    EXPECT_NEAR(g->Position().x, 2.0f, 0.5f) << "dragged with the deck";
    EXPECT_NEAR(g->Position().z, -1.0f, 0.5f);

    g->maxSpeed = 0.5f;
    g->SetTargetPoint(D3DXVECTOR4(40.0f, 10.0f, -1.0f, 1.0f));
    Start(*g, gm01d0::kActHover);
    const auto distance = [g] {
        const D3DXVECTOR4 d = g->targetPoint - g->Position();
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    };
    const float before = distance();
    for (int f = 0; f < 60; ++f)
        g->Update();
    // From about (2, 0, -1) the point is roughly 39 away, and 60 frames at 0.5 can cover at most
    // 30. Closing more than 10 therefore proves the approach while leaving room for the time spent
    // speeding up.
    EXPECT_LT(distance(), before - 10.0f) << "sent toward its point";

    Start(*g, gm01d0::kActArmShots);
    for (int frames = 0; g->step < 2 && frames < 10; ++frames) {
        g->Update();
        for (gm01d2* arm : {g->Arm(0), g->Arm(1)})
            arm->Update();
    }
    EXPECT_GE(g->shotsFired, 2) << "and fires";
}

} // namespace gm01d0test

