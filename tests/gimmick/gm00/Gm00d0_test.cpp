// The leaping serpent gm00d0 and its body chain: the start delays by
// placement entry, the aim ahead of a moving player, one impact a leap at
// or below the target, the body attacks' pause of variant 999 alone, and
// the chain's nodes at their rest lengths on the trail (also when the head
// jumps); the giant body gm00d1: the companion never strikes, the easy
// motion of set piece 2, set piece 10's fade, a second parameter outside
// the set pieces.

#include "hw/memory/HwHeapOs.h"

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/RoomPackWriter.h"
#include "gimmick/gm00/SerpentChain.h"
#include "gimmick/gm00/gm00d0.h"
#include "gimmick/gm00/gm00d1.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwGeometry.h"
#include "model/cModelMesh.h"
#include "obj/RoomContext.h"
#include "scene/SceneFlagStore.h"
#include "state/GameProgress.h"
#include "state/ProgressFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Bit of flag word 2 that the tests set together with checkpoint.areaRoom to make a room current.
constexpr std::uint32_t kInRoom = 0x1000;

struct Gm00d0Test : SmallGimmickTest {
    void TearDown() override
    {
        // These flags and values are global and outlive the fixture, so whatever a test sets is
        // undone here, before the base tears down. The gm00d1 values are included because that
        // class's fixture derives from this one.
        GameFlags::ClearBits(2, kInRoom);
        GameFlags::ClearBits(18, 0x2000);
        gGameProgress.checkpoint.areaRoom = 0;
        gGameProgress.difficulty = 0;
        ClearProgressFlag(gm00d0::kProminenceFlag);
        gm00d1::ResetSceneValues();
        SmallGimmickTest::TearDown();
    }
    // Variant and entry are set before Init runs. The default entry of -1 stands for a serpent
    // that was not placed, and a failed Init comes back as null.
    gm00d0* Serpent(int variant, int entry = -1)
    {
        auto* s = MakeSmall<gm00d0>(gm00d0::kId, "other", false, {}, "after", gm00d0::kBones);
        if (s == nullptr)
            return nullptr;
        s->variant = variant;
        s->spawnEntryWord = entry;
        return s->Init() == 1 ? s : nullptr;
    }
    static void InRoom140()
    {
        GameFlags::SetBits(2, kInRoom);
        gGameProgress.checkpoint.areaRoom = static_cast<int>(gm00d0::kRoom);
    }
};

TEST_F(Gm00d0Test, PlacedSerpentsStart15FramesApartByEntryAndAnUnplacedOneAtOnce)
{
    // The order is not numeric: 42 to 46 take 0 to 60 in steps of 15, then 40 and 41 go on with 75
    // and 90. Entry 44 is two places after 42, so 2 * 15 = 30. Entries outside the row, such as
    // 49, get 0.
    const struct {
        int entry;
        int delay;
    } cases[] = {{-1, 0}, {42, 0}, {43, 15}, {44, 30}, {45, 45}, {46, 60}, {40, 75}, {41, 90}, {49, 0}};
    for (const auto& c : cases) {
        gm00d0* s = Serpent(0, c.entry);
        ASSERT_NE(s, nullptr);
        s->Update();
        EXPECT_EQ(s->startDelay, c.delay) << c.entry;
    }
    gm00d0* given = Serpent(gm00d0::kBridgeVariant, 43);
    ASSERT_NE(given, nullptr);
    // Set after Init and before the first Update, the step after which the other cases read
    // theirs. Entry 43 would give 15, so 33 shows that the given delay is not overwritten.
    gm00d0::SetStartDelay(given, 33);
    given->Update();
    EXPECT_EQ(given->startDelay, 33) << "the script's delay stands";
}

