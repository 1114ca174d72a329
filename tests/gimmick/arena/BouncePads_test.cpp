// The bounce pads gm055e, gm055f and gm056c: a destroyed gm055e pad grows
// back only behind the object from the player (never with the player
// straight above it) and only after its 180 frames; a present pad has
// collision only near the player; em0600's sweep takes the pads 60 to 90
// degrees round its bone 6; across objects the nearest pad at least 5 away
// wins and pulses for one frame, a frame later; gm055f's point lies 4.5
// short of its pad and a game flag stops its search.

#include "SmallGimmickWorld.h"

#include "fixtures/motion/Gm05PadLampPacks.h"
#include "gimmick/gm05/BouncePads.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/thread/HwCriticalSection.h"
#include "model/cModelMesh.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/PlayerCore.h"
#include "obj/cObjList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bounce_pads_test {

// Puts real pad objects into the main object list, where the pads' searches across objects can
// find them, and takes them out again afterwards. The player core, the game flags and the object
// list outlive a test, so SetUp and TearDown reset what the tests change in them.
struct BouncePadsTest : SmallGimmickTest {
    // Nodes of the objects this test put in the main list, kept so that TearDown can retire and
    // erase them.
    std::vector<cObjListBase::cNode*> listed;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        PlayerCore().grounded = 1;
        PlayerCore().bounceRequests = 0;
        Stand(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    void TearDown() override
    {
        // The object is reached through its node, so retiring has to come before the nodes are
        // erased.
        for (cObjListBase::cNode* n : listed)
            cObjListBase::ObjOf(n)->Retire();
        ColMeshManager::Prune();
        {
            // The inner block lets go of the list lock before the base class's TearDown runs.
            HwLockGuard hold(ObjManager::Lock());
            for (cObjListBase::cNode* n : listed)
                ObjManager::List(kObjListMain).Erase(n);
        }
        PlayerCore().grounded = 0;
        // The player must not keep pointing at a pad's collision mesh once the pad is gone.
        player.groundMesh = nullptr;
        GameFlags::Word(gm055f::kStopWord).fetch_and(~gm055f::kStopBit);
        SmallGimmickTest::TearDown();
    }
    // Sets position and centre together and then rebuilds the matrices, so that none of them still
    // describes the old place.
    void Stand(const D3DXVECTOR4& at)
    {
        player.Position() = player.centre = at;
        player.UpdateMatrices();
    }
    // Moves an object from the fixture's own collection to the main list. From then on TearDown
    // handles it through its node, so it must not stay in both.
    void List(cObj* o)
    {
        auto it = std::find(objects.begin(), objects.end(), o);
        if (it != objects.end())
            objects.erase(it);
        HwLockGuard hold(ObjManager::Lock());
        listed.push_back(ObjManager::List(kObjListMain).Insert(o, false));
    }
    // Gives an object its pack and its place. The bytes stay in packs after this returns, because
    // ownPack is set from a pointer to them. It has to run before Init or LoadOwnModel.
    cObj* Own(cObj* o, const std::vector<D3DXVECTOR3>& bones, int meshes, const D3DXVECTOR4& at)
    {
        packs.push_back(fixtures::PadPack(bones, meshes, bank.bytes, collision));
        o->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        o->Position() = at;
        return o;
    }
    // Makes a pad, gives it a pack with these bones, initialises it and lists it. Null means that
    // a step failed, so the tests assert on the result before using it. Without a mesh count there
    // is one mesh for each bone.
    template <class T>
    T* Pad(const std::vector<D3DXVECTOR3>& bones, const D3DXVECTOR4& at, int meshes = 0)
    {
        auto* g = Make<T>(T::kId);
        if (g == nullptr)
            return nullptr;
        Own(g, bones, std::max(meshes, static_cast<int>(bones.size())), at);
        if (g->Init() != 1)
            return nullptr;
        List(g);
        return g;
    }
    // em0600 as the pads see it: bone 6 at the point.
    cGameObj* Em0600(const D3DXVECTOR3& bone6, float yaw = 0.0f)
    {
        auto* e = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        e->objId = gm055e::kEm0600;
        e->buildContext = &ObjManager::BuildContext();
        // Seven bones, because index 6 has to exist.
        std::vector<D3DXVECTOR3> bones(7, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
        bones[6] = bone6;
        Own(e, bones, 1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        e->Angles().y = yaw;
        e->hp = 1;
        if (e->LoadOwnModel() != 1)
            return nullptr;
        // The yaw is set before this, so the matrices are built with it.
        e->UpdateMatrices();
        List(e);
        return e;
    }
    // Pads lie in a row at z 10 with x from -20 to 30 in steps of 10, which puts pad 2 straight
    // ahead of the object at x 0.
    static std::vector<D3DXVECTOR3> SixPads()
    {
        std::vector<D3DXVECTOR3> b;
        for (int i = 0; i < gm055e::kPads; ++i)
            b.push_back(D3DXVECTOR3(10.0f * static_cast<float>(i - 2), 0.0f, 10.0f));
        return b;
    }
    // A missing bone gives all zeros, w included, while a real one has w 1.
    static D3DXVECTOR4 BoneAt(cObj& o, int bone)
    {
        const cModelNode* n = o.GetBone(bone);
        return n != nullptr ? D3DXVECTOR4(n->world._41, n->world._42, n->world._43, 1.0f)
                            : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    }
};

TEST_F(BouncePadsTest, ADestroyedPadGrowsBackOnlyBehindTheObjectAfterItsFrames)
{
    gm055e* g = Pad<gm055e>(SixPads(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->IsPresent(2)) << "the pad meshes are present at the start";
    g->DestroyPad(2);
    EXPECT_FALSE(g->IsPresent(2));
    EXPECT_FLOAT_EQ(g->RegrowTimer[2], gm055e::kRegrowFrames);
    // Pad 2 lies at +z: the player on that side, above the object, then
    // beyond it.
    struct cStep {
        D3DXVECTOR4 at;
        int frames;
        bool present;
    };
    // The steps build on each other. The first 200 frames outlast the 180 of the timer, so from
    // then on only the player's side holds the pad back. Straight above is still not behind, and
    // one frame on the far side is then enough.
    const cStep steps[] = {{D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f), 200, false},
                           {D3DXVECTOR4(0.0f, 20.0f, 0.0f, 1.0f), 2, false},
                           {D3DXVECTOR4(0.0f, 0.0f, -30.0f, 1.0f), 1, true}};
    for (const cStep& s : steps) {
        SCOPED_TRACE(s.at.z);
        Stand(s.at);
        for (int f = 0; f < s.frames; ++f)
            Frame(*g);
        EXPECT_EQ(g->IsPresent(2), s.present);
    }
    // The player is still behind the object, so this time the restarted timer alone keeps the pad
    // away.
    g->DestroyPad(2);
    Frame(*g);
    EXPECT_FALSE(g->IsPresent(2)) << "not before its 180 frames, even behind";
}

TEST_F(BouncePadsTest, APresentPadHasCollisionOnlyNearThePlayer)
{
    gm055e* g = Pad<gm055e>(SixPads(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->ColMesh, nullptr);
    // Pad 0 at x -20, pad 5 at x 30.
    Stand(D3DXVECTOR4(-40.0f, 0.0f, 10.0f, 1.0f));
    Frame(*g);
    EXPECT_NE(g->ColMesh->IsGroupEnabled(0), 0);
    EXPECT_EQ(g->ColMesh->IsGroupEnabled(5), 0);
    // The player was 20 from pad 0 and 70 from pad 5; now it is 60 and 10. The test therefore
    // places the collision reach only somewhere between 20 and 60.
    Stand(D3DXVECTOR4(40.0f, 0.0f, 10.0f, 1.0f));
    Frame(*g);
    EXPECT_EQ(g->ColMesh->IsGroupEnabled(0), 0);
    EXPECT_NE(g->ColMesh->IsGroupEnabled(5), 0);
}

TEST_F(BouncePadsTest, Em0600sSweepTakesThePadsSixtyToNinetyDegreesRoundItsBone)
{
    // Bone 6 at the object's centre line; pads on a ring of 10 round it.
    const D3DXVECTOR3 hub(0.0f, 0.0f, 50.0f);
    std::vector<D3DXVECTOR3> bones;
    // Angles run from +z toward +x. 61 and 89 lie just inside the sweep's limits, 30 and 120
    // clearly outside.
    const float degrees[gm055e::kPads] = {30.0f, 61.0f, 75.0f, 89.0f, 120.0f, 75.0f};
    for (int i = 0; i < gm055e::kPads; ++i) {
        const float a = degrees[i] * 3.1415927f / 180.0f;
        // Pad 5 shares its 75 degrees with pad 2 but is twice as far out, so its survival shows
        // that distance counts too.
        const float r = i == 5 ? 20.0f : 10.0f;
        bones.push_back(D3DXVECTOR3(hub.x + r * std::sin(a), 0.0f, hub.z + r * std::cos(a)));
    }
    gm055e* g = Pad<gm055e>(bones, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(g, nullptr);
    ASSERT_NE(Em0600(hub), nullptr);
    Stand(D3DXVECTOR4(0.0f, 0.0f, 45.0f, 1.0f));
    g->PostUpdate();
    const bool swept[gm055e::kPads] = {false, true, true, true, false, false};
    for (int i = 0; i < gm055e::kPads; ++i)
        EXPECT_EQ(g->IsPresent(i), !swept[i]) << "pad " << i << " at " << degrees[i];
}

TEST_F(BouncePadsTest, TheNearestPadAtLeastFiveAwayWinsAndPulsesOneFrameAFrameLater)
{
    // Three single pads ahead of the player (facing +z): 3, 12 and 20 away.
    gm056c* tooNear = Pad<gm056c>({D3DXVECTOR3(0.0f, 0.0f, 0.0f)}, D3DXVECTOR4(0.0f, 0.0f, 3.0f, 1.0f));
    gm056c* near = Pad<gm056c>({D3DXVECTOR3(0.0f, 0.0f, 0.0f)}, D3DXVECTOR4(1.0f, 0.0f, 12.0f, 1.0f));
    gm056c* far = Pad<gm056c>({D3DXVECTOR3(0.0f, 0.0f, 0.0f)}, D3DXVECTOR4(0.0f, 0.0f, 20.0f, 1.0f));
    ASSERT_NE(tooNear, nullptr);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // The search is run by the pad the player stands on, which is found by comparing collision
    // meshes.
    player.groundMesh = tooNear->ColMesh;
    tooNear->PreUpdate();
    EXPECT_EQ(PlayerCore().bounceRequests, 1);
    // near stands at (1, 12), about 12.04 away, which beats the 20 of far.
    EXPECT_FLOAT_EQ(PlayerCore().bouncePoint.z, BoneAt(*near, 0).z);
    for (gm056c* g : {tooNear, near, far}) {
        g->Update();
        g->UpdateFade();
        EXPECT_EQ(g->Glow(), 1.0f) << "nothing in the search's own frame";
    }
    // The pulse travels to the winning pad through the command queue, so it can only arrive after
    // the next BeginFrame.
    ObjCommandQueue::BeginFrame();
    // Read before Update, since the expected glow is worked out from the phase as it stands now.
    // The pulse is sin(phase) + 2, against a resting glow of 1.
    const float phase = near->GlowPhase;
    for (gm056c* g : {tooNear, near, far}) {
        g->Update();
        g->UpdateFade();
    }
    EXPECT_FLOAT_EQ(near->Glow(), std::sin(phase) + 2.0f);
    EXPECT_EQ(far->Glow(), 1.0f);
    ObjCommandQueue::BeginFrame();
    near->Update();
    near->UpdateFade();
    EXPECT_EQ(near->Glow(), 1.0f) << "one frame only";
}

TEST_F(BouncePadsTest, Gm055fsPointLiesShortOfItsPadAndAFlagStopsItsSearch)
{
    // The other pads are put far off at 300, which leaves bone 3 as the nearest. It is sqrt(36 +
    // 400) = 20.88 away, so the point should lie 16.38 from the player.
    std::vector<D3DXVECTOR3> bones(gm055f::kPads, D3DXVECTOR3(0.0f, 0.0f, 300.0f));
    bones[3] = D3DXVECTOR3(6.0f, 0.0f, 20.0f);
    gm055f* f = Pad<gm055f>(bones, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    gm056c* under = Pad<gm056c>({D3DXVECTOR3(0.0f, 0.0f, 0.0f)}, D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f));
    ASSERT_NE(f, nullptr);
    ASSERT_NE(under, nullptr);
    D3DXVECTOR4 point;
    const D3DXVECTOR4 pad = BoneAt(*f, 3);
    const float toPad = std::hypot(pad.x, pad.z);
    // The player's rotation matrix plain, then turned 45 degrees (the pad
    // still ahead): the point stays on the line to the pad either way.
    for (const float turn : {0.0f, 0.7853982f}) {
        SCOPED_TRACE(turn);
        D3DXMATRIX r;
        D3DXMatrixRotationY(&r, turn);
        player.SetRotationMatrix(r);
        // The inverse is stored separately and does not follow SetRotationMatrix by itself.
        player.RebuildInverseRotation();
        // best goes in as the farthest distance allowed and comes out as the distance found, so it
        // has to be set anew for each search.
        float best = gm055f::kSearchDistance;
        ASSERT_EQ(f->FindBouncePoint(&point, &best, gm055f::kSearchAngle), 1);
        EXPECT_NEAR(std::hypot(point.x, point.z), toPad - gm055f::kShort, 1e-4f);
        EXPECT_NEAR(point.x / point.z, pad.x / pad.z, 1e-4f) << "on the line to the pad";
        EXPECT_EQ(f->LastPad, 3u);
        EXPECT_FLOAT_EQ(best, toPad - gm055f::kShort);
    }
    D3DXMATRIX plain;
    D3DXMatrixIdentity(&plain);
    player.SetRotationMatrix(plain);
    player.RebuildInverseRotation();

    player.groundMesh = f->ColMesh;
    GameFlags::Word(gm055f::kStopWord).fetch_or(gm055f::kStopBit);
    f->PreUpdate();
    EXPECT_EQ(PlayerCore().bounceRequests, 0);
    GameFlags::Word(gm055f::kStopWord).fetch_and(~gm055f::kStopBit);
    f->PreUpdate();
    EXPECT_EQ(PlayerCore().bounceRequests, 0) << "the asker's own pads are skipped";
    // Now the other object asks, and the pads of gm055f become candidates.
    player.groundMesh = under->ColMesh;
    under->PreUpdate();
    EXPECT_EQ(PlayerCore().bounceRequests, 1);
    // point was left by the turned search and this one ran unturned; they agree because the point
    // depends on the player's position and the pad, not on the facing.
    EXPECT_NEAR(PlayerCore().bouncePoint.z, point.z, 1e-4f);
}

} // namespace bounce_pads_test
