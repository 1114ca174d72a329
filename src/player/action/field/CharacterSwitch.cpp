// The character switches (397-400), the carried-gimmick set-down (401) and
// the free-bones motion (396): control passes to the carried partner pl0045
// or to a pl0046 made on the spot and back, the carried gm022a is set down,
// one motion plays with both bone groups loose.

#include "player/pl0000.h"

#include "gimmick/gm02/gm022a.h"
#include "hw/debug/HwDebug.h"
#include "obj/PlayerSideCharacters.h"
#include "player/side/pl0045/pl0045.h"
#include "player/side/pl0046/pl0046.h"

namespace {

constexpr const char* kSwitchPack = "pl0010.dat";
constexpr const char* kSetDownPack = "gm022a.dat";
constexpr int kSwitchOutStart = 0x751, kSwitchOutEnd = 0x754;
constexpr int kSwitchBackApproach = 0x755, kSwitchBackEnd = 0x752;
constexpr int kFreeBonesMotion = 0xb00, kSetDownMotion = 0x77a;
constexpr float kSwitchHitStop = 2.0f;
constexpr float kSwitchBlend = 5.0f;
// The approach of 398 and 400: a tenth of what is left each frame.
constexpr float kApproachRate = 0.1f;
constexpr float kSwitchTurnRate = 0.3f, kSwitchTurnLimit = 0.5235988f;
constexpr int kSetDownStage = 10;
constexpr int kSwitchFall = 11, kSwitchFallParameter = 2;

// The character on the player: position, rotation and both matrices.
void PlaceOnSwitcher(cGameObj& character, pl0000& player)
{
    character.Position() = player.Position();
    character.Angles() = player.Angles();
    character.SetRotationMatrix(player.RotationMatrix());
    character.RebuildInverseRotation();
}

} // namespace

// ---- the shared parts

void pl0000::EndSwitch()
{
    if (IsGrounded() != 0)
        EndAction(1);
    else
        SetAction(kModeNormal, kSwitchFall, 0, kSwitchFallParameter);
}

cGameObj* pl0000::SpawnSwitchCharacter()
{
    auto* character = dynamic_cast<cGameObj*>(CreateChild(pl0046::kId, nullptr));
    if (character == nullptr) {
        HwDebugPrint("[Player] no pl0046 could be made\n");
        return nullptr;
    }
    PlaceOnSwitcher(*character, *this);
    switchCharacter = character;
    gPlayerDouble.Set(character);
    return character;
}

void pl0000::ReleaseSwitchCharacter()
{
    if (auto* character = dynamic_cast<cGameObj*>(switchCharacter)) {
        pl0046::DismissObject(character);
        if (gPlayerDouble.Get() == character)
            gPlayerDouble.Set(nullptr);
    }
    switchCharacter = nullptr;
    UnfreezeParts();
}

void pl0000::UnlockBoneGroupA()
{
    boneGroupASuppress[0] = 1;
    ResetBoneFlags();
}

void pl0000::LockBoneGroupA()
{
    boneGroupASuppress[0] = 0;
    SetBoneGroupAOn();
}

void pl0000::UnlockBoneGroupB()
{
    boneGroupBSuppress[0] = 1;
    ClearBoneGroupB(this);
}

void pl0000::RestoreBoneFlags()
{
    boneGroupBSuppress[0] = 0;
    SetBoneGroupBOn(this);
}

// ---- 397 and 399: the switch-out

