// em0204's 14 actions: rest, burst and open (commanded by the boss), the
// watch that decides among the attacks 4-10 (the rotation 6, 8, 7 kept for
// the whole fight), the struggle after a catch, the collapse that ends in
// the finish signal, and the finale's three parts.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <cmath>

namespace em0204Act {

constexpr std::uint32_t kOwner = em0200::kOwner;
constexpr int kNoKey = static_cast<int>(0x80000000u);
// The turn step is one degree in radians; the angles below it are 45, 5 and 30 degrees.
constexpr float kTurnRate = 0.1f, kTurnStep = 0.017453292f;
constexpr float kFrontAngle = 0.7853982f, kNarrowAngle = 0.0872665f, kSideAngle = 0.5235988f;
// The square of 7 units, compared with squared distances.
constexpr float kNearSq = 49.0f;
constexpr float kOpenWait = 120.0f, kCollapseHold = 240.0f;
constexpr float kCatchFrames = 30.0f, kLungeTurn = 60.0f;
// In degrees, the sweep gains 0.2 a frame up to a cap of 8 or 4.
constexpr float kSweepStep = 0.0034906585f, kSweepHard = 0.13962634f, kSweepSoft = 0.06981317f;
constexpr std::uint32_t kNoDecisionBits = 0x80000000u | 0x40000000u;
constexpr std::uint32_t kStruggleOverride = 0x2000000u;
constexpr int kAppWord = 2;
constexpr int kRotation[3] = {7, 6, 8};
constexpr int kVolleyEffect = 116;

// The table is built at the first call and shared from then on, so its names are not set up for
// each motion played.
const MotionNames& Names()
{
    static const MotionNames names("em0204.dat", "em0204", "em0204");
    return names;
}

// The attacks 4-10: motion, sequence (-1 none), the catcher's command (-1
// none) and the motion effect.
struct cAttackRow {
    int motion, seq, catcher, effect;
};
// Row i belongs to action 4 + i. Actions 5 and 6 play the same motion and differ in sequence and
// effect.
constexpr cAttackRow kAttacks[7] = {
    {0x040, 0, -1, 1}, {0x048, 0, -1, 32}, {0x048, 1, -1, 34}, {0x041, 2, 1, 9},
    {0x04c, 0, -1, 93}, {0x042, 0, 2, 35}, {0x04b, 0, 3, 37},
};

} // namespace em0204Act

namespace ca = em0204Act;
using C4 = em0204;

// Both tables are indexed by action number and must keep the same order. Only the struggle, 11,
// has a check that does something: it reads the player's answer.
constinit const em0204::Handler em0204::ActionCheckTable[kActionCount] = {
    &C4::CheckNone, &C4::CheckNone, &C4::CheckNone,    &C4::CheckNone, &C4::CheckNone,
    &C4::CheckNone, &C4::CheckNone, &C4::CheckNone,    &C4::CheckNone, &C4::CheckNone,
    &C4::CheckNone, &C4::CheckStruggle, &C4::CheckNone, &C4::CheckNone,
};
// Slots 4 to 10 share ActAttack, which finds its own row and branch from the action number.
constinit const em0204::Handler em0204::ActionExecTable[kActionCount] = {
    &C4::ActRest,   &C4::ActBurst,    &C4::ActOpen,     &C4::ActWatch,    &C4::ActAttack,
    &C4::ActAttack, &C4::ActAttack,   &C4::ActAttack,   &C4::ActAttack,   &C4::ActAttack,
    &C4::ActAttack, &C4::ActStruggle, &C4::ActCollapse, &C4::ActFinale,
};

// Returns 0 and leaves the present motion running when the number isn't found. A negative k, or a
// sequence that can't be found, plays the motion without one.
int em0204::PlayNumber(int number, int k, float blend, std::uint32_t playFlags)
{
    const MotFile m = ca::Names().FindMotion(number);
    if (!m)
        return 0;
    std::uint32_t size = 0;
    const void* seq = k >= 0 ? ca::Names().FindSequence(number, k, &size) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, size, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return 1;
}

