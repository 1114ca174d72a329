// The paired weapons wp0106 / wp0108: the main piece makes and carries
// the second, the pair let go (the main piece retires, the second sweeps
// with its sequence windows until its motion ends), the variant-10 pose's
// sound, the shared bank, the holder's motion table, and the planted
// spike of the same class.

#include "EnemyWeaponWorld.h"

#include "esp/EspBankTable.h"
#include "fixtures/motion/SeqWriter.h"
#include "hit/cAtHit.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/cHeldMotionSwitch.h"
#include "weapon/wp0106.h"
#include "weapon/wp0108.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// Twice as long as the sequence windows, which end at frame 10, so a sweep that stopped with its
// windows would retire too early and fail.
constexpr int kSweepFrames = 20;

// Seven windows over the first ten frames (kinds 1, 0, 1, 0 ...): more
// than the sweep's five volumes.
fixtures::Bytes SweepSequence()
{
    fixtures::SeqSpec spec;
    for (int i = 0; i < 7; ++i) {
        fixtures::SeqWindowSpec window;
        window.start = 0.0f;
        window.end = 10.0f;
        // Even windows get kind 1 and odd ones 0, so the five that fit are strike, push, strike,
        // push, strike. The test of the volumes relies on this order.
        window.kind = static_cast<std::int16_t>(i % 2 == 0 ? 1 : 0);
        window.bone = 0;
        window.size[0] = 1.0f;
        spec.windows.push_back(window);
    }
    return fixtures::WriteSeq(spec);
}

// The sweep motion 058 and its sequence are in the second piece's pack alone, since that is the
// piece that sweeps. The other motions last 8 frames.
fixtures::Bytes SecondPack()
{
    std::vector<fixtures::DatMember> members = {
        {"wp0108.wmb", "wmb", demodata::WeaponPiecesModel(33, {{1}, {7}})},
        {"wp0108.wtb", "wtb", demodata::TextureImage()},
        {"wp0108_058.mot", "mot", fullbody_world::Motion(kSweepFrames, false)},
        {"wp0108_058_0.seq", "seq", SweepSequence()}};
    for (const char* n : {"000", "001", "056", "850", "85c", "85d"})
        members.push_back({std::string("wp0108_") + n + ".mot", "mot", fullbody_world::Motion(8, false)});
    return fixtures::BuildDat(members);
}

// Loads one pack for each piece of the pair. gPlayer is a global, so it is nulled before and after
// each test, and the tables are dropped before the made objects are destroyed.
struct Wp0106Test : ::testing::Test {
    cWeaponWorld w;
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.AddPack(enemy_weapon_world::OwnPack("wp0106", {"000", "001", "056", "850", "85c", "85d"}),
                              "wp0106.dat"));
        ASSERT_TRUE(w.AddPack(SecondPack(), "wp0108.dat"));
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
        gPlayer = nullptr;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        tables.reset();
        w.DestroyMade();
    }
    // Asks for the main piece alone; the main piece makes its partner, which the tests reach
    // through Second. The cast may give null, so each caller asserts the result.
    wp0106* Pair()
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = 0x40000000;
        auto* p = AsWp0106(w.Make(Wp(0x106), spawn));
        if (p != nullptr)
            p->Activate();
        return p;
    }
    // Both pieces are the same class, so one cast serves for both. SecondPart gives null for a
    // piece that has no partner, such as the second piece itself.
    static wp0106* Second(wp0106& main) { return AsWp0106(wp0106::SecondPart(&main)); }
};

TEST_F(Wp0106Test, TheMainPieceCarriesTheSecondOnItsBone10)
{
    wp0106* main = Pair();
    ASSERT_NE(main, nullptr);
    wp0106* second = Second(*main);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->objId, wp0106::kSecondId);
    EXPECT_EQ(second->GetAttachParent(), main);
    EXPECT_EQ(main->attachedPiece.Get(), second);
    EXPECT_EQ(second->action, cEnemyWeapon::kHeldByEnemy) << "its variant word is the main piece's";
    EXPECT_EQ(wp0106::SecondPart(second), nullptr);
    EXPECT_EQ(main->hudIcon, wp0106::kHudIcon);
    // One icon stands for the pair: the second piece keeps -1.
    EXPECT_EQ(second->hudIcon, -1);
    EXPECT_EQ(main->effectBankId, wp0106::kBank);
    EXPECT_EQ(second->effectBankId, wp0106::kBank) << "one bank for both";
    // The two pieces sit on different grip bones, 12 and 18, although their class is the same.
    EXPECT_EQ(main->gripABone, 12);
    EXPECT_EQ(second->gripABone, 18);
    EXPECT_EQ(main->durability, wp0106::kDurability);
}

