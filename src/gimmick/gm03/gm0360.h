#pragma once
// gm0360, the great scenery piece of the highway: the gm0340 frame without
// its actions, a path of push colliders the room script switches, two
// damage zones that break it once breaking is enabled, and its companion
// gm0389 placed with it.

#include "gimmick/base/gm0340.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cCollider;
class cDmgWk;

class gm0360 : public cCatalogueObj<gm0340> {
public:
    using cCatalogueObj<gm0340>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50360;
    static constexpr std::uint32_t kCompanionId = 0x50389;
    static constexpr int kPathPoints = 41;
    static constexpr float kPushRadius = 300.0f;
    static constexpr int kZoneAcceptType = 403;
    static constexpr int kZoneMesh = 9;

    struct cZone {
        std::int32_t broken = 0;
        std::int32_t effect = 0;
    };

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void SetSwitch(int value) override { OnEventCommand(value); }
    void OnEventCommand(int n);

    void ReleaseChildren() override;
    void Break() override;
    void SetInitialState() override;
    void UpdateNearSet() override;

    void SetPushColliders();
    void ClearPushColliders();
    void EnableBreak() { breakEnabled = 1; }
    // The hit reaction of zone 0 (A) or 1 (B), when it is not broken yet.
    void BreakZone(int zone);
    // The traffic manager's reset of the piece on the road: whole again.
    void ResetOnRoad();
    cDmgWk* ZoneVolume(int zone) const;

    cZone zones[2];
    std::int32_t breakEnabled = 0;
    cObjRef companion;
    cCollider* pushColliders = nullptr;

private:
    void CreatePushColliders();
};
