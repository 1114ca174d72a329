// The sinking tower gm0516 and its storeys gm0515 on their fixture packs:
// a drop ends one storey lower at any time scale, the tower built with its
// pieces, the climbed and the timed-out advances, the rider carried one
// frame behind, entries naming one storey, and a storey that cannot be
// made.

#include "TowerWorld.h"

#include "camera/Gm0516Words.h"
#include "camera/RoomScriptStateWords.h"
#include "gimmick/gm05/gm0516.h"
#include "gimmick/gm05/gm0539.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSpawnInfo.h"

#include <cmath>

namespace {

// Builds the tower manager gm0516 with its storeys gm0515 and their gm0539 pieces, and steps them
// together with Frames. The manager keeps a list of storey entries: an advance drops the storeys
// above, lets the lowest collapse and moves the entries down, so Storey(1) names another object
// afterwards. Camera and room state pass through the shared records Gm0516Words and
// RoomScriptStateWords, which SetUp resets because they outlive a test.
struct SinkingTower : TowerTest {
    void SetUp() override
    {
        TowerTest::SetUp();
        StartPacks({gm0515::kId, gm0539::kId, gm0516::kId});
        Gm0516Words() = cGm0516Words{};
        RoomScriptStateWords() = cRoomScriptStateWords{};
    }
    void TearDown() override
    {
        // Tests leave scales such as 2.3 or 4.0 behind, so the normal one is restored before the
        // base teardown.
        SetScale(1.0f);
        TowerTest::TearDown();
    }
    template <class T>
    static T* Create(std::uint32_t id, float y)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.position = D3DXVECTOR4(0.0f, y, 0.0f, 1.0f);
        return dynamic_cast<T*>(ObjManager::Create(id, &spawn, -1));
    }
    // Frames until the predicate holds (at most limit); the count.
    template <class F>
    int Until(F&& done, int limit)
    {
        // The predicate is asked once before the first frame and once after each frame, so the
        // result is 0 if it already holds and the limit if it never does. A predicate with side
        // effects can rely on that rhythm.
        int n = 0;
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(SinkingTower, ADropEndsExactlyOneStoreyLowerAtEveryTimeScale)
{
    for (float scale : {0.5f, 1.0f, 2.3f}) {
        SCOPED_TRACE(scale);
        SetScale(scale);
        auto* s = Create<gm0515>(gm0515::kId, 100.0f);
        ASSERT_NE(s, nullptr);
        s->StartDrop();
        float carried = 0.0f;
        Until(
            [&] {
                // Called once per frame by Until, this adds each published step once. Requiring a
                // sum above zero keeps the wait from ending before the drop has begun, when the
                // storey may still read idle at step 0.
                carried += s->GetDropStep();
                return s->action == gm0515::kIdle && s->step == 0 && carried > 0.0f;
            },
            400);
        // At a scale such as 2.3 whole steps need not add up to the height, so the last one has to
        // be cut short for this to hold.
        EXPECT_FLOAT_EQ(s->Position().y, 100.0f - gm0515::kHeight);
        EXPECT_NEAR(carried, gm0515::kHeight, 1e-4f) << "the published steps add up to the drop";
        EXPECT_EQ(s->dropSpeed, 0.0f);
        s->Retire();
    }
}

TEST_F(SinkingTower, TheTowerStacksThirtyStoreysWithBrokenPiecesAndRetiresEachOnce)
{
    auto* t = Create<gm0516>(gm0516::kId, 10.0f);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Gm0516Words().placed, 1);
    // The camera's points are the record the camera reads.
    t->SetCameraPoints(D3DXVECTOR4(1, 2, 3, 1), D3DXVECTOR4(4, 5, 6, 1), D3DXVECTOR4(0.1f, 0.2f, 0.3f, 0));
    EXPECT_EQ(Gm0516Words().eye.y, 2.0f);
    EXPECT_EQ(Gm0516Words().target.z, 6.0f);
    D3DXVECTOR4 a, b, c;
    // Written straight into the record and read back through the manager, which shows that
    // GetCameraPoints reads the record and not a copy kept by the manager: the 0.2 set above comes
    // back as 0.5.
    Gm0516Words().angles.y = 0.5f;
    t->GetCameraPoints(&a, &b, &c);
    EXPECT_EQ(a.x, 1.0f);
    EXPECT_EQ(c.y, 0.5f);
    for (int i = 0; i < gm0516::kStoreys; ++i) {
        SCOPED_TRACE(i);
        gm0515* s = t->Storey(i);
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->Position().y, 10.0f + static_cast<float>(i) * gm0515::kHeight + gm0516::kBaseOffset, 1e-3f);
        EXPECT_EQ(s->spawnWordA, static_cast<std::uint32_t>(i % 2));
        EXPECT_EQ(s->IsBroken(), 0);
        auto* piece = dynamic_cast<gm0539*>(s->child.Get());
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->hp, 0) << "carried in its broken look";
        EXPECT_EQ(piece->GetAttachParent(), s);
    }
    // Shared entries retire their storey once; the two storeys left out of
    // the list collapse and retire themselves.
    t->Advance();
    t->Advance();
    Frames(1);
    t->Retire();
    Frames(1);
    int live = 0;
    // The walk ends at the first index without an object. Retired storeys can still be found by
    // it, so they are filtered out before counting.
    for (int i = 0; cObj* o = ObjManager::FindByIdIndex(gm0515::kId, i); ++i)
        if (!o->IsRetired()) {
            ++live;
            EXPECT_EQ(o->action, gm0515::kCollapse);
        }
    EXPECT_EQ(live, 2);
    EXPECT_EQ(Gm0516Words().placed, 0);
}

