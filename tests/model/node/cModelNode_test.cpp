/*
 * Checks that the node matrices come out as the plain matrix products would. Small cases first pin
 * the flags by hand-worked numbers. Then reference functions rebuild local and world from a node's
 * rotation, scale and translation with whole 4x4 multiplications, and the results are compared bit
 * by bit over fixed chains and seeded random values. In those comparisons a parent must be
 * complete before its child, since the child reads the parent's world and accumulated scale. The
 * affine multiply and the node pool are tested on their own at the end.
 */
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeapOs.h"
#include "model/node/AffineProduct.h"
#include "model/node/BoneNodePool.h"
#include "model/node/cModelNode.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>

// With both flags set the updates must leave the matrices alone, so the translation's x of 1 does
// not reach _41. Once the flags are cleared the same calls have to build both.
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
    // Written straight into the parent's world, with no update of the parent that could overwrite
    // it. The node's y of 2 plus this 10 gives the 12 expected below.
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
    // The parent is updated first because the node takes its accumulated scale (2 x 3 = 6 in x)
    // and its world from it.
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
    // The quarter turn makes R's first row (0, 1, 0) and its second (-1, 0, 0); scaled by 6 and 2
    // they give 6 here and -2 below. The angle is rounded to a float, so its cosine is not exactly
    // 0 and a tolerance is needed.
    EXPECT_NEAR(node.world._12, 6.0f, 1e-5f);
    EXPECT_NEAR(node.world._21, -2.0f, 1e-5f);
}

TEST(cModelNode, ExtraYawAndOverrideTurnTheWorldAndKeepItsPlace)
{
    D3DXMATRIX half;
    D3DXMatrixRotationY(&half, 0.25f);
    // The yaw expected for each flag set. Both turns add up, 0.5 + 0.25 = 0.75, and the override
    // flag with a null matrix must leave the node unturned.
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
        // Set in every case, so the cases without kExtraYaw also show that the value is ignored
        // when its flag is off.
        node.extraYaw = 0.5f;
        node.overrideMatrix = c.overrideMatrix;
        node.flags = c.flags;
        node.UpdateLocal();
        node.UpdateWorld();
        // Row 2 is the turned z axis: (sin, 0, cos) of the yaw.
        EXPECT_NEAR(std::atan2(node.world._31, node.world._33), c.yaw, 1e-5f) << c.flags;
        // A turn applied after the translation would swing (1, 2, 3) around the y axis, so an
        // unchanged position shows that only the axes turn.
        EXPECT_FLOAT_EQ(node.world._41, 1.0f);
        EXPECT_FLOAT_EQ(node.world._42, 2.0f);
        EXPECT_FLOAT_EQ(node.world._43, 3.0f);
    }
}

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Element by element the same bits, or NaN in both: which NaN a sum of two
// gives depends on the order the compiler puts the operands in.
bool SameBits(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const float x = a.m[i][j], y = b.m[i][j];
            // Comparing with == would call 0 and -0 equal and would fail on two NaNs, hence the
            // integer compare with the NaN pair let through.
            if (std::bit_cast<std::uint32_t>(x) != std::bit_cast<std::uint32_t>(y) && !(std::isnan(x) && std::isnan(y)))
                return false;
        }
    return true;
}

// The node's matrices as whole 4x4 products: the local is R's rows scaled
// with the translation below, the scale-compensated world S(accumulated) x R
// x S(1 / parent's accumulated) x T x parent world, any other local x parent
// world.
D3DXMATRIX ReferenceLocal(const cModelNode& n)
{
    D3DXMATRIX m;
    MatrixRotationEulerReference(&m, D3DXVECTOR3(n.rotation.x, n.rotation.y, n.rotation.z), n.order);
    const float s[3] = {n.scale.x, n.scale.y, n.scale.z};
    // Only the 3x3 part is scaled. Taking in the fourth column would turn a 0 there into NaN under
    // an infinite scale.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.m[i][j] *= s[i];
    m._41 = n.translation.x;
    m._42 = n.translation.y;
    m._43 = n.translation.z;
    return m;
}

