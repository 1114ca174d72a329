// The weapons of enemy em0080 on a fixture em0080 (a holder with its
// weapon list): the pieces and copies it makes, the copies' motion tables,
// and the flying weapon's owner, hit-stop, hover plan and spawn states.

#include "FixtureEm0080.h"
#include "FullBodyWorld.h"

#include "enemy/em0080/em0080Weapons.h"
#include "file/ObjPackTables.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "hw/input/HwPad.h"
#include "esp/EspBankTable.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "state/GameProgress.h"
#include "weapon/WeaponBank.h"
#include "weapon/wp0000.h"
#include "weapon/wp0180.h"
#include "weapon/wp0183.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using fullbody_world::Playing;
using weapon_world::cWeaponWorld;
using weapon_world::CountLive;
using weapon_world::Wp;


// The weapons come without the object file manager's packs (their packs are
// the test's).
struct cNoPackIds {
    // Members are initialised in the order they are declared, so this pointer must stand above
    // tables, which copies what it points to.
    const cObjPackTables* before = &ObjPackTables::Get();
    cObjPackTables tables = *before;
    // The table holds a bare pointer with no count, so the list is closed by -1.
    static constexpr int kIds[] = {0x30180, 0x30181, 0x30182, 0x30183, -1};
    cNoPackIds()
    {
        tables.noPackIds = kIds;
        // The manager is given the address of a member, so this object has to live as long as its
        // tables are in use; the destructor sets the earlier ones again.
        ObjPackTables::Set(&tables);
    }
    ~cNoPackIds() { ObjPackTables::Set(before); }
};

struct Em0080WeaponsTest : ::testing::Test {
    // TearDown runs first, then the members go in reverse order: the earlier pack tables are back
    // in place before the world is destroyed.
    cWeaponWorld w;
    cNoPackIds noPacks;
    cFixtureEm0080* enemy = nullptr;
    cGameObj* player = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.AddWeaponPack(Wp(0x181)));
        // The motions in this pack carry the prefix wp0009 and not the pack's own name, so a test
        // looks for "wp0180.dat\wp0009_028.mot". The pack wp0182.dat does the same with wp000b.
        ASSERT_TRUE(w.AddPack(fullbody_world::SetPack("wp0009", {"001", "028"}, 3, {"000"}, "wp0180",
                                                      {{"wp0180.wmb", "wmb", fullbody_world::LayoutModel(4, 2)},
                                                       {"wp0180.wtb", "wtb", demodata::TextureImage()}}),
                              "wp0180.dat"));
        ASSERT_TRUE(w.AddPack(fullbody_world::SetPack("wp000b", {"001", "004"}, 3, {"000"}, "wp0182",
                                                      {{"wp0182.wmb", "wmb", fullbody_world::LayoutModel(4, 2)},
                                                       {"wp0182.wtb", "wtb", demodata::TextureImage()}}),
                              "wp0182.dat"));
        ASSERT_TRUE(w.AddPack(fixtures::BuildDat({{"wp0183.wmb", "wmb", fullbody_world::LayoutModel(2, 1)},
                                                  {"wp0183.wtb", "wtb", demodata::TextureImage()},
                                                  {"em0080.eff", "eff", weapon_world::TestBank()}}),
                              "wp0183.dat"));
        // The bank is registered by hand and released by hand as the last step of TearDown.
        ASSERT_EQ(RegisterFileBank(wp0183::kBank, "em0080", "wp0183.dat\\em0080.eff"), 1);
        enemy = ObjNew<cFixtureEm0080>(ObjManager::Heap().GetHeap());
        // The pieces attach to bones as high as 25, so the enemy needs a larger model than the
        // weapons.
        fixtures::Bytes& model = w.Keep(demodata::WeaponPiecesModel(27, {{0}}));
        fixtures::Bytes& tex = w.Keep(demodata::TextureImage());
        enemy->buildContext = &ObjManager::BuildContext();
        ASSERT_EQ(enemy->cObjMot::LoadModel(model.data(), model.size(), tex.data(), tex.size()), 1);
        enemy->Activate();
        enemy->UpdateMatrices();
        // The world's holder stands in for the player.
        player = w.holder;
        player->Position() = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
        player->UpdateMatrices();
        gPlayer = player;
    }
    void TearDown() override
    {
        // The weapons are released while the enemy that lists them still exists, and the bank goes
        // last, after the objects that use it. In the test that retires the owner, the enemy is
        // retired a second time here.
        enemy->ReleaseWeapons();
        gPlayer = nullptr;
        // One test raises this global to 3.
        gGameProgress.difficulty = 0;
        enemy->Retire();
        ObjManager::PurgeAllLists();
        enemy->Destroy(true);
        w.DestroyMade();
        EspManager::ReleaseBank(wp0183::kBank, 0);
    }
    // The order of arguments is turned round: this helper takes the state first, the enemy's
    // Launch takes the piece first.
    wp0183* Launch(int state, int piece = 0)
    {
        wp0183* f = enemy->Launch(*enemy, piece, state);
        EXPECT_NE(f, nullptr);
        return f;
    }
};

