// The own kicks on scripted pads: the fixture player with the authored
// hand and kick motions walks the kick strings, holds and leaves the
// hold-to-fire kicks, plunges, chains flurries, hovers, flies and stomps.

#include "EnemyDouble.h"
#include "KickFixture.h"

#include "player/action/KickStep.h"
#include "obj/ObjHeap.h"
#include "scene/ComboManager.h"
#include "fixtures/motion/SeqWriter.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct KicksTest : ::testing::Test {
    player_test::cHandWorld w;
    pl0000* p = nullptr;
    std::uint32_t H = 0;
    std::uint32_t F = 0;

    void SetUp() override
    {
        ASSERT_TRUE(w.MakeWith(player_test::KickMotionPack()));
        p = w.p;
        H = w.Button(0);
        F = w.Button(1);
        // A zero mask would turn Frame(F) into an idle frame, so tests that expect no kick could
        // pass for the wrong reason; the setup stops here instead.
        ASSERT_NE(F, 0u);
    }
    void Frame(std::uint32_t down = 0) { w.Frame(down); }
    void SetFootCode(int code)
    {
        // Slot 1 of the active set holds the foot weapon and slot 0 the hand weapon. The set is
        // looked up on each call, so the code lands in the set the player is using at that moment.
        gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 1, code);
    }
    bool A(int n) const { return p->motion.seq.TestFlagA(n) != 0; }
    // High in the air (at the height), falling.
    void Airborne(float height = 40.0f, bool keepCombo = false)
    {
        // Resetting puts the next kick at the start of a string. A test that needs the node
        // reached on the ground to survive the jump passes keepCombo.
        if (!keepCombo)
            p->ResetCombo(0);
        // Both positions are written together, so the jump to the new height leaves no
        // displacement between the previous and the current one.
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, height, 0.0f, 1.0f);
        p->groundFlag = 0;
        p->mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // The third argument is the step and the fourth the parameter, so this is the fall with
        // parameter 2 from step 0. The frame after it runs the fall once, which means a kick
        // started next begins slightly below the given height and with a little gravity in the
        // velocity.
        p->SetAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
        Frame();
    }
    // Enters the action at step 0 and runs one frame, so the start has already been executed on
    // return. Timers armed by that start are read with one frame gone, which is why checks on them
    // allow a difference of 1.
    void Start(int action, int parameter = 0)
    {
        p->SetPlayerAction(pl0000::kModeNormal, action, 0, parameter);
        Frame();
    }
    // Frames until the kick's cancel window (A4) is open.
    void UntilCancel(int n = 60)
    {
        // Step 0 never counts as open, whatever A4 says. When the n frames run out the helper
        // returns without a failure, so a window that did not open shows up in the caller's next
        // check.
        for (int f = 0; f < n && !(p->step >= 1 && A(4)); ++f)
            Frame();
    }
    // One frame split at the post-update: whether a sphere was posted.
    bool SphereFrame(std::uint32_t down = 0)
    {
        // Both edges are taken from the old down word, so down is written last. With F already
        // held, down = F gives pressed 0 and released 0; with nothing held it gives pressed F;
        // with down = 0 after F it gives released F.
        gPadCombined.pressed = down & ~gPadCombined.down;
        gPadCombined.released = gPadCombined.down & ~down;
        gPadCombined.down = down;
        p->PreUpdate();
        p->Update();
        // The request is read between Update and PostUpdate, so the answer does not depend on what
        // PostUpdate leaves of it. This is the reason the frame is spelled out here rather than
        // run through w.Frame.
        const bool sphere = p->mAttackRequest.kind == kAttackRequestSphere;
        if (sphere) {
            // The size, type and power are those of the dive kick's landing wave, and they are
            // checked only in a frame that posts a sphere. Kicks with other spheres go through
            // SphereFrameAny.
            EXPECT_FLOAT_EQ(p->mAttackRequest.size, 2.0f);
            EXPECT_EQ(p->mAttackRequest.type, 258);
            EXPECT_EQ(p->mAttackRequest.power, 200);
        }
        p->PostUpdate();
        return sphere;
    }
    // The same split frame for any sphere.
    bool SphereFrameAny()
    {
        // The released word is cleared as well, so a button held in the frame before gives no
        // release edge here.
        gPadCombined.pressed = gPadCombined.released = gPadCombined.down = 0;
        p->PreUpdate();
        p->Update();
        const bool sphere = p->mAttackRequest.kind == kAttackRequestSphere;
        p->PostUpdate();
        return sphere;
    }
    bool Playing(int number) { return p->IsPlayingMotion("pl0010.dat", number); }
    // Text for failure messages: the action, parameter, step and combo node at the moment of the
    // check, since these four tell where a string or a hold went astray.
    std::string Where() const
    {
        return "action " + std::to_string(p->action) + " p" + std::to_string(p->parameter) + " step " +
               std::to_string(p->step) + " node " + std::to_string(p->mComboNode);
    }
};

TEST_F(KicksTest, FootPressesWalkTheKickStrings)
{
    // K, KK, KKK, then the fourth press restarts at K.
    const int params[] = {0, 1, 2, 0};
    // Parameters 0, 1 and 2 of action 78 sit at nodes 6, 7 and 8. The last entry is 6 again
    // because node 8 has no further kick on a foot press.
    const std::uint32_t nodes[] = {6, 7, 8, 6};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        Frame(F);
        ASSERT_EQ(p->action, 78) << Where();
        EXPECT_EQ(p->parameter, params[k]) << Where();
        EXPECT_EQ(p->mComboNode, nodes[k]);
        // These are read in the same frame as the press, so the kick has to raise its attack flag
        // and set its windows in its first frame and not a frame later.
        EXPECT_EQ(p->frame.frameAttacking, 1);
        EXPECT_EQ(p->windows.length[1], 10);
        EXPECT_EQ(p->mPauseWindowAlt, 1);
        // The next press has to fall inside the cancel window to continue the string. After the
        // last pass this leaves the player in K at node 6, which is what the air part below starts
        // from.
        UntilCancel();
    }
    // An air K at a node without an air move (after K) restarts at 82.
    Airborne(40.0f, true);
    // Airborne was told to keep the combo. If the node were 0 here, the press would start a fresh
    // string and the check would no longer show a restart from K.
    ASSERT_EQ(p->mComboNode, 6u);
    Frame(F);
    EXPECT_EQ(p->action, 82) << Where();
    EXPECT_EQ(p->mComboNode, 6u);
}

