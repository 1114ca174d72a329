// Hit sparks: which effect a player action starts on an enemy or a prop,
// and the matrix it is started with.

#include "esp/EspCallEffect.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/HitEffects.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using V4 = D3DXVECTOR4;

// Vectors are rows here, so this quarter turn about y takes +z to +x and +x to -z. The expected
// directions in Orientation rest on that.
D3DXMATRIX YawQuarter()
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, D3DXVECTOR3(0.0f, 1.5707964f, 0.0f), EULER_ZYX);
    return m;
}

// Rows 0 to 2 are the side, up and forward axes with any scale still in them, and row 3 is the
// position. The fourth column is dropped.
D3DXVECTOR3 Row(const D3DXMATRIX& m, int r) { return D3DXVECTOR3(m.m[r][0], m.m[r][1], m.m[r][2]); }

float RowLength(const D3DXMATRIX& m, int r)
{
    const D3DXVECTOR3 v = Row(m, r);
    return D3DXVec3Length(&v);
}

void ExpectRow(const D3DXMATRIX& m, int r, const D3DXVECTOR3& want)
{
    EXPECT_NEAR(m.m[r][0], want.x, 1e-5f);
    EXPECT_NEAR(m.m[r][1], want.y, 1e-5f);
    EXPECT_NEAR(m.m[r][2], want.z, 1e-5f);
}

class HitEffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The heap of 8 << 20 = 8388608 bytes comes first because both objects are allocated from
        // it.
        ASSERT_EQ(heap.Create(8 << 20), 1);
        victim = ObjNew<cGameObj>(&heap);
        player = ObjNew<cGameObj>(&heap);
        ASSERT_NE(victim, nullptr);
        ASSERT_NE(player, nullptr);
        player->objId = 0x10000;
        D3DXMATRIX id;
        D3DXMatrixIdentity(&id);
        // With identity rotations a hit direction is the same in world space and in the player's
        // frame, so the tests other than Orientation need not care which one an action uses.
        player->SetRotationMatrix(id);
        victim->SetRotationMatrix(id);
        gPlayer = player;
    }
    void TearDown() override
    {
        // The global is cleared before its object goes, so it never points at a destroyed player.
        // Both objects go before the heap that holds them.
        gPlayer = nullptr;
        victim->Destroy(true);
        player->Destroy(true);
        heap.Destroy();
    }
    // The call the last spark made, or null when it made none.
    const EspManager::cEffectMatrixCall* Started(int result)
    {
        // The spark is spawned while the argument of this method is evaluated, so the count read
        // here already includes it. Comparing it with the last count seen tells a new call from an
        // old record, and the spawn's return value must agree. The pointer refers to the manager's
        // own record of the last call, so check it before spawning again.
        const int calls = EspManager::EffectMatrixCallCount();
        const bool made = calls != seenCalls;
        seenCalls = calls;
        EXPECT_EQ(result, made ? 1 : 0);
        return made ? &EspManager::LastEffectMatrixCall() : nullptr;
    }

    Hw::cHeapSystem heap;
    cGameObj* victim = nullptr;
    cGameObj* player = nullptr;
    // The manager's count runs on from earlier tests, so each test starts from the present value
    // rather than from 0.
    int seenCalls = EspManager::EffectMatrixCallCount();
};

