#pragma once
// The weapon pair of hand weapon code 2 (wp0009 on the right hand, wp000a on
// the left) and the single weapon of code 16 (wp0033, of the wp0009 class),
// with their alternative costumes. Each plays its own motions from its set
// pack by motion code; wp0009 also grows a bone while its holder asks, runs
// the power-up timer of code 16 and steps three cloths.

#include "obj/catalogue/cCatalogueObj.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdint>

class cCloth;

class wp0009 : public cCatalogueObj<cPlayerWeapon> {
public:
    using cCatalogueObj<cPlayerWeapon>::cCatalogueObj;

    static constexpr int kMotionCodes = 45;
    static constexpr float kScaleStepA = 0.1f, kScaleMaxA = 1.5f;
    static constexpr float kScaleStepB = 0.05f, kScaleMaxB = 3.0f;
    static constexpr float kPowerUpFrames = 2.0f;
    static constexpr float kUvStep = 0.02f;
    static constexpr float kTimerFadeFrames = 30.0f;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void PostUpdate() override;
    void UpdateCloth() override;
    void PlaySpecialEffect() override;
    int IsTimerRunning() override { return timer > 0.0f ? 1 : 0; }
    void SetTimer(float frames) override { timer = frames; }
    void SetMotion(int code) override;

    cCloth* Cloth(int n) const;
    // wp0033 and wp003c: the timer grows bone scale B.
    bool UsesScaleB() const;

    float boneScaleA = 1.0f;
    float timer = 0.0f;
    float boneScaleB = 1.0f;
    std::uint32_t timerEffectFlag = 0;
    float uvOffset[2] = {};

protected:
    int NextCode(int code, bool autoReturn) const override;

private:
    void StepScale();
};

class wp000a : public cCatalogueObj<cPlayerWeapon> {
public:
    using cCatalogueObj<cPlayerWeapon>::cCatalogueObj;

    static constexpr int kMotionCodes = 8;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    // Codes 0-7 play their motion; every call clears motion-ended.
    void SetMotion(int code) override;
};
