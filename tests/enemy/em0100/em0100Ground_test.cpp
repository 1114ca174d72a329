// em0100's ground fight on the demo packs: the table's rows, the ground
// and raised decisions (every branch a case, the draws found on a seeded
// stream and counted), the cancel windows by difficulty, the turn, the
// roar, the head catch with its two-frame confirmation and its hold, the
// head shots, the aim, the far repeat, the lunge, the strong attack and a
// fight whose poisoned work words change nothing.

#include "enemy/em0100/Em0100World.h"

#include "SeqEventCount.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "enemy/em0101.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using em0100test::cEm0100World;
using em0100test::cLinkPlayer;
using E = em0100;

constexpr float kPi = 3.1415927f;

// A draw the decision makes, as a condition on its value.
using Draw = std::function<bool(cRandom&)>;
Draw UnitIn(float above, float atMost)
{
    return [above, atMost](cRandom& r) {
        const float u = r.RangeFloat(0.0f, 1.0f);
        return u > above && u <= atMost;
    };
}
Draw UnitAbove(float v)
{
    return UnitIn(v, 2.0f);
}
Draw UnitAtMost(float v)
{
    return UnitIn(-1.0f, v);
}
Draw PercentBelow(int v)
{
    return [v](cRandom& r) { return r.RangeInt(0, 100) < v; };
}
Draw PercentAtLeast(int v)
{
    return [v](cRandom& r) { return r.RangeInt(0, 100) >= v; };
}

// The first seed whose draws meet the conditions in order.
std::uint32_t SeedWhere(const std::vector<Draw>& draws)
{
    for (std::uint32_t seed = 1; seed < 4000000; ++seed) {
        cRandom r;
        r.SetSeed(seed);
        bool all = true;
        for (const Draw& d : draws)
            if (!d(r)) {
                all = false;
                break;
            }
        if (all)
            return seed;
    }
    return 0;
}

// The seed after the draws (each draw steps it once).
std::uint32_t SeedAfter(std::uint32_t seed, std::size_t draws)
{
    cRandom r;
    r.SetSeed(seed);
    for (std::size_t i = 0; i < draws; ++i)
        r.Next32();
    return r.GetSeed();
}

using Commands = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The commands queued for an object, taken off the queue.
Commands Take(cObj* o)
{
    Commands out;
    if (o != nullptr)
        ObjCommandQueue::Drain(
            *o,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* ctx) {
                static_cast<Commands*>(ctx)->push_back({c.command, c.value});
            },
            &out);
    return out;
}

std::vector<int> MotionsIn(const Commands& commands)
{
    std::vector<int> out;
    for (const auto& [command, value] : commands)
        if (command == em0102::kCommandMotion)
            out.push_back(value);
    return out;
}

class Em0100Ground : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->Head(0), nullptr);
        ASSERT_NE(boss->Head(1), nullptr);
        player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f));
        ASSERT_NE(player, nullptr);
        boss->groundFlag = 1;
        boss->strongArmed = 0;
        boss->strongArmedTime = 0.0f;
        boss->raiseRequest = 0.0f;
        boss->timeScale = 1.0f;
    }
    void Place(const D3DXVECTOR4& at)
    {
        player->Position() = player->centre = at;
        boss->UpdatePlayerSpacing();
    }
    D3DXVECTOR4 BonePoint(int id)
    {
        const cModelNode* bone = boss->GetBone(id);
        EXPECT_NE(bone, nullptr);
        return bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f)
                               : D3DXVECTOR4(0, 0, 0, 1);
    }
    void BreakHeads(bool a, bool b)
    {
        boss->Head(0)->broken = a ? 1 : 0;
        boss->Head(1)->broken = b ? 1 : 0;
    }
    // A decision on a stream whose draws meet the conditions; the action it
    // started (-1 none), with exactly those draws taken.
    int Decide(const std::function<int()>& decision, const std::vector<Draw>& draws, bool fromIdle = true)
    {
        const std::uint32_t seed = SeedWhere(draws);
        EXPECT_NE(seed, 0u);
        cRandom rng;
        rng.SetSeed(seed);
        if (fromIdle)
            boss->SetAction(cObj::kModeNormal, 0, 1, 0);
        int chose = 0;
        {
            cRandomStreamScope scope(rng);
            chose = decision();
        }
        EXPECT_EQ(rng.GetSeed(), SeedAfter(seed, draws.size())) << "the draws taken";
        return chose != 0 ? boss->action : -1;
    }
    // Frames of the boss until its action leaves n (at most `cap`); the
    // frames run.
    int RunWhile(int n, int cap)
    {
        int frames = 0;
        while (boss->action == n && frames < cap) {
            cEm0100World::Step(*boss);
            ++frames;
        }
        return frames;
    }
    // Action frames alone (no frame cycle) while the action is n.
    int RunWhileActing(int n, int cap)
    {
        int frames = 0;
        while (boss->action == n && frames < cap) {
            boss->RunAction();
            ++frames;
        }
        return frames;
    }
    cEm0100World world;
    em0100* boss = nullptr;
    cGameObj* player = nullptr;
};

// The exec rows after the table's labels (none has the default body); the
// rows whose check decides.
TEST(Em0100Table, RowsInTheTablesOrder)
{
    const E::Handler exec[27] = {&E::ActIdle,        &E::ActFarRepeat,    &E::ActTurn,        &E::ActHeadShots,
                                 &E::ActSideStrike,  &E::ActSideStrike,   &E::ActBodyStrike,  &E::ActBodyStrike,
                                 &E::ActMidAttack,   &E::ActHeadAttack,   &E::ActShortAttack, &E::ActSweep,
                                 &E::ActSweep,       &E::ActRoar,         &E::ActHeadCatch,   &E::ActCatchHold,
                                 &E::ActCatchHold,   &E::ActStrongAttack, &E::ActFarLunge,    &E::ActFarSweep,
                                 &E::ActRise,        &E::ActRaisedIdle,   &E::ActGroundMove,  &E::ActPlatformDive,
                                 &E::ActDrop,        &E::ActLanding,      &E::ActRaisedShots};
    for (int n = 0; n < 27; ++n)
        EXPECT_TRUE(E::ActionExecTable[n] == exec[n]) << n;
    const E::Handler perch[5] = {&E::ActPerchClimb, &E::ActPerchPose, &E::ActCeilingStrike, &E::ActPerchWait,
                                 &E::ActLeavePerch};
    for (int n = 34; n <= 38; ++n)
        EXPECT_TRUE(E::ActionExecTable[n] == perch[n - 34]) << n;
    const E::Handler raised[6] = {&E::ActProbeAttack, &E::ActProbeAttack, &E::ActProbeAttack, &E::ActSettle,
                                  &E::ActHighAttack,  &E::ActLedgeAttack};
    for (int n = 28; n <= 33; ++n)
        EXPECT_TRUE(E::ActionExecTable[n] == raised[n - 28]) << n;
    EXPECT_TRUE(E::ActionExecTable[27] == &E::ActSeizePlatform);
    const E::Handler last[23] = {
        &E::ActFinalIdle,      &E::ActFinalPose,       &E::ActFinalBodyAttack, &E::ActFinalPartAttack,
        &E::ActFinalPartAttack, &E::ActFinalPause,     &E::ActFinalFollowUp,   &E::ActSummon,
        &E::ActFinalPartAttack, &E::ActFinalBodyAttack, &E::ActDropAttack,     &E::ActClimbBack,
        &E::ActFinalBlowOffer, &E::ActLinkedSever,     &E::ActLinkedSever,     &E::ActLinkedStrike,
        &E::ActLinkedStrike,   &E::ActFinalBlow,       &E::ActRecoverPose,     &E::ActHeldDown,
        &E::ActStagger,        &E::ActAirStagger,      &E::ActDefeatEnd};
    for (int n = 39; n < E::kActionCount; ++n)
        EXPECT_TRUE(E::ActionExecTable[n] == last[n - 39]) << n;
    for (int n = 0; n < E::kActionCount; ++n)
        EXPECT_FALSE(E::IsDefaultRow(n)) << n;
    const std::pair<int, E::Handler> checks[] = {
        {0, &E::CheckGroundIdle},        {2, &E::CheckTurnCancel},        {3, &E::CheckAttackCancel},
        {4, &E::CheckSideStrikeCancel},  {5, &E::CheckSideStrikeCancel},  {11, &E::CheckAttackCancel},
        {12, &E::CheckAttackCancel},     {15, &E::CheckCatchHold},        {16, &E::CheckCatchHold},
        {22, &E::CheckRaisedMove},       {23, &E::CheckPlatformDive},     {24, &E::CheckDrop},
        {25, &E::CheckLanding},          {26, &E::CheckSideStrikeCancel}, {52, &E::CheckHeadGrab},
        {53, &E::CheckHeadGrab},         {54, &E::CheckStaggerGrab},      {55, &E::CheckStaggerGrab},
        {60, &E::CheckAirStagger},
    };
    int deciding = 0;
    for (int n = 0; n < E::kActionCount; ++n)
        if (E::ActionCheckTable[n] != &E::CheckNone)
            ++deciding;
    EXPECT_EQ(deciding, static_cast<int>(std::size(checks)));
    for (const auto& [n, handler] : checks)
        EXPECT_TRUE(E::ActionCheckTable[n] == handler) << n;
}

