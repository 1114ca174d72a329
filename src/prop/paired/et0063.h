#pragma once
// The player's one-piece special prop (et0063, twin et0073). Spawn variant
// 0 and 5 on are the player's own instances (an idle machine between
// specials), 1 em0020's partner (its steps set by the partner), 2 a
// temporary special, 3 and 4 a thrown one (types 0 and 1).

#include "prop/paired/cPairedProp.h"

#include <cstdint>

class cAtHit;

class et0063 : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    static constexpr std::uint32_t kId = 0x60063;
    static constexpr std::uint32_t kTwinId = 0x60073;
    static constexpr int kSpecialKinds = 27;
    static constexpr int kTempKinds = 19;

    int Init() override;
    // The class's set-up on the pack of packId (a figure binds its own).
    int InitFromPack(std::uint32_t packId);
    // The own pack and the twin's ("et0063.dat", "et0073.dat"), the bank under
    // the first-group owner either way.
    int LoadPack() { return LoadPairedPack(kId, kId, false); }
    int LoadTwinPack() { return LoadPairedPack(kId, kTwinId, false); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;

    void StartSpecial(cGameObj* player, int kind, const D3DXVECTOR4& point, float yaw);
    void StartSpecialTemp(cGameObj* player, int kind, const D3DXVECTOR4& point, float yaw);
    // em0020's phases: 0 step 0, 1 step 2.
    void SetPhase(int phase);
    // A creator's queued command: its stage (SetPhase), the hold speed, the
    // paired request's frame, attach and detach, the pose.
    void ApplyCommand(std::int32_t command, std::int32_t value);
    // The hit-stop hook: only a temporary instance (variant 2) freezes.
    void FreezeHook(float frames);

    int HasHit() const;
    cAtHit& Volume() const;

    std::int32_t kind = 0;
    std::int32_t motionEnded = 0;
    std::int32_t tintGroup = 0;
    float holdSpeedFactor = 1.0f;
    float hitPause = 0.0f;
    std::int32_t gaugeSpend = 0;
    float vibrationDelay = 0.0f;
    std::int32_t hitVibration = 0;
    std::int32_t temporary = 0;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};

private:
    void UpdateIdle();
    void UpdateSpecialTemp();
    void AbortTemporary() override;
    void InterruptTemporary() override;
    void UpdateThrown();
    void UpdateEm002f();
    void BuildAttackVolumes();
    int SparkAtBlade(int attackType);
    void StartKind(cGameObj* player, const D3DXVECTOR4& point, float yaw, int motionNumber, int seq, int effect);
};

// The object as an et0063 (either id), or null.
et0063* AsEt0063(cObj* object);
