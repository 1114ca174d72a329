// The em0040's split death through the object manager: a cutting kill
// leaves the killed half (bit 30, control 0 group 3, no held objects) and
// makes the other (bit 31, control 0 group 2) as a full object of its own
// in the killed one's pose.

#include "scene/battle/BattleWorld.h"

#include "demodata/DemoEm0040.h"
#include "demodata/DemoEm0050.h"
#include "enemy/em0040.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "weapon/cHeldWeapon.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Looks through indices 0 to 7 under the family's first id and returns the first em0040 that isn't
// the given one. An index that yields null or another class is skipped rather than ending the
// search, and null comes back when nothing else is found.
em0040* OtherThan(const em0040* one)
{
    for (int i = 0; i < 8; ++i) {
        auto* e = dynamic_cast<em0040*>(ObjManager::FindByIdIndex(em0040::kFirstId, i));
        if (e != nullptr && e != one)
            return e;
    }
    return nullptr;
}

// The two pieces of bones 27 and 34 hang 0.6 below their bone turned a
// right angle, the third (bone 7) sits at its bone; the near-player test
// is on.
TEST(Em0040SplitTest, TheSetUpHangsThePiecesAndTurnsTheNearTestOn)
{
    constexpr std::uint32_t kWp0201 = 0x30201;
    battletest::cBattleWorld world({{em0040::kFirstId, demodata::Em0040Pack()},
                                    {em004f::kId, demodata::Em004fPack()},
                                    {kWp0201, demodata::Wp0201Pack()}});
    ASSERT_TRUE(world.ready);
    for (std::uint32_t id : {em0040::kFirstId, kWp0201})
        ASSERT_TRUE(world.LoadPack(id)) << std::hex << id;
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f);
    spawn.variant = 6;
    auto* e = dynamic_cast<em0040*>(ObjManager::Create(em0040::kFirstId, &spawn, -1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->contactTest, 1u);
    for (int i = 0; i < em0040::kPieces; ++i) {
        SCOPED_TRACE(i);
        auto* piece = dynamic_cast<cHeldWeapon*>(e->pieces[i].Get());
        ASSERT_NE(piece, nullptr);
        // Pieces 0 and 1 hang and piece 2 sits at its bone, so for i = 2 the expected height and
        // angle are 0, reseedAlways is 0 and alignToHolder is 1. The two flags are expected to be
        // opposite for every piece.
        const bool hangs = i < 2;
        EXPECT_FLOAT_EQ(piece->Position().y, hangs ? -0.6f : 0.0f);
        EXPECT_FLOAT_EQ(piece->Angles().x, hangs ? 1.5707964f : 0.0f);
        EXPECT_EQ(piece->reseedAlways, hangs ? 1 : 0);
        EXPECT_EQ(piece->alignToHolder, hangs ? 0 : 1);
    }
}

TEST(Em0040SplitTest, ACuttingKillLeavesTwoObjectsWithTheirMeshForms)
{
    battletest::cBattleWorld world({{em0040::kFirstId, demodata::Em0040Pack()}, {em004f::kId, demodata::Em004fPack()}});
    ASSERT_TRUE(world.ready);
    ASSERT_TRUE(world.LoadPack(em0040::kFirstId));
    world.MovePlayer(0.0f, 0.0f, 0.0f);
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f);
    // Variant 6 starts in the idle, so the half action checked later can only come from the split.
    spawn.variant = 6;
    auto* e = dynamic_cast<em0040*>(ObjManager::Create(em0040::kFirstId, &spawn, -1));
    ASSERT_NE(e, nullptr);
    // With no second em0040 before the split, the one found afterwards must have been made by it.
    EXPECT_EQ(OtherThan(e), nullptr);
    // Each bone gets its own x (bone 3 gets 0.3), so a half left in a default pose, or with its
    // bones in another order, fails the comparison at the end.
    for (int i = 0; i < e->GetBoneCount(); ++i)
        if (cModelNode* b = e->GetBoneAt(i))
            b->translation = D3DXVECTOR4(0.1f * static_cast<float>(i), 0.0f, 1.0f, 1.0f);
    e->hp = 0;
    e->SplitInTwo(0);
    EXPECT_TRUE(e->IsActionStep(0, em0040::kActHalf, 0));
    EXPECT_EQ(e->parameter, 1);
    // The mask keeps bits 28 to 31, so equality also proves that no second split bit is set beside
    // bit 30.
    EXPECT_EQ(e->spawnWordC & 0xf0000000u, em0040::kSplitBits[1]);
    e->UpdateMeshes();
    EXPECT_EQ(e->meshCtrl(0).GetCurrent(), 3);
    for (int c : {1, 2, 3})
        EXPECT_EQ(e->meshCtrl(c).GetCurrent(), cMeshCtrl::kNoGroup) << c;
    EXPECT_EQ(e->weaponA.Get(), nullptr);
    EXPECT_EQ(e->weaponB.Get(), nullptr);

    em0040* other = OtherThan(e);
    ASSERT_NE(other, nullptr) << "the other half is made";
    EXPECT_EQ(other->spawnWordC & 0xf0000000u, em0040::kSplitBits[0]);
    EXPECT_TRUE(other->IsAction(0, em0040::kActHalf));
    EXPECT_EQ(other->parameter, 0);
    EXPECT_EQ(other->hp, 0);
    // The mesh groups follow the split bit only once UpdateMeshes has run, so each half needs its
    // own call before its controls are read.
    other->UpdateMeshes();
    EXPECT_EQ(other->meshCtrl(0).GetCurrent(), 2);
    EXPECT_EQ(other->meshCtrl(4).GetCurrent(), cMeshCtrl::kNoGroup);
    EXPECT_EQ(other->meshCtrl(5).GetCurrent(), cMeshCtrl::kNoGroup);
    for (const cObjRef& p : other->pieces)
        EXPECT_EQ(p.Get(), nullptr);
    // The loop below indexes both objects by one count, so a mismatch has to stop the test here.
    ASSERT_EQ(other->GetBoneCount(), e->GetBoneCount());
    // memcmp demands bit-for-bit equal translations, with no tolerance for a recomputed pose.
    for (int i = 0; i < e->GetBoneCount(); ++i)
        EXPECT_EQ(std::memcmp(&other->GetBoneAt(i)->translation, &e->GetBoneAt(i)->translation, sizeof(D3DXVECTOR4)), 0)
            << "bone " << i;
}

} // namespace
