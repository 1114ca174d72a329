// em0100's last actions on the demo packs: the final stance's decisions,
// summons, drop and finisher offer; the sequences linked with the player
// (the link signal's steps, the sever, the final blow); the held, stagger
// and defeat actions.

#include "enemy/em0100/Em0100World.h"

#include "hw/input/HwPad.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using em0100test::cEm0100World;
using em0100test::cLinkPlayer;
using E = em0100;

using Commands = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Empties an object's command queue and returns the command and value pairs in the order they
// came. Since draining removes them, tests also call it just to discard what is waiting, so that a
// later look finds only new commands. A null object gives an empty list. The callback captures
// nothing and reaches the list through the context pointer.
Commands Drained(cObj* o)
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

// True when the pair occurs at least once; position and repeats do not matter.
bool HasCommand(const Commands& commands, std::int32_t command, std::int32_t value)
{
    for (const auto& [c, v] : commands)
        if (c == command && v == value)
            return true;
    return false;
}

// The seed whose next unit draw (RangeFloat (0, 1)) is the one nearest
// `unit` at or below it (above: the nearest above it); the generator's step
// is inverted from the state that gives it. 0 when none lies near.
std::uint32_t SeedForUnit(float unit, bool above = false)
{
    // Finds the multiplier's inverse modulo 2^32, which exists because the multiplier is odd. An
    // odd number is its own inverse in the lowest 3 bits, and each pass doubles the number of
    // right bits: 6, 12, 24, 48, so five passes are more than enough. The unsigned wrap-around is
    // part of the method.
    std::uint32_t inverse = 1664525u;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 1664525u * inverse;
    // The draw falls as the state's top 24 bits rise, so the search starts at (1 - unit) * 2^24:
    // 8388608 for 0.5, 4194304 for 0.75.
    const auto centre = static_cast<std::uint32_t>((1.0 - unit) * 16777216.0);
    std::uint32_t best = 0;
    float bestDraw = 0.0f;
    // Tries 16 neighbours, centre - 8 to centre + 7, to absorb rounding. For a unit so near 1 that
    // centre is below 8, the unsigned start wraps past the end, the loop does not run and the
    // result is 0.
    for (std::uint32_t high = centre - 8; high < centre + 8; ++high) {
        // Runs the step next = seed * 1664525 + 1013904223 backwards: take the increment off, then
        // multiply by the inverse. Each candidate is then really drawn, so the answer does not
        // rest on this arithmetic alone.
        const std::uint32_t seed = ((high << 8) - 1013904223u) * inverse;
        cRandom r;
        r.SetSeed(seed);
        const float d = r.RangeFloat(0.0f, 1.0f);
        const bool side = above ? d > unit : d <= unit;
        // A best of 0 also means nothing has been found yet, which is why callers assert that the
        // seed is not 0.
        if (side && (best == 0 || std::fabs(d - unit) < std::fabs(bestDraw - unit))) {
            best = seed;
            bestDraw = d;
        }
    }
    return best;
}

// The first draw a seed gives, for checking how near SeedForUnit came.
float DrawOf(std::uint32_t seed)
{
    cRandom r;
    r.SetSeed(seed);
    return r.RangeFloat(0.0f, 1.0f);
}

// A boss with both heads and a player whose link words the tests write directly. Most tests call
// RunAction alone, so only the action's own code runs, without the hit intake or the rest of a
// frame.
class Em0100Final : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->Head(0), nullptr);
        ASSERT_NE(boss->Head(1), nullptr);
        linked.hp = 100;
        linked.Position() = linked.centre = D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f);
        // The boss reads its player through the global, so it is pointed at linked, whose paired
        // record the tests can set.
        gPlayer = &linked;
        boss->timeScale = 1.0f;
        boss->groundFlag = 1;
    }
    void TearDown() override
    {
        // The tests leave commands waiting for linked, so they are drained while it still exists.
        // The global is cleared here too, because linked is destroyed before the world, whose
        // destructor would clear it too late.
        Drained(&linked);
        gPlayer = nullptr;
    }
    // The boss on an anchor at the origin facing +z, in its final phase.
    void Anchor()
    {
        anchor.Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        anchor.UpdateMatrices();
        boss->anchor.Set(&anchor);
        boss->finalPhase = 1;
    }
    // Action frames alone while the action is n (at most cap); the frames.
    int RunWhile(int n, int cap)
    {
        // The frame in which the action changes is counted. A result equal to the cap can mean
        // that the action never ended, and some tests expect just that.
        int frames = 0;
        while (boss->action == n && frames < cap) {
            // Cleared by hand, as RunAction alone is being run; otherwise an offer from an earlier
            // frame would still stand.
            boss->offeredPrompt = 0;
            boss->RunAction();
            ++frames;
        }
        return frames;
    }
    int Choose(std::uint32_t seed)
    {
        // The boss draws from this local generator while the scope lives, so the seed fixes the
        // choice, including a second draw if one is made.
        cRandom rng;
        rng.SetSeed(seed);
        cRandomStreamScope scope(rng);
        return boss->ChooseFinalAction();
    }
    cEm0100World world;
    em0100* boss = nullptr;
    cLinkPlayer linked;
    cLinkPlayer anchor;
};

