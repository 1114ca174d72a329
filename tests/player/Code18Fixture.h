/*
 * Builds a small player world for hand weapon code 18 in which the spawned holder, shots and rings
 * are replaced by recording probes. SetUp registers the motion pack, puts the probes into the
 * factory rows, then selects and creates the weapon, so the hand slot already has its probe when a
 * test body starts. Tests drive the player with Start and Frame and read back what the probes
 * logged. Shots and rings go to global lists, which SetUp empties before the world is made.
 * Code18TargetTest adds a target with hit points and runs the TargetManager around the same world.
 */
#pragma once
// The fixture of the hand weapon code 18 tests: the fixture player with the
// set's motions ("wp0034.dat"), a recording holder in the hand slot, probes
// of the shots and rings made, and a scripted target.

#include "HandFixture.h"
#include "SetTestSteps.h"

#include "demodata/DemoCode18Motions.h"
#include "file/FileRegistry.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PlayerRecord.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "player/PlayerMoveTable.h"
#include "player/action/code18/Code18Set.h"
#include "state/GameProgress.h"
#include "ui/WeaponSelection.h"
#include "weapon/wp0034.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Named, not anonymous: three test files share the fixture, and one suite
// takes one fixture class whether the files build together or apart.
namespace code18_fixture {

// The holder without its model: it records the codes and the keep-alive
// word it sees after each player update.
class cHolderProbe : public wp0034 {
public:
    using wp0034::wp0034;
    int Init() override { return 1; }
    void CreateChildren() override {}
    void Update() override {}
    // Logs the keep-alive word and then zeroes it, while SetActionCode sets it to 1. A 1 in holds
    // therefore means the word was set again since the last PostUpdate.
    void PostUpdate() override
    {
        holds.push_back(static_cast<int>(keepAlive));
        keepAlive = 0;
    }
    void SetActionCode(int code) override
    {
        codes.push_back(code);
        keepAlive = 1;
    }
    std::vector<int> codes;
    std::vector<int> holds;
};
inline cObj* CreateHolderProbe(cObjHeap& heap)
{
    return ObjClassMakeAs<cHolderProbe>(&heap, ObjClasses::wp0034, nullptr);
}

// The shots made (the fixture world updates only the player, so they
// stay where they were fired).
class cShotProbe;
// Inline, so test files linked together share one list. The pointers do not own the shots.
inline std::vector<cShotProbe*> gShotsMade;
class cShotProbe : public et0004 {
public:
    using et0004::et0004;
    int Init() override
    {
        // Logged before the base Init runs, so a shot is listed whatever that Init returns.
        gShotsMade.push_back(this);
        return et0004::Init();
    }
};
inline cObj* CreateShotProbe(cObjHeap& heap) { return ObjClassMakeAs<cShotProbe>(&heap, ObjClasses::et0004, nullptr); }

struct cRingSeen {
    D3DXVECTOR4 position;
    float yaw;
    int variant;
};
inline std::vector<cRingSeen> gRingsSeen;
class cRingProbe : public cGameObj {
public:
    int Init() override
    {
        // Copied by value at Init, so a test can check a ring's placing without touching the ring
        // object.
        gRingsSeen.push_back({Position(), Angles().y, variant});
        return 1;
    }
};
inline cObj* CreateRingProbe(cObjHeap& heap) { return ObjNew<cRingProbe>(heap.GetHeap()); }

inline constexpr std::uint32_t kRingId = 0x60013;

struct Code18Test : ::testing::Test {
    player_test::cHandWorld w;
    // A member, so the bytes registered by pointer in SetUp stay in place for the whole test.
    fixtures::Bytes setPack = fixtures::BuildDat(demodata::Code18MotionMembers());
    pl0000* p = nullptr;
    std::uint32_t H = 0;
    std::uint32_t F = 0;

