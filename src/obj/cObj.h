#pragma once
// The base of every game object: a model with a list of back references,
// the object's identity, flags and life state, its action state, the words
// of its spawn record and its update costs, and the first part of the
// common virtual table that the object manager runs.
//
// Objects are made by ObjNew (zero-filled block, then the constructors) and
// end through Retire; they are deleted by Destroy.

#include "file/cDatPack.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeap.h"
#include "hw/sync/HwSyncList.h"
#include "model/cClothOwner.h"
#include "model/cModel.h"
#include "obj/cObjSetLink.h"
#include "render/cEntryOwner.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

class cModelBuildContext;
struct ObjectSoundTable;
struct ObjSpawnInfo;

class cObj : public cModel, public Hw::cSyncList, public cClothOwner {
public:
    // Object flags.
    static constexpr std::uint32_t kFlagActive = 0x1;
    static constexpr std::uint32_t kFlagBodyPush = 0x2;
    static constexpr std::uint32_t kFlagBackground = 0x4;
    static constexpr std::uint32_t kFlagTargetable = 0x8;
    static constexpr std::uint32_t kFlagGameObj = 0x10;
    static constexpr std::uint32_t kFlagAlwaysLockable = 0x20;
    static constexpr std::uint32_t kFlagDisabled = 0x80;
    static constexpr std::uint32_t kFlagHidden = 0x200;
    static constexpr std::uint32_t kFlagCollision = 0x400;
    static constexpr std::uint32_t kFlagEffectiveCategory = 0x2000;
    static constexpr std::uint32_t kFlagSpawnFlag = 0x4000;
    static constexpr std::uint32_t kFlagEnemy = 0x40000;
    static constexpr std::uint32_t kInitialFlags = kFlagActive | kFlagBodyPush | kFlagBackground;
    // State bits.
    static constexpr std::uint32_t kStateRetired = 0x1;
    static constexpr std::uint32_t kStateMarked = 0x2;
    static constexpr std::uint32_t kStateMotionReleased = 0x4;
    static constexpr std::uint32_t kStateDebugMark = 0x8;
    // Action modes.
    static constexpr std::uint32_t kModeNormal = 0;
    static constexpr std::uint32_t kModeEvent = 1;
    static constexpr float kOccludedAlpha = 0.3f;
    static constexpr float kFadeStep = 0.025f;

    cObj();
    ~cObj() override;

    // Runs the destructor chain of the most derived class; with free the
    // block goes back to its heap, else it stays.
    void Destroy(bool free);
    static void operator delete(void* block) { Hw::Free(block); }

    // The common virtual table, first part (after the model's six).
    virtual int Init();
    virtual void CreateChildren() {}
    virtual void PreUpdate() {}
    virtual void Update() { UpdateMatrices(); }
    virtual void PostUpdate() {}
    virtual void EventUpdate() {}
    // Called by retirement.
    virtual void Release() {}
    virtual void Draw() { DrawWithCurrentCamera(); }
    virtual void UpdateCloth() {}
    virtual void SerialUpdate() {}
    virtual void EnterEventMode() {}
    virtual void LeaveEventMode() {}
    virtual void ResetTransform() {}
    virtual void Show() { flags.fetch_and(~kFlagHidden); }
    virtual void Hide() { flags.fetch_or(kFlagHidden); }
    virtual int IsShown() { return (flags.load() & kFlagHidden) == 0 ? 1 : 0; }
    virtual void Disable() { flags.fetch_or(kFlagDisabled); }
    virtual void Enable() { flags.fetch_and(~kFlagDisabled); }
    // Parts follow their holder's active state every frame: a flag already
    // as asked costs no locked write.
    virtual void Activate()
    {
        if ((flags.load(std::memory_order_relaxed) & kFlagActive) == 0)
            flags.fetch_or(kFlagActive);
    }
    virtual void Deactivate()
    {
        if ((flags.load(std::memory_order_relaxed) & kFlagActive) != 0)
            flags.fetch_and(~kFlagActive);
    }
    virtual int IsActive() { return (flags.load() & kFlagActive) != 0 ? 1 : 0; }
    virtual void EnableCollision() { flags.fetch_or(kFlagCollision); }
    virtual void DisableCollision() { flags.fetch_and(~kFlagCollision); }
    virtual void SetMeshFlag40000On() { SetMeshFlag40000(1); }
    virtual void SetMeshFlag40000Off() { SetMeshFlag40000(0); }
    // The virtual table's names for the two above.
    void MeshFlag40000On() { SetMeshFlag40000On(); }
    void MeshFlag40000Off() { SetMeshFlag40000Off(); }
    virtual void UpdateFade() {}
    // The occluded alpha the fade aims at (hides cModel::SetFadeAlpha,
    // which sets the meshes' alpha: call that one qualified).
    virtual void SetFadeAlpha(float alpha) { static_cast<void>(alpha); }
    virtual float GetFadeAlpha() { return kOccludedAlpha; }
    virtual float GetFadeStep() { return kFadeStep; }
    virtual void UpdateCenter();
    virtual void OnEventBegin(int value) { static_cast<void>(value); }
    virtual void OnEventEnd(int value) { static_cast<void>(value); }

