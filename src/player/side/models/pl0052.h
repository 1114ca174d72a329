#pragma once
// pl0052: a second body of the player's shape wearing outfit pl0052 in one
// idle pose. It has no actions, input or damage of its own; it keeps its
// costume part and mesh groups up to date, and needs the player to exist.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/pl0000base.h"

#include <cstdint>

class alignas(32) pl0052 : public cCatalogueObj<pl0000base> {
public:
    static constexpr std::uint32_t kId = 0x10052;
    static constexpr std::uint32_t kNoBank = 0x80000000u;
    // The mesh groups of controllers 0-2 in a cut-scene and outside one.
    static constexpr int kEventGroups[3] = {0, 0, 1};
    static constexpr int kPlainGroups[3] = {2, 2, 0};

    using cCatalogueObj<pl0000base>::cCatalogueObj;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void Release() override;

    cObj* costumePart = nullptr;
    std::uint32_t bankOwner[4] = {kNoBank, kNoBank, kNoBank, kNoBank};
    std::uint32_t stateWord = 0;
};
