// The route structure gm030e made by the object manager from its pack: the
// children by placement parameter (the partner only for 0 and 4), the
// route's wait for the go signal and its frame continuous across the change
// of motion, its release retiring all eleven once, the mesh-fade flags
// (none over 128 meshes), the per-mesh fade with its rule, and gm0310's
// effect started once and ended once.

#include "SmallGimmickWorld.h"
#include "GimmickPackWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "gimmick/gm03/gm030e.h"
#include "gimmick/gm03/gm0310.h"
#include "gimmick/gm04/gm0411.h"
#include "gimmick/gm05/gm0620.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjOcclusionFade.h"
#include "obj/ObjSpawnInfo.h"

#include <cmath>
#include <vector>

namespace {

// Creates gm030e and its children through the object manager from packs written in memory, and
// checks how they are made, moved, faded and released. Pack() writes the model and motion data,
// the fixture starts the packs of all five ids, and Structure() then spawns a route with a chosen
// parameter. Tests step objects with Frame() or call one routine directly and read the result from
// public fields. The flight hook and game-flag word 2 are shared by the whole program, so TearDown
// resets them before it stops the packs.
constexpr int kRouteFrames = 10;

// Motion n of the route: the root's x track at 100 n + the frame.
fixtures::DatMember RouteMotion(int n)
{
    // The x value tells both the motion and the frame: frame 3 of motion 2 holds 203.
    fixtures::MotSpec mot;
    mot.frameCount = static_cast<std::uint16_t>(kRouteFrames);
    std::vector<float> xs;
    for (int f = 0; f < kRouteFrames; ++f)
        xs.push_back(100.0f * static_cast<float>(n) + static_cast<float>(f));
    mot.curves.push_back(fixtures::MotFloatCurve(-1, 0, xs));
    return {fixtures::GimmickMotionName("gm030e", n), "mot", fixtures::WriteMot(mot), false};
}

fixtures::Bytes Pack(const char* tag, int bones, int meshes, bool route)
{
    // The structure gets collision and the three route motions, while the children get motion 0
    // and no collision.
    fixtures::cGimmickPackSpec p(tag, bones, meshes);
    p.withCollision = route;
    p.withBank = true;
    if (route)
        p.extra = {RouteMotion(0), RouteMotion(1), RouteMotion(2)};
    else
        p.motions = {0};
    return fixtures::GimmickPack(p);
}

struct Gm030eTest : SmallGimmickTest {
    gimmicktest::cGimmickPackWorld packs;
    const std::vector<std::uint32_t> ids = {gm030e::kId, gm030e::kIdWheelA, gm030e::kIdWheelB, gm030e::kIdPartner,
                                            gm0310::kId};
    // StartPacks reads this during SetUp, so a derived fixture has to change it in its
    // constructor.
    int routeMeshes = 4;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        StartPacks();
    }
    void StartPacks()
    {
        ASSERT_TRUE(packs.Start(ids, {{gm030e::kId, Pack("gm030e", 14, routeMeshes, true)},
                                      {gm030e::kIdWheelA, Pack("gm03e0", 2, 1, false)},
                                      {gm030e::kIdWheelB, Pack("gm03e1", 2, 1, false)},
                                      {gm030e::kIdPartner, Pack("gm0620", 1, 1, false)},
                                      {gm0310::kId, Pack("gm0310", 1, 1, false)}}));
    }
    void TearDown() override
    {
        // Without these two resets, a hook or flag set by one test would still act in the next.
        gm030e::SetFlightStartHook(nullptr);
        GameFlags::Word(2).store(0);
        packs.StopAfterObjects({gm030e::kId, gm030e::kIdWheelA, gm030e::kIdWheelB, gm030e::kIdPartner, gm0310::kId},
                               &env.heap);
        SmallGimmickTest::TearDown();
    }
    static gm030e* Structure(std::uint32_t parameter)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.spawnWordA = parameter;
        // The cast gives null when creation fails and also when the id makes another class, so one
        // check by the caller covers both.
        return dynamic_cast<gm030e*>(ObjManager::Create(gm030e::kId, &spawn, -1));
    }
    static int Count(const cObjRef* refs, int n)
    {
        // A reference whose object has been forgotten gives null and is not counted.
        int live = 0;
        for (int i = 0; i < n; ++i)
            live += refs[i].Get() != nullptr ? 1 : 0;
        return live;
    }
};

