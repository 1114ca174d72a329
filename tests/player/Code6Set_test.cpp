// The set of codes 6 and 14 on scripted pads: the fixture player with the
// set's motions ("wp00ac.dat", "wp00ad.dat" and the shared ones) plays the
// held-fire strings, the form switches and the foot moves; the move table
// is checked against the set's own tables.

#include "Code6Fixture.h"
#include "SetTestSteps.h"

#include "demodata/DemoCode6Motions.h"
#include "demodata/DemoKickMotions.h"
#include "effectobj/et0004.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "player/PlayerMoveTable.h"
#include "player/action/wset/HeldFire.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "weapon/cPlayerWeapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using wset::HeldFire;

using code6_test::Code6Test;

// ---- the move table against the set's tables

struct cMoveCase {
    // Added to the start of a block, this gives the entry's place in the move table.
    int moveCode;
    int action[4];     // first form ground, air, second form ground, air (-1 none)
    int parameter[4];
};
// Example: move code 8 gives 132 with parameter 2 on the ground and 133 in the air for the first
// form, and 138 and 139 for the second. Where the action is -1 the parameter is a filler that is
// not compared.
constexpr cMoveCase kHandMoves[] = {
    {0, {132, 133, 138, 139}, {0, 0, 0, 0}},    {4, {132, 133, 138, 139}, {1, 1, 1, 1}},
    {8, {132, 133, 138, 139}, {2, 2, 2, 2}},    {12, {-1, -1, 138, 139}, {0, 0, 3, 3}},
    {16, {-1, -1, 147, 148}, {0, 0, 0, 0}},     {9, {158, 159, 164, -1}, {0, 0, 0, 0}},
    {17, {-1, -1, 164, -1}, {0, 0, 0, 0}},      {13, {155, -1, 161, -1}, {0, 0, 0, 0}},
    {5, {155, -1, 155, -1}, {0, 0, 0, 0}},      {25, {155, -1, 155, -1}, {0, 0, 0, 0}},
    {37, {155, -1, 155, -1}, {0, 0, 0, 0}},     {45, {155, -1, 155, -1}, {0, 0, 0, 0}},
    {29, {161, -1, 161, -1}, {0, 0, 0, 0}},     {53, {161, -1, 161, -1}, {0, 0, 0, 0}},
    {40, {161, 161, 161, 161}, {0, 0, 0, 0}},   {48, {161, 161, 161, 161}, {0, 0, 0, 0}},
    {36, {160, -1, 160, -1}, {0, 0, 0, 0}},
};
// First foot form ground, second foot form ground, air (either form).
struct cFootCase {
    int moveCode;
    int action[3];
    int parameter[3];
};
// Example: move code 26 gives 137 with parameter 1 in the first foot form and 136 with parameter 1
// in the second, and has no air entry. The air column serves both forms.
constexpr cFootCase kFootMoves[] = {
    {2, {137, 136, 144}, {0, 0, 0}},  {26, {137, 136, -1}, {1, 1, 0}}, {30, {137, 136, -1}, {2, 2, 0}},
    {6, {141, 141, 144}, {0, 0, 0}},  {10, {151, 151, 154}, {0, 0, 0}}, {11, {142, 142, -1}, {0, 0, 0}},
    {14, {150, 150, 153}, {0, 0, 0}}, {15, {149, 149, 152}, {0, 0, 0}}, {18, {149, 149, 152}, {0, 0, 0}},
    {22, {145, 145, 146}, {0, 0, 0}}, {42, {140, 140, -1}, {0, 0, 0}},  {46, {143, 143, -1}, {0, 0, 0}},
    {50, {150, 150, 153}, {1, 1, 1}}, {54, {150, 150, 153}, {2, 2, 2}},
};

// Looks up an entry as hand block, foot block, air half and move code added together, so both
// table tests share one way of forming the index. The two block flags stay false in every lookup.
const cPlayerMove& MoveAt(int hand, int handForm, int foot, int footForm, bool air, int code)
{
    const int handBlock = pl0000::MoveHandBlock(hand, handForm, false, false);
    return PlayerMoveTable::At(handBlock + pl0000::MoveFootBlock(foot, footForm) +
                               (air ? PlayerMoveTable::kAirHalf : 0) + code);
}