// Follows a pair that is let go. The second piece loses its parent, runs its sweep with volumes
// taken from the sequence windows, and retires by itself when the motion is over.
TEST_F(Wp0106Test, LettingGoRetiresTheMainPieceAtOnceWhileTheSecondSweepsTillItsMotionEnds)
{
    wp0106* main = Pair();
    ASSERT_NE(main, nullptr);
    wp0106* second = Second(*main);
    ASSERT_NE(second, nullptr);
    wp0106::LetGo(main);
    EXPECT_TRUE(main->IsRetired());
    ASSERT_FALSE(second->IsRetired()) << "the main piece's release leaves a sweeping partner";
    EXPECT_EQ(second->GetAttachParent(), nullptr);
    EXPECT_EQ(second->sweep, 1);
    int frames = 0;
    bool struck = false, pushed = false;
    for (; frames < 60 && !second->IsRetired(); ++frames) {
        cWeaponWorld::Step(*second);
        // The step may have retired the piece, so its volumes are not read after that. The break
        // also skips the increment, so frames counts the steps it survived.
        if (second->IsRetired())
            break;
        // The sequence has seven windows, but there are volumes for five, so the count must never
        // pass kVolumes.
        EXPECT_LE(second->windowCount, wp0106::kVolumes);
        for (int i = 0; i < second->windowCount; ++i) {
            const cAtHit* v = second->Volume(i);
            ASSERT_NE(v, nullptr);
            // Kind 1 strikes, the others push.
            EXPECT_EQ(v->attackType, i % 2 == 0 ? wp0106::kStrikeType : wp0106::kPushType) << i;
            struck = struck || v->attackType == wp0106::kStrikeType;
            pushed = pushed || v->attackType == wp0106::kPushType;
        }
    }
    EXPECT_TRUE(struck);
    EXPECT_TRUE(pushed);
    EXPECT_TRUE(second->IsRetired());
    // A motion of 20 frames must give between 19 and 22 survived steps. The margin allows for how
    // the first and last frames are counted; the loop's 60 is just a stop.
    EXPECT_GE(frames, kSweepFrames - 1);
    EXPECT_LE(frames, kSweepFrames + 2);
}

TEST_F(Wp0106Test, TheSweepFillsAtMostItsFiveVolumesFromSevenWindows)
{
    wp0106* main = Pair();
    ASSERT_NE(main, nullptr);
    wp0106* second = Second(*main);
    ASSERT_NE(second, nullptr);
    // Lets go of the second piece directly, without going through the main one, so the sweep is
    // tested on its own.
    second->LetGo();
    cWeaponWorld::Step(*second);
    // Two steps are still well inside the windows, which run from 0 to 10, so all seven are open
    // and the limit of five is what counts.
    cWeaponWorld::Step(*second);
    EXPECT_EQ(second->windowCount, wp0106::kVolumes);
    for (int i = 0; i < wp0106::kVolumes; ++i)
        EXPECT_NE(second->Volume(i)->attackType, 0) << i;
}

TEST_F(Wp0106Test, TheVariant10SoundStopsWhenThePlayerLeavesThePose)
{
    wp0106* main = Pair();
    ASSERT_NE(main, nullptr);
    // Moves the main piece from the enemy's hands to the player's, since the grip words set below
    // belong to a player's hold.
    main->SetAction(cObj::kModeNormal, cEnemyWeapon::kHeldByPlayer, 0, 0);
    main->playerMotionState = 8;
    main->gripAActive = 1;
    main->gripAVariant = 10;
    cWeaponWorld::Step(*main);
    // The step both picks the state for variant 10 and moves it on by one, hence the + 1.
    EXPECT_EQ(main->playerMotionState, wp0106::kSoundState + 1);
    // A sound the test can follow (the world plays none).
    main->sweepSound = 77;
    for (int f = 0; f < 4; ++f) {
        main->gripAVariant = 10;
        cWeaponWorld::Step(*main);
        EXPECT_EQ(main->sweepSound, 77u) << "kept while the pose lasts, frame " << f;
    }
    // Leaving variant 10 must stop the sound. 31 is one above 30, the state that 8 + 2 * v gives
    // for variant 11 in the held-switch test.
    main->gripAVariant = 11;
    cWeaponWorld::Step(*main);
    EXPECT_EQ(main->playerMotionState, 31);
    EXPECT_EQ(main->sweepSound, 0u) << "stopped over three frames and forgotten";
}