TEST_F(KicksTest, APausedKickAfterAPunchIsTheHoverKick)
{
    // The same punch is followed by the same foot press, and only the moment differs: with the
    // pause flag up the press gives 70, otherwise 79. The delayed pass runs first, so the plain
    // pass also shows that no pause is left over from it.
    for (bool delayed : {true, false}) {
        SCOPED_TRACE(delayed ? "delayed" : "plain");
        p->ResetCombo(0);
        p->EndAction(1);
        Frame();
        Frame(H);
        ASSERT_EQ(p->action, 55) << Where() << " grounded " << p->IsGrounded();
        Frame();
        if (delayed) {
            // The hand hit's follow-through opens B21 (the hand moves set
            // the alternate window).
            for (int f = 0; f < 60 && p->mComboPause == 0; ++f)
                Frame();
            ASSERT_EQ(p->mComboPause, 1);
        } else {
            // The plain press waits only for step 4 of the punch and does not look at the pause
            // flag.
            for (int f = 0; f < 60 && p->step < 4; ++f)
                Frame();
        }
        Frame(F);
        EXPECT_EQ(p->action, delayed ? 70 : 79) << Where();
        // Runs on until the player stands on the ground, is not falling and is out of actions 70
        // to 94. The hover kick leaves the ground, and the next pass expects action 55 from its
        // hand press, so the player has to be back down first.
        for (int f = 0; f < 300 && !(p->IsGrounded() != 0 && p->action != pl0000::kActionFall &&
                                     (p->action < 70 || p->action > 94));
             ++f)
            Frame();
    }
}

TEST_F(KicksTest, TheHoldExtensionNeedsTenFramesAndEndsOnAHandPress)
{
    struct Case {
        int held;
        bool extends;
    };
    // 9 frames are one short of the ten the hold needs. The other case is held for 24 frames here
    // and goes on holding in the loop below.
    for (const Case c : {Case{9, false}, Case{10 + 14, true}}) {
        SCOPED_TRACE(c.held);
        p->ResetCombo(0);
        p->EndAction(1);
        Frame();
        bool extended = false;
        for (int f = 0; f < c.held; ++f) {
            Frame(F);
            // Step 3 is noted in every frame because a kick may pass through it between two
            // checks; looking only at the end would miss a short hold.
            extended = extended || p->step == 3;
        }
        // The loop does not stop at step 3. In the holding case it keeps F down for up to 40 more
        // frames, 64 in all, and the check after it then shows that the kick is still in its hold.
        for (int f = 0; f < 40 && p->action == 78 && p->step < 4; ++f) {
            Frame(c.extends ? F : 0);
            extended = extended || p->step == 3;
        }
        EXPECT_EQ(extended, c.extends) << Where();
        if (c.extends) {
            ASSERT_EQ(p->step, 3) << Where();
            // F stays down while H is added, so the jump to step 5 can come only from the hand
            // press and not from a release.
            Frame(F | H);
            EXPECT_EQ(p->action, 78);
            EXPECT_EQ(p->step, 5) << "the hand press ends the hold in its frame";
        }
        for (int f = 0; f < 60 && p->action == 78; ++f)
            Frame();
    }
}

TEST_F(KicksTest, ARepelTurnsEveryKickIntoTheRepelReaction)
{
    struct Case {
        int action;
        int parameter;
        bool air;
        int repel;
        // The hand code matters for one row: action 79 is repelled with parameter 2 by default and
        // with parameter 3 when the hand weapon is code 9. Rows that leave it out get code 0.
        int handCode = 0;
    };
    const Case cases[] = {{78, 0, false, 2}, {79, 0, false, 2}, {79, 0, false, 3, 9}, {80, 0, false, 2}, {81, 0, false, 3},
                          {77, 0, false, 3}, {90, 0, false, 3}, {89, 1, false, 2}, {89, 0, false, 3},
                          {93, 0, true, 3},  {92, 0, true, 2},  {92, 2, true, 3},  {70, 0, false, 2},
                          {87, 0, false, 3}, {83, 0, false, 2}, {82, 0, true, 2},  {74, 0, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The hand code is set for every case before the kick starts, so the code 9 of one row
        // does not carry over into the next.
        gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, c.handCode);
        if (c.air)
            Airborne();
        else {
            p->EndAction(1);
            Frame();
        }
        Start(c.action, c.parameter);
        ASSERT_EQ(p->action, c.action) << Where();
        // The flag is raised by hand, with no enemy involved, and one frame has to be enough for
        // the kick to give way to action 410.
        p->repelledFlag = 1;
        Frame();
        EXPECT_EQ(p->action, 410) << Where();
        EXPECT_EQ(p->parameter, c.repel);
        // The flag has to be down before the action ends and the next frame runs, or the following
        // case would begin with a repel still pending.
        p->repelledFlag = 0;
        p->EndAction(1);
        Frame();
    }
    gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, 0);
}

// The plunging finisher (84) ends at A2 as the stick family does; the dive
// kick (82) has no A2 end.
TEST_F(KicksTest, ThePlungingFinisherEndsAtA2AndTheDiveKickDoesNot)
{
    // The kick is put straight into step 1 and given an unbound sequencer whose one raised flag is
    // A2. CheckKick is called alone, with no frame around it, so a change of action can come only
    // from that check.
    for (const int action : {84, 82}) {
        Airborne();
        p->SetAction(pl0000::kModeNormal, action, 1, 0);
        p->repelledFlag = 0;
        p->motion.seq = cSeqPlayer{};
        p->motion.seq.SetFlagA(2);
        // The stick value is made very large so that the stick's part of the condition is met for
        // both kicks, and the difference between them rests on the kick itself.
        p->stick.mStickMag2 = 1000000.0f;
        p->CheckKick();
        // The finisher goes over into action 11, while the dive kick has to stay in 82 under the
        // very same input.
        EXPECT_EQ(p->action, action == 84 ? 11 : 82) << action;
        // The forced flag and stick are cleared before the next full frame, which would otherwise
        // act on them.
        p->motion.seq = cSeqPlayer{};
        p->stick.mStickMag2 = 0.0f;
        p->EndAction(1);
        Frame();
    }
}

// The string kicks' props at A25: the placed props only in the prop mode,
// the prop attacks always (79 only in the prop mode).
TEST_F(KicksTest, TheStringKicksPlaceTheirPropsAtA25)
{
    cGameProgress::SetFlagSet3(5);
    struct cCase {
        int action, parameter;
        // The first column is the expectation with propMode 1, the second with propMode 0. Action
        // 78 with {true, false} places its prop in mode 1 and nothing in mode 0; action 80 with
        // {true, true} gets something in both.
        bool placedInPropMode, attackAlways;
    };
    const cCase cases[] = {{78, 0, true, false}, {78, 2, true, false}, {79, 0, true, false}, {80, 0, true, true},
                           {81, 0, true, true},  {90, 0, true, false}, {77, 0, true, true},  {89, 0, true, false},
                           {89, 2, true, true},  {93, 0, true, false}, {92, 2, true, true}};
    for (const cCase& c : cases)
        for (const int mode : {1, 0}) {
            // The row is looked up by action and parameter together, since 89 and 92 behave
            // differently by parameter. It is dereferenced below, so a missing row has to stop the
            // test here.
            const kick_step::cKickRow* row = kick_step::RowOf(c.action, c.parameter);
            ASSERT_NE(row, nullptr) << c.action;
            p->SetAction(pl0000::kModeNormal, c.action, 1, c.parameter);
            p->propMode = mode;
            // This timer serves as the witness in the prop tests: it is set to zero, the prop
            // function is called, and a positive value afterwards means that something was placed.
            p->mNoAttackTimer = 0.0f;
            p->motion.seq = cSeqPlayer{};
            p->motion.seq.SetFlagA(25);
            kick_step::KickProps(*p, *row);
            const bool expected = mode == 1 ? c.placedInPropMode : c.attackAlways;
            EXPECT_EQ(p->mNoAttackTimer > 0.0f, expected) << c.action << " " << c.parameter << " mode " << mode;
        }
    p->motion.seq = cSeqPlayer{};
    p->propMode = 0;
    cGameProgress::ClearFlagSet3(5);
    p->EndAction(1);
}

