// The giant boss em00c0: the rules of its frame (set-ups, bounced shots,
// reactions, hit sounds, slow motion), of its actions (the idle's and the
// hover's choices, the finisher's side test, the flight box, the plays each
// action asks for), its parts' command tables and the turret's decision;
// then the boss made on the demo packs: Init by set-up, a missing part pack,
// the room's calls, the bounced shots and the giant's volumes, the finisher.

#include "enemy/em00c0/Em00c0World.h"
#include "state/TimeScale.h"
#include "demodata/DemoEnemies.h"
#include "StubPlayerView.h"
#include "fixtures/motion/SeqWriter.h"
#include "file/FileRegistry.h"
#include "obj/ObjectSoundTable.h"
#include "hit/cHitScr.h"
#include "hit/ColMeshManager.h"
#include "effectobj/SoundLog.h"
#include "effectobj/et0002.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"

#include "demodata/DemoEm00a0.h"
#include "demodata/DemoEm00c0.h"
#include "enemy/em00a0.h"
#include "esp/EspCallEffect.h"
#include "esp/EspInstance.h"

#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include "enemy/WindowSequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using A = em00c0Actions::eAction;

// ---- the frame's rules

TEST(Em00c0Frame, SetUpsByStartMode)
{
    // The rows below fill these fields in order. hidden is the start with the body inactive and
    // its gauge off, giant the large body, and react whether the heavy reaction is enabled;
    // InitTakesTheSetUpOfItsStartMode checks that a made boss really takes them over.
    struct cCase {
        std::int32_t mode, hp, currency;
        float scale;
        std::int32_t action;
        bool hidden, giant, react;
    };
    // Modes 0, 7 and -1 expect the same values as mode 3, so a start mode outside 1 to 3 falls to
    // the usual set-up instead of reading past a table.
    const cCase cases[] = {
        {1, 100000, 1500, 0.6f, A::kActHiddenWait, true, false, false},
        {2, 300000, 1500, 6.0f, A::kActGiantIntro, false, true, false},
        {3, 20000, 1000, 0.6f, A::kActIdle, false, false, true},
        {0, 20000, 1000, 0.6f, A::kActIdle, false, false, true},
        {7, 20000, 1000, 0.6f, A::kActIdle, false, false, true},
        {-1, 20000, 1000, 0.6f, A::kActIdle, false, false, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.mode);
        const em00c0::cStart& s = em00c0::StartOf(c.mode);
        EXPECT_EQ(s.hp, c.hp);
        EXPECT_EQ(s.currency, c.currency);
        EXPECT_FLOAT_EQ(s.scale, c.scale);
        EXPECT_EQ(s.action, c.action);
        EXPECT_EQ(s.hidden, c.hidden);
        EXPECT_EQ(s.giant, c.giant);
        EXPECT_EQ(s.react, c.react);
    }
    // Effect 118 for all but the cut-scene actor and the giant.
    EXPECT_TRUE(em00c0::StartOf(1).effect118);
    EXPECT_TRUE(em00c0::StartOf(0).effect118);
    // Mode 3 equals mode 0 in the fields of the table above, so this flag is the one difference
    // between the two that this test can see.
    EXPECT_FALSE(em00c0::StartOf(3).effect118);
}

TEST(Em00c0Frame, BouncedAttackTypes)
{
    // The second argument is the bounce flag. It is 0 here, which shows that these types bounce by
    // their type alone. Types 8 and 9 break the run and are checked apart below, while 10 belongs
    // with this group.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 10}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(em00c0::BounceKindOf(type, 0), 2) << "spark and a bullet back";
    }
    for (int type : {8, 9, 256, 257})
        EXPECT_EQ(em00c0::BounceKindOf(type, 0), 1) << type;
    EXPECT_EQ(em00c0::BounceKindOf(326, 1), 2);
    EXPECT_EQ(em00c0::BounceKindOf(326, 0), 0) << "only with the bounce flag";
    // The flag is 1 here, so a result of 0 can come from the type alone. 11 and 258 stand one past
    // the bouncing types 10 and 257, and -1 checks that a negative type is refused.
    for (int type : {11, 18, 100, 258, -1})
        EXPECT_EQ(em00c0::BounceKindOf(type, 1), 0) << type;
}

TEST(Em00c0Frame, ReactionsPreferTheStaggerWhenEnabled)
{
    // sum is the damage gathered since the last reaction; stagger and react say which of the two
    // reactions is enabled. An expected action of -1 means that the hit causes no reaction.
    struct cCase {
        int sum;
        bool stagger, react;
        int action;
    };
    // Both limits are exclusive: the stagger needs more than 12500 and the heavy reaction more
    // than 5000. With both enabled, 20000 gives the stagger, but 12500 is one short of it and
    // falls through to the heavy reaction. With the stagger alone enabled, the same 12500 gives
    // nothing.
    const cCase cases[] = {
        {20000, true, true, A::kActStagger},        {20000, false, true, A::kActHeavyReaction},
        {12500, true, true, A::kActHeavyReaction},  {12501, true, false, A::kActStagger},
        {12500, true, false, -1},                   {5001, false, true, A::kActHeavyReaction},
        {5000, false, true, -1},                    {50000, false, false, -1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.sum);
        EXPECT_EQ(em00c0::ReactionOf(c.sum, c.stagger, c.react), c.action);
    }
}

TEST(Em00c0Frame, SlowMotionScalesTheHandlesScale)
{
    // Slow motion multiplies the given scale by 0.05 and does not replace it: 0.5 x 0.05 = 0.025.
    // A boss already running at half speed therefore slows further.
    EXPECT_FLOAT_EQ(em00c0::FrameTimeScale(0.5f, true), 0.025f);
    EXPECT_FLOAT_EQ(em00c0::FrameTimeScale(0.5f, false), 0.5f);
}

TEST(Em00c0Frame, HitSoundByAttackType)
{
    // slow is the slow-motion state, which can pick another entry for the same type; table is the
    // sound table that the entry indexes.
    struct cCase {
        int type;
        bool slow;
        int entry;
        std::uint32_t table;
    };
    // Type 11 gives entry 5, or 9 in slow motion; type 400 has the fallback pair 6 and 9. Types 10
    // and 323 take their entry from table 7 and not from the boss's own. Type 277 has no sound,
    // told by entry -1.
    const cCase cases[] = {
        {0, false, 10, em00c0::kOwner},   {3, false, 15, em00c0::kOwner},  {6, false, 11, em00c0::kOwner},
        {11, false, 5, em00c0::kOwner},   {11, true, 9, em00c0::kOwner},   {24, true, 9, em00c0::kOwner},
        {60, false, 12, em00c0::kOwner},  {60, true, 14, em00c0::kOwner},  {113, true, 13, em00c0::kOwner},
        {130, false, 41, em00c0::kOwner}, {280, false, 16, em00c0::kOwner}, {326, false, 149, em00c0::kOwner},
        {10, false, 14, 7},               {323, true, 16, 7},              {277, false, -1, em00c0::kOwner},
        {400, false, 6, em00c0::kOwner},  {400, true, 9, em00c0::kOwner},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        const em00c0::cHitSound s = em00c0::HitSoundOf(c.type, c.slow);
        EXPECT_EQ(s.entry, c.entry);
        // With entry -1 there is no sound to look up, so the table is left unchecked for that row.
        if (s.entry >= 0) {
            EXPECT_EQ(s.table, c.table);
        }
    }
}

TEST(Em00c0Frame, BodyRunsBeforeItsParts)
{
    // The parts read the body's pose and take its commands, so the body has to run first in a
    // frame. The world's StepAll steps the objects by hand in this same order and does not look at
    // the categories; a change here has to be carried over there.
    EXPECT_EQ(ObjFactoryCategory(em00c0::kId), 3);
    for (std::uint32_t part : {0x200c1u, 0x200c2u, 0x200c4u, 0x200c5u})
        EXPECT_EQ(ObjFactoryCategory(part), 4) << std::hex << part;
}

// ---- the actions' rules

TEST(Em00c0Choice, TheIdleNeverRepeatsItsChoice)
{
    // The draw's edges: 0.1, 0.25, 0.4, 0.6, 0.8.
    const float draws[6] = {0.05f, 0.2f, 0.3f, 0.5f, 0.7f, 0.9f};
    // draws[k] lies inside the k-th interval of the draw, so with no earlier choice (-1) the
    // result is k itself. The distance of 100 is near enough to leave the choice alone.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(em00c0::ChooseOf(draws[k], 100.0f, -1), k);
        const int repeated = em00c0::ChooseOf(draws[k], 100.0f, k);
        EXPECT_NE(repeated, k);
        // A repeated choice moves to the next index, except that 4 and 5 go back to 0. The draw
        // 0.3 gives choice 2, or 3 when 2 was the last one; the draw 0.7 gives 4, or 0 when 4 was
        // the last one.
        EXPECT_EQ(repeated, k >= 4 ? 0 : k + 1);
    }
    // Far: the finger guns and the arm-A sweep become the strike, then the
    // aimed sweep after a strike.
    EXPECT_EQ(em00c0::ChooseOf(0.5f, 3601.0f, -1), 0);
    // The distance is squared, so 3601 is just beyond 60 units. The draw 0.7 would give choice 4,
    // which being far turns into 0. In the next line the last choice was already 0, so the rule
    // against repeats moves it on to 1.
    EXPECT_EQ(em00c0::ChooseOf(0.7f, 3601.0f, 2), 0);
    EXPECT_EQ(em00c0::ChooseOf(0.7f, 3601.0f, 0), 1);
    EXPECT_EQ(em00c0::ChooseOf(0.5f, 3600.0f, -1), 3) << "60 units is not beyond";
    // A choice is an index and not an action number: choice 0 is action 3 and choice 4 is action
    // 1. Reordering the table changes which action each draw interval leads to.
    const std::int32_t actions[6] = {3, 4, 5, 6, 1, 2};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(em00c0::kChoiceActions[k], actions[k]);
}

TEST(Em00c0Choice, TheHoverSpecialAndItsPreload)
{
    // The arguments are the group, what is left of the special's wait, and whether the ride word
    // is set. Groups 0 and 1 start at steps 6 and 12. Group 2 starts the special at step 18 when
    // both conditions hold, and otherwise falls back to group 1's step 12.
    EXPECT_EQ(em00c0::HoverGroupStep(0, 0.0f, true), 6);
    EXPECT_EQ(em00c0::HoverGroupStep(1, 0.0f, true), 12);
    EXPECT_EQ(em00c0::HoverGroupStep(2, 0.0f, true), 18);
    EXPECT_EQ(em00c0::HoverGroupStep(2, 1.0f, true), 12) << "the wait not run out";
    EXPECT_EQ(em00c0::HoverGroupStep(2, 0.0f, false), 12) << "the ride word not set";
    // The stagger follows more than 8500 / 10000 / 7500 further damage.
    struct cCase {
        int difficulty, further;
    };
    // The preload is damage credited in advance toward the stagger, which needs more than 12500.
    // The two checks in the loop fix it exactly as 12500 less the further damage: 4000 at
    // difficulty 2, 2500 at 3 and 4, and 5000 at 0 and 1.
    for (const cCase& c : {cCase{2, 8500}, cCase{3, 10000}, cCase{4, 10000}, cCase{0, 7500}, cCase{1, 7500}}) {
        SCOPED_TRACE(c.difficulty);
        const int preload = em00c0::SpecialPreload(c.difficulty);
        EXPECT_EQ(em00c0::ReactionOf(preload + c.further, true, false), -1);
        EXPECT_EQ(em00c0::ReactionOf(preload + c.further + 1, true, false), A::kActStagger);
    }
    // With the heavy reaction on, any hit that brings the sum to 5001.
    EXPECT_EQ(em00c0::ReactionOf(em00c0::SpecialPreload(0) + 1, false, true), A::kActHeavyReaction);
    // At difficulty 0 the preload is 5000, so one more point makes 5001. That passes the heavy
    // reaction's limit of 5000 but is far below the stagger's, so the heavy reaction comes even
    // with the stagger enabled.
    EXPECT_EQ(em00c0::ReactionOf(em00c0::SpecialPreload(0) + 1, true, true), A::kActHeavyReaction);
}

