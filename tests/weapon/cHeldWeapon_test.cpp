// The held props: the three-update lag of the bone history and the
// reseeds, the attach to a missing bone, the ids Init takes, the alert
// effects and the follow of the holder's activity and life.

#include "FullBodyWorld.h"

#include "esp/EspInstance.h"
#include "esp/EspRuntime.h"
#include "state/StateFlags.h"
#include "obj/ObjManager.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/cHeldWeapon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::CountLive;
using weapon_world::Wp;

// The end length of the owner's live instance of the effect (0: none
// ending), -1 when none is live.
float EndLength(std::uint32_t owner, int effect)
{
    const EspCore& list = EspManager::Instances();
    if (list.First() == nullptr)
        return -1.0f;
    for (const EspInstanceList::Node* n = list.First(); n != list.End(); n = n->next)
        if (n->instance != nullptr && n->instance->IsAlive() && n->instance->ownerId == owner &&
            n->instance->effectNumber == effect)
            return n->instance->endLength;
    return -1.0f;
}

// A holder whose alert state the test sets.
struct cAlertHolder : cGameObj {
    int alertState = 0;
    int GetAlertState() override { return alertState; }
};

struct HeldWeaponTest : ::testing::Test {
    cWeaponWorld w;
    cAlertHolder* holder = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        for (const char* id : {"wp0102", "wp0200", "wp0204"}) {
            const std::string n = id;
            ASSERT_TRUE(w.AddPack(fixtures::BuildDat({{n + ".wmb", "wmb", fullbody_world::LayoutModel(3, 2)},
                                                      {n + ".wtb", "wtb", demodata::TextureImage()},
                                                      {n + ".eff", "eff", weapon_world::TestBank()},
                                                      {n + "_000.mot", "mot", fullbody_world::Motion(30, true)}}),
                                  n + ".dat"));
        }
        holder = ObjNew<cAlertHolder>(ObjManager::Heap().GetHeap());
        fixtures::Bytes& model = w.Keep(fullbody_world::LayoutModel(8, 1));
        fixtures::Bytes& tex = w.Keep(demodata::TextureImage());
        holder->buildContext = &ObjManager::BuildContext();
        ASSERT_EQ(holder->cObjMot::LoadModel(model.data(), model.size(), tex.data(), tex.size()), 1);
        holder->Activate();
        holder->hp = 10;
        holder->UpdateMatrices();
    }
    void TearDown() override
    {
        w.DestroyMade();
        if (holder != nullptr) {
            holder->Retire();
            holder->Destroy(true);
        }
    }
    cHeldWeapon* Prop(std::uint32_t id = Wp(0x200))
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        auto* p = AsHeldWeapon(w.Make(id, spawn));
        if (p != nullptr)
            p->Activate();
        return p;
    }
    // Moves the holder's bone 5 to x = f.
    void MoveBone(float x)
    {
        holder->GetBone(5)->translation = D3DXVECTOR4(x, 0.0f, 0.0f, 1.0f);
        holder->UpdateMatrices();
    }
};

TEST_F(HeldWeaponTest, WithoutAReseedThePropLagsThreeUpdates)
{
    cHeldWeapon* lagging = Prop();
    cHeldWeapon* direct = Prop();
    ASSERT_TRUE(lagging != nullptr && direct != nullptr);
    direct->reseedAlways = 1;
    MoveBone(0.0f);
    ASSERT_NE(lagging->AttachTo(holder, 5), nullptr);
    ASSERT_NE(direct->AttachTo(holder, 5), nullptr);
    std::vector<float> bone, late, now;
    for (int f = 1; f <= 8; ++f) {
        MoveBone(static_cast<float>(f));
        bone.push_back(holder->GetBone(5)->world._41);
        lagging->PostUpdate();
        direct->PostUpdate();
        late.push_back(lagging->Root().world._41);
        now.push_back(direct->Root().world._41);
    }
    EXPECT_EQ(now, bone);
    // The first update reseeds (the attach); from then on three behind.
    for (int f = 4; f < 8; ++f)
        EXPECT_FLOAT_EQ(late[static_cast<std::size_t>(f)], bone[static_cast<std::size_t>(f - 3)]) << f;
    // A reseed once catches up for that update only.
    lagging->reseedOnce = 1;
    MoveBone(20.0f);
    lagging->PostUpdate();
    EXPECT_FLOAT_EQ(lagging->Root().world._41, holder->GetBone(5)->world._41);
    EXPECT_EQ(lagging->reseedOnce, 0);
    MoveBone(21.0f);
    lagging->PostUpdate();
    EXPECT_FLOAT_EQ(lagging->Root().world._41, holder->GetBone(5)->world._41 - 1.0f);
}

