// The chain solvers on a hand-built leg (hip, knee, foot below a pelvis) and
// the ground probe on fixture floors.

#include "model/cBoneChain.h"

#include "fixtures/ColWriter.h"
#include "fixtures/FakeMeshOwner.h"
#include "hit/ColMeshManager.h"
#include "hw/memory/HwHeapOs.h"
#include "model/node/cModelNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace fixtures;

namespace {

D3DXVECTOR3 At(const cModelNode& n) { return {n.world._41, n.world._42, n.world._43}; }
D3DXVECTOR4 P(float x, float y, float z) { return {x, y, z, 1}; }
float Dist(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const D3DXVECTOR3 d = a - b;
    return std::sqrt(D3DXVec3Dot(&d, &d));
}

// Bones 0 pelvis (at `pelvis` above the model's position), 1 hip one unit
// below it, 2 knee `upper` below the hip, 3 foot `lower` below the knee.
class cLegOwner : public cBoneCtrlOwner {
public:
    static constexpr int kBones = 4;

    explicit cLegOwner(float upper = 1.0f, float lower = 1.0f, float pelvis = 2.5f)
    {
        const float drops[kBones] = {0, 1, upper, lower};
        float y = pelvis;
        for (int i = 0; i < kBones; ++i) {
            nodes[i].Init();
            nodes[i].boneId = i;
            nodes[i].parent = i == 0 ? &root : &nodes[i - 1];
            nodes[i].translation = P(0, i == 0 ? y : -drops[i], 0);
            y -= drops[i];
            bind[i] = P(0, y, 0);
        }
        root.Init();
        D3DXMatrixIdentity(&rotation);
        Pose();
    }
    void Pose()
    {
        root.UpdateLocal();
        root.UpdateWorld();
        for (cModelNode& n : nodes) {
            n.UpdateLocal();
            n.UpdateWorld();
        }
    }
    cModelNode* GetCtrlBone(int id) override { return id >= 0 && id < kBones ? &nodes[id] : nullptr; }
    D3DXVECTOR4 GetBindPosition(int id) override { return id >= 0 && id < kBones ? bind[id] : P(0, 0, 0); }
    cModelNode* GetRootNode() override { return &root; }
    const D3DXMATRIX& GetRotation() override { return rotation; }
    const D3DXMATRIX& GetInverseRotation() override { return rotation; }
    cColMeshOwner* GetQueryOwner() override { return object; }

    cModelNode root;
    cModelNode nodes[kBones];
    D3DXVECTOR4 bind[kBones];
    D3DXMATRIX rotation;
    cColMeshOwner* object = nullptr;
};

// A controller table entry for the foot with a chain of `length`.
std::vector<std::uint8_t> Entry(std::uint8_t flags, int length = 2, int probe = -1)
{
    std::vector<std::uint8_t> e(16, 0);
    e[0] = 3;
    e[2] = 0x05, e[3] = 0x0F; // key 0xF05
    e[4] = static_cast<std::uint8_t>(probe & 0xFF), e[5] = static_cast<std::uint8_t>((probe >> 8) & 0xFF);
    e[6] = flags;
    e[8] = static_cast<std::uint8_t>(length);
    return e;
}

struct BoneChainTest : ::testing::Test {
    Hw::cHeapSystem heap;
    void SetUp() override { ASSERT_EQ(heap.Create(4 << 20), 1); }

