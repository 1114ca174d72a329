#pragma once
// Checkpoints from the scene side: where a checkpoint may be written, the
// writers that commit the continue save at once, and the requests through
// which scenes reach the save layer's checkpoint side. The rooms and the
// respawn point of the block are cGameProgress operations (GameProgress.h).

#include "platform/math/D3DXMath.h"

// 1 when a checkpoint may be written in the current area room and mode.
int CheckpointAllowedHere();
// A checkpoint at the player (the origin without one) and the commit,
// unless the room or the special game mode forbid it.
void WriteCheckpointHere();
// The save layer first clears the checkpoint-valid word.
void RestoreAndWriteCheckpoint();
void WriteCheckpointPoint(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix);
void WriteCheckpointRecord(const void* record);
void WriteProgressSnapshot();

// Checkpoint requests 1, 2, 3, 5 and 6, and a point write with request 4.
void RequestCheckpointReset();
void RequestRetryRestore();
void RequestContinueRestore();
void RequestChapterLoad();
void RequestFullReset();
void RequestCheckpointWrite(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix);
