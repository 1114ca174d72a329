// The em0000 answers to the common object table (the player's catch,
// fling and paired moves, events, commands) and the direct entries of the
// player's paired actions, room scripts and battle code.

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerOfferNames.h"
#include "enemy/em0000/PlayerWatch.h"
#include "hit/cDmgWk.h"
#include "hw/math/HwAngle.h"
#include "model/cCloth.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "weapon/EnemyWeaponCalls.h"

#include <cmath>
#include <initializer_list>

namespace {

// Turns requests from outside into em0000 state: many entries set a few members and then hand over
// to an action through SetAction. Forced entries call ForcedStart first, so the new action starts
// at full speed. The paired-action entries go through EnterPairedAction, which also marks the body
// as held and restarts the pair timer. Other functions answer yes-or-no queries from member state,
// pass wind or visibility on to child objects, or pick the prompts to offer. Several of these
// share hp, statusActive, groundFlag, downFlag and meshMarkWord as gates.
constexpr float kHookHitStop = 2.0f;
// The partner's side of the player's haul (282).
constexpr int kLinkedHaulAction = 78;
constexpr int kHookGradeFive = 5;
constexpr int kHookNoPromptVariant = 11, kHookQuietVariant = 10;
constexpr float kHookHalfPi = 1.5707964f, kHookUpDot = 0.3f;
constexpr int kHookUpTechnique = 1;
constexpr float kHookShieldBlend = 10.0f;
constexpr int kHookCommandStand = 0, kHookCommandLift = 1;
constexpr int kHookLiftWeaponMotion = 6;
constexpr int kHookCarriedReject = 393;
constexpr int kHookStandMotion = 0x000;
constexpr float kHookLargeScale = 1.2f, kHookSmallScale = 0.7f;

bool HookLargeGrade(int grade)
{
    return grade == 1 || grade == 2 || grade == 3 || grade == 5;
}

} // namespace

// hitStop is a switch, not a length: any nonzero value sets noDamageTimer to 2.0, while 0 leaves a
// running timer alone.
void em0000::ForcedStart(int hitStop)
{
    KeepFullSpeed();
    if (hitStop != 0)
        noDamageTimer = kHookHitStop;
}

// ---- the common table

int em0000::CanBeCaught()
{
    if (hp <= 0 || catchBlock != 0 || statusActive != 0 || gPlayer == nullptr)
        return 0;
    if (meshMarkWord != 0 && em0000Player::MarksEm0006Targetable() == 0)
        return 0;
    // The whole chain of conditions decides the result. Class 5 with part bit 0 clear is refused
    // at normal speed but can be caught during slow motion; other classes pass here either way.
    return SlowMotionManager::IsRunning() != 0 || weaponClass != kHookGradeFive || (partBits & PartBit(0)) != 0 ? 1 : 0;
}

int em0000::OnCaught()
{
    ForcedStart(0);
    SetAction(kModeNormal, eActGrabbed, 0, 0);
    return 1;
}

int em0000::OnCaughtFromAfar()
{
    ForcedStart(0);
    SetAction(kModeNormal, eActGrabbed, 0, 1);
    return 1;
}

// A missed catch is answered with the counter only while alive, with armourTimer run out and no
// status active; otherwise the current action goes on.
void em0000::OnCatchMissed()
{
    if (hp > 0 && armourTimer <= 0.0f && statusActive == 0)
        SetAction(kModeNormal, eActParryCounter, 0, 0);
}

void em0000::OnFlungDown()
{
    ForcedStart(1);
    SetAction(kModeNormal, eActFlungDown, 0, 0);
}

void em0000::OnFlung()
{
    ForcedStart(1);
    SetAction(kModeNormal, eActHeldSwung, 0, 0);
}

int em0000::GetDownPartBit() const
{
    // The masked bit itself is returned, not 0 or 1, so compare the result with zero.
    return hp > 0 && downFlag != 0 ? static_cast<int>(partBits & PartBit(31)) : 0;
}

void em0000::OnCommand(int command)
{
    cGameObj* main = Child(childWp0100);
    auto resetMain = [main](int state) {
        if (main == nullptr)
            return;
        main->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        main->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        main->Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        wp0100::SetState(main, state);
    };
    if (command == kHookCommandStand) {
        groundFlag = 1;
        SetAction(kModeNormal, eActCombatWait, 0, 0);
        resetMain(0);
    } else if (command == kHookCommandLift) {
        groundFlag = 0;
        SetAction(kModeNormal, eActReadyStance, 0, 0);
        resetMain(kHookLiftWeaponMotion);
    }
    // These three resets run for any command value. An unknown command therefore changes neither
    // the action nor the main weapon, but still returns these children to state 0.
    wp0101::SetState(Child(childWp0101), 0);
    wp0103::SetState(Child(childWp0103), 0);
    wp010a::SetState(Child(childWp010a), 0, kHookShieldBlend);
}