// The finishers and flurries place their prop attacks at A25; the
// flurries' kicks place a prop every 15 frames in the prop mode; the air
// kicks that hang clear the ground pull.
TEST_F(KicksTest, TheFinishersAndFlurriesPlaceTheirPropsAndTheHangingKicksClearTheGroundPull)
{
    cGameProgress::SetFlagSet3(5);
    for (const bool a25 : {true, false}) {
        // Finisher and flurry are tested at their own steps, 83 at step 3 and 87 at step 7. The
        // A25 flag raised once below serves both calls, because the sequencer is not replaced
        // between them.
        p->SetAction(pl0000::kModeNormal, 83, 3, 0);
        p->motion.seq = cSeqPlayer{};
        if (a25)
            p->motion.seq.SetFlagA(25);
        p->mNoAttackTimer = 0.0f;
        kick_step::FinisherProp(*p);
        EXPECT_EQ(p->mNoAttackTimer > 0.0f, a25);
        p->SetAction(pl0000::kModeNormal, 87, 7, 0);
        p->mNoAttackTimer = 0.0f;
        kick_step::FlurryProps(*p);
        EXPECT_EQ(p->mNoAttackTimer > 0.0f, a25);
    }
    p->motion.seq = cSeqPlayer{};
    for (const int mode : {1, 0}) {
        p->propMode = mode;
        p->SetAction(pl0000::kModeNormal, 87, 3, 0);
        // The flurry's work slots start from zero, so the first prop is due in call 0. One every
        // 15 calls then gives 0, 15 and 30.
        p->actionWork.SetFloat(14, 0.0f);
        p->actionWork.SetInt(6, 0);
        std::vector<int> at;
        // 31 calls, numbered 0 to 30, are the fewest that reach the third prop. The timer is
        // zeroed before each call, so a positive value belongs to that call and not to an earlier
        // prop.
        for (int f = 0; f < 31; ++f) {
            p->mNoAttackTimer = 0.0f;
            kick_step::FlurryProps(*p);
            if (p->mNoAttackTimer > 0.0f)
                at.push_back(f);
        }
        const std::vector<int> expected = mode == 1 ? std::vector<int>{0, 15, 30} : std::vector<int>{};
        EXPECT_EQ(at, expected) << mode;
    }
    p->propMode = 0;
    cGameProgress::ClearFlagSet3(5);
    // 82 and 84 are run in the air and have to clear the ground pull; 83 is the counterexample and
    // has to leave it set.
    for (const int action : {82, 84, 83}) {
        if (action != 83)
            Airborne();
        p->SetAction(pl0000::kModeNormal, action, 1, 0);
        // The pull is raised by hand and the handler is then called straight from the action
        // table. Nothing else of a frame runs in between, so a cleared value is the handler's own
        // doing.
        p->frame.groundSnap = 1;
        (p->*pl0000::ActionExecTable()[static_cast<std::size_t>(action)])();
        EXPECT_EQ(p->frame.groundSnap, action == 83 ? 1 : 0) << action;
        p->EndAction(1);
        Frame();
    }
}

// The spinning hover kick: on the ground the skates' start takes its
// sequence from their own pack (not loaded here: no sequence), in the air
// and in 71 the own one; its prop at A25.
TEST_F(KicksTest, TheHoverKickTakesTheFootWeaponsSequencesAndPlacesItsProp)
{
    const int set = gGameProgress.weaponSets.GetActiveSet();
    struct cCase {
        int action, footCode, step;
        bool bound;
    };
    // The second case differs from the first only in the foot code, and the third keeps code 8 but
    // uses action 71. Together they show that both the code and the action decide whether the
    // sequence is bound.
    for (const cCase c : {cCase{70, 0, 0, true}, cCase{70, 8, 0, false}, cCase{71, 8, 0, true}}) {
        gGameProgress.weaponSets.SetWeapon(set, 1, c.footCode);
        p->SetAction(pl0000::kModeNormal, c.action, c.step, 0);
        (p->*pl0000::ActionExecTable()[static_cast<std::size_t>(c.action)])();
        EXPECT_EQ(p->motion.seq.IsBound() != 0, c.bound)
            << c.action << " code " << c.footCode << " step " << c.step << " grounded " << p->IsGrounded() << " foot "
            << p->FootCode() << " " << p->step;
        p->EndAction(1);
        Frame();
    }
    gGameProgress.weaponSets.SetWeapon(set, 1, 0);
    cGameProgress::SetFlagSet3(5);
    struct cProp {
        int action, mode;
        bool placed;
    };
    // Action 70 places its prop only with propMode 1, while 71 does so with propMode 0 too. Both
    // are put at step 5 with A25 raised by hand.
    for (const cProp c : {cProp{70, 1, true}, cProp{70, 0, false}, cProp{71, 0, true}}) {
        p->SetAction(pl0000::kModeNormal, c.action, 5, 0);
        p->propMode = c.mode;
        p->motion.seq = cSeqPlayer{};
        p->motion.seq.SetFlagA(25);
        p->mNoAttackTimer = 0.0f;
        kick_step::HoverKickProps(*p);
        EXPECT_EQ(p->mNoAttackTimer > 0.0f, c.placed) << c.action << " " << c.mode;
    }
    p->motion.seq = cSeqPlayer{};
    p->propMode = 0;
    cGameProgress::ClearFlagSet3(5);
    p->EndAction(1);
}

