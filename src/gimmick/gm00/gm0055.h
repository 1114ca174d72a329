#pragma once
// The smaller gm00 gimmicks: the pillar that stays standing gm0055 (the
// room's ball; it breaks at 0 hit points, fading near the camera), the
// small block gm005c (1 hit point, not by attack type 405; retired 300
// frames after it breaks), the charging pads gm0070/gm0071 (the player
// standing on one gets its pad charge each frame), the before/after set
// piece gm0081 (eight ids; it shows "before"), the fan gm0094 (5 degrees a
// frame at any time scale), the static collision piece gm00e0 and the
// proximity switch gm0061 (it opens while the player stands at it and
// closes its hold time after the player left; its flag byte and state word
// are written on its own worker and read by its room's task).

#include "gimmick/gm00/gm0050.h"
#include "obj/cGameObj.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cHitScr;
class cObjHit;

class gm0055 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50055;
    enum eAction : int { kActionEnabled = 0, kActionDisabled = 1, kActionBroken = 2, kActionCount = 3 };
    static constexpr int kMaxHp = 500;
    static constexpr float kFadeStep = 0.1f, kFadeMin = 0.3f, kEyeNearSq = 12.25f;
    static constexpr std::uint32_t kFadeOffFlags = 0x40400000u;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override { CheckHits(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;

    int CheckHits();
    // The struck cue for an attack (-1: none).
    static int CueOf(int attack);
    cDmgWk* HitVolume() const;

    cHitScr* collisionMesh = nullptr;
    cPillarHit lastHit;
    float fade = 1.0f;
    std::int32_t highlight = 0;
    cOwnEffectBank bank;
    std::int32_t lastCue = -1;

private:
    void ActEnabled();
    void ActDisabled();
    void ActBroken();
    void SetCollisionOff(bool off);
};

class gm005c : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5005c;
    enum eAction : int { kActionWhole = 0, kActionBroken = 1, kActionCount = 2 };
    static constexpr int kRefusedAttack = 405;
    static constexpr float kRetireFrames = 300.0f;

    int Init() override;
    void PreUpdate() override { CheckHits(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    int CheckHits();
    cDmgWk* HitVolume() const;
    cObjHit* BodyVolume() const;

    cPillarHit lastHit;
    float timer = 0.0f;
    std::int32_t highlight = 0;
    cOwnEffectBank bank;

private:
    void ActWhole() {}
    void ActBroken();
};

// gm0070 and gm0071.
class gm0070 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50070, kIdGm0071 = 0x50071;
    enum eAction : int { kActionWait = 0, kActionCharge = 1, kActionCount = 2 };
    static constexpr float kNearSq = 4.0f, kFacing = 0.85f;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;

    std::int32_t playerNear = 0;
    cOwnEffectBank bank;
    std::int32_t charges = 0;

private:
    std::uint32_t BankOwner() const { return objId == kIdGm0071 ? kIdGm0071 : kId; }
    void ActWait();
    void ActCharge();
};

class gm0081 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kFirstId = 0x50081, kLastId = 0x50088;
    int Init() override;
    void Update() override {}
    void PostUpdate() override {}
};

class gm0094 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50094;
    static constexpr float kTurnStep = 0.08726646f;
    int Init() override;
    void Update() override;
    cHitScr* collisionMesh = nullptr;
};

class gm0061 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50061;
    enum eAction : int {
        kActionIdle = 0,
        kActionOpen = 1,
        kActionOpening = 2,
        kActionClosing = 3,
        kActionForcedClosed = 4,
        kActionForcedOpen = 5,
        kActionCount = 6,
    };
    // The flag byte's bits: opened, closing, forced closed, forced open.
    enum eFlag : std::uint8_t { kFlagOpen = 0x1, kFlagClosing = 0x2, kFlagForcedClosed = 0x4, kFlagForcedOpen = 0x8 };
    static constexpr float kNearRadius = 1.58f, kFacing = 0.85f, kRange = 500.0f;
    static constexpr int kNoFacingRooms[] = {0x30, 0x310};

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;

    // Back to the idle, closed (Init's).
    void ResetSwitch();
    cDmgWk* HitVolume() const;

    std::int32_t playerNear = 0;
    // Set by its user (the room); seconds are frames.
    float holdTime = 0.0f;
    float holdTimer = 0.0f;
    std::uint8_t flagByte = 0;
    std::int32_t stateWord = 0;
    std::int32_t effectRunning = 0;
    std::int32_t facingTest = 1;
    cHitScr* collisionMesh = nullptr;
    cOwnEffectBank bank;
    std::int32_t lastCue = -1;

private:
    void PlayNamed(const char* path, float start);
    int StepNamed();
    void PlayCue(int cue);
    void RangeSwitch();
    void ActIdle();
    void ActOpen();
    void ActOpening();
    void ActClosing();
    void ActForcedClosed();
    void ActForcedOpen();
    std::int32_t playing = 0;
};

class gm00e0 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x500e0;
    int Init() override;
    void PreUpdate() override {}
    void Update() override
    {
        if (step == 0)
            step = 1;
    }
    void PostUpdate() override { UpdateMatrices(); }
    cHitScr* collisionMesh = nullptr;
};
