#pragma once
// The timed switch plate gm011e and its gate gm011f (also gm022b) of room
// 0x210. A plate sinks and lights while the player stands on it in its
// orientation and then counts 90 frames down, its lights going out quarter
// by quarter; the gate rises 5 units while all three of its plates count
// at once, holds and lowers, and shows one effect per plate as strong as
// that plate's remaining count.

#include "gimmick/base/cGimmickObj.h"
#include "obj/EspHandle.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cGameObj;

class gm011e : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5011e;
    static constexpr float kCountdownLength = 90.0f;
    static constexpr float kNearRange = 500.0f, kNearScale = 1.58f, kOrientationDot = 0.85f;
    static constexpr float kNearDepth = 0.15f, kPressedDepth = 0.3f, kRiseStep = 0.003f;
    static constexpr std::uint32_t kCollisionFlag = 0x2;
    enum eAction : int { kStart = 0, kWatch = 1, kPress = 2, kPressed = 3, kRelease = 4, kRising = 5, kRisen = 6 };

    int Init() override;
    void Update() override;
    // 0 presses the plate down, 1 lets a pressed plate rise; the value back.
    void SetSwitch(int value) override { OnSignal(value); }
    int OnSignal(int value);

    int IsPlayerNear();
    // countdown / length while it counts, else 0; it counts above 0.
    float Ratio() const { return countdown > 0.0f ? countdown / countdownLength : 0.0f; }
    int IsCounting() const { return countdown > 0.0f ? 1 : 0; }

    float countdown = -1.0f;
    float countdownLength = kCountdownLength;
    std::int32_t nearFlag = 0;
    std::int32_t plateIndex = 0;
    D3DXVECTOR4 restPosition{0.0f, 0.0f, 0.0f, 1.0f};

private:
    void StepCountdown();
    void SetPlateHeight(float y);
    void KillEffects(std::initializer_list<int> keys);
};

class gm011f : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5011f, kIdGm022b = 0x5022b;
    static constexpr float kRise = 5.0f;
    static constexpr float kHoldUntilLowered = -100.0f;
    static constexpr float kDoorwayRange = 8.0f, kDoorwayAhead = 0.5f;
    static constexpr int kPadType = 3, kPadFrames = 10;
    enum eStep : int { kClosed = 0, kBegin = 1, kRising = 2, kHolding = 3, kWaiting = 4, kLowering = 5, kDown = 6 };

    int Init() override;
    void Update() override;
    void Release() override;

    // The plates' frame: opens (15, 120, 5) when all three count, else
    // lowers within 5 frames; the effects follow the plates' counts.
    void UpdateFromPlates(cGameObj* p0, cGameObj* p1, cGameObj* p2);
    int IsClosed() const { return step == kClosed ? 1 : 0; }
    void Open(float rise, float hold, float lower);
    void LowerNow(float lower);
    void KillPlateEffects();
    // The player is clear of the doorway.
    int MayClose();

    EspHandle* PlateEffect(int n) const { return plateEffects_.Get(*this, n); }

    float riseFrames = 0.0f, holdFrames = 0.0f, lowerFrames = 0.0f;
    float baseHeight = 0.0f;
    float timer = 0.0f;
    std::uint32_t litPlates = 0;

private:
    void StepGate();
    void PadShake();
    const char* SoundBank() const { return GetName(); }
    cObjMemberCache<EspHandle, ObjMem::Esp, 3> plateEffects_;
};