TEST(Em00c0Choice, LowDifficultiesLaunchNothingFromTheOuterFingers)
{
    // Bits 2, 3, 6 and 7 are fingers 2 and 3 of either arm.
    for (int bit = 0; bit < 8; ++bit)
        for (int difficulty = 0; difficulty <= 5; ++difficulty) {
            // The low two bits are the finger and bit 2 of the number is the arm. Bit number 6
            // gives 6 & 3 = 2, finger 2 of the second arm, which is an outer finger.
            const bool outer = (bit & 3) >= 2;
            // Difficulty 5 counts with the low ones here: the outer fingers fire at 2, 3 and 4
            // alone, while fingers 0 and 1 fire at every difficulty in the loop.
            const bool fires = !outer || (difficulty >= 2 && difficulty <= 4);
            EXPECT_EQ(em00c0::MissileFingerFires(bit & 3, difficulty), fires) << bit << " " << difficulty;
        }
}

TEST(Em00c0Choice, FinisherTestPointsAndTheFlightBox)
{
    // The two sides' points mirror each other in z, at -22.2 for side 0 and 22.2 for side 1. The
    // reach is exclusive: x = 44.9 is 5.9 units off and counts, x = 45 is exactly 6 and does not.
    EXPECT_TRUE(em00c0::NearTestPoint(0, 39.0f, -22.2f));
    EXPECT_TRUE(em00c0::NearTestPoint(1, 39.0f, 22.2f));
    EXPECT_FALSE(em00c0::NearTestPoint(0, 39.0f, 22.2f)) << "the other side's point";
    EXPECT_TRUE(em00c0::NearTestPoint(0, 44.9f, -22.2f));
    EXPECT_FALSE(em00c0::NearTestPoint(0, 45.0f, -22.2f)) << "6 units is not within";
    // One coordinate is over its limit on the positive side and one on the negative, and the
    // second point swaps the signs, so both ends of both axes are tried. x is held to 350 and y to
    // 110 either way; z has no limit, and -600 comes back unchanged.
    D3DXVECTOR4 p(400.0f, -200.0f, -600.0f, 1.0f);
    em00c0::ClampFlight(p);
    EXPECT_FLOAT_EQ(p.x, 350.0f);
    EXPECT_FLOAT_EQ(p.y, -110.0f);
    EXPECT_FLOAT_EQ(p.z, -600.0f);
    p = D3DXVECTOR4(-351.0f, 111.0f, 0.0f, 1.0f);
    em00c0::ClampFlight(p);
    EXPECT_FLOAT_EQ(p.x, -350.0f);
    EXPECT_FLOAT_EQ(p.y, 110.0f);
}

TEST(Em00c0Choice, AimedShotsTurnAtMostTheirLimitTowardTheTarget)
{
    // The bone is an identity turned nowhere and moved to (1, 2, 3). The direction to a target is
    // then simply the target less that point, and the local axis given to AimFromBone is also the
    // world axis.
    D3DXMATRIX bone;
    D3DXMatrixIdentity(&bone);
    bone._41 = 1.0f;
    bone._42 = 2.0f;
    bone._43 = 3.0f;
    // A target 90 degrees off: turned by 30 degrees alone.
    D3DXVECTOR4 d = em00c0::AimFromBone(bone, D3DXVECTOR3(0.0f, 0.0f, 1.0f), D3DXVECTOR4(11.0f, 2.0f, 3.0f, 1.0f),
                                        0.5235988f, 0.6f);
    // The target lies (10, 0, 0) from the bone, 90 degrees off +z, so the turn stops at the limit
    // of 30 degrees. The result is 0.6, the speed, times (sin 30, 0, cos 30).
    EXPECT_NEAR(d.x, 0.6f * 0.5f, 1e-4f);
    EXPECT_NEAR(d.y, 0.0f, 1e-4f);
    EXPECT_NEAR(d.z, 0.6f * 0.8660254f, 1e-4f);
    // Within the limit: straight at it.
    d = em00c0::AimFromBone(bone, D3DXVECTOR3(0.0f, 0.0f, 1.0f), D3DXVECTOR4(2.0f, 2.0f, 13.0f, 1.0f), 0.5235988f,
                            1.0f);
    // The offset is now (1, 0, 10), about 5.7 degrees off +z and so within 30. The result is the
    // offset itself made unit length: 1 / sqrt(101) = 0.0995 and 10 / sqrt(101) = 0.995.
    EXPECT_NEAR(d.x, 0.0995037f, 1e-4f);
    EXPECT_NEAR(d.z, 0.9950372f, 1e-4f);
    // The giant's finger: the bone's -y by at most 10 degrees.
    d = em00c0::AimFromBone(bone, D3DXVECTOR3(0.0f, -1.0f, 0.0f), D3DXVECTOR4(1.0f, 2.0f, 30.0f, 1.0f), 0.17453292f,
                            4.0f);
    // The turn must not change the speed, so the length stays 4. The target is at right angles to
    // -y; turning by the full 10 degrees leaves -4 x cos 10 in y, and the positive z shows that it
    // turned toward the target and not away.
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 4.0f, 1e-4f);
    EXPECT_NEAR(d.y, -4.0f * 0.9848078f, 1e-3f);
    EXPECT_GT(d.z, 0.0f);
}

// The member names each action asks for, spelt as the pack stores them.
std::vector<std::string> NamesOfAction(std::int32_t action)
{
    // The names are gathered in the order of the action's plays, and within a play in the order
    // NamesOf writes them. The tests below compare by position, so a reordered play shows up as a
    // failure.
    std::vector<std::string> names;
    for (em00c0::ePlay play : em00c0::PlaysOf(action)) {
        char out[4][48];
        const int n = em00c0::NamesOf(play, out, 4);
        for (int i = 0; i < n; ++i)
            names.emplace_back(out[i]);
    }
    return names;
}

TEST(Em00c0Plays, TheNamesEachActionAsksFor)
{
    using V = std::vector<std::string>;
    // A play without a sequence adds its motion's name alone: 05b stands here with no .seq after
    // it. The list therefore can't be read as strict pairs of motion and sequence.
    const V strike = {"em00c0.dat\\em0200_050.mot", "em00c0.dat\\em0200_050_0.seq", "em00c0.dat\\em0200_052.mot",
                      "em00c0.dat\\em0200_052_0.seq", "em00c0.dat\\em0200_05b.mot", "em00c0.dat\\em0200_053.mot",
                      "em00c0.dat\\em0200_053_0.seq"};
    EXPECT_EQ(NamesOfAction(A::kActStrike), strike);
    EXPECT_EQ(NamesOfAction(A::kActSweepB),
              (V{"em00c0.dat\\em0200_034.mot", "em00c0.dat\\em00c0_034_1.seq"}));
    EXPECT_EQ(NamesOfAction(A::kActSweepAim),
              (V{"em00c0.dat\\em0200_05c.mot", "em00c0.dat\\em00c0_05c_0.seq", "em00c0.dat\\em0200_05e.mot",
                 "em00c0.dat\\em0200_05f.mot"}));
    // Action 10's end keeps its sequence's em0200 spelling; the flight's
    // drop is em00c0's.
    const V rise = NamesOfAction(A::kActRise);
    // The size is asserted before the entries are indexed, since reading past the end of a vector
    // is undefined and would hide the real failure.
    ASSERT_EQ(rise.size(), 6u);
    EXPECT_EQ(rise[3], "em00c0.dat\\em0200_053.mot");
    EXPECT_EQ(rise[4], "em00c0.dat\\em0200_053_0.seq");
    const V flight = NamesOfAction(A::kActFlight);
    ASSERT_GE(flight.size(), 8u);
    EXPECT_EQ(flight[5], "em00c0.dat\\em0200_053.mot");
    EXPECT_EQ(flight[6], "em00c0.dat\\em00c0_053_0.seq");
    EXPECT_EQ(flight[8], "em00c0.dat\\em00c0_05c_1.seq");
    // The finisher's sequence with its capital C, the end's by side.
    EXPECT_EQ(NamesOfAction(A::kActFinisher),
              (V{"em00c0.dat\\em0200_017.mot", "em00c0.dat\\em00C0_017_0.seq", "em00c0.dat\\em0200_017.mot",
                 "em00c0.dat\\em00C0_017_0.seq"}));
    // The two sides share one motion but have sequences of their own, _0 and _1. The finisher
    // above is the other way round: both sides ask for the same two names, and the row's flag is
    // what tells them apart.
    EXPECT_EQ(NamesOfAction(A::kActFinisherEnd),
              (V{"em00c0.dat\\em0200_032.mot", "em00c0.dat\\em00c0_032_0.seq", "em00c0.dat\\em0200_032.mot",
                 "em00c0.dat\\em00c0_032_1.seq"}));
    EXPECT_EQ(NamesOfAction(A::kActHeavyReaction),
              (V{"em00c0.dat\\em0200_10b.mot", "em00c0.dat\\em00c0_10b_0.seq", "em00c0.dat\\em0200_10c.mot",
                 "em00c0.dat\\em0200_10d.mot", "em00c0.dat\\em00c0_10d_0.seq"}));
    // The death asks the pack for nothing, so the list is empty; callers that walk it have to
    // accept that.
    EXPECT_TRUE(NamesOfAction(A::kActDeath).empty());
    // The mirrored plays and the stagger's flag.
    EXPECT_EQ(em00c0::kPlayRows[em00c0::kPlaySweepB].flags, 2);
    // Rows Finisher0 and Finisher1 name the same motion and the same sequence. The flag 2 here
    // against the 0 checked last is what makes the second side mirrored.
    EXPECT_EQ(em00c0::kPlayRows[em00c0::kPlayFinisher1].flags, 2);
    EXPECT_EQ(em00c0::kPlayRows[em00c0::kPlayFinisherEnd1].flags, 2);
    EXPECT_EQ(em00c0::kPlayRows[em00c0::kPlayStagger].flags, 32);
    EXPECT_EQ(em00c0::kPlayRows[em00c0::kPlayFinisher0].flags, 0);
}

TEST(Em00c0Plays, TheLimbCommandsOfEachPlay)
{
    // a and b are the command numbers sent to arm A and arm B when the play starts.
    struct cCase {
        em00c0::ePlay play;
        int a, b;
    };
    // The two limbs number their commands apart, so one play can need two numbers: StrikeLift
    // sends 33 to arm A and 36 to arm B. GiantIntro sends 79 and 80, the last commands of the two
    // tables, and both lead to motion 0x062, as the next test shows. A row moved in one table must
    // be followed here.
    const cCase cases[] = {
        {em00c0::kPlayIdle, 0, 0},          {em00c0::kPlaySweepA, 18, 18},     {em00c0::kPlayStrikeLift, 33, 36},
        {em00c0::kPlayFingerClose, 41, 44}, {em00c0::kPlayEntrance, 10, 10},   {em00c0::kPlayCircleEnd, 34, 37},
        {em00c0::kPlaySpecial, 48, 75},     {em00c0::kPlayStagger, 75, 76},    {em00c0::kPlayFinisherEnd1, 9, 9},
        {em00c0::kPlayGiantIntro, 79, 80},  {em00c0::kPlayHeavy3, 78, 79},     {em00c0::kPlayHoverB3, 47, 50},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.play));
        EXPECT_EQ(em00c0::kPlayRows[c.play].armA, c.a);
        EXPECT_EQ(em00c0::kPlayRows[c.play].armB, c.b);
    }
}

// ---- the parts' tables