// ---- the final stance

TEST_F(Em0100Final, TheIdleDecidesByHitPointsDropBandCounterAndDraw)
{
    // The choice goes in a fixed order: hit points of 1, then the drop if its timer has run out
    // and the player's x lies strictly between -30 and 20, then the counter and the draw.
    Anchor();
    struct cCase {
        const char* what;
        std::int32_t hp;
        float timer, playerX;
        int counter;
        float draw;
        int action, counterAfter;
    };
    // The first row would also qualify for the drop, so it shows that hit points of 1 come first.
    // Below 3 the counter goes up by one with each pick. At 3 a draw above 0.25 gives 41 and
    // clears it: the last row draws about 0.3 and goes from 3 to 0.
    const cCase cases[] = {
        {"hp 1 offers the blow", 1, 0.0f, 0.0f, 0, 0.875f, E::kActFinalBlowOffer, 0},
        {"drop band inside", 5000, 0.0f, 19.5f, 0, 0.875f, E::kActDropAttack, 0},
        {"x 20 exactly is outside", 5000, 0.0f, 20.0f, 0, 0.5f, E::kActFinalPartA, 1},
        {"x -30 exactly is outside", 5000, 0.0f, -30.0f, 0, 0.5f, E::kActFinalPartA, 1},
        {"the timer still runs", 5000, 10.0f, 0.0f, 0, 0.5f, E::kActFinalPartA, 1},
        {"0.5 gives 42", 5000, 10.0f, 0.0f, 0, 0.5f, E::kActFinalPartA, 1},
        {"0.75 gives 43", 5000, 10.0f, 0.0f, 0, 0.75f, E::kActFinalBodyB, 1},
        {"above 0.75 gives 48", 5000, 10.0f, 0.0f, 2, 0.8f, E::kActFinalBodyC, 3},
        {"counter 3, above 0.25: 41", 5000, 10.0f, 0.0f, 3, 0.3f, E::kActFinalBodyA, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        boss->hp = c.hp;
        boss->finalTimer = c.timer;
        boss->finalCounter = c.counter;
        linked.centre = D3DXVECTOR4(c.playerX, 0.0f, 40.0f, 1.0f);
        const std::uint32_t seed = SeedForUnit(c.draw);
        ASSERT_NE(seed, 0u);
        EXPECT_EQ(Choose(seed), c.action);
        EXPECT_EQ(boss->finalCounter, c.counterAfter);
        if (c.action == E::kActDropAttack) {
            // Choosing the drop winds its timer up again, so the next choices fall through to the
            // draw until 1800 has run off.
            EXPECT_FLOAT_EQ(boss->finalTimer, 1800.0f);
        }
    }
    // The draws that decide 42 and 43 come exactly.
    EXPECT_EQ(DrawOf(SeedForUnit(0.5f)), 0.5f);
    EXPECT_EQ(DrawOf(SeedForUnit(0.75f)), 0.75f);
    // Counter 3: the highest draw at or below 0.25 (the generator has no
    // exact 0.25) grows the counter to 4 and the second draw picks 42, 43
    // or 48; the lowest above it gives 41.
    for (bool above : {false, true}) {
        SCOPED_TRACE(above);
        boss->hp = 5000;
        boss->finalTimer = 10.0f;
        boss->finalCounter = 3;
        const std::uint32_t seed = SeedForUnit(0.25f, above);
        ASSERT_NE(seed, 0u);
        // Neighbouring draws lie 1/2^24 apart, about 6e-8, so a tolerance of 1e-7 shows that the
        // seed lands right beside the edge.
        EXPECT_NEAR(DrawOf(seed), 0.25f, 1e-7f);
        const int chose = Choose(seed);
        if (above) {
            EXPECT_EQ(chose, E::kActFinalBodyA);
            EXPECT_EQ(boss->finalCounter, 0);
        } else {
            EXPECT_EQ(boss->finalCounter, 4);
            EXPECT_TRUE(chose == E::kActFinalPartA || chose == E::kActFinalBodyB || chose == E::kActFinalBodyC)
                << chose;
        }
    }
}

TEST_F(Em0100Final, TheIdleWaitsItsTimeAndFacingAndTheClimbBackWaitsLonger)
{
    // With 1 hit point the idle can only lead to the blow's offer, so the test needs no seed and
    // measures the wait alone.
    boss->hp = 1;
    linked.centre = D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f);
    boss->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    boss->Angles().y = 0.0f;
    boss->StartAction(E::kActFinalIdle);
    // KeepFinalPosition moves the boss; the facing stays within 5 degrees.
    EXPECT_EQ(RunWhile(E::kActFinalIdle, 500), 60);
    EXPECT_EQ(boss->action, E::kActFinalBlowOffer);
    // The parameter 1 marks the idle that follows a drop; it waits 180 frames instead of 60.
    boss->StartAction(E::kActFinalIdle, 1);
    boss->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    boss->Angles().y = 0.0f;
    EXPECT_EQ(RunWhile(E::kActFinalIdle, 500), 180) << "after a drop";
    boss->StartAction(E::kActFinalIdle);
    gPlayer = nullptr;
    // The result equals the cap, so the idle was still running when the loop gave up.
    EXPECT_EQ(RunWhile(E::kActFinalIdle, 300), 300) << "no player: it waits";
}

