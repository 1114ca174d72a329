// The em0080's attack strings built so far: the close string (19: a third
// part only after a landed first blow), the lunge (20), the three-part
// string (21), the five-part string of set 1 (22), the dash (23), the
// aerial string (24) and the gun string with its closing split (25). Each chains its parts at their motion ends, lets the
// selection cut in at flag A4 and ends in the pose (10) after a landed
// blow of its last part.

#include "enemy/em0080.h"
#include "enemy/em0080/em0080Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

namespace em0080Strings {

constexpr float kHalfPi = 1.5707964f;
constexpr int kCutFlag = 4;
constexpr int kLungeFlag = 0;
constexpr float kStringWait = 300.0f;
constexpr float kTrackFrames = 15.0f;
constexpr float kLungeStep = 0.5f;
constexpr float kLungeDecay = 0.15f;
constexpr float kCloseSq = 2.25f;

// One opening part: the motion, its effect, and the hard effect; onBlade:
// sub-variant 0 on the handle and 1 on wp0180, else the default variants;
// onThird: the third handle, not the first.
struct cOpening {
    int number;
    int effect, hardEffect;
    bool onBlade;
    bool onThird = false;
};

constexpr cOpening kClose{0x1c0, 13, 66, false};
constexpr cOpening kLunge{0x14a, 15, 67, false};
constexpr cOpening kThreePart{0x158, 16, 68, false};
constexpr cOpening kDashWindUp{0x185, 21, 69, true, true};
constexpr cOpening kDashStrike{0x28a, 44, 70, true};
constexpr int kBladeWindUp = 1, kBladeDash = 2, kBladeStrike = 3;
constexpr float kDashFrames = 10.0f, kDashStep = 0.5f, kDashReachSq = 16.0f;
constexpr int kCloseThirdEffect = 14;
constexpr float kNearSq = 4.0f;
constexpr float kNearTranslation = 0.3f;

// The five parts of 22 (steps 0, 2, 4, 6, 8) and their effects (-1: none).
struct cPart {
    int number;
    int effect;
};
constexpr cPart kSetOneParts[5] = {{0x160, 17}, {0x162, 18}, {0x164, 19}, {0x166, 20}, {0x287, -1}};

// 24: the jump, the dive, the parts' flag and its effects.
constexpr cOpening kAerial{0x180, 22, 71, true};
constexpr float kJumpFrames = 30.0f, kDiveFrames = -40.0f;
constexpr int kPartFlag = 6;
constexpr int kHangEffect = 23, kLandEffect = 31;

// 25: the gun's motions by part, the delayed first effect and the others.
constexpr int kGunOpenHard = 1, kGunOpen = 2, kGunSecond = 3, kGunLast = 4;
constexpr int kGunFirstEffect = 24, kGunSecondEffect = 25, kGunLastEffect = 26;
constexpr float kGunEffectDelay = 5.0f;

} // namespace em0080Strings

namespace st = em0080Strings;
namespace sh = em0080Shared;

int em0080::HardSeq() const
{
    const int difficulty = gGameProgress.difficulty;
    return difficulty == 3 || difficulty == 4 || timedStateActive != 0 ? 1 : 0;
}

void em0080::StringTurn()
{
    if (actionTimer > 0.0f) {
        actionTimer -= timeScale;
        sh::FacePlayer(*this, 0.2f, st::kHalfPi);
    }
}

void em0080::NoteBlow()
{
    if (actionWord == 0 && AnySeqAttackHit() != 0) {
        actionWord = 1;
        HwDebugPrint("[em0080] #%d action %d hit\n", static_cast<int>(serial), static_cast<int>(action));
    }
}

void em0080::HandleEffect(int effect, const cObjRef* copy, EspHandle* handle)
{
    EspManager::CallEffectOnHandleSub(handle != nullptr ? handle : &this->effect, kOwner, effect, 0, &timeScaleHandle, this, 0, this, 0);
    if (cGameObj* child = copy != nullptr ? LiveObject(*copy) : nullptr)
        EspManager::CallEffectOnObjectSub(kOwner, effect, 1, &timeScaleHandle, child, 0, this, 0);
}

void em0080::EndString()
{
    if (actionWord != 0)
        SetAction(kModeNormal, kActPose, 0, 0);
    else
        EndAction();
}

