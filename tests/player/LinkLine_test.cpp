// The link line (et0001): its two-bone model stretched between its
// ends (attached ends follow their bones, fixed ones stay, a retired end
// object keeps its last point, the life runs out), and the haul (282)
// stretching it from the player's hand to the soldier.

#include "FixturePlayerTest.h"
#include "HaulPack.h"

#include "effectobj/et0001.h"
#include "enemy/cScriptedPartner.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/SampleEf2.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "scene/ComboManager.h"
#include "scene/cButtonMash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kLineHaul = 282;

// The line's model: two bones at the origin.
fixtures::Bytes LineModel()
{
    fixtures::WmbModel m;
    m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
    m.materials = {fixtures::WmbMaterial{0, {0}, {}}};
    fixtures::WmbMesh mesh;
    mesh.boundsKind = 1;
    mesh.radius = 1.0f;
    mesh.batches[0].hasBones = true;
    mesh.batches[0].bones = {0, 1};
    m.meshes = {mesh};
    for (int i = 0; i < 2; ++i) {
        fixtures::WmbBone b;
        b.id = i;
        b.parent = -1;
        m.bones.push_back(b);
    }
    return fixtures::WriteWmb(m).bytes;
}

D3DXVECTOR3 LineBoneAt(const cModelNode* n)
{
    return D3DXVECTOR3(n->world._41, n->world._42, n->world._43);
}

D3DXVECTOR3 LineBoneForward(const cModelNode* n)
{
    return D3DXVECTOR3(n->world._31, n->world._32, n->world._33);
}

struct LinkLineTest : player_test::cFixturePlayerTest {
    fixtures::Bytes core, pack;

