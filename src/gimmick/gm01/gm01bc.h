#pragma once
// The toppling pillar gm01bc and its partner gm01bd, on the breakable-part
// base. Broken by hits, the pillar waits for its room script: it falls in
// place (placement parameter 0: actions 1, 2) or, standing on the ground
// (parameter 1: action 3), topples and slides to its partner's centre
// (4, 5, 6) or falls the other way (10, 9); the room may slide it back and
// restore it (7, 8, 3). The partner rides bone 1 of a gm0324 hanging on a
// gm0323, plays its motion in step with the pillar and reports its open
// state and pose into the gm0323's slot of its variant, through the
// carrier's command queue (the slot commands below).
//
// Other names: the ground record's SetGroundFromColInfo is
// cGameObj::SetGround; EnableColMesh and DisableColMesh are MeshOn and
// MeshOff; the rest of the base's names are in GimmickNames.h.

#include "gimmick/gm01/gm01b4.h"

#include "obj/cObjRef.h"

#include <cstdint>

class cObj;

// The slot reports a part sends to its gm0323 carrier: the command id in
// the low 16 bits, the slot (0-3) in bits 16-23; float values travel as
// their bits.
namespace Gm0323Slots {

constexpr int kSlots = 4;
enum eCommand : std::int32_t {
    kHasPart = 0x7eb7,
    kOpen = 0x7eb8,
    kUpdated = 0x7eb9,
    kPositionX = 0x7eba,
    kPositionY = 0x7ebb,
    kPositionZ = 0x7ebc,
    kAngleX = 0x7ebd,
    kAngleY = 0x7ebe,
    kAngleZ = 0x7ebf,
};
constexpr std::int32_t kCommandMask = 0xffff;
constexpr int kSlotShift = 16;

inline bool SlotOk(int slot) { return static_cast<unsigned>(slot) < static_cast<unsigned>(kSlots); }
inline std::int32_t Encode(eCommand c, int slot) { return static_cast<std::int32_t>(c) | slot << kSlotShift; }
inline int CommandOf(std::int32_t word) { return word & kCommandMask; }
inline int SlotOf(std::int32_t word) { return (word >> kSlotShift) & 0xff; }
std::int32_t FloatBits(float f);
float BitsFloat(std::int32_t bits);

// The reports, queued to the carrier (nothing for a slot outside 0-3).
void PushHasPart(cObj* carrier);
void PushOpen(cObj* carrier, int slot, int open);
// Position and angles, then the updated mark.
void PushPose(cObj* carrier, int slot, const D3DXVECTOR4& position, const D3DXVECTOR4& angles);

} // namespace Gm0323Slots

class gm01bd;

class gm01bc : public cBreakWallObj<cBrPartsObj::kLargeParts> {
public:
    using cBreakWallObj::cBreakWallObj;
    static constexpr std::uint32_t kId = BreakWalls::kGm01bc;
    enum eAction : int {
        kStand = 0,
        kFall = 1,
        kFallen = 2,
        kGround = 3,
        kTopple = 4,
        kLand = 5,
        kRest = 6,
        kSlideBack = 7,
        kRewind = 8,
        kOff = 9,
        kFallAway = 10,
        kActions = 11,
    };
    static constexpr int kTimeChannel = 3;
    static constexpr float kSlideSpeed = 0.6f;
    // A slide shorter than this lands at once.
    static constexpr float kMinSlide = 1e-4f;
    static constexpr float kTurnStep = 0.034906585f;
    static constexpr float kRegenDelay = 40.0f;
    static constexpr float kRestoreStep = 0.16f;
    static constexpr float kBrokenGlow = 0.6f;
    static constexpr int kPartKeyBase = 90;
    static constexpr int kTurnBones = 40;
    static constexpr std::uint32_t kBrHit = 0x40;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void Release() override { cRoomObj::Release(); }
    void UpdateFade() override;
    int CanGlow() override { return breaking == 0 && CanSway() != 0 ? 1 : 0; }
    void StartPartEffects() override;
    int CanSway() override { return mode == kModeNormal && (action == kStand || action == kGround) ? 1 : 0; }
    int IsSwayPart(const void* node) override;

