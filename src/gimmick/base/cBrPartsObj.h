#pragma once
// The breakable-part base: a large gimmick of up to 40 numbered parts that
// the player strikes until it breaks. Its parts glow hotter as its hit
// points fall ("BR01_%03d" intact, "BR00_%03d" broken, the order tables
// say which glow first), sway when the player brushes them and when a
// strike lands, it plays a three-motion break (motions 0x100, 0x200,
// 0x300 of "%s_%03x.mot"), then its glow recovers and it shows its broken
// body for good. While the player stands in front of it, it asks the game
// camera to take a view of it (a request the camera applies, the lowest
// creation serial winning; nothing is written into the camera from here).
//
// The classes on it fill in Setup, their hit volumes and some of the twelve
// appended operations. Two capacities: 40 parts and 24 (cBrPartsObjN<N>).

#include "camera/CameraObjectRequests.h"
#include "gimmick/base/cGimmickObj.h"
#include "obj/EspHandle.h"
#include "obj/Player.h"
#include "obj/cObjRef.h"

#include <array>
#include <cstdint>

class MotFile;
class cDmgWk;
class cModelMesh;

class cModel;

// The crack colour of level x, (7x + 1, 3.8x + 1, 2x + 1), on every mesh
// whose name holds "BR%02d_" of the set; alpha unchanged. The meshes set.
int ColorMeshSet(cModel& model, int set, float level);

// A part's sway: its offset (w: the push weight), velocity, bump cooldown
// and bump flag.
struct cBrPartPhysics {
    D3DXVECTOR4 offset{0.0f, 1.0f, 0.0f, 0.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    float bumpCooldown = 0.0f;
    std::int32_t bumped = 0;
};

// A part's mesh, glow (1.0: none) and order number.
struct cBrPartRecord {
    cModelMesh* mesh = nullptr;
    float glow = 1.0f;
    std::int32_t order = 0;
    // The glow colour last given to the mesh and the packed word it made:
    // a colour the mesh still holds is not written again.
    float glowColour[4] = {};
    std::uint32_t glowPacked = 0;
    bool glowWritten = false;
};

class cBrPartsObj : public cGimmickObj {
public:
    static constexpr float kFadeStep = 0.05f;
    static constexpr int kLargeParts = 40, kSmallParts = 24;
    static constexpr int kMaxHp = 1600;
    // Above this no part glows.
    static constexpr int kGlowHp = kMaxHp - 50;
    enum eBrFlag : std::uint32_t {
        kBrStruck = 0x40,
        kBrNearEffect = 0x80,
        kBrPlayerNear = 0x4000,
        kBrWaitPlayerLeaves = 0x800000,
        kBrNoChildren = 0x1000000,
        kBrCameraOff = 0x2000000,
        kBrSilent = 0x4000000,
        kBrNoSway = 0x10000000,
        kBrSkipCollapse = 0x40000000,
        kBrBroken = 0x80000000,
    };
    enum eAction : int { kActionIdle = 0, kActionBreak = 1, kActionRecover = 2, kActionCount = 3 };
    // Object state bits the break sets.
    static constexpr std::uint32_t kStateCollide = 0x4, kStateInert = 0x80000000;
    // The command the player takes from its queue: its slope start.
    static constexpr std::int32_t kCommandSlopeStart = kPlayerSlopeStart;
    static constexpr std::uint32_t kChildId = 0x6000e;
    static constexpr int kChildren = 3;

    // Which parts glow first, by part number (kept as given: the 40-part
    // table names 37 twice and never 27, the 24-part one 3 twice and never 23).
    static constexpr std::array<std::int32_t, kLargeParts> kLargeOrder = {
        36, 39, 38, 35, 37, 32, 25, 33, 37, 28, 29, 24, 30, 34, 31, 23, 18, 19, 20, 26,
        22, 17, 21, 16, 9,  10, 8,  14, 13, 7,  11, 2,  1,  4,  6,  12, 5,  0,  3,  15};
    static constexpr std::array<std::int32_t, kSmallParts> kSmallOrder = {
        22, 19, 20, 15, 16, 21, 14, 13, 17, 11, 12, 18, 7, 6, 3, 8, 2, 9, 4, 0, 10, 5, 1, 3};

    // What the object asks of the game camera while the player is in its
    // zone (on: asked this frame).
    struct cCameraRequest : CameraObjectRequests::cTakeover {
        std::uint32_t on = 0;
    };

