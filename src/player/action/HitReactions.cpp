// Damage actions on the feet or in the air: flinches and staggers by the
// hit's direction, the pending hit, the recoil, the ground-shock stumble,
// the juggle hang, the shock stun, the pull and the two mash reactions.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "gimmick/GimmickRiderHooks.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/math/cRandom.h"
#include "player/PlayerDamageCommon.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace player_damage;

constexpr int kActionDeathCheck = 451;
const char* const kSectorMotion[4] = {"pl0010_404", "pl0010_405", "pl0010_406", "pl0010_407"};
const char* const kFlinchMotion[4] = {"pl0010_400", "pl0010_401", "pl0010_402", "pl0010_403"};
constexpr int kMashPrompt = 74, kMashPromptPriority = 17, kPromptKind = 14;
constexpr std::uint32_t kPl0045 = 0x10045;
constexpr std::uint32_t kGm022a = 0x5022a;
constexpr int kCarriedStagger = 6;

void ShowMashPrompt()
{
    gActionPromptManager.Request(kPromptKind, kMashPrompt, kMashPromptPriority, nullptr, 0);
}

} // namespace

// ---- check handlers

// Kind A: the jump-evade window also lets the player slide off a wall.
void pl0000::CheckKindA()
{
    if (step == 0 || hp <= 0)
        return;
    if (motion.seq.TestFlagA(5) != 0 && CheckWallSlide() != 0)
        return;
    CheckKindA2();
}

void pl0000::CheckKindA2()
{
    if (step == 0 || hp <= 0)
        return;
    if (motion.seq.TestFlagA(5) != 0 && CheckJumpEvadeInput() != 0)
        return;
    if (motion.seq.TestFlagA(4) != 0 && CheckCommonTransitions(1) != 0)
        return;
    if (motion.seq.TestFlagA(2) != 0 && stick.IsPushed())
        ExitDamage();
}

// Kind B's head: death at no hp, the wall slide at every step; 1 when the
// check ends there (or the action is at step 0).
int pl0000::CheckKindB()
{
    if (hp <= 0) {
        SetPlayerAction(kModeNormal, kActionDeathCheck, 0, 0);
        return 1;
    }
    if (CheckWallSlide() != 0)
        return 1;
    return step == 0 ? 1 : 0;
}

void pl0000::CheckKindBTimed()
{
    if (CheckKindB() != 0)
        return;
    const bool out = actionWork.Timer(1) <= 0.0f;
    if (out && motion.seq.TestFlagA(4) != 0 && CheckCommonTransitions(1) != 0)
        return;
    if (motion.seq.TestFlagA(5) != 0 && CheckJumpEvadeInput() != 0)
        return;
    if (out && motion.seq.TestFlagA(2) != 0)
        ExitDamage();
}

void pl0000::CheckKindBAir()
{
    if (CheckKindB() != 0)
        return;
    if (motion.seq.TestFlagA(4) != 0 && (CheckJumpEvadeInput() != 0 || CheckCommonTransitions(1) != 0))
        return;
    if (motion.seq.TestFlagA(2) != 0 && stick.IsPushed())
        ExitDamage();
}

void pl0000::CheckKindC()
{
    if (step != 0)
        CheckDamageWindows();
}

void pl0000::CheckPull438()
{
    if (step >= 4)
        CheckStagger();
}

// Kind B for the staggers: the hp test, then the windows.
void pl0000::CheckStagger()
{
    if (CheckKindB() == 0)
        CheckDamageWindows();
}

// pl0000::CheckPendingHit, the check of 409. In: the late-parry window, the
// stored reaction. Out: the stored reaction once the window closed, or the
// hit taken back by a dodge while it is open.
void pl0000::CheckPendingHit()
{
    if (mLateParryWindow <= 0.0f) {
        StartPinchSlow();
        hp = vitality < 0 ? 0 : vitality;
        if (hp > 0)
            AccessoryHitSlow();
        ClearPendingMove();
        const cPendingReaction r = mPendingReaction;
        SetPlayerAction(kModeNormal, r.action, r.step, r.parameter);
        return;
    }
    if (!OwnsTechnique(4) && PlayerCharacterKind != 1)
        return;
    if (CheckJumpEvadeInput() != 0) {
        mLateParryWindow = 0.0f;
        vitality = hp;
        challenge.mHitCounter[1] = challenge.mHitCounter[0];
        if (Accessory(6))
            SpawnBurstMark();
    }
}

