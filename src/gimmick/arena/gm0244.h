#pragma once
// gm0244: a falling piece em0200 leaves when it swaps or loses its
// platform (three at a time, piece codes 2-19; a player action makes one
// with code 0). While its fall motion plays and its sequence keeps it
// active it is a platform with bounce points on bones 2 and 3, and the
// nearest em0200 learns which end the player stands on (through its
// queue). Once the motion ends it waits 600 frames inactive and retires.
//
// gm0261: the prompt point em0200 makes beside the pieces (state 1 or 2):
// while its motion plays it offers the player's action 318 against its
// owner; used (gm0261::Use) it plays its used motion and retires.

#include "gimmick/base/cGimmickObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/break/cBreakObj.h"

#include <atomic>
#include <cstdint>

class cCollider;

class gm0244 : public cCatalogueObj<cBreakObjSingle> {
public:
    using cCatalogueObj<cBreakObjSingle>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50244, kBossId = 0x20200, kBossBank = 0x20200;
    static constexpr int kBossEffect = 109;
    static constexpr int kHideBit = 7;
    static constexpr float kWaitFrames = 600.0f, kSlowFactor = 0.2f;
    static constexpr float kBounceAngle = 1.2217305f, kBounceReach = 75.0f;
    static constexpr std::uint32_t kSolidOffFlag = 2;
    // The boss's command: the player's end (the value, 1-6).
    static constexpr std::int32_t kBossCommandPlayerEnd = 0x7ed9;

    // The fall motion of a piece code: its file number ("804", ...), its
    // sequence (null: none), the play flags and the time-scale channel.
    struct cFall {
        const char* motion;
        const char* sequence;
        std::uint32_t flags;
        int channel;
    };
    static cFall FallOf(int code);
    // em0200's end word for a code (2-19) with the player nearer bone 2 or
    // not (0 for other codes: nothing is written).
    static int EndWord(int code, bool nearerBone2);

    static constexpr int kPaletteMeshes = 3;

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override { cGameObj::Release(); }
    void UpdateFade() override;
    // Meshes 0-2's bone palettes while event 46 plays (not for flag 1),
    // released at the event's end.
    void OnEventBegin(int flag) override;
    void OnEventEnd(int flag) override;
    void CreateColliders();
    // Tells the nearest em0200 which end the player stands on.
    void ReportPlayerEnd();
    // The bounce search's marks (its bone through the mode word).
    void MarkInUse(int which) override
    {
        static_cast<void>(which);
        bounceTarget.store(1, std::memory_order_relaxed);
    }
    void SetGimmickMode(std::int32_t bone) override { bounceBone.store(bone, std::memory_order_relaxed); }
    int Code() const { return static_cast<int>(spawnWordA); }

    std::atomic<std::int32_t> bounceTarget{0};
    std::atomic<std::int32_t> bounceBone{0};
    float pulsePhase = 0.0f;
    float glow = 1.0f;
    cCollider* colliders[2] = {nullptr, nullptr};
    float timer = 0.0f;
    // The last end word sent (0 none this frame).
    std::int32_t endSent = 0;
};

class gm0261 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50261;
    static constexpr std::int32_t kCommandUse = 0x7eda;
    static constexpr float kEndFrames = 121.0f, kSlowFactor = 0.2f, kPromptReach = 10.0f;

    int Init() override;
    void CreateChildren() override { child.Clear(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    // State 1 -> 3, 2 -> 4 (step 0); other states stay.
    void Use();
    // The player's acceptance (from its worker): Use at the next Update.
    void EnterPairedAction(int action, int step) override;
    void ApplyCommand(std::int32_t command, std::int32_t value);
    int State() const { return static_cast<int>(spawnWordA); }
    // The owner em0200, or null once it is gone.
    cGameObj* Owner() const;

    cObjRef child;
    cObjRef owner;
    float timer = 0.0f;
    std::int32_t offers = 0;

private:
    void Waiting();
    void Used();
};

gm0244* AsGm0244(cObj* object);
gm0261* AsGm0261(cObj* object);