// The command kicks: once their 15-frame lock has run out a target more
// than 10 degrees off the facing is dropped; 74 places prop 45 in the prop
// mode and 76 its prop attack when powered; the flying kick clears the
// ground pull outside B0; the rising kick keeps its carry point.
TEST_F(KicksTest, TheCommandKicksDropAStrayTargetAfterTheirLockAndPlaceTheirProps)
{
    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    const float yaw = p->Angles().y;
    // Behind the player: far off the facing.
    target->Position() = D3DXVECTOR4(p->Position().x - 3.0f * std::sin(yaw), p->Position().y,
                                     p->Position().z - 3.0f * std::cos(yaw), 1.0f);
    // Slot 13 of the action work is the lock that is still running. With 5 left the target is kept
    // although it stands directly behind the player, 180 degrees off; with 0 left the same target
    // is dropped.
    for (const float lock : {5.0f, 0.0f}) {
        p->mAttackTarget = target;
        p->actionWork.SetFloat(13, lock);
        kick_step::LockOrDropTarget(*p);
        EXPECT_EQ(p->mAttackTarget == nullptr, lock <= 0.0f) << lock;
    }
    // The player's pointer is cleared before the object is destroyed, so that no later frame can
    // reach it.
    p->mAttackTarget = nullptr;
    target->Destroy(true);

    cGameProgress::SetFlagSet3(5);
    struct cCase {
        int action, mode, powered;
        bool placed;
    };
    // For 74 the prop mode decides and for 76 the powered value in work slot 1. The last row gives
    // 76 the prop mode without power and expects nothing, so the mode alone is not enough.
    for (const cCase c : {cCase{74, 1, 0, true}, cCase{74, 0, 0, false}, cCase{76, 0, 1, true}, cCase{76, 1, 0, false}}) {
        p->SetAction(pl0000::kModeNormal, c.action, 1, 0);
        p->propMode = c.mode;
        p->actionWork.SetInt(1, c.powered);
        p->motion.seq = cSeqPlayer{};
        p->motion.seq.SetFlagA(25);
        p->mNoAttackTimer = 0.0f;
        kick_step::CommandKickProps(*p);
        EXPECT_EQ(p->mNoAttackTimer > 0.0f, c.placed) << c.action << " " << c.mode << " " << c.powered;
    }
    p->motion.seq = cSeqPlayer{};
    p->propMode = 0;
    cGameProgress::ClearFlagSet3(5);

    Airborne();
    p->SetAction(pl0000::kModeNormal, 73, 1, 0);
    p->actionWork.SetFloat(8, 30.0f);
    p->frame.groundSnap = 1;
    (p->*pl0000::ActionExecTable()[73])();
    EXPECT_EQ(p->frame.groundSnap, 0);
    // 99 is a marker far from the player, who was put at x = 0. If the rising kick did not write
    // the point, the difference below would be about 99 and not under 5.
    p->kickPoint = D3DXVECTOR4(99.0f, 99.0f, 99.0f, 1.0f);
    p->SetAction(pl0000::kModeNormal, 72, 1, 0);
    (p->*pl0000::ActionExecTable()[72])();
    EXPECT_LT(std::fabs(p->kickPoint.x - p->Position().x), 5.0f) << "the carry point follows the player";
    p->EndAction(1);
    Frame();
}

// PPPK starts the companion weapon timer (40) unless the hand weapon is
// code 2 or 16.
TEST_F(KicksTest, PPPKStartsNoCompanionTimerWithHandCodesTwoAndSixteen)
{
    for (const int code : {0, 2, 16}) {
        gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, code);
        // Step 0 is set and the handler is called once, without a full frame, because the timer is
        // armed by the start of the kick.
        p->SetAction(pl0000::kModeNormal, 89, 0, 0);
        (p->*pl0000::ActionExecTable()[89])();
        // Work slot 14 holds the timer. The check asks for more than 30 rather than exactly 40,
        // while the two excepted codes have to leave it at exactly zero.
        if (code == 0)
            EXPECT_GT(p->actionWork.Float(14), 30.0f);
        else
            EXPECT_EQ(p->actionWork.Float(14), 0.0f) << code;
        p->EndAction(1);
    }
    gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 0, 0);
}

TEST_F(KicksTest, TheFirstKickArmsTheRightFootGunByTheFootCode)
{
    // Codes 1, 7 and 13 wait 40 frames for the first shot and the others 30. The aim slot is
    // active in both groups, so only the delay tells them apart.
    for (int code : {1, 7, 13, 0, 2}) {
        SCOPED_TRACE(code);
        SetFootCode(code);
        p->EndAction(1);
        Frame();
        Start(78, 0);
        ASSERT_EQ(p->action, 78);
        EXPECT_NE(p->CurrentAim(2).mActive, 0);
        const bool gun = code == 1 || code == 7 || code == 13;
        // Armed at the start; one frame of the kick has passed.
        EXPECT_NEAR(p->CurrentAim(2).mFireTimer, gun ? 40.0f : 30.0f, 1.0f);
    }
    SetFootCode(0);
}

TEST_F(KicksTest, TheThirdKickPlaysItsHoldToTheEnd)
{
    for (int param : {2, 0}) {
        SCOPED_TRACE(param);
        p->EndAction(1);
        Frame();
        // The action is set without a frame of its own, unlike in Start, so F is down from the
        // kick's very first frame.
        p->SetPlayerAction(pl0000::kModeNormal, 78, 0, param);
        for (int f = 0; f < 60 && p->step != 3; ++f)
            Frame(F);
        ASSERT_EQ(p->step, 3) << Where();
        Frame();  // released
        // The frame just run is the first one after the release, so the count starts at 1. With
        // parameter 0 the kick has already left step 3 by then, the loop is not entered and the
        // count stays 1.
        int frames = 1;
        while (p->step == 3 && frames < 100) {
            Frame();
            ++frames;
        }
        // The motion's length is lowered by 30 frames of slack. The bound still lies far from the
        // single frame of the other case if the hold really plays on.
        if (param == 2)
            EXPECT_GE(frames, demodata::kKickHoldOnceFrames - 30) << "the hold motion plays on";
        else
            EXPECT_EQ(frames, 1) << "released, the hold ends";
        for (int f = 0; f < 60 && p->action == 78; ++f)
            Frame();
    }
}

TEST_F(KicksTest, AirPpkBouncesUpOnAHit)
{
    Airborne();
    Start(93);
    ASSERT_EQ(p->action, 93);
    EXPECT_NEAR(p->mVelocity.y, 0.06f, 0.02f) << "the start lifts";
    // The hit is reported by hand in the first volume and ExecKick is called alone. No gravity is
    // added in between, which lets the bounce be compared with exactly 0.12, while the lift of the
    // start above needs a tolerance.
    p->mSeqVolume[0].hit.store(1);
    p->ExecKick();
    EXPECT_FLOAT_EQ(p->mVelocity.y, 0.12f);
    EXPECT_EQ(p->frame.frameAttackHit, 1);
}

TEST_F(KicksTest, TheDiveKickLandsWithAShockWaveOnlyAfterALongFall)
{
    struct Case {
        float height;
        bool sphere;
    };
    // The two heights lie on either side of the fall length that brings the wave: from 2 the
    // landing posts no sphere, from 14 it posts one.
    for (const Case c : {Case{2.0f, false}, Case{14.0f, true}}) {
        SCOPED_TRACE(c.height);
        Airborne(c.height);
        Start(82);
        ASSERT_EQ(p->action, 82);
        for (int f = 0; f < 80 && p->step < 5 && p->action == 82; ++f)
            Frame();
        ASSERT_EQ(p->step, 5) << Where();
        int spheres = 0;
        int at = -1;
        // Ten frames are watched although the sphere is due in the third, so that a second one
        // would be counted too. SphereFrame runs the whole frame itself, and no other frame call
        // may stand in this loop.
        for (int f = 1; f <= 10 && p->action == 82; ++f) {
            if (SphereFrame()) {
                ++spheres;
                at = f;
            }
        }
        EXPECT_EQ(spheres, c.sphere ? 1 : 0);
        if (c.sphere) {
            EXPECT_EQ(at, 3) << "three frames into the landing (its first frame counted)";
        }
        for (int f = 0; f < 60 && p->action == 82; ++f)
            Frame();
    }
}