TEST(Em00c0Parts, LimbCommandsOutsideTheTablePlayTheRestMotion)
{
    for (int limb : {0, 1}) {
        SCOPED_TRACE(limb);
        // The list mixes values below, above and far beyond the table with 60 and 70, which lie
        // inside its range but have no motion of their own. Both kinds have to end at the rest
        // row, so an unknown command leaves the limb resting and reads no memory outside the
        // table.
        for (int command : {0, -1, -80, 81, 1000, 0x7fffffff, 60, 70}) {
            SCOPED_TRACE(command);
            const em00c1::cRow& r = em00c1::RowOf(limb, command);
            // The rest motion is taken from the limb's own set: set 1 for limb 0 and set 2 for
            // limb 1.
            EXPECT_EQ(r.set, limb + 1);
            EXPECT_EQ(r.number, 0x001);
            EXPECT_EQ(r.blend, 10);
            EXPECT_EQ(r.flags, 0);
        }
    }
    // em00c1's table ends at 79, em00c2's at 80.
    EXPECT_EQ(em00c1::RowOf(0, 80).number, 0x001);
    EXPECT_EQ(em00c1::RowOf(1, 80).number, 0x062);
    EXPECT_EQ(em00c1::RowOf(0, 79).number, 0x062);
}

TEST(Em00c0Parts, LimbRowsPlayTheOtherLimbsMotionWithFlag2)
{
    // set and number name the motion, seqSet the set its sequence comes from, and layer a second
    // motion number played with it.
    struct cCase {
        int limb, command, set, number, flags, seqSet, layer;
    };
    // In these rows a motion from the other limb's set carries flag 2 and one from its own set
    // carries 0. Limb 0's command 19 takes motion 0x034 of set 2 with flag 2, and its sequence
    // from set 3, whose path below lies in em00c2.dat. Changing the set without the flag would
    // break that pairing.
    const cCase cases[] = {
        {0, 3, 2, 0x007, 2, 0, 0},  {1, 3, 1, 0x007, 2, 0, 0},  {0, 19, 2, 0x034, 2, 3, 0},
        {1, 19, 1, 0x034, 2, 1, 0}, {0, 8, 1, 0x032, 0, 2, 0},  {1, 9, 1, 0x032, 2, 2, 0},
        {0, 22, 1, 0x024, 0, 0, 0x025}, {1, 23, 1, 0x024, 2, 0, 0x025}, {0, 31, 2, 0x012, 2, 0, 0x013},
        {1, 29, 2, 0x012, 0, 0, 0x013}, {0, 40, 1, 0x035, 0, 2, 0}, {1, 43, 2, 0x035, 0, 4, 0},
        {0, 12, 1, 0x017, 0, 1, 0}, {1, 17, 2, 0x017, 0, 0, 0}, {1, 13, 1, 0x017, 2, 0, 0},
    };
    for (const cCase& c : cases) {
        // Limb and command are folded into one number for the failure message: 119 is limb 1's
        // command 19.
        SCOPED_TRACE(c.limb * 100 + c.command);
        const em00c1::cRow& r = em00c1::RowOf(c.limb, c.command);
        EXPECT_EQ(r.set, c.set);
        EXPECT_EQ(r.number, c.number);
        EXPECT_EQ(r.flags, c.flags);
        EXPECT_EQ(r.seqSet, c.seqSet);
        EXPECT_EQ(r.layer, c.layer);
    }
    EXPECT_EQ(em00c1::RowOf(1, 74).start, 185) << "em00c2's 02b from frame 185";
    EXPECT_EQ(em00c1::RowOf(0, 74).number, 0x001) << "no em00c1 counterpart";
    char path[64];
    // path starts without a value, so a failed lookup has to stop the test here, before the
    // comparison reads it as a string. The same holds for the second lookup.
    ASSERT_TRUE(em00c1::SequenceSet(3)->SequencePath(0x034, 0, path, sizeof path));
    EXPECT_STREQ(path, "em00c2.dat\\em00c2_034_0.seq");
    ASSERT_TRUE(em00c1::MotionSet(2).MotionPath(0x007, path, sizeof path));
    EXPECT_STREQ(path, "em00c2.dat\\em0202_007.mot");
}

TEST(Em00c0Parts, TurretCommands)
{
    struct cCase {
        int command, action, step;
    };
    // From 7 on the command and the action number part ways: 7 is action 9 and 8 is action 10.
    // Commands 9, 10 and 11 share action 11 and enter it at steps 0, 2 and 4. Numbers outside the
    // table, negative ones too, give action 0 at step 0.
    const cCase cases[] = {{1, 1, 0}, {6, 6, 0}, {7, 9, 0},   {8, 10, 0},  {9, 11, 0}, {10, 11, 2},
                           {11, 11, 4}, {0, 0, 0}, {12, 0, 0}, {-1, 0, 0}, {-9, 0, 0}, {0x10000, 0, 0}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.command);
        const em00c4::cTarget t = em00c4::TargetOf(c.command);
        EXPECT_EQ(t.action, c.action);
        EXPECT_EQ(t.step, c.step);
    }
}

TEST(Em00c0Parts, TurretDecision)
{
    // In front is -z of bone 0's frame.
    EXPECT_EQ(em00c4::DecideOf(0.0f, -7.0f, 0, 0), 3) << "d2 exactly 49 in front";
    // The arguments are the player's x and z in the turret's frame and two draws from 0 to 99.
    // Here 6.9 squared is 47.61, under the near limit of 49, and the player is straight ahead,
    // which gives the close strike 7.
    EXPECT_EQ(em00c4::DecideOf(0.0f, -6.9f, 0, 0), 7) << "near and within 5 degrees";
    // The squared distance is 37, so this is near, but the angle is atan(1 / 6), about 9.5
    // degrees. Being outside the 5 degrees gives action 3 in place of the close strike.
    EXPECT_EQ(em00c4::DecideOf(1.0f, -6.0f, 0, 0), 3) << "near, beyond 5 degrees";
    EXPECT_EQ(em00c4::DecideOf(0.0f, -20.0f, 10, 0), 3) << "far, a low draw, in front";
    // Far and ahead, a first draw of 75 or more hands the choice to the second draw, which splits
    // at 50: 49 gives action 5 and 50 gives action 4. The first draw of 10 above stayed under 75,
    // so its second draw did not matter.
    EXPECT_EQ(em00c4::DecideOf(0.0f, -20.0f, 75, 49), 5);
    EXPECT_EQ(em00c4::DecideOf(0.0f, -20.0f, 75, 50), 4);
    EXPECT_EQ(em00c4::DecideOf(20.0f, 0.0f, 0, 10), 5) << "far to the side";
    EXPECT_EQ(em00c4::DecideOf(3.0f, 3.0f, 0, 10), 2) << "near behind: stays";
}

TEST(Em00c0Parts, FanPairsGrowBy20DegreesWrapped)
{
    float a = 0.0f;
    // Nine steps of 20 degrees reach exactly half a turn, which is kept as +pi. The tenth gives
    // 200 degrees, and taking off a full turn leaves -160 degrees, that is -pi + 20 degrees.
    for (int i = 1; i <= 9; ++i)
        a = em00c4::NextFanAngle(a);
    EXPECT_NEAR(a, 3.1415927f, 1e-4f);
    a = em00c4::NextFanAngle(a);
    EXPECT_NEAR(a, -3.1415927f + 0.34906584f, 1e-4f);
    EXPECT_GE(a, -3.1415927f);
}

TEST(Em00c0Parts, SkinEffectStartsBelow15AndEndsBeyond25)
{
    bool near = false;
    // These are squared distances: 225 is 15 units and 625 is 25. Both limits are exclusive, so
    // 225 does not start the effect and 625 does not end it. 400 comes twice with different
    // results, true while the effect is on and false after it has ended; the gap between the
    // limits keeps it from flickering.
    const float walk[] = {900.0f, 300.0f, 225.0f, 224.0f, 400.0f, 625.0f, 626.0f, 400.0f};
    const bool expect[] = {false, false, false, true, true, true, false, false};
    for (std::size_t i = 0; i < std::size(walk); ++i) {
        near = em00c5::NearAfter(near, walk[i]);
        EXPECT_EQ(near, expect[i]) << walk[i];
    }
}

// ---- the boss made on the demo packs

class Em00c0Made : public ::testing::Test {
protected:
    // The body's pack alone is added here. Tests that need the limbs, the turret or the skin call
    // AddParts themselves, so the others run with empty part slots. A failed ASSERT in SetUp keeps
    // the test's body from running.
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        ASSERT_TRUE(world.AddPack(demodata::Em00c0Pack(), "em00c0.dat"));
    }
    em00c0* Make(std::int32_t startMode) { return world.Boss(startMode); }
    // ASSERT macros leave the function they stand in, which must therefore return void. A failure
    // here ends the helper and marks the test as failed, but does not itself leave the calling
    // test.
    void AddParts() { ASSERT_TRUE(world.AddPartPacks()); }
    void HangParts(em00c0& body) { ASSERT_EQ(world.HangParts(body), 4); }
    void StepAll(em00c0& body, int frames) { world.StepAll(body, frames); }
    // Returns the hit points left after the blow, or -1 when the body lacks the bone. The blow
    // goes through the volumes and PreUpdate, so bounces and volume rules apply to it; Hit below
    // skips them and tests the damage rules alone.
    int Strike(em00c0& body, int bone, int type, int power) { return world.Strike(body, bone, type, power); }
    // The hit record of volume 0 handed to OnHit (no attacker).
    int Hit(em00c0& body, int type, int power)
    {
        cDmgWk& d = body.damageVolume(0);
        d.SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), body.Position());
        // The record belongs to the body's own volume and is used again from hit to hit, so the
        // attacker fields are cleared to make the hit one from nobody.
        d.attacker = nullptr;
        d.attackerSecondOwner = nullptr;
        return body.OnHit(d);
    }
    // The test framework makes a new fixture for each test, so this world is built and torn down
    // around every one. Its constructor and destructor reset the difficulty, the game's flag words
    // and the missile maker, which are global and would otherwise leak into the next test.
    em00c0test::cEm00c0World world;
};

TEST(Em00c0World, WithoutItsPackNoneIsMade)
{
    // This test makes a world of its own and not the fixture, because the fixture's SetUp would
    // add the very pack that has to be absent.
    em00c0test::cEm00c0World world;
    ASSERT_TRUE(world.ready);
    EXPECT_EQ(world.Make(em00c0::kId, ObjSpawnInfo{}), nullptr);
}

TEST_F(Em00c0Made, InitTakesTheSetUpOfItsStartMode)
{
    for (std::int32_t mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        em00c0* e = Make(mode);
        ASSERT_NE(e, nullptr);
        const em00c0::cStart& s = em00c0::StartOf(mode);
        EXPECT_EQ(e->hp, s.hp);
        EXPECT_EQ(e->currencyAmount, s.currency);
        EXPECT_FLOAT_EQ(e->Scale().y, s.scale);
        EXPECT_EQ(e->action, s.action);
        EXPECT_EQ(e->giant, s.giant ? 1 : 0);
        EXPECT_EQ(e->reactEnabled, s.react ? 1 : 0);
        EXPECT_EQ(e->IsActive() != 0, !s.hidden);
        EXPECT_EQ(e->gaugeEnabled, s.hidden ? 0u : 1u);
        EXPECT_EQ(e->lastChoice, -1);
        EXPECT_FLOAT_EQ(e->chooseWait, 60.0f);
        // The timed-state glow leaves its meshes alone.
        const float alpha = e->GetAlpha();
        // The alpha is compared with its value from before the call and not with a constant, since
        // the set-ups may start from different ones.
        e->SetHighlight(true);
        EXPECT_FLOAT_EQ(e->GetAlpha(), alpha);
        // No part pack: every slot empty, and the frames run over them.
        EXPECT_EQ(e->parts.CountLive(), 0);
        StepAll(*e, 3);
        // With no parts hung, this also takes Disable and Enable over the empty slots.
        e->Disable();
        e->Enable();
        e->Retire();
    }
}