// pl0000::SwitchOutFrame. In: the step, the motion, partnerCharacter (397)
// or the pl0046 made at step 0 (399, second). Out: the player frozen where
// it stands, the other character placed on it and in control.
void pl0000::SwitchOutFrame(bool second)
{
    hitStopFrames = kSwitchHitStop;
    upkeepSuspended = 1;
    if (step == 0) {
        PlayActionMotion(kSwitchPack, kSwitchOutStart, 0, kSwitchBlend, 0.0f, 0);
        if (second)
            if (cGameObj* character = SpawnSwitchCharacter())
                character->Deactivate();
        step = 1;
    }
    if (step == 1) {
        characterSwitchBusy = 1;
        if (UpdateActionMotion() != 0)
            step = 2;
    } else if (step == 2) {
        PlayActionMotion(kSwitchPack, kSwitchOutEnd, kMotionNone, kSwitchBlend, 0.0f, 0);
        if (!second)
            partnerCarried = 0;
        FreezeParts();
        if (second)
            if (auto* character = dynamic_cast<cGameObj*>(switchCharacter)) {
                PlaceOnSwitcher(*character, *this);
                character->Activate();
            }
        characterSwitchBusy = 1;
        step = 3;
    }
    if (step == 3 && UpdateActionMotion() != 0) {
        EndSwitch();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::PartnerSwitchOut() { SwitchOutFrame(false); }
void pl0000::CharacterSwitchOut() { SwitchOutFrame(true); }

// ---- 398 and 400: the switch-back

// pl0000::SwitchBackFrame. In: the other character (null: none), the step.
// Out: the player drawn onto the character (a tenth of the gap a frame) and
// turned to its heading, then in control again with the partner carried
// (398) or the pl0046 released (400).
void pl0000::SwitchBackFrame(cGameObj* other, bool second)
{
    hitStopFrames = kSwitchHitStop;
    upkeepSuspended = 1;
    if (step == 0) {
        PlayActionMotion(kSwitchPack, kSwitchBackApproach, kMotionNone, 0.0f, 0.0f, 0);
        float* v = actionWork.actVec;
        v[0] = v[1] = v[2] = 0.0f;
        v[3] = 1.0f;
        step = 1;
    }
    if (step == 1) {
        flags.fetch_and(~kFlagBodyPush);
        characterSwitchBusy = 1;
        frame.moveFrameWord = 0;
        if (other != nullptr) {
            D3DXVECTOR4& at = Position();
            const D3DXVECTOR4& to = other->Position();
            const float k = kApproachRate * timeScale;
            at.x += (to.x - at.x) * k;
            at.y += (to.y - at.y) * k;
            at.z += (to.z - at.z) * k;
            at.w += (to.w - at.w) * k;
            // The character's heading: its yaw, then its rotation matrix.
            D3DXMATRIX yaw, r;
            D3DXMatrixRotationY(&yaw, other->Angles().y);
            D3DXMatrixMultiply(&r, &yaw, &other->RotationMatrix());
            SetTargetAngleToPos(D3DXVECTOR4(at.x + r._31, at.y + r._32, at.z + r._33, 1.0f));
            TurnToTargetAngle(kSwitchTurnRate, kSwitchTurnLimit);
        }
        if (UpdateActionMotion() != 0)
            step = 2;
    } else if (step == 2) {
        PlayActionMotion(kSwitchPack, kSwitchBackEnd, kMotionNone, 0.0f, 0.0f, 0);
        if (!second) {
            partnerCarried = 1;
            if (other != nullptr)
                pl0045::OnSwitchBack(other);
            UnfreezeParts();
        } else {
            ReleaseSwitchCharacter();
        }
        characterSwitchBusy = 1;
        step = 3;
    }
    if (step == 3 && UpdateActionMotion() != 0) {
        UnfreezeParts();
        EndSwitch();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::PartnerSwitchBack()
{
    SwitchBackFrame(FieldPartner(partnerCharacter), false);
}

void pl0000::CharacterSwitchBack()
{
    SwitchBackFrame(FieldPartner(switchCharacter), true);
}

// ---- 401: the carried gimmick set down

void pl0000::CarriedGimmickSetDown()
{
    hitStopFrames = kSwitchHitStop;
    upkeepSuspended = 1;
    frame.costumePartRequest = 1;
    if (step == 0) {
        PlayActionMotion(kSetDownPack, kSetDownMotion, kMotionNone, kSwitchBlend, 0.0f, 0);
        if (gimmickCarried != 0 && carriedGimmick != nullptr)
            gm022a::SetStage(dynamic_cast<cGameObj*>(carriedGimmick), kSetDownStage);
        step = 1;
    }
    if (UpdateActionMotion() != 0) {
        EndGimmickCarry();
        EndSwitch();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 396: the free-bones motion

void pl0000::StartFreeBonesMotion()
{
    SetAction(kModeNormal, 396, 0, 0);
}

void pl0000::FreeBonesMotion()
{
    frame.costumePartRequest = 1;
    frame.handPoseA = frame.handPoseB = 2;
    if (step == 0) {
        PlayActionMotion(kSwitchPack, kFreeBonesMotion, kMotionNone, 0.0f, 0.0f, 0);
        UnlockBoneGroupA();
        UnlockBoneGroupB();
        step = 1;
    }
    if (UpdateActionMotion() != 0) {
        LockBoneGroupA();
        RestoreBoneFlags();
        EndSwitch();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- the rows of 396-407

void pl0000::FillSwitchRows(HandlerTable& check, HandlerTable& exec)
{
    for (int a = 396; a <= 401; ++a)
        check[a] = &pl0000::CheckSwitchNone;
    exec[396] = &pl0000::FreeBonesMotion;
    exec[397] = &pl0000::PartnerSwitchOut;
    exec[398] = &pl0000::PartnerSwitchBack;
    exec[399] = &pl0000::CharacterSwitchOut;
    exec[400] = &pl0000::CharacterSwitchBack;
    exec[401] = &pl0000::CarriedGimmickSetDown;
    for (int a : {402, 403, 405, 406, 407})
        check[a] = &pl0000::CheckSwitchNone;
    exec[402] = &pl0000::CarriedFlight;
    exec[403] = &pl0000::CarriedFlightDown;
    check[404] = &pl0000::CheckTurretUse;
    exec[404] = &pl0000::TurretUse;
    exec[405] = &pl0000::TurretDeath;
    exec[406] = &pl0000::PartnerCallRun;
    exec[407] = &pl0000::PartnerGreet;
}