TEST_F(Gm00d0Test, APlacedSerpentWaitsForFlag664ThenItsDelayAndLeaps)
{
    gm00d0* s = Serpent(0, 43);
    ASSERT_NE(s, nullptr);
    // 30 frames are twice this entry's delay of 15, so it is the flag that holds the serpent back
    // and not the delay.
    for (int f = 0; f < 30; ++f)
        Frame(*s);
    EXPECT_EQ(s->action, gm00d0::kActionWait);
    SetProgressFlag(gm00d0::kProminenceFlag);
    int leapt = -1;
    for (int f = 1; f <= 40 && leapt < 0; ++f) {
        Frame(*s);
        if (s->action == gm00d0::kActionRise)
            leapt = f;
    }
    // The 15 frames of delay pass first and the leap begins on the one after them.
    EXPECT_EQ(leapt, 16) << "15 frames of delay";
    EXPECT_EQ(s->leaps, 1);
    // The height is taken once the rise has been entered, so the next frame has to show real
    // upward movement.
    const float y = s->Position().y;
    Frame(*s);
    EXPECT_GT(s->Position().y, y) << "it rises";
    EXPECT_NE(s->stateBits & gm00d0::kShown, 0u);
}

TEST_F(Gm00d0Test, TheBridgeSerpentAimsNineUnitsAheadOfAMovingPlayer)
{
    InRoom140();
    gm00d0* s = Serpent(gm00d0::kBridgeVariant);
    ASSERT_NE(s, nullptr);
    // The player moves 2 along z and 0.5 up, and the aim becomes 2 + 9 = 11. If the height counted
    // in the direction, z would come to only about 10.7.
    player.previousPosition = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
    player.Position() = D3DXVECTOR4(10.0f, 0.5f, 2.0f, 1.0f);
    player.centre = D3DXVECTOR4(10.0f, 1.0f, 2.0f, 1.0f);
    ASSERT_TRUE(s->ChooseTarget());
    EXPECT_NEAR(s->targetPoint.x, 10.0f, 1e-4f);
    EXPECT_NEAR(s->targetPoint.z, 11.0f, 1e-4f) << "9 along the horizontal motion";
    // Equal positions give a motion of zero length, which has no direction, so the aim must fall
    // back to the player's own place.
    player.previousPosition = player.Position();
    ASSERT_TRUE(s->ChooseTarget());
    EXPECT_NEAR(s->targetPoint.z, 2.0f, 1e-4f) << "a still player is the target";
    // The placed ones take the room's point set 0; none: no target.
    gm00d0* placed = Serpent(0);
    ASSERT_NE(placed, nullptr);
    EXPECT_FALSE(placed->ChooseTarget());
    const D3DXVECTOR4 points[] = {{50.0f, -3.0f, 60.0f, 1.0f}};
    // The callback returns the number of points and hands the array out through its last
    // parameter. The array is static because it is read after the callback has returned.
    gm00d0::SetPointSetQuery([](int room, int set, const D3DXVECTOR4** out) {
        static const D3DXVECTOR4 kOne[] = {{50.0f, -3.0f, 60.0f, 1.0f}};
        *out = kOne;
        return room == 0x140 && set == 0 ? 1 : 0;
    });
    ASSERT_TRUE(placed->ChooseTarget());
    EXPECT_LE(std::fabs(placed->targetPoint.x - points[0].x), 1.0f);
    EXPECT_LE(std::fabs(placed->targetPoint.z - points[0].z), 1.0f);
    // The query is static and TearDown does not clear it, so the test removes it itself.
    gm00d0::SetPointSetQuery(nullptr);
}

