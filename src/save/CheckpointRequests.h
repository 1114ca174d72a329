#pragma once
// The save layer's checkpoint side: the pending checkpoint request run at
// scene entry over the progress copies of ProgressSnapshot.h.

#include "platform/math/D3DXMath.h"
#include "scene/SceneSaveCalls.h"

// The requests are eCheckpointRequest (scene/SceneSaveCalls.h).

// Requests 1-5 are taken only while none is pending; 6 always replaces.
void SetCheckpointRequest(int request);
int GetCheckpointRequest();
// Runs the pending request on the progress record, then the restart word.
void ProcessCheckpointRequest();
// Request 1's and 0's steps at once; checkpoint-valid 0.
void ResetCheckpointNow();

// The checkpoint point set-up of a pending write (requests 4).
void SaveSetCheckpointPoint(const D3DXVECTOR4* position, const D3DXVECTOR4* direction, const D3DXMATRIX* matrix);
