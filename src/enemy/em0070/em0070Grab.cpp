// The em0070's grab (21): one of four reaches by the player's side and
// height, the lift when its window caught the player; and the place the
// hold needs room in (FindHoldSpot's two passes of candidates); the hold
// (22) on the player's struggle state and balance.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <algorithm>
#include <cmath>

namespace sh = em0070Shared;

namespace em0070Grab {

constexpr int kBackHandBone = 16;
constexpr std::int32_t kActHold = 22;
// Kind: the first and second motions and the second's weapon code.
struct cReach {
    int first, second, code;
    bool setSequence;
};
// Indexed by GrabKind's result: bit 0 means the player is behind, bit 1 means high up or off the
// ground. Kind 3, for instance, reaches with 0x607 and lifts with 0x608 under weapon code 18.
constexpr cReach kReaches[4] = {
    {0x600, 0x601, 15, true}, {0x604, 0x605, 17, false}, {0x602, 0x603, 16, true}, {0x607, 0x608, 18, false}};
constexpr float kHalfPi = 1.5707964f;
constexpr float kHoldUp = 5.0f, kHoldRadius = 4.0f;
constexpr float kHoldForward = 7.0f, kHoldSide = 4.0f, kBound = 1.2f;

} // namespace em0070Grab

namespace eg = em0070Grab;

int em0070::GrabKind()
{
    if (gPlayer == nullptr)
        return 0;
    // In motion set 3 a player off the ground gets kind 2 whatever the heading, so kind 3 can't
    // come from this branch.
    if (motionSet == 3 && !MainPlayerGrounded())
        return 2;
    const float a = std::fabs(PlayerHeading());
    // The height is taken in the enemy's own frame, so it follows the enemy's tilt and isn't a
    // plain difference of world heights.
    const float height = sh::Through(gPlayer->Position() - Position(), InverseRotationMatrix()).y;
    const bool behind = a >= eg::kHalfPi;
    // A player 3 units up at a heading of 2.0 radians gives 2 + 1 = 3; one 1 unit up and straight
    // ahead gives 0. A heading of exactly a quarter turn counts as behind.
    return (height < 2.0f ? 0 : 2) + (behind ? 1 : 0);
}