D3DXMATRIX ReferenceWorld(const cModelNode& n, const D3DXMATRIX& local)
{
    // The parent is read without a null check, so callers must not pass a root; the chain test
    // takes a root's local as its world instead.
    const D3DXVECTOR4& ps = n.parent->accumulatedScale;
    D3DXMATRIX world;
    if ((n.flags & cModelNode::kScaleCompensation) == 0) {
        D3DXMatrixMultiply(&world, &local, &n.parent->world);
        return world;
    }
    // From here the local argument is not used: a compensated world is rebuilt from the node's own
    // parts.
    D3DXMATRIX m, r, inv, t;
    D3DXMatrixScaling(&m, n.scale.x * ps.x, n.scale.y * ps.y, n.scale.z * ps.z);
    MatrixRotationEulerReference(&r, D3DXVECTOR3(n.rotation.x, n.rotation.y, n.rotation.z), n.order);
    // A parent scale of 0 or -0 gets the inverse 0 instead of infinity. A scale of 1e-39 passes
    // the test, and its inverse overflows a float to infinity, which the node code has to
    // reproduce.
    D3DXMatrixScaling(&inv, ps.x != 0.0f ? 1.0f / ps.x : 0.0f, ps.y != 0.0f ? 1.0f / ps.y : 0.0f,
                      ps.z != 0.0f ? 1.0f / ps.z : 0.0f);
    D3DXMatrixTranslation(&t, n.translation.x, n.translation.y, n.translation.z);
    // The products are grouped from left to right. Float multiplication is not associative, so
    // another grouping could change the last bits and fail the comparison. The output is also the
    // first input, which D3DXMatrixMultiply has to allow.
    D3DXMatrixMultiply(&m, &m, &r);
    D3DXMatrixMultiply(&m, &m, &inv);
    D3DXMatrixMultiply(&m, &m, &t);
    D3DXMatrixMultiply(&world, &m, &n.parent->world);
    return world;
}

// One bone's inputs, with a label for failure messages. The references read only x, y and z of
// each vector.
struct cBoneParts {
    const char* what;
    D3DXVECTOR4 rotation, scale, translation;
    int order;
};

// Zero and turned angles about each axis, unit, uneven, negative and zero
// scales, translations with negative and -0 parts.
const cBoneParts kBoneCases[] = {
    {"rest", {0, 0, 0, 1}, {1, 1, 1, 0}, {0, 0, 0, 1}, 5},
    {"-0 angles", {-0.0f, -0.0f, -0.0f, 1}, {1, 1, 1, 0}, {0, 0.1f, 0, 1}, 5},
    {"x alone", {0.7f, 0, 0, 1}, {1, 1, 1, 0}, {1, 0, 0, 1}, 5},
    {"y alone", {0, -1.2f, 0, 1}, {1, 1, 1, 0}, {0, 2, 0, 1}, 0},
    {"z alone", {0, 0, 2.5f, 1}, {1, 1, 1, 0}, {0, 0, -3, 1}, 3},
    {"quarter turns", {1.5707964f, 0, -1.5707964f, 1}, {1, 1, 1, 0}, {-0.0f, -0.0f, -0.0f, 1}, 4},
    {"all three", {0.3f, -0.2f, 0.1f, 1}, {1, 1, 1, 0}, {0.5f, -0.25f, 4, 1}, 2},
    {"all three scaled", {0.3f, -0.2f, 0.1f, 1}, {2, 0.5f, 3, 0}, {0.5f, -0.25f, 4, 1}, 1},
    {"negative scale", {0, 0.8f, 0, 1}, {-1, 1, -2, 0}, {1, 1, 1, 1}, 5},
    {"negative scale, no turn", {0, 0, 0, 1}, {-1, -1, -1, 0}, {-2, 0, 0, 1}, 5},
    {"zero scale", {0.4f, 0, 0.9f, 1}, {0, 1, 1, 0}, {0, 0, 0, 1}, 5},
    {"-0 scale", {0, 0, 0.9f, 1}, {-0.0f, 1, 1, 0}, {0, 1, 0, 1}, 0},
    {"tiny scale", {0.2f, 0.2f, 0, 1}, {1e-39f, 1, 1e-20f, 0}, {0, 0, 1e-30f, 1}, 3},
    {"huge scale", {0.2f, 0, 0, 1}, {1e30f, 1, 1, 0}, {0, 0, 0, 1}, 5},
    {"unknown order", {0.2f, 0.3f, 0.4f, 1}, {1, 1, 1, 0}, {1, 2, 3, 1}, 9},
    {"NaN angle", {std::nanf(""), 0, 0.5f, 1}, {1, 1, 1, 0}, {0, 0, 0, 1}, 5},
    {"infinite scale", {0.1f, 0, 0, 1}, {kInf, 1, 1, 0}, {0, 0, 0, 1}, 5},
    {"infinite translation", {0.1f, 0, 0, 1}, {1, 1, 1, 0}, {0, -kInf, 0, 1}, 5},
};

