// The crawler's split death through the object manager: a cutting kill
// makes the other half with the object file manager's pack, and the other
// half starts in the killed one's pose, bone by bone.

#include "scene/battle/BattleWorld.h"

#include "demodata/DemoEm0030.h"
#include "enemy/em0030.h"
#include "hit/cDmgWk.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr std::uint32_t kWp0200 = 0x30200;

// Finds a second crawler by asking the object manager for the first eight indices of the id. An
// index that yields null or another class is skipped, and null is returned when the given crawler
// is the only one.
em0030* OtherThan(const em0030* one)
{
    for (int i = 0; i < 8; ++i) {
        auto* e = dynamic_cast<em0030*>(ObjManager::FindByIdIndex(em0030::kId, i));
        if (e != nullptr && e != one)
            return e;
    }
    return nullptr;
}

// Compares the bytes and not the values, so even 0 and -0 differ. That fits a pose that must be
// copied, since one worked out again could be off in the last bit.
bool SameMatrix(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameVector(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Em0030SplitTest, TheOtherHalfIsMadeByTheObjectManagerInTheKilledOnesPose)
{
    battletest::cBattleWorld world({{em0030::kId, demodata::Em0030Pack()}, {kWp0200, demodata::Wp0200Pack()}});
    ASSERT_TRUE(world.ready);
    ASSERT_TRUE(world.LoadPack(em0030::kId));
    ASSERT_TRUE(world.LoadPack(kWp0200));
    world.MovePlayer(0.0f, 0.0f, 0.0f);
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f);
    spawn.variant = 5;
    // Made through the object manager, not by a test helper, so that the search by id can find it
    // and its other half.
    auto* e = dynamic_cast<em0030*>(ObjManager::Create(em0030::kId, &spawn, -1));
    ASSERT_NE(e, nullptr);
    ASSERT_GE(e->GetBoneCount(), 2);
    // No second crawler may exist before the kill, or the one found afterwards would prove
    // nothing.
    EXPECT_EQ(OtherThan(e), nullptr);
    // A pose no fresh crawler has: every bone moved and turned its own way.
    for (int i = 0; i < e->GetBoneCount(); ++i) {
        cModelNode* b = e->GetBoneAt(i);
        ASSERT_NE(b, nullptr);
        // The factor grows with the index: bone 0 moves 3 units in world x, bone 1 moves 6. A copy
        // that mixed up two bones would therefore be seen. Each matrix is also changed in elements
        // of its own, so swapped matrices show too.
        const float k = 1.0f + static_cast<float>(i);
        b->world._41 += 3.0f * k, b->world._12 = 0.25f * k;
        b->previousWorld._42 += 2.0f * k;
        b->local._43 -= k;
        b->translation = D3DXVECTOR4(k, -k, 0.5f * k, 1.0f);
        b->rotation = D3DXVECTOR4(0.1f * k, 0.2f * k, 0.3f * k, 0.0f);
        b->scale = D3DXVECTOR4(1.0f + 0.1f * k, 1.0f, 1.0f, 0.0f);
    }
    // A category-1 kill by the player.
    cDmgWk& d = e->damageVolume();
    // Power 5000 is well over the crawler's hit points, and type 68 is one of the types that
    // split.
    d.SetHit(68, 5000, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e->Position());
    d.attacker = &world.player->hitOwner;
    d.attackerSecondOwner = nullptr;
    e->OnHit(d);
    ASSERT_EQ(e->action, em0030::kActHalf);

    // Looked up straight after the hit: the half has to exist by the time OnHit returns. No frame
    // runs before the comparison either, as an update could move the bones of one and not the
    // other.
    em0030* other = OtherThan(e);
    ASSERT_NE(other, nullptr) << "the other half is made";
    EXPECT_EQ(other->spawnWordC & 0xf0000000u, 0x20000000u) << "bit 29's half";
    EXPECT_EQ(other->action, em0030::kActHalf);
    EXPECT_EQ(other->hp, 0);
    ASSERT_EQ(other->GetBoneCount(), e->GetBoneCount());
    for (int i = 0; i < e->GetBoneCount(); ++i) {
        const cModelNode* from = e->GetBoneAt(i);
        const cModelNode* to = other->GetBoneAt(i);
        ASSERT_NE(to, nullptr);
        EXPECT_TRUE(SameMatrix(to->world, from->world)) << "bone " << i;
        EXPECT_TRUE(SameMatrix(to->previousWorld, from->previousWorld)) << "bone " << i;
        EXPECT_TRUE(SameMatrix(to->local, from->local)) << "bone " << i;
        EXPECT_TRUE(SameVector(to->translation, from->translation)) << "bone " << i;
        EXPECT_TRUE(SameVector(to->rotation, from->rotation)) << "bone " << i;
        EXPECT_TRUE(SameVector(to->scale, from->scale)) << "bone " << i;
    }
    // The object's own rotation and position are checked apart from the bones, since matching
    // bones alone wouldn't show that these were carried over.
    EXPECT_TRUE(SameMatrix(other->RotationMatrix(), e->RotationMatrix()));
    EXPECT_TRUE(SameVector(other->Position(), e->Position()));
}

} // namespace
