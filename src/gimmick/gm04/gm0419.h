#pragma once
// The shell of the room-400 machine: each of its fading meshes (from mesh
// 1 on, placed by bone 1) turns transparent while it stands between the
// camera and the player, and shows at the shadow radius value while the
// camera is inside it.

#include "obj/ObjOcclusionFade.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm0419 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50419;
    static constexpr float kStep = 0.125f;
    // GameFlags word 2: the shell shows whole.
    static constexpr std::uint32_t kShowWhole = 0x40000000u | 0x400000u;
    static constexpr std::uint32_t kPaused = 0x40000000u | 0x80000000u;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void UpdateFade() override;
    virtual void ResetToStart() {}
    virtual void FadeOccluders();
    // One fade step of the meshes for the sight.
    void FadeOccludersFor(const ObjOcclusionFade::cSight& sight);
};