// A chain root -> a -> b with every pair of cases, each link plain or scale
// compensated. Reference and nodes are built side by side, so each level
// multiplies the same parent bits.
void ExpectChainMatchesTheProducts(const cBoneParts& rootParts, std::uint32_t flagsA, std::uint32_t flagsB)
{
    for (const cBoneParts& pa : kBoneCases) {
        for (const cBoneParts& pb : kBoneCases) {
            // New nodes for each pair, so no world or accumulated scale is carried over from the
            // pair before.
            cModelNode root, a, b;
            const auto place = [](cModelNode& n, const cBoneParts& p) {
                n.rotation = p.rotation;
                n.scale = p.scale;
                n.translation = p.translation;
                n.order = p.order;
            };
            place(root, rootParts);
            place(a, pa);
            place(b, pb);
            a.parent = &root;
            b.parent = &a;
            a.flags = flagsA;
            b.flags = flagsB;
            // Root, then a, then b: each link multiplies by a parent whose world and accumulated
            // scale are already final.
            for (cModelNode* n : {&root, &a, &b}) {
                n->UpdateLocal();
                const D3DXMATRIX local = ReferenceLocal(*n);
                ASSERT_TRUE(SameBits(n->local, local)) << rootParts.what << " / " << pa.what << " / " << pb.what;
                const D3DXMATRIX world = n->parent != nullptr ? ReferenceWorld(*n, local) : local;
                // Copied after UpdateLocal but before UpdateWorld, so the copy has a current local
                // and a world not yet updated. A match can then only come from UpdateBuiltWorld
                // itself.
                cModelNode told = *n;
                told.UpdateBuiltWorld();
                n->UpdateWorld();
                const char* node = n == &a ? "a" : n == &b ? "b" : "root";
                ASSERT_TRUE(SameBits(n->world, world))
                    << rootParts.what << " / " << pa.what << " / " << pb.what << " flags " << flagsA << " " << flagsB
                    << " node " << node;
                ASSERT_TRUE(SameBits(told.world, world))
                    << rootParts.what << " / " << pa.what << " / " << pb.what << " flags " << flagsA << " " << flagsB
                    << " node " << node << ", told its local was built";
            }
        }
    }
}

} // namespace

// Bit for bit the whole products, signed zeros included, NaN where they give NaN.
TEST(cModelNode, WorldMatricesEqualTheFullProducts)
{
    const std::uint32_t flags[] = {0, cModelNode::kScaleCompensation};
    const cBoneParts roots[] = {
        kBoneCases[0],
        {"turned root", {0.1f, 2.0f, -0.3f, 1}, {1, 1, 1, 0}, {-5, 0, -0.0f, 1}, 5},
        {"scaled root", {0, 0.5f, 0, 1}, {2, -0.5f, 0.25f, 0}, {1, -0.0f, 2, 1}, 5},
        {"root with a zero scale", {0, 0, 0, 1}, {0, 1, 1, 0}, {0, 0, 0, 1}, 5},
        {"root with a tiny scale", {0, 0, 0, 1}, {1e-39f, 1e-30f, 1, 0}, {0, 0, 0, 1}, 5},
    };
    // Five roots and four flag pairs make 20 calls, each over 18 x 18 pairs of cases. A failed
    // assert leaves only the helper, so the remaining combinations still run.
    for (const cBoneParts& root : roots)
        for (std::uint32_t fa : flags)
            for (std::uint32_t fb : flags)
                ExpectChainMatchesTheProducts(root, fa, fb);
}

