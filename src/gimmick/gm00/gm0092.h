#pragma once
// The key holder gm0092 (also id gm0093): a weapon stand that shows its
// wp0128 on its own marker and offers the operate prompt until the weapon
// has been taken. Its timer, when enabled, runs down to 0 by the time
// scale. Under a gm030b it is shown only while that parent is not switched
// off (state 2).

#include "gimmick/base/cHolderObj.h"
#include "gimmick/gm00/gm00Bank.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm0092 : public cCatalogueObj<cHolderObj> {
public:
    using cCatalogueObj<cHolderObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50092, kIdGm0093 = 0x50093;
    static constexpr int kTimeChannel = 3;
    static constexpr std::uint32_t kFadeOffFlag = 0x400000u;
    enum eAction : int { kActionOffer = 0, kActionCount = 1 };

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;

    cHitScr* collisionMesh = nullptr;
    cOwnEffectBank bank;
    std::int32_t timerEnabled = 0;
    float defaultTime = 0.0f;
    float timer = 0.0f;

private:
    void ActOffer();
    // Shown while the gm030b it hangs on is not switched off.
    void FollowParentState();
};