TEST_F(Em0080WeaponsTest, TheEnemyMakesItsPiecesAndCopiesOnItsBones)
{
    // Four pieces and the two copies, wp0180 and wp0182, make 6.
    EXPECT_EQ(enemy->CreateWeapons(*enemy), 6);
    const int bones[4] = {12, 18, 21, 25};
    for (int i = 0; i < 4; ++i) {
        auto* piece = dynamic_cast<wp0000*>(enemy->pieces[i].Get());
        ASSERT_NE(piece, nullptr) << i;
        EXPECT_EQ(piece->Piece(), i);
        EXPECT_EQ(piece->attachBone, bones[i]);
    }
    auto* a = dynamic_cast<wp0180*>(enemy->wp0180Obj.Get());
    auto* b = dynamic_cast<wp0182*>(enemy->wp0182Obj.Get());
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(a->attachBone, 12);
    EXPECT_EQ(a->GetAttachParent(), enemy);
    EXPECT_EQ(b->gunKind, 4);
}

TEST_F(Em0080WeaponsTest, TheCopiesPlayTheirTables)
{
    enemy->CreateWeapons(*enemy);
    auto* a = dynamic_cast<wp0180*>(enemy->wp0180Obj.Get());
    auto* b = dynamic_cast<wp0182*>(enemy->wp0182Obj.Get());
    ASSERT_TRUE(a != nullptr && b != nullptr);
    a->SetMotion(3);
    EXPECT_TRUE(Playing(*a, "wp0180.dat\\wp0009_028.mot"));
    EXPECT_EQ(a->motionCode, 3);
    // The code is stored even though the motion file playing stays the one that code 3 began.
    a->SetMotion(8);
    EXPECT_TRUE(Playing(*a, "wp0180.dat\\wp0009_028.mot"));
    EXPECT_EQ(a->motionCode, 8);
    // Six frames are enough to run past the end of the motion, after which the weapon is back at
    // code 0.
    for (int f = 0; f < 6; ++f)
        fullbody_world::Frame(*a);
    EXPECT_EQ(a->motionCode, 0);
    // wp0182 keeps no code; its end goes back to motion 0.
    b->workA = b->workB = 1;
    b->SetMotion(3);
    EXPECT_EQ(b->workA + b->workB, 0u);
    EXPECT_TRUE(Playing(*b, "wp0182.dat\\wp000b_004.mot"));
    for (int f = 0; f < 6; ++f)
        fullbody_world::Frame(*b);
    EXPECT_TRUE(Playing(*b, "wp0182.dat\\wp000b_000.mot"));
}

TEST_F(Em0080WeaponsTest, TheCopiesRunOnTheirOwnTimeScaleNotThePlayersSpeed)
{
    enemy->CreateWeapons(*enemy);
    auto* a = dynamic_cast<wp0180*>(enemy->wp0180Obj.Get());
    ASSERT_NE(a, nullptr);
    gPlayerRecord.motionSpeed.store(0.5f);
    a->SetMotion(3);
    fullbody_world::Frame(*a);
    // The results are copied before the player's speed goes back to 1.0. With a scale of 1 the
    // motion stands at frame 1 after one step; had the player's speed been used, it would stand at
    // 0.5.
    const float scale = a->timeScale;
    const float frame = a->motion.GetFrame();
    gPlayerRecord.motionSpeed.store(1.0f);
    EXPECT_FLOAT_EQ(scale, a->timeScaleHandle.GetScale());
    EXPECT_FLOAT_EQ(frame, a->timeScaleHandle.GetScale());
}

TEST_F(Em0080WeaponsTest, TheListFillsTheOwnerAndForgetsAWeaponThatGoes)
{
    wp0183* f = Launch(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->owner.Get(), enemy);
    EXPECT_EQ(f->category, 7);
    EXPECT_EQ(enemy->FlyingCount(), 1);
    f->Retire();
    // The count drops with the call to Retire itself, with no update of the enemy in between.
    EXPECT_EQ(enemy->FlyingCount(), 0);
    for (int i = 0; i < em0080Weapons::kFlyingWeapons; ++i)
        ASSERT_NE(Launch(0), nullptr) << i;
    // Calls the enemy directly, since the helper would record the expected null as a failure.
    EXPECT_EQ(enemy->Launch(*enemy, 0, 0), nullptr);
}