TEST_F(Gm030eTest, TheParameterChoosesTheWheelsAndEveryStructureHasItsPartner)
{
    struct Case {
        std::uint32_t parameter;
        int wheels;
        float speed;
    };
    // Parameters 0 and 4 make no wheels, so their speed of 0 is a filler that is not checked.
    // Parameters 1 and 2 both make ten wheels and differ in the wheel speed.
    for (const Case c : {Case{0, 0, 0.0f}, Case{4, 0, 0.0f}, Case{1, 10, 3.1f}, Case{2, 10, 0.3f}}) {
        SCOPED_TRACE(c.parameter);
        gm030e* g = Structure(c.parameter);
        ASSERT_NE(g, nullptr);
        EXPECT_NE(ObjLiveAs<gm0620>(g->partner.Get()), nullptr);
        EXPECT_EQ(g->partner.Get()->Position().x, 10000.0f);
        EXPECT_EQ(Count(g->wheelsA, gm030e::kWheelsA) + Count(g->wheelsB, gm030e::kWheelsB), c.wheels);
        // The wheel slots are empty in this case, so the checks below would fail on null pointers.
        if (c.wheels == 0)
            continue;
        auto* a = ObjLiveAs<gm0411>(g->wheelsA[3].Get());
        auto* b = ObjLiveAs<gm0411>(g->wheelsB[2].Get());
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->objId, gm030e::kIdWheelA);
        EXPECT_EQ(b->objId, gm030e::kIdWheelB);
        // The child index is not the array slot: slot 3 of the first group has 9 and slot 2 of the
        // second has 12.
        EXPECT_EQ(a->childIndex, 9);
        EXPECT_EQ(b->childIndex, 12);
        EXPECT_FLOAT_EQ(a->speed, c.speed);
        EXPECT_EQ(a->GetAttachParent(), g);
    }
}

TEST_F(Gm030eTest, TheRouteWaitsForTheGoSignalAndItsFrameRunsOnAcrossTheSecondMotion)
{
    gm030e* g = Structure(0);
    ASSERT_NE(g, nullptr);
    // The hook's lambda has no capture, so it can write to a static but not to an ordinary local.
    // The static keeps its value if the test is repeated, hence the separate reset.
    static cGameObj* started = nullptr;
    started = nullptr;
    gm030e::SetFlightStartHook([](cGameObj* p) { started = p; });
    // Several frames pass without the signal to show that the wait does not end by itself.
    for (int i = 0; i < 3; ++i)
        Frame(*g);
    EXPECT_EQ(g->step, gm030e::kStepWait);
    EXPECT_EQ(g->Position().x, gm030e::RouteStart().x) << "at the route's start";
    EXPECT_EQ(started, nullptr);
    gm030e::SetStartWord(g, 1);
    Frame(*g);
    EXPECT_EQ(started, g);
    float last = g->GetRouteFrame();
    // Twenty-five frames cover two motions of 10 frames and a little more. A route frame that
    // restarted at 0 with a new motion would fall below `last`, and one that skipped ahead would
    // grow by more than 1.
    for (int i = 0; i < 2 * kRouteFrames + 5; ++i) {
        Frame(*g);
        const float now = g->GetRouteFrame();
        EXPECT_GE(now, last) << i;
        EXPECT_LE(now - last, 1.0f) << i;
        last = now;
    }
    EXPECT_EQ(g->step, gm030e::kStepLoop);
    // The base holds the 10 frames of the motion already flown, which keeps the sum of base and
    // motion frame from dropping at the change.
    EXPECT_FLOAT_EQ(g->routeFrameBase, static_cast<float>(kRouteFrames));
    // Motion 2's track starts at 200, so at its frame 3 the structure stands at the origin's x
    // plus 203.
    EXPECT_FLOAT_EQ(g->Position().x, g->routeOrigin.x + 200.0f + g->motion.GetFrame())
        << "the third motion's root track from where the second ended";
}

TEST_F(Gm030eTest, ReleaseRetiresThePartnerAndTheTenWheelsOnce)
{
    gm030e* g = Structure(3);
    ASSERT_NE(g, nullptr);
    // Plain pointers are gathered first because Release empties the references, and the children
    // could not be found through them afterwards.
    std::vector<cObj*> children = {g->partner.Get()};
    for (cObjRef& r : g->wheelsA)
        children.push_back(r.Get());
    for (cObjRef& r : g->wheelsB)
        children.push_back(r.Get());
    ASSERT_EQ(children.size(), 11u);
    for (cObj* o : children)
        ASSERT_NE(o, nullptr);
    g->Release();
    for (cObj* o : children) {
        EXPECT_TRUE(o->IsRetired());
        EXPECT_EQ(o->IsActive(), 0);
    }
    EXPECT_EQ(g->partner.Get(), nullptr);
    EXPECT_EQ(Count(g->wheelsA, gm030e::kWheelsA) + Count(g->wheelsB, gm030e::kWheelsB), 0) << "forgotten";
    // Retiring after the release shows that the emptied references can be gone through again
    // without harm to the test.
    g->Retire();
}

