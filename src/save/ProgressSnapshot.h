#pragma once
// The copies of the progress record's chapter part that saving and
// retrying go through, and the operations that move data between them and
// the live record: the checkpoint copy (what a checkpoint captured), the
// pending-load buffer (a loaded record waiting to be applied), the retry
// snapshot (the regions a retry restores), the snapshot buffer and the
// second system-data image. Main thread or the game update, never both at
// once (the frame runs them one after the other).

#include "platform/math/D3DXMath.h"

#include <cstdint>

std::uint8_t* GetCheckpointCopy();
std::uint8_t* GetPendingLoad();
const std::uint8_t* GetSnapshotBuffer();
std::uint8_t* GetSystemDataImage();

// A chapter record (70,992 bytes) into the pending-load buffer.
void SetPendingLoad(const std::uint8_t* record);
// The room a pending record starts in: 0xA10 when it asks for a new game,
// its area room otherwise; -1 before any record was put there.
int GetStartRoom();

// The regions a retry restores, kept from the live record.
void SaveKeepRetryData();

// The checkpoint block zeroed with its room words -1, then the stage area
// recomputed.
void ResetCheckpointBlock();
// The per-chapter working data, the value pair, the item counts and the
// derived player values of a new game.
void ResetProgressForNewGame();
// The point (null vectors: the origin with w 1; null matrix: identity),
// the playing music, then the chapter part into the checkpoint copy.
void CaptureCheckpoint(const D3DXVECTOR4* position, const D3DXVECTOR4* rotation, const D3DXMATRIX* matrix);
// The same with the first 176 bytes of a given checkpoint block.
void CaptureCheckpointFrom(const void* block);
// The progress proper (chapter bytes 48-61,103) into the checkpoint copy;
// one item 12 used and one added back.
void RefreshCheckpointCopy();
// The pending record over the chapter part; the derived values recomputed
// when the record asks; the applied flag set.
void ApplyPendingLoad();
// The chapter part into the snapshot buffer; the block zeroed and the
// applied flag cleared.
void TakeSnapshot();
// The retry regions back; as ApplyPendingLoad after.
void RestoreRetrySnapshot();
// Before a capture: the applied flag cleared.
void ClearCheckpointCapture();
