#pragma once
// One actor slot of the actor unit: the actor record it stands for, the
// object bound to it (held through a reference that clears itself when the
// object is deleted, with the object's serial: a slot never holds a bare
// pointer across frames), the state it took from the object and gives back,
// and the per-cut drive of the object (cut motion with the root placement,
// show and hide, teleport resets, colour curves, motion patches).
//
// EventActor.cpp binds and releases, EventActorCut.cpp drives the cuts,
// EventActorMeshes.cpp keeps the mesh flags and carries out cloth resets.
// The slot's own record pointer and motion address point into the event
// block, which outlives the binding.

#include "model/MotFile.h"
#include "platform/math/D3DXMath.h"
#include "obj/cObjRef.h"

#include <cstdint>

class ActorReplacement;
class Module;
class ObjUnit;
class cGameObj;
class cModelNode;
struct ObjSpawnInfo;

class EventActor {
public:
    // State bits.
    enum : std::uint32_t {
        kSpawned = 0x1,
        kWasDisabled = 0x10,
        kHadFlag2 = 0x20,
        kHadFlag4 = 0x40,
        kHadMeshFlag8 = 0x80,
        kAttachWasSuspended = 0x100,
        kIdle = 0x1000,
        kLeftAlone = 0x2000,
        kCutDisabled = 0x4000,
        kHeld = 0x8000,
        kTeleportPending = 0x10000,
        kInEventMode = 0x20000,
        kNoRootPlacement = 0x40000,
        kNoTeleportCheck = 0x80000,
        kColorsWritten = 0x100000,
        kHandOver = 0x200000,
        kKeepAction = 0x400000,
        kHadMeshFlag40000 = 0x800000,
        kToldBegin = 0x1000000,
        kMeshesChanged = 0x2000000,
        kDefaultMeshes = 0x4000000,
    };
    static constexpr int kMaxMeshes = 192;
    static constexpr int kMeshWords = kMaxMeshes / 32;
    static constexpr int kMaxCuts = 128;
    static constexpr int kCutWords = kMaxCuts / 32;
    static constexpr int kClothParts = 20;

    EventActor() = default;
    EventActor(const EventActor&) = delete;
    EventActor& operator=(const EventActor&) = delete;

    void SetModule(Module* owner, ObjUnit* unit)
    {
        module = owner;
        unit_ = unit;
    }

    // ---- binding and release (EventActor.cpp)
    // The empty slot.
    void Init();
    void Bind(int n, const std::uint8_t* actorRecord, const ActorReplacement& replacements);
    void Setup();
    // Finds, spawns or borrows the object and takes it for the event.
    void Attach();
    void Spawn();
    void BindSoft();
    void CheckPartnerLink();
    void Release();
    void Restore();
    void RestoreSoft();

    // ---- the cuts (EventActorCut.cpp)
    void Step();
    void CutStep();
    void Show(const MotFile& motion);
    void Hide();
    void PlayCutMotion(const MotFile& motion);
    // The frame within the cut for the motion, by the take's cut flags of
    // this frame's step.
    float GetCutFrame(const MotFile& motion) const;
    // The data patches of a cut motion, made once per motion data.
    void PatchCutMotion(const MotFile& motion);
    void ActorBonePivotPatch(const MotFile& motion, float frame);
    void TurnPlayerAtCut();
    void SetPosRot(const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int kind);
    void TeleportCheck();
    int HasTeleported() const;
    void LateStep();
    void ApplyColorCurves(const MotFile& colours, float frame);

    // ---- meshes and cloth (EventActorMeshes.cpp)
    void SnapshotMeshes();
    void ApplyDefaultMeshes();
    void SetMeshVisible(int mesh, int on);
    void SetMeshShadow(int mesh, int on);
    void RestoreMeshes();
    void ApplyClothReset();

    // The bound object; null while the slot has none or once it is deleted.
    cGameObj* GetObject() const;
    bool IsUsed() const { return actorNumber >= 0; }
    bool IsPlayer() const { return IsPlayerId(objectId); }
    static bool IsPlayerId(int id) { return id == 0x10000 || id == 0x1004b; }
    void SetFlags(std::uint32_t bits) { flags |= bits; }
    void ClearFlags(std::uint32_t bits) { flags &= ~bits; }

    Module* module = nullptr;
    int actorNumber = -1;
    const std::uint8_t* record = nullptr;
    int dataId = 0;
    int objectId = 0;
    int bindType = 0;
    int subIndex = 0;
    int spawnWordA = 0;
    int spawnWordB = 0;
    float scale = 1.0f;
    std::uint32_t flags = 0;
    // The motion data last started on the object.
    const std::uint8_t* motion = nullptr;
    D3DXVECTOR3 lastRootPosition{0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 savedPosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 savedAngles{0.0f, 0.0f, 0.0f, 1.0f};
    int handOverCommand = 0;
    float baseSpeed = 1.0f;
    std::uint32_t meshVisible[kMeshWords] = {};
    std::uint32_t meshShadow[kMeshWords] = {};
    std::uint32_t cutSeen[kCutWords] = {};
    std::uint32_t clothRequests = 0;
    // Bone 0 of the object, or its root node; read only while the object is
    // bound.
    cModelNode* rootNode = nullptr;

private:
    void SetObject(cGameObj* object);
    void ClearObject();
    // A retired object is named and the slot emptied; 1 when it still has a
    // live object.
    int KeepsLiveObject();
    cGameObj* CreateOrSubstitute(const ObjSpawnInfo& info);
    void NeutraliseObject(cGameObj* object);
    void EnterEventMode(cGameObj* object);
    void EnsureEventMode(cGameObj* object);
    void LeaveEventMode(cGameObj* object);
    void EndControlledPlay(cGameObj* object);
    void ForEachRoom1d0Variant(int visible, int on) const;
    void Note(const char* what) const;

    // The shown tail of Show: a teleport reset when the actor was idle.
    void ShowTail();
    int CurrentCut() const;
    bool IsNumbered() const;
    bool IsBackground() const;
    bool IsSoft() const;

    ObjUnit* unit_ = nullptr;
    // The live object the current frame step works on (KeepsLiveObject),
    // and the flags of the actor's take in the current cut (CutStep).
    cGameObj* live_ = nullptr;
    int cutFlags_ = 0;
    // The take of cut takeCut_ (-1: none looked up yet).
    void TakeCut(int cut);
    int takeCut_ = -1;
    MotFile takeMotion_;
    MotFile takeColours_;
    // The bound object and its serial (a block reused for another object
    // has another serial).
    cObjRef object_;
    std::uint32_t serial_ = 0;
    bool bound_ = false;
};