TEST_F(Gm00d0Test, TheImpactPlaysOncePerLeapAtOrBelowTheTargetPlusAHalf)
{
    gm00d0* s = Serpent(0);
    ASSERT_NE(s, nullptr);
    player.Position() = D3DXVECTOR4(500.0f, 0.0f, 0.0f, 1.0f);
    player.centre = player.Position();
    for (int leap = 1; leap <= 2; ++leap) {
        // Target, height and pitch are set by hand and the strike is entered directly, so the test
        // does not depend on ChooseTarget or on the rise.
        s->targetFound = 1;
        s->targetPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        s->Position() = D3DXVECTOR4(0.0f, 20.0f, 0.0f, 1.0f);
        s->Angles() = D3DXVECTOR4(std::numbers::pi_v<float> * 0.5f, 0.0f, 0.0f, 1.0f);
        s->SetAction(0, gm00d0::kActionStrike, 0, 0);
        int back = -1;
        for (int f = 0; f < 400 && back < 0; ++f) {
            // Height and count from before the update allow the crossing to be pinned down: the
            // impact frame must end at 0.5 or lower and have started above -1.5, so an impact that
            // comes several frames late fails.
            const float y = s->Position().y;
            const int before = s->impacts;
            s->Update();
            if (s->impacts != before) {
                EXPECT_LE(s->Position().y, 0.5f);
                EXPECT_GT(y, 0.5f - 2.0f);
            }
            // Returning to the wait ends the leap. The impact count runs on across both leaps, so
            // it must equal the leap number each time.
            if (s->action == gm00d0::kActionWait)
                back = f;
        }
        ASSERT_GE(back, 0);
        EXPECT_EQ(s->impacts, leap);
        EXPECT_EQ(s->startDelay, 60);
    }
}

TEST_F(Gm00d0Test, BodyAttacksPauseSixtyFramesAfterAHitOnlyInVariant999)
{
    // Variant 999 retires when this flag is off, so it is set before the serpents are made.
    GameFlags::SetBits(18, 0x2000);
    const struct {
        int variant;
        float pause;
        int type;
    } cases[] = {{gm00d0::kSmallVariant, 60.0f, 266}, {0, 0.0f, 407}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        gm00d0* s = Serpent(c.variant);
        ASSERT_NE(s, nullptr);
        s->Update();
        // The attack type is read after the body is shown and one more update has run.
        s->ShowBody();
        s->Update();
        EXPECT_EQ(s->Volume(0)->attackType, c.type);
        // The hit is faked on one volume of the body, while the pause is read from a single
        // counter on the serpent.
        s->Volume(3)->hit.store(1);
        s->Update();
        // The update that sees the hit sets 60 and already counts one off, so 59 is read; variant
        // 0 stays at 0.
        EXPECT_EQ(s->attackCooldown, c.pause > 0.0f ? c.pause - 1.0f : 0.0f);
    }
}

TEST_F(Gm00d0Test, Variant999RetiresOnceFlag274GoesOff)
{
    GameFlags::SetBits(18, 0x2000);
    gm00d0* s = Serpent(gm00d0::kSmallVariant);
    ASSERT_NE(s, nullptr);
    Frame(*s);
    EXPECT_EQ(s->Scale().x, 0.75f);
    // Frames are counted from the moment the flag goes off: 180 pass and the serpent retires on
    // the next. The cap of 300 leaves room for a late one to be reported with its number.
    GameFlags::ClearBits(18, 0x2000);
    int gone = -1;
    for (int f = 1; f <= 300 && gone < 0; ++f) {
        Frame(*s);
        if (s->IsRetired())
            gone = f;
    }
    EXPECT_EQ(gone, 181);
}

// These tests call the chain's Step themselves and do not run the serpent's frame, so the nodes
// move only when a test moves the head. SetUp does not check the body; each test asserts it first.
struct SerpentChainTest : SmallGimmickTest {
    gm00d0* body = nullptr;
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        body = MakeSmall<gm00d0>(gm00d0::kId, "other", true, {}, "after", gm00d0::kBones);
    }
    void ExpectOnRest(const SerpentChain<gm00d0::kBones>& c)
    {
        // A node's rest length is its distance to the one before it, so the check starts at node
        // 1; the head has no predecessor.
        for (int i = 1; i < gm00d0::kBones; ++i)
            EXPECT_NEAR(Hw::Distance(c.nodes[i].position, c.nodes[i - 1].position), c.nodes[i].rest, 1e-3f) << i;
    }
};