    // The room scripts' operations.
    void Topple();
    int HasFallen() const { return action == kFallen ? 1 : 0; }
    void ContinueAfterBreak();
    void FollowPartner(cGameObj* partner);
    void Settle();
    void SetSettleValue(float v) { settleValue = v; }
    int IsBroken() const { return brokenFlag; }
    // Parameter 1: it stands on the ground and topples to its partner.
    int OnGround() const { return spawnWordA == 1 ? 1 : 0; }

    D3DXVECTOR4 startPosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 startRotation{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 restorePosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 target{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 partnerRotation{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 slideDirection{0.0f, 0.0f, 0.0f, 0.0f};
    float slideSpeed = kSlideSpeed;
    float slideFrames = 0.0f;
    float slideCounter = 0.0f;
    float phaseMark = 0.0f;
    std::int32_t brokenFlag = 0;
    std::int32_t shownIntact = 0;
    float settleValue = -1.0f;
    float regenDelay = 0.0f;
    float restoreLevel = 0.0f;
    float countdown = 0.0f;
    // Frame events fired (tests): one count per event.
    std::int32_t eventsFired = 0;

private:
    void ActStand();
    // A broken motion's start: the part effects, the broken meshes, its own
    // motion `number`, its keyed effects ended, active.
    void StartBrokenMotion(int number);
    void ActFall();
    void ActFallen();
    void ActGround();
    void ActTopple();
    void ActLand();
    void ActRest();
    void ActSlideBack();
    void ActRewind();
    void ActOff();
    void ActFallAway();
    // Starts the slide toward `to` at the current speed (the topple sets
    // kSlideSpeed; the way back keeps the speed the topple ended with):
    // direction, length, counter 0; false (nothing set) when the way is
    // shorter than kMinSlide.
    bool BeginSlide(const D3DXVECTOR4& to);
    // One frame of the slide: the bones turn, their depth scale, the move.
    void SlideStep(float depthScale);
    float FirstHalfScale() const;
    float SecondHalfScale() const;
    void KillPartEffects();
    void RestartPartEffects();
    // Each event once as the motion frame passes it.
    bool Passed(float frame);
    void Cue(int cue);
    void CueAt(int cue, const D3DXVECTOR4& at);
    static void Pad(unsigned type, int frames);
    float prevFrame_ = 0.0f;
};

class gm01bd : public cBreakWallObj<cBrPartsObj::kLargeParts> {
public:
    using cBreakWallObj::cBreakWallObj;
    static constexpr std::uint32_t kId = BreakWalls::kGm01bd;
    static constexpr std::uint32_t kGm0323 = 0x50323, kGm0324 = 0x50324;
    static constexpr int kRideBone = 1;
    static constexpr int kModeA = 5, kModeB = 6;

    int Init() override;
    void PreUpdate() override;
    void Update() override {}
    void Release() override { cRoomObj::Release(); }
    void Setup() override {}

    void SyncMotion(float frame, int motionMode);
    void Finish();
    void Rewind();
    // The gm0323 its gm0324 parent rides, the ids checked now; null
    // otherwise (or once either is gone).
    cGameObj* Carrier();

    std::int32_t linked = 0;
    std::int32_t attached = 0;
    float direction = 0.0f;
    std::int32_t finished = 0;
    std::int32_t motionMode = kModeA;
    std::int32_t effectStarted = 0;
    std::int32_t glow = 0;
    // Camera resets Finish made (tests).
    std::int32_t cameraResets = 0;
    // The parent (a gm0324) and the carrier above it, as first seen.
    cObjRef holder;
    cObjRef carrier;
    std::int32_t holderSeen = 0;
};
