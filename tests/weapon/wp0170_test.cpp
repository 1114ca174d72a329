// em0060's weapon wp0170: its pairs from state 6 and the 29 grip A
// variants (1 to 5 win over the grip), the second motion player (803 lying
// and held plainly, 804 under the strikes), the strikes that start at the
// player's frame, the effects of em0060's bank on the motion's effect
// handle, the blend layer that follows the player's layer-weight word, and
// the player's move word as the variant of its frame.

#include "EnemyWeaponWorld.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "obj/Player.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "weapon/cHeldMotionSwitch.h"
#include "weapon/wp0170.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

constexpr float kPlayerFrame = 7.0f;
float gWp0170TestWeight = 0.0f;

std::vector<std::string> Wp0170Numbers()
{
    std::vector<std::string> n = {"000", "800", "801", "802", "803", "804", "805", "001", "002", "003", "004",
                                  "005", "006"};
    for (const char* row : {"8b", "8c"})
        for (const char* d : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b"})
            n.push_back(std::string(row) + d);
    return n;
}

// The weapon model, its bank and its motions, each long enough to see it
// never restarts.
fixtures::Bytes Wp0170Pack()
{
    std::vector<fixtures::DatMember> members = {
        {"wp0170.wmb", "wmb", demodata::WeaponPiecesModel(33, {{1}, {7}, {13}})},
        {"wp0170.wtb", "wtb", demodata::TextureImage()},
        {"wp0170.eff", "eff", weapon_world::TestBank()}};
    for (const std::string& n : Wp0170Numbers())
        members.push_back({"wp0170_" + n + ".mot", "mot", fullbody_world::Motion(40, false)});
    return fixtures::BuildDat(members);
}

struct Wp0170Test : ::testing::Test {
    cWeaponWorld w;
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;
    fixtures::Bytes bank = demodata::WeaponBank({11, 12, 13, 14});
    cEnemyWeaponHooks before = EnemyWeaponHooks();

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.AddPack(Wp0170Pack(), "wp0170.dat"));
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
        EspManager::RegisterBank(wp0170::kEffectBank, "em0060", bank.data(), static_cast<std::uint32_t>(bank.size()));
        cEnemyWeaponHooks hooks = before;
        hooks.layerWeight = [](cGameObj*) { return gWp0170TestWeight; };
        SetEnemyWeaponHooks(hooks);
        gWp0170TestWeight = 0.0f;
        gPlayer = w.holder;
        w.holder->motion.SetFrame(kPlayerFrame);
        w.holder->timeScale = 1.0f;
    }
    void TearDown() override
    {
        SetEnemyWeaponHooks(before);
        gPlayer = nullptr;
        EspManager::ReleaseBank(wp0170::kEffectBank, 0);
        tables.reset();
        w.DestroyMade();
    }
    wp0170* Weapon(std::int32_t variant)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = variant;
        auto* o = AsWp0170(w.Make(Wp(0x170), spawn));
        if (o != nullptr)
            o->Activate();
        return o;
    }
    static bool Plays(const cMotion& m, const std::string& number)
    {
        const void* data = FindFile(("wp0170.dat\\wp0170_" + number + ".mot").c_str());
        return data != nullptr && m.GetMotion().Data() == data;
    }
    // A frame of the weapon with the grip A variant the player's actions set.
    static void Frame(wp0170& o, int variant)
    {
        o.gripAVariant = variant;
        cWeaponWorld::Step(o);
    }
};