TEST_F(Em0080WeaponsTest, AFlyingWeaponWhoseOwnerRetiresRetires)
{
    wp0183* f = Launch(0);
    ASSERT_NE(f, nullptr);
    // A first PreUpdate with a living owner is the control. The weapon finds out about its owner
    // in PreUpdate, so it needs one more call after the owner retires.
    f->PreUpdate();
    EXPECT_FALSE(f->IsRetired());
    enemy->Retire();
    f->PreUpdate();
    EXPECT_TRUE(f->IsRetired());
}

TEST_F(Em0080WeaponsTest, HitStopFramesIgnoreAHit)
{
    wp0183* f = Launch(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->hp, 1);
    const D3DXVECTOR4 from(1.0f, 0.0f, 0.0f, 0.0f);
    // Returns 0 because the weapon has just been launched; after ten updates the same hit returns
    // 1 and takes the single hit point.
    EXPECT_EQ(f->TakeHit(from, 7), 0);
    for (int i = 0; i < 10; ++i)
        f->Update();
    EXPECT_EQ(f->TakeHit(from, 7), 1);
    EXPECT_EQ(f->State(), wp0183::kDestroyed);
    EXPECT_EQ(f->hp, 0);
    EXPECT_EQ(f->hitAction, 7);
    EXPECT_EQ(CountLive(wp0183::kBank, 4), 1);
    // A destroyed weapon takes no further hit.
    EXPECT_EQ(f->TakeHit(from, 7), 0);
    int frames = 0;
    while (!f->IsRetired() && frames < 200) {
        f->Update();
        ++frames;
    }
    // The count includes the update in which the weapon retires.
    EXPECT_EQ(frames, 121);
}

TEST_F(Em0080WeaponsTest, State0OnDifficulty3CountsTwoAPoint)
{
    // Set before the launch, so the weapon has this difficulty from its first update.
    gGameProgress.difficulty = 3;
    wp0183* f = Launch(0);
    ASSERT_NE(f, nullptr);
    std::vector<int> counters;
    bool windUpEarly = false;
    for (int frame = 0; frame < 200 && f->step < wp0183::kWindUp; ++frame) {
        f->Update();
        // Only changes are recorded, so a counter that reads 0, 0, 2, 2, 4 over five frames is
        // stored as 0, 2, 4.
        if (counters.empty() || counters.back() != f->Counter())
            counters.push_back(f->Counter());
        // Tested in the same pass as the update, because the loop ends once the step reaches
        // kWindUp.
        windUpEarly = windUpEarly || (f->step >= wp0183::kWindUp && f->Counter() < 4);
    }
    ASSERT_GE(counters.size(), 3u);
    EXPECT_EQ(counters[0], 0);
    EXPECT_EQ(counters[1], 2);
    EXPECT_EQ(counters[2], 4);
    EXPECT_FALSE(windUpEarly);
    EXPECT_GE(f->step, static_cast<int>(wp0183::kWindUp));
    EXPECT_LE(f->Counter(), 10);
}

TEST_F(Em0080WeaponsTest, SpawnWord2ChoosesTheState)
{
    for (auto [word, state] : {std::pair{7, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 0}}) {
        // The weapons are not retired between passes, so the enemy's list must have room for all
        // five at once.
        wp0183* f = Launch(word);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->State(), state) << word;
        EXPECT_EQ(f->step, 0);
    }
}

TEST_F(Em0080WeaponsTest, AZeroFlightVectorKeepsTheLastDirection)
{
    wp0183* f = Launch(1);
    ASSERT_NE(f, nullptr);
    // The aim point 1.5 above the player's root is the weapon's own place.
    f->Position() = D3DXVECTOR4(0.0f, 1.5f, 10.0f, 1.0f);
    f->step = wp0183::kApproach;
    f->target = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    // Long enough that the hover does not run out in the one update below.
    f->hoverTimer = 50.0f;
    const D3DXVECTOR4 before = f->direction;
    f->Update();
    EXPECT_EQ(f->direction.x, before.x);
    EXPECT_EQ(f->direction.z, before.z);
    // Dividing by a zero length would give values that are not finite, and they would show up in
    // the angles or the position.
    EXPECT_TRUE(std::isfinite(f->Angles().x) && std::isfinite(f->Angles().y));
    EXPECT_TRUE(std::isfinite(f->Position().x) && std::isfinite(f->Position().y));
}