TEST_F(HitEffectsTest, EnemySparks)
{
    // A scale other than 1 is needed to tell scaled effects from unscaled ones: the forward row
    // comes out 2 long for the first kind and 1 for the second.
    victim->Scale() = V4(2, 2, 2, 0);
    struct Case {
        const char* name;
        std::uint32_t id;
        int action;
        bool armoured;
        bool heavy;
        int effect; // -1: none
        int bank;
        bool scaled;
    };
    // The object id, the armoured and heavy arguments and the action together select the effect.
    // Action 20 gives 70 on 0x20200 but 53 on 0x20100. Scaling is not simply tied to heavy: action
    // 0 is scaled when heavy, 194 is not even then, and 227 is scaled on a light hit.
    const Case cases[] = {
        {"light, class 0", 0x20000, 0, false, false, 12, 1, false},
        {"light, armoured", 0x20000, 0, true, false, 27, 1, false},
        {"heavy", 0x20000, 0, false, true, 42, 1, true},
        {"0x20200 is class 2", 0x20200, 20, false, false, 70, 1, false},
        {"0x20100 is class 1: the fall-back row for 20", 0x20100, 20, false, false, 53, 1, false},
        {"0x20100 on 21", 0x20100, 21, false, false, 54, 1, false},
        {"armoured ids are class 1", 0x501d0, 116, false, false, 210, 1, false},
        {"heavy, not scaled", 0x20000, 194, false, true, 232, 1, false},
        {"scaled in every case", 0x20000, 227, false, false, 208, 1, true},
        {"the player's bank", 0x20000, 76, true, false, 61, 0x10000, false},
        {"no spark", 0x20000, 277, false, true, -1, 0, false},
        {"above the table", 0x20000, 999, false, false, 43, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        victim->objId = c.id;
        const int r = SpawnEnemyHitEffect(*victim, c.action, V4(1, 2, 3, 1), V4(0, 0, -1, 0), c.armoured, c.heavy);
        const EspManager::cEffectMatrixCall* call = Started(r);
        if (c.effect < 0) {
            EXPECT_EQ(call, nullptr);
            // Started has already checked that the spawn returned 0, and there is no call to read.
            continue;
        }
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->effect, c.effect);
        EXPECT_EQ(call->owner, c.bank);
        EXPECT_EQ(call->keyOwner, victim);
        EXPECT_EQ(call->handle, &HitEffects::SharedHandle(1));
        ExpectRow(call->matrix, 3, D3DXVECTOR3(1, 2, 3));
        // Rolling about the forward axis leaves this row alone, so its length shows the scale and
        // nothing else.
        EXPECT_NEAR(RowLength(call->matrix, 2), c.scaled ? 2.0f : 1.0f, 1e-5f);
    }
    // The player's sparks come from its costume bank, whatever costume it wears.
    for (const std::uint32_t costume : {0x10000u, 0x10020u, 0x1008au}) {
        // Changing the id of the live player is enough, since the spawn reads it through gPlayer.
        // All three ids must lead to owner 0x10000, not to the id itself.
        player->objId = costume;
        const EspManager::cEffectMatrixCall* call =
            Started(SpawnEnemyHitEffect(*victim, 78, V4(0, 0, 0, 1), V4(0, 0, -1, 0), false, false));
        ASSERT_NE(call, nullptr) << std::hex << costume;
        EXPECT_EQ(call->owner, 0x10000) << std::hex << costume;
        call = Started(SpawnPropHitEffect(*victim, 77, V4(0, 0, 0, 1), V4(0, 0, -1, 0)));
        ASSERT_NE(call, nullptr) << std::hex << costume;
        EXPECT_EQ(call->owner, 0x10000) << std::hex << costume;
    }
    // Without a player nothing starts.
    gPlayer = nullptr;
    // Just the global is null. The object still exists, and TearDown destroys it through the
    // fixture's own pointer.
    EXPECT_EQ(Started(SpawnEnemyHitEffect(*victim, 0, V4(0, 0, 0, 1), V4(0, 0, 1, 0), false, false)), nullptr);
    EXPECT_EQ(Started(SpawnPropHitEffect(*victim, 0, V4(0, 0, 0, 1), V4(0, 0, 1, 0))), nullptr);
}

