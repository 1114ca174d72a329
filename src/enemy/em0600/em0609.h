#pragma once
// em0609, the crawler a limb of em0600 drops from a face: it crawls after
// the player leaning into its turns (two turn layers), strikes with its
// motion's windows (none for 60 frames after one lands) and vanishes
// after 360 frames. It takes no damage.

#include "model/cMotion.h"
#include "model/cSeqPlayer.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cAtHit;
class cColck;

class em0609 : public cCatalogueObj<cGameObj> {
public:
    using Handler = void (em0609::*)();
    static constexpr std::uint32_t kId = 0x20609, kBank = 0x20609, kSounds = 0x20600;
    static constexpr int kVolumes = 4;
    static constexpr float kLife = 360.0f, kHitPause = 60.0f;
    enum : std::int32_t { kActCrawl, kActVanish, kActions };

    em0609(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    void ActCrawl();
    void ActVanish();
    // One frame of the turn blend for a yaw change d.
    static float NextTurnBlend(float blend, float d);

    float turnBlend = 0.0f, previousYaw = 0.0f, lifeTimer = 0.0f, callTimer = 0.0f, hitPause = 0.0f, vanish = 0.0f;
    std::int32_t attackSuppressed = 0, onGround = 0;
    cMotion::Layer* turnLayerLeft = nullptr;
    cMotion::Layer* turnLayerRight = nullptr;

    cAtHit* AttackVolume(int i) const
    {
        return static_cast<unsigned>(i) < static_cast<unsigned>(kVolumes) ? attackVolumes[i] : nullptr;
    }

private:
    cColck* groundQuery = nullptr;
    cAtHit* attackVolumes[kVolumes] = {};
    SeqWindow windowBuffer[kVolumes] = {};
};

em0609* AsEm0609(cObj* object);
