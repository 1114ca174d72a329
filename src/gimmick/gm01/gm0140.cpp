/*
 * Runs a ridden machine as a table of actions, several of which start a motion at step 0 and
 * advance it on later frames. Update drains the queued commands first and then runs the current
 * action, unless event mode is on. The prompt action ends either in an answer, which sets success
 * and answered, or in a timeout, which normally leads to the lost action. Parts and the player are
 * reached through queued requests, so their effect is not to be expected within the same call.
 */
#include "gimmick/gm01/gm0140.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "model/node/cModelNode.h"
#include "obj/DeviceCommands.h"
#include "obj/MachinePartCommands.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/OwnerSoundTable.h"
#include "obj/Player.h"
#include "obj/PlayerMachineRequest.h"
#include "obj/SlowMotionManager.h"
#include "prop/break/BreakMultiPart.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <cstdio>

namespace {

using Gm0140Actions = ObjActionTable<gm0140, gm0140::kActionCount, eActionGuard::kNoGuard>;
namespace Gm0140Ask = PlayerMachineRequest;
constexpr const char* kGm0140TextureB = "gm0140.dat\\gm0140texB.wtb";
constexpr int kGm0140CoreBank = 1, kGm0140SlowStart = 112, kGm0140SlowEnd = 113;
constexpr float kGm0140Fade = 20.0f;
const D3DXVECTOR4 kGm0140CuePoint{-186.87f, -1.07f, 40.07f, 1.0f};
const D3DXVECTOR4 kGm0140Eye{0.0f, 3.0f, -3.5f, 1.0f}, kGm0140Target{0.0f, 1.8f, 2.0f, 1.0f};
// Game flag 264 of the bitset from word 10.
constexpr int kGm0140Flag264Word = 10 + gm0140::kFlag264 / 32;
// Bits are counted from the top of a word: 264 / 32 = 8 gives word 10 + 8 = 18, and 264 % 32 = 8
// gives 0x80000000 >> 8 = 0x00800000.
constexpr std::uint32_t kGm0140Flag264Bit = 0x80000000u >> (gm0140::kFlag264 % 32);

// Takes a point in the bone's own space to world space, with w set to 1 for the camera view.
D3DXVECTOR4 Gm0140OnBone(const cModelNode& bone, const D3DXVECTOR4& local)
{
    const D3DXVECTOR3 p = ObjMath::Through(local, bone.world);
    return D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
}

} // namespace

// ---- creation