TEST_F(KicksTest, APlungeWithoutGroundFallsAfter45Frames)
{
    for (int action : {82, 84}) {
        SCOPED_TRACE(action);
        // From a height of 400 the plunge does not meet the ground before its time is up. Step 3
        // is the plunge itself, and the count below starts only there.
        Airborne(400.0f);
        Start(action);
        for (int f = 0; f < 200 && p->action == action && p->step < 3; ++f)
            Frame();
        ASSERT_EQ(p->step, 3) << Where();
        int frames = 0;
        while (p->action == action && frames < 100) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(p->action, pl0000::kActionFall);
        EXPECT_EQ(p->parameter, 2);
        // 46 is the 45 frames of the plunge and the one in which the action changes; the 2 allows
        // for where the count begins.
        EXPECT_NEAR(frames, 46, 2);
    }
}

TEST_F(KicksTest, FlurriesChainTheirKicksAndFinishByThePresses)
{
    struct Case {
        bool air;
        int pressEvery;  // 0: none
        int finisher;
    };
    // The presses during the flurry choose its finisher: on the ground 0x157 without and 0x15f
    // with presses, in the air 0x1d2 without and 0x1d3 with them.
    const Case cases[] = {{false, 0, 0x157}, {false, 3, 0x15f}, {true, 0, 0x1d2}, {true, 3, 0x1d3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.air) + " " + std::to_string(c.pressEvery));
        if (c.air)
            Airborne(400.0f);
        else {
            p->EndAction(1);
            Frame();
        }
        const int action = c.air ? 91 : 87;
        Start(action);
        std::vector<int> kicks;
        const int ground[] = {0x155, 0x154, 0x156};
        const int air[] = {0x1ce, 0x1cf, 0x1d0, 0x1d1};
        bool finished = false;
        for (int f = 0; f < 200 && p->action == action; ++f) {
            // A press needs a new edge, so F is down in frames 0, 3, 6 and so on and up in the two
            // between. The test for zero comes first, which also keeps the remainder from dividing
            // by zero.
            const bool press = c.pressEvery > 0 && f % c.pressEvery == 0;
            Frame(press ? F : 0);
            if (c.air) {
                // The fall is stopped after every frame, so the air flurry is not cut short by the
                // ground before its finisher.
                p->mVelocity.y = 0.0f;
                for (int m : air)
                    if (Playing(m) && (kicks.empty() || p->step == 3 || p->step == 5) &&
                        (kicks.empty() || kicks.back() != m))
                        kicks.push_back(m);
            } else {
                // A motion is noted only when it differs from the last one noted. A kick that
                // plays for many frames gives one entry, and 0x154 can appear again after 0x156.
                for (int m : ground)
                    if (Playing(m) && (kicks.empty() || kicks.back() != m))
                        kicks.push_back(m);
            }
            finished = finished || Playing(c.finisher);
        }
        EXPECT_TRUE(finished) << Where();
        if (!c.air && c.pressEvery > 0) {
            const std::vector<int> order = {0x155, 0x154, 0x156, 0x154, 0x155};
            // The first five entries are copied below, so the list must have at least that many or
            // the range would run past its end.
            ASSERT_GE(kicks.size(), order.size());
            EXPECT_EQ(std::vector<int>(kicks.begin(), kicks.begin() + 5), order);
        }
        p->EndAction(1);
        Frame();
    }
}

TEST_F(KicksTest, TheHoverKickLiftsWhileJumpsRemainAndHoversInItsSpin)
{
    for (int jumps : {0, 1, 2}) {
        SCOPED_TRACE(jumps);
        p->EndAction(1);
        Frame();
        p->SetPlayerAction(pl0000::kModeNormal, 70, 0, 0);
        // The count is written after the action is set and before its first frame, so the start of
        // the kick already works with it.
        p->mJumpCount = jumps;
        Frame(F);
        for (int f = 0; f < 60 && p->step < 3; ++f)
            Frame(F);
        ASSERT_EQ(p->step, 3) << Where();
        // One jump is used up while any remain: 0 becomes 1 and 1 becomes 2, both with a lift. At
        // 2 the count stays and no lift is asked for.
        EXPECT_EQ(p->mJumpCount, jumps < 2 ? jumps + 1 : 2);
        if (jumps < 2) {
            EXPECT_GT(p->mVelocity.y, 0.2f) << "lifted";
        }
        for (int f = 0; f < 60 && p->step < 5; ++f)
            Frame(F);
        ASSERT_EQ(p->step, 5) << Where();
        for (int f = 0; f < 5; ++f) {
            Frame(F);
            // Set to 0 by the kick; only this frame's gravity is in it.
            EXPECT_GT(p->mVelocity.y, -2.0f * p->mGravity) << "hovers";
        }
        for (int f = 0; f < 200 && p->action == 70; ++f)
            Frame();
        EXPECT_EQ(p->action == 70, false);
        p->mJumpCount = 0;
    }
}

TEST_F(KicksTest, TheFlyingKickFliesAlongTheFacingOrTowardTheTarget)
{
    // The manager has to be up before a target can be added to it. It is shut down only after both
    // passes, when the target has been destroyed.
    TargetManager::Init();
    for (bool withTarget : {false, true}) {
        SCOPED_TRACE(withTarget);
        Airborne(40.0f);
        const float yaw = p->Angles().y;
        p->targetAngle = yaw;
        cGameObj* target = nullptr;
        if (withTarget) {
            target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
            ASSERT_NE(target, nullptr);
            target->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
            target->hp = 10;
            // The target stands 3 units ahead along the facing and 1 above the starting height of
            // 40, so the expected flight has both a forward and an upward part.
            target->centre = D3DXVECTOR4(3.0f * std::sin(yaw), 41.0f, 3.0f * std::cos(yaw), 1.0f);
            target->Position() = target->centre;
            ASSERT_EQ(TargetManager::Add(target), 1);
        }
        // Under lock-on the attack takes the lock target.
        p->mLockOnHeld = 1;
        p->mLockTarget = p->mAttackTarget = target;
        p->SetPlayerAction(pl0000::kModeNormal, 73, 0, 0);
        // The start's frame; the flight velocity is set while B0 is on.
        const D3DXVECTOR4 from = p->Position();
        p->ExecKick();
        // Losing the target here would send the kick along its facing, and the velocity checks
        // would then compare the wrong case.
        ASSERT_EQ(p->mAttackTarget, target);
        const D3DXVECTOR4& v = p->mVelocity;
        if (!withTarget) {
            // Without a target the flight is level, with a speed of 0.45 along targetAngle, which
            // was set equal to the facing above.
            EXPECT_NEAR(v.x, 0.45f * std::sin(p->targetAngle), 1e-4f);
            EXPECT_NEAR(v.z, 0.45f * std::cos(p->targetAngle), 1e-4f);
            EXPECT_NEAR(v.y, 0.0f, 1e-6f);
        } else {
            // The aim is 0.3 below the target's centre and the speed is 0.6. From a height of 40
            // the difference is 3 forward and 0.7 up with a length of about 3.08, which gives
            // about 0.58 forward and 0.14 up.
            D3DXVECTOR4 d(target->centre.x - from.x, target->centre.y - 0.3f - from.y, target->centre.z - from.z, 0);
            const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            EXPECT_NEAR(v.x, d.x / len * 0.6f, 1e-4f);
            EXPECT_NEAR(v.y, d.y / len * 0.6f, 1e-4f);
            EXPECT_NEAR(v.z, d.z / len * 0.6f, 1e-4f);
        }
        // The attack and lock targets are both let go before the frame and the destruction below,
        // since each of them points to the same object.
        p->mAttackTarget = p->mLockTarget = nullptr;
        p->mLockOnHeld = 0;
        p->EndAction(1);
        Frame();
        if (target != nullptr)
            target->Destroy(true);
    }
    TargetManager::Shutdown();
}

