/*
 * Drives eight small stage objects that don't depend on one another. Each Init stops with 0 when
 * its model fails to load, then sets up what that object needs: an effect bank, collision, a
 * looping motion or a time channel. After that, gm021d and gm024b change their own position,
 * gm022f moves a bone, gm0235 walks by its motion's root, and the others that move just play a
 * motion. Where there is a time scale, it is read before the motion is advanced, so that a change
 * takes effect on that same frame.
 */
#include "gimmick/gm02/gm02Small.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm02/gm02Common.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "model/MotQuery.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjFlags.h"
#include "obj/ObjSoundPort.h"
#include "sound/SoundApi.h"

#include <algorithm>

namespace {

// Word 6's enemy mask holds the walker and the looping piece too.
bool Paused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

} // namespace

// ---- gm021d

int gm021d::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    Deactivate();
    duration = -1.0f;
    started = 0;
    elapsed = 0.0f;
    delay = -1.0f;
    return 1;
}

// Only stores the move; PreUpdate carries it out. The wait must be 0 or more for the countdown to
// run, since a negative delay means that none is pending.
void gm021d::StartMove(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float frames, float wait)
{
    from = a;
    to = b;
    duration = frames;
    delay = wait;
    elapsed = 0.0f;
}

void gm021d::PreUpdate()
{
    ClearLastHit();
    if (delay >= 0.0f) {
        // The move starts when the count drops below 0, so a wait of 0 starts on the next
        // PreUpdate and a wait of 30 on the 31st. Going negative also ends the countdown, so the
        // sound plays once.
        delay -= 1.0f;
        if (delay < 0.0f) {
            started = 1;
            ObjSoundPlaySeOnObject("gm021d", 0, this, -1);
        }
    }
    if (started == 0)
        return;
    elapsed += 1.0f;
    // The test is strict so that the end point is reached first: with a duration of 60, the 60th
    // moving frame lands on it and the 61st stops the sound and retires the object.
    if (elapsed > duration) {
        SoundStopCueOnObject("gm021d", 0, this, kStopFrames);
        Retire();
    }
    // No duration: at the end at once.
    if (duration <= 0.0f) {
        Position() = to;
        return;
    }
    // The return above keeps a zero duration out of this division.
    const float t = elapsed / duration;
    Position() = from + (to - from) * t;
}

// ---- gm0223

int gm0223::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    const char* motionPath = nullptr;
    switch (objId) {
    case 0x50223:
        LoadEffectBank(objId, "gm0223");
        // Variant 0 takes the first motion, and any other value takes the second.
        motionPath = variant == 0 ? "gm0223.dat\\gm0223_000.mot" : "gm0223.dat\\gm0223_001.mot";
        break;
    case 0x50224:
        LoadEffectBank(objId, "gm0224");
        motionPath = variant == 0 ? "gm0224.dat\\gm0224_000.mot" : "gm0224.dat\\gm0224_001.mot";
        break;
    case 0x50227:
        LoadEffectBank(objId, "gm0227");
        motionPath = variant == 0 ? "gm0227.dat\\gm0227_000.mot" : "gm0227.dat\\gm0227_001.mot";
        break;
    default:
        break;
    }
    // The path is still null for an id without a case, which then stands still but gets its
    // collision all the same.
    if (motionPath != nullptr)
        if (const MotFile m = gm02::OwnMotion(*this, motionPath))
            PlayMotionStaggered(&m, 30.0f, 4);
    gm02::TakeCollision(*this, -1);
    return 1;
}

void gm0223::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    motion.Update();
    UpdateMatrices();
}

// ---- gm022f

void gm022f::SetSwitch(int code)
{
    if (code < 0)
        return;
    cModelNode* bone = GetBone(0);
    if (code == 0) {
        // The height is left alone, so the rise starts from wherever the bone is now.
        action = kRiseStart;
        return;
    }
    // Ends a rise under way; otherwise Update would go on moving the bone from the height set
    // here.
    action = kStill;
    if (bone != nullptr)
        bone->translation.y = code == 1 ? 0.0f : kTop;
}

void gm022f::Update()
{
    cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return;
    // The start falls through into the rise below, so the first step is taken on this same frame.
    if (action == kRiseStart) {
        riseTimer = kRiseFrames;
        action = kRising;
    }
    if (action == kRising) {
        float& y = bone->translation.y;
        // Dividing what is left by a count that shrinks with it gives equal steps: from 0 each is
        // 2/241, so after 240 frames the bone is at about 1.99. The added 1 keeps the divisor
        // above zero.
        y += (kTop - y) / (riseTimer + 1.0f);
        riseTimer -= 1.0f;
        if (!(riseTimer > 0.0f))
            action = kRisen;
    }
    UpdateMatrices();
}

// ---- gm0235

int gm0235::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    UpdateMatrices();
    LoadSoundBank();
    SetMeshFlag2(1);
    timeScale = timeScaleHandle.SetChannel(2);
    SetAction(kModeNormal, 0, 0, 0);
    if (const MotFile m = gm02::OwnMotion(*this, kWalk)) {
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        // Advances the motion once so that there is a pose before the first Update.
        motion.Update();
    }
    SetDrawLayer(8);
    SetSortKey(8);
    SetCenterBone(23);
    return 1;
}