namespace em0080Strings {

// A part with a hard variant: its motion with the "_0" or "_1" sequence
// and effect by hardSeq.
void Part(em0080& e, const cOpening& o, float blend)
{
    e.PlayMotion(1, o.number, blend, e.hardSeq);
    const int effect = e.hardSeq != 0 ? o.hardEffect : o.effect;
    if (o.onBlade)
        e.HandleEffect(effect, &e.wp0180Obj, o.onThird ? &e.thirdEffect : nullptr);
    else
        EspManager::CallEffectOnHandle(&e.effect, em0080::kOwner, effect, &e.timeScaleHandle, &e, 0, &e, 0);
}

// A string's first part: the hard variant decided, then the part.
void Open(em0080& e, const cOpening& o, float blend)
{
    e.hardSeq = e.HardSeq();
    Part(e, o, blend);
}

// The first part of 19 to 21 also starts the strings' wait and clears the
// blow.
void OpenWaiting(em0080& e, const cOpening& o, float blend)
{
    Open(e, o, blend);
    e.attackWait = kStringWait;
    e.actionWord = 0;
}

} // namespace em0080Strings

// em0080::Check19: the repel, else past the second part flag A4 lets the
// selection cut in.
void em0080::Check19()
{
    if (parried != 0)
        SetAction(kModeNormal, kActRecoil, 0, 0);
    else if (step > 4 && motion.seq.TestFlagA(st::kCutFlag) != 0)
        SelectAction(0);
}

void em0080::CheckStringCut()
{
    if (parried != 0)
        SetAction(kModeNormal, kActRecoil, 0, 0);
    else if (motion.seq.TestFlagA(st::kCutFlag) != 0)
        SelectAction(0);
}

// em0080::Exec19: 1c0 and 1c1, then (only when a blow of 1c0 landed and
// 1c1 reaches its flag A4) 14f and 150.
void em0080::Exec19()
{
    attackActive = 1;
    if (step == 0) {
        st::OpenWaiting(*this, st::kClose, 6.0f);
        actionTimer = st::kTrackFrames;
        SetAction(kModeNormal, action, 1, parameter);
    } else if (step == 4) {
        PlayMotion(1, 0x14f, 6.0f, 0);
        EspManager::CallEffectOnHandle(&effect, kOwner, st::kCloseThirdEffect, &timeScaleHandle, this, 0, this, 0);
        actionTimer = st::kTrackFrames;
        actionWord = 0;
        SetAction(kModeNormal, action, 5, parameter);
    }
    if (step == 1 || step == 5) {
        attacking = 1;
        motion.Update();
        NoteBlow();
        if (motion.GetEnded() != 0)
            SetAction(kModeNormal, action, step + 1, parameter);
    } else if (step == 2) {
        PlayMotion(1, 0x1c1, 6.0f, 0);
        SetAction(kModeNormal, action, 3, parameter);
    } else if (step == 6) {
        PlayMotion(1, 0x150, 6.0f, 0);
        SetAction(kModeNormal, action, 7, parameter);
    }
    if (step == 3) {
        motion.Update();
        if (motion.seq.TestFlagA(st::kCutFlag) != 0 && actionWord != 0)
            SetAction(kModeNormal, action, 4, parameter);
        else if (motion.GetEnded() != 0)
            EndAction();
    } else if (step == 7) {
        motion.Update();
        NoteBlow();
        if (motion.GetEnded() != 0)
            EndString();
    }
    StringTurn();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Exec20: 14a and 14b with a lunge at flag B0 that fades by 15 % a
// frame and halves again within 1.5 of the player.
void em0080::Exec20()
{
    attackActive = 1;
    if (step == 0) {
        st::OpenWaiting(*this, st::kLunge, 6.0f);
        actionTimer = st::kTrackFrames;
        actionPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, action, 1, parameter);
    }
    if (step == 1) {
        attacking = 1;
        motion.Update();
        if (motion.GetEnded() != 0)
            SetAction(kModeNormal, action, 2, parameter);
    } else if (step == 2) {
        PlayMotion(1, 0x14b, 6.0f, 0);
        SetAction(kModeNormal, action, 3, parameter);
    }
    if (step == 3) {
        motion.Update();
        if (motion.GetEnded() != 0)
            EndAction();
    }
    StringTurn();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagB(st::kLungeFlag) != 0)
        actionPoint.z = st::kLungeStep;
    const D3DXVECTOR4 move = sh::Through(actionPoint, Root().world);
    D3DXVECTOR4& at = Position();
    at.x += move.x * timeScale;
    at.y += move.y * timeScale;
    at.z += move.z * timeScale;
    const float keep = (1.0f - st::kLungeDecay * timeScale) * (playerDistSq < st::kCloseSq ? 0.5f : 1.0f);
    actionPoint = D3DXVECTOR4(actionPoint.x * keep, actionPoint.y * keep, actionPoint.z * keep, 1.0f);
}

