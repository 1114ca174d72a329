// Objects loading their model from their own pack, and the look-at
// controller turning the bones of a loaded object.

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "hw/math/HwAngle.h"
#include "obj/cGameObj.h"
#include "obj/cLookAtCtrl.h"
#include "model/cModelBuildContext.h"
#include "model/node/BoneNodePool.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds small packs in memory and hands them to objects. Make only prepares an object; the test
// calls Init itself, so it can check a failing one.
struct ObjModelTest : ::testing::Test {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(model_test::BoneChainModel({0, 2}, 1));
    // A member, because the object is given the address of these bytes. Each Make replaces them,
    // so an object from an earlier call has to be destroyed first.
    fixtures::Bytes pack;

    void SetUp() override { ASSERT_TRUE(env.ready); }

    cGameObj* Make(bool withWmb, bool withSdx)
    {
        std::vector<fixtures::DatMember> members;
        if (withWmb)
            members.push_back({"pl0000", "wmb", wmb.bytes, false});
        // The texture bank is always in the pack; only the model and the cue table are optional.
        members.push_back({"pl0000", "wtb", bank.bytes, false});
        if (withSdx)
            members.push_back({"pl0000", "sdx", fixtures::Bytes(16, 0), false});
        pack = fixtures::BuildDat(members);
        cGameObj* o = ObjNew<cGameObj>(&env.heap);
        if (o == nullptr)
            return nullptr;
        o->objId = 0x10000;
        o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        o->buildContext = &ObjManager::BuildContext();
        return o;
    }
};

TEST_F(ObjModelTest, OwnPackGivesTheModelAndAMissingModelFails)
{
    // Only the model decides the result of Init: leaving out the sdx member still gives 1, leaving
    // out the wmb member gives 0.
    const struct {
        bool wmb;
        bool sdx;
        int init;
    } cases[] = {{true, true, 1}, {true, false, 1}, {false, true, 0}};
    for (const auto& c : cases) {
        cGameObj* o = Make(c.wmb, c.sdx);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Init(), c.init) << c.wmb;
        EXPECT_EQ(o->LoadSoundBank(), 1) << "a cue table that is missing or not registered fails nothing";
        EXPECT_EQ(o->CreateCollisionFromPack(0, -1, 0), nullptr) << "no collision member";
        if (c.init == 1) {
            // The chain was built with bone ids 0 and 2, so this is the number of bones and not
            // the highest id plus one.
            EXPECT_EQ(o->GetBoneCount(), 2);
            EXPECT_EQ(o->motion.GetModel(), o) << "the motion player is bound once the model is set up";
        } else {
            EXPECT_EQ(o->motion.GetModel(), nullptr) << "no binding without a model";
        }
        o->Destroy(true);
    }
    // Checked after all three cases, so a failed Init must not keep any nodes or meshes either.
    EXPECT_EQ(ObjManager::NodePool().GetUsedCount(), 0u);
    EXPECT_EQ(ObjManager::MeshPool().GetUsedCount(), 0u);
}

struct LookAtTest : ObjModelTest {
    cGameObj* o = nullptr;
    cLookAtCtrl look;

    void SetUp() override
    {
        ObjModelTest::SetUp();
        o = Make(true, false);
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->Init(), 1);
        o->timeScale = 1.0f;
        // Gives the bones their matrices before the controller aims from them.
        o->UpdateMatrices();
        look.Set(o, 0, -1);
    }
    void TearDown() override
    {
        // gtest calls TearDown even when SetUp failed, so the object may never have been made.
        if (o != nullptr)
            o->Destroy(true);
    }
    // The heading of the forward axis under the turn given to the bones.
    float TurnedYaw() const
    {
        // The forward axis is turned as a direction, without translation. atan2(x, z) then reads 0
        // for straight ahead and half a pi for a turn onto the x axis.
        const D3DXVECTOR3 f(0.0f, 0.0f, 1.0f);
        D3DXVECTOR3 g;
        D3DXVec3TransformNormal(&g, &f, &look.turn);
        return std::atan2(g.x, g.z);
    }
    // Straight behind, a turn of pi either way, which is why the tests compare absolute angles.
    D3DXVECTOR4 Behind() const { return D3DXVECTOR4(0.0f, 1.0f, -10.0f, 1.0f); }
};

