#pragma once
// The flame jet gm0004: armed while the player is within 30 units (or by
// its room's Arm), it runs the short cycle: the jet grows 0.4 a frame to 15
// for 50 frames, then rests 25. The long cycle (set from outside) grows 0.3
// a frame, at once to 15 at full time scale, and its pause holds until the
// time scale is back to 1. While armed a base sphere and the jet's capsule
// attack; the pilot flame burns from Init to Release.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;

class gm0004 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50004;
    enum eAction : int { kActionOff = 0, kActionLong = 1, kActionShort = 2, kActionCount = 3 };
    static constexpr float kArmRange = 30.0f, kMaxLength = 15.0f;
    static constexpr float kShortGrowth = 0.4f, kLongGrowth = 0.3f;
    static constexpr float kJetRadius = 2.5f, kBaseRadius = 1.0f;
    static constexpr int kSlowType = 412, kJetType = 413, kPower = 200, kFilter = 4;
    static constexpr float kLongPauseLogFrames = 600.0f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    // Armed and on the short cycle, unless already armed (the room's call).
    void Arm();
    cAtHit* JetVolume() const;
    cAtHit* BaseVolume() const;

    std::uint32_t armed = 0;
    float timer = 0.0f;
    float length = 0.0f;
    cOwnEffectBank bank;
    // Frames the long cycle's pause has waited for full time scale.
    float longPauseWait = 0.0f;
    std::int32_t longPauseLogged = 0;

private:
    void ActOff() {}
    void ActLong();
    void ActShort();
    void StartBurst(float frames);
    void JetAttack();
    void BaseAttack();
};