TEST_F(SinkingTower, AfterATimeOutTheManagerAdvancesOnceAndStaysInStepTen)
{
    auto* t = Create<gm0516>(gm0516::kId, 0.0f);
    ASSERT_NE(t, nullptr);
    // Far below the tower, the player cannot count as having climbed it, which leaves the time-out
    // as the only cause of an advance.
    player.centre = D3DXVECTOR4(0.0f, -50.0f, 0.0f, 1.0f);
    // Both pointers are taken now because the advance changes which storey an entry names.
    gm0515* first = t->Storey(1);
    gm0515* second = t->Storey(2);
    t->StartDescend();
    SetScale(4.0f);
    // At scale 4, 150 frames bring the shake to exactly 600, which is not yet past it. Frame 151
    // makes 604, and the storey reads broken on frame 152.
    Frames(150);
    EXPECT_EQ(first->IsBroken(), 0);
    Frames(2);
    EXPECT_EQ(first->IsBroken(), 1) << "shaken past 600, broken the frame after";
    EXPECT_EQ(t->advances, 0);
    Frames(149);
    EXPECT_EQ(t->HasTimedOut(), 1);
    EXPECT_EQ(gm0516::IsDown(t), 1);
    EXPECT_EQ(t->advances, 1);
    EXPECT_EQ(t->step, gm0516::kTimedOutStep);
    EXPECT_EQ(t->Storey(1), second);
    // Long enough for the 240 frames of the collapse to pass, and for a second advance to show if
    // the manager made one.
    Frames(300);
    EXPECT_EQ(t->advances, 1);
    EXPECT_EQ(t->step, gm0516::kTimedOutStep);
    EXPECT_EQ(first->IsRetired(), true) << "collapsed and gone after its 240 frames";
}

