/*
 * Holds the player near the origin and starts the epilogue music when a marker is touched. Start
 * clears the placed latch, the first Update warps the player to jump entry 0 and sets it, and a
 * later Update clears it again once the player has drifted out. Update also polls the markers and
 * renews the camera distance on each call.
 */
#include "room/cR5c0.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "gimmick/gm00/gm0025.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/pl0000.h"
#include "room/LastChapterHold.h"
#include "state/GameProgress.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/EndingMode.h"
#include "sound/SoundApi.h"

namespace {

constexpr char kC0Caption[] = "■■■■■■エピローグ■■■■■■";
constexpr int kC0Markers = 2;

void C0SlopeCheck(int on)
{
    if (auto* player = dynamic_cast<pl0000*>(gPlayer))
        player->mSurfaceWalkOn = on;
}

} // namespace

void cR5c0::RegisterSceneFlags()
{
    SetPhaseGroup(0);
    SceneFlagRegisterName(kFlagStart, "SCE_FLAG_START");
}

void cR5c0::BeginLoad()
{
    WarpPlayerToJump(0);
}

void cR5c0::Start()
{
    SetProgressFlag(kFlagStart);
    roomWords[0] = 0;
    hoverStarted = 0;
    // Surface walking is switched off while the room runs; Release sets it back to 1.
    C0SlopeCheck(0);
}

void cR5c0::Release()
{
    C0SlopeCheck(1);
}

void cR5c0::Update()
{
    if (roomWords[0] == 0) {
        WarpPlayerToJump(0);
        roomWords[0] = 1;
    }
    if (gPlayer != nullptr) {
        if (hoverStarted == 0 && FindSetObject(kHoverObject, -1, -1) != nullptr) {
            // The hover over gm0570 is the player's; it starts once.
            hoverStarted = 1;
            HwDebugPrint("[R5c0] hover over 0x%x at %.1f", kHoverObject, static_cast<double>(kHoverHeight));
        }
        const D3DXVECTOR4& p = gPlayer->Position();
        // Squares are compared, so no root is needed: at (330, 440, 0) the sum is 302500, equal to
        // 550 squared, and the player stays. Anything more clears the latch, and the warp follows
        // on the next Update.
        if (p.x * p.x + p.y * p.y + p.z * p.z > kDriftLimit * kDriftLimit)
            roomWords[0] = 0;
    }
    StartEpilogueOnTouch();
    CameraManager::MainCamera().SetDistanceOverride(kCameraDistance);
}

void cR5c0::StartEpilogueOnTouch()
{
    // A touch held over several frames starts one epilogue at a time.
    if (epilogueTask != 0 && ScenarioManager::FindTask(epilogueTask) != nullptr)
        return;
    for (int entry = 0; entry < kC0Markers; ++entry)
        if (gm0025::IsTouched(FindSetObject(gm0025::kId, entry, kRoom)) != 0) {
            epilogueTask = StartScriptTask(&cR5c0::EpilogueTask, 0);
            return;
        }
}

void cR5c0::EpilogueTask(int)
{
    LastChapter::Hold(kC0Caption);
    SoundBgmPlay(EndingMode::kBgmGroup, EndingMode::kBgmTrack, 0);
}