// em0080::Exec21: 158, 159, then 15a (its hard "_1" sequence too); no
// turning.
void em0080::Exec21()
{
    attackActive = 1;
    if (step == 0) {
        st::OpenWaiting(*this, st::kThreePart, 6.0f);
        actionTimer = st::kTrackFrames;
        SetAction(kModeNormal, action, 1, parameter);
    }
    if (step == 2) {
        PlayMotion(1, 0x159, 2.0f, 0);
        SetAction(kModeNormal, action, 3, parameter);
    } else if (step == 4) {
        PlayMotion(1, 0x15a, 2.0f, hardSeq);
        actionWord = 0;
        SetAction(kModeNormal, action, 5, parameter);
    }
    if (step == 1 || step == 3) {
        attacking = 1;
        motion.Update();
        if (motion.GetEnded() != 0)
            SetAction(kModeNormal, action, step + 1, parameter);
    } else if (step == 5) {
        motion.Update();
        NoteBlow();
        if (motion.GetEnded() != 0)
            EndString();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Exec22: the five parts of set 1 in turn (160, 162, 164, 166,
// 287), each tracking the player 15 frames; the blows of the first, the
// fourth and the last count; slower root motion inside 2 of the player.
void em0080::Exec22()
{
    attackActive = 1;
    if (step % 2 == 0 && step <= 8) {
        const st::cPart& part = st::kSetOneParts[step / 2];
        PlayMotion(1, part.number, 6.0f, 0);
        if (part.effect >= 0)
            HandleEffect(part.effect, &wp0180Obj);
        if (step != 8)
            actionTimer = st::kTrackFrames;
        if (step == 6)
            actionWord = 0;
        SetAction(kModeNormal, action, step + 1, parameter);
    }
    if (step != 9)
        attacking = 1;
    motion.Update();
    if (step == 1 || step >= 7)
        NoteBlow();
    if (motion.GetEnded() != 0) {
        if (step == 9)
            EndString();
        else
            SetAction(kModeNormal, action, step + 1, parameter);
    }
    StringTurn();
    motion.ApplyRootMotion(playerDistSq < st::kNearSq ? st::kNearTranslation : 1.0f, 1.0f);
}

// em0080::Exec23: the wind-up (185) tracking the player throughout, the
// dash (289: 0.5 a frame, the blade held in its motion) until 10 frames
// pass or the player is within 4, then the strike (28a); slower root
// motion inside 2 of the player.
void em0080::Exec23()
{
    attackActive = 1;
    if (step == 0) {
        st::Open(*this, st::kDashWindUp, 6.0f);
        sh::CopyMotion(wp0180Obj, st::kBladeWindUp);
        actionPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, action, 1, parameter);
    } else if (step == 2) {
        PlayMotion(1, 0x289, 3.0f);
        sh::CopyMotion(wp0180Obj, st::kBladeDash);
        actionTimer2 = st::kDashFrames;
        SetAction(kModeNormal, action, 3, parameter);
    } else if (step == 4) {
        st::Part(*this, st::kDashStrike, 3.0f);
        sh::CopyMotion(wp0180Obj, st::kBladeStrike);
        actionPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, action, 5, parameter);
    }
    if (step == 1) {
        actionTimer = 2.0f;
        motion.Update();
        if (motion.GetEnded() != 0)
            SetAction(kModeNormal, action, 2, parameter);
    } else if (step == 3) {
        if (auto* blade = dynamic_cast<cPlayerWeapon*>(LiveObject(wp0180Obj)))
            blade->autoReturn = 0;
        actionPoint.z = st::kDashStep;
        attacking = 1;
        motion.Update();
        actionTimer2 -= timeScale;
        if (actionTimer2 <= 0.0f || playerDistSq < st::kDashReachSq)
            SetAction(kModeNormal, action, 4, parameter);
    } else if (step == 5) {
        attacking = 1;
        motion.Update();
        if (motion.GetEnded() != 0)
            EndAction();
    }
    StringTurn();
    const D3DXVECTOR4 move = sh::Through(actionPoint, Root().world);
    D3DXVECTOR4& at = Position();
    at.x += move.x * timeScale;
    at.y += move.y * timeScale;
    at.z += move.z * timeScale;
    motion.ApplyRootMotion(playerDistSq < st::kNearSq ? st::kNearTranslation : 1.0f, 1.0f);
}

// em0080::Check24: the repel, else the dive (7) ends on landing, else
// flag A4 lets the selection cut in.
void em0080::Check24()
{
    if (parried != 0)
        SetAction(kModeNormal, kActRecoil, 0, 0);
    else if (step == 7 && groundFlag != 0)
        SetAction(kModeNormal, action, 8, parameter);
    else if (motion.seq.TestFlagA(st::kCutFlag) != 0)
        SelectAction(0);
}

// em0080::Exec24: 180, the jump (038), the hang (186: velocity held at its
// top), the dive (188: down at flag A6, else held) and the landing (189).
// Steps 1 and 3 move on at the motion's end and at flag A6, each counting.
void em0080::Exec24()
{
    attackActive = 1;
    switch (step) {
    case 0:
        st::Open(*this, st::kAerial, 6.0f);
        actionTimer = st::kTrackFrames;
        SetAction(kModeNormal, action, 1, parameter);
        break;
    case 2:
        PlayMotion(1, 0x038, 6.0f, 0);
        velocity.y = gravity * st::kJumpFrames;
        actionTimer = st::kTrackFrames;
        SetAction(kModeNormal, action, 3, parameter);
        break;
    case 4:
        PlayMotion(1, 0x186, 6.0f, 0);
        HandleEffect(st::kHangEffect, &wp0180Obj);
        SetAction(kModeNormal, action, 5, parameter);
        break;
    case 6:
        PlayMotion(1, 0x188, 6.0f, 0);
        actionTimer = st::kTrackFrames;
        actionWord = 0;
        SetAction(kModeNormal, action, 7, parameter);
        break;
    case 8:
        PlayMotion(1, 0x189, 6.0f, 0);
        HandleEffect(st::kLandEffect, &wp0180Obj);
        SetAction(kModeNormal, action, 9, parameter);
        break;
    default:
        break;
    }
    if (step == 5)
        actionTimer = 2.0f;
    if (step != 9)
        attacking = 1;
    if ((step == 3 || step == 5) && velocity.y < 0.0f) {
        velocity.y = 0.0f;
        applyVelocity = 0;
    }
    motion.Update();
    const bool ended = motion.GetEnded() != 0;
    const bool part = motion.seq.TestFlagA(st::kPartFlag) != 0;
    if (step == 1 || step == 7 || step == 9)
        NoteBlow();
    if (step == 7) {
        if (part) {
            velocity.y = gravity * st::kDiveFrames;
        } else {
            velocity.y = 0.0f;
            applyVelocity = 0;
        }
    }
    if (step == 1 || step == 3) {
        const int next = step + (ended ? 1 : 0) + (part ? 1 : 0);
        if (next != step)
            SetAction(kModeNormal, action, next, parameter);
    } else if (step == 5 && (ended || part)) {
        SetAction(kModeNormal, action, 6, parameter);
    } else if (step == 7 && ended) {
        SetAction(kModeNormal, action, 8, parameter);
    } else if (step == 9 && ended) {
        EndString();
    }
    StringTurn();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Check25: the repel alone; the parts chain through the Exec.
void em0080::Check25()
{
    CheckRepelled();
}

// em0080::Exec25. In: the parameter (not 0: the last part without blend),
// forceSplit. Out: 190 (on difficulties 3 and 4 its "_0" sequence and no
// delayed effect, else "_1" and the effect after 5 frames), 197 and 19a
// each at the last one's flag A4; at 19a's end the split (15) when forced
// and allowed, else the pose after a landed blow or the usual exit.
void em0080::Exec25()
{
    attackActive = 1;
    if (step == 0) {
        const int difficulty = gGameProgress.difficulty;
        const bool hard = difficulty == 3 || difficulty == 4;
        PlayMotion(1, 0x190, 6.0f, hard ? 0 : 1);
        sh::CopyMotion(wp0182Obj, hard ? st::kGunOpenHard : st::kGunOpen);
        actionTimer2 = hard ? 0.0f : st::kGunEffectDelay;
        actionTimer = st::kTrackFrames;
        SetAction(kModeNormal, action, 1, parameter);
    } else if (step == 2) {
        PlayMotion(1, 0x197, 6.0f, 0);
        sh::CopyMotion(wp0182Obj, st::kGunSecond);
        HandleEffect(st::kGunSecondEffect, &wp0182Obj);
        actionTimer = st::kTrackFrames;
        SetAction(kModeNormal, action, 3, parameter);
    } else if (step == 4) {
        PlayMotion(1, 0x19a, parameter != 0 ? 0.0f : 6.0f, 0);
        sh::CopyMotion(wp0182Obj, st::kGunLast);
        HandleEffect(st::kGunLastEffect, &wp0182Obj);
        actionTimer = st::kTrackFrames;
        actionWord = 0;
        SetAction(kModeNormal, action, 5, parameter);
    }
    if (step == 1 && actionTimer2 > 0.0f) {
        actionTimer2 -= timeScale;
        if (actionTimer2 <= 0.0f)
            HandleEffect(st::kGunFirstEffect, &wp0182Obj);
    }
    attacking = 1;
    motion.Update();
    if (step == 1 || step == 5)
        NoteBlow();
    if (motion.GetEnded() != 0) {
        if (step != 5) {
            EndAction();
        } else if (forceSplit != 0 && CanSplit() != 0) {
            forceSplit = 0;
            SetAction(kModeNormal, kActSplitCopy, 0, 0);
        } else {
            EndString();
        }
    } else if (step != 5 && motion.seq.TestFlagA(st::kCutFlag) != 0) {
        SetAction(kModeNormal, action, step + 1, parameter);
    }
    StringTurn();
    motion.ApplyRootMotion(1.0f, 1.0f);
}