// Step 0 picks and starts the reach, step 1 runs it until a catch or its end, step 2 starts the
// lift, and step 3 runs the lift and hands over to the hold. The flags at the top are set again on
// every call, whatever the step.
void em0070::ActGrab()
{
    attackActive = 1;
    holdCaught = 1;
    if (objId == kEm0073)
        motion.SetSpeed(2.0f * timeScale);
    // This is looked up before step 0 has written the kind, so a leftover parameter may be out of
    // range. The unsigned cast sends negative values to entry 0 as well. Step 0 makes its own
    // lookup, and only step 2 uses this one.
    const eg::cReach& reach = eg::kReaches[static_cast<unsigned>(parameter) < 4 ? parameter : 0];
    switch (step) {
    case 0: {
        parameter = GrabKind();
        const eg::cReach& r = eg::kReaches[parameter];
        PlayMotion(sh::kPackE, r.first, 20.0f, 0, r.setSequence && motionSet == 3 ? 1 : 0);
        WeaponCode(14, eg::kBackHandBone);
        // Cleared at the start so that a catch left from an earlier grab can't pass the test in
        // step 1.
        playerCaught = 0;
        Announce();
        step = 1;
        break;
    }
    case 1:
        // The end of the reach is tested before the catch, so a catch that shows up only on the
        // update that ends the motion counts as a miss.
        if (motion.Update() != 0) {
            WeaponCode(1, sh::kHandBone);
            SetAction(kModeNormal, kDefaultAction, 0, 0);
            return;
        }
        // The catch counts only while the motion's flag 2 is up; contact outside that window
        // leaves the reach running.
        if (motion.seq.TestFlagA(2) != 0 && playerCaught != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(sh::kPackE, reach.second, 2.0f, 0, 0);
        WeaponCode(reach.code, eg::kBackHandBone);
        step = 3;
        break;
    default:
        // Raises the timer to at least 2 without cutting short a longer one.
        noDamageTimer = std::max(noDamageTimer, 2.0f);
        if (motion.Update() != 0) {
            earlyCategory = 1;
            SetAction(kModeNormal, eg::kActHold, 0, 0);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Turns only while flag 3 is up and the player is more than 3 units away, as the distance is
    // squared. 0.0872665 is 5 degrees in radians.
    if (motion.seq.TestFlagA(3) != 0 && gPlayer != nullptr && playerDistSq > 9.0f)
        TurnToPlayer(0.03f, 0.0872665f);
}

// Tries a grid of turns and offsets and takes the first free one, not the best. The turn is the
// outermost loop, so a spot needing little turning wins over one needing more, even if it lies
// farther off. The room test comes in as isFree, which keeps collision queries out of the search,
// and tries counts the candidates of both passes.
em0070::cHoldSpot em0070::SearchHoldSpot(const D3DXVECTOR4& centre, const D3DXMATRIX& rotation, float yaw,
                                         const HoldSpotFree& isFree)
{
    cHoldSpot spot;
    const auto pass = [&](float aFirst, float aStep, float eStep, float fStep) {
        for (float a = aFirst; a <= eg::kHalfPi; a += aStep)
            for (float e = 0.0f; e <= eg::kBound; e += eStep)
                for (float f = 0.0f; f <= eg::kBound; f += fStep)
                    for (int i = 0; i < 8; ++i) {
                        ++spot.tries;
                        // The three bits of i mirror side, depth and turn: i = 5 gives -x, +z and
                        // yaw - a. Where an offset or the turn is zero, its mirrored candidates
                        // repeat and are still counted.
                        const float x = (i & 1) != 0 ? -eg::kHoldSide * f : eg::kHoldSide * f;
                        const float z = (i & 2) != 0 ? -eg::kHoldForward * e : eg::kHoldForward * e;
                        const float candidate = (i & 4) != 0 ? yaw - a : yaw + a;
                        D3DXMATRIX turn, m;
                        D3DXMatrixRotationY(&turn, candidate);
                        D3DXMatrixMultiply(&m, &turn, &rotation);
                        // The room test gets two points, 3 and 1 units further along z than the
                        // candidate; the stored move leaves out that extra.
                        const D3DXVECTOR4 far = centre + sh::Through(D3DXVECTOR4(x, 0.0f, z + 3.0f, 0.0f), m);
                        const D3DXVECTOR4 near = centre + sh::Through(D3DXVECTOR4(x, 0.0f, z + 1.0f, 0.0f), m);
                        if (isFree(centre, far, near)) {
                            spot.found = true;
                            spot.yaw = candidate;
                            spot.move = sh::Through(D3DXVECTOR4(x, 0.0f, z, 0.0f), m);
                            return true;
                        }
                    }
        return false;
    };
    constexpr float kDeg = 0.017453292f;
    // The second pass runs only if the first found nothing. It takes the turns between the first's
    // (5, 15, 25 degrees and so on) and halves both offset steps, so the side offsets go 0, 1, 2,
    // 3, 4 where the first pass had 0, 2, 4.
    if (!pass(0.0f, 10.0f * kDeg, 0.2f, 0.5f))
        pass(5.0f * kDeg, 10.0f * kDeg, 0.1f, 0.25f);
    return spot;
}

void em0070::FindHoldSpot()
{
    if (StartMode() == 8)
        return;
    const D3DXVECTOR4 centre = Position() + sh::Through(D3DXVECTOR4(0.0f, eg::kHoldUp, 0.0f, 0.0f), RotationMatrix());
    const cHoldSpot spot = SearchHoldSpot(
        centre, RotationMatrix(), Angles().y, [](const D3DXVECTOR4& c, const D3DXVECTOR4& a, const D3DXVECTOR4& b) {
            // A spot needs both spheres clear and also both lines from the raised centre, so that
            // a free place on the far side of a wall is refused.
            return ColQueryThreadSphere(a, eg::kHoldRadius, 0, 2, nullptr) == 0 &&
                   ColQueryThreadSphere(b, eg::kHoldRadius, 0, 2, nullptr) == 0 &&
                   ColQueryThreadTestSegment(c, a, 0, 2, nullptr) == 0 &&
                   ColQueryThreadTestSegment(c, b, 0, 2, nullptr) == 0;
        });
    // With no room anywhere the enemy holds the player where it stands.
    if (!spot.found)
        return;
    Position() = Position() + spot.move;
    Angles().y = spot.yaw;
    // The bones are brought up to date here, after both position and yaw have changed.
    UpdateDirtyBones();
}

// ---- 22: the hold

namespace em0070Grab {

constexpr int kHoldSound = 98;
constexpr float kHoldSoundFade = 120.0f;
constexpr std::int32_t kSelfDamage = 1000;
// The player's struggle state: begun, its two endings, ended by the enemy.
constexpr std::int32_t kStruggleBegun = 1, kStruggleEndA = 2, kStruggleEndB = 3, kStruggleForced = 4;

// Null when there is no player view or no paired hold, so callers must test the result.
cPlayerPairedHold* PlayerHold()
{
    cPlayerView* view = MainPlayerView();
    return view != nullptr ? view->PairedHold() : nullptr;
}

// The player's struggle state through its queue (the player applies it at
// its next update).
void SetStruggle(std::int32_t state)
{
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerLinkSignal, state);
}

} // namespace em0070Grab

void em0070::CheckHold()
{
    const cPlayerPairedHold* hold = eg::PlayerHold();
    // From step 4 on an ending is already running, the forced one at 8 included; without this test
    // the same state read again would restart it.
    if (gPlayer == nullptr || hold == nullptr || step >= 4)
        return;
    const std::int32_t state = hold->linkState;
    if (state == eg::kStruggleEndA)
        step = 4;
    else if (state == eg::kStruggleEndB)
        step = 6;
}

// Steps 0 and 1 play the entry and 2 and 3 the struggle. CheckHold then moves the step to 4 or 6
// for the player's two endings, while step 3 itself goes to 8 for the forced one.
void em0070::ActHold()
{
    attackActive = holdCaught = noFade = 1;
    noDamageTimer = std::max(noDamageTimer, 2.0f);
    const auto unpush = [this] { flags.fetch_and(~kFlagBodyPush); };
    switch (step) {
    case 0: {
        // The place is settled before the entry motion starts, so the whole hold plays where room
        // was found.
        FindHoldSpot();
        PlayMotion(sh::kPackE, 0x60e, 0.0f, 0, 0);
        WeaponCode(14, eg::kBackHandBone);
        const int sound = PlaySe(eg::kHoldSound, static_cast<int>(kOwner), 1, 0);
        if (sound != 0)
            motion.sounds.Add(sound, eg::kHoldSoundFade);
        actionWord = 2;
        step = 1;
        break;
    }
    case 1:
        unpush();
        earlyCategory = 1;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(sh::kPackE, 0x606, 20.0f, 0x200, 0);
        // The layer starts at weight 0; step 3 then sets its weight from the player's balance on
        // each update, so the enemy leans along with the struggle.
        turnLayerA = motion.AddLayer(Motions(sh::kPackE).FindMotion(0x60b), 0.0f, 0);
        turnLayerB = nullptr;
        turnBlend = 0.0f;
        WeaponCode(14, eg::kBackHandBone);
        eg::SetStruggle(eg::kStruggleBegun);
        actionWord = 2;
        step = 3;
        break;
    case 3: {
        unpush();
        earlyCategory = 1;
        const cPlayerPairedHold* hold = eg::PlayerHold();
        // With the hold gone the balance falls back to 0, which takes the layer's weight out.
        turnBlend = hold != nullptr ? hold->blendLayerWeight : 0.0f;
        if (turnLayerA != nullptr)
            turnLayerA->weight = turnBlend;
        motion.Update();
        if (forceAction48 != 0) {
            eg::SetStruggle(eg::kStruggleForced);
            step = 8;
        }
        SetPadVibration(0, 0.3f, 0.3f, 2, 0);
        break;
    }
    case 4:
        PlayMotion(sh::kPackE, 0x609, 20.0f, 0, 0);
        EspManager::CallEffectOnHandle(&fxHandle(), kOwner, objId == kEm0076 ? 85 : 75, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        // From here actionWord holds the damage still to be dealt. Without a player it is 0 and
        // the flag 6 test below does nothing.
        actionWord = gPlayer != nullptr ? eg::kSelfDamage : 0;
        actionTimer = 120.0f;
        step = 5;
        [[fallthrough]];
    case 5:
        // Body push is kept off only while this timer runs. It falls by timeScale, so 120 lasts
        // 120 updates at full speed and 240 at half.
        if (actionTimer > 0.0f) {
            unpush();
            actionTimer -= timeScale;
        }
        if (motion.Update() != 0) {
            WeaponCode(1, sh::kHandBone);
            SetAction(kModeNormal, kDefaultAction, 0, 0);
            return;
        }
        // Zeroing actionWord afterwards makes the damage land once, even if flag 6 stays up for
        // several updates.
        if (motion.seq.TestFlagA(6) != 0 && actionWord > 0) {
            // The ending never kills it.
            ApplyDamage(actionWord, 0, 0);
            if (hp < 1)
                hp = 1;
            actionWord = 0;
        }
        if (motion.seq.TestFlagA(30) != 0)
            SetPadVibration(0, 0.5f, 0.5f, 20, 0);
        if (motion.seq.TestFlagA(31) != 0)
            SetPadVibration(0, 1.0f, 1.0f, 30, 0);
        break;
    case 6:
        PlayMotion(sh::kPackE, 0x60a, 20.0f, 0, 0);
        step = 7;
        [[fallthrough]];
    case 7:
        // Unlike step 5, this ending keeps body push off for its whole length and does the enemy
        // no damage.
        unpush();
        if (motion.Update() != 0) {
            WeaponCode(1, sh::kHandBone);
            SetAction(kModeNormal, kDefaultAction, 0, 0);
            return;
        }
        if (motion.seq.TestFlagA(30) != 0)
            SetPadVibration(0, 1.0f, 1.0f, 15, 0);
        if (motion.seq.TestFlagA(31) != 0)
            SetPadVibration(0, 1.0f, 1.0f, 30, 0);
        break;
    case 8:
        PlayMotion(sh::kPackE, 0x606, 20.0f, 0, 0);
        step = 9;
        [[fallthrough]];
    default:
        // The forced end waits for another part of the game to move it on.
        unpush();
        earlyCategory = 1;
        motion.Update();
        break;
    }
    // Steps that end the action return before this, so no root motion is applied after the switch
    // to the next one.
    motion.ApplyRootMotion(1.0f, 1.0f);
}
