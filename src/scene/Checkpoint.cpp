/*
 * Writes checkpoints and reads them back. The immediate writers capture a point through SceneSave
 * and then request the continue save, in that order, so that the save holds the new point; the
 * Request functions leave a request code with the save layer instead. GetRespawnPoint and the
 * camera view pair work on the progress record's checkpoint block.
 */
#include "scene/Checkpoint.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "scene/CheckpointPoint.h"
#include "scene/SceneSaveCalls.h"
#include "scene/EndingMode.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kStageDigitMask = 0xF00;
// Compared with the room's third hex digit: room 0xB20 masks to 0xB00 and is refused, while 0xA20
// masks to 0xA00 and is in neither list.
constexpr int kNoCheckpointStages[] = {0x000, 0xB00, 0xC00, 0xF00};
constexpr int kNoCheckpointRooms[] = {0xA30, 0xA40, 0xA50, 0xA60, 0xA70, 0xA80};

template <std::size_t N>
bool In(const int (&list)[N], int value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

void WriteAtPlayer()
{
    if (!CheckpointAllowedHere())
        return;
    if (gPlayer == nullptr) {
        WriteCheckpointPoint(nullptr, nullptr, nullptr);
        return;
    }
    const D3DXVECTOR4 direction = gPlayer->Angles();
    const D3DXMATRIX rotation = gPlayer->RotationMatrix();
    WriteCheckpointPoint(&gPlayer->Position(), &direction, &rotation);
}

} // namespace

void cGameProgress::GetRespawnPoint(D3DXVECTOR4* position, D3DXVECTOR4* direction, D3DXMATRIX* matrix)
{
    // A copy: the bone's pose is applied to it afresh at each call and the stored point stays as
    // written.
    cCheckpointPoint p = cCheckpointPoint::Load();
    // A point on an object follows its bone while the object and the bone
    // are there: the bone matrix times the local one, its angles rebuilt
    // into the matrix, no direction.
    if (p.attachId != 0) {
        // A missing object, one of another class or a missing bone leaves the pose stored in the
        // record.
        auto* object = dynamic_cast<cGameObj*>(
            ObjSetFindObj(static_cast<std::uint32_t>(p.attachId), p.attachEntry, kObjSetCurrentRoom));
        const D3DXMATRIX* bone = object != nullptr ? object->hitOwner.GetBoneMatrix(p.attachBone) : nullptr;
        if (bone != nullptr) {
            D3DXMATRIX world;
            // Local comes first because D3DX multiplies row vectors from the left; the world
            // position then stands in the fourth row, _41 to _43.
            D3DXMatrixMultiply(&world, &p.local, bone);
            D3DXVECTOR3 angles;
            MatrixToEuler(&angles, world, EULER_ZYX);
            p.position = D3DXVECTOR4(world._41, world._42, world._43, 1.0f);
            p.direction = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
            MatrixRotationEuler(&p.rotation, angles, EULER_ZYX);
        }
    }
    if (position != nullptr)
        *position = p.position;
    if (direction != nullptr)
        *direction = p.direction;
    if (matrix != nullptr)
        *matrix = p.rotation;
}

// With no current camera an earlier stored view and its valid word stay as they are.
void cGameProgress::SaveCameraView()
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return;
    const Hw::cCameraView& view = camera->View();
    // Eye, target, up: RestoreCameraView reads the rows back by this order.
    const D3DXVECTOR4* parts[3] = {&view.GetEye(), &view.GetTarget(), &view.GetUp()};
    for (int i = 0; i < 3; ++i) {
        const float v[4] = {parts[i]->x, parts[i]->y, parts[i]->z, parts[i]->w};
        std::copy(std::begin(v), std::end(v), gGameProgress.checkpoint.cameraView[i]);
    }
    gGameProgress.checkpoint.cameraViewValid = 1;
}

// Uses a stored view once: the valid word is cleared after it is applied, but stays set while
// there is no camera, so a later call can still apply it.
void cGameProgress::RestoreCameraView()
{
    cCheckpointBlock& b = gGameProgress.checkpoint;
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (b.cameraViewValid == 0 || camera == nullptr)
        return;
    auto vec = [&](int i) { return D3DXVECTOR4(b.cameraView[i][0], b.cameraView[i][1], b.cameraView[i][2], b.cameraView[i][3]); };
    camera->View().Set(vec(0), vec(1), vec(2));
    CameraManager::MainCamera().SyncAnglesFromView();
    b.cameraViewValid = 0;
}

int CheckpointAllowedHere()
{
    const int room = cGameProgress::GetCurrentRoom();
    return !In(kNoCheckpointStages, room & kStageDigitMask) && !In(kNoCheckpointRooms, room) && !IsSpecialGameMode()
               ? 1
               : 0;
}

void WriteCheckpointHere()
{
    WriteAtPlayer();
}

// The clear happens even where a checkpoint is not allowed; then no new point follows and no save
// is requested.
void RestoreAndWriteCheckpoint()
{
    SceneSave::ClearCheckpointCapture();
    WriteAtPlayer();
}

// Makes no CheckpointAllowedHere test; a caller that needs the rule has to ask first.
void WriteCheckpointPoint(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix)
{
    SceneSave::CaptureCheckpoint(position, direction, matrix);
    SceneSave::RequestSaveContinue();
}

void WriteCheckpointRecord(const void* record)
{
    SceneSave::CaptureCheckpointFrom(record);
    SceneSave::RequestSaveContinue();
}

void WriteProgressSnapshot()
{
    SceneSave::RefreshCheckpointCopy();
    SceneSave::RequestSaveContinue();
}

void RequestCheckpointReset()
{
    SceneSave::SetCheckpointRequest(kCheckpointReset);
}

void RequestRetryRestore()
{
    SceneSave::SetCheckpointRequest(kCheckpointRestoreRetry);
}

void RequestContinueRestore()
{
    SceneSave::SetCheckpointRequest(kCheckpointRestoreContinue);
}

void RequestChapterLoad()
{
    SceneSave::SetCheckpointRequest(kCheckpointLoadChapter);
}

void RequestFullReset()
{
    SceneSave::SetCheckpointRequest(kCheckpointFullReset);
}

void RequestCheckpointWrite(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix)
{
    SceneSave::SetCheckpointPoint(position, direction, matrix);
    SceneSave::SetCheckpointRequest(kCheckpointWrite);
}