// Its own sound table (and, when asked, table 7) with entry n as cue
// 1000 + n, installed while it lives.
struct cNumberedCues {
    // One array serves both tables, so a cue number tells the entry but not the table it came
    // from. HitSoundsOfItsOwnTablePlayAtThePoint tells the tables apart by whether the sound is
    // attached to an object. The 200 entries have to cover the highest one the tests use, 166 for
    // the giant's finger shot.
    ObjectSoundCue cues[200] = {};
    ObjectSoundTable tables[2];
    explicit cNumberedCues(bool withShared)
    {
        for (int i = 0; i < 200; ++i)
            cues[i] = ObjectSoundCue{1000 + i, 0, 0};
        tables[0] = {em00c0::kOwner, "em00c0", cues, 200};
        tables[1] = {7, "core", cues, 200};
        // The tables handed over point into this object, so they have to be taken out again before
        // it goes; the destructor does that by installing none.
        InstallObjectSoundTables(tables, withShared ? 2 : 1);
    }
    ~cNumberedCues() { InstallObjectSoundTables(nullptr, 0); }
    // A copy's tables would still point at the cues of the object copied from, and two destructors
    // would both uninstall, so copying is ruled out.
    cNumberedCues(const cNumberedCues&) = delete;
    cNumberedCues& operator=(const cNumberedCues&) = delete;
};

// Its lock-on and aim bone 56, the searches' and the camera's radii, the
// near-player and nearest-enemy words, and its collision from the pack
// with groups 1 to 3 off.
TEST_F(Em00c0Made, InitWordsForTargetingAndItsCollision)
{
    // Made from its own pack, as the object manager makes it, so that its
    // collision member is found.
    std::uint32_t size = 0;
    void* pack = FindFile("em00c0.dat", &size);
    ASSERT_NE(pack, nullptr);
    // The steps of making an object are done by hand here: create, set the id, the build context
    // and the pack, then Init. They have to come before Init, because Init looks for the collision
    // member in the object's own pack.
    cObj* o = ObjFactoryCreate(ObjManager::Heap(), em00c0::kId);
    ASSERT_NE(o, nullptr);
    o->objId = em00c0::kId;
    o->buildContext = &ObjManager::BuildContext();
    o->ownPack.Set(pack, size);
    // The object is entered in the world's list before Init runs, since a failed ASSERT from here
    // on leaves the test at once.
    world.made.push_back(o);
    ASSERT_EQ(o->Init(), 1);
    em00c0* e = AsEm00c0(o);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->lockOnBone, 56);
    EXPECT_EQ(e->subAimBone, 56);
    EXPECT_FLOAT_EQ(e->aimFloatA, 9999.0f);
    EXPECT_FLOAT_EQ(e->aimFloatC, 100.0f);
    EXPECT_EQ(e->contactTest, 1u);
    EXPECT_EQ(e->enemyCandidate, 1u);
    ASSERT_NE(e->bodyHit, nullptr);
    EXPECT_NE(e->bodyHit->IsGroupEnabled(0), 0);
    for (int group : {1, 2, 3})
        EXPECT_EQ(e->bodyHit->IsGroupEnabled(group), 0) << group;
    e->Retire();
    ColMeshManager::Prune();
}

// Its own table's hit sounds play at the hit's point; table 7's on it.
TEST_F(Em00c0Made, HitSoundsOfItsOwnTablePlayAtThePoint)
{
    effectobj_test::cSoundLog sounds;
    // The true installs table 7 as well, which the second sound needs.
    const cNumberedCues own(true);
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    const D3DXVECTOR4 point(5.0f, 6.0f, 7.0f, 1.0f);
    e->PlayHitSound(3, point);
    ASSERT_EQ(sounds.plays.size(), 1u);
    // Type 3 gives entry 15 of the boss's own table, hence cue 1000 + 15. It is placed at a point,
    // so no object is attached.
    EXPECT_EQ(sounds.plays[0].cue, 1015);
    EXPECT_EQ(sounds.plays[0].object, nullptr);
    EXPECT_FLOAT_EQ(sounds.plays[0].at.x, 5.0f);
    EXPECT_FLOAT_EQ(sounds.plays[0].at.z, 7.0f);
    e->PlayHitSound(10, point);
    ASSERT_EQ(sounds.plays.size(), 2u);
    // Type 10 gives entry 14 of table 7, cue 1014, and this one is attached to the boss and
    // follows no fixed point.
    EXPECT_EQ(sounds.plays[1].cue, 1014);
    EXPECT_EQ(sounds.plays[1].object, e);
}

// With the timed-state accessory worn the gauge stands full and the timed
// state begins.
TEST_F(Em00c0Made, TheAccessoryFillsTheGaugeForTheTimedState)
{
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    gGameProgress.weaponSets.EquipAccessory(0, 7);
    ASSERT_EQ(gGameProgress.weaponSets.IsAccessoryEquipped(7), 1);
    // The damage total is zeroed so that the timed state can't come from gathered damage; the
    // accessory alone has to bring it on.
    e->damageTotal = 0.0f;
    e->UpdateTimedState();
    // The accessory lives in the global progress, so it is taken off before the check and stays
    // off for later tests whatever the result.
    gGameProgress.weaponSets.ClearAccessorySlot(0);
    EXPECT_NE(e->timedStateActive, 0u);
}

