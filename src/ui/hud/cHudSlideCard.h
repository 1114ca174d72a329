#pragma once
// The slide card (element 0x10200000): its start rewinds and plays the
// group and saves part 1's position; StartSlide sends it out over five
// updates, part 100 hidden with its children and part 1 moved 1000 units
// down in y.

#include "ui/element/cHudWork.h"

class cHudSlideCard : public cHudWork {
public:
    static constexpr int kPanelPart = 1;
    static constexpr int kTrimPart = 100;

    cHudSlideCard() = default;
    void Update() override;
    int Start() override;
    virtual void StartSlide();
    int IsSliding() const { return running; }
    int GetStep() const { return step; }

private:
    D3DXVECTOR4 savedPosition{0, 0, 0, 0};
    std::int32_t step = 0;
    std::int32_t running = 0;
};

// StartSlide of an element that is a cockpit panel; nothing for another.
void HudStartSlide(cHudWork* work);