TEST_F(Em0080WeaponsTest, AHoveringWeaponTurnsToFaceThePlayerAndStays)
{
    struct Case {
        int state;
        D3DXVECTOR4 at;
    };
    // The player stands at (0, 0, 10); the aim is 1.5 above its root.
    const Case cases[] = {{1, D3DXVECTOR4(10.0f, 1.5f, 10.0f, 1.0f)},
                          {0, D3DXVECTOR4(0.0f, 1.5f, 20.0f, 1.0f)},
                          {3, D3DXVECTOR4(-4.0f, 5.5f, 7.0f, 1.0f)}};
    for (const Case& c : cases) {
        wp0183* f = Launch(c.state);
        ASSERT_NE(f, nullptr);
        // A launch leaves the step at 0; one update runs from there before the test moves the
        // weapon to kApproach.
        f->Update();
        f->Position() = c.at;
        f->step = wp0183::kApproach;
        f->target = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        f->hoverTimer = 500.0f;
        for (int frame = 0; frame < 40; ++frame) {
            // Target and place are set again in each pass so that the weapon only turns. If it
            // drifted, the aim worked out below from c.at would be wrong.
            f->target = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
            f->Update();
            f->Position() = c.at;
        }
        // From the weapon to the aim point: (-4, 5.5, 7) gives (4, -4, 3), with a length of about
        // 6.4.
        D3DXVECTOR4 aim(0.0f - c.at.x, 1.5f - c.at.y, 10.0f - c.at.z, 0.0f);
        const float length = std::sqrt(aim.x * aim.x + aim.y * aim.y + aim.z * aim.z);
        const D3DXMATRIX& m = f->RotationMatrix();
        // The third row of the matrix is the weapon's forward axis, so this is the cosine of the
        // angle to the aim. Above 0.99 means within about 8 degrees.
        const float facing = (m._31 * aim.x + m._32 * aim.y + m._33 * aim.z) / length;
        EXPECT_GT(facing, 0.99f) << "state " << c.state;
        // One more update shows that the weapon stays turned to the player and does not swing
        // past.
        f->Update();
        const float next = (f->RotationMatrix()._31 * aim.x + f->RotationMatrix()._32 * aim.y +
                            f->RotationMatrix()._33 * aim.z) /
                           length;
        EXPECT_GT(next, 0.99f) << "state " << c.state;
    }
}

// The charge on a room with a wall across +z at z = 4 (facing -z), the
// flying weapon at height 1.5 facing +z.
constexpr float kChargeWallZ = 4.0f;

fixtures::Bytes ChargeWall()
{
    fixtures::ColBlockSpec spec;
    // The quad covers x from -20 to 20 and y from 0 to 20, so a weapon flying at x = 0 and height
    // 1.5 meets it.
    fixtures::AddColWallQuad(spec, D3DXVECTOR3(-20.0f, 0.0f, kChargeWallZ), D3DXVECTOR3(40.0f, 0.0f, 0.0f), 20.0f);
    return fixtures::BuildColBlock(spec);
}

struct Em0080ChargeTest : Em0080WeaponsTest {
    // A member, so the bytes are still there when TearDown shuts the collision manager down.
    fixtures::Bytes wall = ChargeWall();
    // TearDown also runs after a SetUp that failed; this tells it whether there is anything to
    // shut down.
    bool started = false;

    void SetUp() override
    {
        Em0080WeaponsTest::SetUp();
        // A failed assertion in the base SetUp returns from that function only, so it has to be
        // asked for here.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(ColMeshManager::Startup(&w.env.heap), 1);
        ColckList::Startup();
        started = true;
        ASSERT_NE(ColMeshManager::Register(wall.data(), wall.size(), nullptr, 0), nullptr);
        Hw::StopPadVibration(0);
    }
    void TearDown() override
    {
        Hw::StopPadVibration(0);
        // The weapons go first, while the collision managers they were updated with are still up.
        Em0080WeaponsTest::TearDown();
        if (started) {
            ColckList::Shutdown();
            ColMeshManager::Shutdown();
        }
    }
    // A flying weapon of the state at the charge's start, `z` along +z.
    wp0183* AtCharge(int state, float z)
    {
        wp0183* f = Launch(state);
        if (f == nullptr)
            return nullptr;
        f->Position() = D3DXVECTOR4(0.0f, 1.5f, z, 1.0f);
        f->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        // The matrix is built from the angles just set, so the two agree on facing +z before the
        // first update.
        f->UpdateRotationMatrix();
        // Skips the approach and the wind-up; the next Update begins the charge.
        f->step = wp0183::kChargeStart;
        return f;
    }
};

