/*
 * Forwards the scene's checkpoint, continue and score calls through one record of function
 * pointers, so the scene never names the save layer. The layer fills the record through the
 * reference from SceneSaveCalls, and each wrapper tests its own pointer on every call, so a partly
 * filled record works.
 */
#include "scene/SceneSaveCalls.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cSceneSaveCalls gSceneSaveCalls;

// Null test shared by the calls that take no argument and return nothing.
void SaveTell(void (*call)())
{
    if (call != nullptr)
        call();
}

} // namespace

cSceneSaveCalls& SceneSaveCalls()
{
    // Handed out writable: callers set single fields in place, and the next wrapper call sees
    // them.
    return gSceneSaveCalls;
}

namespace SceneSave {

void SetCheckpointRequest(int request)
{
    if (gSceneSaveCalls.setCheckpointRequest != nullptr)
        gSceneSaveCalls.setCheckpointRequest(request);
}

int GetCheckpointRequest()
{
    return gSceneSaveCalls.checkpointRequest != nullptr ? gSceneSaveCalls.checkpointRequest() : kCheckpointNone;
}

void ProcessCheckpointRequest() { SaveTell(gSceneSaveCalls.processCheckpointRequest); }

void SetCheckpointPoint(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix)
{
    if (gSceneSaveCalls.setCheckpointPoint != nullptr)
        gSceneSaveCalls.setCheckpointPoint(position, direction, matrix);
}

void CaptureCheckpoint(const D3DXVECTOR4* position, const D3DXVECTOR4* rotation, const D3DXMATRIX* matrix)
{
    if (gSceneSaveCalls.captureCheckpoint != nullptr)
        gSceneSaveCalls.captureCheckpoint(position, rotation, matrix);
}

void CaptureCheckpointFrom(const void* block)
{
    if (gSceneSaveCalls.captureCheckpointFrom != nullptr)
        gSceneSaveCalls.captureCheckpointFrom(block);
}

void ClearCheckpointCapture() { SaveTell(gSceneSaveCalls.clearCheckpointCapture); }
void RefreshCheckpointCopy() { SaveTell(gSceneSaveCalls.refreshCheckpointCopy); }

void RequestSaveContinue()
{
    // Returns an int, so its pointer does not fit SaveTell; the result is dropped here.
    if (gSceneSaveCalls.requestSaveContinue != nullptr)
        gSceneSaveCalls.requestSaveContinue();
}

int UploadRankingScore(int difficulty, int chapter)
{
    // A 0 can come from the missing call or from the call itself, and the caller cannot tell
    // which.
    return gSceneSaveCalls.uploadRankingScore != nullptr ? gSceneSaveCalls.uploadRankingScore(difficulty, chapter) : 0;
}

} // namespace SceneSave