TEST_F(KicksTest, TheCommandKickFinishesOnlyAfterAFullHold)
{
    for (bool full : {true, false}) {
        SCOPED_TRACE(full);
        p->EndAction(1);
        Frame();
        Start(74);
        EXPECT_EQ(p->mLastMoveIndex, 5249);
        for (int f = 0; f < 60 && p->step != 3; ++f)
            Frame(F);
        ASSERT_EQ(p->step, 3) << Where();
        bool finish = false;
        bool recovery = false;
        for (int f = 0; f < 120 && p->action == 74; ++f) {
            // The condition groups as full or f < 5. The full case holds F throughout, the other
            // releases it after five more frames and so leaves the hold early.
            Frame(full || f < 5 ? F : 0);
            finish = finish || Playing(0x14e);
            recovery = recovery || Playing(0x14d);
        }
        // The two motions exclude each other: a full hold has to show 0x14e and never 0x14d, an
        // early release the reverse.
        EXPECT_EQ(finish, full);
        EXPECT_EQ(recovery, !full);
    }
}

TEST_F(KicksTest, TheStompEndsAfterTheTenthWithTheFinishingDamage)
{
    ComboManager::Restore();
    auto* partner = ObjNew<player_test::cEnemyDouble>(ObjManager::Heap().GetHeap());
    ASSERT_NE(partner, nullptr);
    partner->Position() = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
    partner->hp = 10;
    // The partner has to be in place before the action starts, as the stomp works on it.
    p->partnerObject = partner;
    Start(94);
    ASSERT_EQ(p->action, 94);
    int stomps = 0;
    for (int f = 0; f < 2000 && p->action == 94; ++f) {
        // Presses are made only while A6 is on, and only in even frames, so that the button comes
        // up between them and each press is a new edge.
        const bool press = A(6) && f % 2 == 0;
        const int before = p->actionWork.Int(1);
        Frame(press ? F : 0);
        // Work slot 1 counts down, and each drop is one stomp. The last stomp has already changed
        // the action when this is checked, so it is not counted and ten stomps give 9.
        if (p->action == 94 && p->actionWork.Int(1) < before)
            ++stomps;
    }
    EXPECT_EQ(p->action, 410);
    EXPECT_EQ(p->parameter, 2);
    EXPECT_EQ(stomps, 9) << "the tenth ends the action";
    EXPECT_FLOAT_EQ(partner->damageTotal, 100000000.0f);
    p->partnerObject = nullptr;
    ComboManager::Shutdown();
}

// The stomp's frames freeze the combo and thin the foot gun's scatter; a
// partner that has retired is let go.
TEST_F(KicksTest, TheStompFreezesTheComboAndLetsARetiredPartnerGo)
{
    ComboManager::Restore();
    cGameProgress::SetFlagSet3(5);
    cGameObj* partner = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(partner, nullptr);
    p->partnerObject = partner;
    // The partner is retired while the player still points to it. One call of the handler then has
    // to clear the pointer, and the object itself is destroyed by the test afterwards.
    partner->Retire();
    p->SetAction(pl0000::kModeNormal, 94, 5, 0);
    p->frame.frameComboFreeze = p->frame.frameFewerPellets = 0;
    p->mNoAttackTimer = 0.0f;
    (p->*pl0000::ActionExecTable()[94])();
    EXPECT_EQ(p->frame.frameComboFreeze, 1);
    EXPECT_EQ(p->frame.frameFewerPellets, 1);
    EXPECT_EQ(p->partnerObject, nullptr);
    partner->Destroy(true);
    // The evade kick's rise leaves the ground: no ground pull.
    p->SetAction(pl0000::kModeNormal, 85, 1, 0);
    p->frame.groundSnap = 1;
    (p->*pl0000::ActionExecTable()[85])();
    EXPECT_EQ(p->frame.groundSnap, 0);
    cGameProgress::ClearFlagSet3(5);
    p->EndAction(1);
    Frame();
    ComboManager::Shutdown();
}

// The evade kick and the stomp hold the player out of a current: each frame
// disarms its push; another kick leaves it armed.
TEST_F(KicksTest, TheEvadeKickAndTheStompHoldThePlayerOutOfTheCurrent)
{
    struct cCase {
        int action, step;
        bool pushed;
    };
    // 85 and 94 have to disarm the push; 86 is the counterexample, which lets it through under the
    // same setting.
    for (const cCase c : {cCase{85, 1, false}, cCase{94, 5, false}, cCase{86, 3, true}}) {
        p->SetAction(pl0000::kModeNormal, c.action, c.step, 0);
        p->areaKind = cGameObj::kAreaCurrent;
        p->driftEnabled() = 1;
        (p->*pl0000::ActionExecTable()[static_cast<std::size_t>(c.action)])();
        // Taken after the handler has run, so that movement made by the kick itself is not
        // mistaken for the push.
        const D3DXVECTOR4 before = p->Position();
        // The push is along x alone, so comparing x is enough. Even a push that was held off arms
        // the drift again, which means that disarming once at the start of a kick would last for
        // only one frame.
        p->ApplyPushVector(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(p->Position().x != before.x, c.pushed) << c.action;
        EXPECT_EQ(p->driftEnabled(), 1u) << "the push arms it again " << c.action;
    }
    p->areaKind = cGameObj::kAreaNone;
    p->EndAction(1);
    Frame();
}

// A window of kind 6 open in the kick step of 71 and 80 puts the combo into
// its score mode; another kind, or another kick, does not.
TEST_F(KicksTest, AKindSixWindowInTheHoverKickAndEightySetsTheScoreMode)
{
    struct cCase {
        int action;
        std::int16_t kind;
        int mode;
    };
    // Kind 6 gives mode 2 in 71 and 80. The third row changes the kind and the fourth the kick,
    // and either change alone has to leave the mode at 0.
    for (const cCase c : {cCase{71, 6, 2}, cCase{80, 6, 2}, cCase{80, 3, 0}, cCase{77, 6, 0}}) {
        fixtures::SeqSpec spec;
        fixtures::SeqWindowSpec window;
        // The window spans 0 to 1000, so the frames 4 and 5 set below lie well inside it and the
        // only thing left to decide is its kind.
        window.start = 0.0f;
        window.end = 1000.0f;
        window.kind = c.kind;
        spec.windows = {window};
        // The sequencer is bound to a pointer into this buffer. The buffer therefore has to live
        // until the sequencer is replaced at the end of the pass.
        const fixtures::Bytes bytes = fixtures::WriteSeq(spec);
        ComboManager::ClearScoreMode();
        p->SetAction(pl0000::kModeNormal, c.action, 1, 0);
        p->motion.seq = cSeqPlayer{};
        p->motion.seq.Bind(bytes.data(), bytes.size());
        p->motion.seq.SetFrames(4.0f, 5.0f, 1000.0f);
        (p->*pl0000::ActionExecTable()[static_cast<std::size_t>(c.action)])();
        EXPECT_EQ(ComboManager::ScoreMode(), c.mode) << c.action << " " << c.kind;
        p->motion.seq = cSeqPlayer{};
    }
    ComboManager::ClearScoreMode();
    p->EndAction(1);
    Frame();
}

TEST_F(KicksTest, TheAirFootSpecialLeavesItsSpinWhenReleased)
{
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        Airborne(400.0f);
        Start(88);
        for (int f = 0; f < 60 && p->step < 3; ++f)
            Frame(held ? F : 0);
        ASSERT_EQ(p->step, 3) << Where();
        int spinFrames = 0;
        while (p->step == 3 && spinFrames < 100) {
            Frame(held ? F : 0);
            ++spinFrames;
        }
        // At the end of the first spin a held button leads into the loop at step 5, a released one
        // straight to step 7.
        EXPECT_EQ(p->step, held ? 5 : 7) << Where();
        if (!held) {
            EXPECT_TRUE(Playing(0x15a));
        }
        int loop = 0;
        // After a release the step is already 7, so this loop does not run and its count stays 0.
        while (p->step == 5 && loop < 400) {
            Frame(F);
            ++loop;
        }
        if (held) {
            EXPECT_NEAR(loop, 4 * demodata::kKickSpinFrames, 8) << "four more ends of the spin";
        }
        p->EndAction(1);
        Frame();
    }
}

} // namespace