TEST_F(Em0100Final, ThePauseAtHpOneOffersTheBlowElseChainsAtMostTwoAlternating)
{
    Anchor();
    boss->hp = 1;
    boss->StartAction(E::kActFinalPause);
    // With hit points at 1 the pause lasts its 120 frames and goes to the offer without chaining
    // an attack.
    EXPECT_EQ(RunWhile(E::kActFinalPause, 500), 120);
    EXPECT_EQ(boss->action, E::kActFinalBlowOffer);

    boss->hp = 5000;
    // Both words start from 0, so the three rounds show a whole chain: two extra attacks of
    // alternating kind, then the follow-up. The alternation ends at 2 because the third round adds
    // no attack.
    boss->alternation = 0;
    boss->extraAttacks = 0;
    std::vector<int> chained;
    cRandom rng;
    rng.SetSeed(SeedForUnit(0.5f));
    cRandomStreamScope scope(rng);
    for (int round = 0; round < 3; ++round) {
        boss->StartAction(E::kActFinalPause);
        RunWhile(E::kActFinalPause, 500);
        chained.push_back(boss->action);
        // The round before has used up draws, so the same seed is set again and every round begins
        // with a draw of 0.5.
        rng.SetSeed(SeedForUnit(0.5f));
    }
    EXPECT_EQ(chained, (std::vector<int>{E::kActSummon, E::kActFinalPartB, E::kActFinalFollowUp}));
    EXPECT_EQ(boss->alternation, 2);
}

TEST_F(Em0100Final, TheSummonsComeSixtyScaledFramesApart)
{
    Anchor();
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        boss->summons = 0;
        // Starts at step 2, past the lead-in, so the first summon is expected in frame 0.
        boss->SetAction(cObj::kModeNormal, E::kActSummon, 2, 0);
        std::vector<int> at;
        for (int f = 0; f < 1000 && boss->action == E::kActSummon; ++f) {
            boss->timeScale = scale;
            // A summon is seen as a change in the count, and the frame is noted. The action must
            // end by itself after three, well inside the 1000 frames.
            const int before = boss->summons;
            boss->RunAction();
            if (boss->summons != before)
                at.push_back(f);
        }
        ASSERT_EQ(at.size(), 3u);
        // The gap runs on scaled time: 60 frames at full speed, 60 / 0.5 = 120 at half speed.
        const int gap = static_cast<int>(std::lround(60.0f / scale));
        EXPECT_EQ(at[0], 0) << "the first at once";
        EXPECT_EQ(at[1] - at[0], gap);
        EXPECT_EQ(at[2] - at[1], gap);
        EXPECT_EQ(boss->action, E::kActFinalPause);
    }
    boss->timeScale = 1.0f;
}

// Over a floor without the drop mask the fall ends after 180 frames in the
// climb back (logged once); with the limit off it keeps falling.
TEST_F(Em0100Final, TheDropWithoutItsFloorClimbsBackAfterItsLimit)
{
    Anchor();
    // Beyond the test floor.
    boss->Position() = D3DXVECTOR4(1000.0f, 18.0f, 5.0f, 1.0f);
    boss->SetAction(cObj::kModeNormal, E::kActDropAttack, 4, 0);
    // The fall is 2 units a frame, so 180 frames take the boss 360 units down, from 18 to -342.
    const float startY = boss->Position().y;
    EXPECT_EQ(RunWhile(E::kActDropAttack, 1000), 180);
    EXPECT_EQ(boss->action, E::kActClimbBack);
    EXPECT_EQ(boss->dropLimitLogged, 1);
    EXPECT_NEAR(boss->Position().y, startY - 2.0f * 180.0f, 1e-2f);
    const float limit = E::dropFallLimit;
    // A limit of 0 turns the limit off. It is shared by every em0100, so the old value is put back
    // below; the check in between is an EXPECT, which does not leave the test early.
    E::dropFallLimit = 0.0f;
    boss->SetAction(cObj::kModeNormal, E::kActDropAttack, 4, 0);
    EXPECT_EQ(RunWhile(E::kActDropAttack, 400), 400) << "the unlimited fall";
    E::dropFallLimit = limit;
}

