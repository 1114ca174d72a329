/*
 * Drives room set pieces whose behaviour is chosen by an action number. A room call or signal sets
 * the action, Update hands it to a handler, and the handler uses step to do its entry work once
 * and then hold. Most handlers only pose the model or toggle activity; gm016a moves a bone by
 * hand, and gm017f leaves its run to cGimmickObj. gm0168 chains its actions itself, and its
 * worker-side code only records a time scale request, which SerialUpdate later applies to the
 * shared channel.
 */
#include "gimmick/gm01/gm0154.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "model/MotQuery.h"
#include "model/cModelMesh.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjSoundPort.h"
#include "obj/PadVibration.h"
#include "obj/Player.h"
#include "state/TimeScale.h"

namespace {

constexpr int kTimeChannel = 3;
constexpr int kSetPieceHp = 99999;
constexpr int kSinkBone = 1, kDebrisBone = 1;
constexpr const char* kDebrisMesh = "B1_MERGE_gareki";
constexpr unsigned kRumbleType = 4;

using MechanismActions = ObjActionTable<gm0154, gm0154::kActionCount>;
using PieceActions = ObjActionTable<gm0155, gm0155::kActionCount>;
using DebrisActions = ObjActionTable<gm0168, gm0168::kActionCount>;

// The motion file at `path`, or an empty one.
MotFile FindMotion(const char* path)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    // A file that is not found gives an empty MotFile, which tests false, so callers can skip
    // playback with a plain if.
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

} // namespace

// ---- gm0154

int gm0154::Init()
{
    if (InitModel() == 0)
        return 0;
    CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    hp = kSetPieceHp;
    UpdateMatrices();
    return 1;
}

void gm0154::Update()
{
    // The action number indexes this table, so its order must follow eAction. Actions 0 and 2
    // share the bind pose handler.
    static constexpr MechanismActions::Handler kTable[kActionCount] = {&gm0154::ActBindPose, &gm0154::ActEndPose,
                                                                       &gm0154::ActBindPose};
    timeScale = timeScaleHandle.GetScale();
    MechanismActions::RunEntry(*this, kTable);
}

void gm0154::ActBindPose()
{
    if (step == 0) {
        ResetPose();
        step = 1;
    }
}

void gm0154::ActEndPose()
{
    if (step != 0)
        return;
    // Playing from the end and updating once puts the final pose on the bones, and since nothing
    // here updates the motion again, that pose holds. Step moves on even when the file is not
    // found, so the lookup is not repeated every frame.
    if (const MotFile m = FindMotion("gm0154.dat\\gm0154_000.mot")) {
        motion.PlayFromEnd(m, 0.0f, 1.0f, 0, 0);
        motion.Update();
    }
    step = 1;
}

// ---- gm0155, gm016d

int gm0155::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    hp = kSetPieceHp;
    UpdateMatrices();
    return 1;
}

void gm0155::Update()
{
    static constexpr PieceActions::Handler kTable[kActionCount] = {&gm0155::ActShown, &gm0155::ActHidden};
    timeScale = timeScaleHandle.GetScale();
    PieceActions::RunEntry(*this, kTable);
}

void gm0155::Pose(bool last)
{
    // Resetting first means that a motion that is not found leaves the piece in its reset pose
    // rather than in the pose of the previous action.
    ResetPose();
    // One class serves two object ids; an id other than kId takes the gm016d motion.
    const MotFile m =
        FindMotion(objId == kId ? "gm0155.dat\\gm0155_000.mot" : "gm016d.dat\\gm016d_000.mot");
    if (!m)
        return;
    if (last)
        motion.PlayFromEnd(m, 0.0f, 1.0f, 0, 0);
    else
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    motion.Update();
}

void gm0155::ActShown()
{
    if (step == 0) {
        Pose(false);
        Activate();
        step = 1;
    }
}

void gm0155::ActHidden()
{
    if (step == 0) {
        Pose(true);
        Deactivate();
        step = 1;
    }
}

// ---- gm016a

int gm016a::Init()
{
    if (InitModel() == 0)
        return 0;
    SetMeshState(0);
    return 1;
}

void gm016a::SetMeshState(int flag)
{
    if (flag != 0) {
        HideMeshesByName("_N012");
        ShowMeshesByName("_N013");
    } else {
        ShowMeshesByName("_N012");
        HideMeshesByName("_N013");
    }
}