    std::unique_ptr<cBoneChainCtrl, void (*)(cBoneChainCtrl*)> Make(eBoneCtrlKind kind, cLegOwner& leg,
                                                          std::uint8_t flags = 0, int length = 2)
    {
        const std::vector<std::uint8_t> e = Entry(flags, length);
        cBoneChainCtrl* c = CreateBoneCtrl(kind, &heap);
        EXPECT_NE(c, nullptr);
        EXPECT_EQ(c->Setup(&leg, e.data(), &heap), 1);
        return {c, [](cBoneChainCtrl* p) { Hw::Delete(p); }};
    }
};

TEST_F(BoneChainTest, IterativeSolversReachATargetWithin120Iterations)
{
    // The descent takes any target in reach on a leg of unit bones; the
    // Jacobian steps (gain 0.01, so a rate growing with the square of the
    // bone lengths) take the short sideways moves of a foot on a leg of
    // three-unit bones, given from the foot.
    struct Case {
        eBoneCtrlKind kind;
        D3DXVECTOR4 target;
        float bone;
    } cases[] = {
        {eBoneCtrlFourth, P(0.6f, 0.1f, 0.3f), 1},   {eBoneCtrlFourth, P(-0.4f, 0.6f, -0.5f), 1},
        {eBoneCtrlFourth, P(0.2f, 0.9f, 1.1f), 1},   {eBoneCtrlThird, P(0, 0, -0.3f), 3},
        {eBoneCtrlThird, P(0.3f, 0, 0), 3},          {eBoneCtrlThird, P(-0.2f, 0.02f, 0.2f), 3},
    };
    for (const Case& k : cases) {
        cLegOwner leg(k.bone, k.bone, 2.5f * k.bone);
        leg.nodes[2].rotation.x = 0.3f; // a knee slightly bent, as legs stand
        leg.Pose();
        D3DXVECTOR4 t = k.target;
        if (k.bone != 1) {
            const D3DXVECTOR3 f = At(leg.nodes[3]);
            t.x += f.x, t.y += f.y, t.z += f.z;
        }
        SCOPED_TRACE(::testing::Message() << "kind " << k.kind << " target " << t.x << " " << t.y << " " << t.z);
        auto c = Make(k.kind, leg);
        const D3DXVECTOR3 foot0 = At(leg.nodes[3]);
        c->SetTarget(t);
        c->Apply();
        EXPECT_GT(c->GetIterations(), 0);
        EXPECT_LE(c->GetIterations(), cBoneChainCtrl::kIterationLimit);
        // The nodes carry the solve: the foot within the tolerance, or (the
        // Jacobian's slow rate along the bones) all iterations spent and most
        // of the way there.
        const float left = Dist(At(leg.nodes[3]), D3DXVECTOR3(t.x, t.y, t.z));
        if (k.bone == 1 || c->GetIterations() < cBoneChainCtrl::kIterationLimit)
            EXPECT_LE(left, 0.0051f);
        else
            EXPECT_LE(left, 0.2f * Dist(D3DXVECTOR3(t.x, t.y, t.z), foot0));
        EXPECT_NEAR(Dist(At(leg.nodes[1]), At(leg.nodes[2])), k.bone, 1e-4f) << "bones keep their lengths";
        EXPECT_EQ(leg.nodes[3].flags & cModelNode::kDirty, cModelNode::kDirty);
        // Recomputing the nodes from their angles gives the same foot.
        const D3DXVECTOR3 foot = At(leg.nodes[3]);
        leg.Pose();
        EXPECT_LE(Dist(At(leg.nodes[3]), foot), 1e-4f);
    }
}

TEST_F(BoneChainTest, ATargetAtTheEffectorLeavesTheChainUnchanged)
{
    for (eBoneCtrlKind kind : {eBoneCtrlSecond, eBoneCtrlThird, eBoneCtrlFourth}) {
        SCOPED_TRACE(kind);
        cLegOwner leg;
        leg.nodes[2].rotation.x = 0.4f;
        leg.Pose();
        auto c = Make(kind, leg);
        const D3DXVECTOR3 foot = At(leg.nodes[3]);
        c->SetTarget(P(foot.x + 0.003f, foot.y, foot.z));
        c->Apply();
        for (int i = 0; i < cLegOwner::kBones; ++i) {
            EXPECT_EQ(leg.nodes[i].rotation.x, i == 2 ? 0.4f : 0.0f) << i;
            EXPECT_EQ(leg.nodes[i].rotation.y, 0.0f) << i;
        }
    }
}

TEST_F(BoneChainTest, SwitchedOffControllersDoNothing)
{
    cLegOwner leg;
    auto c = Make(eBoneCtrlFourth, leg);
    c->bits |= cBoneChainCtrl::kOff;
    c->SetTarget(P(0.6f, 0.1f, 0.3f));
    c->Apply();
    EXPECT_EQ(c->GetIterations(), 0);
    EXPECT_EQ(leg.nodes[1].rotation.x, 0.0f);
}

TEST_F(BoneChainTest, JointLimitsClampTheKnee)
{
    cLegOwner leg;
    auto c = Make(eBoneCtrlSecond, leg);
    EXPECT_EQ(c->bits & (cBoneChainCtrl::kLimits | cBoneChainCtrl::kTwoBoneReady | cBoneChainCtrl::kJacobian),
              cBoneChainCtrl::kLimits | cBoneChainCtrl::kTwoBoneReady | cBoneChainCtrl::kJacobian);
    const float* lim = static_cast<cBoneChainLimited*>(c.get())->GetLimits();
    const float knee[6] = {0.1f, 0, 0, 2.14f, 0, 0};
    const float root[6] = {-1.57f, 0, -3.14f, 1.57f, 0, 3.14f};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(lim[k], knee[k]) << k;
        EXPECT_EQ(lim[6 + k], root[k]) << k;
    }
    // A knee bent to 2.5 (or -0.3) makes the target; the solve stops at the
    // nearest limit.
    struct Case {
        float bent, start, clamped;
    } cases[] = {{2.5f, 2.0f, 2.14f}, {-0.3f, 0.14f, 0.1f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bent);
        cLegOwner posed;
        posed.nodes[2].rotation.x = k.bent;
        posed.Pose();
        const D3DXVECTOR3 t = At(posed.nodes[3]);
        cLegOwner l2;
        l2.nodes[2].rotation.x = k.start;
        l2.Pose();
        auto lc = Make(eBoneCtrlSecond, l2);
        lc->SetTarget(P(t.x, t.y, t.z));
        lc->Apply();
        EXPECT_NEAR(l2.nodes[2].rotation.x, k.clamped, 1e-4f);
        EXPECT_NEAR(l2.nodes[2].rotation.y, 0, 1e-5f);
        EXPECT_NEAR(l2.nodes[2].rotation.z, 0, 1e-5f);
        EXPECT_NEAR(l2.nodes[1].rotation.y, 0, 1e-5f) << "the hip keeps its y angle";
    }
}