// Any parent world (any bits, NaN and infinities among them) and any
// fourth column of a locked local.
TEST(cModelNode, WorldOfAnyParentAndLockedLocalEqualsTheFullProducts)
{
    const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-39f, -1e-30f, 1e30f, 3e38f, kInf, -kInf, std::nanf("")};
    // A fixed seed repeats the same trials on each run with the same standard library, so the
    // trial number in a failure message is enough to find the case again.
    std::mt19937 rng(56);
    std::uniform_real_distribution<float> wide(-4.0f, 4.0f);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(specials)) - 1), kind(0, 3);
    // About one value in four is a special one.
    const auto value = [&] { return kind(rng) == 0 ? specials[pick(rng)] : wide(rng); };
    for (int trial = 0; trial < 20000; ++trial) {
        cModelNode parent, n;
        for (auto& row : parent.world.m)
            for (float& e : row)
                e = value();
        parent.accumulatedScale = D3DXVECTOR4(value(), value(), value(), 0.0f);
        n.parent = &parent;
        n.rotation = D3DXVECTOR4(value(), value(), value(), 1.0f);
        // Random values would hardly ever give an exact unit scale, so every fifth trial sets it.
        n.scale = trial % 5 == 0 ? D3DXVECTOR4(1.0f, 1.0f, 1.0f, 0.0f) : D3DXVECTOR4(value(), value(), value(), 0.0f);
        n.translation = D3DXVECTOR4(value(), value(), value(), 1.0f);
        n.order = trial % 7;
        // The trial modulo 3 picks the kind: 0 is scale compensated, 1 becomes a locked local
        // below, 2 stays plain.
        n.flags = trial % 3 == 0 ? cModelNode::kScaleCompensation : 0;
        n.UpdateLocal();
        if (trial % 3 == 1) {
            // A local written by game code: its fourth column need not be the identity's.
            n.flags = cModelNode::kLocalLocked;
            const float column[4] = {0.0f, -0.0f, 1.0f, value()};
            // Row and value cycle separately. Trial 7 puts column[1], which is -0, into row 3,
            // that is _44.
            n.local.m[trial % 4][3] = column[(trial / 4) % 4];
        }
        const D3DXMATRIX want = ReferenceWorld(n, n.local);
        // Locked locals are left out, because UpdateBuiltWorld is only for a local that
        // UpdateLocal has just built.
        if (trial % 3 != 1) {
            cModelNode told = n;
            told.UpdateBuiltWorld();
            ASSERT_TRUE(SameBits(told.world, want)) << "trial " << trial << ", told its local was built";
        }
        n.UpdateWorld();
        ASSERT_TRUE(SameBits(n.world, want)) << "trial " << trial;
    }
}

TEST(AffineProduct, EqualsTheFullProductForEveryFourthColumn)
{
    const float specials[] = {0.0f, -0.0f, 1.0f, 2.0f, 1e-39f, kInf, -kInf, std::nanf("")};
    std::mt19937 rng(57);
    std::uniform_real_distribution<float> wide(-4.0f, 4.0f);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(specials)) - 1), kind(0, 3);
    const auto value = [&] { return kind(rng) == 0 ? specials[pick(rng)] : wide(rng); };
    for (int trial = 0; trial < 20000; ++trial) {
        D3DXMATRIX a, b;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                a.m[i][j] = value();
                b.m[i][j] = value();
            }
        // Mostly the node form, now and then one element of it changed.
        a._14 = a._24 = a._34 = 0.0f;
        a._44 = 1.0f;
        // Odd trials replace one element of the fourth column, the row cycling with trial / 2:
        // trial 5 gives row 2, so _34. Even trials keep (0, 0, 0, 1).
        if (trial % 2 == 1)
            a.m[trial / 2 % 4][3] = value();
        D3DXMATRIX want;
        D3DXMatrixMultiply(&want, &a, &b);
        ASSERT_TRUE(SameBits(ModelNode::AffineMultiply(a, b), want)) << "trial " << trial;
    }
}

TEST(BoneNodePool, HandsOutConstructedNodesUntilFull)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    BoneNodePool pool;
    ASSERT_EQ(pool.Create(2, &heap), 1);
    // A pool of two nodes accepts 32 here and refuses 64, so the argument is not a plain count of
    // nodes.
    EXPECT_EQ(pool.Fits(32), 1);
    EXPECT_EQ(pool.Fits(64), 0);
    cModelNode* a = pool.Alloc();
    cModelNode* b = pool.Alloc();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // These values come from the constructor, so they show that Alloc returns built nodes and not
    // raw memory.
    EXPECT_EQ(a->boneId, -1);
    EXPECT_EQ(a->order, 5);
    // A full pool returns null and does not grow; freeing one node makes room for one again.
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.CanTake(1), 0);
    pool.Free(a);
    EXPECT_EQ(pool.CanTake(1), 1);
    // The pool was created on this heap, so it is destroyed first.
    pool.Destroy();
    heap.Destroy();
}
