#pragma once
// gm0170 (also gm0174 and gm017b): the double door that turns one-way.
// Once the player has passed through it (in front of it when it burst
// open, not when it closed, or the other way), it is blocked: no swing, no
// offer, until the player stands in front of it again. Scripts block it,
// freeze it (a block the player's place never lifts) or set it watching
// the player's side every frame (in front clears block and freeze). It
// logs "[gm0170] blocked" and "unblocked" as the block changes.

#include "gimmick/base/cSwingDoorObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0170 : public cCatalogueObj<cSwingDoorObj> {
public:
    using cCatalogueObj<cSwingDoorObj>::cCatalogueObj;

    static constexpr std::uint32_t kIdGm0170 = 0x50170, kIdGm0174 = 0x50174, kIdGm017b = 0x5017b;

    // 0 for an id without a pack of its own or without a model.
    int Init() override;
    void CreateChildren() override { CreateMarker(); }
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;

    // Script entries; none is ever cleared by a script.
    void SetBlocked() { SetBlock(1); }
    void SetFrozen() { frozen = 1; }
    void SetSideWatch() { sideWatch = 1; }
    // The closed report of the room scripts.
    int IsBlocked() const { return blocked != 0 ? 1 : 0; }

    D3DXVECTOR4 facingAxis{0.0f, 0.0f, 1.0f, 0.0f};
    std::uint32_t sideWatch = 0;
    std::uint32_t blocked = 0;
    std::uint32_t frozen = 0;
    std::uint8_t currentStep = 0;
    std::uint8_t previousStep = 0;
    std::uint32_t sideAtOpening = 0;
    std::uint32_t sideAtClosing = 0;
    std::uint32_t closingSideTaken = 0;
    std::uint32_t openingSideTaken = 0;
    std::uint32_t cuesPlayed = 0;

private:
    void SetBlock(std::uint32_t on);
    // Side watch: the block from the facing axis and the player's centre.
    void WatchSide();
    // 1 with the player within 90 degrees either side of the door's yaw.
    int PlayerInFront();
    void RecordSides();
    void PlayStepCues();
};