// The order goes through the catcher's queue and is dropped without notice when the catcher is
// gone or retired.
void em0204::CatcherCommand(int n)
{
    if (cObj* c = catcher.Get(); c != nullptr && !c->IsRetired())
        ObjCommandQueue::Push(c, em020a::kCommandNumber, n);
}

// A missing, retired or differently typed catcher counts as having caught nothing, so the attacks
// simply run to their end.
bool em0204::CatcherCaught() const
{
    const cObj* c = catcher.Get();
    const auto* a = c != nullptr && !c->IsRetired() ? dynamic_cast<const em020a*>(c) : nullptr;
    return a != nullptr && a->caught.load(std::memory_order_acquire) != 0;
}

void em0204::MotionEffect(int effect, int subVariant)
{
    EspManager::CallEffectOnHandleSub(&motionEffects.effectA, ca::kOwner, effect, subVariant, &timeScaleHandle,
                                      this, ca::kNoKey, nullptr, 0);
}

// Enters the action at step 0, which makes its first frame play the motion; param is what ActWatch
// later reads as parameter.
void em0204::StartNext(int n, int param)
{
    SetAction(kModeNormal, n, 0, param);
}

// The counter is raised before it is used, so from 0 the picks run 6, 8, 7, 6. The unsigned cast
// keeps the index from going negative.
int em0204::NextInRotation()
{
    ++attackCycle;
    return ca::kRotation[static_cast<unsigned>(attackCycle) % 3u];
}

// Picks the next attack, or -1 to go on watching. Half of the calls take the rotation; the others
// depend on where the player stands in the plane of bone 0, and may come to nothing.
int em0204::Decide()
{
    cGameObj* parent = link.Parent();
    const cModelNode* bone = GetBone(0);
    if (gPlayer == nullptr || bone == nullptr || parent == nullptr)
        return -1;
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &bone->world) == nullptr)
        return -1;
    const D3DXVECTOR4& c = gPlayer->centre;
    const float x = c.x * inverse._11 + c.y * inverse._21 + c.z * inverse._31 + inverse._41;
    const float y = c.x * inverse._12 + c.y * inverse._22 + c.z * inverse._32 + inverse._42;
    // Straight ahead is the bone's -y: x = 0, y = -5 gives 0, and x = 5, y = 0 gives 90 degrees.
    // The absolute value treats left and right alike, and z is left out of angle and distance.
    const float angle = std::fabs(std::atan2(x, -y));
    const float d2 = x * x + y * y;
    if (gRandom.RangeFloat(0.0f, 1.0f) > 0.5f)
        return NextInRotation();
    // Within 45 degrees of the front, a second draw leads to a close attack or the aimed shots. If
    // that draw fails, the far test below still gets its turn.
    if (angle < ca::kFrontAngle && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) {
        // Nearer than 7 units this gives 9 when the player is within 5 degrees of the front, else
        // 10. A failed draw or a farther player gives 4.
        if (gRandom.RangeFloat(0.0f, 1.0f) > 0.5f && d2 < ca::kNearSq)
            return angle < ca::kNarrowAngle ? 9 : 10;
        return 4;
    }
    if (d2 > ca::kNearSq) {
        const int n = gRandom.RangeInt(0, 100);
        // Beyond 30 degrees to the side the first draw doesn't matter; nearer the front it must
        // reach 75. A second draw then decides on 5.
        if (n >= 75 || angle > ca::kSideAngle) {
            if (gRandom.RangeInt(0, 100) >= 50)
                return 5;
        }
    }
    return -1;
}

// ---- 1, 2, 3

void em0204::ActBurst()
{
    // The first frame starts the motion and goes straight on to step it, so no frame is lost
    // between the two.
    if (step == 0) {
        PlayNumber(0x033, -1, 10.0f);
        CatcherCommand(0);
        step = 1;
    }
    if (motion.Update() != 0)
        StartNext(0);
}