void gm0235::ExecWalk()
{
    // Overrides the plain time scale that Update has just set, so a nonzero parameter walks 1.3
    // times as fast.
    if (parameter != 0)
        motion.SetSpeed(timeScale * 1.3f);
    if (step == 0) {
        if (const MotFile m = gm02::OwnMotion(*this, kWalk))
            motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
        step = 1;
    }
    motion.Update();
    // Must follow the motion's update, which produces the root movement applied here.
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void gm0235::Update()
{
    using Walk = ObjActionTable<gm0235, 1, eActionGuard::kReset>;
    static constexpr Walk::Handler kCheck[1] = {&gm0235::CheckWalk};
    static constexpr Walk::Handler kExec[1] = {&gm0235::ExecWalk};
    if (Paused() || IsActive() == 0)
        return;
    // Saved before the walk moves the object, so that it holds the last frame's place.
    SavePrevPosition();
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    Walk::Run(*this, kCheck, kExec);
    // An inactive object has already returned at the top, so the Activate below can't wake one.
    if (TestStateBits(1) != 0)
        Deactivate();
    else
        Activate();
    UpdateMatrices();
}

void gm0235::PostUpdate()
{
    if (Paused() || IsActive() == 0)
        return;
    UpdateAttach();
    if ((GameFlags::Get(2) & 0x40000000u) != 0)
        UpdateMatrices();
}

// ---- gm0240

int gm0240::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    gm02::TakeCollision(*this, -1);
    return 1;
}

// ---- gm024b

int gm024b::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(objId, GetName());
    Deactivate();
    UpdateMatrices();
    // Started on this object, which is also the key that StopEffects passes to end it.
    EspManager::CallEffectOnObject(objId, 0, &timeScaleHandle, this, 0, this, 0);
    return 1;
}

void gm024b::Update()
{
    float& y = Position().y;
    // A start at -300 takes 200 frames to reach the top. One placed above -200 is set down to it
    // on the first Update.
    y += kRise;
    if (y >= kTop)
        y = kTop;
    cRoomObj::Update();
}

void gm024b::StopEffects()
{
    EspManager::KillByKey(0, this, 0);
}

// ---- gm0260

int gm0260::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(3);
    gm02::PlayOwnMotion(*this, "gm0260.dat\\gm0260_000.mot", 0.0f, 1.0f);
    return 1;
}

void gm0260::Update()
{
    // Skips the time scale as well as the motion, so the pose holds until the pause ends.
    if (Paused())
        return;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    motion.Update();
    UpdateMatrices();
}

// ---- gm0300

int gm0300::Init()
{
    startFrame = 0.0f;
    motionIndex = 0;
    if (GimmickInitModel() == 0)
        return 0;
    ResetToStart();
    gm02::TakeCollision(*this, objId == 0x50300 ? 0 : -1);
    if (objId == 0x5030f && mesh != nullptr) {
        mesh->OrAttrWordChain(0x300);
        mesh->SetFlagsChain(0x40);
    }
    motionIndex = static_cast<std::int32_t>(spawnWordA);
    // Spreads the variants of this id along one motion: variant 2 starts at frame 2160, unless
    // ExecOperate cuts that to the motion's length.
    if (objId == 0x50308)
        startFrame = static_cast<float>(static_cast<std::uint32_t>(variant)) * kFramesPerVariant;
    if (objId == 0x5030a || objId == 0x5030f)
        SetMeshFlag8(0);
    HideMeshesByName("_VOFF");
    StartOperate();
    // This flag is what makes ExecOperate loop; without it the first end of the motion would
    // finish the action.
    GimmickFlags |= KeepOperating;
    return 1;
}

void gm0300::Update()
{
    cGimmickObj::Update();
    UpdateMatrices();
}

void gm0300::ExecOperate()
{
    // With no motion found, step stays 0 and this block runs again on the next call,
    // OnOperateBegin included.
    if (step == 0) {
        OnOperateBegin();
        GimmickDebugPrint("スタートコールが呼ばれました");
        const int i = motionIndex >= 0 ? ownPack.IndexByExt("mot", motionIndex) : -1;
        const MotFile m = i >= 0 ? MotFile::Make(ownPack.GetData(i), ownPack.GetSize(i)) : MotFile{};
        if (m) {
            // The start frame is at most the motion's length.
            const float start = std::min(startFrame, static_cast<float>(MotFrameCount(m)));
            // The sequence is optional, and the pack's first one is used whatever the motion
            // index.
            const int s = ownPack.IndexByExt("seq", 0);
            if (s >= 0)
                motion.PlaySeq(m, ownPack.GetData(s), ownPack.GetSize(s), 0.0f, start, 1.0f, 0, 0);
            else
                motion.Play(m, 0.0f, start, 1.0f, 0, 0);
            step = 1;
        }
    }
    // Not an else, so a motion started above also advances on this frame.
    if (step == 1) {
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0 && (GimmickFlags & KeepOperating) == 0) {
            step = 2;
            SetAction(kModeNormal, kActionDone, 0, 0);
            OnOperateEnd();
            GimmickDebugPrint("エンドコールが呼ばれました");
        }
    } else if (step == 2) {
        SetAction(kModeNormal, kActionDone, 0, 0);
        OnOperateEnd();
        GimmickDebugPrint("エンドコールが呼ばれました");
    }
    // Comes last so that the events are fired after the motion has moved on.
    ObjFireSeqEvents(*this);
}