TEST_F(SerpentChainTest, TheNodesFollowTheHeadAtTheirRestLengths)
{
    ASSERT_NE(body, nullptr);
    auto& c = body->chain;
    ASSERT_TRUE(c.ready);
    EXPECT_NEAR(c.nodes[5].rest, 5.0f, 1e-4f);
    // The head's bone keeps following the object, while the chain writes the world matrices of the
    // bones behind it; the flag marks that difference.
    EXPECT_EQ(c.nodes[0].bone->flags & cModelNode::kWorldFixed, 0u);
    EXPECT_NE(c.nodes[1].bone->flags & cModelNode::kWorldFixed, 0u);
    for (int f = 1; f <= 20; ++f) {
        // The head backs along x while z grows by 0.3, 0.6 and 0 in turn, so the trail bends.
        // Matrices are updated before Step, so that the head's bone is already at its new place.
        body->Position().x -= 0.7f;
        body->Position().z += 0.3f * static_cast<float>(f % 3);
        body->UpdateMatrices();
        c.Step();
    }
    ExpectOnRest(c);
    EXPECT_EQ(c.misses, 0);
    // The bone matrices follow the nodes.
    EXPECT_NEAR(c.nodes[7].bone->world._41, c.nodes[7].position.x, 1e-5f);
}

TEST_F(SerpentChainTest, AHeadThatJumpsOrStandsStillLeavesEveryNodeAtItsRestLength)
{
    ASSERT_NE(body, nullptr);
    auto& c = body->chain;
    // The head has not moved since the chain was made, so the nodes should find their places on
    // the existing trail without a miss.
    c.Step();
    ExpectOnRest(c);
    EXPECT_EQ(c.misses, 0) << "a head standing still keeps the body in place";
    // Half a unit onto the body: the whole trail lies inside node 1's sphere.
    body->Position().x += 0.5f;
    body->UpdateMatrices();
    c.Step();
    // A miss is counted when no point of the trail lies at the rest length from the previous node.
    // The node is then placed by direction alone, so its distance still comes out right.
    EXPECT_GT(c.misses, 0) << "no crossing on the trail";
    ExpectOnRest(c);
    EXPECT_NEAR(c.nodes[1].position.x, 1.5f, 1e-4f) << "along its last forward axis";
    // The jump is far longer than the body, so one single step has to bring every node back to its
    // length.
    body->Position() = D3DXVECTOR4(5000.0f, -300.0f, 900.0f, 1.0f);
    body->UpdateMatrices();
    c.Step();
    ExpectOnRest(c);
    for (int i = 0; i < gm00d0::kBones; ++i)
        EXPECT_FALSE(std::isnan(c.nodes[i].position.x)) << i;
    const int misses = c.misses;
    c.Step();
    ExpectOnRest(c);
    EXPECT_GE(c.misses, misses);
}