// While state flag 0 or 1 is raised the history is reseeded every update
// (no lag); flag 2 does not reseed it.
TEST_F(HeldWeaponTest, StateFlagsZeroAndOneReseedTheHistory)
{
    cHeldWeapon* p = Prop();
    ASSERT_NE(p, nullptr);
    MoveBone(0.0f);
    ASSERT_NE(p->AttachTo(holder, 5), nullptr);
    p->PostUpdate();
    const std::uint32_t saved = StateFlagWord(0);
    struct cCase {
        int flag;
        bool reseeds;
    };
    float x = 1.0f;
    for (const cCase c : {cCase{0, true}, cCase{1, true}, cCase{2, false}}) {
        SCOPED_TRACE(c.flag);
        SetStateFlagWord(0, saved | (0x80000000u >> c.flag));
        for (int f = 0; f < 4; ++f) {
            MoveBone(x += 1.0f);
            p->PostUpdate();
        }
        const float bone = holder->GetBone(5)->world._41;
        if (c.reseeds) {
            EXPECT_FLOAT_EQ(p->Root().world._41, bone);
        } else {
            EXPECT_FLOAT_EQ(p->Root().world._41, bone - 3.0f) << "three behind";
        }
        SetStateFlagWord(0, saved);
    }
}

// Whatever moved, the post-update leaves the matrices a full matrix update
// gives, also after frames in which nothing moved (those keep the last
// ones).
TEST_F(HeldWeaponTest, ThePostUpdateLeavesTheMatricesOfAFullUpdateWhateverMoved)
{
    struct Case {
        const char* name;
        void (*change)(HeldWeaponTest&, cHeldWeapon&, int frame);
    };
    const Case cases[] = {
        {"nothing", [](HeldWeaponTest&, cHeldWeapon&, int) {}},
        {"the holder's bone", [](HeldWeaponTest& t, cHeldWeapon&, int f) { t.MoveBone(0.25f * static_cast<float>(f)); }},
        {"the prop's position",
         [](HeldWeaponTest&, cHeldWeapon& p, int f) { p.Position().y = 0.1f * static_cast<float>(f); }},
        {"the prop's angles", [](HeldWeaponTest&, cHeldWeapon& p, int f) { p.Angles().y = 0.2f * static_cast<float>(f); }},
        {"a bone by the motion step",
         [](HeldWeaponTest&, cHeldWeapon& p, int f) {
             p.GetBoneAt(p.GetBoneCount() - 1)->rotation.x = 0.3f * static_cast<float>(f);
             p.Update();
         }},
    };
    for (const Case& c : cases) {
        cHeldWeapon* p = Prop();
        ASSERT_NE(p, nullptr);
        MoveBone(0.0f);
        ASSERT_NE(p->AttachTo(holder, 5), nullptr);
        ASSERT_GE(p->GetBoneCount(), 2);
        // Without the lag the root is its local matrix on the bone's.
        p->reseedAlways = 1;
        // Still frames first, then changes on every second frame.
        for (int f = 0; f < 10; ++f) {
            if (f >= 4 && f % 2 == 0)
                c.change(*this, *p, f);
            p->PostUpdate();
            std::vector<D3DXMATRIX> left;
            for (int b = 0; b < p->GetBoneCount(); ++b)
                left.push_back(p->GetBoneAt(b)->world);
            const D3DXMATRIX root = p->Root().world;
            cModelNode parts = p->Root();
            parts.flags &= ~cModelNode::kLocalLocked;
            parts.UpdateLocal();
            D3DXMATRIX expected;
            D3DXMatrixMultiply(&expected, &parts.local, &holder->GetBone(5)->world);
            for (int k = 0; k < 16; ++k)
                EXPECT_NEAR((&root._11)[k], (&expected._11)[k], 1e-5f) << c.name << " frame " << f << " element " << k;
            p->UpdateMatrices();
            for (int b = 0; b < p->GetBoneCount(); ++b)
                EXPECT_EQ(std::memcmp(&left[static_cast<std::size_t>(b)], &p->GetBoneAt(b)->world, sizeof root), 0)
                    << c.name << " frame " << f << " bone " << b;
        }
    }
}