// The window attacks by kind (1: 401, 2: 400, 10: 409, others 331), their
// extra value (120 for 331, and for 400 only on the giant; none on set-up
// 1), aimed at the player's side alone (filter 0).
TEST_F(Em00c0Made, WindowAttacksByKindReachThePlayersSideAlone)
{
    const fixtures::Bytes seq = enemytest::WindowSequence({1, 2, 10, 0});
    struct cCase {
        std::int32_t mode;
        float extra[4];
    };
    // The extras stand in the order of the windows' kinds 1, 2, 10 and 0, which are types 401,
    // 400, 409 and 331. Set-up 2, the giant, differs from set-up 0 in the second column alone.
    for (const cCase& c : {cCase{0, {0.0f, 0.0f, 0.0f, 120.0f}}, cCase{2, {0.0f, 120.0f, 0.0f, 120.0f}},
                           cCase{1, {0.0f, 0.0f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.mode);
        em00c0* e = Make(c.mode);
        ASSERT_NE(e, nullptr);
        const MotFile m = em00c0::Motions().FindMotion(0x001);
        ASSERT_TRUE(m.IsValid());
        e->motion.PlaySeq(m, seq.data(), seq.size(), 0.0f, 0.0f, 1.0f, 0, 0);
        e->motion.Update();
        e->UpdateMatrices();
        // The frame's scale and the time without sequence attacks are set by hand, as BeginFrame
        // has not run. The motion and the matrices are brought up to date first, since the windows
        // are read from the sequence at its current frame and placed on the bones.
        e->timeScale = 1.0f;
        e->noSeqAttackTime = 0.0f;
        ASSERT_EQ(e->SetAttackWindows(), 4);
        const int types[4] = {401, 400, 409, 331};
        for (int i = 0; i < 4; ++i) {
            const cAtHit& a = e->windowAttack(i);
            EXPECT_EQ(a.attackType, types[i]) << i;
            EXPECT_FLOAT_EQ(a.attackValue, c.extra[i]) << i;
            EXPECT_EQ(a.targetFilter, 0) << i;
        }
        e->Retire();
    }
}

// The limbs lock on and aim at bone 25, reached from anywhere and framed
// at 5; the turret's bones are all marked.
TEST_F(Em00c0Made, TheLimbsTargetingWordsAndTheTurretsBones)
{
    AddParts();
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    HangParts(*e);
    for (em00c0::ePart slot : {em00c0::kPartArmA, em00c0::kPartArmB}) {
        cGameObj* arm = e->PartIn(slot);
        ASSERT_NE(arm, nullptr);
        EXPECT_EQ(arm->lockOnBone, 25);
        EXPECT_EQ(arm->subAimBone, 25);
        EXPECT_FLOAT_EQ(arm->aimFloatA, 999999.9f);
        EXPECT_FLOAT_EQ(arm->aimFloatC, 5.0f);
    }
    cGameObj* gun = e->PartIn(em00c0::kPartFingerGun);
    ASSERT_NE(gun, nullptr);
    // The bone's flag is looked at when the demo model has bone 1; without it this part of the
    // test passes with nothing checked.
    if (const cModelNode* b = gun->GetBone(1)) {
        EXPECT_NE(b->flags & 1u, 0u);
    }
}

TEST_F(Em00c0Made, TheCutSceneActorIsBuiltAsEm00c0OnSetUp3)
{
    ObjSpawnInfo spawn;
    spawn.variant = 1;
    // The object is made under the actor's id with variant 1, which on em00c0 itself would be the
    // hidden set-up. The id overrules the variant, and the object comes out as an em00c0 on set-up
    // 3.
    em00c0* actor = AsEm00c0(world.Make(em00c0::kActorId, spawn));
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->variant, 3);
    EXPECT_EQ(actor->hp, 20000);
    EXPECT_EQ(actor->action, A::kActIdle);
    EXPECT_NE(actor->IsActive(), 0) << "not the hidden set-up it was placed with";
}

TEST_F(Em00c0Made, AMissingLimbPackLeavesItsSlotEmptyAndSkipped)
{
    // Arm A's pack is the single part pack here, so the arm is hung by hand below with the same
    // steps as the world's HangParts, whose count of four could not be reached.
    ASSERT_TRUE(world.AddPack(demodata::Em00c0PartPack(0x200c1), "em00c1.dat"));
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    em00c1* a = AsEm00c1(world.Make(0x200c1, ObjSpawnInfo{}));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(world.Make(0x200c2, ObjSpawnInfo{}), nullptr) << "em00c2.dat is not there";
    a->link.Attach(e, 17);
    a->attached = 1;
    e->parts[em00c0::kPartArmA].Set(a);
    // With no wait left the idle soon chooses an attack, whose plays send commands to both arms.
    // The 120 frames thus cover commands to the empty slot as well as to the hung limb.
    e->chooseWait = 0.0f;
    StepAll(*e, 120);
    EXPECT_EQ(e->parts[em00c0::kPartArmB].Get(), nullptr);
    EXPECT_NE(a->lastCommand, -1) << "the limb took the body's commands";
    e->RetireParts();
    EXPECT_TRUE(a->IsRetired());
}

TEST_F(Em00c0Made, TheRoomsCallsInOrder)
{
    AddParts();
    // Start mode 1 waits hidden, so each change of action below comes from one of the room's calls
    // or from the action running out: hidden wait, entrance, circle, rise, hidden wait again,
    // opening, hover. The calls depend on this order, as each is made while the action before it
    // is running.
    em00c0* e = Make(1);
    ASSERT_NE(e, nullptr);
    HangParts(*e);
    world.Player(enemytest::At(40.0f, 400.0f, 0.0f));
    StepAll(*e, 2);
    EXPECT_EQ(e->action, A::kActHiddenWait);
    em00c0::StartEntrance(e);
    StepAll(*e, 2);
    EXPECT_EQ(e->action, A::kActEntrance);
    EXPECT_NE(e->IsActive(), 0);
    // It circles toward the entrance point until the exit is allowed and
    // the angle is within a degree.
    StepAll(*e, 200);
    EXPECT_EQ(e->action, A::kActEntrance) << "no exit without the room's word";
    em00c0::AllowExit(e);
    // The exit waits for the angle as well as the word, so the number of frames is not fixed. The
    // cap of 3000 turns a boss that never leaves into a failed check and not an endless loop.
    for (int f = 0; f < 3000 && e->action == A::kActEntrance; ++f)
        StepAll(*e, 1);
    EXPECT_EQ(e->action, A::kActCircle);
    em00c0::StartRise(e);
    StepAll(*e, 1);
    EXPECT_EQ(e->action, A::kActRise);
    em00c0::StartRiseEnd(e);
    // The call sets the step at once; the climb itself starts with the next frame, which is why
    // the height is read between the two.
    EXPECT_EQ(e->step, 4);
    const float y = e->Position().y;
    StepAll(*e, 1);
    EXPECT_EQ(e->action, A::kActRise);
    EXPECT_GT(e->Position().y, y);
    for (int f = 0; f < 1000 && e->action == A::kActRise; ++f)
        StepAll(*e, 1);
    EXPECT_EQ(e->action, A::kActHiddenWait);
    em00c0::StartOpening(e);
    StepAll(*e, 1);
    EXPECT_EQ(e->action, A::kActOpening);
    EXPECT_EQ(e->currencyAmount, 1500);
    for (int f = 0; f < 100 && e->action == A::kActOpening; ++f)
        StepAll(*e, 1);
    EXPECT_EQ(e->action, A::kActHover);
    EXPECT_EQ(e->mainPhase, 1);
    EXPECT_FLOAT_EQ(e->specialWait, 1200.0f);
    // The turret took the entrance's command 8.
    EXPECT_EQ(AsEm00c4(e->parts[em00c0::kPartFingerGun].Get())->lastCommand, 8);
}

TEST_F(Em00c0Made, TheHiddenSetUpSendsShotsBackUnhurt)
{
    em00c0* e = Make(1);
    ASSERT_NE(e, nullptr);
    for (int type : {0, 3, 7, 10, 8, 257}) {
        SCOPED_TRACE(type);
        // The strikes share one boss, so the full 100000 after each also shows that none of the
        // earlier ones took anything. Types 0, 3, 7 and 10 are of the kind that sends a bullet
        // back, 8 and 257 of the other bouncing kind.
        EXPECT_EQ(Strike(*e, 1, type, 500), 100000);
    }
    EXPECT_EQ(Strike(*e, 1, 11, 500), 100000 - 500) << "a blow is no shot";
    // The usual set-up takes the same shot.
    em00c0* usual = Make(0);
    ASSERT_NE(usual, nullptr);
    EXPECT_EQ(Strike(*usual, 1, 0, 500), 20000 - 500);
}

TEST_F(Em00c0Made, TheGiantIsHurtThroughVolume0Alone)
{
    em00c0* e = Make(2);
    ASSERT_NE(e, nullptr);
    // The far end of each limb lies outside volume 0.
    for (int bone : {13, 17, 38, 42}) {
        SCOPED_TRACE(bone);
        EXPECT_EQ(Strike(*e, bone, 11, 500), 300000);
    }
    // Bone 56 lies inside volume 0, so the same blow now takes its 500. It also shows that the
    // limbs' strikes above missed because of the place and not because of the type or power.
    EXPECT_EQ(Strike(*e, 56, 11, 500), 300000 - 500);
}

TEST_F(Em00c0Made, AHitCrossingBothThresholdsStaggers)
{
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    e->staggerEnabled = 1;
    // One hit of 13000 passes both 5000 and 12500, so the order in which the two are tested
    // decides the outcome. The damage gathered is then back at 0, so the next reaction has to be
    // earned from the start.
    EXPECT_EQ(Hit(*e, 11, 13000), 1);
    EXPECT_EQ(e->action, A::kActStagger);
    EXPECT_EQ(e->damageSinceReaction, 0);
    e->staggerEnabled = 0;
    // The stagger is switched off and the idle restored so that the next hits can bring on the
    // heavy reaction. 5000 alone is not enough; the single point after it makes the sum 5001,
    // which shows that the damage is added up over hits.
    e->SetAction(cObj::kModeNormal, A::kActIdle, 0, 0);
    Hit(*e, 11, 5000);
    EXPECT_EQ(e->action, A::kActIdle) << "5000 is below the heavy reaction";
    Hit(*e, 11, 1);
    EXPECT_EQ(e->action, A::kActHeavyReaction);
    // Types that never kill leave a hit point; another kills.
    Hit(*e, 18, 1000000);
    EXPECT_EQ(e->hp, 1);
    // Type 18 left one hit point above although its power was far over what remained, so the same
    // power with type 11 is what separates the types that can kill from those that can't.
    Hit(*e, 11, 1000000);
    EXPECT_EQ(e->action, A::kActDeath);
    EXPECT_EQ(e->hp, 0);
}

TEST_F(Em00c0Made, TheHeavyReactionHoldsTheStunMarkerThenReturnsToTheIdle)
{
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    // SetAction takes the mode, the action, the step and the parameter. Starting at step 2 skips
    // the opening of the reaction and goes straight to the part that places the marker and starts
    // the stun.
    e->SetAction(cObj::kModeNormal, A::kActHeavyReaction, 2, 0);
    StepAll(*e, 2);
    EXPECT_EQ(e->step, 3);
    EXPECT_GT(e->stunTime, 0.0f);
    // The marker stands at bone 56's point (0, 3.8, 1.6) (of the bone as it
    // stood when the marker was placed, before the frame's matrices).
    cObj* marker = e->stunFx.Get();
    const cModelNode* b56 = e->GetBone(56);
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(b56, nullptr);
    const D3DXMATRIX& m = b56->world;
    // Vectors are rows here, so a point in the bone's frame is the bone's position plus 3.8 times
    // its second row plus 1.6 times its third. The first row drops out because the point's x is 0.
    EXPECT_NEAR(marker->Position().x, m._41 + 3.8f * m._21 + 1.6f * m._31, 0.05f);
    EXPECT_NEAR(marker->Position().y, m._42 + 3.8f * m._22 + 1.6f * m._32, 0.05f);
    EXPECT_NEAR(marker->Position().z, m._43 + 3.8f * m._23 + 1.6f * m._33, 0.05f);
    int frames = 0;
    for (; frames < 400 && e->action == A::kActHeavyReaction; ++frames)
        StepAll(*e, 1);
    EXPECT_EQ(e->action, A::kActIdle);
    EXPECT_GE(frames, 300) << "the stun holds 300 frames";
    // The marker is looked for two frames after the idle has come back, as it goes a little after
    // the action and not in the same step.
    StepAll(*e, 2);
    EXPECT_EQ(e->stunFx.Get(), nullptr) << "the marker goes with the stun";
}

TEST_F(Em00c0Made, DeathRetiresThePartsThenTheBody)
{
    AddParts();
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    HangParts(*e);
    e->SetAction(cObj::kModeNormal, A::kActDeath, 0, 0);
    // The cap keeps a death that does not finish from hanging the test; the check after the loop
    // then fails.
    for (int f = 0; f < 400 && !e->IsRetired(); ++f)
        StepAll(*e, 1);
    EXPECT_TRUE(e->IsRetired());
    EXPECT_EQ(e->defeated, 1);
    EXPECT_EQ(e->IsDefeated(), 1);
    for (std::size_t i = 0; i < em00c0::kParts; ++i)
        EXPECT_EQ(e->parts[i].Get(), nullptr) << i;
}

// The death stops the motion's sounds at once and vanishes on the world's
// time: at half the game's speed its 121 frames take twice as long.
TEST_F(Em00c0Made, TheDeathStopsItsSoundsAndVanishesOnTheWorldsTime)
{
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    // A sound is put in the motion's list by hand so that there is one to stop; after the first
    // call to ActDeath slot 0 must be empty again.
    e->motion.sounds.Add(77, 3.0f);
    e->SetAction(cObj::kModeNormal, A::kActDeath, 0, 0);
    e->ActDeath();
    EXPECT_EQ(e->motion.sounds.GetId(0), 0);
    // ActDeath is called directly and not through StepAll, so nothing but the death's own timing
    // moves it on. It is brought to step 3, where the vanishing starts, at full speed.
    for (int f = 0; f < 200 && e->step < 3; ++f)
        e->ActDeath();
    ASSERT_EQ(e->step, 3);
    TimeScaleManager::SetChannelValue(2, 0.5f);
    // A channel's value takes effect on the groups once they are recomputed, so both calls are
    // needed here and again when the scale is put back.
    TimeScaleManager::RecomputeGroups();
    int frames = 0;
    while (!e->IsRetired() && frames < 400) {
        e->ActDeath();
        ++frames;
    }
    // The scale is global, so it is reset before the checks. At half speed 121 frames take 242
    // calls; the check asks for 240 to allow for rounding at the ends.
    TimeScaleManager::ResetAllValues();
    TimeScaleManager::RecomputeGroups();
    EXPECT_TRUE(e->IsRetired());
    EXPECT_GE(frames, 240);
}

// The finisher's end stands the body upright at its side's place.
TEST_F(Em00c0Made, TheFinisherEndStandsUpright)
{
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    // The body is tipped half a radian about x and its inverse rebuilt to match, so that the
    // checks below can't pass by the body having stood upright from the start.
    D3DXMATRIX tilt;
    D3DXMatrixRotationX(&tilt, 0.5f);
    e->SetRotationMatrix(tilt);
    e->RebuildInverseRotation();
    e->SetAction(cObj::kModeNormal, A::kActFinisherEnd, 0, 1);
    e->ActFinisherEnd();
    const D3DXMATRIX& r = e->RotationMatrix();
    // With the tilt still there _22 would be cos 0.5, about 0.88, and _23 would not be 0. The
    // inverse is checked too, since it is kept beside the rotation and goes stale if only one of
    // them is set. Parameter 1 is the side at positive z.
    EXPECT_FLOAT_EQ(r._22, 1.0f);
    EXPECT_FLOAT_EQ(r._23, 0.0f);
    EXPECT_FLOAT_EQ(e->InverseRotationMatrix()._32, 0.0f);
    EXPECT_FLOAT_EQ(e->Position().z, 26.1f);
}

TEST_F(Em00c0Made, SequenceFlag4EndsTheUnansweredFinisherOnThePlayersSide)
{
    // The sign of the player's z picks the side: 10 gives side 1 and the end place at z = 26.1,
    // -10 gives side 0 and -26.1.
    for (float z : {10.0f, -10.0f}) {
        SCOPED_TRACE(z);
        em00c0* e = Make(0);
        ASSERT_NE(e, nullptr);
        world.Player(enemytest::At(40.0f, 400.0f, z));
        e->Position() = D3DXVECTOR4(90.0f, 420.0f, 0.0f, 1.0f);
        e->SetAction(cObj::kModeNormal, A::kActFinisher, 0, 0);
        int frames = 0;
        for (; frames < 60 && e->action == A::kActFinisher; ++frames)
            StepAll(*e, 1);
        EXPECT_EQ(e->action, A::kActFinisherEnd);
        // The flag's window opens at frame 20 of the motion.
        EXPECT_NEAR(frames, static_cast<int>(demodata::kEm00c0FinisherEndFrame) + 1, 2);
        const int side = z > 0.0f ? 1 : 0;
        EXPECT_EQ(e->parameter, side);
        // The change of action falls at the end of one frame and the end action places the body in
        // its first own frame, so one more step is needed before the position is read.
        StepAll(*e, 1);
        EXPECT_EQ(e->finisherDone, 1);
        EXPECT_FLOAT_EQ(e->Position().x, 88.61f);
        EXPECT_FLOAT_EQ(e->Position().z, side != 0 ? 26.1f : -26.1f);
        e->Retire();
    }
}

TEST_F(Em00c0Made, TheTurretsGlowEndsOverThirtyFramesOnceItStopsTurning)
{
    AddParts();
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    HangParts(*e);
    em00c4* gun = AsEm00c4(e->parts[em00c0::kPartFingerGun].Get());
    ASSERT_NE(gun, nullptr);
    world.Player(enemytest::At(0.0f, 0.0f, 40.0f));
    // Aiming (action 2) turns it every frame: the glow starts once.
    gun->Command(6);
    EXPECT_EQ(gun->action, 6);
    // Action 2 is entered after another command, so the glow checked below comes from aiming and
    // not from the state the turret was made in.
    gun->Command(2);
    for (int f = 0; f < 3; ++f)
        StepAll(*e, 1);
    EXPECT_EQ(gun->glow, 1);
    // The rest does not turn: the glow's effects end over 30 frames.
    gun->Command(0);
    StepAll(*e, 1);
    EXPECT_EQ(gun->action, 0);
    EXPECT_EQ(gun->glow, 0);
    EXPECT_FLOAT_EQ(gun->glowOff, 30.0f);
    // A command from the body's queue lands as the turret's Update starts.
    ObjCommandQueue::Push(gun, em00c4::kCommand, 12);
    gun->Update();
    EXPECT_EQ(gun->action, 0);
    ObjCommandQueue::Push(gun, em00c4::kCommand, 10);
    gun->Update();
    EXPECT_EQ(gun->action, 11);
}

TEST_F(Em00c0Made, TheFlightStaysInItsBox)
{
    em00c0* e = Make(2);
    ASSERT_NE(e, nullptr);
    world.Player(enemytest::At(0.0f, 0.0f, -450.0f));
    // The giant starts one unit inside the x limit and one inside the y limit, turned a quarter
    // round toward the x wall, so that an unclamped step would leave the box within the first
    // frames.
    e->Position() = D3DXVECTOR4(349.0f, 109.0f, 0.0f, 1.0f);
    e->Angles().y = 1.5707964f;
    for (int f = 0; f < 1500; ++f) {
        StepAll(*e, 1);
        // ASSERT stops at the first frame outside the box, so the message names the frame where it
        // went wrong.
        ASSERT_LE(std::fabs(e->Position().x), 350.0f) << f;
        ASSERT_LE(std::fabs(e->Position().y), 110.0f) << f;
    }
    EXPECT_EQ(e->action, A::kActFlight);
    // The player stands at z = -450. Passing -300 shows that the clamp on x and y did not stop the
    // flight itself and that z is free.
    EXPECT_LT(e->Position().z, -300.0f);
}

// ---- the finger missiles, the turret's beam and held child, the skin's
// bone links

TEST(Em00c0Choice, MissileSpawnPointsAlongTheDirection)
{
    // The first two directions are straight down and up, where x and z are both 0 and the yaw has
    // nothing to go by; the pitch alone has to carry them. The others cover single axes and mixed
    // signs.
    const D3DXVECTOR4 dirs[] = {
        {0.0f, -0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f, 0.0f},    {0.5f, 0.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, -0.5f, 0.0f}, {0.3f, -0.2f, 0.3f, 0.0f},   {-0.1f, 0.4f, -0.2f, 0.0f},
    };
    for (const D3DXVECTOR4& d : dirs) {
        SCOPED_TRACE(::testing::Message() << d.x << " " << d.y << " " << d.z);
        const ObjSpawnInfo info = em00c0::MissileSpawn(d);
        EXPECT_FLOAT_EQ(info.scale[0], 2.0f);
        EXPECT_FLOAT_EQ(info.scale[2], 2.0f);
        // Pitch then yaw turn +z onto the direction.
        const float p = info.angles[0], y = info.angles[1];
        // This is where pitch p and then yaw y take +z. For the direction (0, -0.5, 0) the pitch
        // must be +90 degrees, as -sin 90 = -1. The direction is divided by its length because the
        // angles carry none of its speed.
        const D3DXVECTOR3 z(std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y));
        const float n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        EXPECT_NEAR(z.x, d.x / n, 1e-5f);
        EXPECT_NEAR(z.y, d.y / n, 1e-5f);
        EXPECT_NEAR(z.z, d.z / n, 1e-5f);
    }
}

