#pragma once
// A glowing screen scaled 20 times: mesh 2's texture scrolls, mesh 0's
// alpha follows its target by at most 0.05 a frame. Commands (its
// SetSwitch): 0 shows it and ends both effects, 10 shows it with effect
// 0, 11 fades it out (effect 0 ends over 10 frames, effect 1 starts).

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm03a4 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x503a4;
    static constexpr float kScale = 20.0f, kScroll = 0.005f, kAlphaStep = 0.05f;

    int Init() override;
    void Update() override {}
    void PostUpdate() override;
    // The numbered command of scripts and event data (which send it as the
    // switch value).
    void OnEventCommand(int command);
    void SetSwitch(int command) override { OnEventCommand(command); }

    float targetAlpha = 1.0f;
    float scroll = 0.0f;

private:
    void StartEffect(int n);
};
