/*
 * Runs a structure through an action table: Update picks the handler for the current action, and
 * the handlers set themselves up while step is 0, then advance the motion. The run handler calls
 * WindowCheck, which opens, passes or fails timed windows by the motion's frame and the ground
 * under the player. That check leaves a request in slowRequest, and SerialUpdate carries it out at
 * the serial point and clears it. The arming and window words are shared by the run and the
 * collapse, which read them differently.
 */
#include "gimmick/gm01/gm0141.h"

#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cstdio>

namespace {

using StructureActions = ObjActionTable<gm0141, gm0141::kActionCount>;

constexpr int kCueRun = 1, kCueFrame = 0;

} // namespace

// Difficulty 2 and values outside 0-4 share the default of 300 frames.
int gm0141::WindowFrames(int difficulty)
{
    switch (difficulty) {
    case 0: return 600;
    case 1: return 420;
    case 3: return 240;
    case 4: return 180;
    default: return 300;
    }
}

// A larger t collapses slower: difficulty 0 gives 900 / 3000 = 0.3, the default gives 0.5 and
// difficulty 4 gives 0.75.
float gm0141::CollapseRate(int difficulty)
{
    float t = 1800.0f;
    switch (difficulty) {
    case 0: t = 3000.0f; break;
    case 1: t = 2400.0f; break;
    case 3: t = 1500.0f; break;
    case 4: t = 1200.0f; break;
    default: break;
    }
    return 900.0f / t;
}

int gm0141::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    LoadSoundBank();
    for (int b = 0; b < kPieces; ++b) {
        // A bone without a collision mesh leaves a null entry, so users of pieces have to test for
        // null, as MarkPieces does.
        pieces[b] = ColMeshManager::FindOwnerMesh(&colOwner, b);
        if (pieces[b] != nullptr) {
            pieces[b]->SetFlagsChain(kPieceFlag);
            // The attribute bit starts clear; MarkPieces sets it when a break or the collapse
            // begins.
            pieces[b]->ClearAttrBitChain(kPieceAttr);
        }
    }
    reserved = 0;
    // ActCollapse puts the structure back here, which matters after action 5 has moved it to the
    // origin.
    home = Position();
    arming = window = 0;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    Play("001");
    UpdateMatrices();
    return 1;
}

void gm0141::Play(const char* number)
{
    char path[32];
    std::snprintf(path, sizeof path, "gm0141.dat\\gm0141_%s.mot", number);
    PlayMotionFile(path, 0.0f, 0.0f, timeScale);
}

void gm0141::PreUpdate()
{
    Activate();
    flags.fetch_or(2u | 4u | 8u);
}

void gm0141::Update()
{
    static constexpr StructureActions::Handler kTable[kActionCount] = {
        &gm0141::ExecIdle,  &gm0141::ActRun,   &gm0141::Nop,        &gm0141::ActBreak,
        &gm0141::ActBreak, &gm0141::ActBreak, &gm0141::ActCollapse};
    // Cleared ahead of the halt test, so a halted frame hands no old request to SerialUpdate.
    slowRequest = kSlowNone;
    const std::uint32_t debug = GameFlags::Get(2);
    if ((debug & kDebugHalt) != 0)
        return;
    if ((debug & kDebugShow) != 0)
        Show();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // This speed holds for the idle and break actions; ActRun and ActCollapse replace it with
    // their own.
    motion.SetSpeed(timeScale);
    StructureActions::Run(*this, kTable);
    UpdateMatrices();
}

void gm0141::PostUpdate()
{
    if ((GameFlags::Get(2) & kDebugHalt) == 0)
        UpdateMatrices();
}

void gm0141::RequestSlow(std::int32_t request)
{
    // One request a frame: a later one this frame replaces it.
    slowRequest = request;
}

void gm0141::SerialUpdate()
{
    switch (slowRequest) {
    case kSlowStart:
        if (SlowMotionManager::Start(0, static_cast<std::int32_t>(kRoomBank), kOpenEffect) == 0) {
            ++startsRefused;
            HwDebugPrint("[gm0141] slow motion already running\n");
            break;
        }
        SlowMotionManager::StartSound();
        SlowMotionManager::SetWindow(slowFrames, slowFrames, kWindowThird);
        break;
    case kSlowStop:
        if (SlowMotionManager::Stop(1, static_cast<std::int32_t>(kRoomBank), kCloseEffect) != 0)
            SlowMotionManager::StopSound(1);
        break;
    default: break;
    }
    slowRequest = kSlowNone;
}

void gm0141::ExecIdle()
{
    if (step == 0) {
        Play("001");
        step = 1;
    }
    motion.Update();
}

