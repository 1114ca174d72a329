#pragma once
// gm0241: the breakable platform em0200 carries (one class for gm0241,
// gm0242 and gm0243, three looks of one piece). The boss drives it through
// its queue: the motion that follows the boss's body, the standing floor,
// the shatter, and each frame's turn and body-volume requests. A player
// standing on it gets the piece's blend rates and, in some motions, a
// bounce to the next piece. Its motion's sequence breaks its four parts
// A-D. gm024a is its inert child.

#include "obj/cObjRef.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

#include <atomic>
#include <cstdint>

class cCollider;
class cObjHit;

class gm0241 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50241, kIdB = 0x50242, kIdC = 0x50243, kChildId = 0x5024a;
    // The boss's commands (em0200's numbers): the motion, the standing
    // floor, the shatter, the boss's time scale (float bits, for the next
    // Update); and the frame's words: bits 0-1 body volumes A and B, bit 2
    // the boss turning, the turn's y angle in micro-radians from bit 3
    // (signed).
    static constexpr std::int32_t kCommandPlayMotion = 0x7e60, kCommandStandFloor = 0x7e61,
                                  kCommandShatter = 0x7e62, kCommandTimeScale = 0x7e63, kCommandFrameWords = 0x7edb;
    static constexpr std::int32_t kWordVolumeA = 1, kWordVolumeB = 2, kWordTurning = 4, kTurnShift = 3;
    static constexpr float kTurnUnit = 1e-6f;
    static constexpr int kParts = 4, kTimeChannel = 2;
    static constexpr std::uint32_t kMotionFlag = 0x40, kSolidOffFlag = 2;
    static constexpr int kShatterCue = 534, kBreakCue = 522;
    static constexpr float kSlowBlend = 0.05f, kFastBlend = 0.01f;
    static constexpr float kBounceAngle = 1.2217305f, kBounceReach = 75.0f;

    static bool IsPlatform(std::uint32_t id) { return id >= kId && id <= kIdC; }
    // The motion file and play flags of a number (0, 11-14 and past 1-58:
    // "gm0241_001", unmirrored).
    static const char* MotionFile(int number, std::uint32_t* flags);
    // The frame words' value for the boss's queue.
    static std::int32_t FrameWords(int volumes, bool turning, float turn);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;
    void UpdateFade() override;
    // The whole model's bone palettes while event 46 or 47 plays (not for
    // flag 1), released at the event's end.
    void OnEventBegin(int flag) override;
    void OnEventEnd(int flag) override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    void PlayMotion(int number);
    void SetStandAttributes();
    void Shatter();
    void BreakPart(int n);
    void CreateCollider();
    // The bounce search reads the motion number and marks the chosen piece.
    std::int32_t GetGimmickMode() override { return motionNumber; }
    void MarkInUse(int which) override
    {
        static_cast<void>(which);
        bounceTarget.store(1, std::memory_order_relaxed);
    }
    cObjHit* Volume(int i) const { return volumes_.Get(*this, i); }

    std::int32_t motionEnded = 0;
    std::int32_t motionNumber = 0;
    // The boss's time scale of this frame (its own handle's without one).
    std::int32_t bossScaleSet = 0;
    float bossScale = 1.0f;
    cObjRef child;
    std::int32_t fullyBroken = 0;
    std::int32_t partBroken[kParts] = {};
    std::atomic<std::int32_t> bounceTarget{0};
    float pulsePhase = 0.0f;
    float glow = 1.0f;
    std::int32_t volumeRequest[2] = {};
    std::int32_t bossTurning = 0;
    cCollider* collider = nullptr;
    // The blend rates last sent to the player (0: none this frame).
    float blendSent = 0.0f;

private:
    void SetMeshFlags(std::uint32_t mask, bool on);
    cObjMemberCache<cObjHit, ObjMem::ObjHit, 2> volumes_;
};

// The inert child: the core pack's placeholder model, deactivated.
class gm024a : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5024a;
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override {}
};

gm0241* AsGm0241(cObj* object);
