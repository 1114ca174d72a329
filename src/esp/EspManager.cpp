/*
 * Runs the effect system through a scene's life and through each frame, with the state kept in one
 * cManager behind M(). Init builds the locks, runtime, renderer and bank table; PreShutdown and
 * then Shutdown take them down. Within a frame, Update advances the instances, PrepareDraw has
 * them build draw entries and leaves the entries open, and DrawPostPass closes them. Draw records
 * reach back through the callbacks installed by Init and read matrices that CaptureDrawCamera
 * copied beforehand. Two atomic flags tell other threads whether entries are taken and whether the
 * frame's draw work is void.
 */
#include "esp/EspManager.h"

#include "camera/CameraManager.h"
#include "esp/EspBankTable.h"
#include "esp/EspInstance.h"
#include "obj/EspLocks.h"
#include "esp/EspMaterialSlots.h"
#include "esp/EspRenderer.h"
#include "esp/EspRuntime.h"
#include "esp/RoomEffectSet.h"
#include "esp/shader/EspParticleDrawRecord.h"
#include "hw/debug/HwDebug.h"
#include "hw/debug/ProfileMark.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/JobManager.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

namespace EspManager {

namespace {

constexpr std::uint32_t kCameraObjectId = 0x70000; // ef0000
constexpr int kCategoryAsTable = -1;
constexpr int kFixedViewCamera = 4;
constexpr float kFixedViewFovy = 0.925f;
constexpr float kFixedViewNear = 0.1f;
constexpr float kFixedViewFar = 1000.0f;
constexpr int kDebugDisplaySwitch = 11;
constexpr std::uint32_t kBarColour = 0xFFFFBB00;
constexpr int kBarLane = 1;
constexpr int kBarHeight = 15;
constexpr float kCountX = 1168.0f;
constexpr float kCountY = 360.0f;
constexpr float kHeapX = 400.0f;
constexpr float kHeapY = 480.0f;
constexpr float kLineHeight = 16.0f;
constexpr float kBankX = 100.0f;
constexpr float kBankColumn = 384.0f;
constexpr float kBankY = 72.0f;
constexpr int kBankRows = 32;

struct cManager {
    bool initialised = false;
    Hw::cHeap* sceneHeap = nullptr;
    // Not owned, may be null. Neither Init nor Shutdown clears it, so a queue handed in before
    // Init, or kept from an earlier scene, is passed on to the instances again by Init.
    JobManager* workers = nullptr;
    EspRenderer renderer;
    cObjRef cameraObject;
    bool roomAreaEvaluation = false;
    std::atomic<bool> entriesOpen{false};
    std::atomic<bool> drawWorkVoid{false};
};

// A function-local static is built on the first call, so the manager exists even for a caller
// running during static initialisation.
cManager& M()
{
    static cManager manager;
    return manager;
}

// The debug display of switch 11: the effect heap and every bank in use
// with its live instances.
void ShowDebugDisplay()
{
    Hw::cHeap* heap = EffectHeap();
    const std::size_t size = heap != nullptr ? heap->GetSize() : 0;
    DebugPrint2D(kHeapX, kHeapY, "size : %d", static_cast<int>(size));
    DebugPrint2D(kHeapX, kHeapY + kLineHeight, "used : %d", static_cast<int>(size - EffectHeapFree()));
    DebugPrint2D(kHeapX, kHeapY + 2 * kLineHeight, "rest : %d", static_cast<int>(EffectHeapFree()));
    int row = 0;
    ForEachBank([&row](EspBank& bank) {
        bank.liveCount = 0;
        // Held while the instance list is walked and taken afresh for each bank. The whole list is
        // counted once per bank, a cost paid only while the debug switch is on.
        EspLockGuard guard(EspLocks::Pool());
        const EspCore& core = Instances();
        for (const EspInstanceList::Node* n = core.First(); n != nullptr && n != core.End(); n = n->next)
            if (n->instance->IsAlive() && n->instance->bank == &bank)
                ++bank.liveCount;
        const std::string_view name = bank.Name();
        DebugPrint2D(kBankX + kBankColumn * static_cast<float>(row / kBankRows),
                     kBankY + kLineHeight * static_cast<float>(row % kBankRows), "%8.*s [%3d] %d",
                     static_cast<int>(name.size()), name.data(), bank.useCount, bank.liveCount);
        ++row;
    });
}

// Room switches by the player's bone 0 and the current camera's eye.
void EvaluateRoomSwitches()
{
    if (!M().roomAreaEvaluation || gPlayer == nullptr)
        return;
    const cModelNode* bone = gPlayer->GetBone(0);
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (bone == nullptr || camera == nullptr)
        return;
    const D3DXVECTOR4& eye = camera->View().GetEye();
    // Row 4 of the bone's world matrix is its translation, so the switches compare two world-space
    // points.
    RoomEffectSet::Evaluate(D3DXVECTOR3(eye.x, eye.y, eye.z),
                            D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43));
}

// Camera 4 holds one fixed view, mirrored in x.
void SetFixedViewCamera()
{
    cCameraBase* camera = CameraManager::GetCamera(kFixedViewCamera);
    if (camera == nullptr)
        return;
    D3DXMATRIX look, mirror, view, projection;
    // The up vector points down, which rolls the view by 180 degrees and flips both x and y. The
    // mirror below flips x back, so against an upright view the picture ends up flipped in y
    // alone, with triangle winding reversed.
    MatrixLookAt(&look, D3DXVECTOR3(0, 0, 10), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, -1, 0));
    D3DXMatrixIdentity(&mirror);
    mirror._11 = -1.0f;
    D3DXMatrixMultiply(&view, &look, &mirror);
    MatrixPerspectiveFov(&projection, kFixedViewFovy, 1.0f, kFixedViewNear, kFixedViewFar);
    camera->View().SetViewMatrix(view);
    camera->SetProjectionMatrix(projection);
    camera->UpdateMatrices();
}