// The drop's first frame already runs motion 026; the fall that meets the
// floor lands (motion 02a) on the next frame.
TEST_F(Em0100Final, TheDropsFirstMotionRunsAtOnceAndItLandsTheFrameAfterTheHit)
{
    Anchor();
    boss->SetAction(cObj::kModeNormal, E::kActDropAttack, 0, 0);
    boss->RunAction();
    EXPECT_EQ(boss->step, 1);
    EXPECT_GT(boss->motion.GetFrame(), 0.0f) << "motion 026 stepped in its first frame";
    // From a height of 3 at 2 units a frame, the first frame ends at 1 and the second would pass
    // through the floor, hence the two frames expected below.
    boss->Position() = D3DXVECTOR4(0.0f, 3.0f, 5.0f, 1.0f);
    boss->SetAction(cObj::kModeNormal, E::kActDropAttack, 4, 0);
    int frames = 0;
    // Step 4 is let through only before the first frame; after that the loop goes on only while
    // the boss is in step 5, the fall itself.
    while (boss->step == 5 || (boss->step == 4 && frames == 0)) {
        boss->RunAction();
        ASSERT_LT(++frames, 10);
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(boss->step, 6) << "the hit frame only falls";
    EXPECT_GT(boss->Position().y, 0.0f) << "cut at the floor";
    // The landing belongs to the frame after the hit, so step 7 comes only with this further call.
    boss->RunAction();
    EXPECT_EQ(boss->step, 7);
}

TEST_F(Em0100Final, TheFinisherIsAskedEveryFlagFrameAndTheOtherPromptOnceAfter)
{
    struct cCase {
        int difficulty, slowFrames;
    };
    for (const cCase c : {cCase{2, 80}, cCase{3, 40}, cCase{4, 40}}) {
        SCOPED_TRACE(c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        // Throws away the commands of the difficulty before, so the slow-world length found at the
        // end belongs to this case: 80 frames on 2, 40 on 3 and 4.
        Drained(&linked);
        boss->prompts15Shown = 0;
        boss->StartAction(E::kActFinalBlowOffer);
        int offered = 0, flagFrames = 0, lastOffer = -1, shownAt = -1;
        for (int f = 0; f < 200 && boss->action == E::kActFinalBlowOffer; ++f) {
            boss->offeredPrompt = 0;
            const int shown = boss->prompts15Shown;
            boss->RunAction();
            // Read after the action has run, so it is the flag state of the frame that made or
            // withheld the offer, and the two counts can be compared directly.
            flagFrames += boss->SeqFlag(2);
            if (boss->offeredPrompt == 27) {
                ++offered;
                lastOffer = f;
            }
            if (boss->prompts15Shown != shown)
                shownAt = f;
        }
        EXPECT_GT(flagFrames, 1);
        EXPECT_EQ(offered, flagFrames) << "every frame of the window";
        EXPECT_EQ(boss->prompts15Shown, 1);
        // The other prompt comes in the first frame after the window closes, not in its last one.
        EXPECT_EQ(shownAt, lastOffer + 1);
        EXPECT_EQ(boss->action, E::kActFinalIdle);
        EXPECT_TRUE(HasCommand(Drained(&linked), kPlayerSlowWorld, c.slowFrames));
    }
}

// The developer's final stance where the boss stands: after its frames,
// the heads broken through their queues, action 39 turning to the player
// (no anchor to keep to); its damage operation keeps one hit point.
TEST_F(Em0100Final, TheFinalStanceWithoutAnAnchorTurnsToThePlayerAndKeepsOneHitPoint)
{
    // Anchor is not called here, so the final phase must begin from this countdown alone: frames 0
    // and 1 use up the 2, and frame 2 makes the change.
    boss->devFinalFrames = 2;
    linked.centre = linked.Position() = D3DXVECTOR4(20.0f, 0.0f, 0.0f, 1.0f);
    boss->Angles().y = 0.0f;
    for (int f = 0; f < 3; ++f) {
        cEm0100World::Step(*boss);
        EXPECT_EQ(boss->finalPhase, f < 2 ? 0 : 1) << f;
    }
    EXPECT_EQ(boss->action, E::kActFinalIdle);
    EXPECT_EQ(boss->roomMessage, 4);
    const float before = boss->Angles().y;
    for (int f = 0; f < 10; ++f)
        boss->RunAction();
    EXPECT_GT(boss->Angles().y, before) << "toward the player on +x";
    boss->hp = 500;
    // Far more damage than the 500 left; in the final phase it stops at 1, which leaves the end to
    // the final blow.
    boss->ApplyDamage(100000, 0, 1);
    EXPECT_EQ(boss->hp, 1);
}

// ---- the linked sequences

TEST_F(Em0100Final, TheLinkSignalRaisesTheStepsAndNeverLowersThem)
{
    // Each row gives a step, a signal and the step after one frame. In 52 signal 2 leads to step
    // 8, whose code moves on to 9, and signal 3 leads to 13. A signal whose step is not above the
    // present one changes nothing, as with 52 at step 9 and signal 1. In 54 and 55 only signal 1
    // acts here, and signal 2 leaves step 1 alone.
    struct cCase {
        int action, step, signal, after;
    };
    // The step after the frame: a raised step's code runs at once (8 plays
    // 307 and waits in 9).
    const cCase cases[] = {{52, 3, 2, 9}, {52, 3, 3, 13}, {53, 7, 1, 7}, {52, 9, 1, 9},
                           {54, 1, 1, 3}, {55, 1, 1, 3},  {54, 1, 2, 1}, {52, 11, 0, 11}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " " << c.step << " " << c.signal);
        boss->SetAction(cObj::kModeNormal, c.action, c.step, 0);
        linked.hold.linkState = c.signal;
        boss->RunAction();
        EXPECT_EQ(boss->action, c.action);
        EXPECT_EQ(boss->step, c.after);
    }
    // A signal that falls back (3 to 1) leaves the step where it is.
    boss->SetAction(cObj::kModeNormal, 52, 11, 0);
    linked.hold.linkState = 3;
    boss->RunAction();
    ASSERT_EQ(boss->step, 13);
    linked.hold.linkState = 1;
    boss->RunAction();
    EXPECT_EQ(boss->step, 13);
    linked.hold.linkState = 0;
}

TEST_F(Em0100Final, TheStruggleWeightIsTheLayersAndBothHeadsTakeIt)
{
    boss->SetAction(cObj::kModeNormal, 52, 2, 0);
    linked.hold.blendLayerWeight = -0.4f;
    // Empties what the head already had waiting, so the layer value found below was sent by this
    // frame.
    Drained(boss->Head(0));
    boss->RunAction();
    EXPECT_EQ(boss->step, 3);
    ASSERT_NE(boss->layerA, nullptr);
    EXPECT_FLOAT_EQ(boss->layerA->weight, -0.4f);
    // Command values are integers, so the weight travels as the float's bit pattern; rounding it
    // to an integer would lose it.
    EXPECT_TRUE(HasCommand(Drained(boss->Head(0)), em0102::kCommandLayerValue, std::bit_cast<std::int32_t>(-0.4f)));
    // Hits while a linked sequence runs start no stagger.
    for (int a : {52, 53, 54, 55}) {
        SCOPED_TRACE(a);
        // Puts each sequence in a waiting step, 3 for 52 and 53 and 1 for 54 and 55, so that only
        // the hits could change the action.
        boss->SetAction(cObj::kModeNormal, a, a < 54 ? 3 : 1, 0);
        cEm0100World::Step(*boss);
        for (int i = 0; i < 3; ++i)
            boss->OnHit(cEm0100World::Hit(11, 20000));
        EXPECT_EQ(boss->action, a);
    }
}

// Each linked sequence starts at the origin with no turn left over: the
// player's motions are authored for the boss standing there.
TEST_F(Em0100Final, TheLinkedSequencesStartAtTheOriginUnturned)
{
    for (int a : {52, 53, 54, 55, 56}) {
        SCOPED_TRACE(a);
        // The place and all three angles start away from zero, so the zeros below can only come
        // from the sequence's first step. The height is not compared.
        boss->Position() = D3DXVECTOR4(5.0f, 2.0f, -3.0f, 1.0f);
        boss->Angles() = D3DXVECTOR4(0.2f, 1.25f, -0.1f, 1.0f);
        boss->SetAction(cObj::kModeNormal, a, 0, 0);
        boss->RunAction();
        EXPECT_FLOAT_EQ(boss->Position().x, 0.0f);
        EXPECT_FLOAT_EQ(boss->Position().z, 0.0f);
        EXPECT_FLOAT_EQ(boss->Angles().x, 0.0f);
        EXPECT_FLOAT_EQ(boss->Angles().y, 0.0f);
        EXPECT_FLOAT_EQ(boss->Angles().z, 0.0f);
    }
}

// Motion 305 holds flag 30 over frames 5-6: the strike on the staggered
// boss rumbles at full strength, slow motion or not.
TEST_F(Em0100Final, TheLinkedStrikeRumblesOnFlagThirtyEvenInSlowMotion)
{
    // Slow motion is global, so it is reset before the test and again at the end for the tests
    // that follow.
    SlowMotionManager::Init();
    Hw::SetPadVibrationAllowed(0, 1);
    for (bool slow : {false, true}) {
        SCOPED_TRACE(slow);
        if (slow) {
            ASSERT_NE(SlowMotionManager::Start(0, SlowMotionManager::kChosenByType, 0), 0);
        }
        // With no signal from the player the sequence stays in its first motion, the one that
        // carries the flag.
        linked.hold.linkState = 0;
        boss->SetAction(cObj::kModeNormal, E::kActStaggerGrabA, 0, 0);
        float strongest = 0.0f;
        for (int f = 0; f < 10; ++f) {
            // The pad is silenced before every frame, so the strength read after it was set by
            // that frame. The ten frames cover the flag's frames 5 and 6.
            Hw::StopPadVibration(0);
            boss->RunAction();
            strongest = std::max(strongest, Hw::GetPadVibrationLeft(0));
        }
        EXPECT_EQ(boss->step, 1);
        EXPECT_FLOAT_EQ(strongest, 1.0f);
    }
    Hw::StopPadVibration(0);
    SlowMotionManager::Init();
}

TEST_F(Em0100Final, TheSeverMakesTheFallingHeadEvenWhenTheHeadWasBroken)
{
    // The maker hook is a plain function pointer, so its lambda cannot capture; a static pointer
    // gives it the world. The old hook is kept and put back, since it is shared by every em0100.
    static cEm0100World* made = nullptr;
    made = &world;
    const auto make = E::makeObject;
    E::makeObject = [](std::uint32_t id, const ObjSpawnInfo* spawn, int) { return made->Make(id, *spawn, false); };
    // The head is already broken, and the sever must still send its commands and make the falling
    // copy.
    boss->Head(0)->broken = 1;
    boss->SetAction(cObj::kModeNormal, 52, 12, 0);
    Drained(boss->Head(0));
    boss->RunAction();
    EXPECT_EQ(boss->step, 13);
    const Commands head = Drained(boss->Head(0));
    EXPECT_TRUE(HasCommand(head, em0102::kCommandWound, 2));
    EXPECT_TRUE(HasCommand(head, em0102::kCommandBreak, 1));
    cObj* copy = boss->fallingHead.Get();
    ASSERT_NE(copy, nullptr);
    // The falling head is a new object with head A's id, apart from the head still in the boss's
    // slot.
    EXPECT_EQ(copy->objId, em0102::kIdA);
    EXPECT_TRUE(HasCommand(Drained(copy), em0102::kCommandMotion, 77));
    EXPECT_EQ(AsEm0102(copy)->severed, 1) << "spawn word 1";
    E::makeObject = make;
    // The head takes its wound and break at its own Update.
    em0102* b = boss->Head(1);
    b->broken = 0;
    ObjCommandQueue::Push(b, em0102::kCommandWound, 2);
    ObjCommandQueue::Push(b, em0102::kCommandBreak, 1);
    EXPECT_EQ(b->broken, 0);
    b->Update();
    EXPECT_EQ(b->broken, 1);
    EXPECT_EQ(b->woundB, 1);
}

TEST_F(Em0100Final, TheSeverEndsRaisedWithBothHeadsBrokenElseInTheStrongAttack)
{
    struct cCase {
        const char* what;
        bool headB, brokenA, brokenB;
        int action, parameter;
    };
    // The raise needs two heads present and both broken. The third row shows that a missing head
    // does not count as a broken one. It must stay last, because it empties the slot for good.
    const cCase cases[] = {
        {"both broken", true, true, true, E::kActRaise, 0},
        {"one unbroken", true, true, false, E::kActStrongAttack, 1},
        {"one head link, broken", false, true, true, E::kActStrongAttack, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        em0102* b = boss->Head(1);
        if (b == nullptr)
            b = AsEm0102(boss->parts[E::kPartHeadB].Get());
        boss->Head(0)->broken = c.brokenA ? 1 : 0;
        if (b != nullptr)
            b->broken = c.brokenB ? 1 : 0;
        if (!c.headB)
            boss->parts[E::kPartHeadB].Clear();
        // A value other than zero, so the reset that comes with the strong attack can be seen.
        boss->staggerDamage = 4000;
        boss->SetAction(cObj::kModeNormal, 52, 14, 0);
        RunWhile(52, 200);
        EXPECT_EQ(boss->action, c.action);
        EXPECT_EQ(boss->parameter, c.parameter);
        if (c.action == E::kActStrongAttack) {
            EXPECT_EQ(boss->staggerDamage, 0);
        }
    }
}

TEST_F(Em0100Final, TheFinalBlowSetsHpZeroDirectlyAndTheDefeatedWordAtTheEnd)
{
    Anchor();
    boss->hp = 1;
    // A marker value: damage that went through the usual operation would overwrite it, so finding
    // 77 at the end shows that the hit points were set directly.
    boss->previousHp = 77;
    boss->EnterPairedAction(E::kActFinalBlow, 0);
    EXPECT_EQ(boss->firstFrame, 1);
    EXPECT_EQ(boss->strongArmed, 1);
    EXPECT_EQ(boss->pairHeld, 0) << "not the held word";
    int hpZeroAt = -1, defeatedAt = -1;
    for (int f = 0; f < 400 && defeatedAt < 0; ++f) {
        boss->RunAction();
        if (f == 0) {
            EXPECT_TRUE(HasCommand(Drained(&anchor), 0x7e2f, 2)) << "the anchor told its step";
        }
        // Both frame numbers are taken only once, at the first frame that shows the change, so
        // their difference is the time between the two events.
        if (hpZeroAt < 0 && boss->hp == 0)
            hpZeroAt = f;
        if (boss->defeated != 0)
            defeatedAt = f;
        // In the last step hit points are already 0 while the boss must not yet count as defeated;
        // the room would otherwise react before the motion is over.
        if (hpZeroAt >= 0 && boss->step == 9 && defeatedAt < 0) {
            EXPECT_EQ(boss->IsDefeated(), 0);
        }
    }
    ASSERT_GE(hpZeroAt, 0);
    EXPECT_EQ(boss->previousHp, 77) << "not through the damage operation";
    // The frame in which the hit points fall is the first of the 30, so the word comes 29 frames
    // later: a fall in frame 100 would give frame 129.
    EXPECT_EQ(defeatedAt - hpZeroAt, 29) << "314's 30 frames, the first in the frame hp falls";
    EXPECT_EQ(boss->action, E::kActFinalBlow);
    EXPECT_EQ(boss->step, 9);
    EXPECT_NEAR(boss->Position().x, 0.0f, 1e-6f) << "placed at the origin";
}

// The final blow makes its paired prop et0066 at the boss with spawn word
// and variant 1 (the prop's em0100 action), once, on its first frame.
TEST_F(Em0100Final, TheFinalBlowMakesItsPropWithTheEm0100Variant)
{
    struct cMade {
        std::uint32_t id;
        ObjSpawnInfo spawn;
    };
    // Static so that the lambda, which cannot capture, can reach it, and cleared because a static
    // keeps its contents if the test is run again. The spawn data is copied, since only a pointer
    // to it comes in.
    static std::vector<cMade> made;
    made.clear();
    const auto make = E::makeObject;
    E::makeObject = [](std::uint32_t id, const ObjSpawnInfo* spawn, int) -> cObj* {
        made.push_back({id, *spawn});
        // Refusing the prop tests the hard path: five frames follow, yet only one request may be
        // recorded, so a refusal is not tried again.
        return nullptr;
    };
    boss->Position() = D3DXVECTOR4(3.0f, 4.0f, 5.0f, 1.0f);
    boss->hp = 1;
    boss->EnterPairedAction(E::kActFinalBlow, 0);
    for (int f = 0; f < 5; ++f)
        boss->RunAction();
    E::makeObject = make;
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].id, 0x60066u);
    EXPECT_EQ(made[0].spawn.variant, 1);
    EXPECT_EQ(made[0].spawn.spawnWordA, 1u);
    EXPECT_EQ(boss->propLogged, 1) << "the refusal said once";
}

