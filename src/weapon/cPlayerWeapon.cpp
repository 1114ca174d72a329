/*
 * Runs the frame that the player's weapon objects share and holds the helpers that load, play and
 * release what they use. Update turns the return words and an ended motion into a new motion code,
 * passes it to the class's SetMotion and steps the motion. PlayMotionCode stores the code and
 * clears the words Update tests. PostUpdate then follows the holder's bone. The static file,
 * motion and reference helpers also serve objects outside this class, such as cHeldWeapon.
 */
#include "weapon/cPlayerWeapon.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "render/shader/ModelShaderInUse.h"
#include "state/ProgressFlags.h"
#include "obj/PlayerRecord.h"
#include "obj/cObjSeqEvents.h"
#include "weapon/WeaponBank.h"
#include "weapon/WeaponPlayerHooks.h"

#include <cstdio>

cPlayerWeapon::cPlayerWeapon()
{
    BindTimeChannel();
}

void cPlayerWeapon::BindTimeChannel()
{
    // The scale is stored at once, so a motion started before the first Update has a speed to play
    // at.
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
    // Any other id leaves kind as it was.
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
    // Tested before returnRequest on purpose: a request found in one update only sets this word,
    // and code 0 plays in the next. The other order would lose that frame of delay.
    if (returnToNeutral != 0) {
        returnToNeutral = 0;
        SetMotion(0);
    }
    if (returnRequest != 0) {
        returnRequest = 0;
        returnToNeutral = 1;
    }
    // Tells of the previous frame's step. PlayMotionCode clears it, so a motion it started just
    // above is not taken as ended. By default code 5 is followed by 0 with autoReturn at 1, and by
    // nothing with it at 0, as NextCode then gives -1.
    if (motionEnded != 0)
        if (const int next = NextCode(motionCode, autoReturn != 0); next >= 0)
            SetMotion(next);
    // Set only after NextCode has read it, so a holder's clear counts for one update and must be
    // repeated to hold the motion.
    autoReturn = 1;
    // The player's frame hands its speed product on to its weapons.
    timeScale = timeScaleHandle.GetScale();
    if (TakesPlayerSpeed())
        timeScale *= gPlayerRecord.motionSpeed.load(std::memory_order_relaxed);
    // Also corrects a motion started above, which PlayMotionCode began with the timeScale of the
    // last update.
    motion.SetSpeed(timeScale);
    // Without a valid motion the word stays 0, so no follow-up code is asked for.
    motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
    if (FiresSequenceEvents()) {
        cObjSeqEvents events(*this);
        // Comes after the step, so the events are those of the stretch just played.
        motion.seq.FireEvents(&events, motion.GetLastStep());
    }
}

void cPlayerWeapon::LogMotionCode(int code) const
{
    HwDebugPrint("[wp%04x] SetMotion %d\n", static_cast<unsigned>(objId & 0xffffu), code);
}

void cPlayerWeapon::PlayMotionCode(int code, const MotFile* file, float blend)
{
    // The code and words change even without a valid file. The old motion then runs on, and when
    // it ends NextCode is asked about the new code.
    motionCode = code;
    returnToNeutral = 0;
    returnRequest = 0;
    motionEnded = 0;
    if (file != nullptr && file->IsValid())
        motion.Play(*file, blend, 0.0f, timeScale, 0, 0);
}

void cPlayerWeapon::PlayMotionCode(int code, const char* mot, const char* seq, float blend)
{
    motionCode = code;
    returnToNeutral = 0;
    returnRequest = 0;
    motionEnded = 0;
    if (mot != nullptr)
        PlayPackMotion(mot, seq, blend, timeScale);
}

// size must not be null, as it is written before the path is tested. A null path gives null and
// size 0, which is how a motion without a sequence passes through.
const void* cPlayerWeapon::PackFile(const char* path, std::uint32_t* size)
{
    *size = 0;
    return path != nullptr ? FindFile(path, size) : nullptr;
}

int cPlayerWeapon::ChildPropMayShow(int progressFlag) const
{
    // The app bit stands in for the progress flag alone; childVisible at 0 or a refusal by the
    // player still hides the prop.
    return childVisible != 0 && (IsProgressFlagSet(progressFlag) != 0 || GameFlags::Test(kAppWord, kPropAppBit)) &&
                   WeaponPlayer::CanShowProps() != 0
               ? 1
               : 0;
}

void cPlayerWeapon::ShowChildProp(cObjRef& prop, bool show, bool twinRecord)
{
    cObj* o = prop.Get();
    if (o == nullptr)
        return;
    if (!show) {
        o->Deactivate();
        return;
    }
    o->Activate();
    if (twinRecord)
        ModelShaderMarkUsedTwin();
    else
        ModelShaderMarkUsed();
}

int cPlayerWeapon::LoadIdModel(cGameObj& object, const char* tag)
{
    return LoadIdModel(object, tag, object.objId);
}

int cPlayerWeapon::LoadIdModel(cGameObj& object, const char* tag, std::uint32_t modelId)
{
    const unsigned n = modelId & 0xffffu;
    char model[kPathSize], textures[kPathSize];
    std::snprintf(model, sizeof model, "wp%04x.dat\\wp%04x.wmb", n, n);
    std::snprintf(textures, sizeof textures, "wp%04x.dat\\wp%04x.wtb", n, n);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = PackFile(model, &wmbSize);
    const void* wtb = PackFile(textures, &wtbSize);
    // Only a missing wmb fails here; a missing wtb is handed on as null. The qualified name calls
    // cObjMot's own loader, not an override.
    if (wmb == nullptr || object.cObjMot::LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[%s] %s does not load\n", tag, model);
        return 0;
    }
    return 1;
}