TEST_F(Wp0170Test, ThePairsRunFromStateSixAndTheFirstFiveVariantsWinOverTheGrip)
{
    wp0170* o = Weapon(0x40000000);
    ASSERT_NE(o, nullptr);
    struct cCase {
        int state, gripA, variant, normal, alternate, changed;
        int next;
        float blend;
    } cases[] = {
        {0, 1, 0, 0, 0, 0, 6, 0.0f},    // taking: grip A
        {1, 0, 0, 1, 0, 0, 2, 0.0f},    // grip B normal
        {0, 0, 0, 0, 1, 0, 4, 0.0f},    // grip B alternate
        {0, 0, 0, 0, 0, 0, 0, 0.0f},    // no grip yet: the take
        {0, 0, 1, 1, 0, 0, 8, 0.0f},    // variant 1 over the take and grip B
        {3, 1, 0, 0, 0, 0, 6, 10.0f},   // grip A default from grip B's pair
        {7, 1, 12, 0, 0, 0, 30, 0.0f},  // variant 12 (8b0), no blend from 7
        {31, 1, 12, 0, 0, 0, 31, 0.0f}, // kept while the variant stays
        {31, 1, 12, 0, 0, 1, 30, 0.0f}, // a new grip starts it again
        {5, 1, 29, 0, 0, 0, 64, 10.0f}, // the last variant
        {9, 1, 30, 0, 0, 0, 6, 0.0f},   // past the list: the default pair
        {9, 0, 0, 1, 0, 0, 2, 0.0f},    // grip B from a strike: no blend
        {3, 0, 0, 0, 1, 0, 4, 10.0f},   // grip B alternate
        {5, 0, 0, 0, 1, 0, 5, 10.0f},
        {5, 0, 0, 0, 1, 1, 4, 10.0f}, // changed
        {3, 0, 3, 1, 0, 0, 12, 10.0f},  // variant 3 forced in grip B
        {13, 0, 3, 1, 0, 0, 13, 0.0f},
        {3, 0, 6, 1, 0, 0, 3, 10.0f},   // variant 6 only in grip A
        {3, 0, 5, 0, 1, 0, 16, 10.0f},  // variant 5 forced in grip B alternate
    };
    for (const cCase& c : cases) {
        o->playerMotionState = c.state;
        o->gripAActive = c.gripA;
        o->gripAVariant = c.variant;
        o->gripBNormal = c.normal;
        o->gripBAlternate = c.alternate;
        o->gripChanged = c.changed;
        float blend = -1.0f;
        EXPECT_EQ(HeldMotionSwitch::Select(*o, HeldMotionSwitch::kWp0170, &blend), c.next)
            << "state " << c.state << " variant " << c.variant;
        EXPECT_EQ(blend, c.blend) << "state " << c.state << " variant " << c.variant;
    }
    struct cMotionCase {
        int state;
        const char* number;
    } motions[] = {{0, "805"}, {2, "800"}, {4, "801"}, {6, nullptr}, {8, "001"}, {16, "006"}, {18, "8b6"},
                   {30, "8b0"}, {42, "8c0"}, {64, "8cb"}, {66, nullptr}, {9, nullptr}};
    for (const cMotionCase& m : motions) {
        const char* got = HeldMotionSwitch::MotionOf(HeldMotionSwitch::kWp0170, m.state);
        if (m.number == nullptr)
            EXPECT_EQ(got, nullptr) << m.state;
        else
            EXPECT_STREQ(got, m.number) << m.state;
    }
}

TEST_F(Wp0170Test, ItLoadsAsItsRowAndLiesWithBothMotions)
{
    wp0170* o = Weapon(static_cast<std::int32_t>(0x80000000u));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->hudIcon, 15);
    EXPECT_EQ(o->durability, 3u);
    EXPECT_EQ(o->gripABone, 12);
    EXPECT_EQ(o->gripBBone, 3);
    EXPECT_EQ(o->effectBankId, 0x30170u);
    ASSERT_EQ(o->secondaryBound, 1);
    ASSERT_NE(o->Secondary(), nullptr);
    EXPECT_EQ(o->action, cEnemyWeapon::kDropped);
    for (int f = 0; f < 3; ++f)
        cWeaponWorld::Step(*o);
    EXPECT_TRUE(Plays(o->motion, "802"));
    EXPECT_TRUE(Plays(*o->Secondary(), "803"));
    EXPECT_EQ(o->secondaryMode, wp0170::kSecondary803);
    // Held: PlayIdleMotion only clears motion ended.
    o->motionEnded = 1;
    o->PlayIdleMotion();
    EXPECT_EQ(o->motionEnded, 0);
    EXPECT_TRUE(Plays(o->motion, "802"));
}

TEST_F(Wp0170Test, StrikesPlayOnceWithTheSecond804AndTheSynchronisedOnesStartAtThePlayersFrame)
{
    wp0170* o = Weapon(0x40000000);
    ASSERT_NE(o, nullptr);
    o->TakeInGripA(w.holder);
    o->playerMotionState = 7;
    struct cCase {
        int variant;
        const char* number;
        bool synchronised;
    } cases[] = {{12, "8b0", true}, {13, "8b1", false}, {6, "8b6", true}, {7, "8b7", false}, {15, "8b3", true},
                 {29, "8cb", false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.number);
        Frame(*o, c.variant);
        ASSERT_TRUE(Plays(o->motion, c.number));
        EXPECT_EQ(o->playerMotionState, 7 + 2 * c.variant);
        EXPECT_EQ(o->secondaryMode, wp0170::kSecondary804);
        EXPECT_TRUE(Plays(*o->Secondary(), "804"));
        const float first = o->motion.GetFrame();
        EXPECT_GE(first, c.synchronised ? kPlayerFrame : 0.0f);
        EXPECT_LT(first, c.synchronised ? kPlayerFrame + 2.0f : 2.0f);
        // Held while the variant stays: both motions go on.
        const float second = o->Secondary()->GetFrame();
        for (int f = 0; f < 3; ++f)
            Frame(*o, c.variant);
        EXPECT_TRUE(Plays(o->motion, c.number));
        EXPECT_GT(o->motion.GetFrame(), first) << "never restarted";
        EXPECT_GT(o->Secondary()->GetFrame(), second) << "the second motion updates while held";
    }
    // Back to the grip A default: no motion of its own, 803 beside.
    Frame(*o, 0);
    EXPECT_EQ(o->playerMotionState, 7);
    EXPECT_TRUE(Plays(o->motion, "8cb"));
    EXPECT_TRUE(Plays(*o->Secondary(), "803"));
    EXPECT_EQ(o->secondaryMode, wp0170::kSecondary803);
}