// Plays the opening, then waits 120 units in the motion the watch also uses. Update clears the
// targetable flag before the actions run, so it has to be raised again on each frame.
void em0204::ActOpen()
{
    flags.fetch_or(kFlagTargetable);
    if (step == 0) {
        PlayNumber(0x00b, 0, 10.0f);
        MotionEffect(39, 255);
        CatcherCommand(0);
        step = 1;
    }
    if (step == 1) {
        if (motion.Update() != 0)
            step = 2;
    } else if (step == 2) {
        PlayNumber(0x00a, -1, 10.0f);
        timerA = ca::kOpenWait;
        step = 3;
    } else {
        motion.Update();
        timerA -= timeScale;
        if (timerA <= 0.0f) {
            // The parameter of 1 makes the watch hold another 120 units before its first decision.
            StartNext(3, 1);
            return;
        }
    }
    // The aura itself is taken down later in the frame by UpdateAura. Clearing humSound stops the
    // sound once even if the flag stays up for several frames.
    if (SeqFlag(2) != 0) {
        auraSwitch = 0;
        if (humSound != 0) {
            SoundStop(static_cast<std::uint32_t>(humSound), 3.0f);
            humSound = 0;
        }
        SetPadVibration(0, 0.5f, 0.5f, 60, 0);
    }
    if (SeqFlag(6) != 0)
        EspManager::CallEffectOnObject(ca::kOwner, 159, &timeScaleHandle, this, 0, this, 0);
}

void em0204::ActWatch()
{
    flags.fetch_or(kFlagTargetable);
    if (step == 0) {
        PlayNumber(0x00a, -1, 10.0f);
        timerA = parameter != 0 ? ca::kOpenWait : 0.0f;
        step = 1;
    }
    motion.Update();
    // The turn comes before the tests below, so the core goes on facing the player while decisions
    // are blocked or the wait runs.
    TurnTowardPlayer(ca::kTurnRate, ca::kTurnStep);
    // While these bits are set the wait doesn't count down either, so what is left of it is served
    // afterwards.
    if (GameFlags::Test(ca::kAppWord, ca::kNoDecisionBits))
        return;
    if (timerA > 0.0f) {
        timerA -= timeScale;
        return;
    }
    // Counts the times a decision was asked for, those that gave -1 included.
    ++decisions;
    const int next = Decide();
    if (next >= 0)
        StartNext(next);
}

// ---- 4-10

