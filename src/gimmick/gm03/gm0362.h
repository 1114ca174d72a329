#pragma once
// The blade gm0362: it drops when the player comes near along its axis,
// at a pace set by how the player moves, and stops at the bottom; its mesh
// set follows the room's set number.

#include "gimmick/base/gm0340.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0362 : public cCatalogueObj<gm0340> {
public:
    using cCatalogueObj<gm0340>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50362;
    static constexpr float kTop = 32.0f;
    static constexpr float kNear = 350.0f;
    static constexpr float kDropStep = 0.13f;
    static constexpr int kBlade = 1;
    enum eAction : std::int32_t { kActIdle = 0, kActDrop = 1, kActionCount = 2 };

    int Init() override;
    void PreUpdate() override { ClearLastHit(); }
    void Update() override;
    void PostUpdate() override {}
    void ExecIdle() override;
    void ExecDrop();

    // Meshes "_N" hidden, "_Nnn_" shown, "_T" hidden, "_Nnn_Tpp" shown (pp
    // the placement parameter); nothing for the current number.
    void SelectMeshSet(int n);
    static float PlayerSpeedFactor();
    // The traffic manager's reset of the blade on the road: up and waiting.
    void ResetOnRoad();

    std::int32_t currentSet = -1;
    std::uint32_t dropSound = 0;
    // Cues played (tests and the debug sink).
    std::int32_t lastCue = -1;
};