TEST_F(SinkingTower, AClimbedPlayerAdvancesTheTowerAfterAHundredFramesAndTheRiderSinksOneFrameBehind)
{
    auto* t = Create<gm0516>(gm0516::kId, 0.0f);
    ASSERT_NE(t, nullptr);
    cTowerRider rider;
    rider.Position() = D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f);
    extra.push_back(&rider);
    t->SetRider(&rider);
    RoomScriptStateWords().words[0] = gm0516::kRoomHoldBit;
    gm0515* first = t->Storey(1);
    gm0515* second = t->Storey(2);
    // 20.2 above the first storey puts the player high enough to count as having climbed it.
    player.centre = D3DXVECTOR4(0.0f, first->Position().y + 20.2f, 0.0f, 1.0f);
    t->StartDescend();
    const int frames = Until([&] { return t->advances == 1; }, 200);
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(t->moving, 1);
    EXPECT_EQ(Gm0516Words().hold, 1) << "the camera holds while the room's bit is set";
    // The player is moved well below, so that no further climb starts another advance while this
    // drop is measured.
    player.centre.y = -100.0f;
    const float top = second->Position().y;
    float riderLast = rider.Position().y;
    const float previousStart = rider.previousPosition.y;
    float storeyLast = top;
    float storeyStep = 0.0f;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        // The rider's move is compared with the storey's move of the frame before. If the storey
        // sinks by s in frame 1, the rider sinks by s in frame 2; storeyStep starts at 0, so in
        // the first frame the rider must stay still.
        const float riderStep = riderLast - rider.Position().y;
        EXPECT_NEAR(riderStep, storeyStep, 1e-5f) << "frame " << f;
        // The previous position shifts by the same amount as the position, so being carried does
        // not look like movement of the rider's own.
        EXPECT_NEAR(rider.previousPosition.y - previousStart, rider.Position().y - 200.0f, 1e-4f) << "both heights move";
        storeyStep = storeyLast - second->Position().y;
        storeyLast = second->Position().y;
        riderLast = rider.Position().y;
    }
    EXPECT_NEAR(top - second->Position().y, gm0515::kHeight, 1e-4f);
    EXPECT_NEAR(200.0f - rider.Position().y, gm0515::kHeight, 1e-3f);
    EXPECT_EQ(first->action, gm0515::kCollapse);
    // The list holds the address of the local rider and must be emptied before that goes out of
    // scope.
    extra.clear();
}

TEST_F(SinkingTower, EntriesNamingOneStoreyAskItToDropOncePerEntry)
{
    auto* t = Create<gm0516>(gm0516::kId, 0.0f);
    ASSERT_NE(t, nullptr);
    gm0515* top = t->Storey(gm0516::kStoreys - 1);
    int before = 0;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        t->Advance();
        Frames(1);
        // An advance repeats the top storey in one more entry, so the three advances ask it 1, 2
        // and 3 times, 6 in all. Afterwards the last four entries name it, which the check on
        // kStoreys - 4 confirms.
        EXPECT_EQ(top->dropRequests - before, n);
        before = top->dropRequests;
    }
    EXPECT_EQ(t->Storey(gm0516::kStoreys - 4), top);
}

struct TowerWithoutStoreys : TowerTest {
    void SetUp() override
    {
        TowerTest::SetUp();
        StartPacks({gm0515::kId, gm0539::kId, gm0516::kId}, gm0515::kId);
        Gm0516Words() = cGm0516Words{};
    }
};

TEST_F(TowerWithoutStoreys, AStoreyThatCannotBeMadeFailsTheManager)
{
    // The capture has to exist before Create, since the line is logged during it.
    Hw::cDebugCapture log;
    EXPECT_EQ(ObjManager::Create(gm0516::kId, nullptr, -1), nullptr);
    EXPECT_TRUE(log.Contains("[gm0516] storey 0 not made"));
    EXPECT_EQ(Gm0516Words().placed, 0);
    // Storeys may or may not still be found after the failure; any that are must already be
    // retired.
    for (int i = 0; cObj* o = ObjManager::FindByIdIndex(gm0515::kId, i); ++i)
        EXPECT_TRUE(o->IsRetired());
}

} // namespace