    void SetUp() override
    {
        cFixturePlayerTest::SetUp();
        if (HasFatalFailure())
            return;
        core = fixtures::BuildDat(
            {{"et0001.wmb", "wmb", LineModel()}, {"et0001.wtb", "wtb", fixtures::PlaceholderWtb()}});
        ASSERT_EQ(FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat"), 1);
    }
    et0001* MakeLine()
    {
        return dynamic_cast<et0001*>(ObjManager::Create(et0001::kId, nullptr, -1));
    }
    cScriptedPartner* Partner(const D3DXVECTOR4& at)
    {
        auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        o->objId = 0x20000;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = o->centre = at;
        o->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        return o;
    }
};

TEST_F(LinkLineTest, TheBonesLieOnTheEndsFacingEachOther)
{
    et0001* line = MakeLine();
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->GetBone(0), nullptr);
    ASSERT_NE(line->GetBone(1), nullptr);
    EXPECT_FALSE(line->IsActive()) << "the model itself is not drawn";
    const cModelNode* hand = p->GetBone(12);
    ASSERT_NE(hand, nullptr);
    const struct {
        const char* what;
        D3DXVECTOR4 far;
    } cases[] = {
        {"ahead and up", {0.0f, 3.0f, 4.0f, 1.0f}},
        {"to the side below", {-5.0f, -1.0f, 0.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        et0001::AttachStart(line, p, 12, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        et0001::SetEndPoint(line, c.far);
        line->PreUpdate();
        line->PostUpdate();
        const D3DXVECTOR3 start = LineBoneAt(hand);
        const D3DXVECTOR3 a = LineBoneAt(line->GetBone(0)), b = LineBoneAt(line->GetBone(1));
        EXPECT_NEAR(a.x, start.x, 1e-5f);
        EXPECT_NEAR(a.y, start.y, 1e-5f);
        EXPECT_NEAR(a.z, start.z, 1e-5f);
        EXPECT_NEAR(b.x, c.far.x, 1e-5f);
        EXPECT_NEAR(b.y, c.far.y, 1e-5f);
        EXPECT_NEAR(b.z, c.far.z, 1e-5f);
        // Each bone's forward axis points at the other end.
        D3DXVECTOR3 along = b - a;
        D3DXVec3Normalize(&along, &along);
        const D3DXVECTOR3 f0 = LineBoneForward(line->GetBone(0)), f1 = LineBoneForward(line->GetBone(1));
        EXPECT_NEAR(D3DXVec3Dot(&along, &f0), 1.0f, 1e-4f);
        EXPECT_NEAR(D3DXVec3Dot(&along, &f1), -1.0f, 1e-4f);
    }
    // The attached end follows its bone.
    p->Position() = D3DXVECTOR4(2.0f, 0.0f, -3.0f, 1.0f);
    p->UpdateMatrices();
    line->PostUpdate();
    const D3DXVECTOR3 moved = LineBoneAt(hand), a = LineBoneAt(line->GetBone(0));
    EXPECT_NEAR(a.x, moved.x, 1e-5f);
    EXPECT_NEAR(a.z, moved.z, 1e-5f);
    // Two ends at one point: pitch and yaw 0.
    et0001::AttachEndToPoint(line, D3DXVECTOR4(moved.x, moved.y, moved.z, 1.0f));
    line->PostUpdate();
    const D3DXVECTOR3 f = LineBoneForward(line->GetBone(1));
    EXPECT_NEAR(f.z, 1.0f, 1e-6f);
    line->Retire();
}

TEST_F(LinkLineTest, ARetiredEndKeepsItsLastPointAndTheLifeEndsTheLine)
{
    et0001* line = MakeLine();
    ASSERT_NE(line, nullptr);
    // The far end on a bone of another object (a line of its own, its bone
    // placed by hand).
    et0001* holder = MakeLine();
    ASSERT_NE(holder, nullptr);
    cModelNode* bone = holder->GetBone(0);
    ASSERT_NE(bone, nullptr);
    D3DXMatrixRotationX(&bone->world, 1.5707964f);  // its y axis turned onto z
    bone->world._41 = 1.0f;
    bone->world._42 = 2.0f;
    bone->world._43 = 6.0f;
    et0001::AttachStart(line, p, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    et0001::AttachEnd(line, holder, 0, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    line->PreUpdate();
    line->PostUpdate();
    EXPECT_NEAR(line->endPoint.x, 1.0f, 1e-5f);
    EXPECT_NEAR(line->endPoint.y, 2.0f, 1e-5f);
    EXPECT_NEAR(line->endPoint.z, 7.0f, 1e-5f) << "the offset turned by the bone";
    bone->world._41 = 9.0f;
    holder->Retire();
    line->PreUpdate();
    line->PostUpdate();
    EXPECT_EQ(line->ends[1].Get(), nullptr);
    EXPECT_NEAR(line->endPoint.x, 1.0f, 1e-5f) << "kept where it was";
    EXPECT_NEAR(line->endPoint.z, 7.0f, 1e-5f);

    // No life: it never runs out; three frames of life: it stops on the third.
    et0001::StartEffect(line, 0x10000, 164);
    for (int f = 0; f < 5; ++f)
        line->PostUpdate();
    EXPECT_EQ(line->effectNumber, 164);
    // Both names of the life: the weapons' and the linked actions'.
    for (bool params : {false, true}) {
        SCOPED_TRACE(params);
        et0001::AttachStart(line, p, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        et0001::StartEffect(line, 0x10000, 164);
        if (params)
            et0001::SetParams(line, 3.0f, 0.0f);
        else
            et0001::SetLifetime(line, 3.0f, 0);
        int frames = 0;
        while (line->effectNumber >= 0 && frames < 10) {
            line->PostUpdate();
            ++frames;
        }
        EXPECT_EQ(frames, 3);
        EXPECT_EQ(line->ends[0].Get(), nullptr);
        EXPECT_FLOAT_EQ(line->lifetime, 0.0f);
    }
    line->Retire();
}

// The haul (whole player frames) draws the line from the player's hand bone
// toward the soldier and then holds it on the soldier's bone 40, starting
// the line's effect (164 of the player's bank) once.
TEST_F(LinkLineTest, TheHaulStretchesTheLineFromTheHandToTheSoldier)
{
    cButtonMash::Reset();
    ComboManager::Restore();
    pack = player_test::HaulPack();
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "em000e.dat"), 1);
    // The player's first line object is its tether.
    if (p->assistant[0] != nullptr)
        p->assistant[0]->Retire();
    et0001* line = MakeLine();
    ASSERT_NE(line, nullptr);
    p->assistant[0] = line;
    p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    cScriptedPartner* e = Partner({0.0f, 0.0f, 2.0f, 1.0f});
    p->EnterAction282(e);
    ASSERT_TRUE(p->IsAction(0, kLineHaul));
    int starts = 0;
    bool reachedFree = false;
    for (int f = 0; f < 6 && p->IsAction(0, kLineHaul); ++f) {
        world.Frame();
        e->Step();
        line->PostUpdate();
        // Hauling is a forced action throughout: the soldier stays linked.
        EXPECT_EQ(p->mForcedAction, 1) << f;
        EXPECT_EQ(p->linkPartner, e) << f;
        starts += et0001::LastCall().call == et0001::eCall::StartEffect ? 1 : 0;
        EXPECT_EQ(line->ends[0].Get(), p) << f;
        EXPECT_EQ(line->endBones[0], 12) << f;
        if (line->endAtPoint != 0)
            reachedFree = true;
        EXPECT_FLOAT_EQ(line->params[0], 20.0f);
    }
    EXPECT_TRUE(reachedFree) << "the far end travels free before it holds";
    EXPECT_EQ(line->ends[1].Get(), e);
    EXPECT_EQ(line->endBones[1], 40);
    EXPECT_EQ(line->effectNumber, 164);
    EXPECT_EQ(line->effectOwner, 0x10000u);
    EXPECT_GE(starts, 1);
    // Let go, the line lives out the 20 frames the haul renewed last (the
    // first of them counted in that frame's post-update).
    p->SetAction(cObj::kModeNormal, 0, 0, 0);
    int after = 0;
    while (line->effectNumber >= 0 && after < 40) {
        line->PostUpdate();
        ++after;
    }
    EXPECT_EQ(after, 19);
    p->assistant[0] = nullptr;
    line->Retire();
    e->Retire();
    cButtonMash::Reset();
    ComboManager::Shutdown();
}

} // namespace
