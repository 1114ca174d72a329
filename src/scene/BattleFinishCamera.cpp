/*
 * Plays a two-shot camera sequence around the player as a small state machine kept in gCamera.
 * StartBattleFinishCamera only records a request; the next UpdateBattleFinishCamera raises event
 * mode, starts sound and music, and from then on counts shot time and rebuilds the finish camera's
 * view on each step. SelectBattleFinishCamera does its copy only while the event mode bit is set.
 * Music stops have to be queued before the first step, which uses up the list.
 */
#include "scene/BattleFinishCamera.h"

#include "camera/CameraManager.h"
#include "camera/CameraSystemCalls.h"
#include "camera/cCameraBase.h"
#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"
#include "model/node/cModelNode.h"
#include "scene/BattleControl.h"
#include "scene/BattleResults.h"
#include "state/GameProgress.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/SoundState.h"
#include "sound/SoundApi.h"
#include "scene/VerseHud.h"

std::atomic<std::int32_t> gAfterBattleCounter{0};

namespace {

constexpr int kFinishCamera = 2;
constexpr int kCoreCue = 160;
constexpr int kMusicTrack = 109;
constexpr float kMusicStopFrames = 120.0f;
constexpr float kShortShot = 27.0f;
constexpr float kLongShot = 60.0f;
constexpr int kShots = 2;
constexpr float kBlendFrames = 20.0f;
constexpr int kVoiceCue = 181;
constexpr float kVoiceParameter = 2.828427f;
constexpr std::int32_t kAfterBattleFrames = 60;
constexpr std::uint32_t kOptionSectionEnd = 0x1;
// Overlaps kOptionLong: options 4 gives long shots and leaves the music alone, options 2 leaves
// the music alone but keeps the short shots.
constexpr std::uint32_t kOptionMusicAlone = 0x6;
constexpr std::uint32_t kOptionLong = 0x4;
constexpr std::uint32_t kPlayerHold = 0x4000000;
constexpr int kElementA = 2325;
constexpr int kElementB = 2323;

struct cShot {
    D3DXVECTOR4 eye;
    D3DXVECTOR4 target;
};
// Offsets relative to the player, not world positions; ShotStep carries them into the world with
// the player's matrices.
const cShot kShotsTable[kShots] = {
    {{2.45f, 1.5f, 2.3f, 1.0f}, {0.0f, 1.0f, 0.5f, 1.0f}},
    {{-2.5f, 0.6f, -2.0f, 1.0f}, {0.0f, 1.4f, 0.5f, 1.0f}},
};

BattleFinishCameraState gCamera;

void ShowElements()
{
    VerseHud::FinishElement(kElementA);
    VerseHud::FinishElement(kElementB);
}

void StartStep()
{
    GameFlags::SetBits(BattleFlags::kSceneWord, BattleFlags::kEventMode);
    gCamera.state = 2;
    gCamera.shot = 0;
    SoundPlaySe("core", kCoreCue);
    // Queued stops are carried out even when the options leave the music alone; that option skips
    // the finish track only.
    for (int i = 0; i < gCamera.stopCount; ++i)
        BgmManager::Stop(static_cast<std::int32_t>(BgmManager::TrackIdOf(gCamera.stops[i].group, gCamera.stops[i].track)),
                         kMusicStopFrames);
    if ((gCamera.options & kOptionMusicAlone) == 0) {
        SoundState::ReplayEnter();
        BgmManager::Play(0, kMusicTrack, 16);
    }
    gCamera.stopCount = 0;
    ShowElements();
}

void Finish()
{
    gCamera.state = 0;
    gCamera.cameraFlag = 0;
    if ((gCamera.options & kOptionMusicAlone) == 0) {
        BgmManager::Play(0, kMusicTrack, 0);
        SoundState::ReplayJingleEnter();
    }
    // The voice needs short shots, variant class 0, the voice flag and the top rank. The null test
    // comes last but still before the player's centre is used.
    if ((gCamera.options & kOptionLong) == 0 && gGameProgress.variantClass == 0 &&
        gPlayerRecord.voiceFlag.load() != 0 && RunningTally().rank == kRankTop && gPlayer != nullptr)
        SoundPlaySeAt("pl0000", kVoiceCue, &gPlayer->centre, kVoiceParameter);
    gAfterBattleCounter.store(kAfterBattleFrames);
    GameFlags::ClearBits(BattleFlags::kSceneWord, BattleFlags::kEventMode);
    if ((gCamera.options & kOptionSectionEnd) != 0)
        GameFlags::SetBits(BattleFlags::kSceneWord, BattleFlags::kSectionEnd);
}

// Short shots change at the 27th step and finish at the 54th; long ones at the 60th and 120th.
void RunStep()
{
    gCamera.timer += 1.0f;
    const float length = (gCamera.options & kOptionLong) != 0 ? kLongShot : kShortShot;
    if (gCamera.timer < length)
        return;
    ++gCamera.shot;
    gCamera.timer = 0.0f;
    if (gCamera.shot >= kShots) {
        Finish();
        return;
    }
    SoundPlaySe("core", kCoreCue);
    ShowElements();
}

void ShotStep()
{
    cCameraBase* camera = CameraManager::GetCamera(kFinishCamera);
    if (camera == nullptr || gPlayer == nullptr)
        return;
    const cShot& s = kShotsTable[gCamera.shot < kShots ? gCamera.shot : kShots - 1];
    // The order matters: the local shot is set, moved by the player's matrices, and only then
    // copied to the New fields. The matrices are read again on each step, so the shot follows a
    // moving player.
    camera->View().Set(s.eye, s.target, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    const D3DXMATRIX& rotation = gPlayer->RotationMatrix();
    const D3DXMATRIX& root = gPlayer->Root().world;
    camera->ApplyMatrixToView(&root, rotation);
    camera->NewEye = camera->View().GetEye();
    camera->NewTarget = camera->View().GetTarget();
    camera->NewUp = camera->View().GetUp();
    camera->TakeSnapshot(kBlendFrames);
}

} // namespace

// The camera flag is raised here and dropped in Finish, so it doubles as the busy test; a refused
// call leaves the running options unchanged.
int StartBattleFinishCamera(int options)
{
    if (gCamera.cameraFlag != 0 || gPlayer == nullptr || gPlayer->hp <= 0)
        return 0;
    gCamera.state = 1;
    gCamera.cameraFlag = BattleFinishCameraState::kCameraFlag;
    gCamera.timer = 0.0f;
    gCamera.shot = 0;
    gCamera.options = static_cast<std::uint32_t>(options);
    return 1;
}

void UpdateBattleFinishCamera()
{
    // While the hold bit is set the sequence pauses: the timer stands still and a pending request
    // waits.
    if (GameFlags::Test(BattleFlags::kPlayerWord, kPlayerHold))
        return;
    if (gCamera.state == 1)
        StartStep();
    else if (gCamera.state == 2)
        RunStep();
    // Tested again because RunStep may just have finished the sequence. After StartStep it builds
    // the first shot's view in the same update.
    if (gCamera.state != 0)
        ShotStep();
}

void SelectBattleFinishCamera()
{
    if (!GameFlags::Test(BattleFlags::kSceneWord, BattleFlags::kEventMode))
        return;
    const int previous = CameraManager::GetCurrentNumber();
    cCameraBase* camera = CameraManager::GetCamera(kFinishCamera);
    if (camera == nullptr)
        return;
    // The finish camera is made current for the copy, then the earlier camera number is selected
    // again.
    CameraManager::SetCurrent(kFinishCamera);
    camera->CopyCurrentView(1);
    CameraManager::SelectCamera(previous);
}

// Drops queued music stops along with a pending or running sequence.
void ResetBattleFinishCamera()
{
    gCamera = BattleFinishCameraState{};
}

void EndBattleFinishCamera() {}

void AddFinishMusicStop(int group, int track)
{
    // A fifth stop is dropped silently; the first four are kept.
    if (gCamera.stopCount >= BattleFinishCameraState::kMaxMusicStops)
        return;
    gCamera.stops[gCamera.stopCount++] = {group, track};
}

void ClearFinishMusicStops()
{
    gCamera.stopCount = 0;
}

int IsBattleFinishCameraActive()
{
    return gCamera.state != 0 ? 1 : 0;
}

// Registered with CameraSystemCalls during static initialization, so the signature must keep
// matching that slot.
std::uint32_t GetBattleFinishCameraFlag()
{
    return gCamera.cameraFlag;
}

// The camera's copy of the finish view reads the flag (camera/CameraSystemCalls.h).
[[maybe_unused]] const bool gCameraFinishFlag =
    (CameraSystemCalls().battleFinishFlag = GetBattleFinishCameraFlag, true);

const BattleFinishCameraState& BattleFinishCamera()
{
    return gCamera;
}