namespace {

TEST_F(KicksTest, TheSpinningGunKickPostsThreeSpheresFourFramesApart)
{
    for (int param : {0, 1}) {
        SCOPED_TRACE(param);
        p->EndAction(1);
        Frame();
        Start(86, param);
        ASSERT_EQ(p->step, 1) << Where();
        // The spin starts in the frame the first motion ends.
        std::vector<int> at;
        int spin = 0;
        // The count covers the first motion and the spin, up to the frame that leaves step 3.
        // Since only differences between the noted frames are checked, the length of the first
        // motion does not matter.
        for (int f = 0; f < 200 && p->step <= 3; ++f) {
            if (SphereFrameAny())
                at.push_back(f);
            spin += p->step == 3 ? 1 : 0;
        }
        // The entries are read by index below, so a missing sphere has to stop the test here.
        ASSERT_EQ(at.size(), 3u);
        EXPECT_EQ(at[1] - at[0], 4);
        EXPECT_EQ(at[2] - at[1], 4);
        // Parameter 1 halves the spin from 40 to 20 frames, yet the three spheres keep their
        // number and distance.
        EXPECT_NEAR(spin, param != 0 ? 20 : 40, 1) << "the spin's length";
        for (int f = 0; f < 60 && p->action == 86; ++f)
            Frame();
    }
}

TEST_F(KicksTest, TheTechniqueSevenKickRecordsItsMoveByGroundOrAir)
{
    for (bool air : {false, true}) {
        SCOPED_TRACE(air);
        if (air)
            Airborne();
        else {
            p->EndAction(1);
            Frame();
        }
        Start(76);
        EXPECT_EQ(p->action, 76);
        // The action is the same in both cases and only the recorded move differs: 5251 on the
        // ground and 5277 in the air. The combo node stays 0 because the kick takes no place in a
        // string.
        EXPECT_EQ(p->mLastMoveIndex, air ? 5277 : 5251);
        EXPECT_EQ(p->mComboNode, 0u);
        for (int f = 0; f < 60 && p->action == 76; ++f)
            Frame();
        EXPECT_NE(p->action, 76) << "one running step to the motion's end";
    }
}

} // namespace

namespace {

TEST_F(KicksTest, TheRisingKickRecordsItsMoveAndLiftsAtItsLunge)
{
    Airborne(40.0f);
    Start(72);
    ASSERT_EQ(p->action, 72);
    EXPECT_EQ(p->mLastMoveIndex, 5282);
    EXPECT_NE(p->CurrentAim(2).mActive, 0);
    // 20 degrees are 20 * pi / 180 = 0.349066 in radians, and the minus sign turns the aim down.
    EXPECT_NEAR(p->CurrentAim(2).mLookOffset.x, -0.349066f, 1e-5f) << "20 degrees down";
    // Held, the kick goes on into the hold with the foot gun.
    bool held = false;
    for (int f = 0; f < 60 && p->action == 72; ++f) {
        Frame(F);
        held = held || p->step == 3;
    }
    EXPECT_TRUE(held) << Where();
    EXPECT_EQ(p->partnerFinisherStarted, 1);
}

} // namespace

namespace {

TEST_F(KicksTest, ThePpkkkHoldTurnsTheHandGunBehind)
{
    const int set = gGameProgress.weaponSets.GetActiveSet();
    for (int hand : {1, 0}) {
        SCOPED_TRACE(hand);
        gGameProgress.weaponSets.SetWeapon(set, 0, hand);
        p->EndAction(1);
        Frame();
        Start(81);
        // The delay is 38 with hand code 1 and 16 with code 0. One frame has passed in Start,
        // which the tolerance of 1 covers.
        EXPECT_NEAR(p->CurrentAim(0).mFireTimer, hand == 1 ? 38.0f : 16.0f, 1.0f) << "gun hands wait longer";
        EXPECT_NEAR(p->CurrentAim(0).mLookOffset.y, 3.14159265f, 1e-4f);
        for (int f = 0; f < 60 && p->step != 3; ++f)
            Frame(F);
        ASSERT_EQ(p->step, 3) << Where();
        // Gun hands arm S0 again at the hold, turned by a half turn.
        if (hand == 1) {
            EXPECT_NE(p->CurrentAim(0).mActive, 0);
            EXPECT_NEAR(p->CurrentAim(0).mLookOffset.y, 3.14159265f, 1e-4f);
        }
        for (int f = 0; f < 100 && p->action == 81; ++f)
            Frame();
    }
    gGameProgress.weaponSets.SetWeapon(set, 0, 0);
}

} // namespace