// Each flagged mesh fades toward the shadow value while it hides the
// player; a mesh the rule refuses and the unflagged ones stay; word 2 at
// 0x40000000 or more holds them opaque.
TEST_F(Gm030eTest, OnlyTheFlaggedMeshesFadeAndTheRuleAndWordTwoHoldThemOpaque)
{
    gm030e* g = Structure(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->meshFadeFlags[0], 0);
    // A sum of 3 over the three meshes, with mesh 0 at 0, is the flag pattern that the fades below
    // rely on.
    EXPECT_EQ(g->meshFadeFlags[1] + g->meshFadeFlags[2] + g->meshFadeFlags[3], 3);
    // The matrices are brought up to date before the bone's world matrix is used to place the
    // sight line.
    g->UpdateMatrices();
    const D3DXMATRIX& w = g->GetBone(1)->world;
    cModelMesh* m1 = g->GetMesh(1);
    ASSERT_NE(m1, nullptr);
    ASSERT_EQ(m1->GetFlags() & 0x4000001u, 0x4000001u) << "drawable";
    D3DXVECTOR3 c;
    D3DXVec3TransformCoord(&c, &m1->GetSphereCentre(), &w);
    // Five units more than the radius puts both ends of the sight line outside the mesh's sphere,
    // with the line running through its centre.
    const float r = m1->GetRadius() + 5.0f;
    const auto sight = ObjOcclusionFade::MakeSight(c - D3DXVECTOR3(0.0f, 0.0f, r), c + D3DXVECTOR3(0.0f, 0.0f, r));
    for (int i = 0; i < g->GetMeshCount(); ++i)
        g->GetMesh(i)->SetFadeAlpha(1.0f);
    // Being static, the value can be read by the lambda without a capture.
    static int refused = -1;
    refused = 2;
    auto rule = [](int mesh, const D3DXVECTOR3&) { return mesh != refused; };
    // Two steps of 0.125 take a flagged mesh from 1.0 to 0.75.
    for (int i = 0; i < 2; ++i)
        ObjOcclusionFade::FadeFlaggedMeshes(*g, sight, w, g->meshFadeFlags, gm030e::kMaxFadeMeshes, 0.125f, rule);
    EXPECT_FLOAT_EQ(g->GetMesh(0)->GetFadeAlpha(), 1.0f) << "unflagged";
    EXPECT_FLOAT_EQ(g->GetMesh(1)->GetFadeAlpha(), 0.75f);
    EXPECT_FLOAT_EQ(g->GetMesh(2)->GetFadeAlpha(), 1.0f) << "refused by the rule";
    EXPECT_FLOAT_EQ(g->GetMesh(3)->GetFadeAlpha(), 0.75f);
    // Ten more steps would take 0.75 down to -0.5 if nothing held it, so the lower limit is
    // certain to be met. No rule is passed this time.
    for (int i = 0; i < 10; ++i)
        ObjOcclusionFade::FadeFlaggedMeshes(*g, sight, w, g->meshFadeFlags, gm030e::kMaxFadeMeshes, 0.125f);
    EXPECT_FLOAT_EQ(g->GetMesh(1)->GetFadeAlpha(), g->GetShadowRadius()) << "held at the shadow value";
    GameFlags::Word(2).store(0x40000000u);
    // A single call brings the mesh back to 1.0, without a gradual rise in steps of 0.125.
    ObjOcclusionFade::FadeFlaggedMeshes(*g, sight, w, g->meshFadeFlags, gm030e::kMaxFadeMeshes, 0.125f);
    EXPECT_FLOAT_EQ(g->GetMesh(1)->GetFadeAlpha(), 1.0f);
    g->Retire();
}

struct Gm030eManyMeshes : Gm030eTest {
    // 129 is the smallest count over the limit of 128. The constructor runs before SetUp, so the
    // pack is written with this number.
    Gm030eManyMeshes() { routeMeshes = 129; }
};

TEST_F(Gm030eManyMeshes, AModelOfMoreThan128MeshesFadesNone)
{
    gm030e* g = Structure(0);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->GetMeshCount(), 129);
    for (std::int32_t f : g->meshFadeFlags)
        EXPECT_EQ(f, 0);
    g->Retire();
}

TEST_F(Gm030eTest, TheEmitterStartsItsEffectOnceEnabledAndEndsItOnceStopped)
{
    auto* e = dynamic_cast<gm0310*>(ObjManager::Create(gm0310::kId, nullptr, -1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->IsActive(), 0);
    // Creation alone must not start the effect, so a frame is run before it is enabled.
    Frame(*e);
    EXPECT_EQ(e->effectRunning, 0);
    e->EnableEffect();
    Frame(*e);
    EXPECT_EQ(e->effectRunning, 1);
    e->Stop();
    Frame(*e);
    EXPECT_EQ(e->effectRunning, 0);
    // Stop outlasts a later enable: the request is made again and the next frame still starts
    // nothing.
    e->EnableEffect();
    Frame(*e);
    EXPECT_EQ(e->effectRunning, 0) << "stopped for good";
    e->Retire();
}

} // namespace