void FollowCamera()
{
    cObj* object = M().cameraObject.Get();
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (object == nullptr || camera == nullptr)
        return;
    cModelNode& root = object->Root();
    // The inverse of the view matrix is the camera's own placement in the world. Update does this
    // before the instances advance, so an instance that reads this node there gets the current
    // camera.
    root.world = camera->View().GetInverseViewMatrix();
    root.flags |= cModelNode::kWorldFixed;
}

// The camera the draw records read, copied before the draw starts.
D3DXMATRIX gDrawViewProjection(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
D3DXMATRIX gDrawView(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

// What the draw records read on the draw thread.
void InstallRecordServices()
{
    cEspRecordServices s;
    s.drawWorkVoid = IsDrawWorkVoid;
    // The lambdas capture nothing and go through M() when called, so they don't depend on this
    // local table staying alive.
    s.positions = [](int stream) { return &M().renderer.Positions(stream); };
    s.uv = [](int set, int stream) { return &M().renderer.Uv(set, stream); };
    s.viewProjection = [](D3DXMATRIX* out) { *out = gDrawViewProjection; };
    s.view = [](D3DXMATRIX* out) { *out = gDrawView; };
    s.eye = [](float* xyz) {
        const cCameraBase* camera = CameraManager::GetCurrentCamera();
        // Without a camera xyz is left untouched, so the caller has to fill it beforehand.
        if (camera == nullptr)
            return;
        const D3DXVECTOR4& e = camera->View().GetEye();
        xyz[0] = e.x;
        xyz[1] = e.y;
        xyz[2] = e.z;
    };
    s.presetTextures = [] { return PresetTextures(); };
    // Copied by value at install time, unlike the entries above, which are looked up at each call.
    const cBlendTriple& b = BlendTriple();
    s.blendTriple[0] = b.source;
    s.blendTriple[1] = b.destination;
    s.blendTriple[2] = b.operation;
    EspSetRecordServices(s);
}

} // namespace

// The two matrices have no lock, so this must finish before a draw thread starts reading them
// through the record services.
void CaptureDrawCamera()
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera != nullptr) {
        gDrawViewProjection = camera->GetViewProjection();
        gDrawView = camera->View().GetViewMatrix();
    } else {
        D3DXMatrixIdentity(&gDrawViewProjection);
        D3DXMatrixIdentity(&gDrawView);
    }
}

void Init(Hw::cHeap* parent)
{
    // Has to come first, since the manager lock taken below is one of these.
    EspLocks::Init();
    Hw::cHeap* heap = parent != nullptr ? parent : Hw::GetGameHeap(Hw::kHeapScene);
    {
        EspLockGuard guard(EspLocks::Manager());
        M().initialised = true;
        // Outside the draw-list building until the first frame's.
        M().entriesOpen.store(false, std::memory_order_release);
        M().sceneHeap = heap;
        StartRuntime(heap);
        Instances().SetWorkers(M().workers);
        M().renderer.Init(heap);
        ResetBankTable();
        RoomEffectSet::Init();
        ClearForceFields();
        EffectFlags().store(0, std::memory_order_release);
        M().drawWorkVoid.store(false, std::memory_order_release);
        M().roomAreaEvaluation = true;
        InstallRecordServices();
    }
    // Runs after the manager lock is released. With the object manager not started the reference
    // is set to null, and FollowCamera then has nothing to move.
    cObj* camera = ObjManager::IsStarted() ? ObjManager::Create(kCameraObjectId, nullptr, kCategoryAsTable) : nullptr;
    if (camera != nullptr)
        camera->Deactivate();
    M().cameraObject.Set(camera);
}

void PreShutdown()
{
    // Before Init the manager lock may not exist yet, so the flag is tested ahead of taking it.
    if (!M().initialised)
        return;
    EspLockGuard guard(EspLocks::Manager());
    if (cObj* camera = M().cameraObject.Get())
        camera->Retire();
    M().cameraObject.Clear();
    FreeHeightField();
    ClearFlareLayers();
}

