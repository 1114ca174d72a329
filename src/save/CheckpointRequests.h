#pragma once
// The save layer's checkpoint side: the pending checkpoint request run at
// scene entry, the retry, continue and load buffers it restores from, and
// the checkpoint point writes. Stand-in for the rest of the save layer: no
// save operation runs, so a commit only marks that one was asked for.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

enum eCheckpointRequest : int {
    kCheckpointNone = 0,
    kCheckpointReset = 1,
    kCheckpointRestoreRetry = 2,
    kCheckpointRestoreContinue = 3,
    kCheckpointWrite = 4,
    kCheckpointLoadChapter = 5,
    kCheckpointFullReset = 6,
};

// Requests 1-5 are taken only while none is pending; 6 always replaces.
void SetCheckpointRequest(int request);
int GetCheckpointRequest();
// Runs the pending request on the progress record, then the restart word.
void ProcessCheckpointRequest();
// Request 1's and 0's steps at once; checkpoint-valid 0.
void ResetCheckpointNow();

// Keeps the regions request 2 copies back.
void SaveKeepRetryData();
// The game part of the continue image (70,992 bytes) and of the load record.
std::uint8_t* GetContinueImage();
std::uint8_t* GetLoadRecord();
constexpr std::size_t kSaveGamePartSize = 70992;

// The checkpoint point set-up of a pending write (requests 4).
void SaveSetCheckpointPoint(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix);
// Writes the point (null matrix: identity) and copies the game part into the
// continue image.
void SaveWriteCheckpointPoint(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix);
// The same with a whole 176-byte point record.
void SaveWriteCheckpointRecord(const void* record);
// Copies the progress proper into the snapshot image.
void SaveSnapshotProgress();
// Starts the continue save (here: counts the ask).
void SaveCommitContinue();
int GetContinueCommitCount();
// Lets the save layer clear the checkpoint-valid word.
void SaveClearCheckpointValid();