// ---- exec handlers

void pl0000::Exec408()
{
    HurtMarkers(true, false, 2.0f);
    if (step == 0) {
        PlayPlMotion("pl0010_011");
        ResetCombo(0);
        step = 1;
    }
    if (StepMotionOrExit())
        return;
}

void pl0000::Exec409()
{
    mComboTime = 15.0f;
    if (step == 0) {
        PlayPlMotion("pl0010_400");
        step = 1;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::Exec410()
{
    if (step == 0) {
        const int code = gGameProgress.weaponSets.GetActiveWeapon(0);
        const char* name = "pl0010_418";
        if (code == 2 || code == 16)
            name = "pl0010_41c";
        else if (parameter == 1)
            name = "pl0010_419";
        else if (parameter == 2)
            name = "pl0010_41a";
        else if (parameter == 3)
            name = "pl0010_41b";
        PlayPlMotion(name);
        PlaySe(4, kOwnSe, 1, 0);
        PlaySe(14, kModelSe, 1, 0);
        ResetCombo(0);
        if (parameter != 4) {
            if (mRecoilHurts != 0) {
                EspManager::CallEffectOnObject(kPlayerBank, 192, &timeScaleHandle, this, -1, nullptr, 0);
                ApplyDamage(100, 1);
            } else {
                EspManager::CallEffectOnObject(kPlayerBank, 69, &timeScaleHandle, this, -1, nullptr, 0);
            }
        }
        Vibrate(1.0f, 0.0f, 10);
        actionWork.SetTimer(0, 20.0f);
        mRecoiled = 1;
        step = 1;
    }
    if (actionWork.Timer(0) > 0.0f) {
        actionWork.SetTimer(0, actionWork.Timer(0) - timeScale);
        frame.mHurtFlag = 1;
    }
    if (StepMotionOrExit())
        return;
}

void pl0000::Exec411()
{
    mGroundShocked = 1;
    mDamagePose = 2;
    if (actionWork.Timer(0) > 0.0f)
        frame.mHurtFlag = 1;
    switch (step) {
    case 0:
        PlayPlMotion("pl0010_42d");
        ResetCombo(0);
        actionWork.SetTimer(0, 20.0f);
        Vibrate(0.5f, 0.5f, 15);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = parameter == 0 ? 4 : 2;
        break;
    case 2:
        PlayPlMotion("pl0010_42e");
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayPlMotion("pl0010_42f");
        step = 5;
        [[fallthrough]];
    default:
        if (motion.Update() != 0) {
            ExitDamage();
            return;
        }
        break;
    }
    if (actionWork.Timer(0) > 0.0f)
        actionWork.SetTimer(0, actionWork.Timer(0) - timeScale);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::Exec412()
{
    HurtMarkers(true, true, -1.0f);
    if (step == 0) {
        PlayPlMotion("pl0010_011");
        ResetCombo(0);
        EspManager::CallEffectOnObject(kPlayerBank, 69, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
    }
    if (StepMotionOrExit())
        return;
}

void pl0000::Exec413()
{
    HurtMarkers(true, true, -1.0f);
    if (step == 0) {
        mVitalityEvent = 1;
        PlayPlMotion(kFlinchMotion[Sector()]);
        PlaySe(4, kOwnSe, 1, 0);
        ResetGaugeAndCombo();
        step = 1;
    }
    if (motion.Update() != 0) {
        ExitDamage();
        return;
    }
    if (parameter == 0)
        motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::Exec414()
{
    HurtMarkers(true, true, -1.0f);
    if (step == 0) {
        mVitalityEvent = 1;
        const int sector = Sector();
        const bool pl45 = carrying != 0 && carriedObj != nullptr && carriedObj->objId == kPl0045;
        const bool gm22a = !pl45 && carrying != 0 && carriedObj != nullptr && carriedObj->objId == kGm022a;
        char path[40];
        if (pl45)
            std::snprintf(path, sizeof(path), "pl0045.dat\\pl0010_%03x.mot", 0x765 + sector);
        else if (gm22a)
            std::snprintf(path, sizeof(path), "gm022a.dat\\pl0010_%03x.mot", 0x775 + sector);
        else
            std::snprintf(path, sizeof(path), "pl0010.dat\\%s.mot", kSectorMotion[sector]);
        PlayDamageMotion(path, true, 3.0f, 0x20);
        // The carried gimmick staggers with the player.
        if (gm22a)
            Gm022aReact(carriedObj, kCarriedStagger + sector);
        PlaySe(5, kOwnSe, 1, 0);
        ResetGaugeAndCombo();
        step = 1;
    }
    if (StepMotionOrExit())
        return;
}

void pl0000::Exec415()
{
    HurtMarkers(true, true, -1.0f);
    if (step == 0) {
        mVitalityEvent = 1;
        PlayPlMotion("pl0010_434");
        actionWork.SetTimer(0, 30.0f);
        actionWork.SetTimer(1, 30.0f);
        PlaySe(9, kOwnSe, 1, 0);
        ResetGaugeAndCombo();
        step = 1;
    }
    if (mVelocity.y < 0.0f && actionWork.Timer(1) > 0.0f) {
        actionWork.SetTimer(1, actionWork.Timer(1) - timeScale);
        mVelocity.y = 0.0f;
    }
    if (StepMotionOrExit())
        return;
}

void pl0000::Exec416()
{
    HurtMarkers(true, true, -1.0f);
    if (step == 0) {
        mVitalityEvent = 1;
        PlayPlMotion(gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? "pl0010_43c" : "pl0010_43d");
        PlaySe(4, kOwnSe, 1, 0);
        ResetGaugeAndCombo();
        step = 1;
    }
    if (StepMotionOrExit())
        return;
    mVelocity.x = mVelocity.y = mVelocity.z = 0.0f;
    mPhysicsOn = 0;
}

// 421 and 423: the sector staggers that end with their timer.
void pl0000::ExecStatusStagger(bool heavy)
{
    HurtMarkers(true, true, 5.0f);
    if (step == 0) {
        mVitalityEvent = 1;
        PlayPlMotion(kSectorMotion[Sector()]);
        if (heavy) {
            PlaySe(83, kModelSe, 1, 0);
            EspManager::CallEffectOnObject(kPlayerBank, 30, &timeScaleHandle, this, -1, nullptr, 0);
        } else {
            EspManager::CallEffectOnObject(kPlayerBank, 152, &timeScaleHandle, this, -1, nullptr, 0);
            EspManager::CallEffectOnObject(kPlayerBank, 89, &timeScaleHandle, this, -1, nullptr, 0);
            PlaySe(17, kModelSe, 1, 0);
        }
        PlaySe(4, kOwnSe, 1, 0);
        ResetGaugeAndCombo();
        actionWork.SetTimer(0, 45.0f);
        step = 1;
    }
    motion.Update();
    if (TimerOut(0)) {
        ExitDamage();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::Exec421()
{
    ExecStatusStagger(false);
}

void pl0000::Exec423()
{
    ExecStatusStagger(true);
}

void pl0000::Exec422()
{
    HurtMarkers(true, true, -1.0f);
    mShockGrace = 120.0f;
    switch (step) {
    case 0:
        mVitalityEvent = 1;
        PlayPlMotion("pl0010_41d", false, 0.0f, 0x20);
        motion.Update();
        actionWork.SetTimer(0, 120.0f);
        actionWork.SetTimer(1, 0.0f);
        actionWork.SetTimer(2, 0.0f);
        step = 1;
        break;
    case 1: {
        mShocked = 1;
        ShowMashPrompt();
        actionWork.SetTimer(2, actionWork.Timer(2) - timeScale);
        if (actionWork.Timer(2) <= 0.0f) {
            actionWork.SetTimer(2, 30.0f);
            PlaySe(219, kModelSe, 1, 0);
        }
        if (IsMashPress(mPadInput.pressed)) {
            actionWork.SetTimer(0, actionWork.Timer(0) - 2.0f);
            actionWork.SetTimer(1, 6.0f);
        }
        if (TimerOut(0)) {
            step = 2;
        } else if (actionWork.Timer(1) > 0.0f) {
            actionWork.SetTimer(1, actionWork.Timer(1) - timeScale);
            const float sx = gRandom.RangeFloat(-1.0f, 1.0f), sz = gRandom.RangeFloat(-1.0f, 1.0f);
            const D3DXVECTOR4 shake(sx * 0.01f, 0.0f, sz * 0.01f, 0.0f);
            D3DXVECTOR4 turned;
            D3DXVec4Transform(&turned, &shake, &RotationMatrix());
            Position().x += turned.x * timeScale;
            Position().y += turned.y * timeScale;
            Position().z += turned.z * timeScale;
            Position().w = 1.0f;
        }
        break;
    }
    case 2:
        PlayPlMotion("pl0010_404", true, 0.0f, 0x20);
        step = 3;
        [[fallthrough]];
    default:
        StepMotionOrExit();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::Exec434()
{
    HurtMarkers(true, true, -1.0f);
    mAreaForceOn = 0;
    if (step == 0) {
        mVitalityEvent = 1;
        const float r = gRandom.RangeFloat(0.0f, 1.0f);
        const int k = r > 0.75f ? 3 : r > 0.5f ? 2 : r > 0.25f ? 1 : 0;
        PlayPlMotion(kFlinchMotion[k]);
        PlaySe(9, kOwnSe, 1, 0);
        PlaySe(110, kModelSe, 1, 0);
        ResetGaugeAndCombo();
        step = 1;
    }
    if (motion.Update() != 0)
        ExitDamage();
}

void pl0000::Exec438()
{
    HurtMarkers(true, true, -1.0f);
    mForcedAction = 1;
    mAreaForceOn = 0;
    auto timerA = [this] { return actionWork.Timer(0); };
    auto countA = [this] { actionWork.SetTimer(0, actionWork.Timer(0) - timeScale); };
    switch (step) {
    case 0:
        mVitalityEvent = 1;
        PlayPlMotion(kSectorMotion[Sector()]);
        PlaySe(4, kOwnSe, 1, 0);
        ResetGaugeAndCombo();
        actionWork.SetTimer(0, 30.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0) {
            ExitDamage();
            return;
        }
        if (linkPartner != nullptr) {
            countA();
            if (timerA() <= 0.0f)
                step = 2;
        }
        break;
    case 2:
        PlayPlMotion("pl0010_426", false, 5.0f, 0x20);
        actionWork.SetTimer(0, 60.0f);
        step = 3;
        [[fallthrough]];
    case 3: {
        motion.Update();
        int advance = 0;
        if (linkPartner != nullptr) {
            cModelNode* a = GetBone(0);
            cModelNode* b = linkPartner->GetBone(0);
            const D3DXVECTOR4 pa = a != nullptr ? D3DXVECTOR4(a->world._41, a->world._42, a->world._43, 1.0f)
                                                : Position();
            const D3DXVECTOR4 pb = b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f)
                                                : linkPartner->Position();
            const D3DXVECTOR4 off(pb.x - pa.x, pb.y - pa.y, pb.z - pa.z, 0.0f);
            const float d = std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z);
            if (d < 5.0f)
                advance = 1;
            if (d - 2.0f > 0.0f) {
                mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
                mPhysicsOn = 0;
                const float s = (d - 2.0f) * 0.1f * timeScale / d;
                Position().x += off.x * s;
                Position().y += off.y * s;
                Position().z += off.z * s;
                SetTargetAngleToPos(linkPartner->Position());
                TurnToTargetAngle(0.3f, 0.5235988f);
            }
        }
        countA();
        if (timerA() <= 0.0f)
            advance = 1;
        if (advance != 0)
            step = 4;
        break;
    }
    case 4:
        PlayPlMotion("pl0010_405");
        actionWork.SetTimer(0, 30.0f);
        step = 5;
        [[fallthrough]];
    default:
        countA();
        if (motion.Update() != 0 || timerA() <= 0.0f) {
            ExitDamage();
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::ExecMashFree(const char* second)
{
    HurtMarkers(true, true, -1.0f);
    HoldMarkers();
    switch (step) {
    case 0:
        PlayPlMotion(action == 440 ? "pl0010_43e" : "pl0010_68d", action == 440, 3.0f, 0x20);
        PlaySe(4, kOwnSe, 1, 0);
        actionWork.SetTimer(1, 20.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        ShowMashPrompt();
        if (motion.Update() != 0) {
            step = 2;
        } else if (IsMashPress(mPadInput.pressed)) {
            actionWork.SetTimer(1, actionWork.Timer(1) - 1.0f);
            if (actionWork.Timer(1) <= 0.0f)
                step = 2;
        }
        break;
    case 2:
        PlayPlMotion(second);
        step = 3;
        [[fallthrough]];
    default:
        StepMotionOrExit();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::Exec440()
{
    ExecMashFree("pl0010_43f");
}

void pl0000::Exec441()
{
    ExecMashFree("pl0010_68e");
}