TEST_F(Em0080ChargeTest, TheChargeStopsAtTheWallAndShakesThePadOnlyNearThePlayer)
{
    struct cCase {
        const char* what;
        D3DXVECTOR3 playerCentre;
        float shake;
    };
    const cCase cases[] = {
        {"player 6 from the wall", D3DXVECTOR3(0.0f, 1.0f, 10.0f), 0.3f},
        {"player 36 from the wall", D3DXVECTOR3(0.0f, 1.0f, 40.0f), 0.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves the pad at 0.3, which would spoil the second case's expected 0.
        Hw::StopPadVibration(0);
        // Only the centre moves; the player's root position stays at z = 10 in both cases.
        player->centre = D3DXVECTOR4(c.playerCentre.x, c.playerCentre.y, c.playerCentre.z, 1.0f);
        wp0183* f = AtCharge(1, 0.5f);
        ASSERT_NE(f, nullptr);
        int flying = 0;
        // Relies on the steps being numbered in order, with kChargeStart no higher than kCharge
        // and kSettle above it.
        for (int frame = 0; frame < 20 && f->step <= wp0183::kCharge; ++frame) {
            f->Update();
            flying += f->attackOn != 0 ? 1 : 0;
            if (f->step <= wp0183::kCharge) {
                // From z = 0.5 the weapon is at 1.5, 2.5 and 3.5 after three updates; the fourth
                // would reach 4.5, past the wall at 4.
                EXPECT_NEAR(f->Position().z, static_cast<float>(frame) + 1.5f, 1e-4f);
            }
        }
        // Three frames of 1 a frame, then the wall stops the fourth.
        EXPECT_EQ(flying, 3);
        EXPECT_EQ(f->step, wp0183::kSettle);
        EXPECT_NEAR(f->Position().z, kChargeWallZ, 1e-3f);
        EXPECT_NEAR(f->Position().y, 1.5f, 1e-4f);
        EXPECT_FLOAT_EQ(Hw::GetPadVibrationLeft(0), c.shake);
        EXPECT_FLOAT_EQ(Hw::GetPadVibrationRight(0), c.shake);
        // The settle: 30 frames, then the vanish.
        int settle = 0;
        while (f->State() != wp0183::kVanish && settle < 100) {
            f->Update();
            ++settle;
        }
        EXPECT_EQ(f->State(), wp0183::kVanish);
        // The 31st update is the one in which the state changes to kVanish.
        EXPECT_EQ(settle, 31);
        f->Retire();
    }
}

TEST_F(Em0080ChargeTest, AChargeThatMeetsNoWallStrikesForSixtyFramesThenVanishes)
{
    // Set at z = 10, the same depth at which the player felt the shake in the wall test, so the
    // zero checked at the end is due to the missing wall.
    player->centre = D3DXVECTOR4(0.0f, 1.0f, 10.0f, 1.0f);
    // Past the wall, flying away from it.
    wp0183* f = AtCharge(1, kChargeWallZ + 1.0f);
    ASSERT_NE(f, nullptr);
    int flying = 0;
    while (f->State() != wp0183::kVanish && flying < 100) {
        f->Update();
        flying += f->attackOn != 0 ? 1 : 0;
    }
    EXPECT_EQ(f->State(), wp0183::kVanish);
    EXPECT_EQ(flying, 60);
    // The start is z = 5, and 60 frames of 1 each end at 65.
    EXPECT_NEAR(f->Position().z, kChargeWallZ + 61.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Hw::GetPadVibrationLeft(0), 0.0f);
}

TEST_F(Em0080ChargeTest, State2MarksTheWallItWillStrikeAtTheWindUp)
{
    // Within 30 of the wall the spot is marked (effect 12); beyond, not.
    for (auto [z, marks] : {std::pair{-20.0f, 1}, std::pair{-30.0f, 0}}) {
        wp0183* f = AtCharge(2, z);
        ASSERT_NE(f, nullptr);
        f->step = wp0183::kWindUp;
        // Marks from the first pass may still be alive, so the test compares counts before and
        // after.
        const int before = CountLive(wp0183::kBank, 12);
        f->Update();
        EXPECT_EQ(f->step, wp0183::kWait) << z;
        EXPECT_EQ(CountLive(wp0183::kBank, 12) - before, marks) << z;
        f->Retire();
    }
}

} // namespace
