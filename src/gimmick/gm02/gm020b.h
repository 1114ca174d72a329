#pragma once
// gm020b: the tower shaft's 39 effect zones on a model posed once. A zone
// lights (cue 0, its entry effect keyed by its number, a rumble) while the
// player is within 12 of any of its points, and the first time also starts
// its one-time effect with cue 1; leaving fades the zone's keyed effects.

#include "gimmick/base/cGimmickObj.h"
#include "obj/ObjFlags.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm020b : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5020b;
    static constexpr int kZones = 39;
    static constexpr float kReach = 12.0f;
    static constexpr float kFadeFrames = 60.0f;

    struct cZone {
        float points[3][3];
        int entryEffect;
        int onceEffect;
    };
    static const cZone kZoneTable[kZones];

    int Init() override;
    void PreUpdate() override {}
    // The time scale, never active, the zone pass, the matrices.
    void Update() override;
    void PostUpdate() override
    {
        if (!ObjFlags::OthersHeld())
            UpdateMatrices();
    }
    void Release() override;

    // One pass over the zones against the player's position; nothing
    // without a player.
    void UpdateZones();
    // 1 when a point lies within kReach of any of the zone's points.
    static int IsInside(const cZone& zone, const D3DXVECTOR4& p);

    std::uint32_t zoneLit[kZones] = {};
    std::uint32_t zoneVisited[kZones] = {};

private:
    void Enter(int i);
    void StartZoneEffect(int i, int effect);
};
