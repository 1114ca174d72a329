// The pole spin's launch marker: made by the player when a spin starts,
// with the model of the motion pack hidden until the aim places it on the
// next pole, hidden at the launch, hidden by itself when its poser stops
// without one, and let go of when the object goes.

#include "PlayerFixture.h"
#include "demodata/DemoWindowLayout.h"
#include "effectobj/TargetMarker.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "gimmick/gm7f04.h"
#include "model/cModelMesh.h"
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
    fixtures::Bytes corePack;

    // The player on a motion pack with the spin's motion and, when asked,
    // the resident pack with the marker's model.
    void Build(bool markerModel)
    {
        std::vector<fixtures::DatMember> members{
            {"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())},
            {"pl0010_00b.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())},
            {"pl0010_00b_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})}};
        world = std::make_unique<player_test::cPlayerWorld>(player_test::cPlayerPacks().costume,
                                                            fixtures::BuildDat(members));
        ASSERT_TRUE(world->ready);
        if (markerModel) {
            corePack = fixtures::BuildDat(demodata::TargetMarkerMembers());
            ASSERT_EQ(FileRegistry::Add(corePack.data(), static_cast<std::uint32_t>(corePack.size()), "core.dat"), 1);
        }
        p = world->MakePlayer();
        ASSERT_NE(p, nullptr);
        p->hp = p->maxHp = 1000;
        p->timeScale = 1.0f;
        p->groundFlag = 1;
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // The camera looks along +z from behind.
        p->stick.mCameraYaw = kMarkerPi;
    }
    void TearDown() override
    {
        // The marker leaves the list with the poles, before its pack goes.
        if (p != nullptr && p->targetMarker != nullptr)
            placed.push_back(p->targetMarker);
        {
            HwLockGuard hold(ObjManager::Lock());
            cObjListBase& list = ObjManager::List(kObjListMain);
            for (auto* n = list.Begin(); n != list.End();)
                n = std::find(placed.begin(), placed.end(), cObjListBase::ObjOf(n)) != placed.end() ? list.Erase(n)
                                                                                                    : n->next;
        }
        if (p != nullptr)
            p->targetMarker = nullptr;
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
    static bool InMainList(const cObj* o)
    {
        HwLockGuard hold(ObjManager::Lock());
        cObjListBase& list = ObjManager::List(kObjListMain);
        for (auto* n = list.Begin(); n != list.End(); n = n->next)
            if (cObjListBase::ObjOf(n) == o)
                return true;
        return false;
    }
    static bool Drawn(const TargetMarker& m)
    {
        return m.GetMeshCount() > 0 && (m.GetMesh(0)->GetFlags() & cModelMesh::kShown) != 0;
    }
};

TEST_F(PoleMarkerTest, TheSpinMakesItsMarkerShowsItOnTheNextPoleAndHidesItAtTheLaunch)
{
    Build(true);
    gm7f04* first = Pole(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(Pole(D3DXVECTOR4(0.0f, 0.0f, 12.0f, 1.0f)), nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(p->targetMarker, nullptr);
    p->EnterAction374(first);
    Frame();
    TargetMarker* marker = p->targetMarker;
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(InMainList(marker));
    ASSERT_EQ(marker->hasModel, 1);
    EXPECT_FALSE(Drawn(*marker)) << "hidden until the aim places it";
    for (int f = 0; f < 40; ++f)
        Frame();
    ASSERT_TRUE(p->IsAction(0, 374));
    EXPECT_EQ(marker->displayMode, 1);
    EXPECT_TRUE(Drawn(*marker));
    EXPECT_NEAR(marker->Position().z, 12.0f, 0.05f);
    EXPECT_NEAR(marker->Position().y, 2.5f, 0.05f);
    Frame(true);
    EXPECT_FALSE(p->IsAction(0, 374)) << "launched";
    EXPECT_EQ(marker->displayMode, 0);
    EXPECT_FALSE(Drawn(*marker));

    // The next spin takes the same marker.
    p->EnterAction374(first);
    for (int f = 0; f < 5; ++f)
        Frame();
    EXPECT_EQ(p->targetMarker, marker);
    EXPECT_TRUE(Drawn(*marker));
}

// The aim is also the surface contact marker's kind 1, at the same smoothed
// point, its up axis toward the player; without the child nothing is asked.
TEST_F(PoleMarkerTest, TheAimAsksForTheContactMarkerOfKind1)
{
    Build(false);
    gm7f04* first = Pole(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(Pole(D3DXVECTOR4(0.0f, 0.0f, 12.0f, 1.0f)), nullptr);
    ASSERT_NE(first, nullptr);
    cObj* const child = p->mWallMarker;
    // The player itself stands in for its surface marker child.
    p->mWallMarker = p;
    p->EnterAction374(first);
    for (int f = 0; f < 40; ++f) {
        p->wallMarkerRequest.kind = -1;
        Frame();
    }
    ASSERT_TRUE(p->IsAction(0, 374));
    ASSERT_NE(p->targetMarker, nullptr);
    EXPECT_EQ(p->wallMarkerRequest.kind, 1);
    const D3DXVECTOR4& aim = p->targetMarker->Position();
    EXPECT_FLOAT_EQ(p->wallMarkerRequest.point.x, aim.x);
    EXPECT_FLOAT_EQ(p->wallMarkerRequest.point.y, aim.y);
    EXPECT_FLOAT_EQ(p->wallMarkerRequest.point.z, aim.z);
    EXPECT_NEAR(p->wallMarkerRequest.point.z, 12.0f, 0.05f);
    EXPECT_LT(p->wallMarkerRequest.direction.z, -0.9f) << "from the pole back toward the player";
    p->mWallMarker = nullptr;
    p->wallMarkerRequest.kind = -1;
    Frame();
    EXPECT_EQ(p->wallMarkerRequest.kind, -1);
    p->mWallMarker = child;
}

// A spin left by another way than its launch (a hit, an event) poses no
// more: the marker's next pre-update but one hides it.
TEST_F(PoleMarkerTest, TheMarkerHidesItselfWhenNoPoseComes)
{
    Build(true);
    gm7f04* first = Pole(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(first, nullptr);
    p->EnterAction374(first);
    // The phases' order: the marker's pre-update, then the player's frame.
    for (int f = 0; f < 3; ++f) {
        if (p->targetMarker != nullptr)
            p->targetMarker->PreUpdate();
        Frame();
    }
    TargetMarker* marker = p->targetMarker;
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(Drawn(*marker));
    p->SetAction(0, 0, 0, 0);
    marker->PreUpdate();
    EXPECT_TRUE(Drawn(*marker)) << "posed since the last look";
    marker->PreUpdate();
    EXPECT_FALSE(Drawn(*marker));
    EXPECT_EQ(marker->displayMode, 0);
}

// Without its model the marker still aims; an object that goes is let go of,
// and the player retires the marker it made when it goes itself.
TEST_F(PoleMarkerTest, TheMarkerWithoutAModelAimsAndIsLetGoWithTheObject)
{
    Build(false);
    gm7f04* first = Pole(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(first, nullptr);
    p->EnterAction374(first);
    for (int f = 0; f < 3; ++f)
        Frame();
    TargetMarker* marker = p->targetMarker;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->hasModel, 0);
    EXPECT_EQ(marker->displayMode, 1);
    p->ForgetObject(marker);
    EXPECT_EQ(p->targetMarker, nullptr);
    p->targetMarker = marker;
    p->RetireTargetMarker();
    EXPECT_EQ(p->targetMarker, nullptr);
    EXPECT_TRUE(marker->IsRetired());
    placed.push_back(marker);
}

} // namespace