// Poisoned work words before 52-56 leave the same steps frame by frame.
TEST_F(Em0100Final, PoisonedWorkWordsGiveTheSameLinkedTrace)
{
    // Runs one linked sequence to its end, or for 600 frames, and records where it stood after
    // each frame. Heads and hit points are set back first, because an earlier run may have broken
    // or changed them and the traces would differ for that reason.
    const auto trace = [this](int action, bool poison) {
        boss->Head(0)->broken = 0;
        boss->Head(1)->broken = 0;
        boss->hp = 60000;
        if (poison) {
            // NaN stays NaN through arithmetic and makes every ordering comparison false, so a
            // timer read before the sequence sets it would change the trace.
            boss->workTimer[0] = boss->workTimer[1] = std::numeric_limits<float>::quiet_NaN();
            boss->workCounter[0] = boss->workCounter[1] = -123456;
            boss->aimValue = 1e30f;
            boss->actionTimers[0] = -5.0f;
        } else {
            boss->workTimer[0] = boss->workTimer[1] = 0.0f;
            boss->workCounter[0] = boss->workCounter[1] = 0;
            boss->aimValue = 0.0f;
            boss->actionTimers[0] = 0.0f;
        }
        linked.hold.linkState = 0;
        linked.hold.blendLayerWeight = 0.25f;
        boss->EnterPairedAction(action, 0);
        std::vector<int> steps;
        for (int f = 0; f < 600 && boss->action == action; ++f) {
            // The player's phases: signal 1, 2, 3 every 40 frames.
            linked.hold.linkState = std::min(f / 40, 3);
            boss->RunAction();
            // Action and step share one number, so 52 at step 13 is recorded as 5213.
            steps.push_back(boss->action * 100 + boss->step);
        }
        steps.push_back(boss->action);
        return steps;
    };
    for (int a : {52, 53, 54, 55, 56}) {
        SCOPED_TRACE(a);
        const std::vector<int> clean = trace(a, false);
        EXPECT_EQ(trace(a, true), clean);
        // 52 to 55 must have moved on to another action within the frames given. 56 is compared
        // with -1 instead, so for it the check does not ask that the action be left.
        EXPECT_NE(clean.back(), a == 56 ? -1 : a) << "the sequence ends";
    }
}