void Shutdown()
{
    // Cleared first, so from here on RevalidateBanks and PreShutdown return at once.
    M().initialised = false;
    // Tests the lock itself because the flag above is already cleared; without locks there is
    // nothing to take down.
    if (!EspLocks::Manager().IsInitialised())
        return;
    {
        EspLockGuard guard(EspLocks::Manager());
        RoomEffectSet::Reset();
        // Instances point at their banks, so the runtime that destroys them stops before the bank
        // table is emptied.
        StopRuntime();
        ResetBankTable();
        M().renderer.Release();
        ClearListMasks();
        ResetMaterialSlots(0);
        ClearFlareLayers();
        M().sceneHeap = nullptr;
    }
    // Placed outside the inner scope so the guard has let go of the manager lock before the lock
    // is deleted.
    EspLocks::Delete();
}

int IsInitialised()
{
    return M().initialised ? 1 : 0;
}

Hw::cHeap* SceneHeap()
{
    return M().sceneHeap;
}

void SetWorkers(JobManager* workers)
{
    M().workers = workers;
    Instances().SetWorkers(workers);
}

int WorkerIndex()
{
    return M().workers != nullptr ? M().workers->GetWorkerIndex() : 0;
}

EspRenderer& Renderer()
{
    return M().renderer;
}

// The pool belongs to the calling thread's worker index, so the reference shouldn't be handed to
// another worker. Without a queue the index is 0.
Hw::cVertexPool& GetWorkerPool()
{
    return M().renderer.GetPool(WorkerIndex());
}

void SwapPools()
{
    M().renderer.SwapPools();
}

void ResetPools()
{
    M().renderer.ResetPools();
}

void SetNotReady()
{
    M().renderer.SetNotReady();
}

// EspManager::Update: the effect frame, update side.
// In: the instances, the player and the current camera, GameFlags. State:
// the force-field buffers, the height field's enable, the effect flags,
// camera 4 and the camera-following object. Out: the room switches
// evaluated, every instance advanced by the update steps.
void Update()
{
    ProfBegin("AppEsp", -1);
    // Each function here that runs a pass over Instances() calls SpliceCalls first; a new pass
    // should keep that pairing.
    SpliceCalls();
    DisableHeightField();
    if (DebugSwitchQuery(kDebugDisplaySwitch) != 0)
        ShowDebugDisplay();
    // Swapped before the instances run, so a field they add in this update is first read in the
    // next one.
    SwapForceFields();
    EvaluateRoomSwitches();
    SetFixedViewCamera();
    FollowCamera();
    // Must stay between the room switches and the instance update: the switches read the flags
    // raised in the previous update, and the instances then raise this frame's flags from zero.
    EffectFlags().store(0, std::memory_order_release);
    ProfBegin("AppEspList", -1);
    Instances().Update();
    ProfEnd("AppEspList");
    DebugPrint2D(kCountX, kCountY, "%4d", Instances().Count());
    ProfEnd("AppEsp");
    ProfBar(kBarColour, kBarLane, kBarHeight);
}

void ParentCheckOnly()
{
    SpliceCalls();
    Instances().ParentCheckOnly();
}

void Reclaim()
{
    SpliceCalls();
    Instances().Reclaim();
}

// EspManager::PrepareDraw: the frame end's draw-list building.
// In: the instances, the height wave. State: the list masks, the material
// slots. Out: each instance's draw entries of the frame, the masks of the
// lists the draws use, the slots reset for the next frame.
void PrepareDraw()
{
    HandOnHeightWave();
    ClearListMasks();
    ResetMaterialSlots(1);
    // Reset before any entry is built, so a bank release during or after the building can mark
    // this frame's work void again.
    M().drawWorkVoid.store(false, std::memory_order_release);
    // Stays true on return; DrawPostPass closes it.
    M().entriesOpen.store(true, std::memory_order_release);
    SpliceCalls();
    Instances().Draw();
    // Folding waits until Draw has returned, because the workers set bits in their own masks while
    // it runs.
    FoldListMasks();
}

void DrawPostPass()
{
    // Already true after PrepareDraw; storing it again lets entries through when this pass is
    // called without one.
    M().entriesOpen.store(true, std::memory_order_release);
    SpliceCalls();
    Instances().DrawPost();
    M().entriesOpen.store(false, std::memory_order_release);
}

int DrawEntriesOpen()
{
    return M().entriesOpen.load(std::memory_order_acquire) ? 1 : 0;
}

void RevalidateBanks(const void* data, std::size_t size)
{
    if (!M().initialised || data == nullptr)
        return;
    // A release that touches no bank leaves the frame's draw work valid. Once set, the flag holds
    // until the next PrepareDraw.
    if (ReleaseBanksIn(data, size) != 0)
        M().drawWorkVoid.store(true, std::memory_order_release);
}

int IsDrawWorkVoid()
{
    return M().drawWorkVoid.load(std::memory_order_acquire) ? 1 : 0;
}

void EnableRoomAreaEvaluation(int on)
{
    // Lasts until the next call or the next Init, which turns evaluation back on.
    M().roomAreaEvaluation = on != 0;
}

cObj* CameraObject()
{
    return M().cameraObject.Get();
}

} // namespace EspManager
