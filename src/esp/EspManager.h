#pragma once
// The effect manager: the start and end of the effect system for a scene,
// its per-frame entry points, and the shared services through which effect
// instances talk to each other and to the renderer (ordering-list masks,
// force fields, the height field, the surface anchor, the flare-layer
// count, the effect flag set, defaults and small queries). The banks and
// calls are EspBankTable.h and EspCallEffect.h, the material slots
// EspMaterialSlots.h, the vertex memory EspRenderer.h.
//
// Threads: the setters are safe on the "MoveJob" workers (the shared ones
// take the manager lock, the per-worker masks are their worker's own); the
// readers rely on the frame order (what one phase writes the next reads).

#include "platform/math/D3DXMath.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class EspInstance;
class JobManager;
class cObj;
struct EspForceField;
namespace Hw {
class cHeap;
}

namespace EspManager {

// Start: the four locks, then under the manager lock the effect heap and
// the runtime in the parent (the scene heap when null), the renderer
// buffers, every bank slot empty, the shared defaults, the room switches,
// the force fields, the effect flags, the camera-following object and the
// room-area evaluation. Nothing is found or registered while the manager
// is not started.
void Init(Hw::cHeap* parent = nullptr);
// Before the core bank's release at scene end: the camera-following object
// retired, the height buffer freed, the flare-layer count cleared.
void PreShutdown();
// The end: the room switches, the bank indexes, the renderer buffers, the
// runtime (destroying every instance left) and the effect heap; the list
// masks and material slots reset; then the locks deleted.
void Shutdown();
int IsInitialised();
// The heap Init took its blocks from (null when not started).
Hw::cHeap* SceneHeap();

// The "MoveJob" queue the passes run on (null: on the calling thread).
void SetWorkers(JobManager* workers);
// The calling thread's worker index: i on worker i >= 1 while a pass runs,
// 0 on worker 0 and every other thread.
int WorkerIndex();

// Frame, update side: the effect update (force-field swap, room switches,
// camera 4, the camera-following object, the update steps), or the parent
// check alone; then the reclaim of dead instances.
void Update();
void ParentCheckOnly();
void Reclaim();
// Frame end, main thread: the wave hand-off, the masks and material slots
// reset, the draw lists built on the workers and the masks folded; then the
// post-draw pass, which enters every instance's draw entries into the
// ordering tables in creation order.
void PrepareDraw();
void DrawPostPass();
// 1 between the start of the draw-list building and the end of the
// post-draw pass, the only time draw entries are taken.
int DrawEntriesOpen();

// The file manager's release of [data, data + size): every bank whose
// block lies in it is killed and released whatever its use count, and the
// frame's effect draw work is void (its records may name the bank's
// textures). The draw work is whole again at the next draw-list building.
void RevalidateBanks(const void* data, std::size_t size);
int IsDrawWorkVoid();

// The ten special effect lists 96-105 (n 0-9): per worker and globally,
// kind 0 = the list holds draws, kinds 1 and 2 = draws that want the scene
// camera and a float target. List n is bit 0x80000000 >> n.
constexpr int kSpecialLists = 10;
constexpr int kFirstSpecialList = 96;
constexpr int kMaskWorkers = 5;
int IsListUsed(int n);
int IsListKind1(int n);
int IsListKind2(int n);
// Sets or clears bit n of the worker's three masks (no lock: each worker
// writes only its own). Workers outside 0-4 and lists outside 0-9 are
// ignored.
void MarkListWorker(int worker, int n, int kind0, int kind1, int kind2);
// The same on the global masks, under the manager lock.
void MarkList(int n, int kind0, int kind1, int kind2);
// The draw pass's steps: every mask bit cleared; the workers' bits folded
// into the global masks.
void ClearListMasks();
void FoldListMasks();

// Force fields: published in one frame, read in the next. 32 a frame; a
// 33rd is dropped.
constexpr int kForceFields = 32;
void AddForceField(const EspForceField& field);
// The fields of last frame whose mask shares a bit with the instance's
// force mask act on it.
void ApplyForceFields(EspInstance& instance);
// The start of each update: this frame's fields become the readable ones.
void SwapForceFields();
void ClearForceFields();

// The height field: a matrix that maps the world onto a 256 x 256 height
// picture, copied from the graphics system's height texture once a frame,
// and an optional ring wave.
void SetHeightFieldMatrix(const D3DXMATRIX& matrix);
const D3DXMATRIX& GetHeightFieldInverse();
// Centre (x, y, z, ring offset r); period L, width W, amplitude factors a
// and b.
void SetHeightWave(const D3DXVECTOR4& centre, const D3DXVECTOR4& wave);
// The pre-update copy of the height picture (nothing unless the manager is
// started and the field was enabled in the last update).
void CopyHeightField();
// The pre-draw copy of the current camera's view and view-projection that
// the draw records read on the draw thread while the update moves the
// camera on (identity without a camera).
void CaptureDrawCamera();
// The same from a picture of 256 rows of 256 four-byte texels, `pitch`
// bytes apart; refused (0) for a pitch below a row.
int CopyHeightRows(const void* bits, std::int32_t pitch);
// 1 and the height at the point's x and z; 0 without a height buffer or
// for a point or height that is not finite, and 0 with -1e15 while the
// field is not enabled this frame.
int HeightAt(const D3DXVECTOR4& position, float* height);
// The surface query the cameras make (the same answer).
inline int GetSurfaceHeight(const D3DXVECTOR4& position, float* height) { return HeightAt(position, height); }
// The frame's resets: the enable at each update, the wave handed to the
// model shaders at each draw-list building.
void DisableHeightField();
void HandOnHeightWave();
void FreeHeightField();

// The surface anchor of the surface models (no lock; one type uses it).
void SetSurfaceAnchor(int mode, const D3DXVECTOR4& position, const D3DXVECTOR4& scale);
int HasSurfaceAnchor();
const D3DXVECTOR4& GetSurfaceAnchorPosition();
const D3DXVECTOR4& GetSurfaceAnchorScale();

// The flare-layer count (never below 0), under the manager lock.
int GetFlareLayerCount();
void AddFlareLayer();
void RemoveFlareLayer();
void ClearFlareLayers();

// The effect flag set: flag n is bit 0x80000000 >> n of the first word.
// Instances raise flags during the update; the room switches read them.
std::atomic<std::uint32_t>& EffectFlags();
constexpr std::uint32_t EffectFlag(int n)
{
    return 0x80000000u >> n;
}

// The defaults the manager's start sets: the blend triple of the particle
// blend types 11 and 12 (source alpha, inverse source alpha, add) and the
// direction of particles whose entry gives none, (0, 1, -1) normalised.
struct cBlendTriple {
    int source;
    int destination;
    int operation;
};
const cBlendTriple& BlendTriple();
const D3DXVECTOR4& DefaultDirection();

// Whether the room switches are evaluated in the update (on at start).
void EnableRoomAreaEvaluation(int on);

// Non-zero while any slow motion runs.
int IsSlowMotion();
// The object of the playing event with that id and index, or null.
cObj* FindEventObject(int id, int index);
// The event system's query behind FindEventObject, handed in from a static
// initialiser beside it (none: no object). Returns true.
using EventObjectQuery = cObj* (*)(int id, int index);
bool SetEventObjectQuery(EventObjectQuery query);
// The object whose world matrix follows the camera, or null.
cObj* CameraObject();

} // namespace EspManager
