#pragma once
// The base of enemies and enemy-like characters: an effect handle of its
// own, the target-filter and timed-state words and five appended
// operations of the virtual table.

#include "esp/EspHandle.h"
#include "obj/cGameObj.h"

class cEnemyObj : public cGameObj {
public:
    cEnemyObj();
    ~cEnemyObj() override { effect.Destroy(); }

    void PreUpdate() override { TickEffectCooldown(); }
    void Release() override;
    std::uint32_t GetFilterWordA() override { return filterWords[0]; }
    std::uint32_t GetFilterWordB() override { return filterWords[1]; }
    std::uint32_t GetFilterWordC() override { return filterWords[3]; }
    std::uint32_t GetFilterWordD() override { return filterWords[4]; }
    std::uint32_t GetLinkedObject() override { return timedStateActive; }

    // The appended operations.
    virtual void SpecialReactionA() {}
    virtual int SpecialReactionB() { return 0; }
    virtual int SpecialReactionC() { return 0; }
    virtual void SpecialReactionD(int value) { static_cast<void>(value); }
    virtual void SpecialReactionE() {}

    // Counts the effect cooldown down by the time scale, after the last-hit
    // record of every game object is cleared.
    void TickEffectCooldown();

    D3DXVECTOR4 homePoint{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t words0[2] = {0, 0};
    float territoryRadius = 0.0f;
    std::uint32_t word1 = 1;
    std::uint32_t statusActive = 0;
    std::uint32_t statusCounted = 0;
    float statusTimer = 0.0f;
    float statusMeter = 0.0f;
    float statusThreshold = 100.0f;
    // The status effect handle: destroyed first.
    EspHandle effect;
    std::uint32_t words2[2] = {0, 0};
    // A, B, a word between, C, D.
    std::uint32_t filterWords[5] = {0, 0, 0, 0, 0};
    std::uint32_t word3 = 0;
    float linkLengths[2] = {0.0f, 0.0f};
    std::uint32_t word4 = 0;
    D3DXVECTOR4 jointPosition{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 bodyAnchor{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 jointVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 bodyVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t word5 = 0;
    std::uint32_t onceWord = 0;
    std::uint32_t slowBonusLock = 0;
    float damageTotal = 0.0f;
    std::uint32_t timedStateLength = 0;
    std::uint32_t timedStateActive = 0;
    std::uint32_t timedStateEnable = 0;
    std::uint32_t highlightLock = 0;
    std::int32_t layoutReference = -1;
    std::uint32_t gaugeEnabled = 0;
    std::uint32_t gaugeCreated = 0;
    std::uint32_t gaugeFinished = 0;
    std::int32_t gaugeLastHp = 0;
    float gaugeFlashTimer = 0.0f;
    std::uint32_t gaugeDropSize = 0;
    void* healthGauge = nullptr;
    std::uint32_t word6 = 0;
    std::uint32_t defeatReported = 0;
    float positionEventTimer = 0.0f;
    float effectCooldown = 0.0f;
    std::int32_t* killCounter = nullptr;
    float stunMeter = 0.0f;
    float stunThreshold = 50.0f;
    float stunTimer = 0.0f;
    std::uint32_t words7[2] = {0, 0};
    float damageRecordTimer = 0.0f;
    std::uint32_t noBonus = 0;
    std::uint32_t comboBonusGiven = 0;
    float floatA = 50.0f;
};