// ---- held, stagger and defeat

TEST_F(Em0100Final, TheRaiseRequestEndsTheHeldDownStaggerWithNoPrompt)
{
    boss->SetAction(cObj::kModeNormal, E::kActStagger, 2, 0);
    boss->raiseRequest = 0.0f;
    boss->RunAction();
    ASSERT_EQ(boss->step, 3);
    EXPECT_EQ(boss->grabbable, 1);
    // Raised in the middle of the hold: the next frame must go straight to step 5 and not wait for
    // the hold's timer.
    boss->raiseRequest = 1.0f;
    boss->RunAction();
    EXPECT_EQ(boss->step, 5) << "072 at once";
    EXPECT_EQ(boss->OfferStunGrab(), 0);
    RunWhile(E::kActStagger, 100);
    EXPECT_EQ(boss->action, E::kActGroundIdle);
    // Without the request the hold lasts 300 frames.
    boss->raiseRequest = 0.0f;
    boss->SetAction(cObj::kModeNormal, E::kActStagger, 2, 0);
    int held = 0;
    // Counts from step 2 until step 3 is left, so the frame that enters the hold is one of the
    // 300.
    while (boss->step <= 3 && held < 500) {
        boss->RunAction();
        ++held;
    }
    EXPECT_EQ(held, 300);
}

