#pragma once
// The fixture of the set of codes 6 and 14: the fixture player with the
// set's motions ("wp00ac.dat", "wp00ad.dat" and the shared ones), test
// weapons that record their motion codes in the four slots, the charged
// shots counted.

#include "HandFixture.h"
#include "SetTestSteps.h"
#include "scene/ComboManager.h"

#include "demodata/DemoCode6Motions.h"
#include "demodata/DemoKickMotions.h"
#include "effectobj/et0004.h"
#include "file/FileRegistry.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "weapon/cPlayerWeapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace code6_test {

// A slot weapon that keeps the last motion code it was sent.
class cCodeWeapon : public weapon_test::cTestWeapon {
public:
    void SetMotion(int code) override { motionCode = code; }
};

inline fixtures::Bytes SharedPack()
{
    std::vector<fixtures::DatMember> members{{"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
    for (fixtures::DatMember& m : demodata::HandMotionMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : demodata::KickMotionMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : demodata::Code6SharedMotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

struct Code6Test : ::testing::Test {
    player_test::cHandWorld w;
    fixtures::Bytes handPack = fixtures::BuildDat(demodata::Code6HandMotionMembers());
    fixtures::Bytes footPack = fixtures::BuildDat(demodata::Code6FootMotionMembers());
    pl0000* p = nullptr;
    std::uint32_t H = 0, K = 0;
    cObj* held[pl0000::kAimSlots] = {};
    cCodeWeapon* recorders[pl0000::kAimSlots] = {};

    // The fixture's "pl0010.dat".
    virtual fixtures::Bytes Pack() { return SharedPack(); }
    void SetUp() override
    {
        // The partner finishers freeze the combo record.
        ComboManager::Restore();
        ASSERT_TRUE(w.MakeWith(Pack()));
        p = w.p;
        H = w.Button(0);
        K = w.Button(1);
        ASSERT_EQ(FileRegistry::Add(handPack.data(), static_cast<std::uint32_t>(handPack.size()), "wp00ac.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(footPack.data(), static_cast<std::uint32_t>(footPack.size()), "wp00ad.dat"), 1);
        Arm(6, 6);
        for (int s = 0; s < pl0000::kAimSlots; ++s) {
            held[s] = p->mWeaponObj[0][s];
            recorders[s] = ObjNew<cCodeWeapon>(ObjManager::Heap().GetHeap());
            ASSERT_NE(recorders[s], nullptr);
            p->mWeaponObj[0][s] = recorders[s];
        }
        p->timeScale = 1.0f;
        gRandom.SetSeed(159);
        Frame();
        Frame();
    }
    void TearDown() override
    {
        ComboManager::Shutdown();
        for (int s = 0; s < pl0000::kAimSlots; ++s) {
            if (recorders[s] == nullptr)
                continue;
            p->mWeaponObj[0][s] = held[s];
            recorders[s]->Destroy(true);
        }
        GameSpeedScale = 1.0f;
        gGameProgress.weaponSets.SetActiveVariant(0, 0);
        gGameProgress.weaponSets.SetActiveVariant(1, 0);
    }
    // The set's codes in set 0 (the test weapons stay in the slots).
    void Arm(int hand, int foot, int handForm = 0, int footForm = 0)
    {
        WeaponSetState& s = gGameProgress.weaponSets;
        s.SetWeapon(0, 0, hand);
        s.SetWeapon(0, 1, foot);
        s.SetActiveVariant(0, handForm);
        s.SetActiveVariant(1, footForm);
    }
    void Frame(std::uint32_t down = 0, float x = 0.0f) { w.Frame(down, x); }
    void Fresh()
    {
        p->ResetCombo(0);
        p->EndAction(0);
        Frame();
    }
    void Start(int action, int parameter = 0) { p->SetAction(pl0000::kModeNormal, action, 0, parameter); }
    // Frames with the buttons held while the action runs (at most limit).
    int RunWhile(int action, int limit, std::uint32_t down = 0)
    {
        int f = 0;
        for (; f < limit && p->action == action; ++f)
            Frame(down);
        return f;
    }
    // Frames with the buttons held until the action reaches the step.
    int RunUntilStep(int action, int step, int limit, std::uint32_t down)
    {
        int f = 0;
        for (; f < limit && p->action == action && p->step != step; ++f)
            Frame(down);
        return f;
    }
    // The charged shots alive (shot types 124-127).
    static int ChargedShots()
    {
        int n = 0;
        for (int i = 0;; ++i) {
            cObj* o = ObjManager::FindByIdIndex(et0004::kId, i);
            if (o == nullptr)
                break;
            const et0004* s = AsEt0004(o);
            if (s != nullptr && !s->IsRetired() && s->shot.attackType >= 124 && s->shot.attackType <= 127)
                ++n;
        }
        return n;
    }
    std::string Where() const { return player_test::ActionWhere(*p); }
};

} // namespace code6_test