// Every branch of the ground decision. Points are on the ground, offsets
// from the boss (bone -1) or from a body point's bone.
TEST_F(Em0100Ground, GroundDecisionBranches)
{
    const float r = std::sqrt(144.01f);
    struct cCase {
        const char* what;
        int bone;
        float x, z;
        bool brokenA, brokenB;
        int armed;
        std::vector<Draw> draws;
        int action;
    };
    const cCase cases[] = {
        {"12 ahead: no far choice", -1, 0.0f, 12.0f, false, false, 0, {PercentBelow(50)}, -1},
        {"12 ahead, percent 50: mid-range", -1, 0.0f, 12.0f, false, false, 0, {PercentAtLeast(50)}, E::kActMidAttack},
        {"144.01 at 0.5: head shots", -1, r * std::sin(0.5f), r * std::cos(0.5f), false, false, 0,
         {PercentBelow(50), UnitIn(0.25f, 0.8f)}, E::kActHeadShots},
        {"144.01 at 0.5 armed: far repeat", -1, r * std::sin(0.5f), r * std::cos(0.5f), false, false, 1,
         {PercentBelow(50), UnitIn(0.25f, 0.8f), UnitAbove(0.66f)}, E::kActFarRepeat},
        {"far, lunge", -1, 0.0f, 13.0f, false, false, 0, {PercentBelow(50), UnitAbove(0.8f), UnitAtMost(0.33f)},
         E::kActFarLunge},
        {"far, sweep end", -1, 0.0f, 13.0f, false, false, 0,
         {PercentBelow(50), UnitAbove(0.8f), UnitIn(0.33f, 0.66f)}, E::kActFarSweep},
        {"19 ahead: the long sweep of the first window", -1, 0.0f, 19.0f, false, false, 0,
         {PercentBelow(50), PercentAtLeast(50)}, E::kActLongSweep},
        {"19 ahead: the long sweep of the far window", -1, 0.0f, 19.0f, false, false, 0,
         {PercentBelow(50), PercentBelow(50), UnitAbove(0.8f), PercentAtLeast(50)}, E::kActLongSweep},
        {"19 ahead: the far choices after both windows", -1, 0.0f, 19.0f, false, false, 0,
         {PercentBelow(50), PercentBelow(50), UnitAbove(0.8f), PercentBelow(50), UnitIn(0.33f, 0.66f)},
         E::kActFarSweep},
        {"close, right, both whole", -1, 1.0f, 5.0f, false, false, 0, {UnitAtMost(0.5f)}, E::kActSideStrikeB},
        {"close, left, both whole", -1, -1.0f, 5.0f, false, false, 0, {UnitAtMost(0.5f)}, E::kActSideStrikeA},
        {"close, head A broken", -1, 1.0f, 5.0f, true, false, 0, {UnitAtMost(0.5f)}, E::kActCloseSweep},
        {"close, a draw above 0.5", -1, 1.0f, 5.0f, false, false, 0, {UnitAbove(0.5f)}, E::kActCloseSweep},
        {"bone 3, behind: no draw", 3, 0.0f, -3.0f, false, false, 0, {}, E::kActBodyStrikeA},
        {"bone 3, before, above 0.5", 3, 0.0f, 3.0f, false, false, 0, {UnitAbove(0.5f)}, E::kActSideStrikeA},
        {"bone 3, before, 0.5", 3, 0.0f, 3.0f, false, false, 0, {UnitAtMost(0.5f)}, E::kActBodyStrikeA},
        {"bone 3, head A broken: no draw", 3, 0.0f, 3.0f, true, false, 0, {}, E::kActBodyStrikeA},
        {"bone 16, before, above 0.5", 16, 0.0f, 3.0f, false, false, 0, {UnitAbove(0.5f)}, E::kActSideStrikeB},
        {"bone 16, behind", 16, 0.0f, -3.0f, false, false, 0, {}, E::kActBodyStrikeB},
        {"7 ahead: the bite", -1, 0.0f, 7.0f, false, false, 0, {UnitAtMost(0.75f)}, E::kActHeadCatch},
        {"7 ahead: the roar", -1, 0.0f, 7.0f, false, false, 0, {UnitAbove(0.75f)}, E::kActRoar},
        {"behind, far: the turn", -1, -20.0f, -20.0f, false, false, 0, {}, E::kActTurn},
        {"40 degrees at 11: nothing", -1, 11.0f * std::sin(0.7f), 11.0f * std::cos(0.7f), false, false, 0,
         {PercentBelow(50)}, -1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        BreakHeads(c.brokenA, c.brokenB);
        boss->strongArmed = c.armed;
        D3DXVECTOR4 at(c.x, 0.0f, c.z, 1.0f);
        if (c.bone >= 0) {
            const D3DXVECTOR4 b = BonePoint(c.bone);
            at = D3DXVECTOR4(b.x + c.x, 0.0f, b.z + c.z, 1.0f);
            const float dy = b.y;
            ASSERT_LT(c.x * c.x + dy * dy + c.z * c.z, 64.0f);
        }
        Place(at);
        EXPECT_EQ(Decide([this] { return boss->ChooseGroundAttack(); }, c.draws), c.action);
    }
    BreakHeads(false, false);
    Place(D3DXVECTOR4(0.0f, 0.0f, 12.0f, 1.0f));
    EXPECT_FLOAT_EQ(boss->playerDistSq, 144.0f);
}

// The decision's first steps: no ground, the raise request, the armed
// strong attack (the stagger total reset), the high grounded player.
TEST_F(Em0100Ground, RaiseStrongAttackAndHighPlayerComeFirst)
{
    Place(D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f));
    boss->groundFlag = 0;
    EXPECT_EQ(Decide([this] { return boss->ChooseGroundAttack(); }, {}), -1);
    boss->groundFlag = 1;
    boss->raiseRequest = 1.0f;
    EXPECT_EQ(Decide([this] { return boss->ChooseGroundAttack(); }, {}), E::kActRaise);
    boss->raiseRequest = 0.0f;
    boss->strongArmed = 1;
    boss->strongArmedTime = 7200.0f;
    EXPECT_EQ(Decide([this] { return boss->ChooseGroundAttack(); }, {UnitAtMost(0.5f)}), E::kActSideStrikeA)
        << "7200 is not above";
    boss->strongArmedTime = 7200.5f;
    boss->staggerDamage = 9000;
    EXPECT_EQ(Decide([this] { return boss->ChooseGroundAttack(); }, {}), E::kActStrongAttack);
    EXPECT_EQ(boss->staggerDamage, 0);

    cLinkPlayer high;
    gPlayer = &high;
    high.Position() = high.centre = D3DXVECTOR4(0.0f, 16.0f, 30.0f, 1.0f);
    high.hp = 100;
    boss->strongArmedTime = 0.0f;
    boss->strongArmed = 0;
    EXPECT_EQ(Decide([this] { return boss->ChooseGroundAttack(); }, {}), E::kActRaise);
    high.grounded = 0;
    boss->UpdatePlayerSpacing();
    EXPECT_NE(Decide([this] { return boss->ChooseGroundAttack(); }, {UnitAtMost(0.8f)}), E::kActRaise);
    gPlayer = player;
}

// The ground idle's check: the raise request whatever the distance; the
// turn when nothing was chosen 30-60 degrees off beyond 10 units; nothing
// without a living player.
TEST_F(Em0100Ground, GroundIdleCheck)
{
    boss->raiseRequest = 1.0f;
    for (float z : {3.0f, 50.0f}) {
        Place(D3DXVECTOR4(0.0f, 0.0f, z, 1.0f));
        EXPECT_EQ(Decide([this] { boss->CheckGroundIdle(); return 1; }, {}), E::kActRaise) << z;
    }
    boss->raiseRequest = 0.0f;
    Place(D3DXVECTOR4(11.0f * std::sin(0.7f), 0.0f, 11.0f * std::cos(0.7f), 1.0f));
    EXPECT_EQ(Decide([this] { boss->CheckGroundIdle(); return 1; }, {PercentBelow(50)}), E::kActTurn);
    player->hp = 0;
    EXPECT_EQ(Decide([this] { boss->CheckGroundIdle(); return 1; }, {}), E::kActGroundIdle);
    player->hp = 100;
    gPlayer = nullptr;
    EXPECT_EQ(Decide([this] { boss->CheckGroundIdle(); return 1; }, {}), E::kActGroundIdle);
    gPlayer = player;
}

TEST_F(Em0100Ground, RaisedDecision)
{
    struct cCase {
        const char* what;
        int force;
        float playerY, bossY, cooldown, bossZ;
        std::vector<Draw> draws;
        int action;
    };
    const cCase cases[] = {
        {"force 1 ignores heights", 1, 10.0f, 10.0f, 0.0f, 0.0f, {UnitAbove(0.25f)}, E::kActProbeB},
        {"force 0, a high player", 0, 10.0f, 0.0f, 0.0f, 0.0f, {}, -1},
        {"force 0, a high boss", 0, 0.0f, 10.0f, 0.0f, 0.0f, {}, -1},
        {"cooldown, a draw above 0.25", 1, 0.0f, 0.0f, 100.0f, 0.0f, {UnitAbove(0.25f)}, -1},
        {"cooldown, a draw of 0.25", 1, 0.0f, 0.0f, 100.0f, 0.0f, {UnitAtMost(0.25f), UnitAbove(0.25f)},
         E::kActProbeB},
        {"probe A", 1, 0.0f, 0.0f, 0.0f, 0.0f, {UnitAtMost(0.25f), UnitAbove(0.25f)}, E::kActProbeA},
        {"probe C with force 0", 0, 0.0f, 0.0f, 0.0f, 0.0f, {UnitAtMost(0.25f), UnitAtMost(0.25f), UnitAbove(0.25f)},
         E::kActProbeC},
        {"no probe C with force 1", 1, 0.0f, 0.0f, 0.0f, 0.0f, {UnitAtMost(0.25f), UnitAtMost(0.25f)}, -1},
        {"the point ahead outside the arena", 1, 0.0f, 0.0f, 0.0f, 30.0f, {}, -1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        boss->Position() = D3DXVECTOR4(0.0f, c.bossY, c.bossZ, 1.0f);
        boss->UpdateMatrices();
        player->Position() = D3DXVECTOR4(0.0f, c.playerY, c.bossZ + 10.0f, 1.0f);
        boss->strongCooldown = c.cooldown;
        const int force = c.force;
        EXPECT_EQ(Decide([this, force] { return boss->ChooseRaisedAttack(force); }, c.draws), c.action);
    }
}

// The cancel windows on seq flag 4: 3, 11 and 12 decide again, 4, 5 and 26
// go to the raised idle, only on difficulty 3 or 4; the turn's from step 1
// on any difficulty.
TEST_F(Em0100Ground, CancelWindowsByDifficulty)
{
    Place(D3DXVECTOR4(-20.0f, 0.0f, -20.0f, 1.0f));
    const auto withFlagFour = [this] {
        ASSERT_EQ(boss->PlayBody(0x180, 0, 0.0f), 1);
        boss->motion.Update();
        ASSERT_EQ(boss->SeqFlag(4), 1);
    };
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
        gGameProgress.difficulty = difficulty;
        for (int n : {3, 4, 5, 11, 12, 26}) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << " action " << n);
            withFlagFour();
            boss->SetAction(cObj::kModeNormal, n, 1, 0);
            (boss->*E::ActionCheckTable[n])();
            const bool decides = n == 3 || n == 11 || n == 12;
            const int expected = difficulty < 3 ? n : decides ? E::kActTurn : E::kActRaisedIdle;
            EXPECT_EQ(boss->action, expected);
        }
        for (int s : {0, 1}) {
            withFlagFour();
            Place(D3DXVECTOR4(0.0f, 0.0f, 7.0f, 1.0f));
            boss->SetAction(cObj::kModeNormal, E::kActTurn, s, 0);
            cRandom rng;
            cRandomStreamScope scope(rng);
            boss->CheckTurnCancel();
            EXPECT_EQ(boss->action != E::kActTurn, s == 1) << "step " << s;
            Place(D3DXVECTOR4(-20.0f, 0.0f, -20.0f, 1.0f));
        }
    }
}

// The turn: 024 for 0 and less, 025 above; its quarter turn scaled by the
// angle (0 none, pi/2 1, -pi 2).
TEST_F(Em0100Ground, TurnScalesItsQuarterTurn)
{
    struct cCase {
        float yaw, heading, scale, halfway;
    };
    const cCase cases[] = {{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, kPi / 2.0f, 1.0f, kPi / 4.0f},
                           {kPi / 2.0f, -kPi / 2.0f, 2.0f, -kPi / 2.0f}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.heading);
        boss->Angles().y = c.yaw;
        boss->UpdateMatrices();
        Place(D3DXVECTOR4(20.0f * std::sin(c.heading), 0.0f, 20.0f * std::cos(c.heading), 1.0f));
        // Off the ground the turn's cancel window decides nothing.
        boss->groundFlag = 0;
        boss->StartAction(E::kActTurn);
        float turned = 0.0f, before = boss->Angles().y;
        const auto frame = [&] {
            boss->RunAction();
            turned += WrapAngle(boss->Angles().y - before);
            before = boss->Angles().y;
        };
        frame();
        EXPECT_FLOAT_EQ(boss->workTimer[0], c.scale);
        for (int i = 0; i < 14; ++i)
            frame();
        EXPECT_NEAR(turned, c.halfway, 0.3f) << "turned halfway, that way";
        for (int i = 0; i < 60 && boss->action == E::kActTurn; ++i)
            frame();
        EXPECT_EQ(boss->action, E::kActGroundIdle);
        // The blend into the motion takes a little of its root turn.
        const float d = WrapAngle(c.heading - c.yaw) == kPi ? -kPi : WrapAngle(c.heading - c.yaw);
        if (d == 0.0f) {
            EXPECT_EQ(turned, 0.0f);
        } else {
            EXPECT_GT(turned / d, 0.7f);
            EXPECT_LT(turned / d, 1.05f);
        }
    }
}

