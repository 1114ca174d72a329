#include "weapon/cPlayerWeapon.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "model/MotFile.h"
#include "obj/ObjFlags.h"
#include "obj/cObjSeqEvents.h"
#include "weapon/WeaponBank.h"

cPlayerWeapon::cPlayerWeapon()
{
    BindTimeChannel();
}

void cPlayerWeapon::BindTimeChannel()
{
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
}

int cPlayerWeapon::IsPlayerPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPausePlayer) ? 1 : 0;
}

void cPlayerWeapon::TakeDefaultWords(std::uint32_t id)
{
    switch (id) {
    case 0x30009:
    case 0x3000a:
    case 0x30022:
    case 0x30023:
    case 0x30033:
    case 0x3003c:
        kind = 2;
        break;
    case 0x3000b:
    case 0x30024:
        kind = 3;
        break;
    default:
        break;
    }
}

// The motion-code frame of the motion-driven families. Inputs: the holder's
// return words and autoReturn (cleared by the holder while it holds the
// motion), the motion that ended last frame. State: the current code, the
// motion-ended word. Outputs: the next motion (neutral or the follow-up),
// the pose of this frame and the sequence's events.
void cPlayerWeapon::Update()
{
    if (IsPlayerPaused() != 0)
        return;
    if (returnToNeutral != 0) {
        returnToNeutral = 0;
        SetMotion(0);
    }
    if (returnRequest != 0) {
        returnRequest = 0;
        returnToNeutral = 1;
    }
    if (motionEnded != 0 && motionCode != 0 && autoReturn != 0)
        SetMotion(FollowUpCode(motionCode));
    autoReturn = 1;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
    if (FiresSequenceEvents()) {
        cObjSeqEvents events(*this);
        motion.seq.FireEvents(&events, motion.GetLastStep());
    }
}

void cPlayerWeapon::PlayMotionCode(int code, const MotFile* file, float blend)
{
    motionCode = code;
    returnToNeutral = 0;
    returnRequest = 0;
    motionEnded = 0;
    if (file != nullptr && file->IsValid())
        motion.Play(*file, blend, 0.0f, timeScale, 0, 0);
}

void cPlayerWeapon::StopWithHolder()
{
    if (cGameObj* holder = GetAttachParent(); holder != nullptr && holder->IsActive() == 0)
        Deactivate();
}

void cPlayerWeapon::FollowHolderBone()
{
    UpdateAttach();
    UpdateMatrices();
    if (boneLinkCount > 0)
        ApplyBoneLinks(0);
}

void cPlayerWeapon::PostUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    StopWithHolder();
    if (IsActive() != 0)
        FollowHolderBone();
}

int cPlayerWeapon::RegisterEffectBank(std::uint32_t owner, const char* name, const char* path)
{
    effectOwner = owner;
    bankHeld_ = static_cast<std::uint32_t>(RegisterFileBank(owner, name, path));
    return static_cast<int>(bankHeld_);
}

void cPlayerWeapon::LockOtherBones(int first, int last, int ownFirst, int ownLast)
{
    for (int b = first; b <= last; ++b)
        if (b < ownFirst || b > ownLast)
            if (cModelNode* node = GetBone(b))
                node->flags |= kLockedBone;
}

void cPlayerWeapon::Release()
{
    EspManager::KillByKey(0, this, 1);
    cGameObj::Release();
    if (bankHeld_ != 0) {
        bankHeld_ = 0;
        EspManager::ReleaseBank(effectOwner, 0);
    }
    for (cObjRef* pack : {&packA, &packB}) {
        if (cObj* o = pack->Get()) {
            o->Deactivate();
            o->Retire();
        }
        pack->Clear();
    }
}
