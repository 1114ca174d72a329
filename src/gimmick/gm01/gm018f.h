#pragma once
// The crumbling climb structure gm018f: pieces break away as the player
// climbs past three heights over it; signals start its collapse (0), jump
// to the collapsed pose (1), show it whole (10) or hide its "B001" part (11).

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm018f : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5018f;
    enum eAction : int { kActionIdle = 0, kActionCollapse = 1, kActionCollapsed = 2, kActionCount = 3 };
    static constexpr int kHeights = 3;
    static constexpr float kHeight[kHeights] = {32.0f, 24.0f, 20.4f};
    static constexpr int kCue[kHeights] = {-1, 8, 7};
    static constexpr char kMotion[] = "gm018f.dat\\gm018f_000.mot";

    int Init() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override { cRoomObj::Release(); }
    void SetSwitch(int code) override;

    void CheckClimb();
    void HideB001() { HideMeshesByName("B001"); }
    // Attribute bit n off on the collision mesh chain (nothing without one).
    void ClearColAttr(int n);

    std::int32_t reached[kHeights] = {};

private:
    void ActIdle() {}
    void ActCollapse();
    void ActCollapsed();
};