TEST_F(HeldWeaponTest, AMissingBoneLeavesThePropUnattached)
{
    cHeldWeapon* p = Prop();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->AttachTo(holder, 40), nullptr);
    EXPECT_EQ(p->holder.Get(), nullptr);
    EXPECT_EQ(p->bone, -1);
    EXPECT_EQ(cHeldWeapon::AttachTo(p, holder, 40), nullptr);
    // Its post-update reads no bone.
    p->PostUpdate();
    EXPECT_EQ(p->holder.Get(), nullptr);
    EXPECT_EQ(cHeldWeapon::AttachTo(p, holder, 5), p);
    EXPECT_EQ(p->holder.Get(), holder);
    EXPECT_EQ(EnemyWeaponCalls::Last().op, eEnemyWeaponOp::AttachTo);
}

TEST_F(HeldWeaponTest, OnlyTheSevenIdsInit)
{
    EXPECT_NE(Prop(Wp(0x102)), nullptr);
    EXPECT_NE(Prop(Wp(0x204)), nullptr);
    ObjSpawnInfo spawn;
    spawn.Init();
    // A class row's object with another id, and a missing pack.
    EXPECT_EQ(w.Make(Wp(0x206), spawn, false, Wp(0x200)), nullptr);
    EXPECT_EQ(w.Make(Wp(0x101), spawn, false, Wp(0x200)), nullptr);
    EXPECT_EQ(Prop(Wp(0x203)), nullptr);
}

TEST_F(HeldWeaponTest, AnAlertChangeRestartsTheEffectInTheSameFrame)
{
    cHeldWeapon* p = Prop();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->AttachTo(holder, 5), nullptr);
    p->PostUpdate();
    EXPECT_EQ(CountLive(Wp(0x200), 0), 1);
    EXPECT_EQ(CountLive(Wp(0x200), 1), 0);
    EXPECT_EQ(EndLength(Wp(0x200), 0), 0.0f);
    holder->alertState = 1;
    p->PostUpdate();
    EXPECT_EQ(p->alert, 1);
    EXPECT_EQ(CountLive(Wp(0x200), 1), 1);
    // The old one fades over 10 frames; the new one runs on.
    EXPECT_EQ(EndLength(Wp(0x200), 0), 10.0f);
    EXPECT_EQ(EndLength(Wp(0x200), 1), 0.0f);
    // Effects off: the running one is killed, none starts.
    p->effectsOff = 1;
    p->PostUpdate();
    EXPECT_EQ(CountLive(Wp(0x200), 1), 0);
    EXPECT_EQ(p->effectStarted, 0);
    EXPECT_EQ(p->suppress, 0);
}

TEST_F(HeldWeaponTest, ThePropFollowsTheHoldersActivityAndForgetsARetiredHolder)
{
    cHeldWeapon* p = Prop();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->AttachTo(holder, 5), nullptr);
    holder->Deactivate();
    p->PostUpdate();
    EXPECT_EQ(p->IsActive(), 1);
    cHeldWeapon::SetFollow(p, 1);
    p->PostUpdate();
    EXPECT_EQ(p->IsActive(), 0);
    holder->Activate();
    p->PostUpdate();
    EXPECT_EQ(p->IsActive(), 1);
    cHeldWeapon::SetHeld(p, 0);
    p->PostUpdate();
    EXPECT_EQ(p->IsActive(), 0);
    // A retired holder is gone at once.
    holder->Retire();
    p->PostUpdate();
    EXPECT_EQ(p->holder.Get(), nullptr);
}

} // namespace
