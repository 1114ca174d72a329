// The ribbon variants: the joint ribbon along a parent's bones, the rope
// ribbon's masses, rest length and force spaces, the parent-space ribbon
// that moves rigidly with its parent, and a particle that hangs on its
// parent's root from a bone.

#include "EspModelPack.h"
#include "esp/type/EspEffectModel.h"
#include "esp/type/EspJointRibbon.h"
#include "esp/type/EspParentRibbon.h"
#include "esp/type/EspRopeRibbon.h"
#include "obj/ObjManager.h"
#include "obj/cObjMot.h"

#include <cmath>

namespace {

using namespace esp_test;

// A ribbon entry of the type on bone `part` of the parent, never detached.
Ef2Entry RibbonOn(std::uint16_t type, int part, const std::vector<std::int16_t>& words,
                  const std::vector<float>& vectors = {})
{
    Ef2Entry e = Emitting(0, 1, 1, 300);
    // Overwrites fields of the entry that Emitting has already filled in, so these calls must come
    // after it.
    Put16(e, Ef2::kEntryType, type);
    Put8(e, Ef2::kEntryPart, static_cast<std::uint8_t>(part));
    Put16(e, Ef2::kEntryDetachFrame, 0xFFFF);
    SetParticleWords(e, words);
    // Without vectors the entry keeps the ones Emitting gave it.
    if (!vectors.empty())
        SetParticleVectors(e, vectors);
    return e;
}

class EspRibbonVariantsTest : public cModelTypeTest {
protected:
    void TearDown() override
    {
        // The base clears up first because effects can still point into the parent: a particle's
        // parentMatrix is the address of a bone's matrix. Retiring the model before them would
        // leave that pointer hanging.
        cModelTypeTest::TearDown();
        if (parent != nullptr)
            parent->Retire();
    }
    // The parent: a model object of `bones` bones, bone i at y = i.
    void Parent(int bones)
    {
        // May be called again within a test; the previous model is retired first, so Clear the
        // effects riding on it beforehand.
        if (parent != nullptr)
            parent->Retire();
        parent = dynamic_cast<cObjMot*>(ObjManager::Create(EspEffectModel::kModelObjectId, nullptr, -1));
        ASSERT_NE(parent, nullptr);
        // The model bytes are held in members, so they outlast this call for as long as the
        // fixture lives.
        wmb = ChainWmb(1, bones);
        wtb = fixtures::PlaceholderWtb();
        ASSERT_EQ(parent->LoadModel(wmb.data(), wmb.size(), wtb.data(), wtb.size()), 1);
        // Puts the bones' world matrices in place before an effect reads them; the tests rely on
        // bone i being at y = i.
        parent->UpdateMatrices();
        // Run starts effects on callParent, so a test that wants no parent sets it back to null.
        callParent = parent;
    }
    static std::vector<float> Ys(const EspTrailRibbon& r)
    {
        std::vector<float> y;
        for (std::uint32_t i = 0; i < r.pointCount; ++i)
            y.push_back(r.history[i].y);
        return y;
    }
    cObjMot* parent = nullptr;
    Bytes wmb, wtb;
};

} // namespace

// ParentNull: the particle starts where its bone puts it and then hangs
// on the parent's root.
TEST_F(EspRibbonVariantsTest, AParentNullParticleStartsAtItsBoneOnTheRoot)
{
    Parent(6);
    Ef2Entry e = RibbonOn(0, 4, {});
    Put32(e, Ef2::kEntryFlagsA, 1u << 14);
    auto* p = Run(e, 0);
    ASSERT_NE(p, nullptr);
    p->Update();
    // The two checks belong together: the matrix is that of the root, yet the position is that of
    // bone 4, at y = 4.
    EXPECT_EQ(p->parentMatrix, &parent->GetBone(-1)->world);
    EXPECT_NEAR(p->worldPos.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p->worldPos.y, parent->GetBone(4)->world._42, 1e-5f);
    EXPECT_NEAR(p->worldPos.z, 0.0f, 1e-5f);
    EXPECT_NEAR(parent->GetBone(4)->world._42, 4.0f, 1e-5f) << "bone i at y = i";
}

