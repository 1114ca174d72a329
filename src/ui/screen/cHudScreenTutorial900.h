#pragma once
// The tutorial overlay (tutorial900): holds the HUD and keeps the UI flow
// in mode 0 while it runs, shows the overlay element for at least 60
// frames until decide or cancel, plays the timeline's element closed and
// ends 60 frames later; its end clears the facade's tutorial slot.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudWork;

class cHudScreenTutorial900 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x80900000u, kOverlayId = 0x52u;
    static constexpr int kOverlayPriority = 255, kWaitFrames = 60;

    void OnStart() override;
    void OnEnd() override;
    void Update() override;
    cHudWork* GetOverlay() const { return overlay_; }

private:
    cHudWork* overlay_ = nullptr;
    std::int32_t timer_ = 0;
};
