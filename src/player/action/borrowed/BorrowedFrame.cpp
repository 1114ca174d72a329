// The frame every move with a held object shares and its Check shapes.

#include "player/action/borrowed/Borrowed.h"

#include "esp/EspCallEffect.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/MoveWords.h"
#include "player/action/code18/Code18Set.h"
#include "player/action/wset/WsetFrame.h"
#include "state/GameProgress.h"
#include "weapon/wp0106.h"
#include "weapon/wp0126.h"

namespace borrowed {

namespace {

// Supplies the parts from which the held-object moves are built. An Exec calls Prologue, starts
// its motion, effects and object command in its steps, and finishes with FrameTail while the
// action is still on. RunCheck decides separately whether the action is left, by recoil, string,
// end block or landing. The two sides meet in the player's step, parameter and work slots. The
// held object is looked up anew in each helper, so one that vanishes between two calls only drops
// the work meant for it.
constexpr int kSpinButtonAction = 4;
constexpr float kPulse = 0.5f;
constexpr int kPulseFrames = 10;
constexpr int kHitCue = 30;
constexpr int kWeaponSub = 3;
constexpr int kCompanionSub = 4;

} // namespace

// These four forward to the code18 accessors, so an index means the same work slot in both
// namespaces.
std::int32_t Int(const pl0000& p, int i) { return code18::Int(p, i); }
void SetInt(pl0000& p, int i, std::int32_t v) { code18::SetInt(p, i, v); }
float Float(const pl0000& p, int i) { return code18::Float(p, i); }
void SetFloat(pl0000& p, int i, float v) { code18::SetFloat(p, i, v); }

void Prologue(pl0000& p, bool spinButton)
{
    wset::RaiseMarks(p, wset::kMarkSpeed | wset::kMarkAttacking | wset::kMarkKeepTarget | wset::kMarkBuffers);
    // Comes before the steps in a frame, so a motion started later in that frame still sets
    // attackHold back to 1.
    if (spinButton && (p.mPadInput.down & cGameProgress::GetActionButtons(kSpinButtonAction)) == 0)
        p.attackHold = 0;
}

std::uint32_t OwnBank(pl0000& p)
{
    const cObj* o = p.HeldObject();
    return o != nullptr ? o->objId : 0;
}

std::uint32_t DefaultBank(pl0000& p)
{
    const cObj* o = p.HeldObject();
    if (o == nullptr)
        return 0;
    return o->objId == kWp0128 ? kWp0128 : kWp0105;
}

void StartEffect(pl0000& p, std::uint32_t bank, const cEffect& e)
{
    // Bank 0 stops the player's effects too. Moves that take their bank from OwnBank or
    // DefaultBank therefore go without effects once the object is gone, while a fixed bank still
    // starts those on the player.
    if (bank == 0)
        return;
    EspHandle* handle = &p.espHandle[e.handle];
    switch (e.call) {
    case eCall::kNone:
        return;
    case eCall::kFull:
        EspManager::CallEffect(handle, bank, e.number, &p.timeScaleHandle, &p, nullptr, nullptr, -1, nullptr, 0,
                               EspManager::kAnyVariant, 0, nullptr, 0, 1.0f);
        return;
    case eCall::kHandle:
        EspManager::CallEffectOnHandle(handle, bank, e.number, &p.timeScaleHandle, &p, -1, nullptr, 0);
        return;
    case eCall::kSub:
        EspManager::CallEffectOnHandleSub(handle, bank, e.number, 0, &p.timeScaleHandle, &p, -1, nullptr, 0);
        return;
    case eCall::kObject:
        // Only the owner changes to the object; the handle slot and the time scale remain the
        // player's.
        if (cObj* o = p.HeldObject())
            EspManager::CallEffectOnHandleSub(handle, bank, e.number, kWeaponSub, &p.timeScaleHandle, o, -1, nullptr,
                                              0);
        return;
    case eCall::kCompanion:
        if (cGameObj* o = Companion(p))
            EspManager::CallEffectOnHandleSub(handle, bank, e.number, kCompanionSub, &p.timeScaleHandle, o, -1,
                                              nullptr, 0);
        return;
    }
}

cGameObj* Companion(pl0000& p)
{
    cEnemyWeapon* w = p.HeldWeapon();
    if (w == nullptr)
        return nullptr;
    if (IsHeavyId(w->objId)) {
        wp0126* first = AsWp0126(w);
        // Only the first piece of a heavy pair leads to its partner. If the held piece is itself
        // the second, the result is null.
        return first != nullptr && first->IsSecond() == 0 ? first->Partner() : nullptr;
    }
    return wp0106::SecondPart(w);
}

void Command(pl0000& p, int code)
{
    if (code < 0)
        return;
    if (cEnemyWeapon* w = p.HeldWeapon())
        w->playerCommand = code;
    // Companion also finds a heavy weapon's partner, so that piece receives the code as well.
    if (cEnemyWeapon* second = AsEnemyWeapon(Companion(p)))
        second->playerCommand = code;
}

void StartMotion(pl0000& p, const char* pack, int motion, float blend, std::uint32_t flags, int turnMode)
{
    wset::NoteStart(p);
    p.mPauseWindowAlt = 1;
    p.TurnForAttack(turnMode);
    wset::DischargeAndFlash(p);
    p.PlayActionMotion(pack, motion, 0, blend, 0.0f, flags);
    p.attackHold = 1;
    // Arms CountUses for one hit of this motion. Code that calls PlayActionMotion directly has to
    // set the latch itself.
    SetInt(p, kUseLatch, 1);
    SetFloat(p, kStartMark, 1.0f);
}

void MovementTail(pl0000& p)
{
    code18::RootMotionUnlessNear(p);
    p.FaceObject(p.mAttackTarget, 0);
    p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
}

void CountUses(pl0000& p, bool breaks, int uses)
{
    if (p.AnyAttackHitTarget() == 0 || Int(p, kUseLatch) != 1)
        return;
    // The latch is spent before the weapon is looked up, so a hit without a weapon uses it up too.
    // With uses at 2, one hit calls CountUse twice and the next hit of the motion stops at the
    // test above.
    SetInt(p, kUseLatch, 0);
    cEnemyWeapon* w = p.HeldWeapon();
    if (w == nullptr)
        return;
    if (breaks) {
        w->BreakNow();
        return;
    }
    for (int i = 0; i < uses; ++i)
        w->CountUse();
}

void BreakRule(pl0000& p)
{
    if (!own_moves::B(p, kBreakFlag))
        return;
    // A weapon that wears out in mid-motion stays in hand until a frame with B14 set, so the
    // motion can finish its blow with it.
    if (cEnemyWeapon* w = p.HeldWeapon(); w != nullptr && w->IsBroken() != 0)
        p.ReleaseHeldObject();
}

void HitFeedback(pl0000& p, float hitTimer, bool cue)
{
    // The hit part and the A18 part are independent: the pulse below comes with or without a hit,
    // and a missing weapon drops only the sound.
    if (p.AnyAttackHit() != 0) {
        p.mNoAttackTimer = hitTimer;
        p.HitVibration(0);
    }
    if (!own_moves::A(p, kPulseWindow))
        return;
    if (cEnemyWeapon* w = p.HeldWeapon(); cue && w != nullptr)
        w->PlaySe(kHitCue);
    p.Vibrate(kPulse, kPulse, kPulseFrames);
}

void BasePulses(pl0000& p)
{
    if (own_moves::A(p, code18::kPulseWindowB))
        p.Vibrate(0.2f, 0.2f, 2);
    if (own_moves::A(p, code18::kPulseWindowC))
        p.Vibrate(0.5f, 0.5f, 2);
}

void EndMove(pl0000& p) { move_words::EndOrFall(p, 1, 2); }

eFrame EndIf(pl0000& p, bool ended)
{
    if (!ended)
        return eFrame::kOn;
    EndMove(p);
    // Tells the Exec to skip its tail, since the action has been ended just above.
    return eFrame::kLeft;
}

void FrameTail(pl0000& p, float hitTimer, bool cue, bool breaks, int uses)
{
    MovementTail(p);
    // The count must come before the break rule, so that a use which wears the weapon out in a B14
    // frame releases it in that frame.
    CountUses(p, breaks, uses);
    BreakRule(p);
    HitFeedback(p, hitTimer, cue);
}

bool IsHeavyId(std::uint32_t id)
{
    return id == kWp0126 || id == kWp0160 || id == kWp0163 || id == kWp0165;
}

void HeavyCopies(pl0000& p, const cEffect& e)
{
    // Of the call kind only kNone matters; the copies below use their own kinds and take just the
    // number and the handle.
    if (e.call == eCall::kNone)
        return;
    const std::uint32_t bank = OwnBank(p);
    StartEffect(p, bank, Obj(e.number, e.handle));
    if (bank == kWp0165)
        StartEffect(p, bank, Pair(e.number, e.handle));
}

int EndBlock(pl0000& p, bool clears)
{
    if (own_moves::A(p, kCommonWindow) && p.CheckCommonTransitions(0) != 0)
        return 1;
    // Not tied to a window: jump and evade are tested on each call, even while A4 is closed.
    if (p.CheckJumpEvadeInput() != 0)
        return 1;
    if (clears && !own_moves::A(p, kCommonWindow))
        p.transitionWindowFlag = 0;
    // A lost object counts as an open end window. After a release the player falls at once in the
    // air; on the ground the motion goes on until the stick is pushed or the move ends by itself.
    if (!own_moves::A(p, kEndWindow) && p.HeldObject() != nullptr)
        return 0;
    if (p.IsGrounded() == 0) {
        p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
        return 1;
    }
    if (p.stick.mStickMag2 > own_moves::kPushed) {
        p.EndAction(1);
        return 1;
    }
    return 0;
}

namespace {

// The air addition: landing in the plunge moves to the landing step; in
// the air the fall takes over after 45 frames (20 with the short limit).
// The falling and landing steps are the base action's.
int AirAddition(pl0000& p)
{
    // Picks which code-18 action's landing data applies: 271 and 265 have their own, and other
    // actions use the air string's.
    int base = code18::Code18AirString;
    if (p.action == HeavyRingAir)
        base = code18::Code18RingAir;
    else if (p.action == ShieldAirStrike)
        base = code18::Code18TechniqueBurstB;
    const code18::cCode18Check* check = code18::CheckOf(base);
    return check != nullptr ? code18::Lands(p, *check) : 0;
}

} // namespace

int RunCheck(pl0000& p, const cShape& shape)
{
    // Tested first and in any step, so a repelled blow recoils even when a string press is
    // waiting.
    if (shape.recoil && p.repelledFlag != 0) {
        p.SetPlayerAction(pl0000::kModeNormal, own_moves::kRepelAction, 0, 0);
        return 1;
    }
    if (shape.string) {
        cEnemyWeapon* w = p.HeldWeapon();
        // The parameter is the position in the string: presses take it from 0 to 1 to 2, and at 2
        // no more are accepted, which gives three blows at most. A broken weapon cannot go on.
        if (w != nullptr && w->IsBroken() == 0 && p.parameter < 2 && own_moves::A(p, kChainWindow) &&
            p.handPressBuffer != 0) {
            // The press is used up so that it cannot also trigger the following blow. Step 0 makes
            // the Exec start again with the new parameter; the result is 0 because the action
            // itself stays.
            p.handPressBuffer = 0;
            p.step = 0;
            p.parameter += 1;
            return 0;
        }
    }
    // In step 0 the move has not yet got past its start, so the end block and the landing test
    // wait.
    if (p.step < 1)
        return 0;
    // With airFirst the landing test wins. Otherwise an open end window in the air makes EndBlock
    // switch to the fall before landing is looked at.
    if (shape.air && shape.airFirst && AirAddition(p) != 0)
        return 1;
    if (EndBlock(p, shape.clears) != 0)
        return 1;
    if (shape.air && !shape.airFirst)
        return AirAddition(p);
    return 0;
}

} // namespace borrowed
