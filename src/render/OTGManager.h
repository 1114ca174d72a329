#pragma once
// The ordering-table manager: the 128 tables every drawing subsystem enters
// its items into, the node pool behind them and the mapping from the
// ordering-table numbers callers use (0..125) to tables. Items entered
// before an Update are drawn after it.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class JobManager;
class cDrawItem;
class cAfterimage;
class cRenderPassDevice;
struct cRenderPassServices;

namespace Hw {
class cHeap;
class cOrderingTable;
} // namespace Hw

namespace OTGManager {

constexpr int kNumberCount = 126;
constexpr int kTableCount = 128;
constexpr std::uint32_t kNodesPerSubList = 8192;
constexpr std::uint32_t kSubListCount = 5;
constexpr int kDistanceNumber = 115;
constexpr std::uint32_t kDistanceBuckets = 1024;
constexpr int kOverlay3DNumber = 116;
constexpr int kDebug2DNumber = 125;

// Where distance entries get the eye of the current camera (false: no camera).
using EyeSource = bool (*)(D3DXVECTOR3* eye);
void SetEyeSource(EyeSource source);

// The deferred draw entries of the workers (kept by the object system)
// live as long as the tables: made at Startup from its heap, emptied at every
// flip and mapping reset, freed at Cleanup.
struct cDeferredDrawHooks {
    void (*init)(Hw::cHeap* heap) = nullptr;
    void (*reset)() = nullptr;
    void (*free)() = nullptr;
};
void SetDeferredDrawHooks(const cDeferredDrawHooks& hooks);

// 1/0: creates the node pool and every table from `heap`, the sub-lists
// selected by the workers of `workers` ("MoveJob"); on a failure releases
// what it made.
int Startup(JobManager* workers, Hw::cHeap* heap);
void Cleanup();
void ResetMapping();
// The default mapping but 111 and 115 sent to the two spare tables.
void SetAlternateMapping();

// 1/0: the item into bucket `bucket` of the table mapped to `number`; 0 for a
// number outside 0..125 and whatever the table refuses.
int Entry(cDrawItem* item, int number, std::uint32_t bucket);
// 1/0: into the distance-sorted table, far items in low buckets; 0 without
// a camera.
int EntryByDistance(cDrawItem* item, const D3DXVECTOR3& position, int base);
// The bucket EntryByDistance would take; false without a camera.
bool DistanceBucket(const D3DXVECTOR3& position, int base, std::uint32_t* bucket);
// Entries of one writer made in a row: Entry for each, in order, with the
// guard of the shared sub-list taken once for all of them. The count
// entered.
struct cEntryRequest {
    cDrawItem* item;
    int number;
    std::uint32_t bucket;
};
int EntryAll(const cEntryRequest* requests, int count);
int EnterDebug2D(cDrawItem* item);
int EnterOverlay3D(cDrawItem* item);
// The bucket count of the mapped table (0 for a bad number).
std::uint32_t GetBucketCount(int number);
// The table mapped to `number`, or null.
Hw::cOrderingTable* GetTable(int number);
// Table object T<index>, 0..127, mapped or not; or null.
Hw::cOrderingTable* GetTableByIndex(int index);

// Frame step, main thread, no job running: flips every table and the pool,
// puts each drawn bucket in its entries' owners' order (whichever workers
// made them, see cOrderingTable::OrderDrawn) and restores the default
// mapping.
void Update();
// Skipped-draw frames: the same flips, the pool started over, the mapping
// kept.
void ResetTables();
// The flips so far (Update and ResetTables): items entered between two
// flips are of one frame.
std::uint32_t GetFlipCount();

// The render pass list (OTGManagerDraw.cpp).
// The graphics operations it draws with (null: a device without targets, so
// only the on-screen tables draw, into whatever is bound) and the hooks of
// the subsystems above it.
void SetPassDevice(cRenderPassDevice* device);
void SetPassServices(const cRenderPassServices& services);

// Draw job: the frame's passes over the drawn halves of the tables.
void Draw();
// Suspended draw: the captured screen and the now-loading table (number
// 125) only.
void DrawSuspended();
// Start of the suspended mode: keeps the current screen.
void EnterSuspend();
// The ambient-occlusion pass of the model pass.
void DrawSsao();
// The previous-screen state step and its capture.
void UpdateAfterimage();
void CaptureAfterimage();
const cAfterimage& Afterimage();
// After the frame-size targets were recreated: the previous screen is the
// capture target again, and no target is known to hold its clear.
void ResetAfterimageTargets();
// Whether passes that cannot change the picture are left out (on by
// default): the ambient occlusion over an empty depth, the clears of depth
// targets that already hold them, the afterimage capture nobody reads, the
// frame-begin clear the scene covers, and the screen filter's neutral passes.
void SetPassSkips(bool on);
bool PassSkips();
// With the skips on, inside the post pass's walk of the screen filter
// table: whether the scene target still holds, in every pixel, the clear
// the model pass gave it (no item or pass has drawn into it since; the
// screen filter table's own items aside).
bool SceneHoldsClear();
// Pre-draw: the luminance the tone draw read back two drawn frames ago,
// into the screen filter's eye adaptation.
void ReadToneLuminance();
// The luminance (0..255) it passes on, before the HDR scale; false when
// there is nothing to read.
bool ReadToneSample(float* lum);
// The tone ring slot written by the latest draw.
int ToneIndex();
// The gamma offset (ramp units) last sent to the device, -1 before.
std::int32_t GammaCached();

// A word draw items read while they draw: 1 only inside the screen-source
// and scene depth passes. The mirror clip-plane and depth-prepass words and
// the screen-freeze words are the frame's pass words (FrameTargets.h).
struct cPassFlags {
    int depthPassActive = 0;
};
const cPassFlags& PassFlags();

} // namespace OTGManager