TEST_F(Wp0170Test, TheFirstFiveVariantsStartTheirEffectsFlagsAndBlendLayer)
{
    wp0170* o = Weapon(0x40000000);
    ASSERT_NE(o, nullptr);
    o->TakeInGripA(w.holder);
    o->playerMotionState = 7;
    Frame(*o, 1);
    EXPECT_TRUE(Plays(o->motion, "001"));
    EXPECT_EQ(o->secondaryMode, wp0170::kSecondaryNone);
    struct cCase {
        int variant;
        const char* number;
        std::uint32_t flags;
        int lastEffect;
        int effects;
    } cases[] = {{2, "002", 0, 12, 1}, {3, "003", cMotion::kPlayKeepEffectC, 13, 1},
                 {4, "004", cMotion::kPlayKeepEffectC, -1, 0}, {5, "006", 0, 11, 2}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.number);
        const int calls = EspManager::EffectCallCount();
        gWp0170TestWeight = 0.4f;
        Frame(*o, c.variant);
        ASSERT_TRUE(Plays(o->motion, c.number));
        EXPECT_EQ(o->motion.GetPlayFlags() & cMotion::kPlayKeepEffectC, c.flags);
        EXPECT_EQ(EspManager::EffectCallCount() - calls, c.effects);
        if (c.effects > 0) {
            const EspManager::cEffectCall last = EspManager::LastEffectCall();
            EXPECT_EQ(last.owner, static_cast<int>(wp0170::kEffectBank));
            EXPECT_EQ(last.effect, c.lastEffect);
            EXPECT_EQ(last.subVariant, wp0170::kEffectSubVariant);
            EXPECT_EQ(last.handle, &o->motionEffects.effectC) << "the motion's effect handle";
            EXPECT_EQ(last.parent, o);
        }
        EXPECT_EQ(o->secondaryMode, wp0170::kSecondaryNone) << "no second motion under the steal's phases";
        EXPECT_EQ(o->BlendLayer() != nullptr, c.variant == 4);
        if (c.variant != 4)
            continue;
        // The layer's weight follows the player's word every frame.
        EXPECT_EQ(o->motion.GetLayerCount(), 1);
        EXPECT_EQ(o->BlendLayer()->weight, 0.4f) << "from its start";
        for (float weight : {0.25f, 0.75f, 0.0f}) {
            gWp0170TestWeight = weight;
            Frame(*o, c.variant);
            ASSERT_NE(o->BlendLayer(), nullptr);
            EXPECT_EQ(o->BlendLayer()->weight, weight);
        }
    }
    EXPECT_EQ(o->BlendLayer(), nullptr) << "gone with the next motion";
    Frame(*o, 4);
    ASSERT_NE(o->BlendLayer(), nullptr);
    gWp0170TestWeight = 0.5f;
    Frame(*o, 0);
    EXPECT_EQ(o->playerMotionState, 7);
    ASSERT_NE(o->BlendLayer(), nullptr) << "the grip A default plays no motion: 004 and its layer go on";
    EXPECT_EQ(o->BlendLayer()->weight, 0.5f);
}

TEST_F(Wp0170Test, ThePlayersMoveWordIsTheVariantOfItsFrame)
{
    wp0170* o = Weapon(0x40000000);
    ASSERT_NE(o, nullptr);
    o->TakeInGripA(w.holder);
    o->playerMotionState = 7;
    // Two strikes of the same number with a frame between them in which
    // the player wrote none: the second plays again.
    for (int strike = 0; strike < 2; ++strike) {
        SCOPED_TRACE(strike);
        for (int f = 0; f < 3; ++f) {
            o->playerCommand = 13;
            cWeaponWorld::Step(*o);
            EXPECT_TRUE(Plays(o->motion, "8b1"));
            EXPECT_EQ(o->playerMotionState, 33);
            EXPECT_LT(o->motion.GetFrame(), 4.0f) << "played from its start";
        }
        EXPECT_EQ(o->gripAVariant, 0) << "cleared by each post-update";
        cWeaponWorld::Step(*o);
        EXPECT_EQ(o->playerMotionState, 7);
    }
}

} // namespace