TEST(Code6MoveTable, BothCodesReachTheSetsHandEntriesInBothFormsOnTheGroundAndInTheAir)
{
    for (int code : {6, 14})
        for (const cMoveCase& c : kHandMoves)
            for (int column = 0; column < 4; ++column) {
                // Columns 0 and 1 are the first form on the ground and in the air, and columns 2
                // and 3 the same for the second form.
                const int form = column / 2;
                const bool air = column % 2 == 1;
                const cPlayerMove& m = MoveAt(code, form, 0, 0, air, c.moveCode);
                SCOPED_TRACE("code " + std::to_string(code) + " move " + std::to_string(c.moveCode) + " form " +
                             std::to_string(form) + (air ? " air" : " ground"));
                EXPECT_EQ(m.action, c.action[column]);
                // An absent entry has no meaningful parameter or step, so these are compared only
                // where an action exists. Step 0 means the action starts from its beginning.
                if (c.action[column] >= 0) {
                    EXPECT_EQ(m.parameter, c.parameter[column]);
                    EXPECT_EQ(m.step, 0);
                }
            }
}

TEST(Code6MoveTable, TheFootMovesJoinEveryHandBlockWithoutAirEntriesFor26And30)
{
    // Hand codes: none, 2, 6 in both forms, 14, 9 (not deployed).
    struct cHand {
        int code, form;
        bool hasLongStrings;  // move codes 18 and 22 are reachable
    };
    // Of these hands only code 6 in its first form lacks move codes 18 and 22, so those two must
    // be absent there whatever the foot has.
    const cHand hands[] = {{0, 0, true}, {2, 0, true}, {6, 0, false}, {6, 1, true}, {14, 1, true}, {9, 0, true}};
    for (const cHand& h : hands)
        for (int foot : {6, 14})
            for (const cFootCase& c : kFootMoves)
                for (int column = 0; column < 4; ++column) {
                    // Columns 0 and 1 are the ground with the first and second foot form, and
                    // columns 2 and 3 the air with the same two forms.
                    const int footForm = column == 1 ? 1 : column == 3 ? 1 : 0;
                    const bool air = column >= 2;
                    // In the air index 2 is used for either foot form, so both air columns must
                    // give the same action.
                    const int expected = c.action[air ? 2 : footForm];
                    const cPlayerMove& m = MoveAt(h.code, h.form, foot, footForm, air, c.moveCode);
                    SCOPED_TRACE("hand " + std::to_string(h.code) + "/" + std::to_string(h.form) + " foot " +
                                 std::to_string(foot) + "/" + std::to_string(footForm) + " move " +
                                 std::to_string(c.moveCode) + (air ? " air" : ""));
                    if (!h.hasLongStrings && (c.moveCode == 18 || c.moveCode == 22)) {
                        EXPECT_FALSE(m.Present());
                        continue;
                    }
                    EXPECT_EQ(m.action, expected);
                    if (expected >= 0) {
                        EXPECT_EQ(m.parameter, c.parameter[air ? 2 : footForm]);
                    }
                }
}

// ---- the check rows

TEST_F(Code6Test, ARecoilTakesTheActionsParameterAndTheFormSwitchesHaveNone)
{
    struct cCase {
        int action, parameter;
        int recoil;  // -1: none
    };
    // 138 and 139 appear with two parameters each, because their recoil changes within the string:
    // 138 gives 1 at parameter 1 but 0 at parameter 3.
    const cCase cases[] = {
        {132, 2, 0}, {133, 0, 0}, {134, 0, -1}, {135, 0, -1}, {136, 1, 2}, {137, 0, 0}, {138, 1, 1}, {138, 3, 0},
        {139, 0, 1}, {139, 3, 0}, {140, 0, 3}, {141, 0, 2}, {143, 0, 3}, {144, 0, 2}, {147, 0, 3},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " p" + std::to_string(c.parameter));
        Fresh();
        p->SetAction(pl0000::kModeNormal, c.action, 1, c.parameter);
        p->repelledFlag = 1;
        // Calls the check on its own instead of running a frame, so no step of the action can move
        // it on and hide the result.
        p->CheckCode6();
        p->repelledFlag = 0;
        if (c.recoil < 0) {
            EXPECT_EQ(p->action, c.action);
        } else {
            EXPECT_EQ(p->action, 410);
            EXPECT_EQ(p->parameter, c.recoil);
        }
    }
    Fresh();
}

// ---- the hand strings

TEST_F(Code6Test, BothCodesStartTheSameStringAndAFourthFirstFormPressStartsNothingOfTheSet)
{
    for (int code : {6, 14}) {
        SCOPED_TRACE("code " + std::to_string(code));
        // Arms no foot code, so the string has to come from the hand code alone.
        Arm(code, 0);
        Fresh();
        // A single frame with the hand button down must be enough to start the string from rest.
        Frame(H);
        ASSERT_EQ(p->action, 132) << Where();
        EXPECT_EQ(p->parameter, 0);
        EXPECT_TRUE(p->IsPlayingMotion("wp00ac.dat", 0x2c0));
        // Both hand weapons take the motion code, not just the one that fires.
        EXPECT_EQ(p->SlotWeapon(0)->motionCode, 1);
        EXPECT_EQ(p->SlotWeapon(1)->motionCode, 1);
        RunWhile(132, 200);
    }
    // The fourth press of a first-form string (move code 12) has no entry.
    EXPECT_FALSE(PlayerMoveTable::At(p->GetMoveIndex(12)).Present());
}