// A bone's world is its frame on the trail (rows side, up, forward, then the
// node's place); a motion's turn on the bone goes before the frame.
TEST_F(SerpentChainTest, ABoneIsItsTrailFrameWithTheMotionsTurnBeforeIt)
{
    ASSERT_NE(body, nullptr);
    auto& c = body->chain;
    // Six straight moves along x lay down a trail before the head comes to rest.
    for (int f = 1; f <= 6; ++f) {
        body->Position().x -= 0.7f;
        body->UpdateMatrices();
        c.Step();
    }
    // A still head keeps every node and frame: the second step is the
    // same frame with the turn on node 7.
    c.Step();
    // Copied by value, because the next Step writes the same bone's matrix again.
    const D3DXMATRIX still = c.nodes[7].bone->world;
    // The matrix uses row vectors: the fourth column is 0, 0, 0, 1, the place stands in the fourth
    // row and the second row is the node's up axis.
    EXPECT_EQ(still._14, 0.0f);
    EXPECT_EQ(still._24, 0.0f);
    EXPECT_EQ(still._34, 0.0f);
    EXPECT_EQ(still._44, 1.0f);
    EXPECT_EQ(still._41, c.nodes[7].position.x);
    EXPECT_EQ(still._43, c.nodes[7].position.z);
    EXPECT_EQ(still._21, c.nodes[7].up.x);
    c.nodes[7].bone->rotation = D3DXVECTOR4(0.3f, 0.2f, -0.1f, 1.0f);
    c.Step();
    D3DXMATRIX frame = still, turn, want;
    // The place is cleared so that the product compares only the turn; the position is checked on
    // its own afterwards.
    frame._41 = frame._42 = frame._43 = 0.0f;
    // The D3DX call takes yaw, pitch, roll, while the bone stores x, y, z; so y (0.2) comes first,
    // then x (0.3), then z.
    D3DXMatrixRotationYawPitchRoll(&turn, 0.2f, 0.3f, -0.1f);
    // With row vectors the left factor acts first, so this order applies the turn in the bone's
    // own frame; swapped factors would turn it about the world axes.
    D3DXMatrixMultiply(&want, &turn, &frame);
    const D3DXMATRIX& got = c.nodes[7].bone->world;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(got.m[r][k], want.m[r][k], 1e-5f) << r << k;
    EXPECT_NEAR(got._41, still._41, 1e-5f);
    EXPECT_EQ(got._44, 1.0f);
}

TEST(SerpentChainCrossing, TheFartherOfTwoCrossingsInsideTheSegmentIsTaken)
{
    using C = SerpentChain<2>;
    const D3DXVECTOR4 c(0.0f, 0.0f, 0.0f, 1.0f);
    // The result is a fraction of the segment. From -2 to 2 the unit sphere is crossed at -1
    // (0.25) and at 1 (0.75), and the second one wins.
    EXPECT_FLOAT_EQ(C::Crossing(D3DXVECTOR4(-2, 0, 0, 1), D3DXVECTOR4(2, 0, 0, 1), c, 1.0f), 0.75f);
    // Starting at the centre, the exit at 1 is a quarter of the way to 4; the other crossing lies
    // behind the start and does not count.
    EXPECT_FLOAT_EQ(C::Crossing(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(4, 0, 0, 1), c, 1.0f), 0.25f);
    // Both crossings lie behind the start here, and in the next case the exit lies past the end;
    // either way -1 reports that there is none on the segment.
    EXPECT_EQ(C::Crossing(D3DXVECTOR4(2, 0, 0, 1), D3DXVECTOR4(4, 0, 0, 1), c, 1.0f), -1.0f);
    EXPECT_EQ(C::Crossing(D3DXVECTOR4(0.2f, 0, 0, 1), D3DXVECTOR4(0.5f, 0, 0, 1), c, 1.0f), -1.0f) << "inside";
}

// ---- gm00d1

struct Gm00d1Test : Gm00d0Test {
    gimmicktest::cNamedPacks named;
    void SetUp() override
    {
        // The base comes first because the texture bank used for the pack below belongs to it.
        Gm00d0Test::SetUp();
        named.Start();
        // The pack is registered under the name that the body's motion names begin with. It holds
        // a model and its textures, no motion.
        fixtures::WmbModel m = fixtures::MotionTestModel(gm00d1::kBones);
        named.Add("gm00d1.dat", {{"gm00d1.wmb", "wmb", fixtures::WriteWmb(m).bytes, false},
                                 {"gm00d1.wtb", "wtb", bank.bytes, false}});
    }
    void TearDown() override
    {
        named.Stop();
        Gm00d0Test::TearDown();
    }
    // The role travels as the variant and the set piece as the first spawn word. The position of
    // 3, 4, 5 is a marker that shows later whether a set piece replaced it.
    gm00d1* Body(int role, int setPiece)
    {
        auto* b = MakeSmall<gm00d1>(gm00d1::kId, "other", false);
        if (b == nullptr)
            return nullptr;
        b->variant = role;
        b->spawnWordA = static_cast<std::uint32_t>(setPiece);
        b->Position() = D3DXVECTOR4(3.0f, 4.0f, 5.0f, 1.0f);
        return b->Init() == 1 ? b : nullptr;
    }
};