// A player whose shot redirections are counted.
struct cRedirectingPlayer : cStubPlayerView {
    // The object is handed back as it came, so the count is the one effect and the shot flies as
    // it would without the redirection.
    cObj* RedirectTarget(cObj* object) const override
    {
        ++redirects;
        return object;
    }
    mutable int redirects = 0;
};

// A finger shot flashes its muzzle effect on the arm (25 on arm A, 21 on
// arm B, +2, 0, +1, -1 by finger) and sounds at the finger; the giant's is
// handed to the player's redirection.
TEST_F(Em00c0Made, FingerShotsFlashTheirMuzzleSoundAtTheFingerAndTheGiantsRedirect)
{
    AddParts();
    effectobj_test::cSoundLog sounds;
    const cNumberedCues own(false);
    cRedirectingPlayer player;
    player.Position() = player.centre = enemytest::At(0.0f, 0.0f, -60.0f);
    player.hp = 100;
    // The global points at a player on this test's stack, so it has to be cleared before the test
    // returns; the same goes for the other tests that set it by hand.
    gPlayer = &player;
    struct cCase {
        std::int32_t mode;
        int arm, finger, effect, cue, redirects;
    };
    // Arm A's finger 0 gives effect 25 + 2 = 27, arm B's finger 3 gives 21 - 1 = 20 and its finger
    // 1 gives 21 + 0 = 21. The usual size sounds entry 18 and the giant entry 166, which come out
    // as cues 1018 and 1166.
    for (const cCase& c : {cCase{0, 0, 0, 27, 1018, 0}, cCase{0, 1, 3, 20, 1018, 0}, cCase{2, 1, 1, 21, 1166, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.arm << " " << c.finger);
        em00c0* e = Make(c.mode);
        ASSERT_NE(e, nullptr);
        HangParts(*e);
        // One frame puts the arm's bones in their places, as the shot's sound is compared with the
        // finger bone's world position. Sounds that this frame made are cleared before the shot.
        StepAll(*e, 1);
        cGameObj* arm = e->PartIn(c.arm == 0 ? em00c0::kPartArmA : em00c0::kPartArmB);
        ASSERT_NE(arm, nullptr);
        constexpr int kBones[4] = {13, 25, 37, 49};
        const cModelNode* bone = arm->GetBone(kBones[c.finger]);
        ASSERT_NE(bone, nullptr);
        sounds.plays.clear();
        player.redirects = 0;
        e->FireFingerShot(c.arm, c.finger);
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.effect, c.effect);
        EXPECT_EQ(call.parent, arm);
        ASSERT_EQ(sounds.plays.size(), 1u);
        EXPECT_EQ(sounds.plays[0].cue, c.cue);
        EXPECT_EQ(sounds.plays[0].object, nullptr);
        EXPECT_FLOAT_EQ(sounds.plays[0].at.x, bone->world._41);
        EXPECT_FLOAT_EQ(sounds.plays[0].at.y, bone->world._42);
        EXPECT_EQ(player.redirects, c.redirects);
        // The finger gun's shot sounds from the gun with the body's cue 25.
        cGameObj* gun = e->PartIn(em00c0::kPartFingerGun);
        ASSERT_NE(gun, nullptr);
        sounds.plays.clear();
        e->FireFingerGun(0);
        ASSERT_EQ(sounds.plays.size(), 1u);
        EXPECT_EQ(sounds.plays[0].cue, 1025);
        EXPECT_EQ(sounds.plays[0].object, gun);
        e->Retire();
    }
    gPlayer = nullptr;
}

// On the frame its idle motion ends the idle makes no choice while the
// player is hurt (the player's hurt word of its last frame).
TEST_F(Em00c0Made, TheIdleWaitsOutThePlayersHurtAsItsMotionEnds)
{
    cStubPlayerView player;
    player.Position() = player.centre = enemytest::At(0.0f, 0.0f, -30.0f);
    player.hp = 100;
    gPlayer = &player;
    int endFrame = -1;
    {
        em00c0* e = Make(0);
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        // A huge wait keeps the idle from choosing, so the first pass runs undisturbed to the end
        // of its motion and finds the frame where that happens.
        e->chooseWait = 1e9f;
        for (int f = 0; f < 100 && endFrame < 0; ++f) {
            e->ActIdle();
            if (e->motionEnded != 0)
                endFrame = f;
        }
        e->Retire();
    }
    ASSERT_GT(endFrame, 0);
    for (int hurt : {1, 0}) {
        SCOPED_TRACE(hurt);
        em00c0* e = Make(0);
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->chooseWait = 1e9f;
        // The second pass stops one call short of the end frame, then lets the wait run out. The
        // next call is thus the one on which the motion ends, and the hurt word alone decides
        // whether the idle moves on.
        for (int f = 0; f < endFrame; ++f)
            e->ActIdle();
        e->chooseWait = 0.0f;
        player.gimmickBusy[0].store(hurt);
        e->ActIdle();
        EXPECT_EQ(e->motionEnded, 1);
        EXPECT_EQ(e->action == em00c0Actions::kActIdle, hurt != 0);
        e->Retire();
    }
    player.gimmickBusy[0].store(0);
    gPlayer = nullptr;
}

// The arm sweeps lock on at the swinging arm's root: bone 17 for arm A,
// 42 for arm B.
TEST_F(Em00c0Made, TheSweepsLockOnAtTheSwingingArm)
{
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    for (int a : {em00c0Actions::kActSweepA, em00c0Actions::kActSweepB}) {
        SCOPED_TRACE(a);
        e->SetAction(cObj::kModeNormal, a, 0, 0);
        // BeginFrame puts the lock-on back at bone 56, so a sweep has to set its arm's bone anew
        // in every frame; setting it once at its start would last a single frame.
        e->BeginFrame();
        ASSERT_EQ(e->lockOnBone, 56);
        if (a == em00c0Actions::kActSweepA)
            e->ActSweepA();
        else
            e->ActSweepB();
        EXPECT_EQ(e->lockOnBone, a == em00c0Actions::kActSweepA ? 17 : 42);
        EXPECT_EQ(e->subAimBone, e->lockOnBone);
    }
}

// The finger guns' wind-up sounds the body's cue 24 from the gun.
TEST_F(Em00c0Made, TheFingerGunsWindUpSoundsFromTheGun)
{
    AddParts();
    effectobj_test::cSoundLog sounds;
    const cNumberedCues own(false);
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    HangParts(*e);
    cGameObj* gun = e->PartIn(em00c0::kPartFingerGun);
    ASSERT_NE(gun, nullptr);
    // The action is entered at step 3 with the wind-up on and half a frame left on its timer, so a
    // single call at scale 1 runs it out and gives the sound.
    e->SetAction(cObj::kModeNormal, em00c0Actions::kActFingerGuns, 3, 0);
    e->windUp = 1;
    e->actionTimer = 0.5f;
    e->timeScale = 1.0f;
    sounds.plays.clear();
    e->ActFingerGuns();
    ASSERT_EQ(sounds.plays.size(), 1u);
    EXPECT_EQ(sounds.plays[0].cue, 1024);
    EXPECT_EQ(sounds.plays[0].object, gun);
}

// The entrance's and the opening's motions carry the body (root motion).
TEST_F(Em00c0Made, TheEntranceAndTheOpeningFollowTheirRootMotion)
{
    fixtures::Bytes image = demodata::FamilyMotionImage({0x02e, 40, false, 0.5f, 0, 0, 0});
    const MotFile m = MotFile::Make(image.data(), image.size());
    ASSERT_TRUE(m.IsValid());
    for (int a : {em00c0Actions::kActEntrance, em00c0Actions::kActOpening}) {
        SCOPED_TRACE(a);
        em00c0* e = Make(0);
        ASSERT_NE(e, nullptr);
        // Step 1 is entered directly and the test's own motion played over it, so the distance
        // covered comes from a motion known to move its root and not from the demo pack's.
        e->SetAction(cObj::kModeNormal, a, 1, 0);
        e->timeScale = 1.0f;
        e->motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        const D3DXVECTOR4 before = e->Position();
        for (int f = 0; f < 5; ++f) {
            if (a == em00c0Actions::kActEntrance)
                e->ActEntrance();
            else
                e->ActOpening();
        }
        // Distance is measured on the ground and squared, so the test asks for more than 0.1 units
        // in whichever direction the body faces.
        const float dx = e->Position().x - before.x, dz = e->Position().z - before.z;
        EXPECT_GT(dx * dx + dz * dz, 0.01f);
        e->Retire();
    }
}

// The aimed sweep's yaw aim is taken in the body's own facing: with the
// player straight ahead of a body turned a quarter round, nothing to aim.
TEST_F(Em00c0Made, TheYawAimIsTakenInTheBodysFacing)
{
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    e->Angles().y = 1.5707964f;
    e->UpdateMatrices();
    const cModelNode* b59 = e->GetBone(59);
    ASSERT_NE(b59, nullptr);
    cStubPlayerView player;
    // A yaw of a quarter turn points the body's front along world +x, so the player is set 40
    // units from bone 59 along x. An aim taken in world axes would see the player 90 degrees
    // aside, and aimValue would leave 0.
    player.Position() = player.centre = D3DXVECTOR4(b59->world._41 + 40.0f, b59->world._42 - 1.5f, b59->world._43, 1.0f);
    player.hp = 100;
    gPlayer = &player;
    e->timeScale = 1.0f;
    e->aimValue = 0.0f;
    e->YawPitchAim(false);
    EXPECT_NEAR(e->aimValue, 0.0f, 1e-4f);
    gPlayer = nullptr;
}