TEST_F(Code6Test, TheHeldFirePatternOf132ByHowLongThePressIsHeld)
{
    struct cCase {
        const char* name;
        int heldFrames;      // the press stays down this long
        bool burst;          // the firing loop starts
        int shots;
        bool finisher;       // the finisher plays (else the strike ends)
    };
    // The second row releases 10 frames after the length of the opening, which is late enough to
    // enter the firing loop and too early for the shot. The third stays down for longer than the
    // 300 frames the test runs.
    const cCase cases[] = {
        {"tapped: released before the exit point", 2, false, 0, false},
        {"held to the exit point, released in the burst", demodata::kCode6OpeningFrames + 10, true, 0, true},
        {"held throughout", 400, true, 1, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const int before = ChargedShots();
        int f = 0;
        bool looped = false, finished = false;
        // The first frame is let through without a check because 132 starts only in it; after that
        // the loop lasts as long as the action does.
        for (; f < 300 && (f == 0 || p->action == 132); ++f) {
            Frame(f < c.heldFrames ? H : 0);
            looped = looped || p->step == HeldFire::kLoop;
            finished = finished || p->IsPlayingMotion("wp00ac.dat", 0x2c4);
        }
        EXPECT_NE(p->action, 132) << Where();
        EXPECT_EQ(looped, c.burst);
        EXPECT_EQ(finished, c.finisher);
        // The finisher does not depend on the shot: the middle row plays it with none fired.
        EXPECT_EQ(ChargedShots() - before, c.shots);
    }
}

TEST_F(Code6Test, AHeldBurstFiresOnceAfter30FramesAndAReleaseWaits17FramesBeforeTheFinisher)
{
    Fresh();
    Frame(H);
    ASSERT_EQ(p->action, 132);
    // The button stays down all the way, since letting it go before the exit point would end the
    // strike without a loop.
    RunUntilStep(132, HeldFire::kLoop, 100, H);
    ASSERT_EQ(p->step, HeldFire::kLoop) << Where();
    EXPECT_EQ(p->SlotWeapon(0)->motionCode, 5);
    const int before = ChargedShots();
    int held = 0;
    // The limit of 40 lies above the expected 30, so a loop that never ends shows up as a wrong
    // count and not as a hang.
    while (p->step == HeldFire::kLoop && held < 40) {
        Frame(H);
        ++held;
    }
    // The loop's first frame ran in the frame it started.
    EXPECT_EQ(held + 1, 30);
    EXPECT_EQ(ChargedShots() - before, 1);

    // Released in the burst: the loop ends at once, then 17 frames.
    Fresh();
    // Starts the second half afresh, because the shot of the first half has already ended its
    // loop.
    Frame(H);
    RunUntilStep(132, HeldFire::kLoop, 100, H);
    ASSERT_EQ(p->step, HeldFire::kLoop);
    // The loop gets one held frame before the release, so the release meets a burst that is
    // already running.
    Frame(H);
    Frame();
    // The released loop takes the same refire step as a fired one, then waits before the finisher
    // begins.
    EXPECT_EQ(p->step, HeldFire::kRefire) << Where();
    const int wait = RunUntilStep(132, HeldFire::kFinishWait, 40, 0);
    EXPECT_EQ(wait, 18) << Where();  // the refire frame, 17 frames of wait
    EXPECT_TRUE(p->IsPlayingMotion("wp00ac.dat", 0x2c4));
    // before still dates from the first half, so a difference of 1 means the released burst added
    // no shot.
    EXPECT_EQ(ChargedShots() - before, 1);
}

TEST_F(Code6Test, ThePressThatStartsTheStrikeCountsAsHeldIn132ButNeeds10FramesIn138)
{
    struct cCase {
        const char* name;
        bool startHeld;   // 132, 133, 137
        bool blockable;   // 136, 140, 143
        int downFrames;
        bool roomBlock;
        int held;
    };
    // Only the rows with startHeld count as held from the first frame; the others need the full
    // 10, so 9 frames give 0. A room block matters only to a row that is marked as blockable.
    const cCase cases[] = {
        {"132 at once", true, false, 1, false, 1},
        {"138 after 9 frames", false, false, 9, false, 0},
        {"138 after 10 frames", false, false, 10, false, 1},
        {"132 let go", true, false, 0, false, 0},
        {"132 under a room block", true, false, 3, true, 1},
        {"136 under a room block", false, true, 12, true, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is built by hand and DetectHold is called without running the action, so the
        // rule is tested apart from motions and steps.
        HeldFire::cRow row;
        row.startHeld = c.startHeld;
        row.holdBlockable = c.blockable;
        // The hold value starts as the strike itself would leave it: already 1 where the starting
        // press counts, 0 where the hold has to be earned.
        p->attackHold = c.startHeld ? 1 : 0;
        // The frame counter lies in the action's work area and would otherwise carry the previous
        // case's frames over.
        p->actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
        p->roomHoldBlock = c.roomBlock ? 1 : 0;
        p->mPadInput.down = c.downFrames > 0 ? H : 0;
        // Runs at least once even with 0 frames down, because the row that was let go needs one
        // call to notice the release.
        for (int f = 0; f < std::max(c.downFrames, 1); ++f)
            HeldFire::DetectHold(*p, row);
        EXPECT_EQ(p->attackHold, c.held);
        p->roomHoldBlock = 0;
        p->mPadInput.down = 0;
    }
}

TEST_F(Code6Test, TheAutoInputAccessoryWithATargetInRangeStartsTheBurstUnheld)
{
    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    target->hp = 10;
    struct cCase {
        const char* name;
        bool accessory;
        float distance;
        bool burst;
    };
    // The far target is 40 units away against 2 for the near one, and the last row shows that a
    // near target alone does nothing.
    const cCase cases[] = {
        {"accessory, target near", true, 2.0f, true},
        {"accessory, target far", true, 40.0f, false},
        {"no accessory", false, 2.0f, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.accessory) {
            ASSERT_NE(gGameProgress.weaponSets.EquipAccessory(0, 12), 0);
        }
        const D3DXVECTOR4& at = p->Position();
        // Placed straight along z from the player, with the centre moved along so that both give
        // the same distance.
        target->Position() = D3DXVECTOR4(at.x, at.y, at.z + c.distance, 1.0f);
        target->centre = target->Position();
        Start(132);
        bool fired = false;
        // Nothing is pressed from here on, so a burst can only come from the accessory.
        p->mPadInput.down = p->mPadInput.pressed = 0;
        for (int f = 0; f < 100 && p->action == 132 && !fired; ++f) {
            // Set before each dispatch so the target is present in every frame, whatever the
            // previous one did with it.
            p->mAttackTarget = target;
            p->DispatchAction();
            // Any step from the start of firing to the loop counts, since the test asks whether
            // the burst starts and not how far it gets.
            fired = p->step >= HeldFire::kFireStart && p->step <= HeldFire::kLoop;
        }
        EXPECT_EQ(fired, c.burst) << Where();
        p->mAttackTarget = nullptr;
        // The accessory belongs to the global progress, so it must come off before the row that
        // tests without it.
        gGameProgress.weaponSets.ClearAccessorySlot(0);
    }
    target->Destroy(true);
}

TEST_F(Code6Test, AThreePressStringEndsInTheLargestFirstFormShot)
{
    Fresh();
    // Two taps, each pressed again once the strike has ended.
    for (int n = 0; n < 2; ++n) {
        Frame(H);
        ASSERT_EQ(p->action, 132) << Where();
        // The string goes on although each strike ran to its end first: the first press gives
        // parameter 0, the second 1 and the third, further down, 2.
        EXPECT_EQ(p->parameter, n);
        RunWhile(132, 100);
    }
    // The third press held through the burst.
    Frame(H);
    ASSERT_EQ(p->action, 132) << Where();
    EXPECT_EQ(p->parameter, 2);
    EXPECT_EQ(p->moveLogCount, 3);
    const int before = ChargedShots();
    // The refire step follows the loop, so reaching it with the button down means the shot is
    // already out.
    RunUntilStep(132, HeldFire::kRefire, 200, H);
    ASSERT_EQ(ChargedShots() - before, 1);
    int largest = 0;
    // Walks the shots by index until none is found. Retired ones are still in the list and must
    // not count.
    for (int i = 0;; ++i) {
        const et0004* s = AsEt0004(ObjManager::FindByIdIndex(et0004::kId, i));
        if (s == nullptr)
            break;
        if (!s->IsRetired())
            largest = std::max(largest, s->shot.attackType);
    }
    EXPECT_EQ(largest, 126);
    RunWhile(132, 100);
}

TEST_F(Code6Test, AFirstFormShotAfterThreePressesIsTheLargestAndAfterOneTheSmallest)
{
    struct cCase {
        int presses;
        int type;
    };
    // The type is 123 plus the number of presses, with the presses capped at 3: six presses give
    // 126 just as three do.
    for (const cCase c : {cCase{1, 124}, cCase{2, 125}, cCase{3, 126}, cCase{6, 126}}) {
        p->mComboLogCount = c.presses;
        // Kinds 0 to 3 all follow the number of presses, although the level passed is 0 each time.
        for (int kind = 0; kind < 4; ++kind) {
            et0004* shot = p->FireChargeShot(kind, 0);
            ASSERT_NE(shot, nullptr);
            EXPECT_EQ(shot->shot.attackType, c.type) << "kind " << kind << " presses " << c.presses;
        }
        // The second-form shots keep the level passed.
        et0004* second = p->FireChargeShot(4, 0);
        ASSERT_NE(second, nullptr);
        // Kind 4 gives 127 in every round, even after six presses, so the press count has no
        // influence on it.
        EXPECT_EQ(second->shot.attackType, 127);
    }
}

TEST_F(Code6Test, TheBurstStartsItsMuzzleEffectOnTheSecondHandleAtThePlayerAndTheFiringWeapon)
{
    struct cCase {
        int action, parameter, footForm;
        std::uint32_t button;
        int owner, effect, slot;
    };
    // The slot is the firing weapon, and it changes with the strike: 132 fires from slot 0 at
    // parameter 0 and from slot 1 at parameter 2, and the foot actions use slots 2 and 3.
    const cCase cases[] = {
        {132, 0, 0, 0, 0x30002, 50, 0}, {132, 2, 0, 0, 0x30002, 51, 1},
        {137, 1, 0, 1, 0x30041, 53, 3}, {136, 0, 1, 1, 0x30041, 56, 2},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " p" + std::to_string(c.parameter));
        Arm(6, 6, 0, c.footForm);
        Fresh();
        const std::uint32_t down = c.button == 0 ? H : K;
        Start(c.action, c.parameter);
        int count = 0;
        for (int f = 0; f < 100 && p->action == c.action && p->step != HeldFire::kLoop; ++f) {
            // Renewed before each frame, so when the loop is reached it holds the count from just
            // before the frame that entered it.
            count = EspManager::EffectCallCount();
            Frame(down);
        }
        ASSERT_EQ(p->step, HeldFire::kLoop) << Where();
        // The pair: on the player (sub-variant 0), then on the weapon (3).
        EXPECT_GE(EspManager::EffectCallCount(), count + 2);
        // The last call is the second of the pair, the one on the weapon, and so it carries
        // sub-variant 3.
        const EspManager::cEffectCall& call = EspManager::LastEffectCall();
        EXPECT_EQ(call.owner, c.owner);
        EXPECT_EQ(call.effect, c.effect);
        // The effect must use handle 1 of the player's handles, which separates it from one kept
        // on handle 0.
        EXPECT_EQ(call.handle, &p->espHandle[1]);
        EXPECT_EQ(call.parent, p->SlotWeapon(c.slot));
        EXPECT_EQ(call.subVariant, 3);
        RunWhile(c.action, 200);
    }
}

// ---- the form switches

TEST_F(Code6Test, EachSwitchFlipsTheFormAndTheMoveBlockAtOnceFromOpeningFrame40)
{
    struct cCase {
        int action;
        int slot;
        int pack;  // 0 hand, 1 foot
        int opening;
    };
    for (const cCase c : {cCase{134, 0, 0, 0x2f0}, cCase{135, 1, 1, 0x2f3}}) {
        SCOPED_TRACE("action " + std::to_string(c.action));
        // Two uses in a row test both directions, 0 to 1 and back to 0, without setting the form
        // by hand.
        for (int use = 0; use < 2; ++use) {
            Fresh();
            // Form and block are noted before the start because the switch changes both within its
            // first frame.
            const int blockBefore = p->GetMoveIndex(0);
            const int formBefore = gGameProgress.weaponSets.GetActiveVariant(c.slot);
            Start(c.action);
            Frame();
            ASSERT_EQ(p->action, c.action) << Where();
            EXPECT_EQ(gGameProgress.weaponSets.GetActiveVariant(c.slot), formBefore == 1 ? 0 : 1);
            // Compared only as different: the new block is the one belonging to the new form,
            // wherever that lies in the table.
            EXPECT_NE(p->GetMoveIndex(0), blockBefore);
            EXPECT_TRUE(p->IsPlayingMotion(c.pack == 0 ? "wp00ac.dat" : "wp00ad.dat", c.opening));
            // After one frame a motion started at 0 would be far below 40, so this shows that the
            // opening is entered partway.
            EXPECT_GE(p->motion.GetFrame(), 40.0f);
            // Hand slot 0 owns weapon 0 and foot slot 1 owns weapon 2, hence the doubling. The
            // weapon's state follows the new form.
            EXPECT_EQ(p->SlotWeapon(c.slot * 2)->effectState, formBefore == 1 ? 0u : 1u);
            RunWhile(c.action, 200);
            EXPECT_NE(p->action, c.action);
        }
        // Two uses return the slot to its first form.
        EXPECT_EQ(gGameProgress.weaponSets.GetActiveVariant(c.slot), 0);
    }
}

TEST_F(Code6Test, TheHandSpinTurnsThreeTimesAtScale1AndTwiceAsFarAtScaleHalfWithNoSweepSeen)
{
    struct cCase {
        float scale;
        int spinFrames;
    };
    for (const cCase c : {cCase{1.0f, 30}, cCase{0.5f, 60}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        Fresh();
        // A global value that affects everything after it, so it is set back to 1 at the end of
        // each case.
        GameSpeedScale = c.scale;
        Frame();
        // Kept from before the switch, to check at the end that the spin consists of whole turns.
        const float yaw = p->Angles().y;
        Start(134);
        Frame();
        RunUntilStep(134, 3, 100, 0);
        ASSERT_EQ(p->step, 3) << Where();
        // The spin frames: the sweep flag and the first four timers never
        // survive a frame.
        int frames = 0;
        float turned = 0.0f;
        float last = p->Angles().y;
        while (p->action == 134 && p->step == 3 && frames < 100) {
            // The sweep flag and all the samples are dirtied before each frame, so a zero
            // afterwards can only come from the spin clearing them.
            p->stickRotated = 1;
            for (float& t : p->stick.mSampleHistory)
                t = 5.0f;
            Frame();
            // The yaw jumps from +pi to -pi when it passes half a turn. Such a step shows as a
            // large negative difference, and adding a full turn gives back the real one.
            float d = p->Angles().y - last;
            if (d < -3.14159265f)
                d += 6.2831853f;
            turned += d;
            last = p->Angles().y;
            ++frames;
            EXPECT_EQ(p->stickRotated, 0);
            EXPECT_EQ(p->stick.mSampleHistory[0], 0.0f);
            EXPECT_EQ(p->stick.mSampleHistory[3], 0.0f);
        }
        // The first spin frame ran in the step's start frame.
        EXPECT_EQ(frames + 1, c.spinFrames);
        // Each frame turns by a fifth of pi, 36 degrees. 30 frames make 1080 degrees, three turns,
        // and 60 frames make six. The single step added to turned stands for the first spin frame,
        // which ran before the counting began.
        EXPECT_NEAR(turned + 0.62831855f, 0.62831855f * static_cast<float>(c.spinFrames), 1e-3f);
        // The remainder drops the whole turns, so the player has to face exactly where it faced
        // before.
        EXPECT_NEAR(std::remainder(p->Angles().y - yaw, 6.2831853f), 0.0f, 1e-3f);
        RunWhile(134, 400);
        GameSpeedScale = 1.0f;
    }
}

// ---- the foot strings

TEST_F(Code6Test, The136ThirdKickLoopsThreeTimesWithoutAChargedShotAndTheFirstChargesIn12Frames)
{
    Arm(6, 6, 0, 1);
    // The third kick held.
    Fresh();
    // Shared by both halves: the third kick must leave the count alone, and the first kick then
    // adds one.
    const int before = ChargedShots();
    Start(136, 2);
    int plays = 0;
    bool wasKick = false;
    for (int f = 0; f < 300 && p->action == 136; ++f) {
        Frame(K);
        // The start of a play is recognised by a motion frame below 1.5. Several frames could meet
        // this, so only the change from false to true is counted.
        const bool kick = p->step == HeldFire::kHeldKickLoop && p->motion.GetFrame() < 1.5f;
        if (kick && !wasKick)
            ++plays;
        wasKick = kick;
        // A held third kick has a loop step of its own and must never pass through the firing
        // loop.
        EXPECT_NE(p->step, HeldFire::kLoop);
    }
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(ChargedShots(), before);

    // The first kick's burst charges in 12 frames.
    Fresh();
    Start(136, 0);
    RunUntilStep(136, HeldFire::kLoop, 100, K);
    ASSERT_EQ(p->step, HeldFire::kLoop) << Where();
    int held = 0;
    while (p->step == HeldFire::kLoop && held < 40) {
        Frame(K);
        ++held;
    }
    // The loop's first frame ran when the step was reached and is added here. The second-form kick
    // needs 12 frames where the hand strike 132 needs 30.
    EXPECT_EQ(held + 1, 12);
    EXPECT_EQ(ChargedShots() - before, 1);
}

TEST_F(Code6Test, ARoomOrEnemyHoldBlockStops136sHeldStart)
{
    Arm(6, 6, 0, 1);
    struct cCase {
        const char* name;
        bool room, enemy, burst;
    };
    // Either block alone is enough to stop the burst, and the first row proves that the same input
    // starts it without them.
    const cCase cases[] = {{"none", false, false, true}, {"room", true, false, false}, {"enemy", false, true, false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Start(136, 0);
        bool looped = false;
        for (int f = 0; f < 200 && p->action == 136; ++f) {
            // Written before each frame, so the block is in force for the whole action even if a
            // frame clears it.
            p->roomHoldBlock = c.room ? 1 : 0;
            p->enemyHoldBlock = c.enemy ? 1 : 0;
            Frame(K);
            looped = looped || p->step == HeldFire::kLoop;
        }
        p->roomHoldBlock = p->enemyHoldBlock = 0;
        EXPECT_EQ(looped, c.burst);
    }
}

TEST_F(Code6Test, TheFirstFormFootStringGoesFromTheBurstStraightToItsFinisher)
{
    Fresh();
    // Parameter 1 is the second kick of the string; its burst and its finisher are marked by
    // different weapons, slot 2 here and slot 3 below.
    Start(137, 1);
    RunUntilStep(137, HeldFire::kLoop, 100, K);
    ASSERT_EQ(p->step, HeldFire::kLoop) << Where();
    EXPECT_EQ(p->SlotWeapon(2)->motionCode, 32);
    Frame(K);
    Frame();
    // The hand strike 132 goes to its refire step at this point and waits 17 frames, while this
    // string enters the finisher step in the frame of the release.
    EXPECT_EQ(p->step, HeldFire::kFinisher) << Where();
    Frame();
    EXPECT_TRUE(p->IsPlayingMotion("wp00ad.dat", 0x2d8));
    EXPECT_EQ(p->SlotWeapon(3)->motionCode, 33);
}

// ---- the mixed strings

TEST_F(Code6Test, The141VersionFollowsTheHandCodeAnd140TurnsFor30Frames)
{
    struct cCase {
        int hand;
        std::uint32_t workG;
        int parameter;
    };
    // Hand code 6 gives version 0. Code 9 gives version 1 while the weapon's workG is 0, and
    // version 0 once it is 1.
    for (const cCase c : {cCase{6, 0, 0}, cCase{9, 0, 1}, cCase{9, 1, 0}}) {
        SCOPED_TRACE("hand " + std::to_string(c.hand) + " workG " + std::to_string(c.workG));
        Arm(c.hand, 6);
        Fresh();
        // Written after Arm and Fresh and before Start, because the action picks its version in
        // its first frame from what it finds here.
        p->SlotWeapon(0)->workG = c.workG;
        Start(141);
        Frame();
        EXPECT_EQ(p->parameter, c.parameter) << Where();
        if (c.parameter == 0) {
            EXPECT_TRUE(p->IsPlayingMotion("pl0010.dat", 0x1c0));
        }
        p->SlotWeapon(0)->workG = 0;
        RunWhile(141, 200);
    }
    Arm(6, 6);
    Fresh();
    Start(140);
    Frame();
    ASSERT_EQ(p->action, 140);
    // A range is used because a frame has already run and may have taken its part of the 30.
    EXPECT_GT(p->turnFrames, 10.0f);
    EXPECT_LE(p->turnFrames, 30.0f);
}

TEST_F(Code6Test, AFootReleasedBeforeTheExitPointGoesToTheFinisherWithoutABurst)
{
    for (int action : {140, 141, 142, 143}) {
        SCOPED_TRACE("action " + std::to_string(action));
        Fresh();
        Start(action);
        bool looped = false, finisher = false;
        for (int f = 0; f < 200 && p->action == action; ++f) {
            // The button is never down, so the whole action runs as if the foot had been let go at
            // once.
            Frame();
            looped = looped || p->step == HeldFire::kLoop;
            // Reaching the finisher's wait step is taken as proof that the finisher was played.
            finisher = finisher || p->step == HeldFire::kFinishWait;
        }
        EXPECT_FALSE(looped);
        EXPECT_TRUE(finisher);
        EXPECT_NE(p->action, action);
    }
}

} // namespace

namespace {

TEST_F(Code6Test, TheMixedKicksButTheOneAfterAHandPressNoteAnAlwaysLockableTargetInReach)
{
    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    // Both bits are added to the flags the object already has, which stay as they are.
    target->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
    target->hp = 10;
    const D3DXVECTOR4& at = p->Position();
    // The target goes 3 units straight ahead along the facing, so neither the angle nor the
    // distance can be the reason for a missing note.
    const float yaw = p->Angles().y;
    target->Position() = D3DXVECTOR4(at.x + 3.0f * std::sin(yaw), at.y, at.z + 3.0f * std::cos(yaw), 1.0f);
    target->centre = target->Position();
    for (int action : {140, 141, 142, 143}) {
        SCOPED_TRACE("action " + std::to_string(action));
        Fresh();
        // Emptied for each action, or the note of 140 would still be there when 141 is checked for
        // having none.
        p->nearTargetNote = {};
        Start(action);
        p->mLockTarget = p->mAttackTarget = target;
        p->DispatchAction();
        ASSERT_EQ(p->action, action) << Where();
        // 141 is the kick after a hand press. It must leave the note at zero with exactly the same
        // target.
        const bool noted = action != 141;
        EXPECT_EQ(p->nearTargetNote.distance, noted ? 60.0f : 0.0f);
        EXPECT_EQ(p->nearTargetNote.frames, noted ? 10.0f : 0.0f);
        p->mLockTarget = p->mAttackTarget = nullptr;
        // Ends the action after its one frame, since the note is all that is tested.
        p->EndAction(0);
    }
    // Both target pointers were cleared in each pass, so nothing on the player still refers to the
    // object when it is destroyed.
    target->Destroy(true);
}


// ---- the closing waits and the last strike's input flag

TEST_F(Code6Test, TheClosingWaitsOfTheFirstFormStringsTheMixedKicksAndTheFormSwitchRunNoTail)
{
    struct cCase {
        int action;
        int closing;  // the step that waits for the closing motion
        int start;    // the step the case enters at
    };
    // 134 has its own step numbers, 4 leading to 5, while the other rows use the shared finisher
    // and wait steps.
    const cCase cases[] = {
        {132, HeldFire::kFinishWait, HeldFire::kFinisher},
        {137, HeldFire::kFinishWait, HeldFire::kFinisher},
        {140, HeldFire::kFinishWait, HeldFire::kFinisher},
        {143, HeldFire::kFinishWait, HeldFire::kFinisher},
        {134, 5, 4},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action));
        Fresh();
        // Enters the action directly at the step before the wait, so the whole strike need not be
        // played. The next frame must then arrive in the closing step.
        p->SetAction(pl0000::kModeNormal, c.action, c.start, 0);
        Frame();
        ASSERT_EQ(p->action, c.action) << Where();
        ASSERT_EQ(p->step, c.closing) << Where();
        // A frame begun in the closing wait: no lunge or velocity decay.
        p->mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f);
        Frame();
        ASSERT_EQ(p->action, c.action) << Where();
        // The value has to come through the frame unchanged; any damping in the closing wait would
        // make it smaller than 0.5.
        EXPECT_FLOAT_EQ(p->mLocalVelocity.z, 0.5f);
        // Taken back to zero so that the rest of the action does not run with the test's velocity.
        p->mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        RunWhile(c.action, 300);
    }
}