TEST_F(Gm00d1Test, TheCompanionNeverArmsVolumesAndTakesTheClassAlpha)
{
    gm00d1* main = Body(gm00d1::kRoleMain, 1);
    gm00d1* copy = Body(gm00d1::kRoleCompanion, 1);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(main->step, 0) << "the main body waits 60 frames";
    EXPECT_EQ(copy->step, 2) << "the companion starts at once";
    EXPECT_FLOAT_EQ(gm00d1::CompanionAlpha(), 0.3f);
    // Set after both bodies exist, since making a main body puts the alpha back to 0.3, as the end
    // of this test checks.
    gm00d1::SetCompanionAlpha(0.5f);
    // 70 frames outlast the main body's wait of 60, so it has armed its volumes at least once
    // while the companion's count must still be zero.
    for (int f = 0; f < 70; ++f) {
        Frame(*main);
        Frame(*copy);
    }
    EXPECT_GT(main->attacksArmed, 0);
    EXPECT_EQ(copy->attacksArmed, 0);
    EXPECT_NEAR(copy->GetMesh(0)->GetAlpha(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(copy->GetBone(0)->scale.x, 0.3f);
    EXPECT_FLOAT_EQ(copy->GetBone(0)->scale.z, 1.0f);
    // A main body's set piece starts the alpha again.
    ASSERT_NE(Body(gm00d1::kRoleMain, 1), nullptr);
    EXPECT_FLOAT_EQ(gm00d1::CompanionAlpha(), 0.3f);
}

TEST_F(Gm00d1Test, SetPiecesByTheSecondParameterAndTheEasyMotionOfSetPieceTwo)
{
    // Set piece 0 keeps the spawn position, x = 3, while the unknown 5 moves to the origin; both
    // stay in action 0. For set piece 2, difficulties 0 and 1 pick motion 021 and difficulty 2
    // picks 020.
    const struct {
        int setPiece, difficulty;
        int action;
        const char* motion;
        float x;
    } cases[] = {
        {0, 2, 0, nullptr, 3.0f},
        {5, 2, 0, nullptr, 0.0f}, // an unknown set piece: home at the origin
        {1, 2, 1, "gm00d1.dat\\gm00d1_010.mot", -165.6205f},
        {2, 2, 2, "gm00d1.dat\\gm00d1_020.mot", -274.5108f},
        {2, 1, 2, "gm00d1.dat\\gm00d1_021.mot", -274.5108f},
        {2, 0, 2, "gm00d1.dat\\gm00d1_021.mot", -274.5108f},
        {10, 0, 3, "gm00d1.dat\\gm00d1_030.mot", 697.56f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setPiece * 10 + c.difficulty);
        // Set before the body is made, because the motion is already chosen when Init returns.
        gGameProgress.difficulty = c.difficulty;
        gm00d1* b = Body(gm00d1::kRoleMain, c.setPiece);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->action, c.action);
        EXPECT_STREQ(b->motionName != nullptr ? b->motionName : "", c.motion != nullptr ? c.motion : "");
        // A few frames are run so that a position that drifts away from home would show.
        for (int f = 0; f < 3; ++f)
            Frame(*b);
        EXPECT_NEAR(b->Position().x, c.x, 1e-3f);
        EXPECT_EQ(b->homePosition.x, b->Position().x);
    }
}

TEST_F(Gm00d1Test, SetPieceTenFadesOver240FramesOnceGoneAndStaysHiddenWithoutCues)
{
    gm00d1* b = Body(gm00d1::kRoleMain, 10);
    ASSERT_NE(b, nullptr);
    Frame(*b);
    Frame(*b);
    ASSERT_EQ(b->step, 1);
    // Set by hand in place of the scene flag. The next two frames go through step 2 to step 3,
    // where the timer still holds its full length.
    b->gone = 1;
    Frame(*b);
    EXPECT_EQ(b->step, 2);
    Frame(*b);
    EXPECT_EQ(b->step, 3);
    EXPECT_EQ(b->fadeTimer, gm00d1::kFadeFrames);
    int hidden = -1;
    // The timer was full on entering step 3 and loses one a frame, so it reaches zero on frame 240
    // of this loop.
    for (int f = 1; f <= 300 && hidden < 0; ++f) {
        Frame(*b);
        if (b->fadeTimer <= 0.0f)
            hidden = f;
    }
    EXPECT_EQ(hidden, 240);
    EXPECT_FLOAT_EQ(b->GetAlpha(), 0.0f);
    // The player is put right on the body, as close as an approach can get, so a cue that ignored
    // the fade would be counted.
    player.Position() = b->Position();
    const int cues = b->approachCues;
    for (int f = 0; f < 5; ++f)
        Frame(*b);
    EXPECT_EQ(b->approachCues, cues) << "no approach cue once gone";
    EXPECT_EQ(b->step, 3);
}

TEST_F(Gm00d1Test, SceneFlag29OfTheCurrentRoomSendsSetPieceTenAway)
{
    constexpr int kRoom = 0x300;
    fixtures::RoomPackSpec spec;
    spec.room = kRoom;
    // One trigger area around the origin carries the flag, so moving the point given to UpdateAt
    // in or out switches it.
    std::vector<fixtures::ScaArea> areas = {
        {static_cast<std::uint16_t>(gm00d1::kGoneFlag), static_cast<std::uint16_t>(gm00d1::kGoneFlag), 0,
         fixtures::TriggerCylinder(D3DXVECTOR3(0, 0, 0), 2, -10, 10)}};
    spec.others = {fixtures::RoomMember(kRoom, "sca", fixtures::BuildSca(areas))};
    const fixtures::Bytes roomPack = fixtures::BuildRoomPack(spec);
    SceneFlagStore::Init(&env.heap);
    cRoomContext context;
    context.roomId = kRoom;
    // The pack refers to roomPack by pointer and length; that local lives until the end of the
    // test, past the release of the room.
    context.pack = cDatPack(roomPack.data(), static_cast<std::uint32_t>(roomPack.size()));
    SceneFlagStore::LoadRoom(context);
    // The bit and the room number together make this the current room, the one whose flag the body
    // reads.
    GameFlags::SetBits(2, kInRoom);
    gGameProgress.checkpoint.areaRoom = kRoom;
    // 500 units away lies outside the area, so the flag is off and the body must stay at step 1
    // for all five frames.
    SceneFlagStore::UpdateAt(D3DXVECTOR3(-500.0f, 0, 0));
    gm00d1* b = Body(gm00d1::kRoleMain, 10);
    ASSERT_NE(b, nullptr);
    for (int f = 0; f < 5; ++f)
        Frame(*b);
    EXPECT_EQ(b->gone, 0);
    EXPECT_EQ(b->step, 1);
    // The same call at the origin raises the flag, and the body takes it over in its next frame.
    SceneFlagStore::UpdateAt(D3DXVECTOR3(0, 0, 0));
    Frame(*b);
    EXPECT_EQ(b->gone, 1);
    Frame(*b);
    Frame(*b);
    EXPECT_EQ(b->step, 3) << "the fade runs";
    // The store is static, so the room is released before its bytes go out of scope.
    SceneFlagStore::ReleaseRoom(kRoom);
}

} // namespace