TEST_F(Em0100Final, TheStunGrabPromptPrefersHeadBWithinSevenUnitsStrictly)
{
    // Sets the bone's world matrix directly, with no rotation, so the 2 units added along the
    // bone's z go straight along the world's z.
    const auto place = [](em0102* h, float z) {
        cModelNode* bone = h->GetBone(8);
        ASSERT_NE(bone, nullptr);
        D3DXMatrixIdentity(&bone->world);
        bone->world._43 = z;
    };
    struct cCase {
        // The player is at 9, so the distance is 9 - (z + 2). Head A at 0.5 is 6.5 away and in
        // reach; head B at 1 is 6 away, at -10 it is 17, and at 0 exactly 7, which is already out.
        // With both in reach B's prompt 26 wins; a broken B leaves A's 25.
        const char* what;
        float headA, headB;
        bool brokenB;
        int prompt;
    };
    // The player at z 9; a head's point is its bone-8 place plus 2 along z.
    const cCase cases[] = {
        {"head B within", 0.5f, 1.0f, false, 26},
        {"head B far, head A within", 0.5f, -10.0f, false, 25},
        {"head B exactly 7", -30.0f, 0.0f, false, 0},
        {"head B broken", 0.5f, 1.0f, true, 25},
    };
    linked.centre = D3DXVECTOR4(0.0f, 0.0f, 9.0f, 1.0f);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        boss->Head(1)->broken = c.brokenB ? 1 : 0;
        place(boss->Head(0), c.headA);
        place(boss->Head(1), c.headB);
        boss->SetAction(cObj::kModeNormal, E::kActStagger, 3, 0);
        boss->raiseRequest = 0.0f;
        EXPECT_EQ(boss->OfferStunGrab(), c.prompt);
    }
    boss->SetAction(cObj::kModeNormal, E::kActStagger, 1, 0);
    EXPECT_EQ(boss->OfferStunGrab(), 0) << "only while held down";
}