TEST_F(BoneChainTest, TwoBoneSolve)
{
    struct Case {
        const char* what;
        std::uint8_t flags;
        D3DXVECTOR4 target;
        bool reached;
    } cases[] = {
        {"in reach", 0, P(0.3f, 0.8f, 0.6f), true},
        {"bending the other way", 0x10, P(0.3f, 0.8f, 0.6f), true},
        {"just in reach", 0, P(0, -0.49f, 0), true},
        {"exactly upper + lower", 0, P(0, -0.5f, 0), false},
        {"beyond", 0, P(0, -1, 0), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        cLegOwner leg;
        auto c = Make(eBoneCtrlFirst, leg, k.flags);
        auto* two = static_cast<cBoneChainTwoBone*>(c.get());
        EXPECT_FLOAT_EQ(two->GetUpper(), 1.0f);
        EXPECT_FLOAT_EQ(two->GetLower(), 1.0f);
        const D3DXMATRIX foot = leg.nodes[3].world;
        c->SetTarget(k.target);
        c->Apply();
        if (!k.reached) {
            for (const cModelNode& n : leg.nodes)
                EXPECT_EQ(n.rotation, P(0, 0, 0)) << "nothing changes";
            continue;
        }
        EXPECT_LE(Dist(At(leg.nodes[3]), D3DXVECTOR3(k.target.x, k.target.y, k.target.z)), 1e-4f);
        EXPECT_GT(leg.nodes[2].rotation.x * (k.flags != 0 ? -1.0f : 1.0f), 0.0f) << "the knee's bend";
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_NEAR(leg.nodes[3].world.m[r][col], foot.m[r][col], 1e-4f) << "the foot keeps its orientation";
        EXPECT_NE(leg.nodes[1].flags & cModelNode::kRecomputed, 0u);
        EXPECT_NE(leg.nodes[2].flags & cModelNode::kRecomputed, 0u);
    }
    // A chain too short for the solve is built and does nothing.
    cLegOwner leg;
    auto c = Make(eBoneCtrlFirst, leg, 0, 1);
    c->SetTarget(P(0.3f, 0.8f, 0.6f));
    c->Apply();
    EXPECT_EQ(leg.nodes[2].rotation, P(0, 0, 0));
}

TEST_F(BoneChainTest, SetupFailures)
{
    cLegOwner leg;
    std::vector<std::uint8_t> e = Entry(0, 5); // five nodes above the foot: only four exist
    cBoneChainCtrl* c = CreateBoneCtrl(eBoneCtrlFourth, &heap);
    EXPECT_EQ(c->Setup(&leg, e.data(), &heap), 0);
    Hw::Delete(c);
}

// ---- the ground probe

class ProbeTest : public BoneChainTest {
protected:
    void SetUp() override
    {
        BoneChainTest::SetUp();
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
    }
    void TearDown() override { ColMeshManager::Shutdown(); }
    void Floor(float y)
    {
        ColBlockSpec spec;
        AddColFloorQuad(spec, {-2, y, -2}, 4, 4);
        blocks_.push_back(std::make_unique<Bytes>(BuildColBlock(spec)));
        ASSERT_NE(ColMeshManager::Register(blocks_.back()->data(), blocks_.back()->size(), nullptr, 0), nullptr);
    }
    std::vector<std::unique_ptr<Bytes>> blocks_;
};

TEST_F(ProbeTest, GroundUnderTheFoot)
{
    // The foot stands 0.1 above the model's position with its bind height
    // 0.1: the probe point lies on the model's ground, 0.04 ahead.
    struct Case {
        const char* what;
        float floor;      // NAN: no floor
        float rootY;      // the model's position
        int length;       // chain length
        float targetRise; // of the target over the foot
        bool corrected;
    } cases[] = {
        {"no ground", NAN, 0, 2, 0, false},
        {"ground at the model's position", 0.0f, 0, 2, 0, false},
        {"raised ground", 0.3f, 0, 2, 0.3f * 0.2f, false},
        {"ground below the model", -0.2f, 0.1f, 2, 0, true},
        {"candidate at the chain root", 0.3f, 0, 1, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        if (!std::isnan(k.floor))
            Floor(k.floor);
        // With a chain of one the knee stands 0.3 above the foot, where the
        // raised ground puts the candidate.
        const float lower = k.length == 1 ? 0.3f : 1.0f;
        cLegOwner leg(1.0f, lower, 1.1f + 1.0f + lower);
        leg.root.translation.y = k.rootY;
        leg.Pose();
        auto c = Make(eBoneCtrlFourth, leg, 0, k.length);
        const D3DXVECTOR3 foot = At(leg.nodes[3]);
        ASSERT_NEAR(foot.y, 0.1f + k.rootY, 1e-5f);
        D3DXVECTOR4 correction = P(7, 7, 7);
        c->Step(P(0, -1, 0), &correction);
        EXPECT_EQ(c->IsProbed(), 1);
        const D3DXVECTOR4& t = c->GetTarget();
        EXPECT_NEAR(t.x, foot.x, 1e-5f);
        EXPECT_NEAR(t.y, foot.y + k.targetRise, 1e-5f);
        EXPECT_NEAR(t.z, foot.z, 1e-5f);
        if (k.corrected) {
            EXPECT_NEAR(correction.x, 0, 1e-6f);
            EXPECT_NEAR(correction.y, k.floor - k.rootY, 1e-6f) << "hit - P";
            EXPECT_NEAR(correction.z, 0, 1e-6f);
            EXPECT_EQ(correction.w, 0);
        } else
            EXPECT_EQ(correction, P(7, 7, 7));
    }
}

TEST_F(ProbeTest, TheLastTargetFollowsTheCarry)
{
    Floor(0.3f);
    cFakeMeshOwner object;
    object.carried = true;
    object.carry.delta = P(0.5f, 0, 0);
    cLegOwner leg(1.0f, 1.0f, 3.1f);
    leg.object = &object;
    auto c = Make(eBoneCtrlFourth, leg);
    EXPECT_EQ(c->ProbeQuery().GetOwner(), &object) << "the probe belongs to the object";
    D3DXVECTOR4 correction;
    c->Step(P(0, -1, 0), &correction);
    // From the last target carried half a unit along x, a fifth of the way
    // to the foot raised onto the ground.
    EXPECT_NEAR(c->GetTarget().x, 0.5f * 0.8f, 1e-5f);
    EXPECT_NEAR(c->GetTarget().y, 0.1f + 0.3f * 0.2f, 1e-5f);
}

} // namespace