void gm0141::ActRun()
{
    if (step == 0) {
        SetMeshFlag8(0);
        speedFactor = 1.0f;
        pauseCounter = 0;
        pausedOnce = 0;
        Play("002");
        ObjSoundPlaySeOnObject("gm0141", kCueRun, this, -1);
        HwDebugPrint("[gm0141] run\n");
        step = 1;
    }
    Show();
    motion.SetSpeed(speedFactor);
    const float before = motion.GetFrame();
    if (pauseCounter == 0)
        motion.Update();
    else
        --pauseCounter;
    const float now = motion.GetFrame();
    if (ObjMath::Crossed(before, now, kCueFrame))
        ObjSoundPlaySeOnObject("gm0141", kCueFrame, this, -1);
    // The hold stops the motion for 200 frames once it crosses frame 250, while window checks and
    // speed changes go on. pausedOnce limits it to one per run.
    if (pausedOnce == 0 && ObjMath::Crossed(before, now, kHoldFrame)) {
        pauseCounter = kHoldFrames;
        pausedOnce = 1;
    }
    if (arming != 0 && failed == 0)
        WindowCheck();
    // The new factor reaches the motion on the next frame. With a window open it loses a tenth a
    // frame, going from 1.0 to the 0.01 floor in 44 frames; otherwise it gains 0.06 a frame and is
    // back at 1.0 after 17.
    speedFactor = window != 0 ? speedFactor * kDecay : speedFactor + kRecovery;
    speedFactor = std::clamp(speedFactor, kLeastSpeed, 1.0f);
}

int gm0141::GroundAttribute() const
{
    const cGameObj* player = gPlayer;
    // -1 matches neither stage code, so a missing player or ground cannot pass a window.
    if (player == nullptr || player->groundMesh == nullptr)
        return -1;
    return static_cast<int>(player->groundMesh->GetAttrWord());
}

void gm0141::WindowCheck()
{
    const int stage = parameter;
    if (window != 0) {
        // Ground is tested before the time left, so reaching it just as the timer runs out still
        // passes.
        if (stage < 2 && GroundAttribute() == StageCode(stage)) {
            RequestSlow(kSlowStop);
            parameter = stage + 1;
            HwDebugPrint("[gm0141] window %d passed\n", stage);
        } else if (SlowMotionManager::windowRemaining > 0) {
            return;
        } else {
            RequestSlow(kSlowStop);
            speedFactor = 1.0f;
            failed = 1;
            HwDebugPrint("[gm0141] window %d failed\n", stage);
        }
        window = 0;
        return;
    }
    // With no window open, stage 0 opens one at frame 490 and stage 1 at 585; stage 2 reports
    // success at 690 without a window.
    if (motion.GetFrame() < StageFrame(stage))
        return;
    if (stage >= 2) {
        succeeded = 1;
        return;
    }
    // Stored along with the request, because SerialUpdate reads it when it starts the slow motion.
    slowFrames = WindowFrames(gGameProgress.difficulty);
    RequestSlow(kSlowStart);
    window = 1;
    HwDebugPrint("[gm0141] window %d open\n", stage);
}

void gm0141::MarkPieces()
{
    for (cHitScr* p : pieces)
        if (p != nullptr)
            p->SetAttrBitChain(kPieceAttr);
}

void gm0141::HideSetA()
{
    for (int n = 1; n <= 10; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "N%02d", n);
        HideMeshesByName(name);
    }
}

// With failed set, ActRun no longer calls WindowCheck, so no further window opens.
void gm0141::Abort()
{
    speedFactor = 1.0f;
    failed = 1;
    window = 0;
}

void gm0141::ActBreak()
{
    if (step == 0) {
        MarkPieces();
        Show();
        SetMeshFlag8(0);
        if (action == kActionBreakB)
            for (const char* name : {"N01", "N07", "N13", "N14"})
                HideMeshesByName(name);
        if (action == kActionBreakC)
            Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        UpdateMatrices();
        Play(action == kActionBreakA ? "020" : action == kActionBreakB ? "021" : "022");
        step = 1;
    }
    motionDone = motion.Update();
}

void gm0141::ActCollapse()
{
    if (step == 0) {
        MarkPieces();
        flags.fetch_or(kCollapseFlag);
        Show();
        Position() = home;
        // With arming at 0 the motion is held at rate 0. After ArmChecks it plays at the
        // difficulty's rate, and after CloseWindow at full speed.
        window = 1;
        arming = 0;
        UpdateMatrices();
        // Brings back meshes that HideSetA or action 4 may have hidden.
        ShowAllMeshes();
        Play("040");
        step = 1;
    }
    const float rate = arming == 0 ? 0.0f : window == 0 ? 1.0f : CollapseRate(gGameProgress.difficulty);
    motion.SetSpeed(rate);
    SetMeshFlag8(0);
    motionDone = motion.Update();
}

gm0141* AsGm0141(cObj* object)
{
    return object != nullptr && object->objId == gm0141::kId ? dynamic_cast<gm0141*>(object) : nullptr;
}
