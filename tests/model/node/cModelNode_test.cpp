#include "hw/memory/HwHeapOs.h"
#include "model/node/BoneNodePool.h"
#include "model/node/cModelNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

TEST(cModelNode, LockedLocalAndFixedWorldStay)
{
    cModelNode parent, node;
    node.parent = &parent;
    node.translation = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    node.flags = cModelNode::kLocalLocked | cModelNode::kWorldFixed;
    node.UpdateLocal();
    node.UpdateWorld();
    EXPECT_FLOAT_EQ(node.local._41, 0.0f);
    EXPECT_FLOAT_EQ(node.world._41, 0.0f);
    node.flags = 0;
    node.UpdateLocal();
    parent.world._42 = 10.0f;
    node.UpdateWorld();
    EXPECT_FLOAT_EQ(node.world._41, 1.0f);
    EXPECT_FLOAT_EQ(node.world._42, 12.0f);
    node.SavePrevious();
    EXPECT_FLOAT_EQ(node.previousWorld._42, 12.0f);
}

TEST(cModelNode, ScaleCompensationDropsTheParentScale)
{
    cModelNode parent, node;
    parent.scale = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 0.0f);
    parent.UpdateLocal();
    parent.UpdateWorld();
    node.parent = &parent;
    node.scale = D3DXVECTOR4(3.0f, 1.0f, 1.0f, 0.0f);
    node.rotation = D3DXVECTOR4(0.0f, 0.0f, 1.5707964f, 1.0f);
    node.flags = cModelNode::kScaleCompensation;
    node.UpdateLocal();
    node.UpdateWorld();
    EXPECT_FLOAT_EQ(node.accumulatedScale.x, 6.0f);
    // S(6, 2, 2) x R(z 90) x S(1/2) x S(2): the parent's own scale cancels
    // after the rotation, so the rows are R's scaled by the accumulated scale.
    EXPECT_NEAR(node.world._11, 0.0f, 1e-5f);
    EXPECT_NEAR(node.world._12, 6.0f, 1e-5f);
    EXPECT_NEAR(node.world._21, -2.0f, 1e-5f);
}

TEST(cModelNode, ExtraYawAndOverrideTurnTheWorldAndKeepItsPlace)
{
    D3DXMATRIX half;
    D3DXMatrixRotationY(&half, 0.25f);
    const struct {
        std::uint32_t flags;
        const D3DXMATRIX* overrideMatrix;
        float yaw;
    } cases[] = {{cModelNode::kExtraYaw, nullptr, 0.5f},
                 {cModelNode::kOverride, &half, 0.25f},
                 {cModelNode::kExtraYaw | cModelNode::kOverride, &half, 0.75f},
                 {cModelNode::kOverride, nullptr, 0.0f}};
    for (const auto& c : cases) {
        cModelNode node;
        node.translation = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
        node.extraYaw = 0.5f;
        node.overrideMatrix = c.overrideMatrix;
        node.flags = c.flags;
        node.UpdateLocal();
        node.UpdateWorld();
        // Row 2 is the turned z axis: (sin, 0, cos) of the yaw.
        EXPECT_NEAR(std::atan2(node.world._31, node.world._33), c.yaw, 1e-5f) << c.flags;
        EXPECT_FLOAT_EQ(node.world._41, 1.0f);
        EXPECT_FLOAT_EQ(node.world._42, 2.0f);
        EXPECT_FLOAT_EQ(node.world._43, 3.0f);
    }
}

TEST(BoneNodePool, HandsOutConstructedNodesUntilFull)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    BoneNodePool pool;
    ASSERT_EQ(pool.Create(2, &heap), 1);
    EXPECT_EQ(pool.Fits(32), 1);
    EXPECT_EQ(pool.Fits(64), 0);
    cModelNode* a = pool.Alloc();
    cModelNode* b = pool.Alloc();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->boneId, -1);
    EXPECT_EQ(a->order, 5);
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.CanTake(1), 0);
    pool.Free(a);
    EXPECT_EQ(pool.CanTake(1), 1);
    pool.Destroy();
    heap.Destroy();
}