TEST_F(Em0100Final, AnAirStaggerWhoseFallEndsEarlyStillLandsIntoTheHeldDown)
{
    // Off the ground at height 10, so the stagger starts as a fall and has to find its own way to
    // the landing.
    boss->groundFlag = 0;
    boss->Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
    boss->StartAction(E::kActAirStagger);
    int frames = 0;
    while (boss->action == E::kActAirStagger && boss->step < 3 && frames < 200) {
        boss->BeginFrame();
        boss->RunAction();
        ++frames;
    }
    EXPECT_EQ(boss->action, E::kActAirStagger);
    EXPECT_EQ(boss->step, 3) << "074 plays";
    EXPECT_LT(frames, 60) << "073 (30 frames) ended before the timer";
    RunWhile(E::kActAirStagger, 200);
    EXPECT_EQ(boss->action, E::kActStagger);
    EXPECT_EQ(boss->step, 2) << "the held-down part";
    boss->RunAction();
    EXPECT_EQ(boss->step, 3);
    // The air stagger hands over at step 2 of the ordinary one, and the first frame there both
    // sets the 300 and takes one frame off it, hence 299.
    EXPECT_FLOAT_EQ(boss->workTimer[0], 300.0f - 1.0f);
}

TEST_F(Em0100Final, HeldDownReplacesTheStaggerAndEndsInTheGroundIdle)
{
    boss->SetAction(cObj::kModeNormal, E::kActStagger, 2, 0);
    boss->RunAction();
    // The held word goes up while the stagger is in its hold. The whole Update is run here, and it
    // must switch to the held action in that same call.
    boss->pairHeld = 1;
    boss->Update();
    EXPECT_EQ(boss->action, E::kActHeld);
    EXPECT_EQ(boss->grabWord, 1);
    int frames = 0;
    while (boss->action == E::kActHeld && frames < 200) {
        boss->Update();
        ++frames;
    }
    EXPECT_EQ(boss->action, E::kActGroundIdle) << "the stagger is not resumed";
}

TEST_F(Em0100Final, TheDefeatEndShadesFortyOrTwentyFramesThenRetires)
{
    for (int parameter : {0, 1}) {
        SCOPED_TRACE(parameter);
        // A fresh boss for each parameter, since the one before has retired; it has no heads.
        em0100* e = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), false);
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->StartAction(E::kActEnd, parameter);
        int frames = 0;
        while (e->step < 2 && frames < 200) {
            e->RunAction();
            ++frames;
        }
        EXPECT_EQ(frames, parameter == 0 ? 40 : 20);
        // The shade ends at 20 both times, so with parameter 1 it gets there in half the frames:
        // on average 1 a frame instead of 0.5.
        EXPECT_FLOAT_EQ(e->defeatShade, 20.0f);
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->endLogged, 1);
        int retire = 0;
        // Counted from the end of the shading: the boss stays for 30 more frames before it
        // retires, whatever the parameter.
        while (!e->IsRetired() && retire < 100) {
            e->RunAction();
            ++retire;
        }
        EXPECT_EQ(retire, 30);
        EXPECT_EQ(e->IsActive(), false);
    }
}

} // namespace