void em0204::ActAttack()
{
    flags.fetch_or(kFlagTargetable);
    // An action below 4 becomes a huge unsigned value, so it fails the range test and takes row 0
    // just like one above 10. Action 9 gives row 5.
    const ca::cAttackRow& row = ca::kAttacks[static_cast<unsigned>(action - 4) < 7u ? action - 4 : 0];
    if (step == 0) {
        PlayNumber(row.motion, row.seq, 10.0f);
        if (row.catcher >= 0)
            CatcherCommand(row.catcher);
        MotionEffect(row.effect, 255);
        if (action == 4)
            MotionEffect(2, 255);
        if (action != 8)
            EspManager::CallEffectOnObject(ca::kOwner, ca::kVolleyEffect, &timeScaleHandle, this, ca::kNoKey, nullptr,
                                           0);
        // The attacks share these three and read them differently: timerA is a shot delay in 4, a
        // spin speed in 7 and the turning time left in 9 and 10. They must start from zero, or a
        // value from the last attack would leak in.
        timerA = timerB = 0.0f;
        workWord = 0;
        if (action == 9 || action == 10)
            timerA = ca::kLungeTurn;
        if (action == 8)
            // The boss makes the pair on its own worker.
            if (cObj* boss = link.Parent(); boss != nullptr && !boss->IsRetired())
                ObjCommandQueue::Push(boss, em0200::kCommandSummonPair,
                                      gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? 9 : 10);
        step = 1;
    }
    switch (action) {
    case 4:
        TurnTowardPlayer(0.08f, 0.013962634f);
        // The first shot comes as soon as the flag rises, then one per 10 units. workWord
        // alternates the sides: 0 fires side 1, 1 fires side 0.
        if (SeqFlag(6) != 0) {
            timerA -= timeScale;
            if (timerA <= 0.0f) {
                timerA = 10.0f;
                FireAimedShot(workWord % 2 == 0 ? 1 : 0);
                ++workWord;
            }
        }
        break;
    case 5:
        StepFanVolley();
        TurnTowardPlayer(ca::kTurnRate, ca::kTurnStep);
        volleyHint = 1;
        break;
    case 6:
        // One shot per 5 units while the flag is up. Zeroing the timer outside the window lets the
        // next window fire at once.
        if (SeqFlag(4) != 0) {
            homingTimer -= timeScale;
            if (homingTimer <= 0.0f) {
                homingTimer = 5.0f;
                FireHomingShot();
            }
        } else {
            homingTimer = 0.0f;
        }
        TurnTowardPlayer(ca::kTurnRate, ca::kTurnStep);
        volleyHint = 1;
        break;
    case 7: {
        const bool on = SeqFlag(3) != 0;
        const float cap = gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4 ? ca::kSweepHard
                                                                                           : ca::kSweepSoft;
        // The spin speeds up from rest to its cap and slows down the same way. At 0.2 degrees a
        // frame it takes 20 frames to reach 4 degrees or 40 to reach 8; timeScale acts on the
        // turn, not on this gain.
        if (on) {
            timerA = std::fmin(timerA + ca::kSweepStep, cap);
            aimFlag = 1;
        } else {
            timerA = std::fmax(timerA - ca::kSweepStep, 0.0f);
        }
        // workWord remembers that the effect is running, so it starts once when the flag rises and
        // ends once when it falls.
        if (on && workWord == 0) {
            workWord = 1;
            EspManager::CallEffectOnHandle(&motionEffects.effectC, ca::kOwner, 4, &timeScaleHandle, this, ca::kNoKey,
                                           nullptr, 0);
        } else if (!on && workWord != 0) {
            workWord = 0;
            motionEffects.effectC.EndAll(30.0f, 0);
        }
        Angles().z = WrapAngle(Angles().z + timerA * timeScale);
        UpdateBeam();
        // The catch must add up to 30 units before the struggle begins; timerB isn't cleared if
        // the catcher reports none in between.
        if (CatcherCaught()) {
            timerB += timeScale;
            if (timerB >= ca::kCatchFrames) {
                StartStruggle();
                return;
            }
        }
        break;
    }
    case 8: summonHint = 1; break;
    case 9:
        // Here a catch inside the flag's window starts the struggle at once, with no 30 units to
        // wait.
        if (SeqFlag(2) != 0 && CatcherCaught()) {
            StartStruggle();
            return;
        }
        if (timerA > 0.0f) {
            timerA -= timeScale;
            TurnTowardPlayer(ca::kTurnRate, ca::kTurnStep);
        }
        break;
    case 10:
        // Once the catcher has hold of something the core stops turning and counts 30 units.
        if (CatcherCaught()) {
            timerB += timeScale;
            if (timerB >= ca::kCatchFrames) {
                StartStruggle();
                return;
            }
        } else if (timerA > 0.0f) {
            timerA -= timeScale;
            TurnTowardPlayer(ca::kTurnRate, ca::kTurnStep);
        }
        break;
    default: break;
    }
    // The cases that start the struggle return before this line; otherwise a motion ending on the
    // same frame would put the watch, 3, in its place.
    if (motion.Update() != 0)
        StartNext(3);
}

void em0204::StartStruggle()
{
    PlayerStruggleByte(1);
    StartNext(11);
}

void em0204::PlayerStruggleByte(int value)
{
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerStruggleByte, value);
}

// ---- 11-13

void em0204::CheckStruggle()
{
    const cPlayerView* view = gPlayer != nullptr ? MainPlayerView() : nullptr;
    // From step 2 on the outcome is settled, and a later change of the player's byte must not
    // start it over.
    if (view == nullptr || step >= 2)
        return;
    // A 2 sends the struggle to step 2, which ends in the collapse; a 3 sends it to step 4. Other
    // values leave it where it is.
    const int byte = view->StruggleByte();
    if (byte == 2)
        step = 2;
    else if (byte == 3)
        step = 4;
}