TEST_F(Code6Test, TheLastStrikeOfTheSecondFormRaisesItsInputFlagThroughItsFinisherOnTheGroundAndInTheAir)
{
    struct cCase {
        int action, parameter;
        bool raised;
    };
    // The third row is an earlier strike of the same air string and must keep the flag at 0 in
    // every frame, so the flag belongs to parameter 3 and not to the action.
    for (const cCase c : {cCase{138, 3, true}, cCase{139, 3, true}, cCase{139, 1, false}}) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " p" + std::to_string(c.parameter));
        Fresh();
        // Starts at the finisher step, which is the stretch where the flag must not drop.
        p->SetAction(pl0000::kModeNormal, c.action, HeldFire::kFinisher, c.parameter);
        int frames = 0;
        bool always = true;
        while (p->action == c.action && frames < 300) {
            Frame();
            // The frame the finisher ends in counts; an end by the check
            // ran no frame of the strike.
            const bool ran = p->action == c.action || p->action != pl0000::kActionFall;
            // One frame with the wrong value makes this false for good. A frame in which the
            // action turned into a fall is left out, while one that ended in any other action
            // still counts.
            always = always && (!ran || p->frame.lastHitInputFlag == (c.raised ? 1u : 0u));
            ++frames;
        }
        // Without this an action that ended at once would pass, since no real frame would have
        // been checked.
        EXPECT_GT(frames, 1);
        EXPECT_TRUE(always) << Where();
        EXPECT_NE(p->action, c.action) << Where();
    }
}

} // namespace
