#pragma once
// The stairs targets of room 0x310: gm0338 (entries 37 and 38), gm0354
// (36) and gm0355 (39), one class. Each switches between two meshes with
// its collision (gm0338 collision attribute 0, the others the room's
// collision groups 10 and 11), and reacts with effects when gm030b shoots.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0338 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50338, kIdGm0354 = 0x50354, kIdGm0355 = 0x50355;
    static constexpr int kRoom = 0x310;
    static constexpr int kGroupGm0354 = 10, kGroupGm0355 = 11;

    static bool IsTargetId(std::uint32_t id) { return id == kId || id == kIdGm0354 || id == kIdGm0355; }
    int Init() override;
    void PreUpdate() override {}
    void PostUpdate() override { UpdateMatrices(); }
    // 1: open (broken), 0: whole; other states nothing.
    void SetOpen(int state);
    // The state last set (-1 before any).
    std::int32_t openState = -1;
};

// The reaction of a target to a shot of gm030b (nothing for another object).
void Gm030bTargetReact(cObj* target, cObj* shooter);