TEST_F(Em00c0Made, FingerMissilesLaunchFromTheFingerBones)
{
    AddParts();
    ASSERT_TRUE(world.AddPack(demodata::Em00a2Pack(), "em00a2.dat"));
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    HangParts(*e);
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    StepAll(*e, 1);
    cGameObj* arm = e->PartIn(em00c0::kPartArmB);
    ASSERT_NE(arm, nullptr);
    struct cCase {
        int difficulty, finger;
        bool fires;
    };
    // The rows mix inner and outer fingers over the difficulties: finger 2 is silent at 0 and 5
    // but fires at 2, finger 3 is silent at 1 but fires at 4.
    const cCase cases[] = {{0, 0, true}, {0, 1, true}, {0, 2, false}, {1, 3, false},
                           {2, 2, true}, {4, 3, true}, {5, 2, false}, {3, 1, true}};
    constexpr int kBones[4] = {13, 25, 37, 49};
    int made = 0;
    for (const cCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.difficulty << " finger " << c.finger);
        // The difficulty is read at the launch, so it is set before each one; it is global and is
        // put back to 0 after the loop.
        gGameProgress.difficulty = c.difficulty;
        const int before = e->missileCount;
        e->LaunchFingerMissile(1, c.finger);
        EXPECT_EQ(e->missileCount, before + (c.fires ? 1 : 0));
        const std::vector<em00a2*> missiles = world.Missiles();
        // The world's list grows over the cases and is in the order of making, so made is both the
        // count so far and the index of the newest missile.
        ASSERT_EQ(static_cast<int>(missiles.size()), made + (c.fires ? 1 : 0));
        if (!c.fires)
            continue;
        em00a2* m = missiles[static_cast<std::size_t>(made)];
        ++made;
        ASSERT_NE(m, nullptr);
        const cModelNode* bone = arm->GetBone(kBones[c.finger]);
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(m->launched, 1);
        EXPECT_EQ(m->cutSceneRetire, 1);
        EXPECT_EQ(m->noCombo, 0);
        EXPECT_FLOAT_EQ(m->Position().x, bone->world._41);
        EXPECT_FLOAT_EQ(m->Position().y, bone->world._42);
        EXPECT_FLOAT_EQ(m->Position().z, bone->world._43);
        // The speed is the length of the bone's (0, -0.5, 0); no ride, no
        // override point.
        const float len = 0.5f * std::sqrt(bone->world._21 * bone->world._21 + bone->world._22 * bone->world._22 +
                                           bone->world._23 * bone->world._23);
        // The bone's second row carries the scale of the limb, so the speed grows with it; on an
        // unscaled bone it would be 0.5.
        EXPECT_NEAR(m->flight.forward.z, len, 1e-4f);
        EXPECT_FLOAT_EQ(m->flight.overrideTime, 0.0f);
        EXPECT_FLOAT_EQ(m->Scale().x, 2.0f);
        // It flies along its own +z: the finger's -y.
        m->UpdateMatrices();
        const D3DXMATRIX r = m->Root().world;
        // The missile itself is scaled by 2, so its z row is divided by its length before it is
        // compared with the finger's unit direction.
        const float n = std::sqrt(r._31 * r._31 + r._32 * r._32 + r._33 * r._33);
        EXPECT_NEAR(r._31 / n, -bone->world._21 * 0.5f / len, 1e-4f);
        EXPECT_NEAR(r._32 / n, -bone->world._22 * 0.5f / len, 1e-4f);
        EXPECT_NEAR(r._33 / n, -bone->world._23 * 0.5f / len, 1e-4f);
    }
    gGameProgress.difficulty = 0;
    // From the 101st launch on, a missile adds nothing to the combo.
    e->missileCount = 99;
    // The first launch raises the count from 99 to 100 and still adds to the combo; the second
    // makes it 101 and does not. The count is set by hand to spare a hundred launches.
    e->LaunchFingerMissile(0, 0);
    e->LaunchFingerMissile(0, 0);
    EXPECT_EQ(e->missileCount, 101);
    const std::vector<em00a2*> missiles = world.Missiles();
    ASSERT_EQ(static_cast<int>(missiles.size()), made + 2);
    em00a2* hundredth = missiles[static_cast<std::size_t>(made)];
    em00a2* next = missiles[static_cast<std::size_t>(made) + 1];
    EXPECT_EQ(hundredth->noCombo, 0);
    EXPECT_EQ(next->noCombo, 1);
}

TEST_F(Em00c0Made, WithoutTheMissilePackAFingerLaunchesNothing)
{
    AddParts();
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    HangParts(*e);
    StepAll(*e, 1);
    // The launch fails because the missile can't be made, and the count must not rise for it, or
    // missiles that were never fired would use up the hundred that add to the combo.
    e->LaunchFingerMissile(0, 0);
    EXPECT_EQ(e->missileCount, 0);
    EXPECT_TRUE(world.Missiles().empty());
}

TEST_F(Em00c0Made, TheRidePointIsTheRootsFrameAt60Up80Ahead)
{
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    e->Position() = D3DXVECTOR4(10.0f, 2.0f, -5.0f, 1.0f);
    for (float yaw : {0.0f, 1.5707964f, 3.1415927f}) {
        SCOPED_TRACE(yaw);
        e->Angles().y = yaw;
        e->UpdateMatrices();
        const D3DXMATRIX& m = e->Root().world;
        const D3DXVECTOR4 p = e->RideMissileTarget();
        EXPECT_NEAR(p.x, m._41 + 60.0f * m._21 + 80.0f * m._31, 0.05f);
        EXPECT_NEAR(p.y, m._42 + 60.0f * m._22 + 80.0f * m._32, 0.05f);
        EXPECT_NEAR(p.z, m._43 + 60.0f * m._23 + 80.0f * m._33, 0.05f);
        const float dx = p.x - m._41, dy = p.y - m._42, dz = p.z - m._43;
        // 60 squared plus 80 squared is 10000, so the point is 100 units from the root before
        // scaling. Set-up 0 has scale 0.6, which makes it 60 units in the world. The check holds
        // at any yaw and catches an offset added without the scale.
        EXPECT_NEAR(dx * dx + dy * dy + dz * dz, 10000.0f * e->Scale().y * e->Scale().y, 1.0f);
    }
}

TEST_F(Em00c0Made, TheBeamMarksWhereItMeetsTheRoomWhileFlag3IsSet)
{
    AddParts();
    em00c4* gun = AsEm00c4(world.Make(em00c4::kId, ObjSpawnInfo{}));
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->GetBone(em00c4::kBeamBone), nullptr);
    // Turned so that bone 10's z axis points down, then up, 5 above the
    // floor.
    auto aim = [&](float pitch) {
        gun->Position() = D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f);
        gun->Angles() = D3DXVECTOR4(pitch, 0.0f, 0.0f, 0.0f);
        gun->UpdateMatrices();
        return gun->GetBone(em00c4::kBeamBone)->world._32;
    };
    // The sign of the pitch that points the beam down is tried out and not assumed, so the test
    // does not depend on how the demo turret's bone 10 is turned.
    float down = 1.5707964f;
    if (aim(down) > 0.0f)
        down = -down;
    ASSERT_LT(aim(down), -0.9f);
    gun->motion.seq.SetFlagA(3);
    // The count is taken before the call, since the last recorded effect call could otherwise be
    // left from something earlier.
    const int calls = EspManager::EffectMatrixCallCount();
    EXPECT_EQ(gun->UpdateBeam(), 1);
    EXPECT_GT(EspManager::EffectMatrixCallCount(), calls);
    const EspManager::cEffectMatrixCall& hit = EspManager::LastEffectMatrixCall();
    EXPECT_EQ(hit.owner, static_cast<int>(em00c0::kOwner));
    EXPECT_EQ(hit.effect, em00c4::kBeamHitEffect);
    // The mark must lie below the bone's height of 5 and no further down than the beam's length.
    EXPECT_LT(hit.matrix._42, 5.0f);
    EXPECT_GT(hit.matrix._42, 5.0f - em00c4::kBeamLength);
    // Pointing up it meets nothing; without flag 3 it asks nothing.
    aim(-down);
    EXPECT_EQ(gun->UpdateBeam(), 0);
    aim(down);
    // A fresh sequence player has no flags set. The turret is first pointed down again, so the
    // missing flag and not the direction is what stops the beam.
    gun->motion.seq = cSeqPlayer{};
    EXPECT_EQ(gun->UpdateBeam(), 0);
}

TEST_F(Em00c0Made, TheTurretsHeldChildStaysEmptyThroughItsCalls)
{
    AddParts();
    em00c4* gun = AsEm00c4(world.Make(em00c4::kId, ObjSpawnInfo{}));
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->heldChild.Get(), nullptr);
    gun->Disable();
    EXPECT_NE(gun->flags.load() & cObj::kFlagDisabled, 0u);
    gun->Enable();
    EXPECT_EQ(gun->flags.load() & cObj::kFlagDisabled, 0u);
    gun->Release();
    EXPECT_EQ(gun->heldChild.Get(), nullptr);
}

TEST_F(Em00c0Made, TheSkinTakesTheBodysPoseOnItsLinkedBones)
{
    AddParts();
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    HangParts(*e);
    em00c5* skin = AsEm00c5(e->parts[em00c0::kPartArmSkin].Get());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->boneLinkCount, skin->GetBoneCount());
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    e->Position() = D3DXVECTOR4(3.0f, 1.0f, -2.0f, 1.0f);
    StepAll(*e, 2);
    // Bones that the skin or the body lacks are passed over, so the shared ones are counted;
    // without the check at the end a skin with no matching bone would pass with nothing compared.
    int shared = 0;
    for (int i = 0; i < skin->GetBoneCount(); ++i) {
        const int id = skin->GetBoneIdAt(i);
        const cModelNode* own = skin->GetBone(id);
        const cModelNode* body = e->GetBone(id);
        if (own == nullptr || body == nullptr)
            continue;
        ++shared;
        SCOPED_TRACE(id);
        EXPECT_FLOAT_EQ(own->world._41, body->world._41);
        EXPECT_FLOAT_EQ(own->world._42, body->world._42);
        EXPECT_FLOAT_EQ(own->world._43, body->world._43);
        // One entry of the rotation is compared beside the position, as a link that copied the
        // position alone would pass the three checks above.
        EXPECT_FLOAT_EQ(own->world._22, body->world._22);
    }
    EXPECT_GT(shared, 0);
}