int em0000::IsFinished()
{
    return hp < 1 && mode == kModeNormal && finishAllowed != 0 ? 1 : 0;
}

void em0000::EventHide()
{
    eventHidden = 1;
    if (cGameObj* armour = Child(childWp0110))
        armour->EventHide();
}

int em0000::IsAuraActive() const
{
    // Slow motion suppresses the aura without changing auraTime, so what is left of it counts
    // again afterwards.
    return SlowMotionManager::IsRunning() == 0 && auraTime > 0.0f ? 1 : 0;
}

void em0000::ClearMeshFlag40000()
{
    SetMarkedMeshes(0);
    // With this word at zero, the em0006 check no longer blocks catches in CanBeCaught or prompts
    // in OfferPrompts.
    meshMarkWord = 0;
}

void em0000::ApplyWind(const D3DXVECTOR4& force)
{
    if (force.x == 0.0f && force.y == 0.0f && force.z == 0.0f)
        return;
    if (cGameObj* armour = Child(childWp0110))
        armour->ApplyWindForce(force);
    Cloth().AddWindForce(force, 0.0f);
}

void em0000::ShowWeapons()
{
    ForEachShownWeapon([](cObj& o) { o.Activate(); });
}

void em0000::HideWeapons()
{
    ForEachShownWeapon([](cObj& o) { o.Deactivate(); });
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. childWp0100
// and childWp0110 are not in the list, so showing or hiding weapons does not touch them.
void em0000::ForEachShownWeapon(void (*f)(cObj&))
{
    for (cObjRef* slot : {&childWp0101, &childWp0103, &childWp0107, &childWp0105, &childWp0109, &childWp010d,
                          &childWp010a, &childWp0106, &childSpare, &childWp0128, &childWp0129})
        if (cObj* o = slot->Get())
            f(*o);
}

void em0000::OnPairedStrike()
{
    // Clears leftover motion so that earlier speed is not carried into the paired move.
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    ForcedStart(1);
    SetAction(kModeNormal, eActPairedStrike, 0, 0);
}

void em0000::OnPairedDown()
{
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    ForcedStart(1);
    SetAction(kModeNormal, eActPairedDown, 0, 0);
}

void em0000::OnSpecialHold(int argument)
{
    // Stored apart from SetAction, whose last argument stays 0. ForcedStart is not called, so
    // speed and noDamageTimer keep their values.
    commandArg = argument;
    SetAction(kModeNormal, eActSpecialHold, 0, 0);
}

// ---- the player's paired actions

void em0000::EnterPairedAction(int action, int step)
{
    // Scenes 105 and 106 only attach to or detach from the player. They return before pairHeld,
    // pairTimer and the action are touched, and step is ignored.
    if (action == eActScene105) {
        BindToPlayer();
        return;
    }
    if (action == eActScene106) {
        ReleaseFromPlayer();
        return;
    }
    if (action == eActPairedThrow)
        inPairedThrow = 1;
    ForcedStart(0);
    pairHeld = 1;
    pairTimer = 0.0f;
    SetAction(kModeNormal, action, step, 0);
}

void em0000::EnterPairedSlam() { EnterPairedAction(eActPairedSlam, 0); }
// The same action as EnterPairedSlam, entered at a later step, so the work of step 0 is skipped.
void em0000::EnterPairedSlamLate() { EnterPairedAction(eActPairedSlam, kSlamLateStep); }
void em0000::EnterLinkedAction() { EnterPairedAction(kLinkedHaulAction, 0); }
void em0000::EnterPairedLift() { EnterPairedAction(eActPairedLift, 0); }
void em0000::EnterPairedHold() { EnterPairedAction(eActPairedHold, 0); }
void em0000::EnterPairedDisarm() { EnterPairedAction(eActPairedDisarm, 0); }
void em0000::EnterPairedB() { EnterPairedAction(eActPairedB, 0); }
void em0000::EnterPairedC() { EnterPairedAction(eActPairedC, 0); }
void em0000::EnterPairedD() { EnterPairedAction(eActPairedD, 0); }
void em0000::EnterPairedThrow() { EnterPairedAction(eActPairedThrow, 0); }

// ---- room scripts and battle code

void em0000::StartScriptAction113()
{
    SetAction(kModeNormal, eActScriptPoseB, 0, 0);
}

void em0000::StartScriptAction114()
{
    SetAction(kModeNormal, eActScriptPoseC, 0, 0);
}

void em0000::PlaceAndStand(const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, int upright)
{
    SnapToGround(position, rotation, upright);
    PlayMotion(kHookStandMotion, 0.0f, 0);
    motion.SetSpeed(1.0f);
    // The motion is advanced once before the matrices are rebuilt, so they are built from the new
    // place and the standing pose, not from the previous ones.
    motion.Update();
    UpdateMatrices();
    EventHide();
    SetAction(kModeNormal, eActCombatWait, 0, 0);
}

void em0000::StandUpScaled()
{
    scriptPoseLock = 0;
    // Classes 1, 2, 3 and 5 become 1.2 times normal size and the rest 0.7, so class 4 gets 0.7.
    // baseScale is set along with the live scale to keep the two equal.
    const float s = HookLargeGrade(weaponClass) ? kHookLargeScale : kHookSmallScale;
    Scale() = baseScale = D3DXVECTOR4(s, s, s, 1.0f);
    SetAction(kModeNormal, eActFall, 0, 0);
}

// A null or retired object is ignored, so this cannot be used to clear a carrier. While one is
// held, OfferPrompts offers nothing.
void em0000::SetCarrier(cObj* object)
{
    if (object == nullptr || object->IsRetired())
        return;
    carrier.Set(object);
    for (int i = 0; i < kBodyVolumes; ++i)
        bodyDmg(i).AddRejectType(kHookCarriedReject);
}

// ---- the prompts offered to the player, every frame

void em0000::OfferPrompts()
{
    if (hp <= 0 || IsActive() == 0 || noPrompt != 0 || gPlayer == nullptr || carrier.Get() != nullptr ||
        promptBlock != 0 || specialVariant == kHookNoPromptVariant)
        return;
    // An active status replaces the normal prompts: the interact prompt is the sole candidate, and
    // it needs both ground contact and holdPromptReady.
    if (statusActive != 0) {
        if (groundFlag != 0 && holdPromptReady != 0)
            OfferInteractPrompt(this);
        return;
    }
    if (specialVariant == kHookQuietVariant || (meshMarkWord != 0 && em0000Player::MarksEm0006Targetable() == 0))
        return;
    const bool playerGrounded = em0000Player::IsGrounded() != 0;
    if (cGameProgress::IsGaugeAtLeast400() != 0 && em0000Player::GaugeMovesReady() != 0) {
        if (groundFlag == 0) {
            const D3DXVECTOR3 up = em0000Player::UpAxis();
            const D3DXVECTOR4& p = gPlayer->Position();
            // Height difference measured along the player's up axis, so it also holds on tilted
            // ground. For an airborne enemy and a grounded player, a rise of 0.6 gives no prompt
            // 12, while 1.5 does.
            const float rise = (Position().x - p.x) * up.x + (Position().y - p.y) * up.y + (Position().z - p.z) * up.z;
            if (!(playerGrounded && std::fabs(rise) < 1.0f))
                OfferEnemyPrompt12(this);
        } else if (!playerGrounded) {
            OfferEnemyPrompt12(this);
        }
        // Exactly one of prompts 11, 10 and 9 is offered. Prompt 10 needs the player within 90
        // degrees of the facing: bearing 2.0 and heading 0.6 differ by 1.4 and pass, while heading
        // 0.3 gives 1.7 and falls to prompt 9.
        if (downFlag != 0)
            OfferEnemyPrompt11(this);
        else if (groundFlag != 0 && std::fabs(WrapAngle(GetAngleToPos(gPlayer->Position()) - Angles().y)) <=
                                        kHookHalfPi)
            OfferEnemyPrompt10(this);
        else
            OfferEnemyPrompt9(this);
    }
    // Read after the gauge prompts, so blocking affects just the two prompt kinds below.
    const bool blocked = em0000Player::PromptsBlocked() != 0;
    // Returns even when blocked, so a body in the air is never also offered the down prompt.
    if (airReaction != 0 || airborne != 0) {
        if (!blocked)
            OfferPromptKind10(this);
        return;
    }
    // Without the technique, the enemy's up axis must roughly agree with the player's. For unit
    // axes, 0.3 allows about 72 degrees between them.
    if (cGameProgress::IsTechniqueOwned(kHookUpTechnique) == 0) {
        const D3DXVECTOR3 up = em0000Player::UpAxis();
        const D3DXMATRIX& r = RotationMatrix();
        if (r._21 * up.x + r._22 * up.y + r._23 * up.z < kHookUpDot)
            return;
    }
    if (downFlag != 0 && !blocked)
        OfferPromptKind11(this);
}