    void SetUp() override
    {
        // The lists outlive a test, and entries left by an earlier one would point at its shots.
        gShotsMade.clear();
        gRingsSeen.clear();
        std::vector<fixtures::DatMember> own{
            {"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
        ASSERT_TRUE(w.MakeWith(fixtures::BuildDat(own)));
        p = w.p;
        H = w.Button(0);
        F = w.Button(1);
        ASSERT_EQ(FileRegistry::Add(setPack.data(), static_cast<std::uint32_t>(setPack.size()), "wp0034.dat"), 1);
        // The existing holder row is redirected instead of a second one being added. This has to
        // come before CreateWeaponObjects, which makes the holder.
        for (ObjFactoryRow& r : w.weapons.rows)
            if (r.id == wp0034::kOwner)
                r.create = CreateHolderProbe;
        w.weapons.rows.push_back({et0004::kId, CreateShotProbe, 3});
        w.weapons.rows.push_back({kRingId, CreateRingProbe, 3});
        // Handed over after both push_backs, since growing the vector can move its storage.
        ObjFactorySetExtraRows(w.weapons.rows.data(), w.weapons.rows.size());
        // Inserted before the last entry, so that entry stays last. The insert can move the
        // storage, so the table's pointer is taken again afterwards.
        w.weapons.noPack.insert(w.weapons.noPack.end() - 1, static_cast<int>(kRingId));
        w.weapons.tables.noPackIds = w.weapons.noPack.data();
        ObjPackTables::Set(&w.weapons.tables);
        ApplyWeaponSelection(0, 0, 18);
        ASSERT_EQ(p->CreateWeaponObjects(0, 0, 18), 1);
        ASSERT_NE(Holder(), nullptr);
        p->timeScale = 1.0f;
        Frame();
        Frame();
    }
    void TearDown() override { gGameProgress.weaponSets.Reset(); }
    // Null when the slot is empty or has another class, so the check in SetUp also proves that the
    // redirected factory row was used.
    cHolderProbe* Holder() const { return dynamic_cast<cHolderProbe*>(p->SlotWeapon(0)); }
    void Frame(std::uint32_t down = 0, float x = 0.0f) { w.Frame(down, x); }
    bool Playing(int number) { return p->IsPlayingMotion(code18::kPack, number); }
    // A step above 0 enters an action in the middle, without playing the steps before it.
    void Start(int action, int step = 0, int parameter = 0) { p->SetAction(pl0000::kModeNormal, action, step, parameter); }
    void InAir()
    {
        // Both positions are set together, so the lift to 40 does not look like movement within
        // one frame.
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f);
        p->groundFlag = 0;
    }
    std::string Where() const
    {
        return player_test::ActionWhere(*p);
    }
    int ShotsOfType(int type) const
    {
        int n = 0;
        for (const cShotProbe* s : gShotsMade)
            n += s->shot.attackType == type ? 1 : 0;
        return n;
    }
};

struct Code18TargetTest : Code18Test {
    cGameObj* target = nullptr;
    void SetUp() override
    {
        Code18Test::SetUp();
        TargetManager::Init();
        target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        ASSERT_NE(target, nullptr);
        target->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
        target->hp = 10;
    }
    void TearDown() override
    {
        // The player's pointers to the target are cleared before the target is destroyed.
        p->mAttackTarget = nullptr;
        p->mLockTarget = nullptr;
        TargetManager::Shutdown();
        if (target != nullptr)
            target->Destroy(true);
        Code18Test::TearDown();
    }
    // Places the target relative to the player's facing, with yaw 0 along +z. For a player at the
    // origin with yaw 0, offYaw 0 and distance 10 give (0, height, 10).
    void Place(float offYaw, float distance, float height = 0.0f)
    {
        const float yaw = p->Angles().y + offYaw;
        const D3DXVECTOR4& at = p->Position();
        target->Position() = D3DXVECTOR4(at.x + distance * std::sin(yaw), at.y + height,
                                         at.z + distance * std::cos(yaw), 1.0f);
        // Set by hand, because the world does not update the target.
        target->centre = target->Position();
    }
};

} // namespace code18_fixture

using namespace code18_fixture;