    using cModel::Draw;

    // The same operations under their other names.
    void NoOperation() { ResetTransform(); }
    void SetOccludedAlpha(float alpha) { SetFadeAlpha(alpha); }
    float GetOccludedAlpha() { return GetFadeAlpha(); }
    // The fade floor (the occluded alpha) under the shadow-radius names.
    void SetShadowRadius(float radius) { SetFadeAlpha(radius); }
    float GetShadowRadius() { return GetFadeAlpha(); }

    // Action state: only the low byte of the mode counts.
    void SetAction(std::uint32_t m, std::int32_t a, std::int32_t s, std::int32_t p)
    {
        mode = m & 0xFFu;
        action = a;
        step = s;
        parameter = p;
    }
    bool IsMode(std::uint32_t m) const { return mode == m; }
    bool IsAction(std::uint32_t m, std::int32_t a) const { return mode == m && action == a; }
    bool IsActionStep(std::uint32_t m, std::int32_t a, std::int32_t s) const
    {
        return mode == m && action == a && step == s;
    }
    bool IsActionStepParam(std::uint32_t m, std::int32_t a, std::int32_t s, std::int32_t p) const
    {
        return mode == m && action == a && step == s && parameter == p;
    }

    // Model loading: set the model up from the two files with the object's
    // build context; nonzero on success. A missing file fails.
    int LoadModel(const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize);
    // File 0 of "wmb" and of "wtb" of the own pack.
    int LoadOwnModel();

    // Occlusion fades (the UpdateFade of props, gimmicks and enemies): the
    // whole model as one, one alpha from the first occluding mesh, or each
    // mesh by itself.
    void UpdateOcclusionFade();
    void UpdateOcclusionFadeAnyMesh();
    void UpdateOcclusionFadePerMesh();

    // Update costs in ticks (at least 1 once measured): the update phase,
    // the post-update phase and the matrix phase.
    void BeginCost();
    void EndCost();
    std::uint64_t GetCost() const { return updateCost; }
    void BeginPostCost();
    void EndPostCost();
    std::uint64_t GetPostCost() const { return postUpdateCost; }
    void BeginMatrixCost();
    void EndMatrixCost();
    std::uint64_t GetMatrixCost() const { return matrixCost; }

