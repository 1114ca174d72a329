#pragma once
// The player's strike prop (et0064, twin et0074): a pooled body shown near
// the target that plays one of twelve strikes of the player's pack, hits
// with two volumes from the strike's windows, fades out and waits for its
// next start. An interrupt holds it hidden for 120 scaled frames.

#include "model/cSeqPlayer.h"
#include "prop/paired/cPairedProp.h"

#include <cstdint>

class cAtHit;

class et0064 : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    static constexpr std::uint32_t kId = 0x60064;
    static constexpr std::uint32_t kTwinId = 0x60074;
    static constexpr int kVolumes = 2;
    static constexpr int kVariants = 12;
    static constexpr float kHitCoolDown = 5.0f;
    static constexpr float kHeldFrames = 120.0f;
    static constexpr int kInterruptEffect = 20;

    int Init() override;
    // The class's set-up on the pack of packId (a figure binds its own).
    int InitFromPack(std::uint32_t packId);
    // The own pack and the twin's ("et0064.dat", "et0074.dat"), the bank under
    // the first-group owner either way.
    int LoadPack() { return LoadPairedPack(kId, kId, false); }
    int LoadTwinPack() { return LoadPairedPack(kId, kTwinId, false); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // Strike variant 1-12 (others as 0) at the point and yaw, the source's
    // frame copied when one is given.
    void Start(cGameObj* source, int variant, const D3DXVECTOR4& point, float yaw);
    // The hit-stop hook: only spawn variant 1 freezes.
    void ForwardFreeze(float frames);

    int HasHit() const;
    cAtHit& Volume(int n) const;
    // Attack type of a window type (1-10; others 285).
    static int AttackTypeOf(int windowType);

    std::int32_t strike = 0;
    std::int32_t motionFinished = 0;
    SeqWindow windows[kVolumes] = {};
    float hitCoolDown = 0.0f;
    std::int32_t gaugeDrain = 0;
    float vibrationDelay = 0.0f;
    std::int32_t rumble = 0;
    std::int32_t noImpactEffect = 0;
    std::int32_t hitLogged = 0;

private:
    void HitFeedback();
    void LogFirstHit();
    void BuildAttackVolumes();
    int SparkAtBlade(int attackType);
};

// The object as an et0064 (either id), or null.
et0064* AsEt0064(cObj* object);