// The roar's second effect (39) starts once, on the first frame of seq
// flag 6; the idle with parameter 1 resets the heads, with 0 leaves them.
TEST_F(Em0100Ground, RoarSecondEffectOnceAndTheIdleResetsTheHeadsOnRequest)
{
    boss->StartAction(E::kActRoar);
    int second = 0, firstFlagFrame = -1, secondFrame = -1;
    for (int frame = 0; frame < 60 && boss->action == E::kActRoar; ++frame) {
        const int before = EspManager::EffectCallCount();
        boss->RunAction();
        if (boss->SeqFlag(6) != 0 && firstFlagFrame < 0)
            firstFlagFrame = frame;
        if (EspManager::EffectCallCount() > before && EspManager::LastEffectCall().effect == 39) {
            ++second;
            secondFrame = frame;
        }
    }
    EXPECT_EQ(second, 1);
    EXPECT_GE(firstFlagFrame, 0);
    EXPECT_EQ(secondFrame, firstFlagFrame);
    EXPECT_EQ(boss->action, E::kActGroundIdle);
    for (int param : {0, 1}) {
        Take(boss->Head(0));
        Take(boss->Head(1));
        boss->StartAction(E::kActGroundIdle, param);
        boss->ActIdle();
        EXPECT_EQ(MotionsIn(Take(boss->Head(0))), param != 0 ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(MotionsIn(Take(boss->Head(1))), param != 0 ? std::vector<int>{1} : std::vector<int>{});
    }
}

// The bite's head: side 1 above 0.5 or with head A broken, side 0 with head
// B broken (a broken head gets no command).
TEST_F(Em0100Ground, TheBitingHead)
{
    struct cCase {
        bool brokenA, brokenB;
        Draw draw;
        int side;
        std::vector<int> a, b;
    };
    const cCase cases[] = {
        {false, false, UnitAtMost(0.5f), 0, {121}, {}}, {false, false, UnitAbove(0.5f), 1, {}, {122}},
        {true, false, UnitAtMost(0.5f), 1, {}, {122}},  {false, true, UnitAbove(0.5f), 0, {121}, {}},
        {true, true, UnitAbove(0.5f), 0, {}, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.brokenA << c.brokenB << " side " << c.side);
        BreakHeads(c.brokenA, c.brokenB);
        Take(boss->Head(0));
        Take(boss->Head(1));
        boss->StartAction(E::kActHeadCatch);
        Decide([this] { boss->ActHeadCatch(); return 1; }, {c.draw}, false);
        EXPECT_EQ(boss->parameter, c.side);
        EXPECT_EQ(MotionsIn(Take(boss->Head(0))), c.a);
        EXPECT_EQ(MotionsIn(Take(boss->Head(1))), c.b);
    }
}

// A catch confirmed on head B (from the player's side) while head A bites:
// the word lands at head B's next Update, and the bite's next flag-2 frame
// starts the hold with head B and sends the player link signal 2.
TEST_F(Em0100Ground, ACatchConfirmedOnTheOtherHeadAcrossTwoFrames)
{
    em0102* a = boss->Head(0);
    em0102* b = boss->Head(1);
    boss->StartAction(E::kActHeadCatch);
    Decide([this] { boss->ActHeadCatch(); return 1; }, {UnitAtMost(0.5f)}, false);
    ASSERT_EQ(boss->parameter, 0) << "head A bites";
    while (boss->SeqFlag(2) == 0 && boss->action == E::kActHeadCatch)
        cEm0100World::Step(*boss);
    ASSERT_EQ(boss->action, E::kActHeadCatch);
    Take(player);
    em0102::ConfirmCatch(b);
    EXPECT_EQ(b->catchConfirmed, 0) << "not before the head's Update";
    cEm0100World::Step(*boss);
    EXPECT_EQ(boss->action, E::kActHeadCatch);
    cEm0100World::Step(*a);
    cEm0100World::Step(*b);
    EXPECT_EQ(b->catchConfirmed, 1);
    cEm0100World::Step(*boss);
    EXPECT_EQ(boss->action, E::kActCatchHold);
    EXPECT_EQ(boss->parameter, 1);
    EXPECT_EQ(boss->firstFrame, 1);
    const Commands toPlayer = Take(player);
    ASSERT_EQ(toPlayer.size(), 1u);
    EXPECT_EQ(toPlayer[0], (std::pair<std::int32_t, std::int32_t>{E::kCommandLinkSignal, 2}));
}

// The hold: the struggle weight reaches layer L as it is; signal 3 or the
// link word 0 releases, signal 4 goes to the last step; the release takes
// 100 on every flag-6 frame and the linked damage (500 without a player)
// on flag 4; the last step gives up after 15 frames without a link.
TEST_F(Em0100Ground, TheHoldFollowsThePlayersLink)
{
    cLinkPlayer linked;
    linked.Position() = linked.centre = D3DXVECTOR4(0.0f, 0.0f, 6.0f, 1.0f);
    linked.hp = 100;
    gPlayer = &linked;
    linked.hold.linkedFrame = 1;
    linked.hold.blendLayerWeight = -0.6f;
    boss->StartAction(E::kActCatchHold, 1);
    cEm0100World::Step(*boss);
    cEm0100World::Step(*boss);
    EXPECT_EQ(boss->step, 1);
    ASSERT_NE(boss->layerA, nullptr);
    EXPECT_FLOAT_EQ(boss->layerA->weight, -0.6f);
    EXPECT_FLOAT_EQ(boss->aimValue, -0.6f);
    EXPECT_EQ(MotionsIn(Take(boss->Head(0))), (std::vector<int>{131}));
    const Commands toB = Take(boss->Head(1));
    EXPECT_EQ(MotionsIn(toB), (std::vector<int>{134}));
    EXPECT_NE(std::find(toB.begin(), toB.end(),
                        std::pair<std::int32_t, std::int32_t>{em0102::kCommandLayerValue,
                                                              std::bit_cast<std::int32_t>(-0.6f)}),
              toB.end());

    struct cCase {
        std::int32_t signal, word;
        int step;
    };
    for (const cCase& c : {cCase{3, 1, 3}, cCase{0, 0, 3}, cCase{4, 1, 5}, cCase{0, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "signal " << c.signal << " word " << c.word);
        boss->SetAction(cObj::kModeNormal, E::kActCatchHold, 1, 0);
        linked.hold.linkState = c.signal;
        linked.hold.linkedFrame = c.word;
        cEm0100World::Step(*boss);
        EXPECT_EQ(boss->step, c.step);
    }
    linked.hold.linkState = 0;
    linked.hold.linkedFrame = 1;
    boss->SetAction(cObj::kModeNormal, E::kActCatchHold, 4, 0);
    for (int i = 0; i < 40; ++i)
        cEm0100World::Step(*boss);
    EXPECT_EQ(boss->action, E::kActCatchHold) << "the last step holds while linked";
    linked.hold.linkedFrame = 0;
    const int frames = RunWhile(E::kActCatchHold, 100);
    EXPECT_EQ(frames, E::kUnlinkedFrames);
    EXPECT_EQ(boss->action, E::kActGroundIdle);

    gPlayer = nullptr;
    boss->hp = 140000;
    boss->SetAction(cObj::kModeNormal, E::kActCatchHold, 2, 0);
    std::vector<std::int32_t> losses;
    while (boss->action == E::kActCatchHold && losses.size() < 100) {
        const std::int32_t before = boss->hp;
        cEm0100World::Step(*boss);
        if (boss->hp != before)
            losses.push_back(before - boss->hp);
    }
    EXPECT_EQ(losses, (std::vector<std::int32_t>{100, 100, 500}));
    boss->SetAction(cObj::kModeNormal, E::kActCatchHold, 1, 0);
    cEm0100World::Step(*boss);
    EXPECT_EQ(boss->step, 3) << "no player to hold: the release";
    gPlayer = player;
}

// The shots with head A broken come from head B twice, the draw
// notwithstanding; the action ends after two.
TEST_F(Em0100Ground, HeadShotsWithHeadABrokenComeFromHeadB)
{
    for (bool low : {true, false}) {
        SCOPED_TRACE(low);
        BreakHeads(true, false);
        Take(boss->Head(0));
        Take(boss->Head(1));
        boss->StartAction(E::kActHeadShots);
        const std::uint32_t seed = SeedWhere({low ? PercentBelow(50) : PercentAtLeast(50)});
        cRandom rng;
        rng.SetSeed(seed);
        cRandomStreamScope scope(rng);
        std::vector<int> shots;
        int last = -1;
        while (boss->action == E::kActHeadShots && shots.size() < 10) {
            cEm0100World::Step(*boss);
            if (boss->action == E::kActHeadShots && (boss->step == 3 || boss->step == 5) && boss->step != last)
                shots.push_back(boss->step);
            last = boss->step;
        }
        EXPECT_EQ(shots, (std::vector<int>{5, 5}));
        EXPECT_EQ(boss->action, E::kActGroundIdle);
        const std::vector<int> b = MotionsIn(Take(boss->Head(1)));
        EXPECT_EQ(std::count(b.begin(), b.end(), 9), 2);
        EXPECT_EQ(MotionsIn(Take(boss->Head(0))), (std::vector<int>{10})) << "the broken head only ends";
    }
}

// The aim: clamped (50 and 60 degrees right both give 1), at most 2
// degrees a frame, still at time scale 0; layer L takes the negative side.
TEST_F(Em0100Ground, AimClampsAndMovesAtMostTwoDegrees)
{
    const E::cAimSetting mid{0.87266463f, 1.1459156f, false};
    ASSERT_EQ(boss->PlayBody(0x04c, 0, 0.0f), 1);
    boss->AddAimLayers(0x05b, 0x05c);
    ASSERT_NE(boss->layerA, nullptr);
    ASSERT_NE(boss->layerB, nullptr);
    struct cCase {
        float degrees, value, left, right;
    };
    for (const cCase& c : {cCase{50.0f, 1.0f, 0.0f, 1.0f}, cCase{60.0f, 1.0f, 0.0f, 1.0f},
                           cCase{-25.0f, -0.5f, 0.5f, 0.0f}}) {
        SCOPED_TRACE(c.degrees);
        const float a = c.degrees * kPi / 180.0f;
        Place(D3DXVECTOR4(20.0f * std::sin(a), 0.0f, 20.0f * std::cos(a), 1.0f));
        boss->workTimer[0] = 0.0f;
        for (int i = 0; i < 400; ++i)
            boss->AimAtPlayer(mid);
        EXPECT_NEAR(boss->aimValue, c.value, 1e-3f);
        EXPECT_NEAR(boss->layerA->weight, c.left, 1e-3f);
        EXPECT_NEAR(boss->layerB->weight, c.right, 1e-3f);
    }
    struct cStep {
        float timeScale, first;
    };
    Place(D3DXVECTOR4(20.0f * std::sin(0.8f), 0.0f, 20.0f * std::cos(0.8f), 1.0f));
    for (const cStep& s : {cStep{1.0f, 0.034906585f}, cStep{0.0f, 0.0f}, cStep{0.2f, 0.016f}}) {
        SCOPED_TRACE(s.timeScale);
        boss->timeScale = s.timeScale;
        boss->workTimer[0] = 0.0f;
        boss->AimAtPlayer(mid);
        EXPECT_NEAR(boss->workTimer[0], s.first, 1e-4f);
    }
}

// The mid-range attack starts its aim at 0 whatever timer 1 held (the
// turn leaves its rotation scale there).
TEST_F(Em0100Ground, MidRangeAimStartsAtZero)
{
    Place(D3DXVECTOR4(0.0f, 0.0f, 15.0f, 1.0f));
    boss->workTimer[0] = 1.5f;
    boss->StartAction(E::kActMidAttack);
    boss->RunAction();
    EXPECT_LE(std::fabs(boss->workTimer[0]), 0.035f);
}

// The far repeat runs three times, once with the player within 16 units;
// then the idle with parameter 1.
TEST_F(Em0100Ground, FarRepeatRunsAndEndsNearThePlayer)
{
    struct cCase {
        float z;
        int restarts;
    };
    for (const cCase& c : {cCase{10.0f, 0}, cCase{20.0f, 2}}) {
        SCOPED_TRACE(c.z);
        Place(D3DXVECTOR4(0.0f, 0.0f, c.z, 1.0f));
        boss->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        boss->Angles().y = 0.0f;
        boss->StartAction(E::kActFarRepeat);
        int restarts = 0;
        for (int i = 0; i < 400 && boss->action == E::kActFarRepeat; ++i) {
            boss->UpdatePlayerSpacing();
            boss->RunAction();
            if (boss->action == E::kActFarRepeat && boss->step == 0)
                ++restarts;
        }
        EXPECT_EQ(restarts, c.restarts);
        EXPECT_EQ(boss->action, E::kActGroundIdle);
        EXPECT_EQ(boss->parameter, 1);
    }
}

// The lunge scale on seq flag 3: 0 within 10 x scale, 2 from 40 x scale.
TEST_F(Em0100Ground, LungeScaleByDistance)
{
    ASSERT_EQ(boss->PlayBody(0x173, 0, 0.0f), 1);
    boss->motion.Update();
    ASSERT_EQ(boss->SeqFlag(3), 1);
    const float s = boss->Scale().z;
    struct cCase {
        float units, scale;
    };
    for (const cCase& c : {cCase{5.0f, 0.0f}, cCase{10.0f, 0.0f}, cCase{25.0f, 1.0f}, cCase{40.0f, 2.0f},
                           cCase{60.0f, 2.0f}}) {
        SCOPED_TRACE(c.units);
        boss->Angles().y = 0.0f;
        Place(D3DXVECTOR4(0.0f, 0.0f, c.units * s, 1.0f));
        boss->workTimer[1] = -7.0f;
        boss->UpdateLungeScale();
        EXPECT_NEAR(boss->workTimer[1], c.scale, 1e-4f);
    }
}

// The strong attack: three strikes 30, 90 and 150 frames into its idle,
// the end at 210 without a fourth; after a body volume's hit no more body
// volumes until another action.
TEST_F(Em0100Ground, StrongAttackStrikesThreeTimesAndHoldsItsVolumesAfterAHit)
{
    boss->StartAction(E::kActStrongAttack);
    int frame = 0, idleFrom = -1;
    std::vector<int> strikes;
    bool built = false, heldAfterHit = true;
    while (boss->action == E::kActStrongAttack && frame < 600) {
        const int left = boss->workCounter[0];
        const bool inIdle = boss->step >= 3;
        cEm0100World::Step(*boss);
        if (boss->step >= 3 && idleFrom < 0)
            idleFrom = frame;
        if (inIdle && boss->workCounter[0] < left)
            strikes.push_back(frame - idleFrom + 1);
        const int n = boss->BuildSeqAttacks();
        if (boss->step < 2 && n > 0 && !built) {
            built = true;
            boss->windowAttack(0).hitCount.store(1);
        } else if (built && n > 0) {
            heldAfterHit = false;
        }
        ++frame;
    }
    EXPECT_TRUE(built) << "190's window";
    EXPECT_TRUE(heldAfterHit);
    EXPECT_EQ(strikes, (std::vector<int>{30, 90, 150}));
    EXPECT_EQ(frame - idleFrom, 210);
    EXPECT_EQ(boss->action, E::kActGroundIdle);
    EXPECT_EQ(boss->strongArmed, 0);
    EXPECT_FLOAT_EQ(boss->strongCooldown, 3600.0f);
    boss->BeginFrame();
    EXPECT_EQ(boss->seqAttackBlock, 0);
}

// A fight round a walking player at 5, 10, 16, 19 and 30 units: the same
// choices and steps when every action starts on poisoned work words.
TEST_F(Em0100Ground, PoisonedWorkWordsGiveTheSameTrace)
{
    const auto fight = [this](const std::vector<int>& poisonBefore) {
        em0100* e = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_NE(e, nullptr);
        std::vector<std::pair<int, int>> trace;
        if (e == nullptr)
            return trace;
        e->groundFlag = 1;
        cRandom rng;
        rng.SetSeed(1234);
        cRandomStreamScope scope(rng);
        std::size_t next = 0;
        for (int frame = 0; frame < 4000; ++frame) {
            constexpr float kRadii[5] = {5.0f, 10.0f, 16.0f, 19.0f, 30.0f};
            const float radius = kRadii[frame / 800];
            const float a = 0.004f * static_cast<float>(frame);
            player->Position() = player->centre =
                D3DXVECTOR4(radius * std::sin(a), 0.0f, radius * std::cos(a), 1.0f);
            if (next < poisonBefore.size() && poisonBefore[next] == frame) {
                ++next;
                e->workTimer[0] = 777.0f;
                e->workTimer[1] = -555.0f;
                e->workCounter[0] = 99999;
                e->workCounter[1] = -7;
                e->hardVariant = 5;
                e->aimValue = 42.0f;
            }
            cEm0100World::Step(*e);
            for (int i = 0; i < 2; ++i)
                if (em0102* h = e->Head(i))
                    cEm0100World::Step(*h);
            trace.push_back({e->action, e->step});
        }
        return trace;
    };
    const std::vector<std::pair<int, int>> plain = fight({});
    std::vector<int> starts;
    for (std::size_t f = 1; f < plain.size(); ++f)
        if (plain[f].first != plain[f - 1].first)
            starts.push_back(plain[f].second == 0 ? static_cast<int>(f) + 1 : static_cast<int>(f));
    std::vector<int> seen;
    for (const auto& [a, s] : plain)
        if (std::find(seen.begin(), seen.end(), a) == seen.end())
            seen.push_back(a);
    EXPECT_GE(seen.size(), 10u) << "a fight of many actions";
    EXPECT_EQ(fight(starts), plain);
}

} // namespace

namespace {

// The sweeps: the long one aims during 180 only and keeps that aim through
// 181 and 182, its heads 107/111, 109/113, 110/114 with the aim as their
// layer value; the close one stays at 0 with 115-120, a broken head left
// out. A side strike commands its head broken or not.
TEST_F(Em0100Ground, SweepsAimDuring180AndCommandTheLiveHeads)
{
    Place(D3DXVECTOR4(20.0f * std::sin(0.5f), 0.0f, 20.0f * std::cos(0.5f), 1.0f));
    struct cCase {
        int action;
        bool brokenB;
        std::vector<int> a, b;
    };
    const cCase cases[] = {
        {E::kActLongSweep, false, {107, 109, 110}, {111, 113, 114}},
        {E::kActCloseSweep, false, {115, 116, 117}, {118, 119, 120}},
        {E::kActCloseSweep, true, {115, 116, 117}, {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << (c.brokenB ? " head B broken" : ""));
        BreakHeads(false, c.brokenB);
        Take(boss->Head(0));
        Take(boss->Head(1));
        boss->workTimer[0] = 0.0f;
        boss->StartAction(c.action);
        float aimAt180End = 0.0f;
        std::vector<int> a, b;
        for (int i = 0; i < 200 && boss->action == c.action; ++i) {
            const int stepBefore = boss->step;
            boss->UpdatePlayerSpacing();
            boss->RunAction();
            if (stepBefore <= 1 && boss->step == 2)
                aimAt180End = boss->aimValue;
            if (boss->action == c.action && boss->step >= 2) {
                EXPECT_EQ(boss->aimValue, aimAt180End) << "no aim after 180";
            }
            // Head A's queue: its motions and the layer value of the frame.
            for (const auto& [command, value] : Take(boss->Head(0)))
                if (command == em0102::kCommandLayerValue) {
                    EXPECT_EQ(std::bit_cast<float>(value), boss->aimValue);
                } else if (command == em0102::kCommandMotion) {
                    a.push_back(value);
                }
            for (int n : MotionsIn(Take(boss->Head(1))))
                b.push_back(n);
        }
        EXPECT_EQ(boss->action, E::kActGroundIdle);
        if (c.action == E::kActLongSweep) {
            EXPECT_GT(aimAt180End, 0.1f) << "aimed right";
        } else {
            EXPECT_EQ(aimAt180End, 0.0f);
        }
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
    for (bool broken : {false, true}) {
        BreakHeads(false, broken);
        Take(boss->Head(1));
        boss->StartAction(E::kActSideStrikeB);
        boss->RunAction();
        EXPECT_EQ(MotionsIn(Take(boss->Head(1))), std::vector<int>{18}) << broken;
    }
}

} // namespace

namespace {

// The raised moves' ground checks, the linked sequences' steps and the air
// stagger's end.
TEST_F(Em0100Ground, SmallChecks)
{
    cLinkPlayer linked;
    linked.hp = 100;
    gPlayer = &linked;
    struct cCase {
        const char* what;
        int action, step;
        std::uint32_t ground;
        float y, timer;
        std::int32_t signal;
        int expectAction, expectStep;
    };
    const cCase cases[] = {
        {"raised move off the ground", 22, 1, 0, 5.0f, 0.0f, 0, E::kActRaise, 0},
        {"raised move on it", 22, 1, 1, 0.0f, 0.0f, 0, 22, 1},
        {"drop on the ground", 24, 1, 1, 5.0f, 0.0f, 0, E::kActLanding, 0},
        {"drop at height 0", 24, 1, 0, 0.0f, 0.0f, 0, E::kActLanding, 0},
        {"drop in the air", 24, 1, 0, 0.5f, 0.0f, 0, 24, 1},
        {"landing off the ground", 25, 1, 0, 0.0f, 0.0f, 0, E::kActRaise, 0},
        {"head grab, signal 2", 52, 1, 1, 0.0f, 0.0f, 2, 52, 8},
        {"head grab, signal 1 never lowers", 53, 9, 1, 0.0f, 0.0f, 1, 53, 9},
        {"head grab, signal 3", 53, 1, 1, 0.0f, 0.0f, 3, 53, 12},
        {"head grab, signal 4", 52, 1, 1, 0.0f, 0.0f, 4, 52, 1},
        {"stagger grab, signal 1", 54, 0, 1, 0.0f, 0.0f, 1, 54, 2},
        {"stagger grab, signal 2", 55, 0, 1, 0.0f, 0.0f, 2, 55, 0},
        {"air stagger landed, timer out", 60, 1, 1, 3.0f, 0.0f, 0, 60, 2},
        {"air stagger, timer running", 60, 1, 1, 0.0f, 4.0f, 0, 60, 1},
        {"air stagger in the air", 60, 1, 0, 3.0f, 0.0f, 0, 60, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        boss->SetAction(cObj::kModeNormal, c.action, c.step, 0);
        boss->groundFlag = c.ground;
        boss->Position().y = c.y;
        boss->actionTimers[0] = c.timer;
        linked.hold.linkState = c.signal;
        (boss->*E::ActionCheckTable[c.action])();
        EXPECT_EQ(boss->action, c.expectAction);
        EXPECT_EQ(boss->step, c.expectStep);
    }
    gPlayer = player;
}

// The dive's platform test from step 2: gm0110 within a unit -> the drop;
// a platform far behind -> the link dropped and the drop; an active
// gm0111 or gm0112 near the point ahead -> the seizure; before step 2 or
// without a link nothing.
TEST_F(Em0100Ground, PlatformDiveTest)
{
    struct cCase {
        const char* what;
        std::uint32_t id;
        float x, z;
        int step;
        bool active;
        int expect;
        bool linkKept;
    };
    const cCase cases[] = {
        {"gm0110 under the boss", 0x50110, 0.5f, 0.5f, 2, true, E::kActDrop, true},
        {"gm0110 under the boss, step 1", 0x50110, 0.5f, 0.5f, 1, true, E::kActPlatformDive, true},
        {"far behind", 0x50113, 0.0f, -20.0f, 3, true, E::kActDrop, false},
        {"gm0111 ahead", 0x50111, 0.0f, 30.0f, 2, true, E::kActSeizePlatform, true},
        {"gm0112 ahead, not active", 0x50112, 0.0f, 30.0f, 2, false, E::kActPlatformDive, true},
        {"gm0110 ahead", 0x50110, 0.0f, 30.0f, 2, true, E::kActPlatformDive, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        ObjSpawnInfo spawn;
        auto* platform = static_cast<cGameObj*>(ObjManager::Create(et0011::kId, &spawn, -1));
        ASSERT_NE(platform, nullptr);
        platform->objId = c.id;
        platform->Position() = D3DXVECTOR4(c.x, 0.0f, c.z, 1.0f);
        if (c.active)
            platform->Activate();
        else
            platform->Deactivate();
        boss->platformLink.Set(platform);
        boss->SetAction(cObj::kModeNormal, E::kActPlatformDive, c.step, 0);
        boss->CheckPlatformDive();
        EXPECT_EQ(boss->action, c.expect);
        EXPECT_EQ(boss->platformLink.Get() == platform, c.linkKept);
        platform->Retire();
    }
    boss->platformLink.Clear();
    boss->SetAction(cObj::kModeNormal, E::kActPlatformDive, 2, 0);
    boss->CheckPlatformDive();
    EXPECT_EQ(boss->action, E::kActPlatformDive) << "no link";
}

// ---- the raised stance

// With both heads broken the rise never reaches the raised idle: after 020
// it plays 021 and rises by 0.1 a frame; 120 frames on the rise-done word
// is set and stays. With the heads whole 020 ends in 21, or 34 with the
// raise request.
TEST_F(Em0100Ground, TheRiseWithBothHeadsBrokenRisesAwayAndSignals)
{
    struct cCase {
        const char* what;
        bool broken;
        float request;
        int expect;
    };
    for (const cCase& c : {cCase{"whole", false, 0.0f, E::kActRaisedIdle},
                           cCase{"whole, raise request", false, 1.0f, E::kActPerchClimb},
                           cCase{"both broken", true, 0.0f, E::kActRaise}}) {
        SCOPED_TRACE(c.what);
        BreakHeads(c.broken, c.broken);
        boss->raiseRequest = c.request;
        boss->riseDone = 0;
        boss->Position().y = 0.0f;
        boss->StartAction(E::kActRaise);
        int frames = 0;
        while (boss->action == E::kActRaise && boss->step < 3 && frames < 200) {
            boss->RunAction();
            ++frames;
        }
        EXPECT_EQ(boss->action, c.expect);
        if (!c.broken)
            continue;
        for (int i = 1; i <= 200; ++i) {
            const float y = boss->Position().y;
            boss->RunAction();
            EXPECT_NEAR(boss->Position().y - y, 0.1f, 1e-4f) << i;
            EXPECT_EQ(boss->riseDone, i >= 120 ? 1 : 0) << i;
            ASSERT_EQ(boss->action, E::kActRaise) << i;
        }
    }
}

// The raised idle: with the raise request it decides on its first frame
// (a low player: the perch climb, 34); without, it decides when 021 ends,
// or on every frame in the hard variant.
TEST_F(Em0100Ground, TheRaisedIdleDecidesOnItsFirstFrameOrWhenItsMotionEnds)
{
    const int difficulty = gGameProgress.difficulty;
    struct cCase {
        const char* what;
        float request;
        int difficulty;
        bool firstFrame;
    };
    for (const cCase& c : {cCase{"raise request", 1.0f, 2, true}, cCase{"hard variant", 0.0f, 3, true},
                           cCase{"normal", 0.0f, 2, false}}) {
        SCOPED_TRACE(c.what);
        gGameProgress.difficulty = c.difficulty;
        boss->raiseRequest = c.request;
        boss->Position() = D3DXVECTOR4(0.0f, 3.0f, 0.0f, 1.0f);
        boss->StartAction(E::kActRaisedIdle);
        boss->RunAction();
        if (c.firstFrame) {
            EXPECT_NE(boss->action, E::kActRaisedIdle);
            if (c.request != 0.0f) {
                EXPECT_EQ(boss->action, E::kActPerchClimb);
            }
            continue;
        }
        const int frames = 1 + RunWhileActing(E::kActRaisedIdle, 200);
        EXPECT_GE(frames, 30) << "only when 021 ends";
        EXPECT_LT(frames, 200);
    }
    gGameProgress.difficulty = difficulty;
}

// After 600 frames raised, with the ground found under the body, the drop
// test runs after the hard variant's decision and wins; no ground under
// the body, or 600 frames exactly, keeps the decision.
TEST_F(Em0100Ground, TheDropTestWinsOverADecision)
{
    const int difficulty = gGameProgress.difficulty;
    gGameProgress.difficulty = 3;
    struct cCase {
        const char* what;
        float raised, height;
        bool drops;
    };
    for (const cCase& c : {cCase{"ground below", 601.0f, 3.0f, true}, cCase{"600 frames", 600.0f, 3.0f, false},
                           cCase{"ground too far", 700.0f, 40.0f, false}}) {
        SCOPED_TRACE(c.what);
        boss->Position() = D3DXVECTOR4(0.0f, c.height, 0.0f, 1.0f);
        boss->UpdateMatrices();
        boss->raisedTime = c.raised;
        boss->StartAction(E::kActRaisedIdle);
        boss->RunAction();
        if (c.drops) {
            EXPECT_EQ(boss->action, E::kActDrop);
        } else {
            EXPECT_NE(boss->action, E::kActDrop);
            EXPECT_NE(boss->action, E::kActRaisedIdle) << "the hard variant decided";
        }
    }
    gGameProgress.difficulty = difficulty;
}

// Parameter 1 drifts toward the arena's centre, at most 0.3 a frame, and
// does not turn toward the player.
TEST_F(Em0100Ground, TheRaisedIdleWithParameterOneDriftsToTheCentre)
{
    boss->Position() = D3DXVECTOR4(40.0f, 10.0f, 0.0f, 1.0f);
    boss->Angles().y = 1.0f;
    boss->StartAction(E::kActRaisedIdle, 1);
    float last = 40.0f;
    for (int i = 0; i < 25; ++i) {
        const D3DXVECTOR4 before = boss->Position();
        boss->RunAction();
        ASSERT_EQ(boss->action, E::kActRaisedIdle) << i;
        const float dx = boss->Position().x - before.x, dz = boss->Position().z - before.z;
        EXPECT_LE(dx * dx + dz * dz, 0.3f * 0.3f + 1e-5f) << i;
        const float r = std::sqrt(boss->Position().x * boss->Position().x + boss->Position().z * boss->Position().z);
        EXPECT_LT(r, last) << i;
        last = r;
        EXPECT_FLOAT_EQ(boss->Angles().y, 1.0f) << i;
    }
}

// The dive with no platform under the player flies straight on at 0.4 a
// frame for its 300 frames, then drops.
TEST_F(Em0100Ground, TheDiveWithoutAPlatformFliesStraightForItsFrames)
{
    boss->platformLink.Clear();
    boss->Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
    boss->Angles().y = 0.5f;
    boss->UpdateMatrices();
    boss->StartAction(E::kActPlatformDive);
    int frames = 0;
    while (boss->action == E::kActPlatformDive && boss->step < 3 && frames < 200) {
        boss->RunAction();
        ++frames;
    }
    ASSERT_EQ(boss->step, 3);
    const float yaw = boss->Angles().y;
    int flown = 0;
    while (boss->action == E::kActPlatformDive && flown < 400) {
        const D3DXVECTOR4 before = boss->Position();
        boss->RunAction();
        ++flown;
        if (boss->action != E::kActPlatformDive)
            break;
        const float dx = boss->Position().x - before.x, dz = boss->Position().z - before.z;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 0.4f, 1e-3f) << flown;
        EXPECT_FLOAT_EQ(boss->Angles().y, yaw) << flown;
    }
    EXPECT_EQ(flown, 300) << "with the frame that set the timer, 300 frames flown";
    EXPECT_EQ(boss->action, E::kActDrop);
}

// Every frame of the dive asks the platform strike query at 5 ahead of bone
// 0 with reach 10, sparing the platform it flies to unless that is gm0114.
TEST_F(Em0100Ground, TheDiveStrikesThePlatformsAheadOfBoneZero)
{
    struct cCall {
        D3DXVECTOR4 point, expected;
        float reach;
        cObj* excluded;
        int mode;
    };
    static std::vector<cCall> calls;
    static em0100* striker = nullptr;
    striker = boss;
    const auto query = E::strikePlatforms;
    E::strikePlatforms = [](const D3DXVECTOR4& point, float reach, cObj* excluded, int mode) {
        D3DXVECTOR4 expected;
        const D3DXVECTOR4 ahead(0.0f, 0.0f, 5.0f, 1.0f);
        D3DXVec4Transform(&expected, &ahead, &striker->GetBone(0)->world);
        calls.push_back({point, expected, reach, excluded, mode});
    };
    ObjSpawnInfo spawn;
    auto* platform = static_cast<cGameObj*>(ObjManager::Create(et0011::kId, &spawn, -1));
    ASSERT_NE(platform, nullptr);
    platform->Position() = D3DXVECTOR4(0.0f, 5.0f, 40.0f, 1.0f);
    struct cCase {
        const char* what;
        std::uint32_t id;
        bool linked, spared;
    };
    for (const cCase& c : {cCase{"gm0111 spared", 0x50111, true, true}, cCase{"gm0114 struck", 0x50114, true, false},
                           cCase{"no platform", 0, false, false}}) {
        SCOPED_TRACE(c.what);
        calls.clear();
        platform->objId = c.id != 0 ? c.id : 0x50111;
        if (c.linked)
            boss->platformLink.Set(platform);
        else
            boss->platformLink.Clear();
        boss->Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
        boss->UpdateMatrices();
        boss->StartAction(E::kActPlatformDive);
        for (int f = 0; f < 40 && boss->action == E::kActPlatformDive; ++f)
            boss->RunAction();
        ASSERT_EQ(calls.size(), 40u) << "every frame";
        for (const cCall& k : calls) {
            EXPECT_FLOAT_EQ(k.reach, 10.0f);
            EXPECT_EQ(k.mode, 0);
            EXPECT_EQ(k.excluded, c.spared ? platform : nullptr);
            EXPECT_NEAR(k.point.x, k.expected.x, 1e-4f);
            EXPECT_NEAR(k.point.y, k.expected.y, 1e-4f);
            EXPECT_NEAR(k.point.z, k.expected.z, 1e-4f);
        }
    }
    E::strikePlatforms = query;
    boss->platformLink.Clear();
    platform->Retire();
}

// The drop falls a unit a frame after 028; the landing ends in the ground
// idle; the ground move ends in the ground idle and leaves for the rise
// when the ground is lost.
TEST_F(Em0100Ground, DropLandingAndTheGroundMove)
{
    boss->Position() = D3DXVECTOR4(0.0f, 30.0f, 0.0f, 1.0f);
    boss->groundFlag = 0;
    boss->StartAction(E::kActDrop);
    int frames = 0;
    while (boss->step < 3 && frames < 200) {
        boss->RunAction();
        ++frames;
    }
    const float y = boss->Position().y;
    boss->RunAction();
    EXPECT_NEAR(y - boss->Position().y, 1.0f, 1e-4f);
    boss->groundFlag = 1;
    boss->RunAction();
    EXPECT_EQ(boss->action, E::kActLanding) << "on the ground";
    EXPECT_LT(RunWhileActing(E::kActLanding, 200), 200);
    EXPECT_EQ(boss->action, E::kActGroundIdle);

    boss->StartAction(E::kActRaisedMove);
    boss->RunAction();
    EXPECT_GT(boss->swayA.timer, 0.0f);
    EXPECT_LT(RunWhileActing(E::kActRaisedMove, 200), 200);
    EXPECT_EQ(boss->action, E::kActGroundIdle);
    boss->StartAction(E::kActRaisedMove);
    boss->groundFlag = 0;
    boss->RunAction();
    EXPECT_EQ(boss->action, E::kActRaise) << "the ground lost";
}

// ---- the small parts

// em0101: 17 (the hit reaction) only while 0 or 17 plays; the boss's
// orders land at its Update; a damage state shows on it and on its em0107.
TEST_F(Em0100Ground, Em0101OrdersAndItsPiece)
{
    auto* part = AsEm0101(world.Make(em0101::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(part, nullptr);
    // Its em0107 as CreateChildren leaves it (the manager here makes no
    // parts).
    auto* piece = AsEm00b7(world.Make(em00b7::kIdEm0107, ObjSpawnInfo{}, false));
    ASSERT_NE(piece, nullptr);
    piece->link.Attach(part, em0101::kPieceBone);
    part->piece.Set(piece);
    struct cCase {
        int from;
        int played;
    };
    for (const cCase& c : {cCase{5, 0}, cCase{0, 1}, cCase{17, 1}}) {
        SCOPED_TRACE(c.from);
        ASSERT_EQ(part->PlayMotion(c.from), 1);
        EXPECT_EQ(part->PlayMotion(em0101::kHitReaction), c.played);
        EXPECT_EQ(part->currentMotion, c.played != 0 ? em0101::kHitReaction : c.from);
    }
    EXPECT_EQ(part->PlayMotion(18), 0);
    ObjCommandQueue::Push(part, em0101::kCommandMotion, 4);
    ObjCommandQueue::Push(part, em0101::kCommandDamageState, 1);
    EXPECT_EQ(part->currentMotion, 17) << "not before its Update";
    cEm0100World::Step(*part);
    EXPECT_EQ(part->currentMotion, 4);
    EXPECT_EQ(part->damageState, 1);
    EXPECT_EQ(part->MeshGroup(), 1);
    cEm0100World::Step(*piece);
    EXPECT_EQ(piece->MeshGroup(), 2);
    part->SetBrokenState();
    EXPECT_EQ(part->MeshGroup(), 3);
    cEm0100World::Step(*piece);
    EXPECT_EQ(piece->MeshGroup(), 3);
    EXPECT_EQ(piece->standBy, 1);
    EXPECT_EQ(piece->IsActive(), 0) << "stand-by deactivates it";
    part->ApplyMeshState();
    EXPECT_TRUE(Take(piece).empty()) << "the broken state told once";
}

// em0104: 15 and 16 play nothing but keep the number; after an ended
// motion 16 goes on with 3, 5 stays, 20 goes back to 0; the sweep blend
// weights one layer by its sign.
TEST_F(Em0100Ground, Em0104MotionsAndSweeps)
{
    auto* part = AsEm0104(world.Make(em0104::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->PlayMotion(15), 0);
    EXPECT_EQ(part->currentMotion, 15);
    EXPECT_EQ(part->PlayMotion(16), 0);
    EXPECT_EQ(part->PlayMotion(38), 0);
    EXPECT_EQ(part->currentMotion, 16);
    for (const auto& [from, next] : {std::pair{16, 3}, std::pair{5, 5}, std::pair{20, 0}, std::pair{2, 3}}) {
        SCOPED_TRACE(from);
        part->PlayMotion(from);
        part->motionEnded = 1;
        cEm0100World::Step(*part);
        EXPECT_EQ(part->currentMotion, next);
    }
    ASSERT_EQ(part->PlayMotion(17), 1);
    ASSERT_NE(part->sweepA, nullptr);
    ASSERT_NE(part->sweepB, nullptr);
    for (const auto& [blend, a, b] : {std::tuple{0.5f, 0.0f, 0.5f}, std::tuple{-0.25f, 0.25f, 0.0f}}) {
        ObjCommandQueue::Push(part, em0104::kCommandSweepBlend, std::bit_cast<std::int32_t>(blend));
        cEm0100World::Step(*part);
        EXPECT_FLOAT_EQ(part->sweepA->weight, a) << blend;
        EXPECT_FLOAT_EQ(part->sweepB->weight, b) << blend;
    }
}

// em0107 with the group-1 and group-3 words shows group 3 (the later wins).
TEST_F(Em0100Ground, TheLaterGroupWordWinsOnThePiece)
{
    auto* piece = AsEm00b7(world.Make(em00b7::kIdEm0107, ObjSpawnInfo{}, false));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->MeshGroup(), 0);
    piece->ApplyCommand(em00b7::kCommandGroup1, 1);
    EXPECT_EQ(piece->MeshGroup(), 1);
    piece->ApplyCommand(em00b7::kCommandGroup3, 1);
    EXPECT_EQ(piece->MeshGroup(), 3);
    piece->ApplyCommand(em00b7::kCommandGroup2, 1);
    EXPECT_EQ(piece->MeshGroup(), 3);
}

// ---- the ceiling-debris sequence and the perch

TEST_F(Em0100Ground, ArmingTheDebrisSequenceRestartsOnlyAnIdleOne)
{
    for (const auto& [from, to] : {std::pair{0, 2}, std::pair{1, 2}, std::pair{2, 2}, std::pair{3, 3},
                                   std::pair{5, 5}, std::pair{9, 9}}) {
        boss->debrisState = from;
        boss->ArmDebrisSequence();
        EXPECT_EQ(boss->debrisState, to) << from;
        EXPECT_EQ(boss->IsDebrisSequenceRunning(), to > 1 ? 1 : 0) << from;
    }
    boss->ClearDebrisSequence();
    EXPECT_EQ(boss->debrisState, 0);
}

// A point within 15 units of the player gets no place (its slot emptied);
// slots 0 and 12 always do, 12 at the player's place, at scale 2; slots
// out of range do nothing; the kind by the draw.
TEST_F(Em0100Ground, DebrisNearThePlayerFallNowhereButTheFixedSlots)
{
    cRandom rng;
    rng.SetSeed(7);
    cRandomStreamScope scope(rng);
    D3DXVECTOR4 at;
    float scale = 0.0f;
    Place(D3DXVECTOR4(-5.0f, 0.0f, -8.0f, 1.0f));
    EXPECT_EQ(boss->DebrisPlace(2, &at, &scale), 0);
    boss->debris[2].Set(player);
    EXPECT_EQ(boss->SpawnDebris(2), 0);
    EXPECT_EQ(boss->debris[2].Get(), nullptr) << "the slot emptied";
    Place(D3DXVECTOR4(-54.0f, 0.0f, -21.0f, 1.0f));
    ASSERT_EQ(boss->DebrisPlace(0, &at, &scale), 1);
    EXPECT_FLOAT_EQ(at.x, -54.0f);
    EXPECT_FLOAT_EQ(at.z, -21.0f);
    EXPECT_FLOAT_EQ(scale, 2.0f);
    Place(D3DXVECTOR4(12.0f, 0.0f, -7.0f, 1.0f));
    ASSERT_EQ(boss->DebrisPlace(12, &at, &scale), 1);
    EXPECT_FLOAT_EQ(at.x, 12.0f);
    EXPECT_FLOAT_EQ(at.z, -7.0f);
    // Far from the player: jittered by at most 3 and scaled 1.3 to 1.7.
    ASSERT_EQ(boss->DebrisPlace(8, &at, &scale), 1);
    EXPECT_LE(std::fabs(at.x + 28.0f), 3.0f);
    EXPECT_LE(std::fabs(at.z - 28.0f), 3.0f);
    EXPECT_GE(scale, 1.3f);
    EXPECT_LE(scale, 1.7f);
    EXPECT_EQ(boss->DebrisPlace(13, &at, &scale), 0);
    EXPECT_EQ(boss->SpawnDebris(-1), 0);
    gPlayer = nullptr;
    EXPECT_EQ(boss->DebrisPlace(12, &at, &scale), 0) << "no player to fall on";
    EXPECT_EQ(boss->DebrisPlace(2, &at, &scale), 1) << "no player to spare";
    gPlayer = player;
    for (const auto& [r, id] : {std::pair{0.33f, 0x50135u}, std::pair{0.34f, 0x5013cu}, std::pair{0.66f, 0x5013cu},
                                std::pair{0.67f, 0x5013du}})
        EXPECT_EQ(E::DebrisKind(r), id) << r;
    // A retired debris leaves its slot at the next prune.
    ObjSpawnInfo spawn;
    auto* rock = static_cast<cGameObj*>(ObjManager::Create(et0011::kId, &spawn, -1));
    ASSERT_NE(rock, nullptr);
    boss->debris[4].Set(rock);
    boss->PruneDebris();
    EXPECT_EQ(boss->debris[4].Get(), rock);
    rock->Retire();
    boss->PruneDebris();
    EXPECT_EQ(boss->debris[4].Get(), nullptr);
}

// Without a player the shots are counted but not made: the state reaches
// the waves after 1 + 10 + 60 + 60 frames all the same.
TEST_F(Em0100Ground, WithoutAPlayerTheFallingShotsAreCounted)
{
    gPlayer = nullptr;
    boss->debrisState = 1;
    boss->ArmDebrisSequence();
    int frames = 0;
    while (boss->debrisState != 4 && frames < 400) {
        boss->UpdateDebrisSequence();
        ++frames;
    }
    EXPECT_EQ(frames, 131);
    EXPECT_EQ(boss->debrisCounter, 0);
    boss->UpdateDebrisSequence();
    EXPECT_EQ(boss->debrisState, 5);
    boss->UpdateDebrisSequence();
    EXPECT_EQ(boss->sequenceBusy, 1) << "the waves keep the camera busy";
}

// The slow-motion hold counts 1200 unscaled frames, and drops to one
// frame as soon as the player stands on the ground below height 2.
TEST_F(Em0100Ground, TheSlowMotionHoldDropsToOneFrameForALowPlayer)
{
    cLinkPlayer low;
    low.hp = 100;
    low.Position() = low.centre = D3DXVECTOR4(0.0f, 5.0f, 30.0f, 1.0f);
    gPlayer = &low;
    boss->timeScale = 0.5f;
    boss->debrisState = 8;
    boss->UpdateDebrisSequence();
    EXPECT_EQ(boss->debrisState, 9);
    for (int i = 0; i < 10; ++i)
        boss->UpdateDebrisSequence();
    EXPECT_FLOAT_EQ(boss->debrisTimer, 1190.0f) << "one a frame, not scaled";
    low.grounded = 0;
    low.Position().y = 1.0f;
    boss->UpdateDebrisSequence();
    EXPECT_EQ(boss->debrisState, 9) << "in the air";
    low.grounded = 1;
    boss->UpdateDebrisSequence();
    EXPECT_EQ(boss->debrisState, 0) << "standing low: the hold ends";
    int n = 0;
    ObjCommandQueue::Drain(
        low, [](cObj&, const ObjCommandQueue::cCommand& c, void* k) { *static_cast<int*>(k) += c.command; }, &n);
    EXPECT_EQ(n, kPlayerEndSlowState) << "the player's slow state ends through its queue";
    gPlayer = player;
}

// The perch's leave gives 10000 hp back, capped at the maximum; the raised
// idle drifting to the centre follows.
TEST_F(Em0100Ground, LeavingThePerchGivesHpBackCapped)
{
    for (const auto& [from, to] : {std::pair{145000, 150000}, std::pair{120000, 130000}}) {
        boss->maxHp = 150000;
        boss->hp = from;
        boss->StartAction(E::kActLeavePerch);
        boss->RunAction();
        EXPECT_EQ(boss->hp, to) << from;
        EXPECT_LT(RunWhileActing(E::kActLeavePerch, 200), 200);
        EXPECT_EQ(boss->action, E::kActRaisedIdle);
        EXPECT_EQ(boss->parameter, 1);
    }
}

// The wait: at least 300 frames, then at the end of 006 only once the
// debris sequence is over; the first wait strikes again (36, parameter 1),
// the second leaves (38).
TEST_F(Em0100Ground, ThePerchWaitWaitsForTheDebrisSequence)
{
    boss->debrisState = 5;
    boss->StartAction(E::kActPerchWait, 0);
    const int waited = RunWhileActing(E::kActPerchWait, 600);
    EXPECT_EQ(waited, 600) << "a running sequence keeps it waiting";
    boss->debrisState = 1;
    EXPECT_LT(RunWhileActing(E::kActPerchWait, 100), 100);
    EXPECT_EQ(boss->action, E::kActCeilingStrike);
    EXPECT_EQ(boss->parameter, 1);
    boss->StartAction(E::kActPerchWait, 1);
    const int second = RunWhileActing(E::kActPerchWait, 600);
    EXPECT_GE(second, 300);
    EXPECT_EQ(boss->action, E::kActLeavePerch);
}

// The wait shows the type-15 prompt on the first frame after a slow motion
// that ran during it, once; no slow motion, no prompt.
TEST_F(Em0100Ground, ThePerchWaitShowsTheType15PromptOnceAfterASlowMotion)
{
    SlowMotionManager::Init();
    boss->debrisState = 5;
    boss->prompts15Shown = 0;
    boss->StartAction(E::kActPerchWait, 0);
    RunWhileActing(E::kActPerchWait, 30);
    EXPECT_EQ(boss->prompts15Shown, 0) << "no slow motion yet";
    ASSERT_NE(SlowMotionManager::Start(0, SlowMotionManager::kChosenByType, 0), 0);
    ASSERT_NE(SlowMotionManager::IsRunning(), 0);
    RunWhileActing(E::kActPerchWait, 20);
    EXPECT_EQ(boss->prompts15Shown, 0) << "not while it runs";
    SlowMotionManager::Stop(0);
    ASSERT_EQ(SlowMotionManager::IsRunning(), 0);
    RunWhileActing(E::kActPerchWait, 1);
    EXPECT_EQ(boss->prompts15Shown, 1) << "the first frame after it";
    RunWhileActing(E::kActPerchWait, 60);
    EXPECT_EQ(boss->prompts15Shown, 1) << "once";
    EXPECT_EQ(boss->action, E::kActPerchWait);
    SlowMotionManager::Init();
}

// The climb: 120 frames up, then over the perch and onto it; a step that
// never reaches its point (time scale 0) is put there after 360 frames; the
// pose follows.
TEST_F(Em0100Ground, ThePerchClimbReachesThePerchEvenAtTimeScaleZero)
{
    for (const float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        boss->Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
        boss->timeScale = scale;
        boss->StartAction(E::kActPerchClimb);
        boss->RunAction();
        if (scale == 0.0f)
            boss->workTimer[0] = 0.0f;
        const int frames = RunWhileActing(E::kActPerchClimb, 2000);
        EXPECT_LT(frames, 2000);
        EXPECT_EQ(boss->action, E::kActPerchPose);
        const D3DXVECTOR4& p = boss->Position();
        EXPECT_NEAR(p.x, E::kPerchPoint[0], 1.0f);
        EXPECT_NEAR(p.y, E::kPerchPoint[1], 1.0f);
        EXPECT_NEAR(p.z, E::kPerchPoint[2], 1.0f);
        if (scale == 0.0f) {
            EXPECT_LE(frames, 2 * 360 + 2);
        }
    }
    boss->timeScale = 1.0f;
}

// The strike arms the sequence at its end; seq flag 6 starts the debris
// strike; once a window volume was active the later frames build none.
TEST_F(Em0100Ground, TheCeilingStrikeArmsTheSequenceAndBuildsOneVolume)
{
    boss->debrisState = 1;
    boss->StartAction(E::kActCeilingStrike, 0);
    int built = 0, blockedFrames = 0;
    bool flagSix = false;
    for (int i = 0; i < 200 && boss->action == E::kActCeilingStrike; ++i) {
        boss->BeginFrame();
        boss->RunAction();
        flagSix = flagSix || boss->debrisAttackTimer > 0.0f;
        if (boss->action != E::kActCeilingStrike)
            break;
        const int n = boss->BuildSeqAttacks();
        if (boss->seqAttackBlock != 0) {
            ++blockedFrames;
            EXPECT_EQ(n, 0) << i;
        }
        built += n;
    }
    EXPECT_TRUE(flagSix);
    EXPECT_EQ(built, 1) << "the first active window only";
    EXPECT_GT(blockedFrames, 10);
    EXPECT_EQ(boss->action, E::kActPerchWait);
    EXPECT_EQ(boss->debrisState, 2);
}

// ---- the raised head shots

// The first shot by the draw (50 or more: head A, the test is at 50), or
// forced by a broken head; a single live head fires both; two shots in all,
// then 15f and the raised idle.
TEST_F(Em0100Ground, RaisedShotsAlternateAndASingleHeadFiresBoth)
{
    EXPECT_EQ(boss->ShotStepFor(0), 2);
    EXPECT_EQ(boss->ShotStepFor(1), 4);
    struct cCase {
        const char* what;
        bool brokenA, brokenB;
        int percent;
        std::vector<int> firing;
    };
    const cCase cases[] = {
        {"draw 50", false, false, 50, {2, 4}},
        {"draw 49", false, false, 49, {4, 2}},
        {"head A broken", true, false, 80, {4, 4}},
        {"head B broken", false, true, 10, {2, 2}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        BreakHeads(c.brokenA, c.brokenB);
        boss->StartAction(E::kActRaisedShots);
        const std::uint32_t seed = SeedWhere({[&c](cRandom& r) { return r.RangeInt(0, 100) == c.percent; }});
        ASSERT_NE(seed, 0u);
        cRandom rng;
        rng.SetSeed(seed);
        cRandomStreamScope scope(rng);
        std::vector<int> firing;
        int last = -1;
        for (int i = 0; i < 400 && boss->action == E::kActRaisedShots; ++i) {
            boss->RunAction();
            const int s = boss->step;
            if ((s == 3 || s == 5) && s != last)
                firing.push_back(s - 1);
            last = s;
        }
        EXPECT_EQ(firing, c.firing);
        EXPECT_EQ(boss->action, E::kActRaisedIdle);
    }
}

// Seq flag 2 ends a firing step before its motion's end, once a step.
TEST_F(Em0100Ground, SeqFlagTwoEndsAFiringStep)
{
    boss->StartAction(E::kActRaisedShots);
    int frames = 0;
    while (boss->step != 3 && boss->step != 5 && frames < 100) {
        boss->RunAction();
        ++frames;
    }
    const int firing = boss->step;
    int inStep = 0;
    while (boss->step == firing && inStep < 100) {
        boss->RunAction();
        ++inStep;
    }
    EXPECT_LT(inStep, 25) << "15e's flag 2 at frame 20 of 30";
    EXPECT_EQ(boss->workCounter[0], 1);
}

// The hover: the player's height less 14 plus the wave, never below 0; a
// player at 12 or below gives 0 whatever the phase.
TEST_F(Em0100Ground, RaisedShotHoverHeight)
{
    for (float phase = 0.0f; phase < 6.3f; phase += 0.3f) {
        EXPECT_FLOAT_EQ(E::RaisedShotHeight(12.0f, phase), 0.0f) << phase;
        EXPECT_NEAR(E::RaisedShotHeight(30.0f, phase), 16.0f + 2.0f * std::sin(phase), 1e-4f) << phase;
    }
}

// ---- the raised attacks

// The probe attacks end on the raised idle (28, 29) or the ground idle (30).
TEST_F(Em0100Ground, ProbeAttacksEndWhereTheirRowsSay)
{
    for (const auto& [n, next] : {std::pair{E::kActProbeA, E::kActRaisedIdle}, std::pair{E::kActProbeB, E::kActRaisedIdle},
                                  std::pair{E::kActProbeC, E::kActGroundIdle}}) {
        SCOPED_TRACE(n);
        boss->StartAction(n);
        EXPECT_LT(RunWhileActing(n, 200), 200);
        EXPECT_EQ(boss->action, next);
    }
}

// The settle eases to height 5 from above and from below alike.
TEST_F(Em0100Ground, TheSettleEasesToHeightFiveFromEitherSide)
{
    for (const float from : {20.0f, -3.0f}) {
        SCOPED_TRACE(from);
        boss->Position().y = from;
        boss->StartAction(E::kActSettle);
        float last = std::fabs(from - 5.0f);
        for (int i = 0; i < 25; ++i) {
            boss->RunAction();
            const float gap = std::fabs(boss->Position().y - 5.0f);
            EXPECT_LT(gap, last) << i;
            EXPECT_NEAR(gap, last * 0.9f, 1e-3f) << i;
            last = gap;
        }
    }
}

// The high attack's side: below 50 head B's, 50 head A's; a broken head A
// gives B, a broken B gives A, both broken A (unmirrored).
TEST_F(Em0100Ground, TheHighAttackSide)
{
    struct cCase {
        bool brokenA, brokenB;
        int percent, side;
    };
    for (const cCase& c : {cCase{false, false, 49, 1}, cCase{false, false, 50, 0}, cCase{true, false, 90, 1},
                           cCase{false, true, 10, 0}, cCase{true, true, 10, 0}}) {
        BreakHeads(c.brokenA, c.brokenB);
        EXPECT_EQ(boss->HighAttackSide(c.percent), c.side) << c.brokenA << c.brokenB << " " << c.percent;
    }
}

// The high attack's travel: the planned move shrinks by the unscaled step
// while the position moves by the scaled one, so at time scale 0.5 the
// boss covers half of it; a confirmed catch in seq flag 2 starts the raised
// hold and tells the player the head.
TEST_F(Em0100Ground, TheHighAttackCoversItsTravelByTheTimeScale)
{
    Place(D3DXVECTOR4(0.0f, 30.0f, 40.0f, 1.0f));
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        boss->Position() = D3DXVECTOR4(0.0f, 20.0f, 0.0f, 1.0f);
        boss->Angles().y = 0.0f;
        boss->UpdateMatrices();
        boss->timeScale = scale;
        boss->StartAction(E::kActHighAttack);
        boss->RunAction();
        const D3DXVECTOR4 start = boss->Position();
        const D3DXVECTOR4 plan = boss->moveVector;
        const float planned = std::sqrt(plan.x * plan.x + plan.y * plan.y + plan.z * plan.z);
        for (int i = 0; i < 400 && boss->action == E::kActHighAttack; ++i)
            boss->RunAction();
        // The rest of the plan after the first frame's step, and where it
        // went.
        const D3DXVECTOR4 end = boss->Position();
        const float dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
        const float left = std::sqrt(boss->moveVector.x * boss->moveVector.x +
                                     boss->moveVector.y * boss->moveVector.y + boss->moveVector.z * boss->moveVector.z);
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), (planned - left) * scale, 0.05f);
    }
    boss->timeScale = 1.0f;
    BreakHeads(false, false);
    boss->StartAction(E::kActHighAttack);
    boss->RunAction();
    Take(boss->Head(1));
    em0102::ConfirmCatch(boss->Head(1));
    cEm0100World::Step(*boss->Head(1));
    for (int i = 0; i < 60 && boss->action == E::kActHighAttack; ++i)
        boss->RunAction();
    EXPECT_EQ(boss->action, E::kActCatchHoldRaised);
    EXPECT_EQ(boss->parameter, 1);
    const Commands toPlayer = Take(player);
    ASSERT_EQ(toPlayer.size(), 1u);
    EXPECT_EQ(toPlayer[0], (std::pair<std::int32_t, std::int32_t>{E::kCommandLinkSignal, 2}));
}

// The side-ledge goal follows the player sideways (clamped to 20) for 120
// frames, then stays fixed; the target angle faces the ledge.
TEST_F(Em0100Ground, TheSideLedgeGoalFollowsThePlayerThenStays)
{
    boss->towerSide = 1;
    Place(D3DXVECTOR4(5.0f, 25.0f, 45.0f, 1.0f));
    const D3DXVECTOR4 goal = boss->GetSideTarget(31.0f, 7.0f);
    EXPECT_FLOAT_EQ(goal.y, 7.0f);
    EXPECT_NEAR(boss->targetAngle, -1.5707964f, 1e-5f);
    Place(D3DXVECTOR4(60.0f, 25.0f, 45.0f, 1.0f));
    const D3DXVECTOR4 clamped = boss->GetSideTarget(31.0f, 7.0f);
    Place(D3DXVECTOR4(90.0f, 25.0f, 45.0f, 1.0f));
    const D3DXVECTOR4 same = boss->GetSideTarget(31.0f, 7.0f);
    EXPECT_NEAR(clamped.x, same.x, 1e-4f) << "the lateral place is clamped";
    EXPECT_NEAR(clamped.z, same.z, 1e-4f);

    Place(D3DXVECTOR4(0.0f, 25.0f, 45.0f, 1.0f));
    boss->StartAction(E::kActLedgeAttack);
    boss->RunAction();
    for (int i = 1; i < 120; ++i) {
        Place(D3DXVECTOR4(0.1f * static_cast<float>(i), 25.0f, 45.0f, 1.0f));
        boss->RunAction();
    }
    const D3DXVECTOR4 fixed = boss->goalPoint;
    Place(D3DXVECTOR4(15.0f, 25.0f, 45.0f, 1.0f));
    for (int i = 0; i < 10 && boss->action == E::kActLedgeAttack; ++i)
        boss->RunAction();
    EXPECT_FLOAT_EQ(boss->goalPoint.x, fixed.x) << "fixed after 120 frames";
    EXPECT_FLOAT_EQ(boss->goalPoint.z, fixed.z);
    EXPECT_LT(RunWhileActing(E::kActLedgeAttack, 300), 300);
    EXPECT_EQ(boss->action, E::kActRaisedIdle);
    gPlayer = nullptr;
    const D3DXVECTOR4 own = boss->GetSideTarget(31.0f, 7.0f);
    EXPECT_FLOAT_EQ(own.x, boss->Position().x) << "no player: its own place";
    gPlayer = player;
}

// The seize with no platform under the player catches nothing and ends
// after 053 (a head shot on its flag 6); with one it is told its holder and
// to hang on bone 90, held through three ends of 054 and thrown along the facing.
TEST_F(Em0100Ground, TheSeizeCatchesThePlatformUnderThePlayerOnly)
{
    boss->platformLink.Clear();
    boss->StartAction(E::kActSeizePlatform);
    EXPECT_LT(RunWhileActing(E::kActSeizePlatform, 200), 40);
    EXPECT_EQ(boss->action, E::kActRaisedIdle) << "nothing seized";
    EXPECT_EQ(boss->heldPlatform.Get(), nullptr);

    ObjSpawnInfo spawn;
    auto* platform = static_cast<cGameObj*>(ObjManager::Create(et0011::kId, &spawn, -1));
    ASSERT_NE(platform, nullptr);
    platform->objId = 0x50111;
    boss->platformLink.Set(platform);
    boss->Angles().y = 0.5f;
    boss->UpdateMatrices();
    boss->StartAction(E::kActSeizePlatform);
    int frames = 0;
    while (boss->step < 3 && frames < 100) {
        boss->RunAction();
        ++frames;
    }
    EXPECT_EQ(boss->heldPlatform.Get(), platform);
    EXPECT_EQ(boss->platformLink.Get(), nullptr);
    Commands got = Take(platform);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (std::pair<std::int32_t, std::int32_t>{E::kCommandPlatformHolder,
                                                             static_cast<std::int32_t>(boss->serial)}))
        << "the holder first";
    EXPECT_EQ(got[1], (std::pair<std::int32_t, std::int32_t>{E::kCommandPlatformSeize, 90}));
    int ends = 0;
    while (boss->step == 3 && ends < 400) {
        boss->RunAction();
        ++ends;
    }
    // With the frame of step 2 (054 started and stepped): three ends of
    // its 19 steps, not four.
    EXPECT_EQ(ends + 1, 3 * 19) << "three ends of 054";
    EXPECT_LT(RunWhileActing(E::kActSeizePlatform, 200), 200);
    EXPECT_EQ(boss->action, E::kActRaisedIdle);
    got = Take(platform);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, E::kCommandPlatformThrow);
    EXPECT_NEAR(std::bit_cast<float>(got[0].second), WrapAngle(boss->Angles().y), 0.2f);
    EXPECT_EQ(boss->heldPlatform.Get(), nullptr);
    platform->Retire();
}

// em0106 stands on the ground found under the player; without a player,
// or with no ground under it, it stays where it was made; it strikes once,
// then hides for 121 frames and retires.
TEST_F(Em0100Ground, Em0106StandsUnderThePlayerOrStaysAtItsSpawn)
{
    struct cCase {
        const char* what;
        bool withPlayer;
        D3DXVECTOR4 playerAt;
        bool moves;
    };
    const D3DXVECTOR4 spawnAt(3.0f, 7.0f, 3.0f, 1.0f);
    for (const cCase& c : {cCase{"on the floor", true, D3DXVECTOR4(10.0f, 2.0f, 10.0f, 1.0f), true},
                           cCase{"no player", false, D3DXVECTOR4(), false},
                           cCase{"no ground below", true, D3DXVECTOR4(10.0f, 40.0f, 10.0f, 1.0f), false}}) {
        SCOPED_TRACE(c.what);
        Place(c.playerAt);
        gPlayer = c.withPlayer ? player : nullptr;
        ObjSpawnInfo spawn;
        spawn.position = spawnAt;
        auto* strike = AsEm0106(world.Make(em0106::kId, spawn, false));
        ASSERT_NE(strike, nullptr);
        if (c.moves) {
            EXPECT_FLOAT_EQ(strike->Position().x, 10.0f);
            EXPECT_NEAR(strike->Position().y, 0.0f, 1e-3f) << "on the floor";
        } else {
            EXPECT_FLOAT_EQ(strike->Position().x, spawnAt.x);
            EXPECT_FLOAT_EQ(strike->Position().y, spawnAt.y);
        }
        gPlayer = player;
        int frames = 0;
        while (!strike->IsRetired() && frames < 400) {
            cEm0100World::Step(*strike);
            ++frames;
        }
        EXPECT_TRUE(strike->IsRetired());
        EXPECT_GE(frames, 121 + 19);
    }
}

// em0106's strike fires its sequence's frame events (its one sound).
TEST_F(Em0100Ground, Em0106FiresItsStrikesSequenceEvents)
{
    cSeqEventCount count;
    auto* strike = AsEm0106(world.Make(em0106::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(strike, nullptr);
    for (int f = 0; f < 20 && !strike->IsRetired(); ++f)
        cEm0100World::Step(*strike);
    EXPECT_EQ(count.played, 1);
}

// em0105 hides on the boss's order at its next PostUpdate.
TEST_F(Em0100Ground, Em0105HidesOnTheBossesOrder)
{
    auto* cloth = AsEm0105(world.Make(em0105::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(cloth, nullptr);
    cloth->link.Attach(boss, 1);
    boss->parts[E::kPartEm0105].Set(cloth);
    boss->Activate();
    cEm0100World::Step(*cloth);
    EXPECT_NE(cloth->IsActive(), 0) << "following the active boss";
    boss->hp = 0;
    boss->UpdateMeshState();
    EXPECT_EQ(cloth->hide, 0) << "not before its Update";
    cloth->Update();
    EXPECT_EQ(cloth->hide, 1);
    cloth->PostUpdate();
    EXPECT_EQ(cloth->IsActive(), 0);
    boss->UpdateMeshState();
    EXPECT_TRUE(Take(cloth).empty()) << "told once";
    boss->parts[E::kPartEm0105].Clear();
}

// The final phase tells em0101 (its em0107's group 1) and em0104 (shown)
// through their queues.
TEST_F(Em0100Ground, TheFinalPhaseOrdersTheSmallParts)
{
    auto* e0101 = AsEm0101(world.Make(em0101::kId, ObjSpawnInfo{}, false));
    auto* e0104 = AsEm0104(world.Make(em0104::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(e0101, nullptr);
    ASSERT_NE(e0104, nullptr);
    boss->parts[E::kPartEm0101].Set(e0101);
    boss->parts[E::kPartEm0104].Set(e0104);
    ObjSpawnInfo spawn;
    auto* anchor = static_cast<cGameObj*>(ObjManager::Create(et0011::kId, &spawn, -1));
    ASSERT_NE(anchor, nullptr);
    boss->EnterFinalPhase(anchor, 0);
    const Commands to0101 = Take(e0101), to0104 = Take(e0104);
    EXPECT_NE(std::find(to0101.begin(), to0101.end(), std::pair<std::int32_t, std::int32_t>{em0101::kCommandMarkFinal, 1}),
              to0101.end());
    EXPECT_NE(std::find(to0104.begin(), to0104.end(), std::pair<std::int32_t, std::int32_t>{em0104::kCommandShow, 1}),
              to0104.end());
    boss->parts[E::kPartEm0101].Clear();
    boss->parts[E::kPartEm0104].Clear();
    anchor->Retire();
}

// A player straight behind the body: the raised shots' aim target wraps
// near pi and clamps at 30 degrees on one side; the aim angle moves toward
// it by at most 2 degrees a frame.
TEST_F(Em0100Ground, RaisedShotsAimBehindTheBodyClampsAtThirtyDegrees)
{
    boss->Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
    boss->Angles().y = 0.0f;
    boss->UpdateMatrices();
    Place(D3DXVECTOR4(0.01f, 10.0f, -30.0f, 1.0f));
    boss->StartAction(E::kActRaisedShots);
    boss->RunAction();
    float last = boss->workTimer[0];
    EXPECT_LE(std::fabs(last), 0.034906585f + 1e-5f);
    for (int i = 0; i < 25 && boss->step == 1; ++i) {
        boss->RunAction();
        const float a = boss->workTimer[0];
        EXPECT_LE(std::fabs(a - last), 0.034906585f + 1e-5f) << i;
        EXPECT_LE(std::fabs(a), 0.5235988f + 1e-5f) << i;
        last = a;
    }
    EXPECT_NEAR(std::fabs(last), 0.5235988f, 0.04f) << "at the clamp";
    EXPECT_NEAR(std::fabs(boss->aimValue), 1.0f, 0.08f);
}

// The frame on which 15f ends and the raised idle is set still turns the
// body toward the player and moves its height.
TEST_F(Em0100Ground, RaisedShotsLastFrameStillTurnsAndHovers)
{
    boss->Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
    boss->Angles().y = 0.0f;
    boss->UpdateMatrices();
    Place(D3DXVECTOR4(30.0f, 40.0f, 0.0f, 1.0f));
    boss->StartAction(E::kActRaisedShots);
    for (int i = 0; i < 400 && boss->step != 7; ++i)
        boss->RunAction();
    ASSERT_EQ(boss->step, 7);
    // Face away again so the last frame has a turn to make.
    for (int i = 0; i < 400 && boss->action == E::kActRaisedShots; ++i) {
        boss->Angles().y = -1.0f;
        const float y = boss->Position().y;
        boss->RunAction();
        if (boss->action != E::kActRaisedShots) {
            EXPECT_GT(boss->Angles().y, -1.0f) << "turned on the ending frame";
            EXPECT_NE(boss->Position().y, y) << "hovered on the ending frame";
        }
    }
    EXPECT_EQ(boss->action, E::kActRaisedIdle);
}

} // namespace
