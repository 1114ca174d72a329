// The pole spin's launch marker, the player's surface contact marker
// (et0014) placed as its kind 1: the spin asks for it on the next pole each
// frame, withdraws it at the launch, asks nothing once it has left the spin
// another way, and without the marker child skips the aim and still
// launches.

#include "PlayerFixture.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "gimmick/high/gm7f04.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr float kMarkerPi = 3.14159265f;

struct PoleMarkerTest : ::testing::Test {
    std::unique_ptr<player_test::cPlayerWorld> world;
    pl0000* p = nullptr;
    std::vector<cObj*> placed;
    cObj* child = nullptr;
    cObj* standIn = nullptr;

    // The player on a motion pack with the spin's motion; a bare object
    // stands in for its marker child (the player only asks it).
    void Build(bool marker = true)
    {
        std::vector<fixtures::DatMember> members{
            {"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())},
            {"pl0010_00b.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())},
            {"pl0010_00b_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})}};
        world = std::make_unique<player_test::cPlayerWorld>(player_test::cPlayerPacks().costume,
                                                            fixtures::BuildDat(members));
        ASSERT_TRUE(world->ready);
        p = world->MakePlayer();
        ASSERT_NE(p, nullptr);
        p->hp = p->maxHp = 1000;
        p->timeScale = 1.0f;
        p->groundFlag = 1;
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // The camera looks along +z from behind.
        p->stick.mCameraYaw = kMarkerPi;
        child = p->targetMarker;
        standIn = marker ? ObjNew<cGameObj>(ObjManager::Heap().GetHeap()) : nullptr;
        p->targetMarker = standIn;
        p->wallMarkerRequest.kind = -1;
    }
    void TearDown() override
    {
        if (p != nullptr)
            p->targetMarker = child;
        {
            HwLockGuard hold(ObjManager::Lock());
            cObjListBase& list = ObjManager::List(kObjListMain);
            for (auto* n = list.Begin(); n != list.End();)
                n = std::find(placed.begin(), placed.end(), cObjListBase::ObjOf(n)) != placed.end() ? list.Erase(n)
                                                                                                    : n->next;
        }
        if (standIn != nullptr)
            standIn->Destroy(true);
        world.reset();
    }
    gm7f04* Pole(const D3DXVECTOR4& at)
    {
        auto* o = AsGm7f04(ObjFactoryCreate(ObjManager::Heap(), gm7f04::kPoleId));
        if (o == nullptr)
            return nullptr;
        o->objId = gm7f04::kPoleId;
        o->buildContext = &ObjManager::BuildContext();
        o->flags.fetch_or(cObj::kFlagGameObj);
        o->Activate();
        o->Position() = o->centre = at;
        o->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        placed.push_back(o);
        return o;
    }
    void Frame(bool press = false)
    {
        p->mPadInput.pressed = press ? cGameProgress::GetActionButtons(0) : 0;
        p->DispatchAction();
    }
    // A frame whose request the marker took (as its post-update does).
    int Taken(bool press = false)
    {
        p->wallMarkerRequest.kind = -1;
        Frame(press);
        return p->wallMarkerRequest.kind;
    }
    static D3DXVECTOR4 Aim(const pl0000& player)
    {
        const float* a = player.actionWork.actVec;
        return D3DXVECTOR4(a[0], a[1], a[2], a[3]);
    }
};

TEST_F(PoleMarkerTest, TheSpinAsksForTheMarkerOnTheNextPoleAndWithdrawsItAtTheLaunch)
{
    Build();
    gm7f04* first = Pole(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(Pole(D3DXVECTOR4(0.0f, 0.0f, 12.0f, 1.0f)), nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(p->wallMarkerRequest.kind, -1);
    p->EnterAction374(first);
    // The spin's first frame starts it; the aim runs from the next.
    Taken();
    for (int f = 1; f < 40; ++f)
        ASSERT_EQ(Taken(), 1) << "frame " << f;
    ASSERT_TRUE(p->IsAction(0, 374));
    EXPECT_NEAR(p->wallMarkerRequest.point.z, 12.0f, 0.05f);
    EXPECT_NEAR(p->wallMarkerRequest.point.y, 2.5f, 0.05f);
    EXPECT_EQ(Taken(true), -1) << "the launch withdraws the frame's request";
    EXPECT_FALSE(p->IsAction(0, 374)) << "launched";
    EXPECT_EQ(Taken(), -1);

    // The next spin asks again, for the same marker.
    p->EnterAction374(first);
    Taken();
    for (int f = 1; f < 5; ++f)
        EXPECT_EQ(Taken(), 1) << "frame " << f;
    EXPECT_EQ(p->targetMarker, standIn);
}

// The aim is the surface contact marker's kind 1, at the smoothed point,
// its up axis toward the player; without the child nothing is asked.
TEST_F(PoleMarkerTest, TheAimAsksForTheContactMarkerOfKind1)
{
    Build();
    gm7f04* first = Pole(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(Pole(D3DXVECTOR4(0.0f, 0.0f, 12.0f, 1.0f)), nullptr);
    ASSERT_NE(first, nullptr);
    p->EnterAction374(first);
    for (int f = 0; f < 40; ++f)
        Taken();
    ASSERT_TRUE(p->IsAction(0, 374));
    EXPECT_EQ(p->wallMarkerRequest.kind, 1);
    const D3DXVECTOR4 aim = Aim(*p);
    EXPECT_FLOAT_EQ(p->wallMarkerRequest.point.x, aim.x);
    EXPECT_FLOAT_EQ(p->wallMarkerRequest.point.y, aim.y);
    EXPECT_FLOAT_EQ(p->wallMarkerRequest.point.z, aim.z);
    EXPECT_NEAR(p->wallMarkerRequest.point.z, 12.0f, 0.05f);
    EXPECT_LT(p->wallMarkerRequest.direction.z, -0.9f) << "from the pole back toward the player";
}

// A spin left by another way than its launch (a hit, an event) asks no
// more: the marker's next post-update takes its effect away.
TEST_F(PoleMarkerTest, ASpinLeftAnotherWayAsksForNoMarker)
{
    Build();
    gm7f04* first = Pole(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(first, nullptr);
    p->EnterAction374(first);
    Taken();
    for (int f = 1; f < 3; ++f)
        EXPECT_EQ(Taken(), 1);
    p->SetAction(0, 0, 0, 0);
    EXPECT_EQ(Taken(), -1);
}

// Without the marker child the aim and its smoothing are skipped and the
// launch still works.
TEST_F(PoleMarkerTest, WithoutTheMarkerTheAimIsSkippedAndTheSpinStillLaunches)
{
    Build(false);
    gm7f04* first = Pole(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(Pole(D3DXVECTOR4(0.0f, 0.0f, 12.0f, 1.0f)), nullptr);
    ASSERT_NE(first, nullptr);
    p->EnterAction374(first);
    for (int f = 0; f < 40; ++f)
        EXPECT_EQ(Taken(), -1);
    ASSERT_TRUE(p->IsAction(0, 374));
    EXPECT_FLOAT_EQ(Aim(*p).z, 0.0f) << "no smoothing";
    Taken(true);
    EXPECT_FALSE(p->IsAction(0, 374)) << "launched";
}

} // namespace