// Steps 0 and 1 hold the struggle until CheckStruggle moves the step. Step 2 leads through 3 to
// the collapse, step 4 to 5.
void em0204::ActStruggle()
{
    flags.fetch_or(kFlagTargetable);
    if (GameFlags::Test(ca::kAppWord, ca::kStruggleOverride))
        if (cObj* boss = link.Parent(); boss != nullptr && !boss->IsRetired())
            ObjCommandQueue::Push(boss, em0200::kCommandMeshOverride, 1);
    if (step == 0) {
        PlayNumber(0x043, -1, 0.0f);
        const MotFile layer = ca::Names().FindMotion(0x044);
        struggleLayer = layer ? motion.AddLayer(layer, 0.0f, 0) : nullptr;
        struggleWeight = 0.0f;
        CatcherCommand(4);
        MotionEffect(36, 0);
        if (cObj* c = catcher.Get(); c != nullptr && !c->IsRetired())
            EspManager::CallEffectOnHandleSub(&motionEffects.effectA, ca::kOwner, 36, 0, &timeScaleHandle, c,
                                              ca::kNoKey, nullptr, 0);
        step = 1;
    }
    if (step == 1) {
        em0200Shared::StepStruggleLayer(struggleLayer, &struggleWeight);
        motion.Update();
        SetPadVibration(0, 0.2f, 0.2f, 2, 0);
    } else if (step == 2) {
        struggleLayer = nullptr;
        PlayNumber(0x045, 0, 0.0f);
        CatcherCommand(5);
        MotionEffect(41, 0);
        step = 3;
    } else if (step == 3) {
        if (motion.Update() != 0) {
            // Enters the collapse at step 2, past its opening motion, since the motion just played
            // has taken its place.
            SetAction(kModeNormal, 12, 2, 0);
            return;
        }
    } else if (step == 4) {
        struggleLayer = nullptr;
        PlayNumber(0x046, 0, 0.0f);
        CatcherCommand(6);
        MotionEffect(42, 0);
        step = 5;
    } else {
        // Step 5 has no way out of its own: the motion is stepped until something else sets the
        // action, such as a command from the boss.
        motion.Update();
    }
    em0200Shared::SequenceBuzz(motion.seq);
}

// Entered at step 0 by command or at step 2 from the struggle. holdReaction is raised on each
// frame because Update clears it, and Update passes it on to the boss as the locked bit.
void em0204::ActCollapse()
{
    flags.fetch_or(kFlagTargetable);
    holdReaction = 1;
    if (step == 0) {
        PlayNumber(0x140, 0, 0.0f, 0x20u);
        EspManager::CallEffectOnObject(ca::kOwner, 38, &timeScaleHandle, this, ca::kNoKey, nullptr, 0);
        CatcherCommand(0);
        step = 1;
    }
    if (step == 1) {
        if (motion.Update() != 0)
            step = 2;
        return;
    }
    if (step == 2) {
        PlayNumber(0x141, -1, 0.0f);
        timerA = ca::kCollapseHold;
        step = 3;
    }
    if (step == 3) {
        motion.Update();
        timerA -= timeScale;
        if (timerA <= 0.0f)
            step = 4;
        return;
    }
    if (step == 4) {
        PlayNumber(0x142, 0, 0.0f);
        EspManager::CallEffectOnObject(ca::kOwner, 40, &timeScaleHandle, this, ca::kNoKey, nullptr, 0);
        // The signal stands for this frame alone: Update sends it to the boss after the actions
        // and clears it on the next frame.
        finishSignal = 1;
        ++finishes;
        step = 5;
        return;
    }
    if (motion.Update() != 0)
        StartNext(3);
}

// Even steps start a part and odd steps play it. A part doesn't lead to the next by itself; the
// boss's commands 9, 10 and 11 enter at steps 0, 2 and 4.
void em0204::ActFinale()
{
    switch (step) {
    case 0:
        Angles().z = 0.0f;
        PlayNumber(0x20a, 0, 0.0f, 0x20u);
        CatcherCommand(0);
        step = 1;
        break;
    case 2:
        PlayNumber(0x20b, 0, 0.0f);
        step = 3;
        break;
    case 4:
        PlayNumber(0x20c, 0, 0.0f);
        step = 5;
        break;
    default: break;
    }
    // Raised once, in the third part; from then on ApplyMeshGroup picks the final look ahead of
    // the low one.
    if (step == 5 && SeqFlag(6) != 0 && finalLook == 0)
        finalLook = 1;
    motion.Update();
}