void gm016a::OnSignal(int value)
{
    if (value == 0)
        SetAction(kModeNormal, 1, 0, 0);
}

void gm016a::Update()
{
    if (action == 1)
        Sink();
}

void gm016a::Sink()
{
    cModelNode* bone = GetBone(kSinkBone);
    if (bone == nullptr)
        return;
    // The first decrement follows in the same frame, so the bone stands at 4.975 after one frame
    // and reaches 0 after about 200. The step is not multiplied by a time scale, so slow motion
    // does not stretch the sink.
    if (step == 0) {
        bone->translation.y = kSinkFrom;
        step = 1;
    }
    bone->translation.y -= kSinkStep;
    // The clamp removes any overshoot, and going back to action 0 is what stops Update from
    // calling Sink.
    if (bone->translation.y <= 0.0f) {
        bone->translation.y = 0.0f;
        SetAction(kModeNormal, 0, 0, 0);
    }
}

// ---- gm017f

int gm017f::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    ResetToStart();
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    // The collision exists from the start but is switched off along its whole chain until Update
    // sees the run begin.
    if (collisionMesh != nullptr)
        collisionMesh->SetFlagsChain(kCollisionOff);
    return 1;
}

void gm017f::OnSignal(int value)
{
    if (value != 1)
        return;
    HwDebugPrint("[gm017f] start\n");
    StartOperate();
}

void gm017f::Update()
{
    // Testing the action here, rather than clearing the flag in OnSignal, also covers a run that
    // was started without the signal. Repeating the clear each frame changes nothing further.
    if ((action == kActionOperate || action == kActionDone) && collisionMesh != nullptr)
        collisionMesh->ClearFlagsChain(kCollisionOff);
    cGimmickObj::Update();
}

// ---- gm0168

int gm0168::Init()
{
    if (InitModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    LoadEffectBank(kId, "gm0168");
    debris = FindMesh(kDebrisMesh);
    // A nonzero variant is itself the trigger distance: variant 35 gives a radius of 35, variant 0
    // the default 20.
    radius = variant == 0 ? kDefaultRadius : static_cast<float>(variant);
    SetAction(kModeNormal, kWait, 0, 0);
    return 1;
}

void gm0168::Update()
{
    static constexpr DebrisActions::Handler kTable[kActionCount] = {&gm0168::ActWait, &gm0168::ActVanish,
                                                                    &gm0168::ActAftermath};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    DebrisActions::RunEntry(*this, kTable);
}

void gm0168::SerialUpdate()
{
    // The request is reset to -1 once applied, so the shared channel is written once per request
    // and not every frame.
    if (channelRequest < 0.0f)
        return;
    TimeScaleManager::SetChannelScale(kSlowChannel, channelRequest);
    channelRequest = -1.0f;
}

void gm0168::ActWait()
{
    const cModelNode* bone = GetBone(kDebrisBone);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    // The fourth row of the bone's world matrix holds its world position.
    const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // Both sides are squared to avoid a root; the default radius compares against 400.
    if (Hw::DistanceSq(at, gPlayer->centre) <= radius * radius)
        SetAction(kModeNormal, kVanish, 0, 0);
}

void gm0168::ActVanish()
{
    if (debris != nullptr)
        debris->SetFlags(cModelMesh::kShown, 0);
    EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, -1, nullptr, 0);
    ObjSoundPlaySeOnObject("gm0168", 0, this, kDebrisBone);
    SetAction(kModeNormal, kAftermath, 0, 0);
}

void gm0168::ActAftermath()
{
    // The fallthrough gives the first rumble on the same frame as the slowdown request. The timer
    // counts calls, not scaled time: step becomes 2 when it reaches 46, and that call still
    // rumbles, so there are 46 rumbles. The next call asks for normal speed, and step 3 then
    // idles.
    switch (step) {
    case 0:
        timer = 0;
        channelRequest = kSlowScale;
        step = 1;
        [[fallthrough]];
    case 1:
        ++timer;
        if (timer > kRumbleFrames)
            step = 2;
        PadVibrateByType(kRumbleType, 1, 0, 0, 1.0f);
        ++rumbles;
        break;
    case 2:
        channelRequest = 1.0f;
        step = 3;
        break;
    default:
        break;
    }
}
