#pragma once
// The interaction pole: one class for gm011a and gm7f04 (the catalogue's
// gm011a class). gm011a wears its own model, gm7f04 the shared placeholder;
// both stand on their collision file 0 on channel 3's clock. The player's
// pole action starts while its chest point (1 above its origin) stands
// inside the pole's column and the target timer is out; the timer is held
// at 60 while the player spins on this pole. The pole glows while the spin
// marks it as the next pole.

#include "obj/cFieldGimmick.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class cHitScr;

class gm7f04 : public cCatalogueObj<cGameObj>, public cFieldGimmick {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x57f04;
    static constexpr std::uint32_t kPoleId = 0x5011a;
    static constexpr float kColumnRadius = 2.5f;
    static constexpr float kColumnHeight = 7.0f;

    static constexpr float kOfferCoolDown = 60.0f;

    static constexpr float kGlowStepDegrees = 15.0f;

    int Init() override;
    // The highlight lives one frame: the player sets it in its update.
    void PreUpdate() override;
    // The attachment followed; the glow, brighter while highlighted.
    void PostUpdate() override;
    // The pole spin's offer (374) while the player stands in the column and
    // the cool-down, restarted every frame the pole is the player's, is out.
    void Update() override;
    float offerCoolDown = 0.0f;
    // 1 when the world point lies in the column: local height 0 to 7 and
    // within 2.5 of the pole's own vertical axis.
    int InColumn(const D3DXVECTOR4& point);
    // The point of the object tested against the column: 1 along its up axis.
    static D3DXVECTOR4 ChestPoint(cObj& body);
    cHitScr* colMesh = nullptr;

    // The pole spin's next pole: it pulses while the word is set.
    cFieldGimmick* FieldGimmick() override { return this; }
    void SetPoleHighlight() override { poleHighlight = 1; }
    std::int32_t poleHighlight = 0;
    float glowAngle = 0.0f;
    // The colour level of the glow (1 unless highlighted).
    static float GlowLevel(float angle, int highlighted);
};

// The object as a pole (of either id), or null.
gm7f04* AsGm7f04(cObj* object);