TEST_F(HitEffectsTest, PropSparks)
{
    victim->Scale() = V4(2, 2, 2, 0);
    // Props have their own results: action 0x0 rows of the enemy test do not apply here, 226 is
    // the one scaled case, and 400, like 109, gives effect 41.
    const struct {
        int action;
        int effect;
        bool scaled;
    } cases[] = {{3, 44, false}, {109, 41, false}, {226, 207, true}, {266, 17, false}, {236, 85, false},
                 {277, -1, false}, {400, 41, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const EspManager::cEffectMatrixCall* call =
            Started(SpawnPropHitEffect(*victim, c.action, V4(0, 0, 0, 1), V4(0, 0, -1, 0)));
        if (c.effect < 0) {
            EXPECT_EQ(call, nullptr);
            continue;
        }
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->effect, c.effect);
        EXPECT_NEAR(RowLength(call->matrix, 2), c.scaled ? 2.0f : 1.0f, 1e-5f);
    }
}

// The spark faces against the hit direction (taken through the player's
// frames for some actions) and is rolled about its forward axis.
TEST_F(HitEffectsTest, Orientation)
{
    // Both frames get the same turn, so the forward axis shows whether a frame was applied. Action
    // 69 tells the two apart by its heavy case, which leaves the direction in world space.
    player->SetRotationMatrix(YawQuarter());
    player->baseMatrix = YawQuarter();
    // For action 78 the direction (0, 0, 1) becomes (1, 0, 0) in the player's frame, and facing
    // against it gives (-1, 0, 0). The rolls are in radians: 2.8797932 is 165 degrees and
    // -0.2617994 is -15.
    const struct {
        const char* name;
        int action;
        bool heavy;
        V4 direction;
        D3DXVECTOR3 forward;
        float roll;
    } cases[] = {
        {"world direction", 0, false, V4(1, 0, 0, 0), D3DXVECTOR3(-1, 0, 0), 0.0f},
        {"through the player's frame", 78, false, V4(0, 0, 1, 0), D3DXVECTOR3(-1, 0, 0), 0.0f},
        {"through the base frame", 69, false, V4(0, 0, 1, 0), D3DXVECTOR3(-1, 0, 0), 2.8797932f},
        {"heavy: not through the base frame", 69, true, V4(0, 0, 1, 0), D3DXVECTOR3(0, 0, -1), 2.8797932f},
        {"rolled", 47, false, V4(0, 0, -1, 0), D3DXVECTOR3(0, 0, 1), -0.2617994f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EspManager::cEffectMatrixCall* call =
            Started(SpawnEnemyHitEffect(*victim, c.action, V4(0, 0, 0, 1), c.direction, false, c.heavy));
        ASSERT_NE(call, nullptr);
        ExpectRow(call->matrix, 2, c.forward);
        // The roll turns the first two rows about the forward axis.
        D3DXMATRIX unrolled;
        D3DXMATRIX back;
        MatrixRotationEuler(&back, D3DXVECTOR3(0.0f, 0.0f, -c.roll), EULER_ZYX);
        // With row vectors the left factor acts first, in the spark's own frame. Multiplying by
        // the opposite roll on the left therefore cancels the roll and leaves the facing
        // untouched.
        D3DXMatrixMultiply(&unrolled, &back, &call->matrix);
        const D3DXVECTOR3 side = Row(unrolled, 0);
        const D3DXVECTOR3 forward = Row(unrolled, 2);
        // The side axis must be square to the forward axis and level, which pins the roll angle up
        // to a half turn.
        EXPECT_NEAR(D3DXVec3Dot(&side, &forward), 0.0f, 1e-5f);
        EXPECT_NEAR(side.y, 0.0f, 1e-5f) << "unrolled, the spark stands upright";
    }
    // Flags bit 0 picks the first shared handle.
    SpawnHitEffect(*victim, 1, 5, V4(0, 0, 0, 1), V4(0, 0, 1, 0), HitEffects::kFirstHandle, 0.0f);
    // EnemySparks covers the other handle: the sparks it starts use shared handle 1.
    EXPECT_EQ(EspManager::LastEffectMatrixCall().handle, &HitEffects::SharedHandle(0));
}

} // namespace
