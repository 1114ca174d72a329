/*
 * Update does all the per-frame work, running the idle action before the matrices; the passes
 * before and after it are empty.
 */
#pragma once
// A still model with its collision, switched off.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm042a : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5042a;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

    void ExecIdle();
    std::int32_t counter = 0;
};