// The second piece retires first on purpose. It forgets the bank id while the bank stays
// registered, and the main piece's retirement is what finally removes it.
TEST_F(Wp0106Test, OnlyTheMainPieceReleasesTheSharedBank)
{
    wp0106* main = Pair();
    ASSERT_NE(main, nullptr);
    wp0106* second = Second(*main);
    ASSERT_NE(second, nullptr);
    second->Retire();
    EXPECT_EQ(second->effectBankId, cEnemyWeapon::kNoBank) << "forgotten, not released";
    EXPECT_NE(EspManager::FindBank(wp0106::kBank), nullptr) << "the bank stays for the main piece";
    main->Retire();
    EXPECT_EQ(main->hudIcon, -1);
    EXPECT_EQ(EspManager::FindBank(wp0106::kBank), nullptr);
}

TEST_F(Wp0106Test, TheHolderTypesPickTheirMotions)
{
    // Types 2 and 3 share motion 056 and differ in whether a sequence goes with it. 7 and -1 lie
    // outside the table and fall back to 000.
    struct Case {
        int type;
        const char* number;
        bool seq;
    } cases[] = {{0, "000", false}, {1, "001", false}, {2, "056", false}, {3, "056", true}, {4, "078", false},
                 {5, "05d", false}, {6, "092", false}, {7, "000", false}, {-1, "000", false}};
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so MotionNumber has to write it for each
        // type, also when the answer is false.
        bool seq = !c.seq;
        EXPECT_STREQ(wp0106::MotionNumber(c.type, &seq), c.number) << c.type;
        EXPECT_EQ(seq, c.seq) << c.type;
    }
    wp0106* main = Pair();
    ASSERT_NE(main, nullptr);
    // The call counts are shared, so they are reset first. The 2 below is then one SetState for
    // each piece of the pair.
    EnemyWeaponCalls::Reset();
    wp0106::SetState(main, 1);
    wp0106::SetState(wp0106::SecondPart(main), 1);
    EXPECT_EQ(EnemyWeaponCalls::Count(eEnemyWeaponOp::SetState), 2);
    EXPECT_EQ(main->motionEnded, 0);
}

TEST_F(Wp0106Test, APlantedSpikeOfTheSameClassStandsOnItsOwn)
{
    // Made through ObjManager with the second piece's id but no main piece, so the test retires it
    // itself at the end.
    auto* spike = AsWp0106(ObjManager::Create(wp0108::kId, nullptr, -1));
    ASSERT_NE(spike, nullptr);
    spike->Position() = D3DXVECTOR4(1.0f, 0.0f, 2.0f, 1.0f);
    wp0108::Start(spike);
    EXPECT_EQ(spike->action, cEnemyWeapon::kHeldByEnemy);
    EXPECT_EQ(spike->IsActive(), 1);
    // Ten steps show that the spike neither retires nor drifts from where it was planted.
    for (int f = 0; f < 10; ++f)
        cWeaponWorld::Step(*spike);
    EXPECT_FALSE(spike->IsRetired());
    EXPECT_FLOAT_EQ(spike->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(spike->Position().z, 2.0f);
    EXPECT_EQ(wp0106::SecondPart(spike), nullptr);
    spike->Retire();
}

TEST_F(Wp0106Test, TheHeldSwitchGivesEachGripAVariantItsOwnPair)
{
    wp0106* main = Pair();
    ASSERT_NE(main, nullptr);
    const cHeldMotionRow& row = main->HeldRow();
    // Indexed by v - 1. 858 and 859 are left out because they belong to states 2 and 6, checked
    // further down.
    const char* numbers[] = {"851", "852", "853", "854", "855", "856", "857", "85a", "85b", "85c", "85d", "85e"};
    main->playerMotionState = 9;
    main->gripAActive = 1;
    for (int v = 1; v <= 12; ++v) {
        main->gripAVariant = v;
        float blend = -1.0f;
        const int state = HeldMotionSwitch::Select(*main, row, &blend);
        // Each variant has a pair of states, so they step by two: variant 1 gives 10 and plays
        // 851, variant 12 gives 32 and plays 85e.
        EXPECT_EQ(state, 8 + 2 * v) << v;
        EXPECT_STREQ(HeldMotionSwitch::MotionOf(row, state), numbers[v - 1]) << v;
    }
    main->gripAVariant = 13;
    float blend = -1.0f;
    // 13 is the first variant past the list. The result, 9, is also the state the piece was
    // already in.
    EXPECT_EQ(HeldMotionSwitch::Select(*main, row, &blend), 9) << "no listed variant: the default pair";
    EXPECT_STREQ(HeldMotionSwitch::MotionOf(row, 2), "858");
    EXPECT_STREQ(HeldMotionSwitch::MotionOf(row, 6), "859");
    EXPECT_STREQ(HeldMotionSwitch::MotionOf(Second(*main)->HeldRow(), 8), "850");
    EXPECT_NE(&Second(*main)->HeldRow(), &row) << "each piece plays its own pack";
}

} // namespace
