#pragma once
// What the scene asks of the save layer above it: the pending checkpoint
// request and its point, the checkpoint copy it captures, the continue save
// after it and the chapter score upload. The save layer hands its calls in
// from a static initialiser beside its start-up; a call not handed in does
// nothing: no request is pending, nothing is captured or saved, an upload
// is refused.

#include "platform/math/D3DXMath.h"

struct cSceneSaveCalls {
    void (*setCheckpointRequest)(int request) = nullptr;
    int (*checkpointRequest)() = nullptr;
    void (*processCheckpointRequest)() = nullptr;
    void (*setCheckpointPoint)(const D3DXVECTOR4* position, const D3DXVECTOR4* direction,
                               const D3DXMATRIX* matrix) = nullptr;
    void (*captureCheckpoint)(const D3DXVECTOR4* position, const D3DXVECTOR4* rotation,
                              const D3DXMATRIX* matrix) = nullptr;
    void (*captureCheckpointFrom)(const void* block) = nullptr;
    void (*clearCheckpointCapture)() = nullptr;
    void (*refreshCheckpointCopy)() = nullptr;
    int (*requestSaveContinue)() = nullptr;
    int (*uploadRankingScore)(int difficulty, int chapter) = nullptr;
};

// The one record of the calls.
cSceneSaveCalls& SceneSaveCalls();

// The checkpoint requests the scene posts (the save layer's request word).
enum eCheckpointRequest : int {
    kCheckpointNone = 0,
    kCheckpointReset = 1,
    kCheckpointRestoreRetry = 2,
    kCheckpointRestoreContinue = 3,
    kCheckpointWrite = 4,
    kCheckpointLoadChapter = 5,
    kCheckpointFullReset = 6,
};

namespace SceneSave {

void SetCheckpointRequest(int request);
// kCheckpointNone when none is pending.
int GetCheckpointRequest();
void ProcessCheckpointRequest();
void SetCheckpointPoint(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix);
void CaptureCheckpoint(const D3DXVECTOR4* position, const D3DXVECTOR4* rotation, const D3DXMATRIX* matrix);
void CaptureCheckpointFrom(const void* block);
void ClearCheckpointCapture();
void RefreshCheckpointCopy();
void RequestSaveContinue();
// 0 when refused.
int UploadRankingScore(int difficulty, int chapter);

} // namespace SceneSave
