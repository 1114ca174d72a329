// The player's orb list: orbs made beside the player by slot, their
// appearance effect, their owner, and every refusal.

#include "player/PlayerOrbList.h"

#include "effectobj/et0015.h"
#include "esp/EspCallEffect.h"
#include "file/ObjPackTables.h"
#include "obj/ObjTestSupport.h"
#include "player/Player.h"

#include <gtest/gtest.h>

namespace {

// The orb with an Init that needs no files (its own comes with its class).
class cTestOrb : public et0015 {
public:
    int Init() override { return failInit ? 0 : 1; }
    static inline bool failInit = false;
};

cObj* CreateTestOrb(cObjHeap& heap)
{
    return ObjNew<cTestOrb>(heap.GetHeap());
}

const ObjFactoryRow kOrbRows[] = {{et0015::kFirstId, CreateTestOrb, 9}, {et0015::kSecondId, CreateTestOrb, 9}};
const int kNoPackIds[] = {static_cast<int>(et0015::kFirstId), static_cast<int>(et0015::kSecondId), -1};

struct OrbListTest : ::testing::Test {
    objtest::cManagerEnv env;
    cObjPackTables tables = ObjPackTables::Get();
    cGameObj* player = nullptr;
    cGameObj* owner = nullptr;
    cPlayerOrbList list;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        ObjFactorySetExtraRows(kOrbRows, std::size(kOrbRows));
        tables.noPackIds = kNoPackIds;
        ObjPackTables::Set(&tables);
        player = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        player->objId = 0x10000;
        // Turned a quarter about y (x goes to -z), standing at (10, 0, 0).
        D3DXMatrixRotationY(&player->Root().world, 1.5707964f);
        player->Root().world._41 = 10.0f;
        owner = player;
        gPlayer = player;
        cTestOrb::failInit = false;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        player->Destroy(true);
        ObjPackTables::Set(nullptr);
    }
    // Where an offset of the player's root frame lies in the world.
    D3DXVECTOR3 AtPlayer(float x, float y, float z) const
    {
        const D3DXVECTOR3 offset(x, y, z);
        D3DXVECTOR3 out;
        D3DXVec3TransformCoord(&out, &offset, &player->Root().world);
        return out;
    }
};

void ExpectNear(const D3DXVECTOR4& a, const D3DXVECTOR3& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST_F(OrbListTest, OrbsStandBesideThePlayerBySlotWithTheirEffect)
{
    const float orb[5][3] = {{1, -0.5f, 1}, {-1, -0.5f, 1}, {1, -0.5f, -1}, {-1, -0.5f, -1}, {0, -0.5f, -1.5f}};
    for (int i = 0; i < 10; ++i) {
        const int effects = EspManager::EffectCallCount();
        list.Add(owner, i % 2, 5);
        ASSERT_EQ(list.count, i + 1);
        auto* o = static_cast<cTestOrb*>(list.slots[i]);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->objId, i % 2 == 0 ? et0015::kFirstId : et0015::kSecondId);
        EXPECT_EQ(o->spawnWordA, static_cast<std::uint32_t>(i)) << "the slot index";
        EXPECT_EQ(o->GetOwner(), owner);
        const float* off = orb[i >= 1 && i <= 4 ? i : 0];
        ExpectNear(o->Position(), AtPlayer(off[0], off[1], off[2]), "orb");
        EXPECT_EQ(o->Position().w, 1.0f);
        ASSERT_EQ(EspManager::EffectCallCount(), effects + 1);
        const EspManager::cEffectCall& call = EspManager::LastEffectCall();
        EXPECT_EQ(call.owner, 0x10000);
        EXPECT_EQ(call.effect, cPlayerOrbList::kAppearEffect);
        EXPECT_EQ(call.timeScale, &player->timeScaleHandle);
        EXPECT_EQ(static_cast<std::uint32_t>(call.key), cPlayerOrbList::kEffectKey);
        EXPECT_EQ(call.keyOwner, nullptr);
        EXPECT_EQ(call.parent, nullptr);
        EXPECT_EQ(call.variant, 255);
        EXPECT_EQ(call.subVariant, 255);
        EXPECT_EQ(call.scale, 1.0f);
    }
    list.Add(owner, 0, 10);
    EXPECT_EQ(list.count, 10) << "ten at most, whatever the extra";
}

TEST_F(OrbListTest, RefusalsChangeNothing)
{
    for (int i = 0; i < 5; ++i)
        list.Add(owner, 0, 0);
    ASSERT_EQ(list.count, 5);
    const int effects = EspManager::EffectCallCount();
    const auto unchanged = [&](const char* what) {
        EXPECT_EQ(list.count, 5) << what;
        EXPECT_EQ(list.slots[5], nullptr) << what;
        EXPECT_EQ(EspManager::EffectCallCount(), effects) << what;
    };
    list.Add(owner, 0, 0);
    unchanged("the sixth with the default capacity");
    list.Add(owner, 2, 1);
    unchanged("kind 2");
    list.Add(nullptr, 0, 1);
    unchanged("no owner");
    gPlayer = nullptr;
    list.Add(owner, 0, 1);
    unchanged("no player");
    gPlayer = player;
    cGameObj* retired = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    retired->state.fetch_or(cObj::kStateRetired);
    list.Add(retired, 0, 1);
    unchanged("a retired owner");
    retired->Destroy(true);
    cTestOrb::failInit = true;
    list.Add(owner, 0, 1);
    unchanged("a failed creation");
    cTestOrb::failInit = false;
    list.Add(owner, 1, 1);
    EXPECT_EQ(list.count, 6) << "the next call fills the slot";
    EXPECT_NE(list.slots[5], nullptr);
}

TEST(OrbClass, SetOwnerKeepsTheOwnerForANullOne)
{
    et0015 orb;
    cGameObj a;
    orb.SetOwner(nullptr);
    EXPECT_EQ(orb.GetOwner(), nullptr);
    orb.SetOwner(&a);
    orb.SetOwner(nullptr);
    EXPECT_EQ(orb.GetOwner(), &a);
}

} // namespace