int cPlayerWeapon::PlayPackMotionOn(cGameObj& object, const char* mot, const char* seq, float blend, float speed,
                                    std::uint32_t flags)
{
    std::uint32_t motSize = 0, seqSize = 0;
    void* data = mot != nullptr ? FindFile(mot, &motSize) : nullptr;
    const MotFile file = data != nullptr ? MotFile::Make(data, motSize) : MotFile();
    // Returns before the object is touched, so a missing motion leaves the running one in place.
    if (!file.IsValid())
        return 0;
    const void* seqData = PackFile(seq, &seqSize);
    // A sequence that is not found falls back to the motion alone, and the call still returns 1.
    if (seqData != nullptr)
        object.motion.PlaySeq(file, seqData, seqSize, blend, 0.0f, speed, flags, 0);
    else
        object.motion.Play(file, blend, 0.0f, speed, flags, 0);
    return 1;
}

cObj* cPlayerWeapon::CreateChild(std::uint32_t id, int piece)
{
    ObjSpawnInfo spawn;
    spawn.Init();
    // The piece number travels in the spawn record's variant, and Piece() reads it back from the
    // object.
    spawn.variant = piece;
    return ObjManager::Create(id, &spawn, ObjManager::kCategoryAsTable);
}

void cPlayerWeapon::DropChild(cObjRef& ref)
{
    if (cObj* o = ref.Get()) {
        o->Deactivate();
        o->Retire();
    }
    // Cleared even when the object is already gone, so the reference can be filled again.
    ref.Clear();
}

cObj* cPlayerWeapon::LiveRef(cObjRef& ref)
{
    cObj* o = ref.Get();
    if (o != nullptr && o->IsRetired()) {
        ref.Clear();
        o = nullptr;
    }
    return o;
}

void cPlayerWeapon::StopWithHolder()
{
    // A weapon without a parent is left as it is. Nothing here activates it again when the holder
    // becomes active.
    if (cGameObj* holder = GetAttachParent(); holder != nullptr && holder->IsActive() == 0)
        Deactivate();
}

void cPlayerWeapon::FollowHolderBone()
{
    // The order matters: the matrices are built from the attach of this frame, and the bone links
    // work on the built matrices.
    UpdateAttach();
    UpdateMatrices();
    if (boneLinkCount > 0)
        ApplyBoneLinks(0);
}

void cPlayerWeapon::PostUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    // Comes first, so a weapon stopped with its holder in this frame is not moved any more.
    StopWithHolder();
    if (IsActive() != 0)
        FollowHolderBone();
}

int cPlayerWeapon::RegisterEffectBank(std::uint32_t owner, const char* name, const char* path)
{
    // Kept even if the registration fails; Release uses it only when bankHeld_ is set.
    effectOwner = owner;
    bankHeld_ = static_cast<std::uint32_t>(RegisterFileBank(owner, name, path));
    return static_cast<int>(bankHeld_);
}

void cPlayerWeapon::TrackEffectState()
{
    if (IsActive() != 0) {
        // A change from 1 to 2 kills the effects and clears the flag, which is set again below in
        // the same call. A change made while inactive is noticed in the first active frame,
        // because the previous state is not renewed until then.
        if (effectState != effectStatePrev) {
            effectFlag = 0;
            EspManager::KillByKey(0, this, 0);
        }
        effectStatePrev = effectState;
        effectFlag = 1;
    } else if (effectFlag != 0) {
        effectFlag = 0;
        EspManager::KillByKey(0, this, 0);
    }
}

float cPlayerWeapon::ScrollUv(float value, float step)
{
    value += step;
    // Wraps once only: 0.9 + 0.2 gives 0.1 and 0.1 - 0.2 gives 0.9, but 0.9 + 2.5 gives 2.4. The
    // step must stay within -1 to 1; exactly 1 is kept as 1.
    if (value > 1.0f)
        value -= 1.0f;
    else if (value < 0.0f)
        value += 1.0f;
    return value;
}

void cPlayerWeapon::LockOtherBones(int first, int last, int ownFirst, int ownLast)
{
    // Both ranges include their ends: 0 to 5 with own bones 2 to 3 locks 0, 1, 4 and 5. Missing
    // bones are skipped, and no lock is taken off.
    for (int b = first; b <= last; ++b)
        if (b < ownFirst || b > ownLast)
            if (cModelNode* node = GetBone(b))
                node->flags |= kLockedBone;
}

void cPlayerWeapon::Release()
{
    // The weapon's effects are killed before its use of the bank is given back.
    EspManager::KillByKey(0, this, 1);
    cGameObj::Release();
    if (bankHeld_ != 0) {
        // Cleared first, so a second Release does not give the bank back twice.
        bankHeld_ = 0;
        EspManager::ReleaseBank(effectOwner, 0);
    }
    DropChild(packA);
    DropChild(packB);
}

void cPlayerWeapon::SetupAfterAttach(cObj* weapon)
{
    if (auto* w = dynamic_cast<cPlayerWeapon*>(weapon))
        w->OnAttached();
}

void cPlayerWeapon::ShowMuzzleEffect(cObj* weapon, int kind)
{
    if (dynamic_cast<cPlayerWeapon*>(weapon) != nullptr)
        ObjCommandQueue::Push(weapon, kCommandShowMuzzleEffect, kind);
}

void cPlayerWeapon::TakeHolderCommands()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            // Each drained command calls Fire with its own kind, so two shots give two calls;
            // other commands are ignored.
            if (c.command == kCommandShowMuzzleEffect)
                static_cast<cPlayerWeapon&>(target).Fire(c.value);
        },
        nullptr);
}