TEST_F(LookAtTest, DefaultsAndATargetBehindClampsToTheLimitAtTheMaxStep)
{
    cLookAtCtrl fresh;
    EXPECT_EQ(fresh.object, nullptr);
    EXPECT_EQ(fresh.bone, 0);
    EXPECT_EQ(fresh.secondBone, -1);
    EXPECT_FLOAT_EQ(fresh.pitchLimit, Hw::kHalfPi);
    EXPECT_FLOAT_EQ(fresh.yawLimit, Hw::kHalfPi);
    EXPECT_FLOAT_EQ(fresh.speed, 0.1f);
    EXPECT_FLOAT_EQ(fresh.maxStep, 0.5235988f);
    EXPECT_EQ(fresh.Update(Behind(), true), 0) << "no object";

    look.speed = 1.0f;
    // At speed 1 only the maximum step holds the turn back: 0.5236 a call, so the third call
    // reaches the limit of half a pi and the fourth stays there.
    const float expected[] = {0.5235988f, 1.0471976f, Hw::kHalfPi, Hw::kHalfPi};
    for (const float yaw : expected) {
        ASSERT_EQ(look.Update(Behind(), true), 1);
        EXPECT_NEAR(std::fabs(look.currentAngles.y), yaw, 1e-4f);
    }
    EXPECT_NEAR(std::fabs(TurnedYaw()), Hw::kHalfPi, 1e-3f);
    const cModelNode* bone = o->GetBone(0);
    EXPECT_NE(bone->flags & cModelNode::kOverride, 0u);
    // The bone points at the controller's own matrix, so the controller has to stay alive while
    // the override is in use, or be Reset.
    EXPECT_EQ(bone->overrideMatrix, &look.turn);

    cLookAtCtrl slow;
    slow.Set(o, 0, -1);
    slow.Update(Behind(), true);
    // The limit is applied before the speed: a tenth of half a pi is 0.157, where a tenth of the
    // full turn would be 0.314. Both are below the maximum step, so that plays no part.
    EXPECT_NEAR(std::fabs(slow.currentAngles.y), Hw::kHalfPi * 0.1f, 1e-4f) << "speed 0.1 of the difference";
}

TEST_F(LookAtTest, TimeScaleZeroHoldsTheAngles)
{
    o->timeScale = 0.0f;
    look.Update(Behind(), true);
    EXPECT_EQ(look.currentAngles.x, 0.0f);
    EXPECT_EQ(look.currentAngles.y, 0.0f);
}

TEST_F(LookAtTest, SecondBoneHalvesTheTurnOfBoth)
{
    look.speed = 1.0f;
    look.Update(Behind(), true);
    // Read before the second controller runs. One update at speed 1 gives the maximum step of
    // 0.5236, so each of two bones should get about 0.2618.
    const float whole = TurnedYaw();
    cLookAtCtrl both;
    both.Set(o, 0, 2);
    both.speed = 1.0f;
    both.Update(Behind(), true);
    EXPECT_NEAR(both.currentAngles.y, look.currentAngles.y, 1e-6f) << "the current angles are the same";
    const D3DXVECTOR3 f(0.0f, 0.0f, 1.0f);
    D3DXVECTOR3 g;
    D3DXVec3TransformNormal(&g, &f, &both.turn);
    EXPECT_NEAR(std::atan2(g.x, g.z), whole * 0.5f, 1e-4f);
    EXPECT_EQ(o->GetBone(2)->overrideMatrix, &both.turn);
    EXPECT_EQ(o->GetBone(0)->overrideMatrix, &both.turn);
}

TEST_F(LookAtTest, ResetReleasesBothBonesAndARetiredObjectIsForgotten)
{
    look.Set(o, 0, 2);
    look.Update(Behind(), true);
    look.Reset();
    EXPECT_EQ(look.currentAngles, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    for (const int id : {0, 2}) {
        EXPECT_EQ(o->GetBone(id)->flags & cModelNode::kOverride, 0u) << id;
        EXPECT_EQ(o->GetBone(id)->overrideMatrix, nullptr) << id;
    }
    // Retired but not yet destroyed: the next Update notices it, returns 0 and drops its pointer.
    // TearDown still destroys the object.
    o->Retire();
    EXPECT_EQ(look.Update(Behind(), true), 0);
    EXPECT_EQ(look.object, nullptr);
}

TEST_F(LookAtTest, OneShotAimLimitsAboutTheBaseAngles)
{
    look.SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.2f, 0.2f);
    D3DXMATRIX out;
    // The target lies about 0.785 to the side, past the limit of 0.2. A single call reaches 0.2
    // although speed is still 0.1, so ComputeAim does not ease towards its result as Update does.
    ASSERT_EQ(look.ComputeAim(&out, D3DXVECTOR4(10.0f, 1.0f, 10.0f, 1.0f)), 1);
    const D3DXVECTOR3 f(0.0f, 0.0f, 1.0f);
    D3DXVECTOR3 g;
    D3DXVec3TransformNormal(&g, &f, &out);
    EXPECT_NEAR(std::atan2(g.x, g.z), 0.2f, 1e-4f) << "yaw held at the limit";
    EXPECT_EQ(look.currentAngles, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f)) << "nothing given to the bones";
    EXPECT_EQ(o->GetBone(0)->flags & cModelNode::kOverride, 0u);
}

} // namespace