namespace {

// The evade kick runs from an evade with technique 14 owned; the frames
// spent in its barrage and the barrage shot count by frame.
struct EvadeKickRun {
    std::vector<int> steps;
    std::vector<int> shots;  // the shot count after each barrage frame
    // The greatest height above the position at the start of the kick, not a height in the world.
    float leapHeight = 0.0f;
    // 0 means that no move has been recorded yet; Run fills it once, from the first frame beyond
    // step 0.
    int lastMove = 0;
};

// The kick pack with the four evade motions (looped idles, so the evade
// lasts).
fixtures::Bytes EvadeKickPack()
{
    std::vector<fixtures::DatMember> members{{"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())}};
    for (const char* n : {"pl0010_018.mot", "pl0010_019.mot", "pl0010_01a.mot", "pl0010_01b.mot"})
        members.push_back({n, "mot", fixtures::WriteMot(player_test::IdleMotion())});
    for (fixtures::DatMember& m : demodata::HandMotionMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : demodata::KickMotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

// Uses its own SetUp in place of the one in KicksTest, because the world has to be built with the
// pack that also holds the evade motions. Flag 14 of set 3 gives the player the technique.
struct EvadeKickTest : KicksTest {
    void SetUp() override
    {
        ASSERT_TRUE(w.MakeWith(EvadeKickPack()));
        p = w.p;
        H = w.Button(0);
        F = w.Button(1);
        cGameProgress::SetFlagSet3(14);
    }
    void TearDown() override
    {
        // Undone here rather than in the tests, so that the technique and the foot code are also
        // put back when a test stops at a failed assertion.
        cGameProgress::DisableTechnique(14);
        SetFootCode(0);
    }
    EvadeKickRun Run()
    {
        EvadeKickRun r;
        p->EndAction(1);
        Frame();
        Start(17);
        EXPECT_EQ(p->action, 17);
        // The press comes while the evade is running and has to turn it into the kick within the
        // same frame.
        Frame(F);
        EXPECT_EQ(p->action, 85) << Where();
        const float ground = p->Position().y;
        // The state is recorded first and the frame is run last, so the frame that entered 85 is
        // looked at too and nothing is recorded after the action has ended.
        for (int f = 0; f < 600 && p->action == 85; ++f) {
            if (p->step != 0 && r.lastMove == 0)
                r.lastMove = p->mLastMoveIndex;
            // Step 0 runs in the first frame of 85.
            if (p->step != 0 && (r.steps.empty() || r.steps.back() != p->step))
                r.steps.push_back(p->step);
            if (p->step == 3)
                r.shots.push_back(p->actionWork.Int(0));
            r.leapHeight = std::max(r.leapHeight, p->Position().y - ground);
            Frame();
        }
        return r;
    }
};

TEST_F(EvadeKickTest, AFootPressInTheEvadeLeapsRainsShotsDivesAndSlams)
{
    const EvadeKickRun r = Run();
    EXPECT_NE(p->action, 85) << Where();
    EXPECT_EQ(r.lastMove, 5259);
    EXPECT_EQ(r.steps, (std::vector<int>{1, 3, 5, 7})) << "rise, barrage, dive, slam";
    EXPECT_NEAR(static_cast<float>(r.shots.size()), 20.0f, 1.0f) << "20 frames of barrage";
    EXPECT_NEAR(r.leapHeight, 8.0f, 0.5f);
}

TEST_F(EvadeKickTest, WithoutTheTechniqueAFootPressKeepsTheEvade)
{
    cGameProgress::DisableTechnique(14);
    p->EndAction(1);
    Frame();
    Start(17);
    Frame(F);
    EXPECT_EQ(p->action, 17) << Where();
}

TEST_F(EvadeKickTest, TheBarrageShootsByTheFootCode)
{
    struct Case {
        int code;
        int every;  // frames between shots once they start
    };
    // Codes 2 and 4 shoot in every frame, 0 and 17 in every fourth and 1 in every fifteenth.
    for (const Case c : {Case{2, 1}, Case{4, 1}, Case{0, 4}, Case{17, 4}, Case{1, 15}}) {
        SCOPED_TRACE(c.code);
        SetFootCode(c.code);
        const EvadeKickRun r = Run();
        std::vector<int> at;
        // A shot is a rise of the count from one frame to the next. Counts of 0, 0, 1, 1, 1, 1, 2
        // give shots at 2 and 6, which are 4 apart. A shot in the first frame has no count before
        // it and is added separately below.
        for (std::size_t f = 1; f < r.shots.size(); ++f)
            if (r.shots[f] > r.shots[f - 1])
                at.push_back(static_cast<int>(f));
        if (!r.shots.empty() && r.shots[0] > 0)
            at.insert(at.begin(), 0);
        // One shot is enough here, since with 15 frames between them a barrage of about 20 frames
        // has room for two at most.
        ASSERT_GE(at.size(), 1u);
        for (std::size_t i = 1; i < at.size(); ++i)
            EXPECT_EQ(at[i] - at[i - 1], c.every);
        if (c.every == 1) {
            // The gaps alone would not notice shots that stop early. Here every frame from the
            // first shot on has to have one: 20 frames with the first shot at 3 need 17 shots.
            EXPECT_EQ(static_cast<int>(at.size()), static_cast<int>(r.shots.size()) - at[0]) << "every frame";
        }
    }
}

// The rapid-fire kick's hold: with foot codes 1, 13 and 7 each shot resets
// the hold to 5 frames, so it outlasts its 60 frames of firing and ends 5
// frames after the last shot; other codes keep the 60-frame hold.
TEST_F(KicksTest, TheRapidFireKicksShotsKeepItsHoldFiveFrames)
{
    for (int code : {1, 13, 7, 0, 4}) {
        SCOPED_TRACE(code);
        SetFootCode(code);
        p->EndAction(1);
        Frame();
        Start(75);
        ASSERT_EQ(p->action, 75);
        for (int f = 0; f < 60 && p->step != 3; ++f)
            Frame(F);
        ASSERT_EQ(p->step, 3) << Where();
        int hold = 0;
        int sinceReset = -1;
        int resets = 0;
        // Work slot 8 is the time left in the hold. It normally runs down, so a rise between two
        // frames can only be a reset by a shot.
        float before = p->actionWork.Float(8);
        while (p->action == 75 && p->step == 3 && hold < 100) {
            Frame(F);
            ++hold;
            const float now = p->actionWork.Float(8);
            if (now > before) {
                ++resets;
                EXPECT_FLOAT_EQ(now, 5.0f);
                EXPECT_FLOAT_EQ(p->attackHoldExtend, 5.0f);
                // Stays at -1 until the first reset and afterwards counts the frames since the
                // latest one. When the hold ends it tells how long the hold outlived its last
                // shot.
                sinceReset = 0;
            } else if (sinceReset >= 0) {
                ++sinceReset;
            }
            before = now;
        }
        const bool keeps = code == 1 || code == 13 || code == 7;
        EXPECT_EQ(resets > 0, keeps);
        if (keeps) {
            EXPECT_GT(hold, 60) << "the shots outlast the hold";
            EXPECT_LE(sinceReset, 6) << "the hold ends 5 frames after the last shot";
        } else {
            EXPECT_NEAR(hold, 60, 2);
        }
        for (int f = 0; f < 100 && p->action == 75; ++f)
            Frame();
    }
    SetFootCode(0);
}

TEST_F(KicksTest, TheRapidFireKickSkipsItsHoldWithFootCodesTwoThreeAndSixteen)
{
    for (int code : {2, 3, 16, 0}) {
        SCOPED_TRACE(code);
        SetFootCode(code);
        p->EndAction(1);
        Frame();
        Start(75);
        bool held = false;
        for (int f = 0; f < 200 && p->action == 75; ++f) {
            Frame(F);
            // 0x247 is the motion of the hold. F is down for the whole kick, so where it does not
            // appear it is the foot code that skips it, and code 0 shows that the same input does
            // reach it.
            held = held || Playing(0x247);
        }
        EXPECT_EQ(held, code == 0);
    }
    SetFootCode(0);
}

} // namespace
