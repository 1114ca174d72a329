#pragma once
// The ridden machine gm0140 of room 0x110: the player rides its bone 2,
// where a breakable part (bm0024 or bm002a) hangs. An em0070's work drives
// its motions (actions 1, 3, 4 and 5, its cover broken), the room's prompt
// script runs a timed button prompt on it (action 8) whose answer saves the
// ride (action 1 in event mode, then 6) and whose timeout loses it (action
// 7, the player falls), and its switch attaches and lets go of the player.
// Everything it asks of the player is queued for the player's worker, its
// camera resets go through the camera's object requests.

#include "gimmick/base/cGimmickObj.h"
#include "obj/ObjCommandQueue.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class gm0140 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50140;
    static constexpr std::uint32_t kBm0024 = 0xc0024, kBm002a = 0xc002a;
    enum eAction : int {
        kIdle = 0,
        kRidden = 1,
        kLoop = 3,
        kFinished = 4,
        kStopped = 5,
        kSaved = 6,
        kLost = 7,
        kPrompt = 8,
        kActionCount = 9
    };
    // The device actions an em0070 sets (its queued commands).
    static constexpr int kHeld = kRidden, kWorked = kLoop;
    static constexpr int kPartBone = 2, kTimeChannel = 2;
    static constexpr float kPromptFrames = 110.0f, kTextureFrame = 80.0f, kFinishFrame = 139.0f;
    static constexpr float kLoopCueFrame = 180.0f, kSavedStart = 128.0f;
    static constexpr float kFinishedCameraBlend = 120.0f, kStoppedCameraBlend = 80.0f;
    static constexpr float kPromptFov = 0.87266463f;
    static constexpr std::uint32_t kMotionFlag = 0x10;
    static constexpr std::uint32_t kColFlags = 32 | 64, kColAttrWord = 768;
    static constexpr int kBreakEffect = 5;
    // The bounds of its meshes, grown on each axis.
    static constexpr float kBoundsScale = 5.0f;
    static constexpr int kPromptKind = 19, kPromptNumber = 102, kPromptPriority = 1;
    static constexpr int kFlag259 = 259, kFlag264 = 264;
    static constexpr int kRoom = 0x110;
    // The prompt's answer, queued for the machine by the prompt manager's
    // callback.
    static constexpr std::int32_t kAnswerCommand = 0x7eba;

    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void Release() override;
    void SetSwitch(int value) override { OnSignal(value); }
    // The slots: the end pose, the hook and the run's start call.
    void SetToEnd() override { ShowEndPose(); }
    void Signal() override { Appear(); }
    void OnOperateBegin() override { OnAction1Start(); }

    // 0 saved, 1 lost, 5 the player attached at (1, 0.7, 0) of bone 2, 6
    // let go; other values nothing.
    void OnSignal(int value);
    void ShowEndPose();
    void Appear();
    void OnAction1Start();

    void StartAction1() { SetAction(kModeNormal, kRidden, 0, 0); }
    void StartAction3() { SetAction(kModeNormal, kLoop, 0, 0); }
    void StartAction4();
    void StartAction5();
    void BreakCover();
    void AttachPartA() { AttachPart(kBm0024); }
    void AttachPartB() { AttachPart(kBm002a); }
    void PartCommand();
    void StartSlowMotion();
    void EndSlowMotion();
    void StartPrompt();
    void MarkAnswered();
    int IsAction4() const { return action == kFinished ? 1 : 0; }
    int IsAction5() const { return action == kStopped ? 1 : 0; }
    // The prompt manager's callback (user: the machine's serial): the
    // answer queued for the machine.
    static void OnPromptAnswer(std::uint32_t user);
    void QueueAnswer() { ObjCommandQueue::Push(this, kAnswerCommand, 1); }

    cObj* Part() const { return part.Get(); }
    cObj* SparePart() const { return sparePart.Get(); }

    std::int32_t success = 0;
    cObjRef part;
    cObjRef sparePart;
    std::int32_t finished = 0;
    float promptTimer = 0.0f;
    std::int32_t answered = 0;
    std::int32_t motionDone = 0;
    // Action 3's motion ends.
    std::int32_t loops = 0;
    // Texture switches done and the prompt's requests (tests read them).
    std::int32_t textureSwitches = 0;
    std::int32_t promptRequests = 0;
    // Action 6 ran to its end.
    std::int32_t savedDone = 0;

private:
    static void ApplyCommand(cObj& target, const ObjCommandQueue::cCommand& command, void* context);
    void SetDeviceAction(int deviceAction);
    void TakeAnswer();
    void AttachPart(std::uint32_t id);
    void PartStep(std::int32_t step);
    void EndRoutine(int endedAction);
    void LoopCamera();
    void PromptView();
    void Effect(int n);
    void Cue(int n);
    void CoreCue(int n);
    int PlayMachineMotion(const char* number, float blend, float start = 0.0f);

    void ActIdle() { ExecIdle(); }
    void ActNone() {}
    void ActRidden();
    void ActLoop();
    void ActFinished();
    void ActStopped();
    void ActSaved();
    void ActLost();
    void ActPrompt();
};