// The finisher's slow beat (sequence flag 6) reaches the player as a mark
// at the serial point, never as a write from the boss's phase.
// The room events: in the arena room the entrance raises its first piece
// event at its start and its second as the motion passes frame 138, and
// the finisher's end its side's event once; elsewhere nothing is raised.
TEST_F(Em00c0Made, RoomEventsOnlyInTheArenaRoom)
{
    struct cRaised {
        int event;
        float frame;
    };
    // The event handler is a lambda without captures, so it reaches the list and the boss through
    // statics. They outlive the test, which is why the list is cleared for each room and the
    // pointer reset at the end.
    static std::vector<cRaised> raised;
    static em00c0* boss = nullptr;
    const em00c0::RoomEvent before = em00c0::roomEvent;
    em00c0::roomEvent = [](int event) { raised.push_back({event, boss->motion.GetFrame()}); };
    const auto room = gGameProgress.checkpoint.areaRoom;
    // The same script runs in the arena room and in another one, so the room number is the one
    // thing that can account for the missing events in the second round.
    for (const int roomId : {em00c0::kArenaRoom, 0x191}) {
        SCOPED_TRACE(testing::Message() << std::hex << roomId);
        GameFlags::SetBits(2, 0x1000u);
        gGameProgress.checkpoint.areaRoom = roomId;
        raised.clear();
        boss = Make(1);
        ASSERT_NE(boss, nullptr);
        world.Player(enemytest::At(40.0f, 400.0f, 0.0f));
        em00c0::StartEntrance(boss);
        for (int f = 0; f < 200 && boss->step < 2; ++f)
            StepAll(*boss, 1);
        ASSERT_GE(boss->step, 2);
        for (const int side : {0, 1}) {
            boss->SetAction(cObj::kModeNormal, A::kActFinisherEnd, 0, side);
            StepAll(*boss, 1);
            EXPECT_FLOAT_EQ(boss->actionTimer, 90.0f);
            EXPECT_EQ(boss->motion.GetPlayFlags() & cMotion::kPlayNoCamera, 0u);
            // The end's time is cut from 90 to 1 so that it runs out at once and the frames after
            // it can be checked for the camera flag.
            boss->actionTimer = 1.0f;
            for (int f = 0; f < 30 && boss->action == A::kActFinisherEnd; ++f) {
                StepAll(*boss, 1);
                // The step may have ended the action, and the flag then belongs to the next
                // motion, so the action is looked at again after it.
                if (boss->action == A::kActFinisherEnd) {
                    EXPECT_NE(boss->motion.GetPlayFlags() & cMotion::kPlayNoCamera, 0u) << "its time out";
                }
            }
        }
        if (roomId != em00c0::kArenaRoom) {
            EXPECT_TRUE(raised.empty());
            continue;
        }
        // Two events come from the entrance and one from each side of the finisher's end. The
        // count also shows that a side's event is not raised again in the frames that follow.
        ASSERT_EQ(raised.size(), 4u);
        EXPECT_EQ(raised[0].event, em00c0::kRoomPiecesFirst);
        EXPECT_EQ(raised[1].event, em00c0::kRoomPiecesSecond);
        EXPECT_GE(raised[1].frame, em00c0::kSecondPiecesFrame);
        EXPECT_LT(raised[1].frame, em00c0::kSecondPiecesFrame + 2.0f);
        EXPECT_EQ(raised[2].event, em00c0::kRoomSide0);
        EXPECT_EQ(raised[3].event, em00c0::kRoomSide1);
    }
    gGameProgress.checkpoint.areaRoom = room;
    GameFlags::ClearBits(2, 0x1000u);
    em00c0::roomEvent = before;
    boss = nullptr;
}

TEST_F(Em00c0Made, TheFinishersSlowBeatIsQueuedForThePlayer)
{
    static std::vector<std::uint32_t> handed;
    handed.clear();
    // The hooks are copied and one of them replaced, so the others keep working; the whole set is
    // put back once the frames have run.
    const cObjPlayerHooks before = ObjPlayerHooks();
    cObjPlayerHooks hooks = before;
    hooks.enemyMarks = [](std::uint32_t marks) { handed.push_back(marks); };
    SetObjPlayerHooks(hooks);
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    world.Player(enemytest::At(40.0f, 400.0f, 10.0f));
    e->Position() = D3DXVECTOR4(90.0f, 420.0f, 0.0f, 1.0f);
    // One update before the start delivers marks already waiting, and the list is then cleared, so
    // what follows comes from the finisher.
    TargetManager::Update();
    handed.clear();
    e->SetAction(cObj::kModeNormal, A::kActFinisher, 0, 0);
    int first = -1, slowFrames = 0;
    for (int f = 0; f < 60 && e->action == A::kActFinisher; ++f) {
        StepAll(*e, 1);
        // The size is taken between the boss's step and the manager's update. Growth after it
        // shows that the mark was delivered by the update and not written directly during the
        // step.
        const std::size_t had = handed.size();
        TargetManager::Update();
        if (handed.size() > had && (handed.back() & TargetManager::kPlayerMarkFinisherSlow) != 0) {
            if (first < 0)
                first = f;
            ++slowFrames;
        }
    }
    SetObjPlayerHooks(before);
    // The demo sequence holds flag 6 over frames 12 to 14 of the motion.
    EXPECT_NEAR(first, 12, 2);
    EXPECT_GE(slowFrames, 1);
    // Frames 12 to 14 are three frames, so the mark may come at most three times; more would mean
    // that it stays on after the flag has gone.
    EXPECT_LE(slowFrames, 3);
}

TEST_F(Em00c0Made, TheIdleLayer500RunsOnBothAuxPlayersAtTheBodysScale)
{
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    const MotFile idle = em00c0::Motions().FindMotion(em00c0::kAuxMotion);
    ASSERT_TRUE(idle);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Both players are compared by the address of the motion's data, so they share the one
        // motion in the pack; the flag 2 on the second is their one difference here.
        EXPECT_EQ(e->auxMotion[i].GetMotion().Data(), idle.Data());
        EXPECT_EQ(e->auxMotion[i].GetPlayFlags() & 2u, i == 1 ? 2u : 0u) << "the second mirrored";
    }
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    const float before = e->auxMotion[0].GetFrame();
    StepAll(*e, 3);
    EXPECT_FLOAT_EQ(e->auxMotion[0].GetSpeed(), e->timeScale);
    EXPECT_GT(e->auxMotion[0].GetFrame(), before);
    EXPECT_FLOAT_EQ(e->auxMotion[1].GetFrame(), e->auxMotion[0].GetFrame());
}

} // namespace

namespace {

// The turret's decision draws only what it reads: none while the player is
// within 7, one beyond when it is low and the player ahead, two when it
// sends the turret to a volley.
TEST(Em00c0Parts, TheTurretDecisionDrawsOnlyWhatItReads)
{
    const std::uint32_t saved = gRandom.GetSeed();
    const auto drawsOf = [](float x, float z) {
        // A copy of the generator is taken before the decision and then stepped one draw at a time
        // until its seed equals the real one's. The number of steps is the number of draws made;
        // -1 stands for more than three.
        cRandom probe(gRandom);
        // The comma runs the decision first and reads the seed after it; the cast drops the
        // decision's result, which this test does not look at.
        const std::uint32_t after = (static_cast<void>(em00c4::Decide(x, z)), gRandom.GetSeed());
        for (int n = 0; n <= 3; ++n) {
            if (probe.GetSeed() == after)
                return n;
            probe.RangeInt(0, 100);
        }
        return -1;
    };
    gRandom.SetSeed(12345u);
    EXPECT_EQ(drawsOf(0.0f, -6.9f), 0) << "near, ahead";
    EXPECT_EQ(drawsOf(3.0f, 3.0f), 0) << "near, behind";
    EXPECT_EQ(drawsOf(20.0f, 0.0f), 2) << "far to the side";
    // Far ahead: one draw when it is under 75, two when 75 or more.
    for (std::uint32_t s = 1; s < 64; ++s) {
        gRandom.SetSeed(s);
        cRandom first(gRandom);
        const int draw = first.RangeInt(0, 100);
        // The first draw is foretold from a copy of the generator, so the expected count follows
        // from the seed: a draw of 74 costs one draw, a draw of 75 costs two.
        EXPECT_EQ(drawsOf(0.0f, -20.0f), draw >= 75 ? 2 : 1) << "seed " << s;
    }
    // The generator is shared by the whole program, so its seed is put back to keep this test from
    // changing the draws of later ones.
    gRandom.SetSeed(saved);
}

} // namespace

// A fan shot bends about its frame's x axis after 20 frames, for 5, by
// (r x 10 degrees + 160 degrees) / 5 a frame.
TEST_F(Em00c0Made, TheTurretsFanShotBendsAfterTwentyFrames)
{
    AddParts();
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    HangParts(*e);
    auto* gun = dynamic_cast<em00c4*>(e->PartIn(em00c0::kPartFingerGun));
    ASSERT_NE(gun, nullptr);
    if (gun->GetBone(10) == nullptr || gun->GetBone(0) == nullptr) {
        GTEST_SKIP() << "the demo turret lacks bone 10 or 0";
    }
    gun->FireFanShot(0.3f);
    auto* shot = dynamic_cast<et0002*>(ObjManager::FindByIdIndex(0x60002, 0));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->spinOn, 1);
    EXPECT_FLOAT_EQ(shot->spinDelay, 20.0f);
    EXPECT_FLOAT_EQ(shot->spinTime, 5.0f);
    // r lies between -1 and 1, so the rate lies between (160 - 10) / 5 = 30 and (160 + 10) / 5 =
    // 34 degrees a frame. It is random, which is why a range is checked and not a value.
    EXPECT_GE(shot->spinRate, (2.7925267f - 0.17453292f) * 0.2f - 1e-5f);
    EXPECT_LE(shot->spinRate, (2.7925267f + 0.17453292f) * 0.2f + 1e-5f);
    // Along (0, 0, 1.5) of the frame turned by (10 degrees, 0, the roll) in
    // axis order 5 before bone 0.
    D3DXMATRIX turn, frame;
    MatrixRotationEuler(&turn, D3DXVECTOR3(0.17453292f, 0.0f, 0.3f), EULER_ZYX);
    // The turn is multiplied in before the bone's matrix, so it happens in the bone's own frame.
    // Its roll of 0.3 is the angle given to FireFanShot, and the third row of the result is the
    // shot's direction.
    D3DXMatrixMultiply(&frame, &turn, &gun->GetBone(0)->world);
    EXPECT_NEAR(shot->velocity.x, 1.5f * frame._31, 1e-4f);
    EXPECT_NEAR(shot->velocity.y, 1.5f * frame._32, 1e-4f);
    EXPECT_NEAR(shot->velocity.z, 1.5f * frame._33, 1e-4f);
    // The close strike's effect 35 is its sub-variant 0.
    gun->SetAction(cObj::kModeNormal, 7, 0, 0);
    gun->ActCloseStrike();
    EXPECT_EQ(EspManager::LastEffectCall().effect, 35);
    EXPECT_EQ(EspManager::LastEffectCall().subVariant, 0);
    // It rides the motion's second effect handle: the next motion ends it.
    EXPECT_EQ(EspManager::LastEffectCall().handle, &gun->motionEffects.effectB);
    const EspInstance* strike = gun->motionEffects.effectB.First();
    ASSERT_NE(strike, nullptr);
    ASSERT_TRUE(strike->IsAlive());
    gun->PlayTurret(0x001, -1);
    // The effect may have left the handle or still be in it but dead, and either counts as ended.
    // Without this an old strike effect would go on over the next motion.
    EXPECT_TRUE(gun->motionEffects.effectB.First() == nullptr || !strike->IsAlive());
}

// A limb's lock-on segment moves both its lock-on and its second aim bone;
// a window of any kind counts as an active attack.
TEST_F(Em00c0Made, ALimbsSegmentMovesBothAimBonesAndAnyWindowIsAnAttack)
{
    AddParts();
    em00c0* e = Make(0);
    ASSERT_NE(e, nullptr);
    HangParts(*e);
    auto* limb = dynamic_cast<em00c1*>(e->PartIn(em00c0::kPartArmA));
    ASSERT_NE(limb, nullptr);
    struct cCase {
        int segment, bone;
    };
    // Segments 1 to 3 give bones 25, 37 and 49. Segment 0 and the out-of-range 7 both give bone
    // 13, so a bad number still leaves a valid lock-on.
    for (const cCase& c : {cCase{1, 25}, cCase{2, 37}, cCase{3, 49}, cCase{0, 13}, cCase{7, 13}}) {
        limb->SelectLockOnSegment(c.segment);
        EXPECT_EQ(limb->lockOnBone, c.bone) << c.segment;
        EXPECT_EQ(limb->subAimBone, c.bone) << c.segment;
    }
    const fixtures::Bytes seq = enemytest::WindowSequence({0});
    const MotFile m = em00c1::MotionSet(1).FindMotion(0x001);
    ASSERT_TRUE(m.IsValid());
    limb->motion.PlaySeq(m, seq.data(), seq.size(), 0.0f, 0.0f, 1.0f, 0, 0);
    limb->motion.Update();
    limb->timeScale = 1.0f;
    // The motion is updated first so that the window is open at its current frame; PostUpdate then
    // reads it and sets what HasActiveAttack reports.
    limb->PostUpdate();
    EXPECT_EQ(limb->HasActiveAttack(), 1) << "a kind-0 window";
}