int gm0140::Init()
{
    success = finished = answered = motionDone = 0;
    promptTimer = 0.0f;
    if (GimmickInitModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    LoadEffectBank(kId, "gm0140");
    // The collision is optional: Init still succeeds without it, which is why later users test
    // GetHitMesh for null.
    if (cHitScr* hit = CreateCollisionFromPack(0, kPartBone, 1)) {
        SetHitMesh(hit);
        hit->OrAttrWordChain(kColAttrWord);
        hit->SetFlagsChain(kColFlags);
    }
    SetBoundsScale(kBoundsScale);
    SetMeshFlag20(1);
    SetMeshAttrBit(1);
    ClearMeshAttrBit(11);
    GameFlags::ClearBits(kGm0140Flag264Word, kGm0140Flag264Bit);
    return 1;
}

void gm0140::CreateChildren()
{
    sparePart.Set(ObjManager::Create(kBm0024, nullptr, ObjManager::kCategoryAsTable));
    if (auto* spare = dynamic_cast<bm0024*>(sparePart.Get())) {
        spare->CollisionStage0();
        spare->Deactivate();
    }
    // Part B is chosen only when both the room and flag 259 match; in every other case part A is
    // hung.
    if (SceneManager::GetCurrentRoom() == kRoom && GameFlags::TestBit(kFlag259))
        AttachPartB();
    else
        AttachPartA();
    ShowMeshesByName("_T00_");
    HideMeshesByName("_T01_");
    // The part was made just now: nothing runs it yet.
    if (auto* p = dynamic_cast<bm0024*>(part.Get()))
        p->CollisionStage3();
}

void gm0140::Release()
{
    cRoomObj::Release();
    ReleaseChild(part);
    ReleaseChild(sparePart);
}

// ---- the operations others call

void gm0140::AttachPart(std::uint32_t id)
{
    // The old part goes before the new one is made, so the machine never holds two in this slot.
    ReleaseChild(part);
    cObj* made = ObjManager::Create(id, nullptr, ObjManager::kCategoryAsTable);
    part.Set(made);
    // If nothing was created the cast gives null, and no part is attached.
    if (auto* p = dynamic_cast<cGameObj*>(made))
        p->AttachToBone(this, kPartBone);
    HwDebugPrint("[gm0140] part %s on bone %d\n", id == kBm002a ? "B" : "A", kPartBone);
}

void gm0140::PartStep(std::int32_t partStep)
{
    ObjCommandQueue::Push(part.Get(), kMachinePart, partStep);
}

void gm0140::PartCommand()
{
    // The part's start with (-1, -1), which a breakable takes as its stage
    // setter: every part of it goes to its last stage.
    PartStep(MachinePartCommands::kLastStageAll);
}

void gm0140::Effect(int n)
{
    // Without a loaded bank the call is dropped, so callers need not test for one.
    if (effectBank != 0)
        EspManager::CallEffectOnObject(effectBank, n, &timeScaleHandle, this, n, this, 0);
}

void gm0140::Cue(int n)
{
    ObjSoundPlaySeOnObject(GetName(), n, this, -1);
}

void gm0140::CoreCue(int n)
{
    PlaySeByOwner(n, SlowMotionManager::kSoundOwner, this);
}

int gm0140::PlayMachineMotion(const char* number, float blend, float start)
{
    char path[40];
    std::snprintf(path, sizeof path, "gm0140.dat\\gm0140_%s.mot", number);
    return PlayMotionFile(path, blend, start, timeScale);
}

void gm0140::StartAction4()
{
    CameraObjectRequests::AskReset(kFinishedCameraBlend, 1);
    SetAction(kModeNormal, kFinished, 0, 0);
}

void gm0140::StartAction5()
{
    CameraObjectRequests::AskReset(kStoppedCameraBlend, 1);
    SetAction(kModeNormal, kStopped, 0, 0);
    motion.SetPlayFlags(kMotionFlag, 0);
}

// Reverses the mesh choice made in CreateChildren: the _T00_ meshes go and the _T01_ meshes
// appear. The hanging part is told through its queue.
void gm0140::BreakCover()
{
    Effect(kBreakEffect);
    Cue(0);
    HideMeshesByName("_T00_");
    ShowMeshesByName("_T01_");
    PartStep(MachinePartCommands::kHideCover);
}

void gm0140::StartSlowMotion()
{
    SlowMotionManager::StartSound();
    EspManager::CallEffectOnObject(kGm0140CoreBank, kGm0140SlowStart, &timeScaleHandle, this, kGm0140SlowStart, this, 0);
    EspManager::EndByKey(kGm0140Fade, 1, this, 1);
}

void gm0140::EndSlowMotion()
{
    EspManager::KillByKey(0, this, 1);
    SlowMotionManager::StopSound(1);
    EspManager::CallEffectOnObject(kGm0140CoreBank, kGm0140SlowEnd, &timeScaleHandle, this, kGm0140SlowEnd, this, 0);
}

void gm0140::StartPrompt()
{
    EspManager::KillByKey(1, this, 1);
    motion.SetPlayFlags(kMotionFlag, 1);
    // Enters the prompt at step 2, past the step that would start motion 005, so the motion
    // already playing runs on under the prompt.
    SetAction(kModeNormal, kPrompt, 2, 0);
}

// Shared by a real answer and by the timeout at difficulty 0. It leaves success and the change of
// action to its callers.
void gm0140::MarkAnswered()
{
    if (cHitScr* hit = GetHitMesh())
        hit->ClearFlagsChain(kColFlags);
    MeshOn();
    answered = 1;
    motion.SetPlayFlags(kMotionFlag, 1);
}

void gm0140::OnPromptAnswer(std::uint32_t user)
{
    // The manager calls at its serial point: the machine takes the answer on
    // its own worker.
    if (auto* machine = dynamic_cast<gm0140*>(ObjManager::FindBySerial(user)))
        machine->QueueAnswer();
}

void gm0140::TakeAnswer()
{
    // The first answer sets success, and so does the timeout at difficulty 0; a further answer
    // queued behind either does nothing.
    if (success != 0)
        return;
    CoreCue(3);
    success = 1;
    MarkAnswered();
    // Event mode keeps Update from running the ridden action's method. Signal 0 later returns the
    // machine to normal mode in the saved action.
    SetAction(kModeEvent, kRidden, 0, 0);
}

void gm0140::OnSignal(int value)
{
    switch (value) {
    case 0: SetAction(kModeNormal, kSaved, 0, 0); break;
    case 1: SetAction(kModeNormal, kLost, 0, 0); break;
    case 5: Gm0140Ask::Push(Gm0140Ask::kAttach, serial); break;
    case 6: Gm0140Ask::Push(Gm0140Ask::kDetach); break;
    default: break;
    }
}

void gm0140::ShowEndPose()
{
    // Everything is shown first and then parts are hidden; the other order would undo the hiding.
    ShowAllMeshes();
    HideMesh(1);
    HideMeshesByName("_T00_");
    HideMeshesByName("_T01_");
    PartStep(MachinePartCommands::kDeactivate);
    if (PlayMachineMotion("003", 0.0f, -1.0f) != 0) {
        motion.SetPlayFlags(kMotionFlag, 1);
        // One update here applies the pose at once, without waiting for an action to step the
        // motion.
        motion.Update();
    }
}

void gm0140::Appear()
{
    if (cHitScr* hit = GetHitMesh())
        hit->SetFlagsChain(32);
    Activate();
    ShowAllMeshes();
    Effect(0);
}

void gm0140::OnAction1Start()
{
    Activate();
    PartStep(2);
}

// ---- the em0070's queued work and the answer

void gm0140::ApplyCommand(cObj& target, const ObjCommandQueue::cCommand& command, void*)
{
    // Update passes *this to Drain, so the target is a gm0140 and the static cast holds.
    auto& self = static_cast<gm0140&>(target);
    if (command.command == DeviceCommands::kAction)
        self.SetDeviceAction(command.value);
    else if (command.command == DeviceCommands::kBreak)
        self.BreakCover();
    else if (command.command == kAnswerCommand)
        self.TakeAnswer();
}

// Accepts only actions 1, 3, 4 and 5. Other values are logged and leave the action alone, so
// saved, lost and prompt cannot be entered this way.
void gm0140::SetDeviceAction(int deviceAction)
{
    switch (deviceAction) {
    case kRidden: StartAction1(); break;
    case kLoop: StartAction3(); break;
    case kFinished: StartAction4(); break;
    case kStopped: StartAction5(); break;
    default: HwDebugPrint("[gm0140] no device action %d\n", deviceAction); break;
    }
}

// ---- the bodies

void gm0140::EndRoutine(int endedAction)
{
    // Finished plays effect 4 and cue 1. Saved and lost play cue 3, with effect 6 if the prompt
    // was answered and effect 1 if not.
    const bool closing = endedAction == kSaved || endedAction == kLost;
    Effect(!closing ? 4 : answered != 0 ? 6 : 1);
    Cue(closing ? 3 : 1);
    HideMesh(1);
    HideMeshesByName("_T00_");
    HideMeshesByName("_T01_");
    PartStep(MachinePartCommands::kDeactivate);
}

void gm0140::LoopCamera()
{
    float frames = 30.0f;
    const cModelNode* bone = GetBone(kPartBone);
    if (bone != nullptr && gPlayer != nullptr) {
        D3DXMATRIX inverse;
        // The inverse brings the player's centre into the bone's space. An x above 0 there asks
        // for 60 frames; any other x, or a missing bone or player, leaves 30.
        D3DXMatrixInverse(&inverse, nullptr, &bone->world);
        if (ObjMath::Through(gPlayer->centre, inverse).x > 0.0f)
            frames = 60.0f;
    }
    CameraObjectRequests::AskReset(frames, 1);
}

void gm0140::PromptView()
{
    const cModelNode* bone = GetBone(kPartBone);
    // Without the bone the view hangs on the root, so the prompt still gets a camera.
    const cModelNode& b = bone != nullptr ? *bone : Root();
    cCamera& camera = CameraManager::MainCamera();
    camera.SetControlMode(cCamera::kModeScript);
    camera.SetScriptView(Gm0140OnBone(b, kGm0140Eye), Gm0140OnBone(b, kGm0140Target), nullptr);
    // The angle is in radians, about 50 degrees.
    camera.SetFov(kPromptFov);
}

void gm0140::ActRidden()
{
    // Tested on every run and not just at step 0, so the request is repeated until the player is
    // on the machine.
    if (gPlayer != nullptr && gPlayer->IsOnObject(this) == 0)
        Gm0140Ask::Push(Gm0140Ask::kGroundOn, serial);
    if (step == 0) {
        OnOperateBegin();
        PlayMachineMotion("000", 0.0f);
        CameraObjectRequests::AskReset(60.0f, 1);
        step = 1;
    }
    // The camera's follow-up of the player it carries, for the camera's
    // next frame.
    CameraManager::SetFollowPointFromPlayer();
    motion.SetSpeed(timeScale);
    // Tests the span between two motion frames, since steps scaled by time may jump over exactly
    // 80. The motion is stepped further down, so this looks at the previous step's span.
    if (ObjMath::Crossed(motion.GetPrevFrame(), motion.GetFrame(), kTextureFrame)) {
        std::uint32_t size = 0;
        // If the file is missing or the bank is refused, the count stays as it was.
        if (const void* wtb = FindFile(kGm0140TextureB, &size); wtb != nullptr && SetTextureBank(wtb, size) != 0)
            ++textureSwitches;
    }
    StepScriptMotion();
}

void gm0140::ActLoop()
{
    if (step == 0) {
        if (PlayMachineMotion("002", 5.0f) != 0)
            motion.SetLoop();
        // This action steps the motion itself through motion.Update, not through StepScriptMotion
        // as the others do.
        scriptMotion = 0;
        Effect(2);
        loops = 0;
        motion.SetPlayFlags(kMotionFlag, 0);
        LoopCamera();
        step = 1;
    }
    motion.SetSpeed(timeScale);
    const float before = motion.GetFrame();
    const int ended = motion.Update();
    // The cue sounds at a fixed point and not on the machine.
    if (ObjMath::Crossed(before, motion.GetFrame(), kLoopCueFrame))
        ObjSoundPlaySeAt(GetName(), 2, &kGm0140CuePoint, 0.0f);
    if (ended != 0) {
        ++loops;
        // The flag is off in the first pass, on from the end of pass 1, and off again from the end
        // of pass 4, so it covers passes 2 to 4. Each switch also asks for a new camera reset.
        if (loops == 1 || loops == 4) {
            motion.SetPlayFlags(kMotionFlag, loops == 1 ? 1 : 0);
            LoopCamera();
        }
        Effect(2);
        HwDebugPrint("[gm0140] action 3 loop %d\n", loops);
    }
    CameraManager::SetFollowPointFromPlayer();
}

void gm0140::ActFinished()
{
    if (step == 0) {
        finished = 0;
        PlayMachineMotion("004", 5.0f);
        EspManager::EndByKey(kGm0140Fade, 0, this, 1);
        step = 1;
    }
    motion.SetSpeed(timeScale);
    if (step == 1) {
        const float before = motion.GetFrame();
        StepScriptMotion();
        // Ends at frame 139 or when no script motion is left, whichever comes first. Without the
        // second test, a motion that stopped early would leave the action waiting at step 1.
        if (ObjMath::Crossed(before, motion.GetFrame(), kFinishFrame) || scriptMotion == 0) {
            EndRoutine(kFinished);
            step = 2;
        }
        return;
    }
    // Reached from step 2 on, so finished is set one run after the end routine.
    finished = 1;
    StepScriptMotion();
}

void gm0140::ActStopped()
{
    if (step == 0) {
        motionDone = 0;
        PlayMachineMotion("003", 5.0f);
        step = 1;
    }
    motion.SetSpeed(timeScale);
    // With no script motion running the stop counts as done too, so a reader of motionDone is not
    // left waiting.
    if (StepScriptMotion() != 0 || scriptMotion == 0)
        motionDone = 1;
}

void gm0140::ActSaved()
{
    if (step == 0) {
        ShowAllMeshes();
        HideMeshesByName("_T00_");
        EndSlowMotion();
        PlayMachineMotion("010", 20.0f, kSavedStart);
        Gm0140Ask::Push(Gm0140Ask::kPromptOff);
        if (cHitScr* hit = GetHitMesh())
            hit->ClearFlagsChain(kColFlags);
        MeshOn();
        Gm0140Ask::Push(Gm0140Ask::kGroundOff);
        step = 1;
        // The motion begins at frame 128 and is first stepped on the next run.
        return;
    }
    motion.SetSpeed(timeScale);
    if (StepScriptMotion() != 0 || scriptMotion == 0) {
        // Set before EndRoutine, which reads it: a saved ride therefore gets effect 6 and never
        // effect 1.
        answered = 1;
        EndRoutine(kSaved);
        savedDone = 1;
        // Going back to idle keeps the end routine from running a second time.
        SetAction(kModeNormal, kIdle, 0, 0);
    }
}

void gm0140::ActLost()
{
    if (step == 0) {
        CoreCue(5);
        if (cHitScr* hit = GetHitMesh())
            hit->SetFlagsChain(32);
        PlayMachineMotion("006", 0.0f);
        motion.SetPlayFlags(kMotionFlag, 0);
        CameraObjectRequests::AskReset(10.0f, 1);
        Gm0140Ask::Push(Gm0140Ask::kPromptOff);
        EndSlowMotion();
        // An answered ride skips this request but still makes the player fall.
        if (answered == 0)
            Gm0140Ask::Push(Gm0140Ask::kDisableKind);
        // Brings three time channels back to 1. The machine itself runs on channel 2, so its
        // motion returns to normal speed with them.
        for (int channel : {1, 2, 3})
            TimeScaleManager::FadeChannelScale(channel, 1.0f, 1);
        Gm0140Ask::Push(Gm0140Ask::kFall);
        step = 1;
        return;
    }
    motion.SetSpeed(timeScale);
    if (step == 1 && (StepScriptMotion() != 0 || scriptMotion == 0)) {
        GameFlags::ClearBits(kGm0140Flag264Word, kGm0140Flag264Bit);
        EndRoutine(kLost);
        CameraObjectRequests::AskReset(90.0f, 1);
        finished = 1;
        // Step 2 has no code, so the machine stays in this action with its motion no longer
        // stepped.
        step = 2;
    }
}

void gm0140::ActPrompt()
{
    // There are two ways in. Step 0 starts motion 005 and settles in step 1, which shows no
    // prompt; step 2, used by StartPrompt, sets the timer and settles in step 3, which goes on to
    // the code below the switch.
    switch (step) {
    case 0:
        ShowAllMeshes();
        HideMeshesByName("_T00_");
        EspManager::EndByKey(kGm0140Fade, 0, this, 1);
        for (int n : {0, 2, 3})
            EspManager::KillByKey(n, this, 1);
        PlayMachineMotion("005", 0.0f);
        finished = answered = 0;
        step = 1;
        [[fallthrough]];
    case 1:
        motion.SetSpeed(timeScale);
        StepScriptMotion();
        return;
    case 2:
        promptTimer = kPromptFrames;
        step = 3;
        PromptView();
        CameraObjectRequests::AskReset(10.0f, 1);
        Gm0140Ask::Push(Gm0140Ask::kPromptOn);
        [[fallthrough]];
    case 3:
        break;
    default: return;
    }
    // Set again on every prompt frame, so the view follows the bone as the motion moves it.
    PromptView();
    // The request is renewed each frame and carries the serial, by which the callback finds the
    // machine.
    gActionPromptManager.RequestObj(kPromptKind, kPromptNumber, kPromptPriority, &gm0140::OnPromptAnswer, serial,
                                    this);
    ++promptRequests;
    motion.SetSpeed(timeScale);
    StepScriptMotion();
    // Counts whole updates and ignores the time scale, so slow motion does not lengthen the
    // prompt. From 110 the timer reaches 0 on the 110th update, and that is the timeout.
    promptTimer -= 1.0f;
    if (promptTimer > 0.0f)
        return;
    // At difficulty 0 running out of time counts as an answer: the same fields and action are set
    // as in TakeAnswer, but without its cue.
    if (gGameProgress.difficulty == 0) {
        success = 1;
        MarkAnswered();
        SetAction(kModeEvent, kRidden, 0, 0);
        motion.SetPlayFlags(kMotionFlag, 1);
        return;
    }
    // Action 7's first step disables the player's kind together with its
    // fall: a player disabled a frame earlier would never take the fall.
    step = 4;
    SetAction(kModeNormal, kLost, 0, 0);
}

void gm0140::Update()
{
    // The order follows eAction. Value 2 has no name there, and ActNone holds its slot so that the
    // later entries keep their places.
    static constexpr Gm0140Actions::Handler kTable[kActionCount] = {
        &gm0140::ActIdle,  &gm0140::ActRidden,  &gm0140::ActNone,  &gm0140::ActLoop,  &gm0140::ActFinished,
        &gm0140::ActStopped, &gm0140::ActSaved, &gm0140::ActLost, &gm0140::ActPrompt};
    // Read before the queue is drained, so the log also shows a change made by a command.
    const std::int32_t before = action;
    // Draining first lets a queued action start in this same update. An answer taken here switches
    // to event mode, which keeps the prompt's timeout from running in that frame.
    ObjCommandQueue::Drain(*this, &gm0140::ApplyCommand, nullptr);
    timeScale = timeScaleHandle.GetScale();
    // In event mode the cut-scene drives it.
    if (!IsMode(kModeEvent))
        Gm0140Actions::RunEntry(*this, kTable);
    if (action != before)
        HwDebugPrint("[gm0140] action %d\n", static_cast<int>(action));
}
