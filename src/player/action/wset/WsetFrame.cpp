// The shared shape of the weapon-set actions.

#include "player/action/wset/WsetFrame.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "player/action/MoveWords.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>

namespace wset {

namespace {

// Supplies the building blocks that weapon-set actions put together: per-frame marks, motion and
// effect starts, damping, the ending of an attack, a configurable tail, and the rise and mash
// counters. The functions keep no state of their own and work on the player passed in, with some
// counters held in action-work words whose places the caller names. The step helpers report kLeft
// once they have ended the action, and the caller must then stop working on it. Weapon helpers do
// nothing when the slot is empty.
constexpr float kDampFloor = -0.1f;
constexpr int kSecondPieceSlot = 1;
constexpr int kPulseFrames = 2;
struct cWindowPulse {
    // Bit number in sequence word A, counted from the most significant bit.
    int flag;
    float strength;
};
// In the order the actions test them.
constexpr cWindowPulse kWindowPulses[] = {{30, 0.7f}, {31, 1.0f}, {20, 0.2f}, {21, 0.5f}};

cGameObj* Target(pl0000& p) { return dynamic_cast<cGameObj*>(p.mAttackTarget); }

} // namespace

// Only ever sets: a bit missing from marks leaves its field as it was. Actions call it ahead of
// their steps on every pass, so the marks last as long as the action runs.
void RaiseMarks(pl0000& p, std::uint32_t marks)
{
    if ((marks & kMarkCombo) != 0)
        p.mComboTime = kComboKeep;
    if ((marks & kMarkSpeed) != 0)
        p.mFlagRecover = 1;
    if ((marks & kMarkAttacking) != 0)
        p.frame.frameAttacking = 1;
    if ((marks & kMarkKeepTarget) != 0)
        p.mTargetsValid = 1;
    if ((marks & kMarkBuffers) != 0)
        p.windows.length[0] = p.windows.length[1] = static_cast<std::int32_t>(own_moves::kBufferFrames);
    if ((marks & kMarkCameraKeep) != 0)
        p.frame.cameraKeepMark = 1;
    if ((marks & kMarkShotModeA) != 0)
        p.frame.frameSlotAimA = 1;
}

cPlayerWeapon* HandWeapon(pl0000& p) { return p.SlotWeapon(0); }
cPlayerWeapon* SecondPiece(pl0000& p) { return p.SlotWeapon(kSecondPieceSlot); }

// An empty hand slot reads as a timer that is not running.
int TimerRunning(pl0000& p)
{
    cPlayerWeapon* w = HandWeapon(p);
    return w != nullptr ? w->IsTimerRunning() : 0;
}

void StartMotion(pl0000& p, const char* pack, int number, int seq, float blend, std::uint32_t flags)
{
    p.PlayActionMotion(pack, number, seq, blend, 0.0f, flags);
}

void NoteStart(const pl0000& p) { HwDebugPrint("[Player] action %d p%d\n", p.action, p.parameter); }

void StartAttack(pl0000& p, int turnMode)
{
    p.mPauseWindowAlt = 1;
    p.CountChallengeA();
    p.TurnForAttack(turnMode);
}

std::uint32_t HandEffectOwner(const pl0000& p)
{
    // Hand code 3 has an effect owner of its own, and every other code shares the common one. The
    // effect helpers below ask here, so the same effect number can lead to different effects.
    const int code = gGameProgress.weaponSets.GetActiveWeapon(0);
    return static_cast<std::uint32_t>(code == 3 ? p.mHandWeaponEffectOwnerB : p.mHandWeaponEffectOwner);
}

// Starts the effect twice, once on the player and once on the weapon, both through the player's
// first effect handle. Without a weapon neither half starts, not even the player's.
void EffectPair(pl0000& p, int effect)
{
    cPlayerWeapon* w = HandWeapon(p);
    if (w == nullptr)
        return;
    const std::uint32_t owner = HandEffectOwner(p);
    const int key = static_cast<int>(kPairKey);
    EspManager::CallEffectOnHandleSub(&p.espHandle[0], owner, effect, kPlayerSub, &p.timeScaleHandle, &p, key, nullptr,
                                      0);
    EspManager::CallEffectOnHandleSub(&p.espHandle[0], owner, effect, kWeaponSub, &p.timeScaleHandle, w, key, nullptr,
                                      0);
}

// Differs from EffectPair in that the caller chooses the key and the player's effect handle is not
// used.
void KeyedEffectPair(pl0000& p, int effect, int key)
{
    cPlayerWeapon* w = HandWeapon(p);
    if (w == nullptr)
        return;
    const std::uint32_t owner = HandEffectOwner(p);
    EspManager::CallEffectOnObjectSub(owner, effect, kPlayerSub, &p.timeScaleHandle, &p, key, &p, 0);
    EspManager::CallEffectOnObjectSub(owner, effect, kWeaponSub, &p.timeScaleHandle, w, key, &p, 0);
}

void WeaponMotion(pl0000& p, int code)
{
    // A negative code means no weapon motion, so tables can use it for strikes that leave the
    // weapon alone.
    if (cPlayerWeapon* w = HandWeapon(p); w != nullptr && code >= 0)
        w->SetMotion(code);
}

void SecondPieceMotion(pl0000& p, int code)
{
    if (cPlayerWeapon* w = SecondPiece(p); w != nullptr && code >= 0)
        w->SetMotion(code);
}

void DischargeAndFlash(pl0000& p)
{
    // The discharge needs a target, but the gauge flash comes with or without one.
    if (cGameObj* target = Target(p))
        p.mOrbList.Discharge(target);
    p.GaugeReadyFlash();
}

bool DetectHold(pl0000& p)
{
    // The count is updated before the flag is read, so the answer belongs to this frame. Call it
    // once per frame, or the hold counts twice.
    own_moves::CountHold(p, kHandButton);
    return p.attackHold != 0;
}

bool HeldOrInRange(pl0000& p) { return own_moves::HoldOrAuto(p, kHandButton); }

// With a target the damping uses a floor of 0 and follows the target; without one it uses -0.1,
// the same floor DampPlain uses in both cases.
void DampByTarget(pl0000& p)
{
    if (p.mAttackTarget != nullptr)
        p.AirDampVelocity(p.mAttackTarget, 0.0f, 1);
    else
        p.AirDampVelocity(nullptr, kDampFloor, 0);
}

void DampPlain(pl0000& p) { p.AirDampVelocity(p.mAttackTarget, kDampFloor, 0); }

void EndAttack(pl0000& p) { move_words::EndOrFall(p, 1, 2); }

// After kLeft the action and its step may already belong to something else, so callers return at
// once and skip their tail.
own_moves::eFrame MotionThenEnd(pl0000& p)
{
    if (p.UpdateActionMotion() == 0)
        return own_moves::eFrame::kOn;
    EndAttack(p);
    return own_moves::eFrame::kLeft;
}

own_moves::eFrame PairedFinishStep(pl0000& p)
{
    // Raised again on each pass while the motion plays and dropped before EndAction, so the flag
    // does not outlast the pair.
    p.interactionActive = 1;
    if (p.UpdateActionMotion() == 0)
        return own_moves::eFrame::kOn;
    p.interactionActive = 0;
    p.EndAction(0);
    return own_moves::eFrame::kLeft;
}

own_moves::eFrame RootMotionThenEnd(pl0000& p)
{
    // Root motion is applied only while the attack goes on. On the ending frame it would move the
    // player by a motion the action no longer owns.
    if (MotionThenEnd(p) == own_moves::eFrame::kLeft)
        return own_moves::eFrame::kLeft;
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    return own_moves::eFrame::kOn;
}

void FaceTargetWhileTimed(pl0000& p)
{
    if (p.attackFaceTimer > 0.0f) {
        p.FaceObject(p.mAttackTarget, 0);
        p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
}

void RaiseWeaponMarker(pl0000& p)
{
    if (cPlayerWeapon* w = HandWeapon(p))
        w->workF = 1;
}

// Each part is switched on by its own field and the parts are independent. The facing is renewed
// every frame, while the turn itself stops with the face timer; FaceTargetWhileTimed stops both.
void CommonTail(pl0000& p, const cTail& tail)
{
    if (tail.weaponMarker && !own_moves::A(p, kEndWindow))
        RaiseWeaponMarker(p);
    if (tail.turn) {
        p.FaceObject(p.mAttackTarget, 0);
        if (p.attackFaceTimer > 0.0f)
            p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    if (tail.lunge) {
        p.AttackLunge(p.mAttackTarget, 0.0f, 0, 0);
        p.ApplyLocalVelocity(0.95f);
    }
    if (tail.deflect && own_moves::B(p, kDeflectWindow))
        p.frame.deflectWindow = 1;
    if (tail.hitFeedback && p.AnyAttackHit() != 0) {
        p.frame.frameHandAttackHit = 1;
        p.mNoAttackTimer = 3.0f;
        p.HitVibration(0);
    }
}

void VibrationWindows(pl0000& p)
{
    // The windows do not exclude each other: with 30 and 21 both open, Vibrate is called with 0.7
    // and then with 0.5.
    for (const cWindowPulse& w : kWindowPulses)
        if (own_moves::A(p, w.flag))
            p.Vibrate(w.strength, w.strength, kPulseFrames);
}

namespace {

constexpr float kLauncherRiseSpeed = 0.32f;
constexpr int kLauncherSecondRiseEffect = 49;
constexpr int kLauncherRiseCue = 0;

} // namespace

// Prepares the words RiseRule reads each frame, so both must be given the same cRiseWords.
void StartRise(pl0000& p, const cRiseWords& w, float frames)
{
    p.actionWork.SetFloat(w.riseSpeed, kLauncherRiseSpeed);
    p.actionWork.SetWordA(w.riseActive, 1);
    p.actionWork.SetFloat(w.riseFrames, frames);
    // Tested before the count goes up, so the first rise has no extra effect and the second and
    // later ones do.
    if (p.airJumpCount >= 1)
        EspManager::CallEffectOnObject(own_moves::kOwnBank, kLauncherSecondRiseEffect, &p.timeScaleHandle, &p,
                                       static_cast<int>(kPairKey), nullptr, 0);
    ++p.airJumpCount;
    HwDebugPrint("[Player] rise %d of the air time\n", p.airJumpCount);
    p.PlaySe(kLauncherRiseCue, move_words::kPlayerCues, 1, 0);
}

void RiseRule(pl0000& p, const cRiseWords& w)
{
    if (p.actionWork.WordA(w.riseActive) == 0) {
        DampPlain(p);
        return;
    }
    // The speed is written anew each frame until the time is up, so nothing else can slow the
    // rise. After that gravity wears it down, and once it is no longer positive this rule leaves
    // it alone.
    if (p.actionWork.Float(w.riseFrames) > 0.0f) {
        own_moves::CountDown(p, w.riseFrames);
        p.mVelocity.y = p.actionWork.Float(w.riseSpeed);
    } else if (p.mVelocity.y > 0.0f) {
        p.mVelocity.y -= p.fallFactor * p.timeScale;
    }
}

void RandomSphere(pl0000& p, int type)
{
    const float r1 = gRandom.RangeFloat(-1.0f, 1.0f);
    const float r2 = gRandom.RangeFloat(-1.0f, 1.0f);
    const float r3 = gRandom.RangeFloat(-1.0f, 1.0f);
    // The centre varies by 0.5 to each side, from 1.0 to 2.0 in height and from 1.4 to 1.6 in z,
    // so repeated calls scatter the hits.
    p.RequestAttackSphere(D3DXVECTOR4(r1 * 0.5f, 1.5f + r2 * 0.5f, 1.5f + r3 * 0.1f, 1.0f), 0.2f, type, 1);
}

// Keeps a rate between 1 and top that rises with presses and sinks without them. The first presses
// can be swallowed: with skip at 2, two presses only renew the keep time and the third lifts the
// rate from 1.0 to 1.2 at a timeScale of 1.
void StepMashRate(pl0000& p, bool pressed, const cMashWords& words, float top)
{
    constexpr float kKeepFrames = 20.0f;
    constexpr float kStep = 0.2f;
    constexpr float kBottom = 1.0f;
    auto& w = p.actionWork;
    float rate = w.Float(words.rate);
    if (pressed) {
        w.SetFloat(words.keep, kKeepFrames);
        if (w.Int(words.skip) < 1)
            rate = std::min(rate + kStep * p.timeScale, top);
        else
            w.SetInt(words.skip, w.Int(words.skip) - 1);
    }
    // The rate starts to sink only after 20 frames without a press, by 0.2 per frame down to 1.
    if (w.Float(words.keep) <= 0.0f)
        rate = std::max(rate - kStep * p.timeScale, kBottom);
    else
        w.SetFloat(words.keep, w.Float(words.keep) - p.timeScale);
    w.SetFloat(words.rate, rate);
}

} // namespace wset
