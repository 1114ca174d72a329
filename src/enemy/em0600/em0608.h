#pragma once
// em0608, the crawler em0600 drops 60 ahead of itself: it turns toward the
// player, crawls with its motion's root motion striking with its windows,
// and vanishes when its motion ends. In room 0x5a0 it keeps to the arena's
// sphere of radius 60. It takes no damage.

#include "model/cSeqPlayer.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cAtHit;
class cColck;

class em0608 : public cCatalogueObj<cGameObj> {
public:
    using Handler = void (em0608::*)();
    static constexpr std::uint32_t kId = 0x20608, kBank = 0x20608, kSounds = 0x20600;
    static constexpr int kVolumes = 4, kArenaRoom = 0x5a0;
    enum : std::int32_t { kActCrawl, kActVanish, kActions };

    em0608(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    void ActCrawl();
    void ActVanish();

    float actionTimer = 0.0f, vanish = 0.0f;
    std::int32_t attackSuppressed = 0, onGround = 0;

private:
    cColck* groundQuery = nullptr;
    cAtHit* attackVolumes[kVolumes] = {};
    SeqWindow windowBuffer[kVolumes] = {};
    void StickToGround(const D3DXVECTOR4& previous);
};

em0608* AsEm0608(cObj* object);