TEST_F(EspRibbonVariantsTest, JointRibbonLiesAlongTheBones)
{
    // Word 0 is the number of joints between the ends: 2 from bone 10 reaches bone 10 + 2 + 1 =
    // 13, which a parent of 13 bones (0 to 12) does not have. Word 8 instead names a far bone to
    // join directly and allows no joints between. There are two more points than the ribbon needs,
    // and they repeat the last one, hence 13, 13, 13.
    const struct {
        const char* what;
        int bones, part;
        std::vector<std::int16_t> words;
        const char* message; // null: none
        bool starts;
        std::vector<float> ys;
    } cases[] = {
        {"bones 10 to 13", 14, 10, {2}, nullptr, true, {10, 11, 12, 13, 13, 13}},
        {"past the bone count", 13, 10, {2}, "乗る関節番号[10-13]が、親の最大パーツ数[13]を超えています。", false, {}},
        {"two bones", 14, 10, {0, 0, 0, 0, 0, 0, 0, 0, 12}, nullptr, true, {10, 12, 12, 12}},
        {"two bones and a count", 14, 10, {1, 0, 0, 0, 0, 0, 0, 0, 12}, "２間接をつなぐモードなのに、間接数が多すぎます。",
         false, {}},
        {"a negative count", 14, 10, {-1}, "間接数にマイナスの値は指定出来ません。", false, {}},
        {"a missing far bone only reports", 14, 10, {0, 0, 0, 0, 0, 0, 0, 0, 40}, "接続先の関節番号[40]が存在しません。",
         true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Parent(c.bones);
        auto* r = static_cast<EspJointRibbon*>(Run(RibbonOn(29, c.part, c.words), 0, {}, c.starts));
        EXPECT_EQ(r != nullptr, c.starts);
        if (c.message != nullptr) {
            EXPECT_NE(lastLog.find(c.message), std::string::npos) << lastLog;
        }
        if (r != nullptr && !c.ys.empty()) {
            r->Update();
            EXPECT_EQ(Ys(*r), c.ys);
            EXPECT_EQ(r->counter, 0.0f);
        }
        // An empty list of heights marks the case where the ribbon starts but its far bone does
        // not exist.
        if (r != nullptr && c.ys.empty()) {
            const std::vector<float> before = Ys(*r);
            r->Update(); // the missing bone: the points stay
            EXPECT_EQ(Ys(*r), before);
        }
        // Drops the ribbon before the next Parent call retires the model it rides on.
        Clear();
    }
    {
        SCOPED_TRACE("without a parent");
        callParent = nullptr;
        EXPECT_EQ(Run(RibbonOn(29, 224, {}), 0, {}, false), nullptr);
        EXPECT_NE(lastLog.find("esp29は親に乗せないと動作しません"), std::string::npos) << lastLog;
    }
}

TEST_F(EspRibbonVariantsTest, RopeHangsWithinItsRestLength)
{
    // Stiffness 0, damping 1 (no loss), no force, rest length 1: the head
    // moves 5 along x and the others follow only by the limit.
    auto* r = static_cast<EspRopeRibbon*>(Run(RibbonOn(31, 224, {2}, {0, 50, 0}), 0));
    ASSERT_NE(r, nullptr);
    // Word 0 is 2, which gives three segments; the points after index 3 repeat the rope's end.
    ASSERT_EQ(r->span, 3);
    EXPECT_NEAR(r->restLength, 1.0f, 1e-6f);
    // Points start 0.5 apart, half the rest length, so the rope is slack until the head moves.
    for (std::uint32_t i = 0; i < r->pointCount; ++i) {
        r->history[i] = D3DXVECTOR3(-static_cast<float>(i) * 0.5f, 0, 0);
        r->velocities[i] = D3DXVECTOR3(0, 0, 0);
    }
    r->worldPos = D3DXVECTOR4(5, 0, 0, 1);
    // The head goes to 5 and point 1, at -0.5, is 5.5 away, so it is pulled to 4. That leaves
    // point 2 too far from it, and it goes to 3, then point 3 to 2. The limit has to run from the
    // head down for this to settle in one step.
    r->StepRope(D3DXVECTOR3(0, 0, 0));
    EXPECT_NEAR(r->history[0].x, 5.0f, 1e-5f);
    EXPECT_NEAR(r->history[1].x, 4.0f, 1e-5f);
    EXPECT_NEAR(r->history[2].x, 3.0f, 1e-5f);
    EXPECT_NEAR(r->history[3].x, 2.0f, 1e-5f);
    EXPECT_NEAR(r->history[5].x, 2.0f, 1e-5f);
    r->StepRope(D3DXVECTOR3(0, 0, 0)); // a still head: nothing moves, no NaN
    EXPECT_NEAR(r->history[1].x, 4.0f, 1e-5f);
    EXPECT_TRUE(std::isfinite(r->history[3].y));
}

TEST_F(EspRibbonVariantsTest, RopeLengthChangesAfterItsHold)
{
    // The length changes by 0.1 an update, first in update 30 when the hold runs out. Shrinking
    // from 1.05 leaves 0.05 after ten changes and drops below zero at the eleventh, in update 40.
    // Growing gets 31 changes, in updates 30 to 60.
    const struct {
        const char* what;
        float change; // Vec2.x
        int diesAt;   // 0: alive after 60 updates
    } cases[] = {{"shrinking dies", -50.0f, 40}, {"growing lives", 50.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* r = static_cast<EspRopeRibbon*>(
            Run(RibbonOn(31, 224, {0, 0, 0, 0, 0, 0, 30}, {0, 52.5f, 0, 0, 0, 0, c.change, 0, 0}), 0));
        ASSERT_NE(r, nullptr);
        // Sets the timer and length again so that the count starts here, whatever Run has already
        // used up.
        r->holdTimer = 30.0f;
        r->restLength = 1.05f;
        int died = 0;
        // Stops at the first death, so died keeps that update's number and a dead ribbon is not
        // updated again.
        for (int k = 1; k <= 60 && died == 0; ++k) {
            r->Update();
            if (!r->IsAlive())
                died = k;
        }
        EXPECT_EQ(died, c.diesAt);
        if (c.diesAt == 0) {
            EXPECT_NEAR(r->restLength, 1.05f + 31 * 0.1f, 1e-3f);
        }
        Clear();
    }
}

TEST_F(EspRibbonVariantsTest, RopeForceSpaces)
{
    // Word 8 selects the force space; 3 is refused with a message, while spaces 0 to 2 are tried
    // below.
    EXPECT_EQ(Run(RibbonOn(31, 224, {0, 0, 0, 0, 0, 0, 0, 0, 3}), 0, {}, false), nullptr);
    EXPECT_NE(lastLog.find("WK8[3]が不正です"), std::string::npos) << lastLog;
    EspRopeRibbon r;
    r.force = D3DXVECTOR3(1, 0, 0);
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, 1.5707964f);
    // Space 0 ignores the matrix. Space 1 turns the force by it, or leaves the force alone when it
    // is null. The quarter turn about y takes (1, 0, 0) to (0, 0, -1).
    const struct {
        std::uint32_t space;
        const D3DXMATRIX* matrix;
        D3DXVECTOR3 want;
    } cases[] = {
        {0, &turn, {1, 0, 0}},
        {1, nullptr, {1, 0, 0}},
        {1, &turn, {0, 0, -1}},
        {2, &turn, {0, 0, 0}}, // the parent model's root without a parent: no force
    };
    for (const auto& c : cases) {
        r.forceSpace = c.space;
        r.parentMatrix = c.matrix;
        const D3DXVECTOR3 f = r.Force();
        EXPECT_NEAR(f.x, c.want.x, 1e-5f) << c.space;
        EXPECT_NEAR(f.z, c.want.z, 1e-5f) << c.space;
    }
    // The matrix turn is declared after r and is destroyed before it, so the pointer is cleared
    // while it still points at something.
    r.parentMatrix = nullptr;
}

TEST_F(EspRibbonVariantsTest, ParentRibbonMovesWithItsParent)
{
    Parent(3);
    auto* r = static_cast<EspParentRibbon*>(Run(RibbonOn(33, 1, {0}), 0));
    ASSERT_NE(r, nullptr);
    // These points are in the bone's space, strung along z, so a turn of the bone must show up in
    // the world points.
    for (std::uint32_t i = 0; i < r->pointCount; ++i)
        r->localHistory[i] = D3DXVECTOR3(0, 0, static_cast<float>(i));
    r->position = D3DXVECTOR4(0, 0, 0, 1);
    cModelNode* bone = parent->GetBone(1);
    // Changes the bone's matrix directly; another UpdateMatrices call could overwrite it before
    // the ribbon reads it.
    D3DXMatrixRotationY(&bone->world, 1.5707964f);
    bone->world._41 = 5.0f;
    r->stepPerFrame = 0.0f; // no shift this update
    r->Update();
    for (std::uint32_t i = 0; i < r->pointCount; ++i) {
        D3DXVECTOR3 want;
        D3DXVec3TransformCoord(&want, &r->localHistory[i], &bone->world);
        EXPECT_NEAR(r->history[i].x, want.x, 1e-5f) << i;
        EXPECT_NEAR(r->history[i].z, want.z, 1e-5f) << i;
    }
    // A fixed value beside the comparison above: local point (0, 0, 3) turns to (3, 0, 0), and the
    // bone's offset of 5 makes 8.
    EXPECT_NEAR(r->history[3].x, 8.0f, 1e-4f);
    // The ribbon has to go before callParent is dropped for the start without a parent, which must
    // fail with the message below.
    Clear();
    callParent = nullptr;
    EXPECT_EQ(Run(RibbonOn(33, 224, {0}), 0, {}, false), nullptr);
    EXPECT_NE(lastLog.find("ESP33は親に乗せたままでないと使えません。"), std::string::npos) << lastLog;
}
