#pragma once
// The owner of every live layout object. A group is built from one scene of
// a cached layout: each node is copied into a node record of the fixed pool,
// one object is made per node, the objects are linked by the node's tree
// links and filed into the object list in draw order (priority, then the
// node's order key), and the group's handle is handed back. Through the
// handle, and node numbers within the group, UI code plays, hides, fades,
// recolours, re-layers and releases the group; retired objects are deleted
// at the next purge.
//
// Every frame the objects are stepped once, without the lock: by the two
// scene halves on "SceneLowerJob" (split by the parity of the group handle)
// or, when the scene did not step them, by the "MoveJob" workers (split by
// the handle modulo the worker count). The objects of one group are stepped
// by one thread in list order, so a child reads its parent's results of the
// same frame. The draw list is built at the transfer step.
//
// Every operation not marked otherwise takes the manager's lock (which the
// holding thread may take again) and does nothing (0, null; 1 for the
// finished tests) for a handle outside 0..512 or before Startup. Debug
// builds assert that no operation that writes objects runs, from any thread
// but the steppers, while the objects are stepped.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
class cVertexPool;
} // namespace Hw

class JobManager;
class cFixedList;
class cIdWorkBase;
struct IdNodeRecord;

namespace IdWorkManager {

// Node records and objects of the object list.
constexpr int kObjects = 2816;
// Objects of one update array; more fall to a second pass.
constexpr int kUpdateArrayObjects = 2000;
constexpr int kGroupNodes = 256;
constexpr int kHandles = 512;
constexpr int kLastHandle = 512;
constexpr int kLayers = 73;
// Layer 72 is stepped in every display mode.
constexpr int kAlwaysSteppedLayer = 72;
// Tree walks end at this depth.
constexpr int kTreeDepth = 256;
constexpr std::size_t kVertexPoolBytes = 1u << 20;
constexpr int kStagingVertices = 1600;
// List indices: the object list, the second list (capacity 1), the draw list.
enum eList : int { kListObjects, kListSecond, kListDraw };
// SetGroupClock's track bits.
constexpr std::uint32_t kClockCellA = 0x1, kClockCellB = 0x2, kClockPosition = 0x10, kClockRotationX = 0x20,
                        kClockRotationY = 0x40, kClockRotationZ = 0x80, kClockScale = 0x100, kClockColour = 0x200,
                        kClockAlpha = 0x400, kClockAll = 0x800;

// The "MoveJob" queue whose workers step the objects and whose worker
// count sizes the per-worker arrays (set before Startup; none: one worker,
// every step on the calling thread).
void SetWorkers(JobManager* moveJob);

// 1 once started: the lock, the object heap (sized for kObjects plain
// objects) and the lists on the UI heap (`uiHeap`, the "ID  " heap without
// one), the node records, the vertex pools, the per-worker arrays and the
// group table.
int Startup(Hw::cHeap* uiHeap = nullptr);
// Every object deleted, the records cleared, everything freed.
void Shutdown();
int IsStarted();
// Bytes of the object heap: kObjects blocks of the largest object type.
std::size_t ObjectHeapSize();
// The object heap inside the manager, made in `parent` (1 when it exists);
// its destruction deletes every object still in the lists first.
int InitObjectHeap(Hw::cHeap* parent);
void DestroyObjectHeap();
Hw::cHeap* GetObjectHeap();
// The UI heap the manager was started on (null before Startup).
Hw::cHeap* GetUiHeap();

// ---- creation

// Builds scene `sceneId` of layout (kind, number) as a group. A handle in
// use with recreate 0 answers 1 at once; with recreate 1 it is released
// first. On success the new handle is written back and 1 returned; every
// failure leaves no group behind and answers 0.
int CreateGroup(int* handle, int recreate, int list, int layer, int kind, int number, int sceneId, int priority,
                std::uint32_t displayMask, int drawPass);
// No lock.
cIdWorkBase* CreateObject(IdNodeRecord* record, int layer, int group, int kind, int number, int sceneId,
                          std::uint32_t displayMask, int drawPass);
cIdWorkBase* InsertObject(int list, IdNodeRecord* record, int layer, int group, int kind, int number, int sceneId,
                          std::uint32_t displayMask, int drawPass);
cIdWorkBase* CreateSingleObject(int list, IdNodeRecord* record, int layer, int group, int kind, int number,
                                int sceneId, std::uint32_t displayMask, int drawPass);
// A lone object of `type` on a cleared node record of its own, in the
// group (a new group for a handle outside 0..511: read it from the
// object's groupHandle); not stepped: the caller sets it up for the next
// frame step. Null when the manager is not started or a heap, list or
// record runs out.
cIdWorkBase* CreateTypedObject(int list, std::uint8_t type, int layer, int group, std::uint32_t displayMask,
                               int drawPass);
// Up to `count` (at most 256) particles of the emitter, filed after it; the
// number made.
int SpawnParticles(int list, cIdWorkBase* emitter, int count);
// No lock: the records taken, each cleared and marked in use.
int AllocNodeRecords(IdNodeRecord** out, int count);
void FreeNodeRecords(IdNodeRecord** records, int count);
void FreeNodeRecordsLocked(IdNodeRecord** records, int count);
// No lock: the lowest free handle 0..511 with its group record, or -1.
int AllocGroupHandle();

// ---- release and purge

void ReleaseGroup(int* handle);
void ReleaseGroupKeepParticles(int* handle);
void RetireGroupParticles(int group);
void RetireReleasedGroups();
void PurgeDead(int list);
void RetireAll();
void Suspend();
void Resume();
int IsSuspended();

// ---- lookup (numbers 1..999)

cIdWorkBase* FindObject(int group, int number);
int FindObjectOut(cIdWorkBase** out, int group, int number);
int FindNodeRecord(IdNodeRecord** out, int group, int number);
int HasObject(int group, int number);
cIdWorkBase* FindObjectByNodeRecord(int list, const IdNodeRecord* record);
// The group's object count, 0 for none.
int GetGroupCount(int group);

// ---- group operations

void PlayGroup(int group, int mode);
int IsGroupFinished(int group);
void RestartGroup(int group, int index);
void SetGroupDrawPass(int group, int pass);
void SetGroupDisplayMask(int group, std::uint32_t mask);
void SetGroupPriority(int group, int priority);
void SetGroupLayer(int group, int layer);
void SetGroupAlpha(int group, int mode, float value);
void SetGroupColor(int group, int mode, float value);
void SetGroupHideInReducedHud(int group, int flag);
void SetGroupSpeed(int group, float factor);
void SetGroupClock(int group, float value, std::uint32_t mask);
void SetGroupHideBits(int group, int visible, int subtree, int all);
void StopGroupPositionAnimation(int group);
void DisableGroupKeyTracks(int group, std::uint32_t mask);
void DisableGroupJitter(int group, std::uint32_t mask);
int IsGroupPlaying(int group);

// ---- node display

void ShowOtherNode(int groupA, int numberA, int groupB, int numberB, std::uint32_t blockMask,
                   std::uint32_t ownValueMask);
void ShowOtherNode(int group, int numberA, int numberB, std::uint32_t blockMask, std::uint32_t ownValueMask);
void ShowOtherNode(cIdWorkBase* a, int groupB, int numberB, std::uint32_t blockMask, std::uint32_t ownValueMask);
void ShowOtherNode(int groupA, int numberA, cIdWorkBase* b, std::uint32_t blockMask, std::uint32_t ownValueMask);
void ShowOtherNode(cIdWorkBase* a, cIdWorkBase* b, std::uint32_t blockMask, std::uint32_t ownValueMask);
void ShowOwnNode(int group, int number);
void ShowOwnNode(cIdWorkBase* object);

// ---- subtree operations (the object and every object below it)

void PlayObjectTree(cIdWorkBase* root, int mode);
void SetTreePattern(cIdWorkBase* root, std::uint16_t pattern);
int IsTreeFinished(cIdWorkBase* root);
void SetTreeHideBits(cIdWorkBase* root, int visible, int subtree);
void SetTreeHideInReducedHud(cIdWorkBase* root, int flag);
void SetTreePriority(cIdWorkBase* root, int priority);
void SetTreeDisplayMask(cIdWorkBase* root, std::uint32_t mask);
void SetTreeAlpha(cIdWorkBase* root, int mode, float value);
void SetTreeColor(cIdWorkBase* root, int mode, float value);
void SetTreeSpeed(cIdWorkBase* root, float factor);
void SetTreeClock(cIdWorkBase* root, float value, std::uint32_t mask);
float GetTreeEndFrame(cIdWorkBase* root);
// The walk of the subtree: `visit` on the root, then on every object below
// it, depth first; 0 when it was cut short (depth kTreeDepth, or more
// objects than the group holds: the file's links form a cycle). No lock.
int WalkTree(cIdWorkBase* root, void (*visit)(cIdWorkBase* object, void* data), void* data);

// ---- single objects (the element part interface)

// The manager's lock held: the halves joined first (a stepper spawning
// particles takes the lock too), then the lock, then the check that the
// objects are not being stepped; Leave gives it back.
void EnterObjectEdit(const char* what);
void LeaveObjectEdit();
// EnterObjectEdit for a scope: every writer of objects or records.
class cObjectEditHold {
public:
    explicit cObjectEditHold(const char* what) { EnterObjectEdit(what); }
    ~cObjectEditHold() { LeaveObjectEdit(); }
    cObjectEditHold(const cObjectEditHold&) = delete;
    cObjectEditHold& operator=(const cObjectEditHold&) = delete;
};
// No lock: one object's track clocks (SetGroupClock's bits), ordering
// priority and draw pass (object and node).
void SetObjectClock(cIdWorkBase* object, float value, std::uint32_t mask);
void SetObjectPriority(cIdWorkBase* object, int priority);
void SetObjectDrawPass(cIdWorkBase* object, int pass);

// ---- layers

void SetLayerHidden(int layer, int hidden);
// No lock; 0 outside 0..72.
int IsLayerHidden(int layer);
// No lock: one layer besides layer 72 is stepped, or (-1) all.
void SetLayerFilter(int layer);
void ClearLayerFilter();
int GetLayerFilter();
void CallOnNode(int list, int mode, int layer, float value);

// ---- drawability (no lock)

int IsHiddenByNode(const cIdWorkBase* object);
int HasTextureError(const cIdWorkBase* object);
// The texture or cell bits alone (a shown object whose texture failed).
int IsTextureMissing(const cIdWorkBase* object);

// The layout debug page (page 28): its state, cleared at start-up and by
// ResetDebugPage; the marked layer set is never set.
constexpr std::uint32_t kDebugLayers = 73;
struct cDebugPageState {
    int shownList = 0;
    int firstRow = 0;
    int cursorRow = 0;
    int column = 0;
    int gridMode = 0;
    int compact = 0;
    int detail = 0;
    const cIdWorkBase* selected = nullptr;
    int extraLine = 0;
    std::uint32_t markedLayers[(kDebugLayers + 31) / 32] = {};
};
// The row colour (ARGB) of an object on the page.
std::uint32_t DebugColor(const cIdWorkBase* object);
void ResetDebugPage();
const cDebugPageState& GetDebugPageState();
// The debug page shown, asked of the debug pages above the UI, which hand
// their query in at start-up (none: page 0, no page).
using DebugPageQuery = int (*)();
void SetDebugPageQuery(DebugPageQuery query);
// Input, drawing and the detail view of the page; the debug page shown is
// never the layout page, so these do nothing.
void DebugInput();
void DebugPage();
void DebugDetail(const cIdWorkBase* object);

// ---- the frame

// The display-mode mask from GameFlags word 2 and the menu mode; the pause
// mask to 0.
void ComputeModeMask();
std::uint32_t GetModeMask();
std::uint32_t GetPauseMask();
// Whether the object is stepped this frame: layer 72 always, another layer
// when the display mode does not hide it and the layer filter allows it.
int PassesUpdateFilter(const cIdWorkBase* object);
// "IdPreApp" end: the purge of the object list, then its split into the
// two scene halves.
void PreUpdate();
void SplitHalves(int list);
// The scene frame: whether the halves hold objects; the start of the
// halves (the steppers run from here to JoinHalves); each half's job (half
// 0 sets the layouts-updated flag first); the join.
int HalvesHaveWork();
void BeginHalves();
void UpdateHalf(int half);
void JoinHalves();
// The scene frame's steps 1-2 and 12: the halves started on the two
// "SceneLowerJob" workers without waiting (nothing without objects; in
// place without the queue), and their join.
void KickHalves(JobManager* sceneLowerJob);
void JoinKickedHalves(JobManager* sceneLowerJob);
// "IdApp": when the scene did not step the objects, the purge and
// KickUpdate of the object list; the flag cleared.
void FrameUpdate();
// "IdApp" on a frame the scene asked it to skip: nothing stepped or
// purged, the flag still cleared.
void SkipFrameUpdate();
void KickUpdate(int list);
int GetLayoutsUpdated();
// Objects the last split gave a worker (or half).
int GetUpdateCount(int worker);
// The object frame step: timing, visibility, Update when visible, frame
// advance.
void StepObject(cIdWorkBase* object);
// The same step timed from `startMs`, a reading of GetElapsedMs; returns
// the reading at its end, which starts the next object's step.
float StepObjectFrom(cIdWorkBase* object, float startMs);
// Whether the objects are being stepped (from BeginHalves to JoinHalves,
// and during KickUpdate).
int IsStepping();
// The join of the kicked halves (the scene frame's): a write from outside
// the steppers while the halves run calls it first (one caller at a time),
// so UI code of the scene frame writes stepped objects. None: such a write
// is a fault (debug builds assert).
void SetStepJoin(void (*join)());
// That join, for a reader outside the steppers; nothing while no halves
// run or on a stepper.
void AwaitStepped();

// The transfer step: draw states cleared, the draw list built, every drawn
// object's Draw.
void DrawPrepare();
void BuildDrawList(int list);
// Objects of the draw list in draw order (tests and the debug page).
int GetDrawListCount();
cIdWorkBase* GetDrawListObject(int index);

void ResetVertexBuffer();
// "ClearBuffer": the current pool closed, the other made current and
// emptied.
void SwapVertexBuffers();
Hw::cVertexPool* GetVertexPool();
int GetVertexIndex();

// The calling thread's "MoveJob" worker (0 for any other thread), the
// worker count and the staging arrays of a worker.
int GetWorkerIndex();
int GetWorkerCount();
struct cStaging {
    float* positions; // 3 floats a vertex
    float* uvA;       // 2
    float* uvB;       // 2
    float* colours;   // 4
};
cStaging GetStaging(int worker);
const D3DXMATRIX& GetProjection();
const D3DXMATRIX& GetWorld();

// The lists (tests and the debug page): list 0, 1 or the draw list.
cFixedList* GetList(int list);
// Node records in use.
int CountNodeRecords();
IdNodeRecord* GetNodeRecord(int index);
// The group bit of a handle.
int IsGroupInUse(int handle);

} // namespace IdWorkManager