    // Ends the object's life (see the .cpp): the first call wins.
    void Retire();
    bool IsRetired() const { return (state.load() & kStateRetired) != 0; }
    // What the cloths that read the object's model ask of it.
    Hw::cSyncList& ClothReferences() override { return *this; }
    bool ClothOwnerRetired() const override { return IsRetired(); }
    cModel* ClothAttachParent() const override;
    // The object whose phase callback runs on this thread (null outside a
    // job). A retire of another object during a job queues its Release.
    static void SetCurrentObject(cObj* object);
    static cObj* GetCurrentObject();
    // Runs the queued releases (the dispatcher, after a job's wait). With
    // keep, the objects it answers true for stay queued (a job still runs
    // them).
    static void RunDeferredReleases(bool (*keep)(const cObj*) = nullptr);
    static int GetDeferredReleaseCount();

    // File 0 of "wmb" and of "wtb" of the own pack (null and 0 when missing).
    struct ModelFiles {
        const void* wmb;
        std::size_t wmbSize;
        const void* wtb;
        std::size_t wtbSize;
    };
    ModelFiles OwnModelFiles() const;

    // The model's transform parts as the object sees them.
    D3DXVECTOR4& Position() { return Root().translation; }
    D3DXVECTOR4& Angles() { return Root().rotation; }
    D3DXVECTOR4& Scale() { return Root().scale; }
    void SetScaleUniform(float s) { Scale() = D3DXVECTOR4(s, s, s, Scale().w); }
    // The spawn record's words into the object (ObjSpawnInfo::ApplyTo).
    void ApplySpawnInfo(const ObjSpawnInfo& spawn);

    // The global serial counter (the last serial given).
    static std::uint32_t LastSerial();

    D3DXVECTOR4 centre{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t contextSequence = 0;
    float fadeAlpha = 1.0f;
    float factors[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::int32_t dropItem = -1;
    // Copied into the dropped item's spawn record; the low byte is its
    // extra byte.
    std::uint32_t dropItemParams = 0;
    std::uint8_t spawnByte = 0;
    // The extra byte a dropped item's spawn record carried (ours).
    std::uint8_t itemExtraByte = 0;
    cObjSetLink placementLink;
    std::uint32_t mode = 0;
    std::int32_t action = 0;
    std::int32_t step = 0;
    std::int32_t parameter = 0;
    std::int32_t variant = 0;
    std::uint32_t spawnWordA = 0;
    std::uint32_t spawnWordB = 0;
    std::uint32_t spawnFlags = 0;
    std::uint32_t spawnWordC = 0;
    cDatPack ownPack;
    std::uint32_t objId = 0;
    // Other workers disable, show and retire objects: both words are atomic.
    std::atomic<std::uint32_t> flags{kInitialFlags};
    std::atomic<std::uint32_t> state{0};
    std::uint32_t serial = 0;
    // Set when a phase's job makes the object: its maker's place in the
    // deal, then the maker's count of objects made (ObjBirths). 0 otherwise
    // and once the kick's serial point has placed it.
    std::uint64_t birthKey = 0;
    // Orders the object's draw entries by its serial (SetCurrentObject).
    Hw::cEntryOwner entryOwner;
    // What the object's phases draw from gRandom (ObjPhase): seeded from
    // gRandom as the object is made, by its maker's stream when an object
    // makes it in a phase or among its children (ObjManager).
    cRandom random;
    std::int32_t category = 0;
    std::uint32_t spawnKey = 0;
    std::int32_t effectiveCategory = 0;
    std::int32_t spawnEntryWord = -1;
    const cModelBuildContext* buildContext = nullptr;
    std::uint64_t costStart = 0;
    std::uint64_t updateCost = 0;
    std::uint64_t postUpdateCost = 0;
    std::uint64_t matrixCost = 0;
    std::int32_t pinnedWorker = -1;
    std::uint32_t heavy[3] = {0, 0, 0};
};

// The create step of every class: a zero-filled block of sizeof(T), 32-byte
// aligned, from the bottom of the heap, then T's constructor. Null (nothing
// touched) when the heap has no room.
template <typename T>
T* ObjNew(Hw::cHeap* heap)
{
    return Hw::NewZeroed<T>(heap);
}
