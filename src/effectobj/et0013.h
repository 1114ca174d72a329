#pragma once
// The ground wave (et0013), least form: an invisible object made in rings
// (em0040, em0042, et0003's bomb, the player's weapon moves) that carries
// its variant's start effect straight along its heading, drops the trail
// effect every 2 frames and ends after 120 frames with its end effect. It
// does not follow the ground, change heading, attack or play its loop
// sound yet: the first wave made says so once.

#include "obj/EspHandle.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0013 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60013;
    static constexpr float kLifeFrames = 120.0f;
    static constexpr float kTrailFrames = 2.0f;
    static constexpr int kNoEffect = -1;
    static constexpr int kTravel = 1, kEnded = 10;

    // What a spawn variant carries: 0 and every value above 4 are em0040's.
    struct cVariant {
        std::uint32_t bank;
        int start, trail, end;
        float speed;
        int channel;
    };
    static cVariant VariantOf(int variant, int room);

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    float Lifetime() const { return lifetime; }
    int Step() const { return step; }

private:
    EspHandle effect;
    cVariant row{};
    float lifetime = 0.0f;
    float trailTimer = 0.0f;
    int step = 0;
};
