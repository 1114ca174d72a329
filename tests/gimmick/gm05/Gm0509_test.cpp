// Room r510's flying body gm0509, carrier gm050c and launcher gm050d on
// their fixture packs: the body's path waits for the riders' placing and
// restarts on ForceFly; its cue and loop effect follow game flag bit
// 0x400000 the same frame; the launcher's FREEZE meshes; the carrier's
// rest frame.

#include "SmallGimmickWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/Gm05PackWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "model/cModelMesh.h"
#include "gimmick/gm05/R510Hooks.h"
#include "gimmick/gm05/gm0509.h"
#include "gimmick/gm05/gm050c.h"
#include "gimmick/gm05/gm050d.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFlags.h"

#include <gtest/gtest.h>

namespace {

int gPlaced = 0;

struct Gm0509Test : SmallGimmickTest {
    fixtures::Bytes body = fixtures::Gm0509Pack(), carrier = fixtures::Gm050cPack(),
                    launcher = fixtures::Gm050dPack();
    bool ownsRegistry = false;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        ASSERT_EQ(FileRegistry::Add(body.data(), static_cast<std::uint32_t>(body.size()), "gm0509.dat"), 1);
        gPlaced = 0;
        R510Hooks::SetPlaceForRide([](cGameObj*) { return gPlaced; });
    }
    void TearDown() override
    {
        GameFlags::ClearBits(ObjFlags::kAppWord, gm0509::kMuteBit);
        R510Hooks::ClearAll();
        FileRegistry::Remove(body.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        SmallGimmickTest::TearDown();
    }
    template <class T>
    T* Own(std::uint32_t id, const fixtures::Bytes& pack)
    {
        auto* g = Make<T>(id);
        if (g == nullptr)
            return nullptr;
        g->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        return g->Init() == 1 ? g : nullptr;
    }
};

TEST_F(Gm0509Test, ThePathWaitsForTheRidersAndForceFlyRestartsIt)
{
    gm0509* g = Own<gm0509>(gm0509::kId, body);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Position(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(g->action, gm0509::kActionIdle);
    g->Fly();
    for (int f = 0; f < 3; ++f)
        Frame(*g);
    EXPECT_EQ(g->step, 0) << "the riders not placed yet";
    EXPECT_EQ(g->Position(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    gPlaced = 1;
    Frame(*g);
    EXPECT_EQ(g->step, 1);
    g->Fly();
    EXPECT_EQ(g->step, 1) << "already flying";
    g->ForceFly();
    EXPECT_EQ(g->step, 0) << "from its first frame";
    g->Stop();
    EXPECT_EQ(g->action, gm0509::kActionIdle);
}

TEST_F(Gm0509Test, TheCueAndLoopEffectAreSilentWhileTheFlagBitStaysSet)
{
    // The cue follows the bit in flight only; idle it keeps its word.
    for (const int action : {int{gm0509::kActionIdle}, int{gm0509::kActionFly}}) {
        gm0509* g = Own<gm0509>(gm0509::kId, body);
        ASSERT_NE(g, nullptr);
        g->SetAction(0, action, 0, 0);
        g->cueMuted = 0;
        GameFlags::SetBits(ObjFlags::kAppWord, gm0509::kMuteBit);
        for (int f = 0; f < 3; ++f) {
            g->PreUpdate();
            EXPECT_EQ(g->loopMuted, 1);
            EXPECT_EQ(g->cueMuted, action == gm0509::kActionFly ? 1 : 0);
        }
        GameFlags::ClearBits(ObjFlags::kAppWord, gm0509::kMuteBit);
        g->PreUpdate();
        EXPECT_EQ(g->loopMuted, 0) << "back the frame it clears";
        EXPECT_EQ(g->cueMuted, 0);
    }
}

// Events and room scripts reach the body through the command slot.
TEST_F(Gm0509Test, TheEventCommandOneDisablesTheCollisionChain)
{
    gm0509* g = Own<gm0509>(gm0509::kId, body);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->mesh, nullptr);
    cGameObj* o = g;
    o->SetSwitch(0);
    EXPECT_FALSE(g->mesh->TestFlags(cHitScrBase::kDisabled)) << "command 0 means nothing";
    o->SetSwitch(1);
    EXPECT_TRUE(g->mesh->TestFlags(cHitScrBase::kDisabled));
}

TEST_F(Gm0509Test, TheLaunchersFreezeMeshesMatchFromOneAndTheRestStayZero)
{
    gm050d* g = Own<gm050d>(gm050d::kId, launcher);
    ASSERT_NE(g, nullptr);
    // "FREEZE_10_b" and "FREEZE_11" match 1 first; the last such mesh wins.
    const std::int32_t want[gm050d::kFreezeCount] = {4, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int n = 0; n < gm050d::kFreezeCount; ++n)
        EXPECT_EQ(g->freezeMeshes[n], want[n]) << n + 1;
}

TEST_F(Gm0509Test, TheCarrierKeepsBoneOnesWorldMatrixAsItsRestFrame)
{
    auto* g = Make<gm050c>(gm050c::kId);
    ASSERT_NE(g, nullptr);
    g->ownPack.Set(carrier.data(), static_cast<std::uint32_t>(carrier.size()));
    g->Position() = D3DXVECTOR4(10.0f, 20.0f, 30.0f, 1.0f);
    ASSERT_EQ(g->Init(), 1);
    const D3DXMATRIX rest = g->GetBone(1)->world;
    EXPECT_EQ(g->restMatrix, rest);
    EXPECT_FLOAT_EQ(g->restMatrix._41, rest._41);
    g->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    g->UpdateMatrices();
    EXPECT_EQ(g->restMatrix, rest) << "kept from Init";
}

// Three unit boxes along x at 0, 10 and 20 (bone 1's frame). A sight along
// z through x 10.7 crosses the second box whole but misses its half-width
// box; one through x 20 crosses the third; mesh 0 is never faded.
TEST_F(Gm0509Test, TheOccluderFadeHalvesTheBoxesSkipsItsMeshAndStepsAnEighth)
{
    fixtures::WmbModel m = fixtures::MotionTestModel(3);
    const fixtures::WmbMesh mesh = m.meshes[0];
    m.meshes.clear();
    for (int i = 0; i < 3; ++i) {
        fixtures::WmbMesh e = mesh;
        e.name = "m" + std::to_string(i);
        const float x = 10.0f * static_cast<float>(i);
        e.centre[0] = x;
        e.boxMax[0] = x + 1.0f;
        e.boxMin[0] = x - 1.0f;
        m.meshes.push_back(e);
    }
    const fixtures::WmbImage image = fixtures::WriteWmb(m);
    auto* g = Make<gm0509>(gm0509::kId);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->LoadModel(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size()), 1);
    g->SetMeshFlag(0x4000000, 1);
    g->UpdateMatrices();
    const D3DXMATRIX& w = g->GetBone(1)->world;
    auto sightAt = [&](float x) {
        D3DXVECTOR3 a(x, 0.0f, -20.0f), b(x, 0.0f, 20.0f), pa, pb;
        D3DXVec3TransformCoord(&pa, &a, &w);
        D3DXVec3TransformCoord(&pb, &b, &w);
        return ObjOcclusionFade::MakeSight(pa, pb);
    };
    struct Case {
        float x;
        float alpha[3];
    };
    const Case cases[] = {
        {0.0f, {1.0f, 1.0f, 1.0f}},
        {10.7f, {1.0f, 1.0f, 1.0f}},
        {20.0f, {1.0f, 1.0f, 0.875f}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            g->GetMesh(i)->SetFadeAlpha(1.0f);
        g->FadeOccluders(sightAt(c.x));
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(g->GetMesh(i)->GetFadeAlpha(), c.alpha[i]) << "sight x " << c.x << " mesh " << i;
    }
    // The shared fade takes the whole box and every mesh: the second mesh
    // fades at 10.7, the first at 0.
    g->GetMesh(1)->SetFadeAlpha(1.0f);
    ObjOcclusionFade::PerMeshIn(*g, sightAt(10.7f), w, 0);
    EXPECT_LT(g->GetMesh(1)->GetFadeAlpha(), 1.0f);
    ObjOcclusionFade::PerMeshIn(*g, sightAt(0.0f), w, 0);
    EXPECT_LT(g->GetMesh(0)->GetFadeAlpha(), 1.0f);
}

} // namespace