    float GetFadeStep() override { return kFadeStep; }
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override { CheckHits(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;
    void ExecIdle() override;

    // The twelve appended operations, in order.
    virtual void ReleaseChildren();
    virtual void BeginBreak() { SetAction(kModeNormal, kActionBreak, 0, 0); }
    virtual void Setup() {}
    virtual void ExecBreak();
    virtual void PlayBreakMotion();
    virtual int IsBreakPauseOver();
    virtual void PlayCollapseMotion();
    virtual void PlaySettleMotion();
    virtual int CanGlow() { return breaking == 0 && action == kActionIdle ? 1 : 0; }
    virtual void StartPartEffects();
    virtual int CanSway() { return action == kActionIdle ? 1 : 0; }
    virtual int IsSwayPart(const void* node) { return node != nullptr ? 1 : 0; }

    // Every mesh named with "BR%02d_" of the group takes the colour of heat;
    // the count coloured.
    int ColorGroup(int group, float heat);
    int ColorGroupCool(float x) { return ColorGroup(0, 1.0f - x); }
    // "%s_%03x.mot" of the motion name in the own pack; an empty motion
    // without it.
    MotFile FindMotion(int n) const;
    void SetMotionName(const char* text);
    // The cue of the own bank on the object unless silent.
    void PlaySe(int cue);
    void StartLoopSe();
    void EndPartEffects();
    void ResetPartRecords();
    void SetPartGlow(float value);
    void BindIntactParts() { BindParts(1); }
    void BindBrokenParts();
    void ShowIntact();
    void ShowBroken();
    void ApplyBrokenState();
    void DisableHits() { SetHitsOff(1); }
    void EnableHits() { SetHitsOff(0); }
    void SetBroken() { BrFlags |= kBrBroken; }
    void SetCameraTakeover(int on);
    int IsRecoveringNotNear() const;
    void ResetCameraSettings();
    void MakeTargetable();
    // 1 when the strike broke the object.
    int OnHit(cDmgWk& hit);
    void CheckHits();
    void UpdatePartGlow(int threshold);
    void UpdateCrackScroll(int threshold);
    void ExecRecover();
    // The threshold of a hit point count: -1 above kGlowHp.
    int GlowThreshold(int hitPoints) const;
    const std::int32_t* OrderTable() const { return partCount == kSmallParts ? kSmallOrder.data() : kLargeOrder.data(); }

    cDmgWk* hitList = nullptr;
    std::int32_t hitCount = 0;
    std::int32_t breaking = 0;
    cDmgWk* hitList2 = nullptr;
    float idleTime = 0.0f;
    D3DXVECTOR4 hitPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 attackerPosition{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t HitFromBehind = 0;
    float hpRatio = 1.0f;
    cBrPartPhysics* partPhysics = nullptr;
    std::int32_t physicsActive = 0;
    std::int32_t glowThreshold = -1;
    float hitEffectCooldown = 0.0f;
    D3DXVECTOR4 cameraLook{0.0f, 0.0f, 2.0f, 0.0f};
    D3DXVECTOR4 cameraEye{0.0f, 2.0f, -10.0f, 1.0f};
    float cameraDistance = 10.0f, cameraHeight = 2.0f, cameraZone = 4.0f, cameraPitch = -0.20943952f,
          cameraDistanceSpeed = 0.25f;
    cObjRef children[kChildren];
    D3DXVECTOR4 childOffsets[kChildren] = {{0.0f, 0.5f, -18.0f, 1.0f}, {19.0f, 0.5f, 0.0f, 1.0f}, {-19.0f, 0.5f, 0.0f, 1.0f}};
    // What the children were last told: their push (-1 before the first
    // word) and the first one's place.
    std::int32_t childrenPushed = -1;
    D3DXVECTOR4 firstChildAt{0.0f, 0.0f, 0.0f, 1.0f};
    float breakCountdown = 0.0f;
    float endDelay = 0.0f;
    cBrPartRecord* partRecords = nullptr;
    std::uint32_t loopSound = 0;
    std::uint32_t partCount = 0;
    std::uint32_t BrFlags = 0;
    EspHandle* partEffects = nullptr;
    char motionName[7] = {};
    cCameraRequest cameraRequest;
    // Cues played (tests and the run log).
    std::uint32_t cuesPlayed = 0;
    std::int32_t lastCue = -1;

protected:
    void BindParts(int group);
    void SetHitsOff(int off);
    void PlayMotion(int n);
    // One motion step; 1 at its end.
    int StepMotion();
    int ValidParts() const;
    void UpdateChildren(const D3DXVECTOR4& nearPoint);
    // Queues the children's push and the first one's place where they
    // change (each child takes them at its next Update).
    void TellChildren(int pushed, const D3DXVECTOR4& firstAt);
    void UpdateCamera();
    void UpdateProximityEffect();
    void PushParts();
    void SwayParts();
    D3DXVECTOR4 ToWorld(const D3DXVECTOR4& local) const;
    D3DXVECTOR4 ToLocal(const D3DXVECTOR4& world) const;
    // The speed rule of the break by id (1 unless it speeds the motion).
    float BreakMotionSpeed();
};

template <int N>
class cBrPartsObjN : public cBrPartsObj {
public:
    static_assert(N == kLargeParts || N == kSmallParts);
    cBrPartsObjN()
    {
        partPhysics = physicsArray;
        partRecords = recordArray;
        partEffects = effectArray;
        partCount = N;
    }

    cBrPartPhysics physicsArray[N] = {};
    EspHandle effectArray[N];
    cBrPartRecord recordArray[N] = {};
};

// The landed name of the base.
using cRoomPartsObj = cBrPartsObj;
